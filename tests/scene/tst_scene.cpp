/*
 * Tests how model objects and scenes share views: an item, layer or sheet is asked for its view in
 * a given scene, and later requests, deletions and paint runs are checked against that first
 * answer. Fixture builds a project with sheets, and Editor puts a drawing view with its scene on
 * top of it; tests of plain rendering construct a bare GraphicsScene with another paint context
 * instead. Small probe classes record what reaches them while the scene paints or changes mode.
 * Much of the checking concerns lifetimes, so the order in which locals are declared, and
 * therefore destroyed, often matters. The animation flag, the preview drawing mode and the
 * performance option live outside the fixtures and carry over from one test to the next.
 */
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "order/PdfRender.h"
#include "order/PdfRenderPayload.h"
#include "view/actors/AnimationActor.h"
#include "view/actors/HoverActor.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/actors/SceneActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragDropActor.h"
#include "view/items/BackGroundImageGraphics.h"
#include "view/items/EmbossingTextItemGraphics.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/InputValidatingTextItemGraphics.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/items/LayerGraphics.h"
#include "view/items/LineItemGraphics.h"
#include "view/items/SpineTextItemGraphics.h"
#include "view/items/StickerItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/sheets/CalendarItemGraphics.h"
#include "view/sheets/CoverSheetGraphics.h"
#include "view/sheets/DoublePageSheetGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <new>


namespace {

// A project of some sheets, observed and with its undo stack as the editor has it.
struct Fixture {
    // The project is the one object released here. The sheet pointers below are plain handles that
    // nothing in this struct deletes, so they must not be used once the project is gone.
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;

    // Builds the sheets and hands them to the project while the undo stack is locked, then unlocks
    // it, so a test starts with an open stack. With a count of 0 the current sheet is set to null,
    // because first() must not be called on an empty list.
    explicit Fixture(int sheetCount)
        : project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        for (int i = 0; i < sheetCount; ++i)
            sheets.append(makeSheet());
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.isEmpty() ? nullptr : sheets.first());
        project->unlockUndoStack();
    }

    static Sheet* makeSheet()
    {
        auto* sheet = new Sheet();
        // The page measures 300 x 200, and the inner rectangle leaves 3 units on each side: 3 +
        // 294 = 297 and 3 + 194 = 197. Tests that compare bounds or read pixels depend on these
        // numbers.
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        return sheet;
    }

    // Appends an image box covering x 10 to 60 and y 10 to 50 to the current layer of the given
    // sheet. The index must name an existing sheet, since at() does no recovery. The returned
    // pointer is for access; the item stays in the layer.
    ImageItem* addImage(int sheet = 0)
    {
        auto* item = new ImageItem();
        item->init(QPointF(10.0, 10.0), QSizeF(50.0, 40.0));
        project->lockUndoStack();
        sheets.at(sheet)->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// Counts the repaints that a change of the preview drawing mode or the display mode asks for.
class CountingActor : public AnimationActor
{
public:
    using AnimationActor::AnimationActor;
    // Counts first and then forwards to the base class, so the actor still adapts to its sheet as
    // an ordinary one would.
    void onSheetDimensionChanged() override
    {
        ++dimensionChanges;
        AnimationActor::onSheetDimensionChanged();
    }
    int dimensionChanges = 0;
};

// A view that notes the print render record its scene carries while it is painted.
class ProbeGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    // Draws nothing and notes two things per call: the record's address, and a copy of its page
    // rectangle. The copy is needed because a print run clears that rectangle before the test gets
    // to look. A view without a scene, or a scene without a record, adds a null pointer and an
    // empty rectangle, which keeps both lists the same length.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const PdfRenderInfo* info = graphicsScene() ? graphicsScene()->pdfRenderInfo() : nullptr;
        seenInfos.append(info);
        seenPageRects.append(info ? info->pageRect : QRectF());
    }
    // Static because the views are created deep inside the rendering calls, where a test has no
    // handle on the instance. The lists therefore outlive the views and must be cleared before a
    // run whose entries are to be compared.
    static inline QList<const PdfRenderInfo*> seenInfos;
    static inline QList<QRectF> seenPageRects;
};

// Model side of the probe: placed in a layer, it makes the normal view creation produce a
// ProbeGraphics, so sheet painting ends up in the recording paint().
class ProbeItem : public Item
{
public:
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new ProbeGraphics(this, scene, nullptr);
    }
};

// The editor view of a project; the view switches the animation flag on as it is made, which
// the tests put back.
struct Editor {
    std::unique_ptr<DrawingView> view;

    // The flag is reset after the view is constructed; the other way round, the view would switch
    // it on again and unforced display mode changes would be refused.
    explicit Editor(Project* project)
        : view(std::make_unique<DrawingView>(project))
    {
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }
    // The body runs before the view member is destroyed, so the flag is already off while the view
    // and its scene are torn down. It does not touch the view, which lets a test reset that
    // pointer earlier.
    ~Editor() { ApplicationClipboard::instance()->setAnimationIsRunning(false); }

    GraphicsScene* scene() const { return view->graphicsScene(); }
};

// Adds up both drop actors, the one for auto layout and the one without. A result of 1 means
// exactly one of them shows; 0 and 2 are the broken states.
int visibleDropActors(const GraphicsScene* scene)
{
    return int(scene->dragDropActor(false)->isVisible()) + int(scene->dragDropActor(true)->isVisible());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a slot from its _data
// partner where there is one. A test that alters one of the shared settings has to put it back, or
// later slots start from a different state.
class TestScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Called once by Qt Test before the first test slot.
    void initTestCase();

    // providers
    void oneViewPerObjectAndScene();
    void foreignItemsAndChildlessParentsChangeNothing();
    void workerThreadGetsNoEditorView();
    void viewsOfManyScenesStayApart();
    void typeCodes_data();
    void typeCodes();
    void plainImageBoxViewEverywhere_data();
    void plainImageBoxViewEverywhere();

    // scene
    void openingDisplayMode_data();
    void openingDisplayMode();
    void editorSetUpOrder();
    void displayModeSwitching();
    void renderSceneKeepsItsMode();
    void sheetListReactions();
    void autoLayoutShowsOneDropActor();
    void animationAndEffectPainting();
    void currentSheetGraphicsNeedsAnOrbit();

    // animation flag
    void animationFlag();

    // actors
    void sceneActorCoversTheCanvas();
    void sheetActorFollowsItsSheet();
    void sheetActorsRepaintOnModeChanges();
    void animationActorPaintsItsSnapshot();

    // print render record
    void renderRecordRidesOnTheScene();

    // lifetimes
    void sceneDeletesOrbitsOutOfIt();
    void projectBeforeAndAfterItsScene();
    void providerBeforeItsViews();
};

