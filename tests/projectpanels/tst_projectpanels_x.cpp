// The project panels and the magnet popover in the real main window on an X server: the tool
// bar's grid button opens the popover, "Grid" and typed rows change the grid drawn on the sheet,
// a click outside closes it; made at its first opening, it shows the grid as it is then. With
// nothing selected the Details column shows the project's functions and information, and a sheet
// added from the Edit menu updates the page count there and the price on the Order button.

#include "DetailsColumnSupport.h"
#include "GrabSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "controller/MainWindow.h"
#include "widgets/panels/MagnetPopoverWidget.h"
#include "widgets/panels/ProjectFunctionsPropertyWidget.h"
#include "widgets/panels/ProjectInformationWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/RadioButton.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarMenuButton.h"
#include "widgets/workspace/ToolbarCartWidget.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QImage>
#include <QScrollArea>
#include <QLabel>
#include <QTest>

namespace {

// The label as the column paints it.
QImage labelShot(QWidget* column, QLabel* label)
{
    // mapTo() needs an ancestor, so a label outside the column, or a null argument, gives a null
    // image. inkedPixels() counts 0 for that, and the checks built on it fail instead of crashing.
    if (!column || !label || !column->isAncestorOf(label))
        return QImage();
    // The whole column is grabbed and then cropped to the label, so the shot also holds what the
    // column paints behind the text.
    const QRect place(label->mapTo(column, QPoint(0, 0)), label->size());
    return column->grab().toImage().copy(place).convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ clearly from the top left one, the background.
int inkedPixels(const QImage& shot)
{
    // A null image has no pixel at (0, 0) to take as the ground.
    if (shot.isNull())
        return 0;
    const QColor ground = shot.pixelColor(0, 0);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The differences of the three channels are added up. On a white ground a grey of 225
            // gives 3 * 30 = 90 and is not counted, one of 224 gives 93 and is, so faint
            // antialiasing stays out.
            if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) > 90)
                ++count;
        }
    }
    return count;
}

// Takes the first match in the project's own sheet order. Null if there is none, which the callers
// check with QVERIFY before using the sheet.
Sheet* firstDoublePage(const Project* project)
{
    for (Sheet* sheet : project->sheets()) {
        if (sheet->type() == Sheet::DoublePage)
            return sheet;
    }
    return nullptr;
}

QImage viewShot(AddWorkspace& workspace)
{
    // Settling and a short wait let pending repaints through before the grab. Shots are compared
    // pixel by pixel, so a late repaint would count as a difference; the fixed format keeps them
    // comparable.
    workspace.settle();
    QTest::qWait(50);
    return workspace.view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares the whole text exactly and looks at this menu only, not into submenus. An entry further
// down takes one call per level, as for "Add sheet" and then "2 pages".
QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The value label of the information row with that caption.
QLabel* informationValue(ProjectInformationWidget* panel, const QString& caption)
{
    const QList<QFormLayout*> forms = panel->findChildren<QFormLayout*>();
    // With several forms it would be unclear which one holds the row, so any count but one is
    // treated as not found.
    if (forms.size() != 1)
        return nullptr;
    QFormLayout* form = forms.constFirst();
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        if (label && label->text() == caption) {
            QWidget* field = form->itemAt(row, QFormLayout::FieldRole)->widget();
            auto* value = qobject_cast<QLabel*>(field);
            // The field is either the value label itself or a container with the label inside. The
            // object name is matched letter by letter, so its spelling here must stay that of the
            // widget.
            return value ? value : field->findChild<QLabel*>(QStringLiteral("styledAttribuesLabel"));
        }
    }
    return nullptr;
}

} // namespace

// Each test opens its own AddWorkspace, but the magnet settings in UserDefault outlast it. The
// magnet tests therefore set them at the start and put them back at the end; a failing check
// returns early and skips the latter, so the setting at the start must stay.
class TestProjectPanelsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void magnetPopoverFromToolBar();
    void magnetPopoverShowsTheGridAsItIsAtItsFirstOpening_data();
    void magnetPopoverShowsTheGridAsItIsAtItsFirstOpening();
    void nothingSelectedShowsPriceAndFunctions();
};

