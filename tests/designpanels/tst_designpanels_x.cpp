// The background panels in the Details column of the real main window on an X server: with
// nothing selected a preset colour chosen in the full-background picker colours the sheet in
// view and Ctrl+Z shows it as before; a dragged opacity slider is one undo step. Page numbers
// switched on and placed with the picker show on the sheet and go with two undo steps; the tutorial
// picture reports its click.

#include "DetailsColumnSupport.h"
#include "SliderSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/Pagination.h"
#include "model/persistence/DbFile.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/panels/BackgroundColorWidget.h"
#include "widgets/panels/BackgroundImageWidget.h"
#include "widgets/panels/PaginationPicker.h"
#include "widgets/panels/PaginationPropertyWidget.h"
#include "widgets/panels/ProjectDesignPropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/panels/VideoTutorialsPropertyWidget.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/ColorGrid.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/PixmapLabel.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QImage>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

// The tests look panels up by these keys through cachedPanel(), waiting for a non-null result
// before casting it to the panel's type.
const QString kDesignSection = QStringLiteral("ProjectDesignPropertyWidget");
const QString kPagination = QStringLiteral("PaginationPropertyWidget");
const QString kTutorials = QStringLiteral("VideoTutorialsPropertyWidget");

// Takes the first colour grid in the menu taller than 20 pixels, passing over lower ones. Heights
// only mean something once the menu is laid out, so the caller waits for the menu's exposure
// first. With no such grid the result is null and the caller's clicked flag stays false.
ColorGrid* presetGrid(ColorPickerMenu* menu)
{
    for (ColorGrid* grid : menu->findChildren<ColorGrid*>())
        if (grid->height() > 20)
            return grid;
    return nullptr;
}

} // namespace

class TestDesignPanelsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void presetColourAndOpacityDragUndo();

    void pageNumbersFromThePickerAndUndo();
};

void TestDesignPanelsX::initTestCase()
{
    // A skip in initTestCase() skips every test function of the class, so nothing below runs on
    // another platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // These settings and tables are process-wide, so they are set once here, before a test builds
    // its first workspace.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
    ColorPickerMenu::setupColors();
}

void TestDesignPanelsX::cleanupTestCase()
{
}

