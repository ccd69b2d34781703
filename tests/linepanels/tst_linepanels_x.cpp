// The "Line Style" panel in the Details column of the real main window on an X server: a line
// box clicked shows the panel, a typed count and a clicked round-caps box redraw the line, each
// one undo step, and Ctrl+Z twice shows the sheet as before.

#include "DetailsColumnSupport.h"
#include "SliderSupport.h"

#include "app/UserDefault.h"
#include "model/page/ImageItem.h"
#include "model/page/LineItem.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/panels/ReferenceLinePropertyWidget.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "view/items/ImageItemGraphics.h"
#include "widgets/panels/ImageItemPopoverWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/panels/LineItemPropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/SpinBox.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QScrollArea>

// The tests share no workspace: each builds its own from the same product and puts only its own
// items on the sheet, so an undo index or a picture of the viewport depends on that test alone.
// Results are read twice, once from the model object and once by comparing grabs of the viewport.
class TestLinePanelsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typedCountAndRoundCapsUndoInTwoSteps();
    void popoverScaleDragIsOneStep();
    void typedGuidePositionMovesTheLine();
};

void TestLinePanelsX::initTestCase()
{
    // A skip in initTestCase() also skips the test functions after it, so on another platform
    // plugin no main window is opened at all.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    // The guide test relies on millimetres: it sets a guide 60.0 from the crop edge and expects
    // the panel to show 60.0, with no conversion between.
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    ProductManager::instance()->loadProducts();
}

// Drives two edits through the panel and follows them by the undo index, which goes 0, 1, 2 and
// back to 0. The picture taken before the first edit is the one the sheet must match at the end.
void TestLinePanelsX::typedCountAndRoundCapsUndoInTwoSteps()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    auto* line = new LineItem();
    line->init(QPointF(30.0, 40.0), QSizeF(120.0, 40.0));
    line->setLineHeight(3.0);
    line->setLineColor(Qt::darkBlue);
    line->setLineOpacity(100.0);
    line->setVerticalCount(1);
    showItemsAlone(workspace, {line});
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));

    QWidget* viewport = workspace.view()->viewport();
    QGraphicsItem* view = line->graphicsItem(workspace.scene());
    QVERIFY(view && view->scene());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      workspace.view()->mapFromScene(view->sceneBoundingRect().center()));
    QTRY_COMPARE(workspace.scene()->selectedItems().size(), 1);
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    // The panel is looked up by its class name and may appear some time after the click, so the
    // lookup is polled before the pointer is cast and used.
    QTRY_VERIFY(bar->cachedPanel(QStringLiteral("LineItemPropertyWidget")));
    auto* panel = qobject_cast<LineItemPropertyWidget*>(bar->cachedPanel(QStringLiteral("LineItemPropertyWidget")));
    QVERIFY(panel);
    // Being visible is not enough: while the side bar is still animating, the controls to be
    // clicked may not have reached their final place.
    QTRY_VERIFY(panel->isVisible() && !panel->sideBarContainer()->isAnimating());
    QCOMPARE(panel->countBox()->value(), 1);
    bar->scrollArea()->ensureWidgetVisible(panel->countBox());
    QApplication::processEvents();
    // Taken after the line was selected, so whatever the selection draws is in this picture as
    // well as in the later ones and cannot account for a difference.
    const QImage before = viewport->grab().toImage();

    QLineEdit* field = panel->countBox()->findChild<QLineEdit*>();
    QVERIFY(field);
    // Selecting the whole text makes the typed digit replace the old value; otherwise a 3 typed
    // beside the 1 could give 13 or 31. Return then commits the entry.
    QTest::mouseDClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(line->verticalCount(), 3);
    QApplication::processEvents();
    const QImage counted = viewport->grab().toImage();
    QVERIFY(counted != before);
    // Typing and committing together add one command, although the field received several events.
    QCOMPARE(workspace.undo()->index(), 1);

    bar->scrollArea()->ensureWidgetVisible(panel->roundCapsBox());
    QApplication::processEvents();
    // The click goes 8 pixels in from the left edge at half height, instead of the widget's
    // centre, which QTest takes when no position is given.
    QTest::mouseClick(panel->roundCapsBox(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, panel->roundCapsBox()->height() / 2));
    QTRY_COMPARE(line->capStyleNumber(), int(Qt::RoundCap));
    QCOMPARE(workspace.undo()->index(), 2);

    // Qt ignores the shortcut of a disabled action, so the edit menu is brought up to date before
    // the first Ctrl+Z and again after each one. The keys go to the main window, not to the count
    // field, which as a line edit has an undo of its own.
    AddWorkspace::handler()->updateEditMenu();
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
        AddWorkspace::handler()->updateEditMenu();
    }
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QCOMPARE(line->verticalCount(), 1);
    // The undo has to reach the panel too: its box goes back to 1 without anyone typing in it.
    QCOMPARE(panel->countBox()->value(), 1);
    QApplication::processEvents();
    QTRY_COMPARE(viewport->grab().toImage(), before);
}

