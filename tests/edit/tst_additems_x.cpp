#include "AddItemsSupport.h"

#include "app/UserDefault.h"
#include "controller/MainWindow.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"
#include "model/page/ImageItem.h"
#include "model/page/TextItem.h"
#include "view/items/ItemGraphics.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineF>
#include <QMenu>

#include <functional>

// The add-box key on a real X server: the new box lands where the placement rules put it, and
// its selected frame shows there on screen.
class TestAddItemsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlTAddsASelectedTextBox();
    void imageBoxFromTheContextMenu();
    void textBoxKeyRightAfterManualMode();
};

void TestAddItemsX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
}

void TestAddItemsX::controlTAddsASelectedTextBox()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));

    // The menu state offers the entry for the shown sheet.
    AddWorkspace::handler()->updateEditMenu();
    QAction* addText = nullptr;
    for (QAction* action : AddWorkspace::handler()->editMenu()->actions()) {
        if (action->text() == QLatin1String("Add TextBox"))
            addText = action;
    }
    QVERIFY(addText);
    QVERIFY(addText->isEnabled());

    QRectF cell = sheet->rectForNewItem();
    QVERIFY(sheet->adjustNewItemRectPosToGrids(&cell));
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    const QImage before = workspace.view()->viewport()->grab().toImage();

    QTest::keyClick(mainWindow, Qt::Key_T, Qt::ControlModifier);
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 1);
    auto* box = qobject_cast<TextItem*>(sheet->currentLayer()->items().first());
    QVERIFY(box);
    QCOMPARE(box->pos(), cell.topLeft());
    QVERIFY(workspace.isSelected(box));

    // The editor shows the new box on the sheet's layer.
    auto* boxView = qobject_cast<ItemGraphics*>(box->graphicsItem(workspace.scene())->toGraphicsObject());
    QVERIFY(boxView);
    QCOMPARE(boxView->scene(), workspace.scene());
    QVERIFY(boxView->isSelected());
    QApplication::processEvents();

    const QImage after = workspace.view()->viewport()->grab().toImage();
    QCOMPARE(after.size(), before.size());
    const QRect onScreen = workspace.view()
                               ->mapFromScene(sheetView->mapRectToScene(QRectF(cell.topLeft(), cell.size())))
                               .boundingRect();
    const QRect near = onScreen.adjusted(-6, -6, 6, 6);
    int changedNear = 0;
    int changedFar = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            if (near.contains(x, y))
                ++changedNear;
            else
                ++changedFar;
        }
    }
    // The frame draws around the box's place, and nothing moved elsewhere.
    QVERIFY2(changedNear > onScreen.width(), qPrintable(QString::number(changedNear)));
    QVERIFY2(changedFar < changedNear / 10, qPrintable(QStringLiteral("%1 %2").arg(changedFar).arg(changedNear)));

    // The middle of the selected box, where its placeholder stands, shows what it shows unselected:
    // no move handle over it.
    const QRect middle(onScreen.center() - QPoint(12, 12), QSize(25, 25));
    workspace.scene()->clearSelection();
    QApplication::processEvents();
    QTRY_VERIFY(!boxView->isSelected());
    const QImage unselected = workspace.view()->viewport()->grab().toImage();
    QCOMPARE(after.copy(middle), unselected.copy(middle));

    workspace.undo()->undo();
    QVERIFY(sheet->currentLayer()->items().isEmpty());
}

void TestAddItemsX::imageBoxFromTheContextMenu()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(3);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.showSheet(sheet);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView && sheetView->scene());

    // A right click on the sheet, then a click on the entry of the menu that opens.
    QWidget* viewport = workspace.view()->viewport();
    const QPoint click = workspace.view()->mapFromScene(sheetView->mapToScene(QPointF(250.0, 150.0)));
    QVERIFY(viewport->rect().contains(click));
    QString picked;
    int tries = 0;
    std::function<void()> pick = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (++tries < 200)
                QTimer::singleShot(20, pick);
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Add ImageBox") && action->isEnabled() && action->isVisible()) {
                picked = action->text();
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    };
    QTimer::singleShot(20, pick);
    QTest::mouseClick(viewport, Qt::RightButton, {}, click);
    // The platform's menu request that follows the right click.
    QContextMenuEvent request(QContextMenuEvent::Mouse, click, viewport->mapToGlobal(click));
    QApplication::sendEvent(viewport, &request);
    QTRY_COMPARE(picked, QStringLiteral("Add ImageBox"));
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 1);

    auto* box = qobject_cast<ImageItem*>(sheet->currentLayer()->items().first());
    QVERIFY(box);
    const QPointF clicked = sheetView->mapFromScene(workspace.view()->mapToScene(click));
    const QPointF centre = box->pos() + QPointF(box->size().width() / 2.0, box->size().height() / 2.0);
    // The click is a whole pixel; on the sheet one pixel is less than one unit.
    QVERIFY2(QLineF(centre, clicked).length() < 1.0,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(centre.x()).arg(centre.y()).arg(clicked.x()).arg(clicked.y())));
    QVERIFY(workspace.isSelected(box));
    QVERIFY(!AddWorkspace::handler()->hasContextPos());
}

// A book starts in the automatic layout, which offers no new boxes. Switched to manual mode from
// the tool bar, the add-box key works at once, before any menu has been opened or anything
// selected.
void TestAddItemsX::textBoxKeyRightAfterManualMode()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    QVERIFY(workspace.project->autoLayoutActive());
    Sheet* sheet = workspace.sheet(2);
    workspace.showSheet(sheet);
    auto* mainWindow = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(mainWindow);
    QVERIFY(!mainWindow->isStartScreenVisible());
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    const int before = sheet->currentLayer()->items().size();
    // While the automatic layout runs, the key adds nothing.
    QTest::keyClick(mainWindow, Qt::Key_T, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(sheet->currentLayer()->items().size(), before);

    UserDefault::setShowManualModeHint(true);
    ToolBarAutoLayoutButton* toggle = workspace.widget->toolBar()->autoLayoutButton();
    QVERIFY(toggle->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QWidget* panel = mainWindow->currentOverlayContent();
    QVERIFY(panel);
    auto* ok = panel->findChild<QAbstractButton*>(QStringLiteral("ManualModeOkButton"));
    QVERIFY(ok);
    QTRY_VERIFY(ok->isVisible());
    QTest::qWait(500);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE(workspace.project->autoLayoutActive(), false);
    QTRY_VERIFY(!mainWindow->currentOverlayContent());

    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    QTest::keyClick(mainWindow, Qt::Key_T, Qt::ControlModifier);
    QTRY_COMPARE(sheet->currentLayer()->items().size(), before + 1);
    auto* box = qobject_cast<TextItem*>(sheet->currentLayer()->items().last());
    QVERIFY(box);
    QVERIFY(workspace.isSelected(box));
    workspace.undo()->undo();
    QCOMPARE(sheet->currentLayer()->items().size(), before);
}

QTEST_MAIN(TestAddItemsX)
#include "tst_additems_x.moc"
