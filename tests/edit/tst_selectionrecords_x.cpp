/*
 * Checks on a real X server that the box under the actual mouse pointer enters the overview's
 * selection record, and that the undo and redo buttons are visible and answer clicks. Both tests
 * show a window and wait until it is exposed before they measure positions or use the mouse. On
 * another platform initTestCase() skips the whole run.
 */
#include "edit/SelectionInfo.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The pointer of a real X server decides what the overview's record takes; the tool bar shows
// its undo buttons.
class TestSelectionRecordsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boxUnderTheRealPointer();
    void undoButtonsOnScreen();
};

void TestSelectionRecordsX::initTestCase()
{
    // A skip in initTestCase() makes Qt Test skip the other slots too, so the run does not fail
    // where there is no X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestSelectionRecordsX::boxUnderTheRealPointer()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    project->lockUndoStack();
    SheetList sheets;
    for (int index = 0; index < 2; ++index) {
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        sheets.append(sheet);
    }
    project->appendSheets(sheets);
    project->setCurrentSheet(sheets.first());
    auto* image = new ImageItem();
    image->init(QPointF(100.0, 100.0), QSizeF(80.0, 60.0));
    sheets.first()->currentLayer()->appendItem(image);
    project->unlockUndoStack();

    DrawingView view(project.get());
    GraphicsScene* scene = view.graphicsScene();
    view.resize(1100, 900);
    view.show();
    // Before the window is exposed its place on screen is not settled, and global positions taken
    // from it could be wrong.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    scene->setDisplayMode(DisplayModeOverview, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    // The box view stands at the top of the scene, where the overview would show its preview.
    QGraphicsItem* graphics = image->graphicsItem(scene);
    auto* box = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(box);
    // Without a parent the box's position counts in scene coordinates, and no hidden parent can
    // keep it from showing.
    box->setParentItem(nullptr);
    if (box->scene() != scene)
        scene->addItem(box);
    box->show();
    view.centerOn(box);
    QApplication::processEvents();

    const QRectF boxInScene = box->mapRectToScene(box->boundingRect());
    const QPoint centre = view.mapFromScene(boxInScene.center());
    QVERIFY(box->isVisible());
    QVERIFY(view.viewport()->rect().contains(centre));

    SelectionInfo selection(scene);
    QCursor::setPos(view.viewport()->mapToGlobal(centre));
    // The X server moves the pointer asynchronously, so the position is polled until it has
    // arrived; only then may the record read it.
    QTRY_COMPARE(QCursor::pos(), view.viewport()->mapToGlobal(centre));
    selection.refresh();
    // Checked first, because at(1) needs a second entry.
    QCOMPARE(selection.objects.size(), 2);
    QCOMPARE(selection.objects.at(0).data(), project.get());
    QCOMPARE(selection.objects.at(1).data(), image);
    QVERIFY(selection.flags & SelectionInfo::ProjectSelected);
    QVERIFY(selection.flags & SelectionInfo::MultiSelection);

    // Beside the box the project stands alone.
    const QPoint beside = view.mapFromScene(boxInScene.topRight() + QPointF(boxInScene.width(), 0.0));
    QVERIFY(!boxInScene.contains(view.mapToScene(beside)));
    QCursor::setPos(view.viewport()->mapToGlobal(beside));
    QTRY_COMPARE(QCursor::pos(), view.viewport()->mapToGlobal(beside));
    selection.refresh();
    QCOMPARE(selection.objects.size(), 1);
    QVERIFY(selection.flags & SelectionInfo::SingleSelection);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestSelectionRecordsX::undoButtonsOnScreen()
{
    Project project;
    DrawingProjectWidget workspace(&project, nullptr);
    workspace.resize(1000, 700);
    workspace.show();
    QVERIFY(QTest::qWaitForWindowExposed(&workspace));
    ToolBar* bar = workspace.toolBar();
    // Each button is clicked twice: disabled, when no signal may come, then enabled, when exactly
    // one is expected. The spy is made anew for each button, so the counts do not mix.
    for (QPushButton* button : {bar->undoButton(), bar->redoButton()}) {
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        // mapTo() gives the button's corner in the tool bar's coordinates even if other widgets
        // lie between them, so the two rectangles can be compared.
        const QRect inBar(button->mapTo(bar, QPoint(0, 0)), button->size());
        QVERIFY(bar->rect().contains(inBar));
        QVERIFY(!inBar.isEmpty());
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }
    // Undo stands left of redo.
    QVERIFY(bar->undoButton()->x() < bar->redoButton()->x());
}

QTEST_MAIN(TestSelectionRecordsX)
#include "tst_selectionrecords_x.moc"