// Drags the scale slider in the popover of an image box under edit. The sheet must follow while
// the button is down, yet the whole drag may leave only one undo command.
void TestLinePanelsX::popoverScaleDragIsOneStep()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    // A picture with a pattern, so that its scale shows in a grab.
    QImage picture(QSize(400, 300), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int x = 0; x < 400; x += 40)
        painter.fillRect(x, 0, 20, 300, Qt::darkRed);
    // The painter has to let go of the image before it is saved. The stripes are 20 pixels wide
    // and repeat every 40, which gives ten dark red ones across the 400.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "PNG"));
    const QString hash = workspace.project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    QVERIFY(!hash.isEmpty());
    auto* box = new ImageItem();
    // The box has the 4:3 shape of the 400 by 300 picture, and the image size equals the box size,
    // so at scale 1.0 the picture fills it exactly.
    box->init(QPointF(40.0, 40.0), QSizeF(120.0, 90.0));
    box->setImageHash(hash);
    box->setImageSize(QSizeF(120.0, 90.0));
    box->setImageScale(1.0);
    showItemsAlone(workspace, {box});
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));

    QWidget* viewport = workspace.view()->viewport();
    QGraphicsItem* view = box->graphicsItem(workspace.scene());
    QVERIFY(view && view->scene());
    const QPoint centre = workspace.view()->mapFromScene(view->sceneBoundingRect().center());
    const QRect shownArea = workspace.view()->mapFromScene(view->sceneBoundingRect()).boundingRect();
    // The picture arrives in the background; the box is edited once it shows.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Looks along the middle row at every third pixel for a stripe. Qt::darkRed is 128, 0,
            // 0 and passes the test, while white fails on green and blue, so an empty box is not
            // taken for the picture.
            const QImage shown = viewport->grab(shownArea).toImage();
            for (int x = 0; x < shown.width(); x += 3) {
                const QColor colour = shown.pixelColor(x, shown.height() / 2);
                if (colour.red() > 100 && colour.green() < 60 && colour.blue() < 60)
                    return true;
            }
            return false;
        },
        20000));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    // Waiting 50 ms past the double-click interval keeps the selecting click from merging with the
    // double click that starts editing.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(box->isEditing());
    ImageItemPopoverWidget* popover = nullptr;
    // The assignment inside the condition is repeated on each poll, so popover holds the found
    // widget once the macro succeeds.
    QTRY_VERIFY((popover = workspace.view()->findChild<ImageItemPopoverWidget*>()) && popover->isVisible());
    QApplication::processEvents();
    const QRect boxArea = workspace.view()->mapFromScene(view->sceneBoundingRect()).boundingRect();
    const QImage before = viewport->grab(boxArea).toImage();
    // Emptied so that the count below covers the drag alone.
    workspace.undo()->clear();

    Slider* slider = popover->scaleSlider()->slider();
    // The press has to land on the handle for the moves to drag it. The six moves divide the way
    // evenly: from x 40 to x 100 they would go to 50, 60 and so on up to 100.
    const QPoint start = sliderHandleCentre(slider);
    const QPoint end(slider->width() * 3 / 4, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(slider, start + (end - start) * step / 6);
    QApplication::processEvents();
    // Compared before the release, which shows that the sheet is redrawn during the drag and not
    // just at its end.
    QVERIFY(viewport->grab(boxArea).toImage() != before);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    QVERIFY(box->imageScale() > 1.0);
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Image scale changed"));

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QCOMPARE(box->imageScale(), 1.0);
    // 20.0 is the slider's value for scale 1.0; the popover stays open and has to follow the undo.
    QTRY_COMPARE(popover->scaleSlider()->value(), 20.0);
    QApplication::processEvents();
    QTRY_COMPARE(viewport->grab(boxArea).toImage(), before);
}

