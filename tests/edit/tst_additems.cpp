/*
 * Drives the shared action handler and DocumentManager through adding, refusing, converting,
 * selecting and removing items and sheets, as the menus and drops do. A typical test builds its
 * own AddWorkspace, shows a sheet or the overview, keeps the document as an XML string, acts,
 * checks items and undo entries, then undoes and compares the XML again. That comparison holds
 * only if setup edits are made before the string is taken and if the number of undo calls matches
 * the steps pushed. Message boxes are answered by a MessageBoxAnswer, which has to be armed before
 * the call that opens the box. The workspaces are separate, but catalogue, clipboard, user
 * defaults and analytics are singletons that carry state from one test to the next.
 */
#include "AddItemsSupport.h"

#include "app/UserDefault.h"

#include "model/catalogue/AttributeValue.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemGraphics.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTextCursor>

namespace {

// The actions recorded by the analytics spy, in order.
QStringList actions(const QSignalSpy& spy)
{
    QStringList names;
    // Each recorded call holds the signal's arguments in order: the category at index 0, the
    // action name at index 1.
    for (const QList<QVariant>& call : spy)
        names << call.at(1).toString();
    return names;
}

// Only the current layer is read, so items on another layer do not show up in the counts. A new
// item is expected at the end of the list, which is why the tests take last() for the newest one.
QList<Item*> currentItems(const Sheet* sheet)
{
    return sheet->currentLayer()->items();
}

// The caller owns the box until a layer, a group or the handler takes it. Any kind other than
// "image" and "text" gives an embossing box, a misspelt one included. With the default size of 50
// x 40 the centre lies (25, 20) from the top left corner.
Item* newBox(const QString& kind, const QPointF& pos = QPointF(20.0, 30.0), const QSizeF& size = QSizeF(50.0, 40.0))
{
    Item* box = nullptr;
    if (kind == QLatin1String("image")) {
        box = new ImageItem();
    } else if (kind == QLatin1String("text")) {
        box = new TextItem();
    } else {
        box = new EmbossingTextItem();
    }
    box->init(pos, size);
    // The cast holds because "spine" matches neither named kind above and so ended in the
    // embossing branch.
    if (kind == QLatin1String("spine"))
        static_cast<EmbossingTextItem*>(box)->setIsOnSpine(true);
    return box;
}

// The catalogue's A4 book, but its pages change one at a time.
std::unique_ptr<Product> bookWithPageStepOne()
{
    QFile file(QStringLiteral(":/products/book_a4.xml"));
    // QVERIFY leaves the function with a plain return, which does not compile in one that returns
    // a value, so a missing file ends the run through qFatal instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no catalogue file book_a4");
    QString text = QString::fromUtf8(file.readAll());
    // This works on the raw text, so only this exact spelling of the element is replaced, at each
    // place it occurs. It has to happen before the text is parsed.
    text.replace(QStringLiteral("<step>2</step>"), QStringLiteral("<step>1</step>"));
    QDomDocument document;
    if (!document.setContent(text))
        qFatal("book_a4 does not parse");
    // The product gets an id of its own, apart from the catalogue's book_a4. The caller owns it
    // and must keep it alive for as long as a workspace uses it.
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("book_a4_step1"));
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase before the rest. A
// slot ending in _data is no test: it fills the rows for the test of the same name, which then
// runs once per row.
class TestAddItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void droppedItemCentredOnThePoint();
    void contextMenuBoxCentredOnTheClick();
    void zoomedInBoxesCentreOnTheVisibleMiddle();
    void boxesAtZoomOneTakeFreeGridCells();
    void linesAndKeptPositions();
    void constrain_data();
    void constrain();
    void refusedItemsAreExplained();
    void spineEmbossing();
    void toggleItemType();
    void addSheets();
    void removeSheets_data();
    void removeSheets();
    void removalQuestion_data();
    void removalQuestion();
    void selectAll();
    void readOnlyProjectTakesNothing();
    void stickers();
    void newTextBoxTakesTheCopiedStyle();
    void toggleInsideAGroup();
    void sheetsGoAfterTheSelection();
    void selectedItemsToTheItemClipboard();
};

