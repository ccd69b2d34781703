// The pictures of the Details column's panels and of the image popover in the real main window on
// an X server: every button draws more than its ground, a print resolution below the product's
// minimum stands out, and the popover covers the page it floats over.

#include "GrabSupport.h"

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"

#include "app/UserDefault.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/page/ImageItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/DbFile.h"
#include "view/items/ImageItemGraphics.h"
#include "widgets/panels/CalendarHolidaySetSettingsWidget.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/panels/CalendarSetWidget.h"
#include "widgets/panels/ImageInformationPropertyWidget.h"
#include "widgets/panels/ImageItemPopoverWidget.h"
#include "widgets/panels/PropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QPainter>
#include <QScrollArea>
#include <QTest>

namespace {

// A box showing a striped picture of that pixel size, so that it shows in a grab.
ImageItem* pictureBox(Project* project, const QSize& pixels, const QSizeF& millimetres)
{
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Ten stripes when the width divides by ten: 300 pixels give a step of 30 and stripes 15 wide.
    // The width must be at least 10, because a smaller one makes the step 0 and the loop endless.
    for (int x = 0; x < pixels.width(); x += pixels.width() / 10)
        painter.fillRect(x, 0, pixels.width() / 20, pixels.height(), Qt::darkRed);
    // Painting has to be finished before the picture is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The picture is stored in the project's own file and the box refers to it by hash, so the box
    // can be used in this project and not in another one. It is returned without a layer;
    // showAlone() puts it into one.
    const QString hash = project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    auto* box = new ImageItem();
    box->init(QPointF(40.0, 40.0), millimetres);
    box->setImageHash(hash);
    // Picture and box get the same size at scale 1, so the pixels spread over the whole box. That
    // fixes the print resolution: 300 pixels over 120 mm, or 4.72 inches, make about 64 dpi.
    box->setImageSize(millimetres);
    box->setImageScale(1.0);
    return box;
}

// The grab without its outer pixels, where borders and rounded corners lie.
int pictureAreaPixels(QWidget* widget)
{
    const QImage grab = widget->grab().toImage();
    // Three pixels go on every side. Of a button of 20 x 20 pixels, 14 x 14 remain, 196 in all,
    // against which the callers' minimum of 20 is to be read.
    return pixelsBeyondGround(grab.copy(grab.rect().adjusted(3, 3, -3, -3)));
}

// Pixels in the dark orange of the highlight colour.
int highlightPixels(const QImage& grab)
{
    int count = 0;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            const QColor p = grab.pixelColor(x, y);
            // Red has to be strong, green in the middle and blue weak. An orange of (230, 100, 30)
            // counts; white fails on green and blue, pure red on its missing green, and dark text
            // on red.
            if (p.red() > 200 && p.green() > 40 && p.green() < 150 && p.blue() < 90)
                ++count;
        }
    }
    return count;
}

// A catalogue project opened in the main window as the program opens one, one box alone on a
// sheet in the editor, clicked, and the Details tab chosen.
struct ClickedBox {
    // Set by the constructor and destroyed by the destructor through the document manager. As the
    // tests keep this object on the stack, the project also goes when a check fails and leaves the
    // test early.
    Project* project = nullptr;
    DrawingProjectWidget* workspace = nullptr;
    // The box given to showAlone(), or null for an empty sheet. centre() and shownArea() use it
    // without a check, so they need a box that is already shown in the scene.
    Item* item = nullptr;
    // Null until showAlone() has run; panel() needs it.
    SensitiveSideBar* bar = nullptr;

    explicit ClickedBox(const QString& productId = QStringLiteral("book_a4"))
    {
        QString error;
        project = Project::projectFromProduct(ProductManager::instance()->productForId(productId), false, &error);
        DocumentManager* manager = DocumentManager::instance();
        // Without a project nothing here can work, so a failure ends the whole program with the
        // reason instead of failing a single test.
        if (!project || !manager->addDocument(project, false))
            qFatal("project not opened: %s", qPrintable(error));
        auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
        window->resize(1400, 950);
        window->show();
        window->hideStartScreenWidget();
        workspace = manager->projectWidget(project);
    }
    ~ClickedBox()
    {
        // Clears the mark for unsaved changes first, so the project counts as unchanged when it is
        // destroyed.
        project->setIsDirty(false);
        DocumentManager::instance()->destroyDocument(project, false);
    }

