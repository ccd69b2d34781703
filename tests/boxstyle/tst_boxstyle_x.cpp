// The box style panel beside a shown workspace on a real X server: a mouse drag of the opacity
// slider writes every box at once, lands as one undo step and Ctrl+Z brings the old look back.

#include "edit/AddItemsSupport.h"
#include "SliderSupport.h"

#include "app/UserDefault.h"
#include "model/page/ImageItem.h"
#include "model/styles/DefaultItemStyle.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/StyleChangePropertyWidget.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"

#include <QHBoxLayout>
#include <QImage>
#include <QStyleOptionSlider>

namespace {

// Two empty image boxes on a sheet of their own, shown at full size.
QList<Item*> showTwoBoxes(AddWorkspace& workspace)
{
    // The boxes get a sheet that is cleared first, so nothing else can be hit by a click or appear
    // in the compared pictures.
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    QList<Item*> boxes;
    // Adding the boxes stays off the undo stack, since it is set-up and not something Ctrl+Z
    // should reach. The unlock has to follow before the tests count steps.
    workspace.project->lockUndoStack();
    for (int i = 0; i < 2; ++i) {
        auto* box = new ImageItem();
        // The first box spans x from 30 to 90 and the second from 100 to 160. The gap of 10 keeps
        // a click on the centre of one clear of the other.
        box->init(QPointF(30.0 + 70.0 * i, 40.0), QSizeF(60.0, 45.0));
        sheet->currentLayer()->appendItem(box);
        boxes << box;
    }
    workspace.project->unlockUndoStack();
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    return boxes;
}

} // namespace

// These tests need real windows, since they depend on activation, mouse events and grabbed
// pictures.
class TestBoxStyleX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opacityDragShowsAtOnceAndUndoesInOneStep();
    void clickedBoxesShowThePanelInTheDetailsTab();
    void optimizationInformationButtonPaints();
};

// A QSKIP here skips all tests of the class, so on another platform the run ends without failures.
// The settings and products below are in place before the first workspace opens.
void TestBoxStyleX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    // New projects would bring the automatic-layout hint over what these tests click.
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
}

// Follows a drag from press to undo: while the button is down, both boxes must already carry the
// slider's value; the release leaves exactly one step; Ctrl+Z restores values and pixels alike.
void TestBoxStyleX::opacityDragShowsAtOnceAndUndoesInOneStep()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    const QList<Item*> boxes = showTwoBoxes(workspace);
    workspace.undo()->clear();
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    workspace.widget->setGeometry(0, 0, 980, 900);

    // Lives on the stack although it has a parent. Declared after the workspace, it is destroyed
    // before it and leaves the main window's children by itself.
    DefaultItemStyleWidget panel(mainWindow, false);
    panel.setGeometry(990, 0, 300, 900);
    panel.show();
    DrawingProjectWidgetInfo info;
    info.widget = workspace.widget.get();
    info.refresh();
    panel.init(info);
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    for (Item* box : boxes) {
        QGraphicsItem* view = box->graphicsItem(workspace.scene());
        QVERIFY(view && view->scene());
        view->setSelected(true);
    }
    // The info was filled before the boxes were selected, so it has to be refreshed or the panel
    // would be handed the old selection.
    info.refresh();
    panel.rowToMask(info);
    QVERIFY(panel.isEnabled());
    QCOMPARE(panel.editedStyles().size(), 2);

    QWidget* viewport = workspace.view()->viewport();
    QApplication::processEvents();
    // Taken with the boxes already selected, so the selection marks are in this picture as in the
    // one after the undo.
    const QImage before = viewport->grab().toImage();

    Slider* slider = panel.opacitySlider()->slider();
    const QPoint start = sliderHandleCentre(slider);
    const QImage sliderBefore = slider->grab().toImage();
    const int mark = workspace.undo()->count();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    QVERIFY(slider->isSliderDown());
    // Two fifths of the width lies well left of the handle, which starts at 100.
    const QPoint end(slider->width() * 2 / 5, start.y());
    // Several small moves, as a hand would make them, give several values to be gathered into one
    // step. The sixth lands exactly on the end point.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(slider, start + (end - start) * step / 6);
    QApplication::processEvents();
    QVERIFY(panel.opacitySlider()->value() < 100.0);
    QVERIFY(slider->grab().toImage() != sliderBefore);
    for (Item* box : boxes)
        QCOMPARE(qobject_cast<DefaultItemStyle*>(box->itemStyle())->opacity(), panel.opacitySlider()->value() / 100.0);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(workspace.undo()->count(), mark + 1);
    QCOMPARE(workspace.undo()->text(mark), QStringLiteral("Opacity changed"));

    // The menu is brought up to date before the key is sent, as Qt does not fire the shortcut of a
    // disabled action.
    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(panel.opacitySlider()->value(), 100.0);
    for (Item* box : boxes)
        QCOMPARE(qobject_cast<DefaultItemStyle*>(box->itemStyle())->opacity(), 1.0);
    QApplication::processEvents();
    // Repainting may lag behind the model, so the grab is repeated until it matches or time runs
    // out.
    QTRY_COMPARE(viewport->grab().toImage(), before);
    QTRY_COMPARE(slider->grab().toImage(), sliderBefore);
}

