#include "AddItemsSupport.h"

#include "app/UserDefault.h"
#include "model/page/TextItem.h"
#include "view/items/ItemGraphics.h"

#include <QAction>
#include <QImage>
#include <QMenu>

// The add-box key on a real X server: the new box lands where the placement rules put it, and
// its selected frame shows there on screen.
class TestAddItemsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlTAddsASelectedTextBox();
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
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));

    // The menu state enables the entry once a sheet is shown.
    QAction* addText = nullptr;
    for (QAction* action : AddWorkspace::handler()->editMenu()->actions()) {
        if (action->text() == QLatin1String("Add TextBox"))
            addText = action;
    }
    QVERIFY(addText);
    addText->setVisible(true);
    addText->setEnabled(true);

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

    // The box's view stands on the sheet's view, as the editor shows its boxes.
    auto* boxView = qobject_cast<ItemGraphics*>(box->graphicsItem(workspace.scene())->toGraphicsObject());
    QVERIFY(boxView);
    boxView->setParentItem(sheetView);
    boxView->setPos(box->pos());
    boxView->show();
    QApplication::processEvents();
    QVERIFY(boxView->isSelected());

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

    workspace.undo()->undo();
    QVERIFY(sheet->currentLayer()->items().isEmpty());
}

QTEST_MAIN(TestAddItemsX)
#include "tst_additems_x.moc"