void TestAddItems::initTestCase()
{
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
    // A failure in initTestCase keeps the test functions from running, so a catalogue that did not
    // load is reported once here and not by each test that looks up a product.
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

void TestAddItems::droppedItemCentredOnThePoint()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.showSheet(sheet);
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    // The point is chosen in sheet coordinates and mapped to the scene for the drop, while the
    // item's position is checked in sheet coordinates again.
    const QPointF onSheet(120.0, 90.0);
    Item* box = newBox(QStringLiteral("image"));
    // QPointer turns null when the object is deleted, so a box that was thrown away is noticed
    // before it is dereferenced below.
    QPointer<Item> guard(box);
    QVERIFY(DocumentManager::instance()->addItem(box, sheetView->mapToScene(onSheet)));
    QVERIFY(guard);
    QCOMPARE(box->layer(), sheet->currentLayer());
    // The drop point becomes the centre: half of 50 x 40 is (25, 20), so (120, 90) gives a top
    // left corner of (95, 70).
    QCOMPARE(box->pos(), onSheet - QPointF(25.0, 20.0));
    QCOMPARE(workspace.undo()->count(), steps + 1);
    // index() is the position of the next command to redo, so index() - 1 is the one carried out
    // last. The other tests read the undo text the same way.
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("item added"));
    QVERIFY(workspace.isSelected(box));

    // Beside every sheet nothing takes it, and it does not leak.
    Item* lost = newBox(QStringLiteral("image"));
    QPointer<Item> lostGuard(lost);
    // addItem owns the item even when it returns false: it has deleted it by then, so a caller
    // must not touch or delete the pointer afterwards.
    QVERIFY(!DocumentManager::instance()->addItem(lost, QPointF(-50000.0, -50000.0)));
    QVERIFY(lostGuard.isNull());
    QCOMPARE(workspace.undo()->count(), steps + 1);

    // One undo is enough, because the refused drop pushed no step.
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::contextMenuBoxCentredOnTheClick()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(3);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.showSheet(sheet);
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    QVERIFY(sheetView->scene());
    const QString before = workspace.xml();

    const QPointF onSheet(260.0, 140.0);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // The expected centre is derived from this scene position alone; the screen position set next
    // has no part in the check.
    event.setScenePos(sheetView->mapToScene(onSheet));
    event.setScreenPos(QPoint(100, 100));
    QString chosen;
    // The result is compared right after showContextMenu returns, so the timer must be started
    // before that call and fire while the menu is still open inside it. The lambda may hold a
    // reference to the local string for the same reason.
    QTimer::singleShot(50, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu the string stays empty, and the comparison after the call fails.
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Add TextBox") && action->isEnabled()) {
                chosen = action->text();
                action->trigger();
            }
        }
        // Triggering an action from code does not close its menu. Closing it here lets
        // showContextMenu come back.
        menu->close();
    });
    AddWorkspace::handler()->showContextMenu(&event);
    QCOMPARE(chosen, QStringLiteral("Add TextBox"));
    // The click's position must be forgotten once the menu is done, or a box added later by other
    // means could still land at this click.
    QVERIFY(!AddWorkspace::handler()->hasContextPos());

    QCOMPARE(currentItems(sheet).size(), 1);
    Item* box = currentItems(sheet).first();
    QVERIFY(qobject_cast<TextItem*>(box));
    // The new box's size is the handler's choice, so the centre is worked out from the box itself:
    // position plus half the size.
    QCOMPARE(box->pos() + QPointF(box->size().width() / 2.0, box->size().height() / 2.0), onSheet);
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("item added"));

    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::zoomedInBoxesCentreOnTheVisibleMiddle()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.showSheet(sheet);
    workspace.setZoom(1.5);
    // Makes sure the view really is above zoom 1. At zoom 1 boxes go to free grid cells instead,
    // as the next test shows, and the positions expected below would not apply.
    QVERIFY(workspace.view()->zoomScale() > 1.0);
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    const QString before = workspace.xml();

    // mapToScene turns the viewport rectangle into a polygon; its bounding rectangle is the
    // visible part of the scene, which is then mapped into the sheet's coordinates.
    const QRectF visible = workspace.view()->mapToScene(workspace.view()->viewport()->rect()).boundingRect();
    const double middleY = sheetView->mapRectFromScene(visible).center().y();
    const QSizeF size = sheet->rectForNewItem().size();
    // Only the height follows the visible part; across, the box is centred on the whole sheet. On
    // a sheet 400 wide, a box 100 wide would stand at x = 200 - 50 = 150, wherever the view is
    // scrolled sideways.
    const QPointF expected(sheet->boundingRect().width() / 2.0 - size.width() / 2.0, middleY - size.height() / 2.0);

    AddWorkspace::handler()->onAddImageItem();
    QCOMPARE(currentItems(sheet).size(), 1);
    Item* first = currentItems(sheet).last();
    QCOMPARE(first->pos(), expected);
    // A second box there cascades off the first.
    AddWorkspace::handler()->onAddImageItem();
    QCOMPARE(currentItems(sheet).size(), 2);
    // The second box would cover the first exactly, so it is moved 8 to the right and 8 down.
    QCOMPARE(currentItems(sheet).last()->pos(), expected + QPointF(8.0, 8.0));

    // Two boxes were added in two steps, so it takes two undos to get back.
    workspace.undo()->undo();
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::boxesAtZoomOneTakeFreeGridCells()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    const QString before = workspace.xml();
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    // Each new box takes the first grid cell no box covers yet; the cells are the sheet's own.
    QList<QPointF> cells;
    // The rectangle is both input and output: adjustNewItemRectPosToGrids moves it to the next
    // free cell and returns false once there is none. Asking the sheet just before each add gives
    // the cell the handler has to pick in the same state.
    QRectF cell = sheet->rectForNewItem();
    while (sheet->adjustNewItemRectPosToGrids(&cell)) {
        AddWorkspace::handler()->onAddTextItem();
        QCOMPARE(currentItems(sheet).size(), cells.size() + 1);
        Item* box = currentItems(sheet).last();
        QVERIFY(qobject_cast<TextItem*>(box));
        QCOMPARE(box->pos(), cell.topLeft());
        QVERIFY(!cells.contains(cell.topLeft()));
        cells << cell.topLeft();
        // Ends the loop with a failure if the sheet never reports itself full, for instance
        // because new boxes do not count as covering their cell.
        QVERIFY(cells.size() < 100);
        // The search changed the old rectangle in place, so the next round starts from a fresh
        // one.
        cell = sheet->rectForNewItem();
    }
    QVERIFY(cells.size() >= 2);
    // One event per box and no other: with three cells the list has to be three times AddTextItem.
    QCOMPARE(actions(events), QStringList(cells.size(), QStringLiteral("AddTextItem")));

    // Once every cell is taken, boxes cascade.
    const QRectF crowded = sheet->rectForNewItem();
    // The offset depends on the boxes already there, so it has to be computed before the next box
    // is added.
    const QPointF cascaded = crowded.topLeft() + sheet->cascadingDeltaForNewItemsRect(crowded);
    AddWorkspace::handler()->onAddTextItem();
    QCOMPARE(currentItems(sheet).last()->pos(), cascaded);
    QVERIFY(!cells.contains(cascaded));

    // This empties the whole stack, so it ends at the kept XML only if clearing and showing the
    // sheet left no undo steps behind.
    while (workspace.undo()->canUndo())
        workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::linesAndKeptPositions()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(3);
    workspace.clearItems(sheet);
    workspace.showSheet(sheet);
    const QString before = workspace.xml();

    AddWorkspace::handler()->onAddLineItem();
    QCOMPARE(currentItems(sheet).size(), 1);
    auto* line = qobject_cast<LineItem*>(currentItems(sheet).first());
    QVERIFY(line);
    // A line from the menu takes the width of the default rectangle for new items, but a fixed
    // height of 20 in place of that rectangle's height.
    QCOMPARE(line->size(), QSizeF(sheet->rectForNewItem().width(), 20.0));

    // A drawn line is placed at once and keeps the place it was drawn at on the sheet shown.
    LineItem* drawn = DocumentManager::addLineItem(QPointF(40.0, 50.0), QPointF(140.0, 50.0));
    QVERIFY(drawn);
    QCOMPARE(drawn->layer(), sheet->currentLayer());
    // The line runs through the middle of its 20 high box: y = 50 - 20 / 2 = 40, while x stays at
    // the left end, 40.
    QCOMPARE(drawn->pos(), QPointF(40.0, 40.0));

    workspace.undo()->undo();
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// "kept" lists the indexes into "given" that survive, in their old order; "explained" tells
// whether a message must come back with them.
void TestAddItems::constrain_data()
{
    QTest::addColumn<bool>("onCover");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<bool>("explained");

    const QString none;
    QTest::newRow("image box for a material cover") << true << none << QStringList{"image"} << QList<int>{} << true;
    QTest::newRow("embossing box for a double page") << false << none << QStringList{"embossing"} << QList<int>{} << true;
    QTest::newRow("image box for a double page") << false << none << QStringList{"image", "text"} << QList<int>{0, 1}
                                                 << false;
    QTest::newRow("two embossings within the maximum")
        << true << none << QStringList{"embossing", "embossing"} << QList<int>{0, 1} << false;
    // With one embossing on the cover and a maximum of two, there is room for one more. The first
    // of the three is kept, the other two go.
    QTest::newRow("one on the cover, three pasted")
        << true << QStringLiteral("embossing") << QStringList{"embossing", "embossing", "embossing"} << QList<int>{0}
        << true;
    // A second spine embossing is dropped without a message, unlike the other refusals in this
    // table.
    QTest::newRow("spine onto a cover with one")
        << true << QStringLiteral("spine") << QStringList{"spine"} << QList<int>{} << false;
    QTest::newRow("spine onto a free spine, with an image box")
        << true << none << QStringList{"image", "spine"} << QList<int>{1} << true;
    // Of the two spine boxes the earlier one, index 0, is dropped. The two left over just fill the
    // maximum, yet the loss is still explained.
    QTest::newRow("only the last spine candidate")
        << true << none << QStringList{"spine", "embossing", "spine"} << QList<int>{1, 2} << true;
}