    GraphicsScene* scene() const { return workspace->graphicsScene(); }
    DrawingView* view() const { return workspace->drawingView(); }

    // The sheet alone in the editor, holding the box when one is given, and the Details tab chosen.
    bool showAlone(Item* box)
    {
        item = box;
        bar = workspace->sensitiveSideBar();
        // Clicks and grabs need a window that is really on the screen, so both the main window and
        // the project's widget are waited for before anything is changed.
        if (!QTest::qWaitForWindowExposed(DocumentManager::instance()->mainWindow())
            || !QTest::qWaitFor([&] { return workspace->isVisible(); }, 10000))
            return false;
        // The third sheet, so the product has to have at least three.
        Sheet* sheet = project->sheets().at(2);
        // The old items are deleted for good below. An undo step recorded for their removal could
        // refer to an item that no longer exists, so the stack stays locked until the new box is
        // in place.
        project->lockUndoStack();
        project->setAutoLayoutActive(false);
        Layer* layer = sheet->currentLayer();
        for (Item* old : layer->items()) {
            // Taken out of the layer before it is deleted, so that the layer is not left with a
            // dangling pointer.
            layer->removeItem(old);
            delete old;
        }
        if (box)
            layer->appendItem(box);
        project->unlockUndoStack();
        // Switched off before the sheet is displayed, so that positions worked out afterwards are
        // not those of a view still moving.
        view()->setAnimationState(false, false);
        workspace->onDisplaySheet(sheet);
        SideBarToolBar* tabs = workspace->sideBar()->documentSideBar()->toolBar();
        QTest::mouseClick(tabs->detailButton(), Qt::LeftButton);
        // An empty sheet is ready at once. With a box, the scene may not have its graphics item
        // yet, so the pointer is tested before its visibility on every try.
        return !box || QTest::qWaitFor([&] { return box->graphicsItem(scene()) && box->graphicsItem(scene())->isVisible(); },
                                       10000);
    }

    // Shows the box and selects it with a real click in its middle, which lets the side bar react
    // as it does for a user. Returns false when the box does not appear or the selection does not
    // become exactly one item within ten seconds.
    bool select(Item* box)
    {
        if (!showAlone(box))
            return false;
        QApplication::processEvents();
        // The click goes to the viewport, since that is the widget in which a graphics view
        // receives its mouse events, and centre() gives viewport coordinates to match.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, centre());
        return QTest::qWaitFor([&] { return scene()->selectedItems().size() == 1; }, 10000);
    }

    QPoint centre() const
    {
        // Depends on the current zoom and scroll position. Ask for it right before use instead of
        // keeping the point.
        return view()->mapFromScene(item->graphicsItem(scene())->sceneBoundingRect().center());
    }

    QRect shownArea() const
    {
        // Mapping a rectangle from the scene gives a polygon; its bounding rectangle is what a
        // grab of the viewport can take.
        return view()->mapFromScene(item->graphicsItem(scene())->sceneBoundingRect()).boundingRect();
    }

    // The shown panel of that class, its section opened by a click on its title when it is closed.
    PropertyWidget* panel(const QString& className) const
    {
        // Both pointers are looked up again on every try and keep the values of the last one, so
        // after a successful wait they belong to the panel that was found visible.
        PropertyWidget* found = nullptr;
        SideBarContainerWidget* section = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                found = bar->cachedPanel(className);
                section = found ? found->sideBarContainer() : nullptr;
                return found && found->isVisible() && section && !section->isAnimating();
            },
            10000);
        if (!shown)
            return nullptr;
        // A section that cannot be collapsed is already open, and a click on its title is not
        // needed.
        if (!section->isCollapseable())
            return found;
        if (section->isCollapsed()) {
            // Scrolled into view first, then clicked near its upper edge, where the title lies.
            // The middle of the whole section would be the wrong place once it has content.
            bar->scrollArea()->ensureWidgetVisible(section);
            QTest::mouseClick(section, Qt::LeftButton, Qt::NoModifier, QPoint(section->width() / 2, 18));
        }
        // Waits for the end of the opening movement, so that callers do not grab half-open rows. A
        // null result therefore means either that the panel did not show or that its section did
        // not open in time.
        const bool open = QTest::qWaitFor([&] { return !section->isCollapsed() && !section->isAnimating(); }, 10000);
        return open ? found : nullptr;
    }
};

} // namespace