void TestScene::initTestCase()
{
    // The handler applies to the whole process. Later tests clear sLog and then search it for the
    // text a scene writes when its mode is set.
    qInstallMessageHandler(captureMessage);
    // A known starting value: sheetActorsRepaintOnModeChanges switches this mode on and expects
    // exactly one notification, which needs it to be off beforehand.
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

// Checks the pairing of object and scene: the same pair gives the same view again, another scene
// gives another view, and after deleteGraphicsItems() the pair starts over.
void TestScene::oneViewPerObjectAndScene()
{
    Fixture fixture(1);
    ImageItem* item = fixture.addImage();
    GraphicsScene first(PaintContextThumbnail);
    GraphicsScene second(PaintContextGrid);

    QGraphicsItem* view = item->graphicsItem(&first);
    QVERIFY(view);
    QCOMPARE(item->graphicsItem(&first), view);
    QCOMPARE(item->existingGraphicsItem(&first), view);
    QGraphicsItem* other = item->graphicsItem(&second);
    QVERIFY(other && other != view);
    // Lookup by paint context finds the view without naming the scene. It is unambiguous here
    // because just one of the two scenes has the grid context.
    QCOMPARE(item->existingGraphicsItemInContext(PaintContextGrid), other);

    // Taken out of its parent: the views leave their scenes, and the next request makes anew.
    QPointer<QGraphicsObject> oldView(view->toGraphicsObject());
    // The view has to be in the scene first; otherwise the later check that it has left would hold
    // without anything having happened.
    first.addItem(view);
    item->deleteGraphicsItems();
    QVERIFY(!item->existingGraphicsItem(&first));
    QVERIFY(!item->existingGraphicsItem(&second));
    QVERIFY(!first.items().contains(view));
    // The views are forgotten at once but may be destroyed through deleteLater(). No event loop
    // runs inside a test slot, so the deferred deletions are delivered by hand before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(oldView.isNull());
    QGraphicsItem* fresh = item->graphicsItem(&first);
    QVERIFY(fresh);
    // Adding it hands ownership to the scene, which deletes it at the end of the test.
    first.addItem(fresh);
    QCOMPARE(item->existingGraphicsItem(&first), fresh);
}

void TestScene::foreignItemsAndChildlessParentsChangeNothing()
{
    Fixture fixture(1);
    ImageItem* item = fixture.addImage();
    GraphicsScene scene(PaintContextThumbnail);
    QGraphicsItem* view = item->graphicsItem(&scene);

    // A graphics item that was never made for this model object. Passing it, or null, to
    // removeGraphicsItem() must leave the stored view alone.
    QGraphicsRectItem foreign;
    item->removeGraphicsItem(&foreign);
    item->removeGraphicsItem(nullptr);
    QCOMPARE(item->existingGraphicsItem(&scene), view);

    // The layer has no view anywhere: its new child gets none either.
    Layer* layer = fixture.sheets.first()->currentLayer();
    // This box goes through addChildItemToAllItems() directly instead of being appended to the
    // layer, and the test deletes it itself at the end.
    auto* child = new ImageItem();
    child->init(QPointF(0.0, 0.0), QSizeF(10.0, 10.0));
    QVERIFY(!layer->existingGraphicsItem(&scene));
    layer->addChildItemToAllItems(child);
    QVERIFY(!child->existingGraphicsItem(&scene));
    QVERIFY(!child->existingGraphicsItemInContext(PaintContextThumbnail));

    // Once the layer shows in a scene, the child's view is made there under it.
    QGraphicsItem* layerView = layer->graphicsItem(&scene);
    QVERIFY(layerView);
    layer->addChildItemToAllItems(child);
    QGraphicsItem* childView = child->existingGraphicsItem(&scene);
    QVERIFY(childView);
    QCOMPARE(childView->parentItem(), layerView);
    // Deleting the layer's view also deletes the child's view, as Qt graphics items take their
    // children with them. The model child goes afterwards, when that view no longer exists.
    delete layerView;
    delete child;
}

void TestScene::viewsOfManyScenesStayApart()
{
    // The first and third scenes share a context while the second has its own. A lookup that went
    // by context alone would confuse the first with the third. The smart pointers are declared
    // after the scenes, so the views are destroyed before the scenes they were made for.
    Fixture fixture(1);
    ImageItem* item = fixture.addImage();
    GraphicsScene first(PaintContextThumbnail);
    GraphicsScene second(PaintContextGrid);
    GraphicsScene third(PaintContextThumbnail);
    std::unique_ptr<QGraphicsItem> firstView(item->graphicsItem(&first));
    std::unique_ptr<QGraphicsItem> secondView(item->graphicsItem(&second));
    std::unique_ptr<QGraphicsItem> thirdView(item->graphicsItem(&third));
    QVERIFY(firstView && secondView && thirdView);

    // A view that goes takes only its own entry with it, wherever it stood.
    firstView.reset();
    QVERIFY(!item->existingGraphicsItem(&first));
    QCOMPARE(item->existingGraphicsItem(&second), secondView.get());
    QCOMPARE(item->existingGraphicsItem(&third), thirdView.get());
    QCOMPARE(item->existingGraphicsItemInContext(PaintContextGrid), secondView.get());
    // Asking again after the entry was dropped must store a new view without disturbing the other
    // two, which the following comparisons confirm.
    firstView.reset(item->graphicsItem(&first));
    QVERIFY(firstView && firstView != secondView && firstView != thirdView);
    QCOMPARE(item->graphicsItem(&first), firstView.get());
    QCOMPARE(item->graphicsItem(&second), secondView.get());

    // A view that outlived its scene does not count for a new scene at the same address.
    alignas(GraphicsScene) unsigned char storage[sizeof(GraphicsScene)];
    auto* dead = new (storage) GraphicsScene(PaintContextThumbnail);
    // This view is never added to the scene, so the scene's destructor does not delete it. Its
    // entry stays behind with an address that the next scene will have too.
    std::unique_ptr<QGraphicsItem> orphan(item->graphicsItem(dead));
    QVERIFY(orphan);
    // Ends the scene's life without releasing memory, since the storage is a local array. For the
    // same reason the second scene is destroyed by an explicit destructor call and never with
    // delete.
    dead->~GraphicsScene();
    auto* reborn = new (storage) GraphicsScene(PaintContextThumbnail);
    QVERIFY(!item->existingGraphicsItem(reborn));
    QGraphicsItem* fresh = item->graphicsItem(reborn);
    QVERIFY(fresh && fresh != orphan.get());
    QCOMPARE(item->existingGraphicsItem(reborn), fresh);
    QCOMPARE(item->graphicsItem(reborn), fresh);
    // The view has to go before the explicit destructor call below, while the scene it was made
    // for still exists.
    delete fresh;
    reborn->~GraphicsScene();
    QCOMPARE(item->existingGraphicsItem(&third), thirdView.get());
}

// Requests views from a second thread: the editor scene must give null there and store nothing,
// while a scene with the thumbnail context, created on the worker itself, gives a normal view.
void TestScene::workerThreadGetsNoEditorView()
{
    Fixture fixture(1);
    ImageItem* item = fixture.addImage();
    GraphicsScene editor(PaintContextEditor);
    // The three results start with the values that would fail the test: a pointer that is not
    // null, stored set to true, and renderViewMade set to false. If the worker never reached its
    // assignments, the checks would notice.
    QGraphicsItem* editorView = reinterpret_cast<QGraphicsItem*>(1);
    bool stored = true;
    bool renderViewMade = false;
    // The lambda writes to locals by reference, so the results may be read only after wait() has
    // reported that the thread finished; the limit is 10 seconds.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        editorView = item->graphicsItem(&editor);
        stored = item->existingGraphicsItem(&editor) != nullptr;
        GraphicsScene render(PaintContextThumbnail);
        QGraphicsItem* view = item->graphicsItem(&render);
        renderViewMade = view && item->existingGraphicsItem(&render) == view;
        // Deleted here because it was not added to the scene, and before the render scene itself
        // goes out of scope at the end of the lambda.
        delete view;
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QCOMPARE(editorView, nullptr);
    QVERIFY(!stored);
    QVERIFY(renderViewMade);
    // The main thread still gets the editor's view afterwards: nothing was stored for it.
    QGraphicsItem* view = item->graphicsItem(&editor);
    QVERIFY(view);
    delete view;
}

namespace {

using ViewFactory = std::function<QGraphicsItem*(GraphicsScene*)>;

// Holds the constructors for the type code rows. A row carries only an integer, the position in
// this list, and typeCodes() uses it to fetch the function. Being a function-local static, the
// list is still there when the rows are run later.
QList<ViewFactory>& viewFactories()
{
    static QList<ViewFactory> factories;
    return factories;
}

// Returns the index of the entry just appended. After seven earlier calls, for instance, the size
// becomes 8 and the ImageItemGraphics row receives 7. Entries are never removed, so indexes handed
// out before stay valid.
int addFactory(ViewFactory factory)
{
    viewFactories().append(std::move(factory));
    return int(viewFactories().size()) - 1;
}

} // namespace

// Pins the number that type() returns for each view class, since qgraphicsitem_cast decides by
// that number. Several classes share one on purpose: text, group and calendar views all answer
// UserType + 1, the three image views UserType + 2 and the three sheet views UserType + 4. The
// code therefore tells families apart, not the exact class.
void TestScene::typeCodes_data()
{
    QTest::addColumn<int>("factory");
    QTest::addColumn<int>("type");
    const int item = QGraphicsItem::UserType + 1;
    const int image = QGraphicsItem::UserType + 2;
    const int sheet = QGraphicsItem::UserType + 4;
    const int rect = QGraphicsRectItem::Type;
    const int plain = QGraphicsItem::Type;
    // The model object is null in this and the following item rows, so the test also requires that
    // these views can be constructed and destroyed without one.
    QTest::newRow("ItemGraphics") << addFactory([](GraphicsScene* s) { return new ItemGraphics(nullptr, s); }) << item;
    QTest::newRow("TextItemGraphics")
        << addFactory([](GraphicsScene* s) { return new TextItemGraphics(nullptr, s); }) << item;
    QTest::newRow("InputValidatingTextItemGraphics")
        << addFactory([](GraphicsScene* s) { return new InputValidatingTextItemGraphics(nullptr, s); }) << item;
    QTest::newRow("EmbossingTextItemGraphics")
        << addFactory([](GraphicsScene* s) { return new EmbossingTextItemGraphics(nullptr, s); }) << item;
    QTest::newRow("SpineTextItemGraphics")
        << addFactory([](GraphicsScene* s) { return new SpineTextItemGraphics(nullptr, s); }) << item;
    QTest::newRow("ItemGroupGraphics")
        << addFactory([](GraphicsScene* s) { return new ItemGroupGraphics(nullptr, s); }) << item;
    QTest::newRow("CalendarItemGraphics")
        << addFactory([](GraphicsScene* s) { return new CalendarItemGraphics(nullptr, s); }) << item;
    QTest::newRow("ImageItemGraphics")
        << addFactory([](GraphicsScene* s) { return new ImageItemGraphics(nullptr, false, s); }) << image;
    QTest::newRow("BackGroundImageGraphics")
        << addFactory([](GraphicsScene* s) { return new BackGroundImageGraphics(nullptr, false, s); }) << image;
    QTest::newRow("StickerItemGraphics")
        << addFactory([](GraphicsScene* s) { return new StickerItemGraphics(nullptr, false, s); }) << image;
    QTest::newRow("SheetGraphics") << addFactory([](GraphicsScene* s) { return new SheetGraphics(nullptr, s); })
                                   << sheet;
    QTest::newRow("DoublePageSheetGraphics")
        << addFactory([](GraphicsScene* s) { return new DoublePageSheetGraphics(nullptr, s); }) << sheet;
    QTest::newRow("CoverSheetGraphics")
        << addFactory([](GraphicsScene* s) { return new CoverSheetGraphics(nullptr, s); }) << sheet;
    QTest::newRow("LayerGraphics") << addFactory([](GraphicsScene* s) { return new LayerGraphics(nullptr, s); })
                                   << QGraphicsItem::UserType + 5;
    QTest::newRow("LineItemGraphics")
        << addFactory([](GraphicsScene* s) { return new LineItemGraphics(nullptr, s); }) << QGraphicsItem::UserType + 15;
    // The actors and display roots from here on answer with Qt's own rectangle code, so
    // qgraphicsitem_cast cannot tell them from an ordinary QGraphicsRectItem.
    QTest::newRow("SceneActor") << addFactory([](GraphicsScene* s) { return new SceneActor(s); }) << rect;
    QTest::newRow("DragDropActor") << addFactory([](GraphicsScene* s) { return new DragDropActor(s, true); }) << rect;
    QTest::newRow("HoverActor") << addFactory([](GraphicsScene* s) { return new HoverActor(s); }) << rect;
    QTest::newRow("ReferenceLineActor")
        << addFactory([](GraphicsScene* s) { return new ReferenceLineActor(s); }) << rect;
    QTest::newRow("OverviewDisplayGraphics")
        << addFactory([](GraphicsScene* s) { return new OverviewDisplayGraphics(s); }) << rect;
    QTest::newRow("SheetDisplayGraphics")
        << addFactory([](GraphicsScene* s) { return new SheetDisplayGraphics(s); }) << rect;
    // Neither this class nor SheetOrbit has a code of its own: both return the base value of
    // QGraphicsItem. The sheet view and the sheet are null here.
    QTest::newRow("AnimationActor")
        << addFactory([](GraphicsScene* s) { return new AnimationActor(nullptr, s); }) << plain;
    QTest::newRow("SheetOrbit") << addFactory([](GraphicsScene* s) { return new SheetOrbit(nullptr, s); }) << plain;
}

void TestScene::typeCodes()
{
    QFETCH(int, factory);
    QFETCH(int, type);
    GraphicsScene scene(PaintContextThumbnail);
    // Declared after the scene so that the view is deleted first; it was not added to the scene,
    // hence the smart pointer.
    std::unique_ptr<QGraphicsItem> view(viewFactories().at(factory)(&scene));
    QCOMPARE(view->type(), type);
}

void TestScene::plainImageBoxViewEverywhere_data()
{
    QTest::addColumn<PaintContextType>("context");
    QTest::addColumn<bool>("indicator");
    // The editor is the one context here whose image views are expected to carry the indicator;
    // the five output contexts must not show it.
    QTest::newRow("editor") << PaintContextEditor << true;
    QTest::newRow("print") << PaintContextPrintPdf << false;
    QTest::newRow("preview") << PaintContextPreviewPdf << false;
    QTest::newRow("thumbnail") << PaintContextThumbnail << false;
    QTest::newRow("grid") << PaintContextGrid << false;
    QTest::newRow("theme pack") << PaintContextThemePackThumbnail << false;
}

void TestScene::plainImageBoxViewEverywhere()
{
    QFETCH(PaintContextType, context);
    QFETCH(bool, indicator);
    Fixture fixture(1);
    ImageItem* item = fixture.addImage();
    GraphicsScene scene(context);
    std::unique_ptr<QGraphicsItem> view(item->graphicsItem(&scene));
    QVERIFY(view);
    // The cast also succeeds for classes derived from ImageItemGraphics, so it cannot prove the
    // exact kind by itself; the class name comparison below does that.
    auto* image = qobject_cast<ImageItemGraphics*>(view->toGraphicsObject());
    QVERIFY(image);
    // Plain boxes get the base kind, not a background or sticker view of the same type code.
    QCOMPARE(QString::fromLatin1(image->metaObject()->className()), QStringLiteral("ImageItemGraphics"));
    QCOMPARE(image->imageItem(), item);
    QCOMPARE(image->withIndicator(), indicator);
}

void TestScene::openingDisplayMode_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("mode");
    // A project with a single sheet opens directly on that sheet, and from two sheets on it opens
    // in the overview. Tests that need to begin in the overview therefore use a Fixture with 2
    // sheets.
    QTest::newRow("one sheet") << 1 << int(DisplayModeSheet);
    QTest::newRow("two sheets") << 2 << int(DisplayModeOverview);
    QTest::newRow("three sheets") << 3 << int(DisplayModeOverview);
}