void TestAddItems::constrain()
{
    QFETCH(bool, onCover);
    QFETCH(QString, existing);
    QFETCH(QStringList, given);
    QFETCH(QList<int>, kept);
    QFETCH(bool, explained);

    AddWorkspace workspace(QStringLiteral("materialcover_a4"));
    workspace.chooseAttribute(AttributeName::EmbossingBox, QStringLiteral("box-text"));
    Sheet* sheet = workspace.sheet(onCover ? 0 : 1);
    // Checks what the rows rely on: in this product sheet 0 is the material cover and sheet 1 is
    // not.
    QCOMPARE(qobject_cast<MaterialCoverSheet*>(sheet) != nullptr, onCover);
    if (!existing.isEmpty()) {
        workspace.project->lockUndoStack();
        sheet->currentLayer()->appendItem(newBox(existing));
        workspace.project->unlockUndoStack();
    }

    QList<Item*> items;
    QList<QPointer<Item>> guards;
    for (const QString& kind : given) {
        items << newBox(kind);
        guards << QPointer<Item>(items.last());
    }
    // constrainPasteItems takes refused items out of the list it is given, so the row's indexes
    // only fit this copy. Afterwards it also holds addresses of deleted items, so its entries may
    // be compared but not dereferenced.
    const QList<Item*> handed = items;
    const QString message = AddWorkspace::handler()->constrainPasteItems(AddWorkspace::handler()->info(), sheet, items);
    QList<Item*> expected;
    for (int index : kept)
        expected << handed.at(index);
    QCOMPARE(items, expected);
    // Refused items must have been deleted by the call, kept ones must still be alive. Checking
    // both catches a leak as well as an item deleted too much.
    for (int i = 0; i < guards.size(); ++i)
        QCOMPARE(guards.at(i).isNull(), !kept.contains(i));
    QCOMPARE(message, explained ? QStringLiteral("You can only add a maximum of 2 embossings to your product") : QString());
    // The kept boxes were never put on a layer, so they still belong to the test.
    qDeleteAll(items);
}