void TestProjectPanelsX::initTestCase()
{
    // A skip in initTestCase() skips all the test functions, not just this one.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
}

// Compares three shots of the same sheet: without grid, with grid and with another number of rows.
// Nothing but the grid may change between them.
void TestProjectPanelsX::magnetPopoverFromToolBar()
{
    // Starting in another mode than grid is what leaves the rows box disabled at first and makes
    // the later click on "Grid" a real change.
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    UserDefault::setMagnetGridAlwaysOn(false);
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* page = firstDoublePage(workspace.project.get());
    QVERIFY(page);
    // An empty page at a fixed zoom, with auto layout off, leaves the grid as the only thing that
    // can differ between the shots.
    workspace.clearItems(page);
    workspace.autoLayoutOff();
    workspace.showSheet(page);
    workspace.setZoom(1.0);
    // Asks for the popover before the tool bar opens it, so this test does not cover the first
    // opening; the next one does.
    workspace.widget->magnetPopover()->gridUpdateControlsFromProject();
    DocumentManager::instance()->mainWindow()->activateWindow();
    // Key presses and popups depend on the active window, so the test waits for the activation.
    QVERIFY(QTest::qWaitForWindowActive(DocumentManager::instance()->mainWindow()));
    const QImage plain = viewShot(workspace);

    ToolBarMenuButton* gridButton = workspace.widget->toolBar()->gridButton();
    QTRY_VERIFY(gridButton->isVisible());
    QTest::mouseClick(gridButton, Qt::LeftButton);
    MagnetPopoverWidget* popover = workspace.widget->magnetPopover();
    QTRY_VERIFY(popover->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    QCOMPARE(popover->width(), 220);
    QVERIFY(!popover->rowsBox()->isEnabled());
    // Above the button it opened from.
    QVERIFY(popover->geometry().bottom() < gridButton->mapToGlobal(QPoint(0, 0)).y());

    // Clicks 8 pixels from the left edge, since mouseClick() would otherwise take the centre of
    // the widget.
    QTest::mouseClick(popover->gridButton(), Qt::LeftButton, {}, QPoint(8, popover->gridButton()->height() / 2));
    // Compares the bare number, so renumbering the enum fails here even if its names stay.
    QCOMPARE(int(UserDefault::magnetMode()), 2);
    QVERIFY(popover->rowsBox()->isEnabled());
    QTest::mouseClick(popover->alwaysOnBox(), Qt::LeftButton, {}, QPoint(8, popover->alwaysOnBox()->height() / 2));
    QVERIFY(UserDefault::magnetGridAlwaysOn());
    const QImage withGrid = viewShot(workspace);
    QVERIFY2(clearlyDifferingPixels(plain, withGrid) > 100, "no grid drawn");

    SpinBox* rows = popover->rowsBox();
    const int before = rows->value();
    // The value must differ from the present one or the shots would be equal: 7 normally, 9 if
    // there are 7 rows already.
    const int wanted = before == 7 ? 9 : 7;
    rows->setFocus();
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(10, rows->height() / 2));
    // Selects the old text so that the typed digit replaces it. Otherwise typing 7 into a box
    // showing 12 could give 127.
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, QString::number(wanted));
    QCOMPARE(rows->value(), wanted);
    // The project has the value after the keystroke alone, with no Enter and no loss of focus.
    QCOMPARE(workspace.project->sheetGrid().rows, wanted);
    const QImage moreRows = viewShot(workspace);
    QVERIFY2(clearlyDifferingPixels(withGrid, moreRows) > 50, "the grid did not change");
    // The cover keeps its own grid.
    QVERIFY(workspace.project->coverGrid().isEmpty());

    // A press outside closes the popover.
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, -30));
    QTRY_VERIFY(!popover->isVisible());

    UserDefault::setMagnetGridAlwaysOn(false);
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
}