// Opens an editor on the given number of sheets and checks that the root belonging to the chosen
// mode is shown while the other roots, progress and page switch included, are hidden.
void TestScene::openingDisplayMode()
{
    QFETCH(int, sheets);
    QFETCH(int, mode);
    Fixture fixture(sheets);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    QCOMPARE(int(scene->displayMode()), mode);
    QCOMPARE(scene->overviewDisplayGraphics()->isVisible(), mode == DisplayModeOverview);
    QCOMPARE(scene->sheetDisplayGraphics()->isVisible(), mode == DisplayModeSheet);
    QVERIFY(!scene->effectDisplayGraphics()->isVisible());
    QVERIFY(!scene->showProgressDisplayGraphics()->isVisible());
    QVERIFY(!scene->switchPageDisplayGraphics()->isVisible());
}

void TestScene::editorSetUpOrder()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    QCOMPARE(scene->drawingView(), editor.view.get());
    QCOMPARE(scene->project(), fixture.project.get());
    QCOMPARE(scene->drawingProjectWidget(), nullptr);
    QCOMPARE(scene->itemIndexMethod(), QGraphicsScene::NoIndex);

    // The roots and actors are the scene's only top-level items, in the order they were added.
    QList<QGraphicsItem*> expected = {scene->overviewDisplayGraphics(),
                                      scene->sheetDisplayGraphics(),
                                      scene->effectDisplayGraphics(),
                                      scene->dragDropActor(false),
                                      scene->dragDropActor(true),
                                      scene->referenceLineActor(),
                                      scene->hoverActor(),
                                      scene->showProgressDisplayGraphics(),
                                      scene->switchPageDisplayGraphics()};
    QList<QGraphicsItem*> topLevel;
    // Ascending order lists the items from the bottom of the stack to the top, children included.
    // Keeping those without a parent leaves the roots and actors in their stacking order, which
    // the comparison below then fixes.
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder)) {
        if (!item->parentItem())
            topLevel.append(item);
    }
    // Equal z values stack in insertion order; the page-switch root lies above everything.
    QCOMPARE(topLevel, expected);
    QCOMPARE(scene->switchPageDisplayGraphics()->zValue(), 99999.0);
    QVERIFY(!scene->dragDropActor(false)->autoLayout());
    QVERIFY(scene->dragDropActor(true)->autoLayout());
    // One visible drop actor is not enough: the next check makes sure that it is the one matching
    // the project's auto layout setting.
    QCOMPARE(visibleDropActors(scene), 1);
    QVERIFY(scene->dragDropActor(fixture.project->autoLayoutActive())->isVisible());
    // No orbit before a root asks for one.
    QVERIFY(!static_cast<const GraphicsScene*>(scene)->orbit(fixture.sheets.first()));
}