// Tests that need a project open their own through ClickedBox, so no box or selection passes from
// one to the next. Settings and folders do outlast a test, which is why the last two bring them
// into a known state themselves.
class TestPanelPicturesX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelButtonsDrawTheirPictures_data();
    void panelButtonsDrawTheirPictures();
    void lowResolutionStandsOut_data();
    void lowResolutionStandsOut();
    void imagePopoverDrawsItsPicturesOverItsOwnGround();
    void holidaySetRowsEditOnlyByTheirButtons();
    void folderChooserStartsInAFolderThatExists_data();
    void folderChooserStartsInAFolderThatExists();
};

void TestPanelPicturesX::initTestCase()
{
    // Skipping here skips all the tests, so without X none of them reports a failure. The reader
    // process of the holiday set test runs on another platform, but it ends in main() before it
    // gets this far.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    // Has to come before the first ClickedBox, which looks its product up by id.
    ProductManager::instance()->loadProducts();
}

void TestPanelPicturesX::panelButtonsDrawTheirPictures_data()
{
    // The first column picks the kind of box, because the panels shown depend on what is selected.
    // The last one holds object names for findChild(), which have to match letter for letter,
    // unusual spellings included; any other name finds no button and fails the row.
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<QString>("panelClass");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("text style") << true << QStringLiteral("TextStyleWidget")
                                << QStringList{QStringLiteral("boldButton"),
                                               QStringLiteral("italicButton"),
                                               QStringLiteral("underlineButton"),
                                               QStringLiteral("strikeOutButton"),
                                               QStringLiteral("alignLeftButton"),
                                               QStringLiteral("alignCenterButton"),
                                               QStringLiteral("alignRightButton"),
                                               QStringLiteral("alignJustifyButton"),
                                               QStringLiteral("alignTopButton"),
                                               QStringLiteral("alignVCenterButton"),
                                               QStringLiteral("alignBottomButton"),
                                               QStringLiteral("addTextStyleButton"),
                                               QStringLiteral("removeTextStyleButton")};
    QTest::newRow("position and size") << false << QStringLiteral("GeometryPropertyWidget")
                                       << QStringList{QStringLiteral("SBCTButton"),
                                                      QStringLiteral("turnLeftButton"),
                                                      QStringLiteral("turnRightButton"),
                                                      QStringLiteral("posAlignLeftButton"),
                                                      QStringLiteral("posAlignCenterButton"),
                                                      QStringLiteral("posAlignRightButton"),
                                                      QStringLiteral("posAlignDistibuteHorizontalButton"),
                                                      QStringLiteral("posAlignTopButton"),
                                                      QStringLiteral("posAlignVCenterButton"),
                                                      QStringLiteral("posAlignBottomButton"),
                                                      QStringLiteral("posAlignDistibuteVerticalButton")};
    QTest::newRow("image information") << false << QStringLiteral("ImageInformationPropertyWidget")
                                       << QStringList{QStringLiteral("SBCTButton")};
}