// Both rows run the same checks; only the way of opening differs, by a click or by the R key.
void TestProjectPanelsX::magnetPopoverShowsTheGridAsItIsAtItsFirstOpening_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("grid button") << false;
    QTest::newRow("R key") << true;
}

// Changes grid, mode and current sheet before the popover exists, then checks that its controls
// show the new state while the margin maxima stay those from the opening of the workspace.
void TestProjectPanelsX::magnetPopoverShowsTheGridAsItIsAtItsFirstOpening()
{
    QFETCH(bool, byKey);
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    UserDefault::setMagnetGridAlwaysOn(false);
    AddWorkspace workspace(QStringLiteral("book_a4"));
    // The margin boxes' maxima come from the sheet current when the workspace opened.
    const QSize limitsAtOpen = MagnetPopoverWidget::marginLimits(workspace.project.get());
    Sheet* page = firstDoublePage(workspace.project.get());
    QVERIFY(page);
    workspace.autoLayoutOff();
    workspace.showSheet(page);
    // If both sheets had equal limits, the checks of the maxima below would pass whichever sheet
    // they came from.
    QVERIFY2(MagnetPopoverWidget::marginLimits(workspace.project.get()) != limitsAtOpen,
             "the fixture needs sheets of other grid areas");

    // Grid and mode change before the popover was ever opened.
    MagneticGridDefinition grid = workspace.project->magneticGridForSheet(page);
    // Three different numbers, so that controls wired to the wrong field would show.
    grid.rows = 5;
    grid.columns = 3;
    grid.top = 4.0;
    workspace.project->updateUserMagneticGridDefinition(grid, false);
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    // Looks with findChild() instead of magnetPopover(), so the check itself does not ask for a
    // popover. Calling the accessor any earlier would defeat the test.
    QVERIFY(!workspace.widget->findChild<MagnetPopoverWidget*>());

    QWidget* window = DocumentManager::instance()->mainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ToolBarMenuButton* gridButton = workspace.widget->toolBar()->gridButton();
    QTRY_VERIFY(gridButton->isVisible());
    // The key goes to the main window, not to the button, so it must work as a shortcut there.
    if (byKey)
        QTest::keyClick(window, Qt::Key_R);
    else
        QTest::mouseClick(gridButton, Qt::LeftButton);
    // popup() may still be null while the popover is not open, hence the test of the pointer
    // first.
    QTRY_VERIFY(gridButton->popup() && gridButton->popup()->isVisible());
    MagnetPopoverWidget* popover = workspace.widget->magnetPopover();
    QCOMPARE(gridButton->popup(), popover);
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    QVERIFY(popover->geometry().bottom() < gridButton->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(popover->rowsBox()->value(), 5);
    QCOMPARE(popover->columnsBox()->value(), 3);
    QCOMPARE(popover->topBox()->value(), 4);
    QCOMPARE(popover->definition(), grid);
    QVERIFY(popover->gridButton()->isChecked());
    QVERIFY(popover->rowsBox()->isEnabled());
    // The height limits the top margin and the width the left one.
    QCOMPARE(popover->topBox()->maximum(), limitsAtOpen.height());
    QCOMPARE(popover->leftBox()->maximum(), limitsAtOpen.width());

    // It edits the grid of the sheet in view and stays the one popover.
    popover->columnsBox()->setValue(4);
    // Setting the value in code reaches the project too: 3 columns become 4.
    QCOMPARE(workspace.project->sheetGrid().columns, 4);
    // A position of (-30, -30) lies above and to the left of the popover's corner, so outside it.
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, -30));
    QTRY_VERIFY(!popover->isVisible());
    QTest::mouseClick(gridButton, Qt::LeftButton);
    QTRY_VERIFY(popover->isVisible());
    // A second opening must reuse the popover. A new one would leave two children here.
    QCOMPARE(workspace.widget->findChildren<MagnetPopoverWidget*>().size(), 1);
    QCOMPARE(popover->columnsBox()->value(), 4);
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, -30));
    QTRY_VERIFY(!popover->isVisible());

    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
}