void TestScene::displayModeSwitching()
{
    // Two sheets make the editor open in the overview, which the first step relies on when it sets
    // that same mode again.
    Fixture fixture(2);
    fixture.addImage();
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    QSignalSpy changed(scene, &GraphicsScene::displayModeChanged);
    QSignalSpy editChanged(scene, &GraphicsScene::editItemGraphicsChanged);

    // An item in edit mode and a selected item view, as the editor has them.
    auto* edited = new ItemGraphics(nullptr, scene);
    // Qt ignores setSelected() on an item without this flag, and the later check for an empty
    // selection would then prove nothing.
    edited->setFlag(QGraphicsItem::ItemIsSelectable, true);
    scene->addItem(edited);
    scene->setEditingItemGraphics(edited, QPointF(0.0, 0.0), false);
    edited->setSelected(true);
    // Entering edit mode may itself be announced. Clearing the spy means the single signal
    // expected later comes from leaving it.
    editChanged.clear();

    // The current mode again: selection cleared, nothing else.
    sLog.clear();
    scene->setDisplayMode(DisplayModeOverview, false);
    QVERIFY(sLog.contains(QStringLiteral("Setting Display Mode 0")));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(scene->editItemGraphics(), edited);
    QVERIFY(scene->selectedItems().isEmpty());

    // While the editor animates, only a forced change goes through.
    ApplicationClipboard::instance()->setAnimationIsRunning(true);
    scene->setDisplayMode(DisplayModeEffect, false);
    QCOMPARE(scene->displayMode(), DisplayModeOverview);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(scene->editItemGraphics(), edited);
    // With the second argument set, the change goes through even though the animation flag is
    // still on. It also ends the edit, which is announced once.
    scene->setDisplayMode(DisplayModeEffect, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QCOMPARE(scene->displayMode(), DisplayModeEffect);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<DisplayMode>(), DisplayModeEffect);
    QVERIFY(!scene->editItemGraphics());
    QCOMPARE(editChanged.count(), 1);
    QVERIFY(scene->effectDisplayGraphics()->isVisible());
    QVERIFY(!scene->overviewDisplayGraphics()->isVisible());
    QVERIFY(!scene->sheetDisplayGraphics()->isVisible());

    // The flag is off again, so an ordinary unforced change is accepted, and the signal count
    // rises from 1 to 2.
    scene->setDisplayMode(DisplayModeSheet, false);
    QCOMPARE(changed.count(), 2);
    QVERIFY(scene->sheetDisplayGraphics()->isVisible());
    QVERIFY(!scene->effectDisplayGraphics()->isVisible());
}

