// The frame and embossing panels beside a shown workspace on a real X server: a click on another
// frame's cell reframes the boxes on screen; a colour picked with the keys shows its picture.

#include "edit/AddItemsSupport.h"

#include "PanelSupport.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/page/ImageItem.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>

namespace {

// Selects the given items in the workspace's scene and returns a refreshed info for its widget.
// Selection is only added, so an empty list leaves the current selection as it is. Selection
// belongs to the graphics item, not the model item, so an item without a view in a scene aborts
// the run.
DrawingProjectWidgetInfo shownInfo(AddWorkspace& workspace, const QList<Item*>& items)
{
    for (Item* item : items) {
        QGraphicsItem* view = item->graphicsItem(workspace.scene());
        if (!view || !view->scene())
            qFatal("no view for a selected item");
        view->setSelected(true);
    }
    DrawingProjectWidgetInfo info;
    info.widget = workspace.widget.get();
    info.refresh();
    return info;
}

} // namespace

// Each test builds its own workspace, sets it to the left of one panel and drives that panel by
// mouse or keys. The checks cover the model, the undo stack and the pixels on screen.
class TestBorderEmbossingX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickOnAnotherFrameReframesTheBoxes();
    void colourPickedWithTheKeysShowsItsPicture();
};

void TestBorderEmbossingX::initTestCase()
{
    // A skip raised in initTestCase skips the whole class, so on another platform neither test
    // runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
}

void TestBorderEmbossingX::clickOnAnotherFrameReframesTheBoxes()
{
    const QStringList frames = panelsupport::frameIds(panelsupport::frameGroup(0));
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    QList<Item*> boxes;
    // The stack is locked while the boxes are built and cleared before the click, so the single
    // undo entry expected later comes from the click alone.
    workspace.project->lockUndoStack();
    for (int i = 0; i < 2; ++i) {
        auto* box = new ImageItem();
        box->init(QPointF(30.0 + 110.0 * i, 40.0), QSizeF(100.0, 80.0));
        auto* style = new BorderImageItemStyle();
        // Both boxes start with frame 0, which is why the grid is expected to show exactly index 0
        // as selected.
        style->init(frames.at(0));
        box->setItemStyle(style);
        sheet->currentLayer()->appendItem(box);
        boxes << box;
    }
    workspace.project->unlockUndoStack();
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    workspace.undo()->clear();
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    workspace.widget->setGeometry(0, 0, 980, 900);

    BorderImagePropertyWidget panel(mainWindow);
    panel.setGeometry(990, 0, 300, 900);
    panel.show();
    // The panel starts with nothing selected; the boxes are selected only for the rowToMask call
    // below.
    DrawingProjectWidgetInfo info = shownInfo(workspace, {});
    panel.init(info);
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    panel.rowToMask(shownInfo(workspace, boxes));
    QCOMPARE(panel.editedStyles().size(), 2);
    QTRY_VERIFY(panel.grid()->rows() > 1);
    QCOMPARE(panel.grid()->selectedIndices(), QList<int>{0});

    QWidget* viewport = workspace.view()->viewport();
    QApplication::processEvents();
    // Serves two comparisons: the screen must differ from it after the click and match it again
    // after undo.
    const QImage before = viewport->grab().toImage();

    // The fourth cell: the first of the second row.
    GridContainerGraphics* cell = panel.grid()->containers().at(3);
    // The cell's centre is in scene coordinates while mouseClick wants viewport coordinates. The
    // point is checked first because a click outside the visible part would not reach the cell.
    const QPoint target = panel.view()->mapFromScene(cell->sceneBoundingRect().center());
    QVERIFY(panel.view()->viewport()->rect().contains(target));
    QTest::mouseClick(panel.view()->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    for (Item* box : boxes)
        QTRY_COMPARE(panelsupport::FrameWorkspace::frameOf(box), frames.at(3));
    // Two boxes change but one entry is expected, so a single Ctrl+Z has to restore both.
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("StyleGroup changed"));
    QTRY_VERIFY(viewport->grab().toImage() != before);

    // Qt does not trigger the shortcut of a disabled action, so the menu is brought up to date
    // before the keys are sent.
    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    for (Item* box : boxes)
        QTRY_COMPARE(panelsupport::FrameWorkspace::frameOf(box), frames.at(0));
    QTRY_COMPARE(viewport->grab().toImage(), before);
}

void TestBorderEmbossingX::colourPickedWithTheKeysShowsItsPicture()
{
    AddWorkspace workspace(QStringLiteral("materialcover_a4"));
    auto* cover = qobject_cast<MaterialCoverSheet*>(workspace.sheet(0));
    QVERIFY(cover);
    workspace.chooseAttribute(AttributeName::CoverMaterial, QStringLiteral("linen-grey"));
    workspace.chooseAttribute(AttributeName::EmbossingColor, QStringLiteral("gold"));
    workspace.project->lockUndoStack();
    auto* text = new EmbossingTextItem();
    text->init(QPointF(260.0, 60.0), QSizeF(120.0, 30.0));
    text->setEmbossingFontNoUndo(workspace.project->attribute(AttributeName::EmbossingFont));
    cover->currentLayer()->appendItem(text);
    workspace.project->unlockUndoStack();
    workspace.showSheet(cover);
    workspace.undo()->clear();
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    workspace.widget->setGeometry(0, 0, 980, 900);

    EmbossingPropertyWidget panel(mainWindow);
    panel.setGeometry(990, 0, 300, 400);
    panel.show();
    panel.init(shownInfo(workspace, {}));
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    panel.rowToMask(shownInfo(workspace, {text}));
    QCOMPARE(panel.selectedTexts().size(), 1);
    QLabel* preview = panel.previewLabel();
    QTRY_VERIFY(preview->isVisible());
    // The resource name joins the material id and the colour id chosen above, so only the second
    // half differs between the two expected pictures.
    const QImage gold = cachedPixmapFromFile(QStringLiteral(":/embossing/linen-grey_gold.jpg")).toImage();
    const QImage silver = cachedPixmapFromFile(QStringLiteral(":/embossing/linen-grey_silver.jpg")).toImage();
    QCOMPARE(preview->pixmap().toImage(), gold);
    // The label's pixmap and its painted pixels are checked separately; a new pixmap alone would
    // not prove a repaint.
    const QImage shownBefore = preview->grab().toImage();

    ComboBox* colors = panel.colorComboBox();
    colors->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(colors->hasFocus());
    // The first Down opens the list, the second moves from gold to silver and Return accepts it.
    // The list must be visible before it gets keys. The one undo entry expected below shows that
    // moving through the list records nothing extra.
    QTest::keyClick(colors, Qt::Key_Down);
    QAbstractItemView* list = colors->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(workspace.project->attribute(AttributeName::EmbossingColor).text(AttributeValue::kIdKey),
             QStringLiteral("silver"));
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(preview->pixmap().toImage(), silver);
    QTRY_VERIFY(preview->grab().toImage() != shownBefore);
}

QTEST_MAIN(TestBorderEmbossingX)
#include "tst_borderembossing_x.moc"