void TestPanelPicturesX::panelButtonsDrawTheirPictures()
{
    QFETCH(bool, textBox);
    QFETCH(QString, panelClass);
    QFETCH(QStringList, buttons);

    // Opened before the box is made, since a picture is stored in the project's file.
    ClickedBox clicked;
    Item* box = nullptr;
    if (textBox) {
        auto* text = new TextItem();
        text->init(QPointF(30.0, 40.0), QSizeF(120.0, 40.0));
        text->setHtmlStringNoUndo(QStringLiteral("<p>Hello</p>"));
        box = text;
    } else {
        box = pictureBox(clicked.project, QSize(3000, 2000), QSizeF(120.0, 80.0));
    }
    QVERIFY(clicked.select(box));
    PropertyWidget* panel = clicked.panel(panelClass);
    QVERIFY2(panel, qPrintable(panelClass));
    // Moves the pointer to the lower left corner of the side bar, away from the buttons, so that
    // none is grabbed in the look it has under the pointer.
    QTest::mouseMove(clicked.bar, QPoint(4, clicked.bar->height() - 4));

    // A section that cannot close shows no arrow, and its title stands where the rows begin.
    SideBarContainerWidget* section = panel->sideBarContainer();
    if (!section->isCollapseable()) {
        const QImage title = section->titleLabel()->grab().toImage();
        int firstInk = title.width();
        // Widens a strip from the left edge column by column until it holds something other than
        // ground. If the text begins at column 24, the strips up to 24 columns wide are empty and
        // the one of 25 is not, so firstInk becomes 24 and passes the limit of 20. An arrow or a
        // title further left than 20 fails.
        for (int x = 0; x < title.width() && firstInk == title.width(); ++x) {
            if (pixelsBeyondGround(title.copy(0, 0, x + 1, title.height())) > 0)
                firstInk = x;
        }
        QVERIFY2(firstInk >= 20, qPrintable(QString::number(firstInk)));
    }

    for (const QString& name : buttons) {
        // The search stays inside the panel, as "SBCTButton" is a name that more than one panel
        // uses.
        auto* button = panel->findChild<SvgImageButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTRY_VERIFY2(button->isVisible(), qPrintable(name));
        clicked.bar->scrollArea()->ensureWidgetVisible(button);
        // Grabs anew on every try, so a button whose picture is drawn a little later still passes,
        // while one that stays blank fails after the time limit.
        QTRY_VERIFY2(pictureAreaPixels(button) >= 20,
                     qPrintable(QStringLiteral("%1 draws %2 pixels").arg(name).arg(pictureAreaPixels(button))));
    }
}

void TestPanelPicturesX::lowResolutionStandsOut_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("low");
    // In a 120 x 80 mm box: about 64 and 635 dpi against the product's minimum.
    QTest::newRow("300 x 200") << QSize(300, 200) << true;
    QTest::newRow("3000 x 2000") << QSize(3000, 2000) << false;
}

void TestPanelPicturesX::lowResolutionStandsOut()
{
    QFETCH(QSize, pixels);
    QFETCH(bool, low);

    ClickedBox clicked;
    QVERIFY(clicked.select(pictureBox(clicked.project, pixels, QSizeF(120.0, 80.0))));
    auto* panel = qobject_cast<ImageInformationPropertyWidget*>(clicked.panel(QStringLiteral("ImageInformationPropertyWidget")));
    QVERIFY(panel);
    QLabel* label = panel->resolutionLabel();
    // The text is filled in some time after the selection, so the unit at its end is the sign that
    // a resolution is there. The property is then read once, without waiting, and has to be set
    // together with the text.
    QTRY_VERIFY(label->text().endsWith(QLatin1String(" dpi")));
    QCOMPARE(label->property("resolutionError").toBool(), low);
    clicked.bar->scrollArea()->ensureWidgetVisible(label);
    // The mark and the visible colour are tested apart, because a set property does not prove that
    // the label is drawn differently. The low value needs at least ten highlight pixels, the high
    // one must show none.
    if (low)
        QTRY_VERIFY2(highlightPixels(label->grab().toImage()) >= 10, qPrintable(label->text()));
    else
        QCOMPARE(highlightPixels(label->grab().toImage()), 0);
}