// A scene with a print context keeps its initial overview mode even when the change is forced. The
// attempt leaves a message in the log and emits no signal. Such a scene also has no drawing view,
// and the queries that depend on the editor must answer false rather than fail.
void TestScene::renderSceneKeepsItsMode()
{
    GraphicsScene render(PaintContextPrintPdf);
    QSignalSpy changed(&render, &GraphicsScene::displayModeChanged);
    sLog.clear();
    render.setDisplayMode(DisplayModeSheet, true);
    QCOMPARE(render.displayMode(), DisplayModeOverview);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!sLog.filter(QStringLiteral("render scene")).isEmpty());
    QVERIFY(!render.isAnimationRunning());
    QVERIFY(!render.isItemEffectPaintingDisabled());
    QCOMPARE(render.drawingView(), nullptr);
    QCOMPARE(render.drawingProjectWidget(), nullptr);
}

void TestScene::sheetListReactions()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    Project* project = fixture.project.get();

    // Inserted sheets have their orbits, with their sheet views, once the project announces them.
    QList<Sheet*> added = {Fixture::makeSheet(), Fixture::makeSheet()};
    bool orbitsBeforeAnyoneElse = false;
    // Connected after the editor exists. Direct receivers run in the order of their connection, so
    // this lambda sees the state that the scene's earlier connections have left. It looks through
    // the const overload, since the other would create the orbits it is checking for. If the
    // signal never came, the flag would stay false and the test would fail.
    connect(project, &Project::didModifySheetList, scene, [&](SheetIndexList, DataTypes::ContainerModifyCommand cmd) {
        if (cmd != DataTypes::ContainerInsert)
            return;
        orbitsBeforeAnyoneElse = true;
        for (Sheet* sheet : added)
            orbitsBeforeAnyoneElse = orbitsBeforeAnyoneElse && static_cast<const GraphicsScene*>(scene)->orbit(sheet);
    });
    // Inserting at 1 puts the new sheets between the two old ones. Writing s for the old and a for
    // the added sheets, the order becomes s0, a0, a1, s1.
    project->insertSheets(1, added);
    QCOMPARE(project->sheets().size(), 4);
    QVERIFY(orbitsBeforeAnyoneElse);
    SheetOrbit* orbit = scene->orbit(added.first());
    QVERIFY(orbit->sheetGraphics());
    QCOMPARE(orbit->sheetGraphics()->sheet(), added.first());
    QCOMPARE(orbit->sheetGraphics()->parentItem(), orbit);
    QCOMPARE(added.first()->sheetGraphics(scene), orbit->sheetGraphics());

    // Removed sheets lose their orbits.
    QPointer<SheetOrbit> removedOrbit(orbit);
    QPointer<SheetGraphics> removedView(orbit->sheetGraphics());
    // The orbit and its sheet view must be gone as soon as the call returns, as no deferred
    // deletions are delivered before the checks. The remaining order is s0, a1, s1.
    project->removeSheets(QList<Sheet*>{added.first()});
    QVERIFY(removedOrbit.isNull());
    QVERIFY(removedView.isNull());
    QVERIFY(static_cast<const GraphicsScene*>(scene)->orbit(added.last()));

    // Moved sheets: the last one moved (in the project's order) becomes current.
    project->setCurrentSheet(fixture.sheets.first());
    // Passed against the project's order: the list is s1, a1 while the project has a1 before s1.
    // Sorted, the last one is s1. After the move to position 0, a1 comes first and s1 is current,
    // so the order of the argument does not decide.
    const QList<Sheet*> moving = {fixture.sheets.last(), added.last()};
    const Sheet* lastMoved = project->sortedSheetList(moving).last();
    QCOMPARE(lastMoved, fixture.sheets.last());
    bool moved = false;
    project->moveSheets(0, moving, &moved);
    QVERIFY(moved);
    QCOMPARE(project->sheets().first(), added.last());
    QCOMPARE(project->currentSheet(), lastMoved);
}