void TestAddItems::refusedItemsAreExplained()
{
    AddWorkspace workspace(QStringLiteral("materialcover_a4"));
    workspace.chooseAttribute(AttributeName::EmbossingBox, QStringLiteral("box-text"));
    Sheet* cover = workspace.sheet(0);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    // Some kept, some refused: the kept ones land in one step, then the box explains.
    QList<Item*> items{newBox(QStringLiteral("image")), newBox(QStringLiteral("embossing"))};
    // The guard has to be set before the call, which deletes the refused image.
    QPointer<Item> refused(items.first());
    MessageBoxAnswer answer;
    // The box waits for an answer inside addItems, so without this the call would not return.
    answer.arm(QMessageBox::Ok);
    AddWorkspace::handler()->addItems(AddWorkspace::handler()->info(), items, cover, false, QPointF(), false, false,
                                      true);
    QVERIFY(answer.seen);
    QCOMPARE(answer.title, QStringLiteral("Item can't be added"));
    QCOMPARE(answer.text, QStringLiteral("You can only add a maximum of 2 embossings to your product"));
    QVERIFY(refused.isNull());
    // last() is the embossing box whether or not the call took the refused image out of the list.
    QCOMPARE(currentItems(cover), QList<Item*>{items.last()});
    QCOMPARE(workspace.undo()->count(), steps + 1);
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::spineEmbossing()
{
    AddWorkspace workspace(QStringLiteral("materialcover_a4"));
    Sheet* cover = workspace.sheet(0);
    workspace.showSheet(cover);
    const QString before = workspace.xml();
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    AddWorkspace::handler()->onAddEmbossingSpineTextItem();
    const QList<EmbossingTextItem*> added = cover->itemsOfType<EmbossingTextItem>();
    QCOMPARE(added.size(), 1);
    QVERIFY(added.first()->isOnSpine());
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("Spine Embossing added"));
    const int steps = workspace.undo()->count();

    // The second time the existing one is only selected.
    added.first()->existingGraphicsItem(workspace.scene())->setSelected(false);
    QVERIFY(!workspace.isSelected(added.first()));
    AddWorkspace::handler()->onAddEmbossingSpineTextItem();
    QCOMPARE(cover->itemsOfType<EmbossingTextItem>().size(), 1);
    QCOMPARE(workspace.undo()->count(), steps);
    QVERIFY(workspace.isSelected(added.first()));
    // The event is recorded for each call, even the second one that adds no box. It is checked
    // here, before the third call can add to the list.
    QCOMPARE(actions(events), QStringList(2, QStringLiteral("onAddEmbossingSpineTextItem")));

    // Not on a double page.
    workspace.showSheet(workspace.sheet(1));
    AddWorkspace::handler()->onAddEmbossingSpineTextItem();
    QVERIFY(workspace.sheet(1)->itemsOfType<EmbossingTextItem>().isEmpty());

    // Only the first of the three calls pushed a step, so a single undo restores the document.
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::toggleItemType()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* current = workspace.sheet(2);
    Sheet* other = workspace.sheet(3);
    workspace.clearItems(current);
    workspace.clearItems(other);
    workspace.showSheet(current);
    // Edits made while the stack is locked leave no undo steps, so the step count taken below
    // covers only what the handler does.
    workspace.project->lockUndoStack();
    Item* elsewhere = newBox(QStringLiteral("text"));
    other->currentLayer()->appendItem(elsewhere);
    Item* image = newBox(QStringLiteral("image"), QPointF(30.0, 40.0), QSizeF(70.0, 50.0));
    current->currentLayer()->appendItem(image);
    workspace.project->unlockUndoStack();
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    // A box on a sheet that is not the one shown is left alone: no step is pushed and the same
    // object stays on its layer.
    AddWorkspace::handler()->onToggleItemType(elsewhere);
    QCOMPARE(workspace.undo()->count(), steps);
    QCOMPARE(currentItems(other), QList<Item*>{elsewhere});

    AddWorkspace::handler()->onToggleItemType(image);
    QCOMPARE(currentItems(current).size(), 1);
    // The change makes a new object of the other type and carries over position and size. From
    // here on the old image pointer is not used.
    auto* text = qobject_cast<TextItem*>(currentItems(current).first());
    QVERIFY(text);
    QCOMPARE(text->pos(), QPointF(30.0, 40.0));
    QCOMPARE(text->size(), QSizeF(70.0, 50.0));
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("ImageItem changed to TextItem"));
    DefaultTextItemStyle* style = text->textItemStyle();
    QVERIFY(style);
    QCOMPARE(style->format().doubleProperty(QTextFormat::FontPointSize), 10.0);
    // An alignment value can hold horizontal and vertical flags together, so each is masked before
    // it is compared.
    QCOMPARE(style->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(style->vAlignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    QCOMPARE(style->horizontalMargin(), 6.0);
    QCOMPARE(style->verticalMargin(), 6.0);

    // The handler gets the new text box, not the first image, and turns it into yet another
    // object. That makes two steps, undone one by one below.
    AddWorkspace::handler()->onToggleItemType(text);
    QCOMPARE(currentItems(current).size(), 1);
    QVERIFY(qobject_cast<ImageItem*>(currentItems(current).first()));
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("TextItem changed to ImageItem"));

    workspace.undo()->undo();
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::addSheets()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    workspace.showOverview();
    const int sheetCount = int(workspace.project->sheets().size());
    const QString before = workspace.xml();
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    QAction entry;
    // The number of sheets to add travels in the action's data. The handler can read it only as
    // the receiver of this action's signal, so the entry is connected and triggered and the slot
    // is not called directly.
    entry.setData(2);
    connect(&entry, &QAction::triggered, AddWorkspace::handler(), qOverload<>(&ActionHandler::onAddSheet));
    entry.trigger();
    QCOMPARE(int(workspace.project->sheets().size()), sheetCount + 2);
    // The text gives twice the number of sheets: two sheets read as 4, a single one as 2.
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("4 Sheets added"));
    QCOMPARE(actions(events), QStringList{QStringLiteral("SheetAdd")});
    QCOMPARE(events.first().at(0).value<GoogleAnalyticsManager::EventCategory>(), GoogleAnalyticsManager::Overview);
    // The new sheets are the ones selected.
    QCOMPARE(workspace.scene()->selectedSheetOrbits().size(), 2);

    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// "added" is the number of sheets inserted before the removal, to lift the project above its