// Here nothing is handed to the panel directly. The clicks go through the view, and the side bar
// has to build and show the box style panel with both boxes on its own.
void TestBoxStyleX::clickedBoxesShowThePanelInTheDetailsTab()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    const QList<Item*> boxes = showTwoBoxes(workspace);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    workspace.widget->setGeometry(0, 0, 980, 900);
    // The Details navigator of the workspace, beside its view as the side bar's tab shows it.
    NavigationWidget* details = workspace.widget->obtainDetailNavigator();
    details->setParent(mainWindow);
    details->setGeometry(990, 0, 310, 900);
    details->show();
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    const QImage empty = details->grab().toImage();

    // A click on the first box, a Ctrl+click on the second, as a user selects.
    QWidget* viewport = workspace.view()->viewport();
    for (int i = 0; i < boxes.size(); ++i) {
        QGraphicsItem* view = boxes.at(i)->graphicsItem(workspace.scene());
        QVERIFY(view && view->scene());
        // Gives viewport coordinates, which is why the clicks go to the viewport and not to the
        // view.
        const QPoint at = workspace.view()->mapFromScene(view->sceneBoundingRect().center());
        QTest::mouseClick(viewport, Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
    }
    QTRY_COMPARE(workspace.scene()->selectedItems().size(), 2);

    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    QTRY_VERIFY(bar->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    auto* panel = qobject_cast<StyleChangePropertyWidget*>(bar->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    // Checked from left to right, so the inner panel is asked for its visibility only once it
    // exists.
    QTRY_VERIFY(panel->isVisible() && panel->boxStylePanel() && panel->boxStylePanel()->isVisible());
    QCOMPARE(panel->boxStylePanel()->editedStyles().size(), 2);
    QTRY_VERIFY(panel->boxStylePanel()->height() > 200);
    // What is shown changed from the empty column to the panel's controls.
    QTRY_VERIFY(details->grab().toImage() != empty);
    const QImage shown = panel->grab().toImage();
    QSet<QRgb> colours;
    // Every fourth pixel each way is enough to tell a blank area, with a few colours at most, from
    // one with controls.
    for (int y = 0; y < shown.height(); y += 4) {
        for (int x = 0; x < shown.width(); x += 4)
            colours.insert(shown.pixel(x, y));
    }
    QVERIFY2(colours.size() > 3, "the panel shows no controls");
}

// The information button beside Image Optimization, styled as in the main window, draws its picture.
void TestBoxStyleX::optimizationInformationButtonPaints()
{
    QWidget holder;
    GuiBase::applyStyleSheet(&holder);
    const DefaultItemStyleWidget::OptimizeImageInPdfToggle parts =
        DefaultItemStyleWidget::createOptimizeImageInPdfToggle(&holder);
    // Setting the layout makes the button a child of the holder, so its geometry below is in the
    // holder's coordinates and can be used to cut it out.
    holder.setLayout(parts.layout);
    holder.resize(300, 40);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QWidget* info = parts.infoButton;
    QCOMPARE(info->objectName(), QStringLiteral("OptimizeImageInPdfButton"));
    QTRY_VERIFY(info->width() >= 16 && info->height() >= 16);
    const QImage button = holder.grab(info->geometry()).toImage();
    // The corner pixel stands for the background, and more than a twentieth must differ from it.
    // At 16 by 16 that is 256 / 20 = 12, so at least 13 pixels.
    int drawn = 0;
    for (int y = 0; y < button.height(); ++y) {
        for (int x = 0; x < button.width(); ++x)
            drawn += int(button.pixel(x, y) != button.pixel(0, 0));
    }
    QVERIFY2(drawn > button.width() * button.height() / 20, qPrintable(QString::number(drawn)));
}

QTEST_MAIN(TestBoxStyleX)
#include "tst_boxstyle_x.moc"