void TestScene::autoLayoutShowsOneDropActor()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    // Three values in a row force a switch in both directions, whichever setting the project
    // started with.
    for (bool active : {true, false, true}) {
        fixture.project->setAutoLayoutActive(active);
        QCOMPARE(visibleDropActors(scene), 1);
        QVERIFY(scene->dragDropActor(active)->isVisible());
    }
}

void TestScene::animationAndEffectPainting()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    DrawingView* view = editor.view.get();
    QVERIFY(!scene->isAnimationRunning());
    QVERIFY(!scene->isItemEffectPaintingDisabled());

    // The view's animation, in the overview and the sheet mode but not in the effect mode.
    view->setAnimationState(true, false);
    QVERIFY(ApplicationClipboard::instance()->animationIsRunning());
    QVERIFY(scene->isAnimationRunning());
    QVERIFY(scene->isItemEffectPaintingDisabled());
    // The change has to be forced because the animation flag is on; the same holds for the switch
    // back to the sheet mode.
    scene->setDisplayMode(DisplayModeEffect, true);
    QVERIFY(!scene->isAnimationRunning());
    QVERIFY(!scene->isItemEffectPaintingDisabled());
    scene->setDisplayMode(DisplayModeSheet, true);
    QVERIFY(scene->isAnimationRunning());
    view->setAnimationState(false, false);
    QVERIFY(!ApplicationClipboard::instance()->animationIsRunning());
    QVERIFY(!scene->isItemEffectPaintingDisabled());

    // The view zooming.
    fixture.project->setIsDrawingViewScaling(true);
    QVERIFY(scene->isItemEffectPaintingDisabled());
    QVERIFY(!scene->isAnimationRunning());
    fixture.project->setIsDrawingViewScaling(false);

    // An edit zoom, only on the lowest performance setting.
    const int performance = UserDefault::performanceOption();
    // Both conditions are needed. At scale 2.0 with option 1 the effects are painted, with option
    // 0 they are not, and back at scale 1.0 they are painted even with option 0.
    view->setEditZoomScale(2.0);
    UserDefault::setPerformanceOption(1);
    QVERIFY(!scene->isItemEffectPaintingDisabled());
    UserDefault::setPerformanceOption(0);
    QVERIFY(scene->isItemEffectPaintingDisabled());
    view->setEditZoomScale(1.0);
    QVERIFY(!scene->isItemEffectPaintingDisabled());
    UserDefault::setPerformanceOption(performance);
}

// currentSheetGraphics() reports what exists and creates nothing: it is null until an orbit was
// requested for the current sheet, and null again once a sheet without an orbit becomes current.
void TestScene::currentSheetGraphicsNeedsAnOrbit()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    QCOMPARE(scene->currentSheetGraphics(), nullptr);
    SheetOrbit* orbit = scene->orbit(fixture.project->currentSheet());
    QCOMPARE(scene->currentSheetGraphics(), orbit->sheetGraphics());
    // A second request returns the existing orbit instead of building another one for the same
    // sheet.
    QCOMPARE(scene->orbit(fixture.project->currentSheet()), orbit);
    fixture.project->setCurrentSheet(fixture.sheets.last());
    QCOMPARE(scene->currentSheetGraphics(), nullptr);
}