// minimum. An empty "refusal" means the removal must succeed.
void TestAddItems::removeSheets_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("refusal");

    const QString minimum = QStringLiteral("The minimum number of pages may not be exceeded. Please select less pages.");
    // Four extra sheets rule out the minimum as the reason, so the refusal can only come from the
    // cover at index 0 being part of the selection.
    QTest::newRow("cover first") << QStringLiteral("book_a4") << QList<int>{0, 2} << 4
                                 << QStringLiteral("The Cover can not be removed.");
    QTest::newRow("below the minimum") << QStringLiteral("book_a4") << QList<int>{2} << 0 << minimum;
    QTest::newRow("folded card") << QStringLiteral("card_folded_a6") << QList<int>{1} << 0 << minimum;
    // "step1" is no catalogue id: the test swaps in the book built by bookWithPageStepOne. With
    // pages changing one at a time, adding one sheet is enough to allow removing one.
    QTest::newRow("page step 1") << QStringLiteral("step1") << QList<int>{3} << 1 << QString();
}

void TestAddItems::removeSheets()
{
    QFETCH(QString, product);
    QFETCH(QList<int>, selected);
    QFETCH(int, added);
    QFETCH(QString, refusal);

    // Declared before the workspace, so that it is destroyed after the workspace that points to
    // it.
    std::unique_ptr<Product> stepOne = bookWithPageStepOne();
    AddWorkspace workspace(product == QLatin1String("step1") ? stepOne.get()
                                                             : ProductManager::instance()->productForId(product));
    if (added > 0) {
        // As the user adds them, so that the cover follows the page count.
        const int count = int(workspace.project->sheets().size());
        workspace.project->insertDefaultSheetsAt(workspace.project->sheetMoveRange().second, added);
        QCOMPARE(int(workspace.project->sheets().size()), count + added);
    }
    workspace.showOverview();
    QList<Sheet*> sheets;
    for (int index : selected)
        sheets << workspace.sheet(index);
    workspace.scene()->selectItems(sheets);
    const QString before = workspace.xml();
    const int sheetCount = int(workspace.project->sheets().size());
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    MessageBoxAnswer answer;
    // Armed for the rows that should succeed as well: an unexpected box is then closed and
    // reported through "seen" instead of holding up the run.
    answer.arm(QMessageBox::Ok);
    // With true the removal goes ahead without a question and is recorded as
    // SheetDeleteContextMenu. With false, as in removalQuestion, the user is asked first and the
    // event is SheetDelete.
    AddWorkspace::handler()->onRemoveSheet(true);
    if (refusal.isEmpty()) {
        QVERIFY2(!answer.seen, qPrintable(answer.text));
        QCOMPARE(int(workspace.project->sheets().size()), sheetCount - int(selected.size()));
        QCOMPARE(actions(events), QStringList{QStringLiteral("SheetDeleteContextMenu")});
        workspace.undo()->undo();
    } else {
        QVERIFY2(answer.seen, qPrintable(answer.text));
        QCOMPARE(answer.title, QStringLiteral("Sheet cant be removed"));
        QCOMPARE(answer.text, refusal);
        // A refused removal leaves no trace: no event here, and the XML below matches without an
        // undo.
        QVERIFY(events.isEmpty());
    }
    QCOMPARE(workspace.xml(), before);
}