void TestPanelPicturesX::imagePopoverDrawsItsPicturesOverItsOwnGround()
{
    ClickedBox clicked;
    QVERIFY(clicked.select(pictureBox(clicked.project, QSize(400, 300), QSizeF(120.0, 90.0))));
    QWidget* viewport = clicked.view()->viewport();
    // The picture arrives in the background; the box is edited once it shows.
    QVERIFY(QTest::qWaitFor([&] { return pixelsBeyondGround(viewport->grab(clicked.shownArea()).toImage()) > 100; },
                            20000));
    // select() has just clicked the same spot. Waiting longer than the double-click interval keeps
    // that click from being counted together with the two that follow.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, clicked.centre());
    ImageItemPopoverWidget* popover = nullptr;
    // The popover may not exist right after the double click, so it is searched for again on every
    // try and the pointer keeps the last result.
    QTRY_VERIFY((popover = clicked.view()->findChild<ImageItemPopoverWidget*>()) && popover->isVisible());

    for (const char* name :
         {"ImageItemPopoverWidgetScaleButton", "ImageItemPopoverWidgetRotateButton", "ImageItemPopoverWidgetCloseButton"}) {
        auto* button = popover->findChild<SvgImageButton*>(QLatin1String(name));
        QVERIFY2(button && button->isVisible(), name);
        QTRY_VERIFY2(pictureAreaPixels(button) >= 20, name);
    }

    // The sliders lie on a ground of their own, not bare over the page.
    auto* content = popover->findChild<QWidget*>(QStringLiteral("imageItemPopoverContent"));
    QVERIFY(content);
    QWidget* view = clicked.view();
    // The content's place is worked out in the view's coordinates, because the same area of the
    // view is grabbed twice: with the popover, and without it for the page beneath.
    const QRect area(content->mapTo(view, QPoint(0, 0)), content->size());
    const QImage shown = view->grab(area).toImage();
    popover->hide();
    QApplication::processEvents();
    const QImage beneath = view->grab(area).toImage();
    popover->show();
    // More than half of the area has to change. For 200 x 100 pixels that is over 10000, which
    // sliders and labels drawn straight on the page would not reach, while a filled ground does.
    QVERIFY2(clearlyDifferingPixels(shown, beneath) > area.width() * area.height() / 2,
             qPrintable(QString::number(clearlyDifferingPixels(shown, beneath))));

    // The close button leaves the edit mode.
    QTest::mouseClick(popover->closeButton(), Qt::LeftButton);
    // The cast holds because the box came from pictureBox().
    QTRY_VERIFY(!static_cast<ImageItem*>(clicked.item)->isEditing());
}

void TestPanelPicturesX::holidaySetRowsEditOnlyByTheirButtons()
{
    UserDefault* settings = UserDefault::instance();
    // Sets left in the settings by an earlier run would add rows to the panel and lines to the
    // reader's output; both are compared with exactly one set below.
    for (CalendarHolidaySet* set : settings->_savedCalendarSets()) {
        settings->_removeSavedCalendarSet(set);
        delete set;
    }
    auto* set = new CalendarHolidaySet();
    set->init();
    set->setName(QStringLiteral("Birthdays"));
    auto* holiday = new CalendarHoliday();
    holiday->setDate(QDate(2026, 5, 4));
    set->addCalendarHoliday(holiday);
    settings->_addSavedCalendarSet(set);

    ClickedBox clicked(QStringLiteral("calendar_a3"));
    // No box this time: the calendar panel belongs to a sheet with nothing selected. The item
    // stays null, so centre() and shownArea() must not be used in this test.
    QVERIFY(clicked.showAlone(nullptr));
    clicked.scene()->clearSelection();
    clicked.bar->updateSelection();
    auto* panel = qobject_cast<CalendarPropertyWidget*>(clicked.panel(QStringLiteral("CalendarPropertyWidget")));
    QVERIFY(panel);
    panel->reloadCalendarStyleList();
    // The row exists once the list has been built again, and the pointer taken next is good until
    // the list is rebuilt.
    QTRY_COMPARE(panel->holidaySetWidgets().size(), 1);
    CalendarSetWidget* row = panel->holidaySetWidgets().constFirst();
    clicked.bar->scrollArea()->ensureWidgetVisible(row);
    QTRY_VERIFY(row->isVisible() && row->removeButton()->isVisible());
    QTest::mouseMove(clicked.bar, QPoint(4, clicked.bar->height() - 4));
    for (SvgImageButton* button : {row->modifyButton(), row->removeButton()}) {
        QCOMPARE(button->size(), QSize(20, 20));
        QTRY_VERIFY2(pictureAreaPixels(button) >= 20, qPrintable(button->objectName()));
    }

    // A click on the row's empty middle asks nothing; any question is recorded and refused.
    QStringList asked;
    // A modal question would hold up the click that caused it until somebody answers. The timer
    // goes on firing inside the question's own event loop, notes the text and chooses No, or
    // closes the box when it has no such button. It keeps running to the end of the test, so it
    // also covers the renaming below.
    QTimer questions;
    QObject::connect(&questions, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->informativeText();
            box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
        }
    });
    questions.start(20);
    // Halfway between the right edge of the check box and the left edge of the first button: with
    // edges at 120 and 200 the click lands at 160. The check after it makes sure that no child
    // widget lies there, as the click would then not be one on the row itself.
    const QPoint middle((row->checkBox()->geometry().right() + row->modifyButton()->geometry().left()) / 2,
                        row->height() / 2);
    QVERIFY(row->childAt(middle) == nullptr);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, middle);
    QApplication::processEvents();
    QCOMPARE(asked, QStringList());
    QCOMPARE(settings->_savedCalendarSets().size(), 1);

    // Renamed in its dialog and left with Escape: the new name is kept, and another process
    // reads it from the settings.
    bool driven = false;
    // Works like the timer above: it has to be running before the button is clicked, because the
    // click may not return until the dialog is closed.
    QTimer dialogDriver;
    QObject::connect(&dialogDriver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CalendarHolidaySetSettingsWidget*>(QApplication::activeModalWidget());
        if (!dialog || driven)
            return;
        // Set before the typing starts, so that another tick, during it or while the dialog
        // closes, does not type the name a second time.
        driven = true;
        // With the old name selected, the typed one replaces "Birthdays" instead of being added to
        // it.
        dialog->nameEdit()->selectAll();
        QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Family"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dialogDriver.start(50);
    QTest::mouseClick(row->modifyButton(), Qt::LeftButton);
    QTRY_VERIFY(driven);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(asked, QStringList());
    QTRY_COMPARE(panel->holidaySetWidgets().size(), 1);
    // The row is fetched from the panel again, since the list may have been rebuilt after the
    // renaming and the earlier pointer may be out of date.
    QTRY_COMPARE(panel->holidaySetWidgets().constFirst()->checkBox()->text(), QStringLiteral("Family"));

    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes main() print the saved names instead of running tests. A separate process has no
    // access to this one's memory, so the name it prints must have reached the stored settings.
    environment.insert(QStringLiteral("PANELPICTURES_PRINT_SETS"), QStringLiteral("1"));
    // The reader's exit status is its answer: a sanitizer's leak report must not turn it.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    reader.setProcessEnvironment(environment);
    // The reader shows no window, and the offscreen platform spares it the connection to the X
    // server.
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), QStringLiteral("Family"));
}