void TestScene::animationFlag()
{
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    // The clipboard is one shared object, so the test first brings the flag to a known value.
    // Setting that value again must then emit nothing.
    clipboard->setAnimationIsRunning(false);
    QSignalSpy changed(clipboard, &ApplicationClipboard::animationChanged);
    clipboard->setAnimationIsRunning(false);
    QCOMPARE(changed.count(), 0);

    // Receivers learn the new value from the argument; the flag still reads the old one.
    QList<bool> readWhileAnnounced;
    // Records what the flag reads while the signal is being delivered. Switching on therefore
    // notes false and switching off notes true, the reverse of the value passed as argument.
    auto connection = connect(clipboard, &ApplicationClipboard::animationChanged, this,
                              [&](bool) { readWhileAnnounced.append(clipboard->animationIsRunning()); });
    clipboard->setAnimationIsRunning(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(readWhileAnnounced, QList<bool>{false});
    QVERIFY(clipboard->animationIsRunning());

    // Starts as false, so only a worker that really read the new value from its own thread can
    // make the check pass.
    bool readOnWorker = false;
    std::unique_ptr<QThread> worker(QThread::create([&] { readOnWorker = clipboard->animationIsRunning(); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(readOnWorker);

    clipboard->setAnimationIsRunning(false);
    QCOMPARE(readWhileAnnounced, (QList<bool>{false, true}));
    // The clipboard outlives this function, while the lambda refers to a local list. The
    // connection has to be cut before that list disappears.
    disconnect(connection);
}

void TestScene::sceneActorCoversTheCanvas()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    // The element type is spelled out because the three actors have different classes, and the
    // list needs their common base.
    for (SceneActor* actor : QList<SceneActor*>{scene->dragDropActor(false), scene->referenceLineActor(),
                                                scene->hoverActor()}) {
        // The rectangle runs from -10000 to 90000 on both axes, so sheets near the origin lie well
        // inside it.
        QCOMPARE(actor->rect(), QRectF(-10000.0, -10000.0, 100000.0, 100000.0));
        // The flag tells Qt that there is nothing to paint. The item keeps its area, though, and
        // can still receive hover and drop events there, which the last two checks require.
        QVERIFY(actor->flags() & QGraphicsItem::ItemHasNoContents);
        QCOMPARE(actor->graphicsScene(), scene);
        QCOMPARE(actor->parent(), nullptr);
    }
    QVERIFY(scene->hoverActor()->acceptHoverEvents());
    QVERIFY(scene->dragDropActor(true)->acceptDrops());
}

void TestScene::sheetActorFollowsItsSheet()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    Sheet* sheet = fixture.sheets.first();
    SheetOrbit* orbit = scene->orbit(sheet);
    // The orbit is passed as the parent, so the actor needs no deletion here.
    auto* actor = new AnimationActor(orbit->sheetGraphics(), scene, orbit);
    QCOMPARE(actor->boundingRect(), QRectF(0.0, 0.0, 300.0, 200.0));

    fixture.project->lockUndoStack();
    sheet->setSize(QSizeF(400.0, 250.0));
    fixture.project->unlockUndoStack();
    // The test notifies the actor itself and then expects its bounds and shape to match the
    // resized sheet, from 300 x 200 to 400 x 250. The orbit has to report the same bounds.
    actor->onSheetDimensionChanged();
    QCOMPARE(actor->boundingRect(), QRectF(0.0, 0.0, 400.0, 250.0));
    QCOMPARE(actor->shape().boundingRect(), orbit->sheetGraphics()->shape().boundingRect());
    QCOMPARE(orbit->boundingRect(), actor->boundingRect());
}

void TestScene::sheetActorsRepaintOnModeChanges()
{
    Fixture fixture(2);
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    SheetOrbit* first = scene->orbit(fixture.sheets.first());
    SheetOrbit* second = scene->orbit(fixture.sheets.last());
    // One counter per orbit, which shows that a change reaches the actors of both sheets and not
    // just those of the current one.
    auto* a = new CountingActor(first->sheetGraphics(), scene, first);
    auto* b = new CountingActor(second->sheetGraphics(), scene, second);

    // Each real change adds one: switching the preview mode on gives 1, off again gives 2, and
    // going from the overview to the sheet mode gives 3. Switching it off also restores the value
    // set in initTestCase().
    UserDefault::instance()->_setPreviewDrawingMode(true);
    QCOMPARE(a->dimensionChanges, 1);
    QCOMPARE(b->dimensionChanges, 1);
    UserDefault::instance()->_setPreviewDrawingMode(false);
    QCOMPARE(a->dimensionChanges, 2);
    scene->setDisplayMode(DisplayModeSheet, false);
    QCOMPARE(a->dimensionChanges, 3);
    QCOMPARE(b->dimensionChanges, 3);
    // No change of mode, no repaint.
    scene->setDisplayMode(DisplayModeSheet, false);
    QCOMPARE(a->dimensionChanges, 3);
}

void TestScene::animationActorPaintsItsSnapshot()
{
    Fixture fixture(1);
    GraphicsScene scene(PaintContextThumbnail);
    SheetGraphics* view = fixture.sheets.first()->sheetGraphics(&scene);
    auto* actor = new AnimationActor(view, &scene, nullptr);
    // The scene owns the actor from here on, as it was created without a parent. The sheet view is
    // not added by this test and is deleted by hand at the end.
    scene.addItem(actor);
    view->setVisible(false);

    QImage canvas(300, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        // Source and target are the same 300 x 200 rectangle, so one scene unit is one pixel and
        // the positions read below are sheet coordinates. The enclosing block ends the painter
        // before the image is read. Without a snapshot nothing may be drawn, hence alpha 0.
        scene.render(&painter, QRectF(0, 0, 300, 200), QRectF(0, 0, 300, 200));
    }
    QCOMPARE(canvas.pixelColor(150, 100).alpha(), 0);
    QCOMPARE(canvas.pixelColor(5, 5).alpha(), 0);

    // A tenth of the sheet in both directions, so covering the sheet means enlarging it ten times.
    // Drawn at its own size it would leave the pixel at 150, 100 empty.
    QPixmap snapshot(30, 20);
    snapshot.fill(Qt::red);
    actor->setPixmap(snapshot);
    {
        QPainter painter(&canvas);
        scene.render(&painter, QRectF(0, 0, 300, 200), QRectF(0, 0, 300, 200));
    }
    // Stretched over the whole sheet.
    QCOMPARE(canvas.pixelColor(150, 100), QColor(Qt::red));
    // This point and the next lie outside the inner rectangle of 3 to 297 by 3 to 197, so they
    // show that the snapshot reaches into the margin as well.
    QCOMPARE(canvas.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(297, 197), QColor(Qt::red));
    delete view;
}

void TestScene::renderRecordRidesOnTheScene()
{
    Fixture fixture(1);
    Sheet* sheet = fixture.sheets.first();
    auto* probe = new ProbeItem();
    probe->init(QPointF(20.0, 20.0), QSizeF(50.0, 50.0));
    // The probe joins the layer while the undo stack is locked, as the fixture does with its own
    // items.
    fixture.project->lockUndoStack();
    sheet->currentLayer()->appendItem(probe);
    fixture.project->unlockUndoStack();
    ProbeGraphics::seenInfos.clear();
    ProbeGraphics::seenPageRects.clear();

    // Handed straight to the scene, or none for other output.
    QImage canvas(300, 200, QImage::Format_ARGB32_Premultiplied);
    PdfRenderInfo record;
    {
        QPainter painter(&canvas);
        // Two paintings in a row, the first with a record and the second without. The expected
        // list of the record's address followed by null shows that the second one does not still
        // see the first one's record.
        PdfRender::paintSheet(&painter, sheet, PaintContextPreviewPdf, QRectF(0, 0, 300, 200), sheet->boundingRect(),
                              1.0, &record);
        PdfRender::paintSheet(&painter, sheet, PaintContextPreviewPdf, QRectF(0, 0, 300, 200), sheet->boundingRect(),
                              1.0, nullptr);
    }
    QCOMPARE(ProbeGraphics::seenInfos, (QList<const PdfRenderInfo*>{&record, nullptr}));

    // A print file: the page shows the whole sheet, and the rectangle is cleared afterwards.
    ProbeGraphics::seenInfos.clear();
    ProbeGraphics::seenPageRects.clear();
    QTemporaryDir folder;
    PdfRenderPayload payload;
    PdfRender render(fixture.project.get(), folder.filePath(QStringLiteral("print.pdf")), {sheet}, payload);
    render.render();
    // Addresses are compared, not contents: the view must see the very record inside the caller's
    // payload. The list having one entry also shows that the probe was painted once.
    QCOMPARE(ProbeGraphics::seenInfos, QList<const PdfRenderInfo*>{&payload.info});
    // Works because the probe copied the rectangle while painting; the record itself is already
    // cleared, as the next line checks.
    QCOMPARE(ProbeGraphics::seenPageRects, QList<QRectF>{sheet->boundingRect()});
    QVERIFY(payload.info.pageRect.isNull());
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("print.pdf"))));
}