// Closing the box counts as a refusal, just like No; only Yes removes the sheet.
void TestAddItems::removalQuestion_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("removed");
    QTest::newRow("declined") << int(QMessageBox::No) << false;
    QTest::newRow("closed") << int(QMessageBox::Cancel) << false;
    QTest::newRow("accepted") << int(QMessageBox::Yes) << true;
}

void TestAddItems::removalQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, removed);

    AddWorkspace workspace(QStringLiteral("book_a4"));
    // Without extra sheets the book stands at its minimum, as the "below the minimum" row shows,
    // and the refusal would appear in place of the question.
    workspace.project->insertDefaultSheetsAt(workspace.project->sheetMoveRange().second, 2);
    workspace.showOverview();
    workspace.scene()->selectItems(QList<Sheet*>{workspace.sheet(2)});
    const QString before = workspace.xml();
    const int sheetCount = int(workspace.project->sheets().size());
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    MessageBoxAnswer answer;
    answer.arm(QMessageBox::StandardButton(button));
    AddWorkspace::handler()->onRemoveSheet(false);
    QVERIFY(answer.seen);
    QCOMPARE(answer.title, QStringLiteral("Remove Sheet"));
    QCOMPARE(answer.text, QStringLiteral("Do you really want to remove the selected sheet?"));
    QCOMPARE(int(workspace.project->sheets().size()), removed ? sheetCount - 1 : sheetCount);
    QCOMPARE(actions(events), removed ? QStringList{QStringLiteral("SheetDelete")} : QStringList());
    // Nothing was pushed when the user declined. An undo here would then take back the two sheets
    // inserted above, and the XML would differ.
    if (removed)
        workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::selectAll()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.project->lockUndoStack();
    Item* image = newBox(QStringLiteral("image"));
    sheet->currentLayer()->appendItem(image);
    auto* text = qobject_cast<TextItem*>(newBox(QStringLiteral("text"), QPointF(100.0, 100.0)));
    sheet->currentLayer()->appendItem(text);
    workspace.project->unlockUndoStack();

    workspace.showOverview();
    // The slot is looked up by name at run time, so a changed name is not caught by the compiler.
    // In the overview it selects sheets, on a single sheet the items of the current layer.
    QMetaObject::invokeMethod(AddWorkspace::handler(), "onSelectAll");
    QCOMPARE(workspace.scene()->selectedSheetOrbits().size(), workspace.project->sheets().size());

    workspace.showSheet(sheet);
    QMetaObject::invokeMethod(AddWorkspace::handler(), "onSelectAll");
    for (Item* item : currentItems(sheet))
        QVERIFY(workspace.isSelected(item));

    // In an edited empty text box there is nothing to select.
    auto* textView = qobject_cast<TextItemGraphics*>(text->graphicsItem(workspace.scene())->toGraphicsObject());
    QVERIFY(textView);
    workspace.scene()->setEditingItemGraphics(textView, QPointF(), false);
    // If the scene did not enter editing, select all would act on the items again and the check
    // below would say nothing about text, so the test is skipped.
    if (workspace.scene()->editItemGraphics() != textView)
        QSKIP("text editing is not available in this build");
    QMetaObject::invokeMethod(AddWorkspace::handler(), "onSelectAll");
    QVERIFY(!textView->textCursor().hasSelection());
}