void TestLinePanelsX::typedGuidePositionMovesTheLine()
{
    UserDefault::instance()->_setRulerActive(true);
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = showItemsAlone(workspace, {});
    const QRectF crop = sheet->cropBox();
    auto* line = new ReferenceLine();
    // The guide keeps its position in sheet coordinates, while the panel counts from the crop
    // edge. A pos() of crop.left() + 60 therefore reads 60.0 in the box, and typing 100 must give
    // crop.left() + 100.
    line->init(crop.left() + 60.0, false);
    workspace.project->addReferenceLine(sheet->type(), line);
    ReferenceLineActor* actor = workspace.scene()->referenceLineActor();
    QVERIFY(actor);
    actor->onCalculateReferenceLines();
    QVERIFY(placeDetailsBeside(workspace));
    QApplication::processEvents();

    QWidget* viewport = workspace.view()->viewport();
    SheetGraphics* sheetView = workspace.scene()->currentSheetGraphics();
    QVERIFY(sheetView);
    // Turns an x on the sheet into a viewport pixel, always at 70 percent of the sheet view's
    // height. The click and the pixel checks below share it, so they look at the same row.
    const auto onScreen = [&](double x) {
        const QRectF area = sheetView->boundingRect();
        return workspace.view()->mapFromScene(sheetView->mapToScene(QPointF(x, area.top() + area.height() * 0.7)));
    };
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onScreen(line->pos()));
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    QTRY_VERIFY(bar->cachedPanel(QStringLiteral("ReferenceLinePropertyWidget")));
    auto* panel =
        qobject_cast<ReferenceLinePropertyWidget*>(bar->cachedPanel(QStringLiteral("ReferenceLinePropertyWidget")));
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->positionBox()->value(), 60.0);
    const QImage before = viewport->grab().toImage();

    QLineEdit* field = panel->positionBox()->findChild<QLineEdit*>();
    QVERIFY(field);
    QTest::mouseDClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("100"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(line->pos(), crop.left() + 100.0);
    // Unlike the line and image edits above, moving a guide from the panel puts nothing on the
    // undo stack.
    QCOMPARE(workspace.undo()->count(), 0);
    QApplication::processEvents();
    const QImage after = viewport->grab().toImage();
    QVERIFY(after != before);
    // The guide is drawn at its new place and no longer at the old one.
    const QPoint oldPlace = onScreen(crop.left() + 60.0);
    const QPoint newPlace = onScreen(crop.left() + 100.0);
    bool drawnNew = false;
    // Mapping to whole pixels can miss a thin line by one, so the neighbours count too. Comparing
    // each pixel with itself before the move avoids any need to know the guide's colour.
    for (int dx = -1; dx <= 1 && !drawnNew; ++dx)
        drawnNew = after.pixelColor(newPlace + QPoint(dx, 0)) != before.pixelColor(newPlace + QPoint(dx, 0));
    QVERIFY(drawnNew);
    QVERIFY(after.pixelColor(oldPlace) != before.pixelColor(oldPlace)
            || after.pixelColor(oldPlace + QPoint(1, 0)) != before.pixelColor(oldPlace + QPoint(1, 0)));
    // The order matters: the project drops the guide, the actor rebuilds its lines without it, and
    // only then is the object deleted, so neither is left pointing at freed memory.
    workspace.project->removeReferenceLine(line);
    actor->onCalculateReferenceLines();
    delete line;
}

QTEST_MAIN(TestLinePanelsX)
#include "tst_linepanels_x.moc"