void TestScene::sceneDeletesOrbitsOutOfIt()
{
    Fixture fixture(2);
    QPointer<SheetOrbit> outside;
    QPointer<SheetOrbit> inside;
    QPointer<SheetGraphics> outsideView;
    {
        // The inner block destroys the editor and its scene while the project lives on, which is
        // the situation being tested.
        Editor editor(fixture.project.get());
        GraphicsScene* scene = editor.scene();
        outside = scene->orbit(fixture.sheets.first());
        inside = scene->orbit(fixture.sheets.last());
        outsideView = outside->sheetGraphics();
        // One orbit goes into the scene and the other stays out. Qt's scene deletes only the items
        // it contains, so the orbit outside and its sheet view depend on GraphicsScene deleting
        // them itself.
        scene->addItem(inside);
        QVERIFY(!outside->scene());
        QCOMPARE(outsideView->scene(), nullptr);
    }
    QVERIFY(outside.isNull());
    QVERIFY(outsideView.isNull());
    QVERIFY(inside.isNull());
    // The sheets forgot the views of the dead scene: a new scene gets fresh ones.
    GraphicsScene render(PaintContextThumbnail);
    // Created after the render scene and not added to it, so the smart pointer deletes the view
    // first.
    std::unique_ptr<SheetGraphics> fresh(fixture.sheets.first()->sheetGraphics(&render));
    QVERIFY(fresh);
}

void TestScene::projectBeforeAndAfterItsScene()
{
    // The scene first: the usual order.
    {
        Fixture fixture(2);
        fixture.addImage();
        Editor editor(fixture.project.get());
        editor.scene()->orbit(fixture.sheets.first());
        // Destroys the view ahead of the project. The image item must still be in its layer
        // afterwards, as removing views must not remove model objects.
        editor.view.reset();
        QVERIFY(fixture.sheets.first()->currentLayer()->items().size() == 1);
    }
    // The project first: the views are left without model objects and paint nothing.
    {
        // Kept on the heap so that the project can be destroyed at a chosen point, before the
        // editor that was declared after it.
        auto fixture = std::make_unique<Fixture>(2);
        ImageItem* item = fixture->addImage();
        Editor editor(fixture->project.get());
        GraphicsScene* scene = editor.scene();
        SheetOrbit* orbit = scene->orbit(fixture->sheets.first());
        scene->addItem(orbit);
        QPointer<QGraphicsObject> itemView(item->graphicsItem(scene)->toGraphicsObject());
        QVERIFY(itemView);
        // From here on the project, its sheets and the item pointer must not be touched. The
        // checks go through the scene and the orbit, which still exist.
        fixture.reset();
        QCOMPARE(scene->project(), nullptr);
        QVERIFY(!orbit->sheetGraphics()->sheet());
        QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // Renders with the orbit in the scene, so its sheet view has to cope with a null sheet
        // while painting.
        scene->render(&painter);
        painter.end();
        // Forced, so that the mode change really runs, and it has to manage without a project.
        scene->setDisplayMode(DisplayModeSheet, true);
        QCOMPARE(scene->currentSheetGraphics(), nullptr);
        editor.view.reset();
        QVERIFY(itemView.isNull());
    }
}

void TestScene::providerBeforeItsViews()
{
    Fixture fixture(1);
    ImageItem* item = fixture.addImage();
    GraphicsScene scene(PaintContextThumbnail);
    QGraphicsItem* view = item->graphicsItem(&scene);
    scene.addItem(view);
    QPointer<ImageItemGraphics> image(qobject_cast<ImageItemGraphics*>(view->toGraphicsObject()));
    QVERIFY(image);
    // The model object dies while its view is still in the scene: the view is left detached.
    delete item;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two outcomes are accepted: the view was deleted along with the item, which the guarded
    // pointer shows as null, or it is still in the scene. In the second case it must have no item,
    // an empty bounding rectangle and nothing to paint.
    if (image) {
        QCOMPARE(image->imageItem(), nullptr);
        QCOMPARE(image->boundingRect(), QRectF());
        QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
        painter.end();
        // The point 30, 30 lies inside the area the image box used to cover, x 10 to 60 and y 10
        // to 50, so leftover painting would show up here.
        QCOMPARE(canvas.pixelColor(30, 30).alpha(), 0);
    }
    QCOMPARE(fixture.sheets.first()->currentLayer()->items().size(), 0);
}

// Generates main() with the application object that the views need. The test class uses Q_OBJECT
// inside a source file, so the moc output has to be included after it.
QTEST_MAIN(TestScene)
#include "tst_scene.moc"