void TestAddItems::readOnlyProjectTakesNothing()
{
    AddWorkspace workspace(QStringLiteral("adventcalendar_a3"));
    // The whole test depends on this product being read-only for items, so that is checked first.
    QVERIFY(workspace.project->isItemReadOnly());
    Sheet* sheet = workspace.project->currentSheet();
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    const int items = int(currentItems(sheet).size());

    AddWorkspace::handler()->onAddTextItem();
    AddWorkspace::handler()->onAddImageItem();
    QList<Item*> handed{newBox(QStringLiteral("image")), newBox(QStringLiteral("text"))};
    // The guards are set before the hand-over because addItems takes ownership even if the project
    // accepts nothing. Both boxes must be gone afterwards, or they would leak.
    QList<QPointer<Item>> guards{handed.at(0), handed.at(1)};
    AddWorkspace::handler()->addItems(AddWorkspace::handler()->info(), handed, sheet, false, QPointF(), true, false,
                                      true);
    for (const QPointer<Item>& guard : guards)
        QVERIFY(guard.isNull());
    QCOMPARE(int(currentItems(sheet).size()), items);
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::stickers()
{
    AddWorkspace workspace(QStringLiteral("materialcover_a4"));
    Sheet* page = workspace.sheet(2);
    workspace.clearItems(page);
    workspace.showSheet(page);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    // Dropped on a page, the sticker stands centred on the drop.
    const QPointF onSheet(150.0, 120.0);
    const QPointF drop = workspace.sheetView(page)->mapToScene(onSheet);
    AddWorkspace::handler()->onAddSticker(QStringLiteral("0123456789abcdef0123456789abcdef"), nullptr, drop);
    QCOMPARE(currentItems(page).size(), 1);
    auto* sticker = qobject_cast<StickerItem*>(currentItems(page).first());
    QVERIFY(sticker);
    // Position plus half the size gives the centre, whatever size the sticker was given, and it
    // has to match the drop point in sheet coordinates.
    QCOMPARE(sticker->pos() + QPointF(sticker->size().width() / 2.0, sticker->size().height() / 2.0), onSheet);
    QCOMPARE(workspace.undo()->count(), steps + 1);

    // A material cover takes none.
    Sheet* cover = workspace.sheet(0);
    // Confirms why the next call must have no effect: the cover itself says it takes no stickers.
    QVERIFY(!cover->canAddStickers());
    workspace.showSheet(cover);
    const int coverItems = int(currentItems(cover).size());
    AddWorkspace::handler()->onAddSticker(QStringLiteral("0123456789abcdef0123456789abcdef"), nullptr,
                                          workspace.sheetView(cover)->mapToScene(QPointF(100.0, 100.0)));
    QCOMPARE(int(currentItems(cover).size()), coverItems);
    // Still the one step from the page, so the single undo below takes back the sticker and
    // nothing else.
    QCOMPARE(workspace.undo()->count(), steps + 1);

    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::newTextBoxTakesTheCopiedStyle()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.showSheet(sheet);

    DefaultTextItemStyle copied;
    copied.setHorizontalMargin(17.0);
    copied.setAlignment(Qt::AlignRight);
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    // The style is set between begin() and commit(), and clearing it below goes through the same
    // pair.
    clipboard->begin();
    clipboard->setTextStyle(&copied);
    clipboard->commit();
    QVERIFY(clipboard->hasTextStyle());

    AddWorkspace::handler()->onAddTextItem();
    // An embossing box is no new text box, and a page takes none anyway.
    MessageBoxAnswer answer;
    // The embossing call opens a message box on a page, which has to be answered for the call to
    // return.
    answer.arm(QMessageBox::Ok);
    AddWorkspace::handler()->onAddEmbossingTextItem();
    QVERIFY(answer.seen);
    QCOMPARE(currentItems(sheet).size(), 1);
    auto* text = qobject_cast<TextItem*>(currentItems(sheet).first());
    QVERIFY(text);
    QVERIFY(text->textItemStyle());
    // The box must have a style object of its own, since the copied one lives on this function's
    // stack. The margin of 17 and the right alignment show that the values came across.
    QVERIFY(text->textItemStyle() != &copied);
    QCOMPARE(text->textItemStyle()->horizontalMargin(), 17.0);
    QCOMPARE(text->textItemStyle()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The clipboard is shared by the whole run, so the style is taken out again; otherwise text
    // boxes added by later tests would take it too.
    clipboard->begin();
    clipboard->setTextStyle(nullptr);
    clipboard->commit();
}

void TestAddItems::toggleInsideAGroup()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.showSheet(sheet);
    workspace.project->lockUndoStack();
    auto* group = new ItemGroup();
    group->init(QPointF(10.0, 10.0), QSizeF(200.0, 150.0));
    Item* text = newBox(QStringLiteral("text"), QPointF(5.0, 5.0));
    group->appendItem(text);
    group->appendItem(newBox(QStringLiteral("image"), QPointF(80.0, 60.0)));
    sheet->currentLayer()->appendItem(group);
    workspace.project->unlockUndoStack();
    const QString before = workspace.xml();

    // The grouped box goes; the new one stands on the layer, never both.
    QPointer<Item> old(text);
    AddWorkspace::handler()->onToggleItemType(text);
    QCOMPARE(group->items().size(), 1);
    // The layer now holds the group and, after it, the new image box, which has left the group for
    // good.
    QCOMPARE(currentItems(sheet).size(), 2);
    QVERIFY(qobject_cast<ImageItem*>(currentItems(sheet).last()));
    // Holds in both cases: if the old box was deleted, data() is null and the group contains no
    // null; if the undo step still keeps it, it must at least be out of the group.
    QVERIFY(!group->items().contains(old.data()));

    // Taking the box out of the group and adding the new one to the layer form one step, so a
    // single undo reverses both.
    workspace.undo()->undo();
    QCOMPARE(group->items().size(), 2);
    QCOMPARE(workspace.xml(), before);
}

void TestAddItems::sheetsGoAfterTheSelection()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    workspace.showOverview();
    const QPair<int, int> range = workspace.project->sheetMoveRange();
    // The cover row needs a range that starts after index 0; otherwise its expected index would
    // not show that the position was moved.
    QVERIFY(range.first > 0);

    // Both are sheet indexes: the sheet selected, and the place where the new sheet must end up.
    struct Row {
        int selected;
        int expected;
    };
    const int last = int(workspace.project->sheets().size()) - 1;
    // After an inner sheet, the new one follows it; after the cover or the back the new one is
    // kept inside the range sheets may move in.
    for (const Row& row : {Row{3, 4}, Row{0, range.first}, Row{last, range.second}}) {
        workspace.scene()->selectItems(QList<Sheet*>{workspace.sheet(row.selected)});
        const QList<Sheet*> old = workspace.project->sheets();
        QCOMPARE(AddWorkspace::handler()->indexForAddingSheets(AddWorkspace::handler()->info()), row.expected);
        AddWorkspace::handler()->onAddSheet();
        QCOMPARE(workspace.project->sheets().size(), old.size() + 1);
        // The sheet now standing at the expected index was not in the list before, so it is the
        // new one and not a neighbour that moved.
        QVERIFY2(!old.contains(workspace.sheet(row.expected)), qPrintable(QString::number(row.selected)));
        QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("2 Sheets added"));
        // Undone in each round, so that the indexes of the next row fit the same set of sheets.
        workspace.undo()->undo();
    }
}

void TestAddItems::selectedItemsToTheItemClipboard()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.showSheet(sheet);
    workspace.project->lockUndoStack();
    Item* image = newBox(QStringLiteral("image"));
    sheet->currentLayer()->appendItem(image);
    workspace.project->unlockUndoStack();
    // With the column on, storing is the only event (off, switching it on would follow).
    UserDefault::setItemClipboardActive(true);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    // Nothing selected, nothing stored.
    QMetaObject::invokeMethod(AddWorkspace::handler(), "onAddToItemClipoard");
    QVERIFY(events.isEmpty());

    QGraphicsItem* view = image->graphicsItem(workspace.scene());
    // An item outside a scene can carry the selected flag, but no scene lists it among its
    // selected items, so the view is added first.
    if (!view->scene())
        workspace.scene()->addItem(view);
    view->setSelected(true);
    QMetaObject::invokeMethod(AddWorkspace::handler(), "onAddToItemClipoard");
    QCOMPARE(actions(events), QStringList{QStringLiteral("AddObjectToClipboard")});
}

// The macro supplies a main() with a QApplication, which the widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestAddItems)
#include "tst_additems.moc"
