// The "Position & Size" panel in the Details column of the real main window on an X server: a
// typed position and a dragged rotation move the clicked boxes in view, each one undo step, and
// Ctrl+Z twice shows the sheet as before.

#include "DetailsColumnSupport.h"
#include "SliderSupport.h"

#include "app/UserDefault.h"
#include "model/page/ImageItem.h"
#include "widgets/panels/GeometryPropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollArea>

// One long scenario on the real window: each stage starts from the undo index and the picture the
// previous one left, so the stages can't be reordered.
class TestGeometryPanelX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typedPositionAndDraggedRotationUndoInTwoSteps();
};

void TestGeometryPanelX::initTestCase()
{
    // Skipping inside initTestCase() makes Qt Test skip the test function as well, so on other
    // platforms no window is opened.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    ProductManager::instance()->loadProducts();
}

void TestGeometryPanelX::typedPositionAndDraggedRotationUndoInTwoSteps()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    QList<Item*> boxes;
    for (int i = 0; i < 2; ++i) {
        auto* box = new ImageItem();
        // Gives 30-90 and 100-160 across, so the boxes do not overlap and a click on a centre hits
        // exactly one.
        box->init(QPointF(30.0 + 70.0 * i, 40.0 + 20.0 * i), QSizeF(60.0, 45.0));
        boxes << box;
    }
    showItemsAlone(workspace, boxes);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));

    QWidget* viewport = workspace.view()->viewport();
    for (int i = 0; i < boxes.size(); ++i) {
        QGraphicsItem* view = boxes.at(i)->graphicsItem(workspace.scene());
        QVERIFY(view && view->scene());
        // The click needs viewport pixels, so the centre is mapped from the scene. Ctrl on the
        // second click adds to the selection instead of replacing it.
        const QPoint at = workspace.view()->mapFromScene(view->sceneBoundingRect().center());
        QTest::mouseClick(viewport, Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
    }
    QTRY_COMPARE(workspace.scene()->selectedItems().size(), 2);
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    // The lookup yields null until the side bar has created the panel, hence the wait before the
    // cast.
    QTRY_VERIFY(bar->cachedPanel(QStringLiteral("GeometryPropertyWidget")));
    auto* panel = qobject_cast<GeometryPropertyWidget*>(bar->cachedPanel(QStringLiteral("GeometryPropertyWidget")));
    // An expanding container still moves its controls, so the test waits until the animation is
    // over before aiming at any of them.
    QTRY_VERIFY(panel->isVisible() && !panel->container()->isCollapsed() && !panel->container()->isAnimating());
    QCOMPARE(panel->items().size(), 2);
    bar->scrollArea()->ensureWidgetVisible(panel->xBox());
    QApplication::processEvents();
    // Taken with both boxes selected, so the final comparison also depends on the selection being
    // the same after the undo.
    const QImage before = viewport->grab().toImage();

    // "12" typed into the x box and confirmed, as the user does.
    QLineEdit* field = panel->xBox()->findChild<QLineEdit*>();
    QVERIFY(field);
    QTest::mouseDClick(field, Qt::LeftButton);
    // Selects the whole content, so that the typed digits replace it and are not inserted into it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("12"));
    QTest::keyClick(field, Qt::Key_Return);
    for (Item* box : boxes)
        QTRY_COMPARE(box->mapToUserCoord(box->pos()).x(), 12.0);
    QApplication::processEvents();
    const QImage moved = viewport->grab().toImage();
    QVERIFY(moved != before);
    // The confirmed number is one step, not one per digit.
    QCOMPARE(workspace.undo()->index(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Item position changed"));
    // Serves both as the index after typing and as the zero-based number of the next step's text.
    const int afterTyping = 1;

    // The rotation slider's handle dragged to the right.
    bar->scrollArea()->ensureWidgetVisible(panel->rotationSlider());
    QApplication::processEvents();
    Slider* slider = panel->rotationSlider()->slider();
    const QPoint start = sliderHandleCentre(slider);
    const QPoint end(slider->width() * 3 / 4, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    // Six moves make the slider pass through intermediate values, which must still end as a single
    // step. The sixth lands on the end point.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(slider, start + (end - start) * step / 6);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    // The angle reached depends on the slider's width in pixels, so the test asks just for a
    // positive angle that both boxes share.
    QVERIFY(boxes.first()->rotation() > 0.0);
    QCOMPARE(boxes.first()->rotation(), boxes.last()->rotation());
    QCOMPARE(workspace.undo()->index(), afterTyping + 1);
    QCOMPARE(workspace.undo()->text(afterTyping), QStringLiteral("Item rotation changed"));
    QApplication::processEvents();
    QVERIFY(viewport->grab().toImage() != moved);

    QCOMPARE(workspace.undo()->count(), 2);
    // Qt ignores the shortcut of a disabled action, so the edit menu is brought up to date before
    // each Ctrl+Z, here for the first and in the loop for the second.
    AddWorkspace::handler()->updateEditMenu();
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
        AddWorkspace::handler()->updateEditMenu();
    }
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QCOMPARE(boxes.first()->rotation(), 0.0);
    QApplication::processEvents();
    // Retried because the view may repaint a little later than the undo.
    QTRY_COMPARE(viewport->grab().toImage(), before);
}

// This macro supplies main() with its application object, so the version is set in initTestCase().
QTEST_MAIN(TestGeometryPanelX)
#include "tst_geometrypanel_x.moc"