void TestPanelPicturesX::folderChooserStartsInAFolderThatExists_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::newRow("Pictures") << true;
    QTest::newRow("no Pictures") << false;
}

void TestPanelPicturesX::folderChooserStartsInAFolderThatExists()
{
    QFETCH(bool, pictures);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The folder is deleted with all its contents below, in both rows, so the test has to run
    // under a home directory that may lose it. The slash at the end of the prefix also refuses the
    // case where the pictures location is the home directory itself.
    QVERIFY(folder.startsWith(QDir::homePath() + QLatin1Char('/')));
    // Each row creates or removes the folder itself, so the result does not depend on the order of
    // the rows or on what was there before.
    if (pictures)
        QVERIFY(QDir().mkpath(folder));
    else
        QVERIFY(QDir(folder).removeRecursively());
    // The chooser as the album pages open it, left with Escape.
    QString shown;
    // The chooser blocks its caller until it is closed, so its driver is scheduled first and runs
    // inside the chooser's event loop. A failed wait in here leaves the lambda, not the test
    // method.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        shown = dialog->directory().absolutePath();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Leaving with Escape has to give an empty string and not the folder the chooser was showing.
    QCOMPARE(GuiBase::getExistingDirectory(DocumentManager::instance()->mainWindow(), QStringLiteral("Choose album"),
                                           UserDefault::lastLocalImageFolder()),
             QString());
    // With the folder present the chooser starts there; without it, the expected start is the home
    // directory.
    QCOMPARE(shown, pictures ? folder : QDir::homePath());
    QDir(folder).removeRecursively();
}

// Run with PANELPICTURES_PRINT_SETS set, the program prints the names of the saved holiday sets,
// one a line, as a later start of the program reads them.
int main(int argc, char** argv)
{
    // Takes "-platform offscreen" out of the reader's command line, so the mode is chosen by the
    // environment variable alone.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PANELPICTURES_PRINT_SETS")) {
        QTextStream out(stdout);
        for (const CalendarHolidaySet* set : UserDefault::instance()->_savedCalendarSets())
            out << set->name() << Qt::endl;
        // The holiday set test compares the exit code with this 0 before it reads the names.
        return 0;
    }
    TestPanelPicturesX test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_panelpictures_x.moc"