// Both halves share one workspace. The undo stack is cleared between them, so each half counts its
// own entries from zero.
void TestDesignPanelsX::presetColourAndOpacityDragUndo()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = showItemsAlone(workspace, {});
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));
    workspace.scene()->clearSelection();
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    // The side bar is told about the empty selection directly. The checks that follow retry,
    // because the panel need not be there or shown as soon as the call returns.
    bar->updateSelection();
    QTRY_VERIFY(bar->cachedPanel(kDesignSection));
    auto* section = qobject_cast<ProjectDesignPropertyWidget*>(bar->cachedPanel(kDesignSection));
    QVERIFY(section);
    QTRY_VERIFY(section->isVisible());
    // The clicks below go to widget positions, so the section has to stop moving first.
    QTRY_VERIFY(!section->section()->isAnimating());
    BackgroundColorWidget* colours = section->backgroundColorWidget();
    QTRY_VERIFY(colours->fullPicker()->isVisible());
    // Scrolls the picker into the visible part of the column, then lets pending layout and paint
    // events run before the picture is taken.
    bar->scrollArea()->ensureWidgetVisible(colours->fullPicker());
    QApplication::processEvents();
    QWidget* viewport = workspace.view()->viewport();
    // The sheet as it looks uncoloured; after the undo the view must match this picture pixel for
    // pixel.
    const QImage before = viewport->grab().toImage();

    // The picker clicked, a preset swatch clicked in its menu.
    ColorPicker* picker = colours->fullPicker();
    ColorPickerMenu* menu = picker->colorMenu();
    // Row 4, column 3 in rows of twelve is index 4 * 12 + 3 = 51. The same pair goes to
    // swatchRect() below, so the expected colour and the clicked swatch must be changed together.
    const QColor chosen = ColorPickerMenu::mDefaultColors.at(4 * 12 + 3);
    bool clicked = false;
    // Queued before the click on the picker, because clicked is checked as soon as that click
    // returns: the callback has to run inside it, in the event loop that serves the open menu.
    // Capturing the locals by reference relies on this too.
    QTimer::singleShot(0, picker, [&] {
        if (!QTest::qWaitForWindowExposed(menu))
            return;
        if (ColorGrid* presets = presetGrid(menu)) {
            QTest::mouseClick(presets, Qt::LeftButton, Qt::NoModifier, ColorGrid::swatchRect(4, 3).center());
            clicked = true;
        }
        // A menu that is still open is closed here, so that its event loop can end and the click
        // on the picker can return.
        if (menu->isVisible())
            menu->hide();
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(clicked);
    // The model is checked first, then that the choice made exactly one undo entry, and last that
    // the view was repainted. The grab is retried because painting follows later.
    QTRY_COMPARE(sheet->backgroundColor(DataTypes::FullPage), chosen);
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Full background color changed"));
    QApplication::processEvents();
    QTRY_VERIFY(viewport->grab().toImage() != before);

    // A disabled QAction ignores its shortcut, so the edit menu is brought up to date before the
    // key press. The undo goes through the main window's real Ctrl+Z, not a direct call on the
    // stack.
    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    // Undoing lowers the index but leaves the entry on the stack for redo, so the index is what
    // shows that it happened.
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QApplication::processEvents();
    QTRY_COMPARE(viewport->grab().toImage(), before);

    // A whole-sheet image on the sheet; its opacity slider dragged.
    const QString imageId = workspace.project->dbFile()->addImage(pngBytes(Qt::darkCyan, QSize(40, 30)),
                                                                  DbFile::ImageTypeImage, QString());
    QVERIFY(!imageId.isEmpty());
    BackgroundImageItem* background = sheet->backgroundItem(DataTypes::FullPage);
    QVERIFY(background);
    // The lock keeps the mode and image changes out of the undo history. The clear() after it also
    // drops the undone colour entry, so the later count of 1 can only come from the drag.
    workspace.project->lockUndoStack();
    sheet->setMode(Sheet::SingleBackgroundMode);
    background->setImageHash(imageId);
    workspace.project->unlockUndoStack();
    workspace.undo()->clear();
    // The panel is fed a hand-made description in which the sheet itself is the selected object.
    // The selection is filled in after refresh(), so rowToMask() receives exactly these values.
    DrawingProjectWidgetInfo info;
    info.widget = workspace.widget.get();
    info.refresh();
    info.selection.objects = {QPointer<QObject>(sheet)};
    info.selection.flags = SelectionInfo::SheetsSelected;
    BackgroundImageWidget* images = section->backgroundImageWidget();
    images->rowToMask(info);
    QTRY_VERIFY(images->singleRow().slider->isVisible());
    bar->scrollArea()->ensureWidgetVisible(images->singleRow().slider);
    QApplication::processEvents();
    Slider* slider = images->singleRow().slider->slider();
    const QPoint start = sliderHandleCentre(slider);
    // The drag is level, since the end keeps the handle's y. With a start at x 200 and a slider
    // 240 wide, the end is x 80 and the six moves go to 180, 160, 140, 120, 100 and 80.
    const QPoint end(slider->width() / 3, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(slider, start + (end - start) * step / 6);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    auto* style = qobject_cast<BackgroundColorItemStyle*>(background->itemStyle());
    QVERIFY(style && style->backgroundAlpha() < 1.0);
    // Six moves and a release have to end up as a single entry, so that one undo takes back the
    // whole drag.
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("full page alpha changed"));
}

namespace {

// Pages opened through the desktop services, caught before any browser starts.
class CaughtPages : public QObject
{
    Q_OBJECT

public:
    CaughtPages()
    {
        // QDesktopServices finds the handler by its method name at run time, so the string must
        // match the slot open() below, which has to take a QUrl.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~CaughtPages() override
    {
        // Gives both schemes back to the desktop's default handling once the test is over.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> pages;

public Q_SLOTS:
    void open(const QUrl& url) { pages.append(url); }
};

// Whether the two grabs differ somewhere inside the area.
bool differIn(const QImage& a, const QImage& b, const QRect& area)
{
    // Clipping to the first image keeps pixel() inside it; the second must be at least as large.
    // The bounds are inclusive because QRect's bottom() and right() are its last pixels. An area
    // wholly outside gives an empty rectangle and so false.
    const QRect inside = area.intersected(a.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

} // namespace

void TestDesignPanelsX::pageNumbersFromThePickerAndUndo()
{
    // Declared first, so it is in place before anything is clicked and is destroyed after the
    // workspace.
    CaughtPages caught;
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Pagination* pagination = workspace.project->pagination();
    QVERIFY(pagination);
    Sheet* sheet = showItemsAlone(workspace, {});
    workspace.project->lockUndoStack();
    // A known start: numbering off, with top centre as the place where the first number will
    // appear, clear of the corner checked later. Under the lock none of this becomes an undo
    // entry.
    pagination->setActive(false);
    pagination->setPosition(Qt::AlignTop | Qt::AlignHCenter);
    pagination->setFontPointSize(28.0);
    workspace.project->unlockUndoStack();
    workspace.undo()->clear();
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));
    workspace.scene()->clearSelection();
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    bar->updateSelection();
    QTRY_VERIFY(bar->cachedPanel(kPagination));
    auto* panel = qobject_cast<PaginationPropertyWidget*>(bar->cachedPanel(kPagination));
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->sheets(), QList<Sheet*>{sheet});
    QVERIFY(bar->cachedPanel(kDesignSection) && bar->cachedPanel(kTutorials));
    // The tutorials section ends the column.
    QVERIFY(bar->shownPanels().constLast() == bar->cachedPanel(kTutorials));
    QTRY_VERIFY(!panel->sideBarContainer()->isAnimating());
    // A click on the title toggles the section, so it is made only when the section is closed;
    // otherwise it would hide the controls needed below.
    if (panel->sideBarContainer()->isCollapsed()) {
        QTest::mouseClick(panel->sideBarContainer()->titleLabel(), Qt::LeftButton);
        QTRY_VERIFY(!panel->sideBarContainer()->isCollapsed() && !panel->sideBarContainer()->isAnimating());
    }
    QWidget* viewport = workspace.view()->viewport();
    QApplication::processEvents();
    const QImage before = viewport->grab().toImage();

    SwitchCheckBox* active = panel->activeSwitch();
    bar->scrollArea()->ensureWidgetVisible(active);
    QApplication::processEvents();
    // The click goes near the left edge at half height: for a switch 24 pixels high, to (10, 12).
    QTest::mouseClick(active, Qt::LeftButton, Qt::NoModifier, QPoint(10, active->height() / 2));
    QTRY_VERIFY(pagination->active());
    // The picker shows only after numbering is on, so this wait must precede the click on one of
    // its buttons.
    QTRY_VERIFY(panel->picker()->isVisible());
    QApplication::processEvents();
    const QImage numbered = viewport->grab().toImage();

    // The group's button ids are Qt alignment flags combined, here 0x40 | 0x02 = 66. An id the
    // group doesn't know gives null.
    QAbstractButton* bottomRight = panel->picker()->rightGroup()->button(Qt::AlignBottom | Qt::AlignRight);
    QVERIFY(bottomRight);
    bar->scrollArea()->ensureWidgetVisible(panel->picker());
    QApplication::processEvents();
    QTest::mouseClick(bottomRight, Qt::LeftButton, Qt::NoModifier, bottomRight->rect().center());
    QTRY_COMPARE(int(pagination->position()), int(Qt::AlignBottom | Qt::AlignRight));
    // One entry for the switch and one for the position, in that order.
    QCOMPARE(workspace.undo()->count(), 2);
    QApplication::processEvents();
    const QImage moved = viewport->grab().toImage();

    // The number left the top of the page and stands at its bottom outer corner.
    const QRect shown = workspace.view()->mapFromScene(workspace.scene()->orbit(sheet)->sceneBoundingRect()).boundingRect();
    // The areas are fifths of the sheet as seen in the view. For a sheet of 500 × 700 at (50, 20),
    // the band is the top 140 rows and the corner is 100 × 140 starting at (450, 580).
    const QRect topBand(shown.left(), shown.top(), shown.width(), shown.height() / 5);
    const QRect bottomRightCorner(shown.left() + shown.width() * 4 / 5, shown.top() + shown.height() * 4 / 5,
                                  shown.width() / 5, shown.height() / 5);
    // Each picture is tested in both places: switching on changes the top but not the corner,
    // moving changes the corner, and the top is then back to its unnumbered look.
    QVERIFY(differIn(before, numbered, topBand));
    QVERIFY(!differIn(before, numbered, bottomRightCorner));
    QVERIFY(differIn(numbered, moved, bottomRightCorner));
    QVERIFY(!differIn(before, moved, topBand));

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(workspace.undo()->index(), 1);
    // The stack has changed since the last refresh, so the menu is updated again before the second
    // Ctrl+Z. The index goes from 2 to 1 with the position, then to 0 with the switch.
    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QVERIFY(!pagination->active());
    QApplication::processEvents();
    QTRY_COMPARE(viewport->grab().toImage(), before);

    // The tutorials section opened by its title, its picture clicked once.
    auto* tutorials = qobject_cast<VideoTutorialsPropertyWidget*>(bar->cachedPanel(kTutorials));
    QVERIFY(tutorials);
    SideBarContainerWidget* section = tutorials->section();
    bar->scrollArea()->ensureWidgetVisible(section->titleLabel());
    QApplication::processEvents();
    if (section->isCollapsed())
        QTest::mouseClick(section->titleLabel(), Qt::LeftButton);
    QTRY_VERIFY(!section->isCollapsed() && !section->isAnimating());
    PixmapLabel* picture = tutorials->tutorialsPicture();
    bar->scrollArea()->ensureWidgetVisible(picture);
    QApplication::processEvents();
    // The spy starts right before the click, so the count of 1 covers this click alone and no
    // earlier event.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("OpenTutorialsSidebar"));
    // Read without waiting: the page has to be requested by the time the event has been seen, and
    // only once.
    QCOMPARE(caught.pages.size(), 1);
}

QTEST_MAIN(TestDesignPanelsX)
#include "tst_designpanels_x.moc"