void TestProjectPanelsX::nothingSelectedShowsPriceAndFunctions()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    workspace.autoLayoutOff();
    workspace.showOverview();
    QVERIFY(placeDetailsBeside(workspace));
    workspace.widget->sensitiveSideBar()->updateSelection();
    ProjectFunctionsPropertyWidget* panel = nullptr;
    // The search is repeated at each try, as the panel may be made only some time after the
    // selection update.
    QTRY_VERIFY((panel = workspace.widget->sensitiveSideBar()->findChild<ProjectFunctionsPropertyWidget*>())
                && panel->isVisible());
    ProjectInformationWidget* information = panel->informationWidget();
    auto* cart = workspace.widget->findChild<ToolbarCartWidget*>();
    QVERIFY(cart);
    const QString price = information->calculatedPrice();
    QVERIFY(!price.isEmpty());
    QTRY_COMPARE(cart->orderButton()->text(), QStringLiteral("Order (%1)").arg(price));

    // The section opens at a click on its header and shows the rows.
    QVERIFY(panel->section()->isCollapsed());
    SideBarContainerWidget* section = panel->section();
    QTest::mouseClick(section, Qt::LeftButton, Qt::NoModifier, section->header()->geometry().center());
    // Waits for the end of the animation as well, since the rows may be partly hidden while it
    // runs.
    QTRY_VERIFY(!panel->section()->isCollapsed() && !panel->section()->isAnimating());
    QLabel* pages = informationValue(information, QStringLiteral("Pagecount:"));
    QVERIFY(pages);
    // isVisible() is also true for a label that is clipped away, so at least half its height must
    // really show.
    QTRY_VERIFY(pages->isVisible() && pages->visibleRegion().boundingRect().height() >= pages->height() / 2);
    QScrollArea* scroll = workspace.widget->sensitiveSideBar()->scrollArea();
    scroll->ensureWidgetVisible(pages);
    QApplication::processEvents();
    // Kept for the end of the test, where the new page count must look different from this shot.
    const QImage opened = labelShot(scroll->widget(), pages);
    QVERIFY2(inkedPixels(opened) > 10, "the page count is not painted");
    QVERIFY(!opened.isNull());

    ActionHandler* handler = AddWorkspace::handler();
    handler->updateEditMenu();
    QAction* addSheet = menuEntry(handler->editMenu(), QStringLiteral("Add sheet"));
    QVERIFY(addSheet && addSheet->menu());
    QAction* twoPages = menuEntry(addSheet->menu(), QStringLiteral("2 pages"));
    QVERIFY(twoPages && twoPages->isEnabled());
    // Taken before the trigger, as the base for the expected count: 24 pages, say, must become 26.
    const int pageCount = Project::pageCount(workspace.project->sheets());
    twoPages->trigger();
    QTRY_COMPARE(Project::pageCount(workspace.project->sheets()), pageCount + 2);
    const QString newPrice = information->calculatedPrice();
    // With an unchanged price the check of the button below would pass on its old text.
    QVERIFY(newPrice != price);
    QTRY_COMPARE(cart->orderButton()->text(), QStringLiteral("Order (%1)").arg(newPrice));
    // Looked up again, because the earlier pointer may belong to a row that has been replaced.
    pages = informationValue(information, QStringLiteral("Pagecount:"));
    QVERIFY(pages);
    QCOMPARE(pages->text(), QStringLiteral("%1 pages").arg(pageCount + 2));
    QTRY_VERIFY(pages->isVisible());
    // The new count is painted (the side bar may have built its column anew meanwhile).
    QTRY_VERIFY((pages = informationValue(panel->informationWidget(), QStringLiteral("Pagecount:")))
                && inkedPixels(labelShot(scroll->widget(), pages)) > 10
                && labelShot(scroll->widget(), pages) != opened);
}

int main(int argc, char* argv[])
{
    // The application object must exist before any widget. Its names and version are set before
    // qExec(), so they hold from the first test on.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestProjectPanelsX test;
    // The result becomes the exit code, which is not zero if a test failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_projectpanels_x.moc"
