/*
 * Drives the page editor through a shown view and its scene with synthetic mouse, key and wheel
 * events, then checks selection, edit mode, undo steps, settings and drawn pixels. A test builds
 * an Editor, adds boxes under the undo lock, calls show() and acts, either through the viewport
 * like a user or on the scene directly. The view and everything reached through it exist between
 * show() and close(), while the project outlives them. Preview drawing, the OpenGL setting and the
 * animation flag live in application-wide singletons, so they carry over from test to test unless
 * init() and the Editor's destructor reset them.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyleFactory.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/BackGroundImageGraphics.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// A product the maker no longer produces.
class DisabledProduct : public Product
{
public:
    using Product::Product;
    // The one answer that differs from a plain Product; constructors and everything else are
    // inherited.
    bool productDisabled() const override { return true; }
};

// True under Qt's "xcb" platform plugin alone. Tests that rely on it skip themselves on others,
// such as "offscreen".
bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// One 300 × 200 mm sheet shown in a real view of the editor, in the single-sheet mode.
struct Editor {
    // Declared before the views, which are built on its raw pointer: members are destroyed in
    // reverse order, so the project goes last.
    std::unique_ptr<Project> project;
    // The project's first sheet. add() puts boxes on its current layer unless told otherwise.
    Sheet* sheet = nullptr;
    // Set by show() without a workspace; the view is then a top-level window of its own.
    std::unique_ptr<DrawingView> ownView;
    // Set by show() with a workspace, which then owns the view.
    std::unique_ptr<DrawingProjectWidget> workspace;
    // Borrowed from ownView or from workspace. Null before show() and after close(), so scene()
    // and the helpers for points, clicks and keys must not be used then.
    DrawingView* view = nullptr;

    // Needs a count of at least 1, because the first sheet becomes the current one and first() on
    // an empty list is not allowed.
    explicit Editor(int sheetCount = 1)
        : project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        // The sheets are set up under the undo lock, so that the undo stack is left to the steps a
        // test makes itself.
        project->lockUndoStack();
        QList<Sheet*> sheets;
        for (int i = 0; i < sheetCount; ++i) {
            auto* made = new Sheet();
            made->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
            sheets.append(made);
        }
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
        sheet = sheets.first();
    }

    // Runs on an early return from a failed check too, so the next test doesn't inherit the state.
    // The views go first: none of this editor is left to react when the mode is switched off.
    ~Editor()
    {
        close();
        UserDefault::instance()->_setPreviewDrawingMode(false);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    // Takes down the views and leaves the project with its undo stack alone, so a test can go on
    // undoing without a view. A second call, such as the destructor's after an explicit one, finds
    // empty pointers and does nothing.
    void close()
    {
        workspace.reset();
        ownView.reset();
        view = nullptr;
    }

    // The bare view, or the view inside its workspace with the tool bar and side bar.
    void show(DisplayMode mode = DisplayModeSheet, bool inWorkspace = false)
    {
        QWidget* window = nullptr;
        if (inWorkspace) {
            workspace = std::make_unique<DrawingProjectWidget>(project.get(), nullptr);
            // Only the active workspace follows the settings.
            workspace->setActive(nullptr);
            workspace->resize(1400, 900);
            window = workspace.get();
            view = workspace->drawingView();
        } else {
            ownView = std::make_unique<DrawingView>(project.get());
            ownView->resize(1000, 800);
            window = ownView.get();
            view = ownView.get();
        }
        // Order matters from here on: the window has to be on screen before the view is fitted,
        // and the view has to be fitted before a test turns a box into a viewport point.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The scene drops the mouse while the view is animating, so that state is ended before a
        // test sends its input.
        view->setAnimationState(false, false);
        scene()->setDisplayMode(mode, true);
        // Settles the view's transform for the mode just set; viewportPoint() maps through it.
        view->adjustGeometry(false);
        view->setFocus();
        QApplication::processEvents();
    }

    GraphicsScene* scene() const { return view->graphicsScene(); }
    QUndoStack* undo() const { return project->undoStack(); }

    // Puts a new box of type T on the given layer, or on the first sheet's current layer for null.
    // The box is in sheet millimetres. Style and insertion happen under the undo lock, so a test
    // can count its steps from the state afterwards. Works before and after show().
    template <typename T>
    T* add(const QRectF& box, Layer* layer = nullptr)
    {
        auto* item = new T();
        item->init(box.topLeft(), box.size());
        project->lockUndoStack();
        item->setItemStyle(ItemStyleFactory::createDefaultStyle(item));
        (layer ? layer : sheet->currentLayer())->appendItem(item);
        project->unlockUndoStack();
        return item;
    }

    // The item's view in this editor's scene, or null if it has none there. A QGraphicsItem is no
    // QObject, so it goes through toGraphicsObject(), which gives null for plain items;
    // qobject_cast passes that null on.
    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        return graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    }

    // A point of the box in scene coordinates; (0.5, 0.5) is its middle.
    QPointF scenePoint(Item* item, double fx = 0.5, double fy = 0.5) const
    {
        // The item must have a view by now, so show() comes first. The fractions count along the
        // view's bounding rectangle: in one 80 wide, fx = 0.1 lies 8 from the left edge.
        ItemGraphics* itemView = viewOf(item);
        const QRectF box = itemView->boundingRect();
        return itemView->mapToScene(QPointF(box.left() + fx * box.width(), box.top() + fy * box.height()));
    }
    // Rounds to whole pixels, so a position that went through here can be off by a part of a
    // pixel; checks on lengths need a tolerance for it.
    QPoint viewportPoint(const QPointF& scenePos) const { return view->mapFromScene(scenePos); }
    QPoint viewportPoint(Item* item, double fx = 0.5, double fy = 0.5) const
    {
        return viewportPoint(scenePoint(item, fx, fy));
    }

    // Press and release at one point. The events go to the viewport, since a scroll area such as
    // the graphics view gets its mouse input there.
    void click(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
        QApplication::processEvents();
    }
    void dragTo(const QPoint& at) const
    {
        // A move with the left button held: the button itself is NoButton, as a move is caused by
        // none, and the set of held buttons carries LeftButton. The caller sends the press before
        // and the release after.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    // Press and release together. Tests where a key has to stay down, such as L or Ctrl, use
    // keyPress and keyRelease instead.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(view, key, modifiers);
        QApplication::processEvents();
    }

    // The order is that of selectedItemGraphics(), ascending z, and not the order of selecting.
    // Expected lists therefore name the lower box first.
    QList<Item*> selectedItems() const
    {
        QList<Item*> items;
        const QList<ItemGraphics*> views = scene()->selectedItemGraphics();
        for (ItemGraphics* selected : views)
            items.append(selected->item());
        return items;
    }

    // Pending events are handled first, so that repaints already queued are in the picture.
    QImage grab() const
    {
        QApplication::processEvents();
        return view->viewport()->grab().toImage();
    }
};

// Looks at each pixel once; an empty image gives 0.
int countPixels(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Matches nearly pure cyan, the colour of the guide shown while a line is drawn. (0, 255, 255)
// passes; the same half blended with white, (128, 255, 255), fails on red, so soft edges of the
// guide may not count.
bool isCyan(const QColor& colour)
{
    return colour.red() < 40 && colour.green() > 215 && colour.blue() > 215;
}

// Saves a flat 64 × 48 picture and returns its path; the format follows from the name's suffix.
// The file lives as long as the folder object, which deletes its contents when destroyed.
QString writePhoto(const QTemporaryDir& folder, const QString& name)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    const QString path = folder.filePath(name);
    photo.save(path);
    return path;
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot ending in _data is no
// test of its own: it fills the rows for its namesake, which then runs once per row and reads the
// values with QFETCH.
class TestEditorInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void hitTestsHonourStackingAndGroups();
    void otherLayersAreNeverHit();
    void editedBoxIsHitEverywhere();
    void editingTheBackgroundClearsTheSelection();
    void selectionOverloadsKeepToTheirMode();
    void tabSelectsTheNextBox_data();
    void tabSelectsTheNextBox();
    void tabInTheOverviewSelectsNothing();
    void photoDoubleClickMovesToTheNextEmptyBox();
    void lineDrawnWithL();
    void lineDrawingEndsWithoutALine_data();
    void lineDrawingEndsWithoutALine();
    void escapeLeavesEditModeThenTheSelection();
    void returnEntersAndLeavesEditMode();
    void clickOutsideTheEditedBoxSelectsNothing();
    void mouseIsDroppedWhileAnimatingOrPreviewing_data();
    void mouseIsDroppedWhileAnimatingOrPreviewing();
    void previewModeAcceptsUnhandledKeys();
    void ctrlWheelMovesTheZoomSlider();
    void ribbonSwitchesPreviewDrawingOff_data();
    void ribbonSwitchesPreviewDrawingOff();
    void discontinuedProductTurnsPressesIntoTheFormatChange();
    void groupingIsOneStepAndSurvivesTheView();
    void groupingNeedsTwoMovableBoxes();
    void lockedBoxesAreNotMoved();
    void overviewKeysAndShiftClicks();
};

// Called by Qt Test before each test and each data row. The Editor's destructor leaves the OpenGL
// setting as it is, so a row that turned it on counts on this reset.
void TestEditorInput::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::instance()->_setUseOpenGL(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

// Checks which view answers for a point: the topmost by the items' own order, the group rather
// than its member, and none off the sheet.
void TestEditorInput::hitTestsHonourStackingAndGroups()
{
    Editor editor;
    ImageItem* lower = editor.add<ImageItem>(QRectF(20.0, 20.0, 80.0, 60.0));
    ImageItem* upper = editor.add<ImageItem>(QRectF(50.0, 40.0, 80.0, 60.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    ItemGraphics* lowerView = editor.viewOf(lower);
    ItemGraphics* upperView = editor.viewOf(upper);
    // The box added later lies higher.
    QVERIFY(upper->zValue() > lower->zValue());
    // The toolkit's stacking says the other way round; the items' own order wins.
    lowerView->setZValue(upperView->zValue() + 10.0);
    // With upper at (50, 40) and 80 × 60 in size, a fifth in is about (66, 52), which also lies
    // inside lower's range of 20 to 100 by 20 to 80.
    const QPointF overlap = editor.scenePoint(upper, 0.2, 0.2);
    const QList<QGraphicsItem*> stacked
        = scene->items(overlap, Qt::IntersectsItemShape, Qt::DescendingOrder, editor.view->viewportTransform());
    // Proves that the raised z took effect in the toolkit's list. Without it the next check could
    // pass just because both orders agree.
    QVERIFY(stacked.indexOf(lowerView) >= 0 && stacked.indexOf(lowerView) < stacked.indexOf(upperView));
    QCOMPARE(scene->itemGraphicsAtPos(overlap), upperView);
    // A tenth into lower is about (28, 26), left of upper's edge at 50, so only lower is there.
    QCOMPARE(scene->itemGraphicsAtPos(editor.scenePoint(lower, 0.1, 0.1)), lowerView);
    QCOMPARE(scene->imageItemGraphicsAtPos(editor.scenePoint(lower, 0.1, 0.1)), lowerView);
    QVERIFY(!scene->itemGraphicsAtPos(QPointF(-500.0, -500.0)));

    // A group and its member: the group.
    ImageItem* a = editor.add<ImageItem>(QRectF(180.0, 20.0, 40.0, 40.0));
    ImageItem* b = editor.add<ImageItem>(QRectF(230.0, 20.0, 40.0, 40.0));
    // Grouping normally makes an undo step; here the group is mere set-up.
    editor.project->lockUndoStack();
    ItemGroup* group = ItemGroup::createGroup(nullptr, {a, b});
    editor.project->unlockUndoStack();
    QVERIFY(group);
    QApplication::processEvents();
    ItemGraphics* groupView = editor.viewOf(group);
    QVERIFY(groupView);
    // The member's view hangs below the group's view, so the point tested next lies on both of
    // them.
    QVERIFY(groupView->isAncestorOf(editor.viewOf(a)));
    QCOMPARE(scene->itemGraphicsAtPos(editor.scenePoint(a)), groupView);

    QPointF mapped;
    SheetGraphics* sheetView = scene->sheetGraphicsAtScenePos(editor.scenePoint(lower, 0.0, 0.0), &mapped);
    QVERIFY(sheetView);
    QCOMPARE(sheetView->sheet(), editor.sheet);
    // The mapped point is in sheet millimetres, not scene units: lower's top left corner comes
    // back as the (20, 20) it was created with.
    QVERIFY(qAbs(mapped.x() - 20.0) < 0.01 && qAbs(mapped.y() - 20.0) < 0.01);

    // Selected views of direct layer members only, by ascending z.
    upperView->setSelected(true);
    lowerView->setSelected(true);
    groupView->setSelected(true);
    const QList<ItemGraphics*> selected = scene->selectedItemGraphics();
    // Three and no more: the group counts as one, its members not at all. lowerView still has the
    // z raised above, so it sorts after upperView.
    QCOMPARE(selected.size(), 3);
    QVERIFY(!selected.contains(editor.viewOf(a)));
    for (int i = 1; i < selected.size(); ++i)
        QVERIFY(selected.at(i - 1)->zValue() <= selected.at(i)->zValue());
}

// Boxes on the background and foreground layers have views and are drawn, but don't answer to hit
// tests while another layer is the current one.
void TestEditorInput::otherLayersAreNeverHit()
{
    Editor editor;
    ImageItem* below = editor.add<ImageItem>(QRectF(20.0, 20.0, 80.0, 60.0), editor.sheet->backgroundLayer());
    ImageItem* above = editor.add<ImageItem>(QRectF(150.0, 20.0, 80.0, 60.0), editor.sheet->forgroundLayer());
    editor.show();
    QVERIFY(editor.viewOf(below) && editor.viewOf(above));
    // The casts give both pointers one type, which the braced list needs.
    for (Item* item : {static_cast<Item*>(below), static_cast<Item*>(above)}) {
        const QPointF at = editor.scenePoint(item);
        // The toolkit does find the view at this point, so the empty answers below come from the
        // layer and not from a missed box.
        QVERIFY(editor.scene()->items(at).contains(editor.viewOf(item)));
        QVERIFY(!editor.scene()->itemGraphicsAtPos(at));
        QVERIFY(!editor.scene()->imageItemGraphicsAtPos(at));
    }
}

// While a box is edited, hitTestItemGraphics() returns it for a point on another box and even for
// one far off the sheet. Without an edited box it is an ordinary hit test again.
void TestEditorInput::editedBoxIsHitEverywhere()
{
    Editor editor;
    ImageItem* edited = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    ImageItem* other = editor.add<ImageItem>(QRectF(150.0, 100.0, 60.0, 60.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    // The ordinary answer before editing starts, to compare with the one during it.
    QCOMPARE(scene->hitTestItemGraphics(editor.scenePoint(other)), editor.viewOf(other));
    scene->setEditingItemGraphics(editor.viewOf(edited), QPointF(), false);
    QCOMPARE(scene->hitTestItemGraphics(editor.scenePoint(other)), editor.viewOf(edited));
    QCOMPARE(scene->hitTestItemGraphics(QPointF(-900.0, 900.0)), editor.viewOf(edited));
    // Any change of the selection leaves edit mode.
    scene->onSceneSelectionChanged({});
    QVERIFY(!scene->editingItemGraphics());
    QCOMPARE(scene->hitTestItemGraphics(QPointF(-900.0, 900.0)), nullptr);
}

// Editing the background differs from editing a box, whose selection stays: it empties the
// selection and ends the editing of the box before it.
void TestEditorInput::editingTheBackgroundClearsTheSelection()
{
    Editor editor;
    ImageItem* image = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    BackgroundImageItem* background = editor.sheet->backgroundItem(DataTypes::FullPage);
    QVERIFY(background);
    editor.show();
    GraphicsScene* scene = editor.scene();
    QSignalSpy editChanged(scene, &GraphicsScene::editItemGraphicsChanged);
    ItemGraphics* backgroundView = editor.viewOf(background);
    QVERIFY(qobject_cast<BackGroundImageGraphics*>(backgroundView));

    scene->selectItems(QList<Item*>{image});
    scene->setEditingItemGraphics(editor.viewOf(image), QPointF(), false);
    scene->setEditingItemGraphics(backgroundView, QPointF(), false);
    QVERIFY(scene->selectedItems().isEmpty());
    QCOMPARE(scene->editingItemGraphics(), backgroundView);
    QVERIFY(!image->isEditing());
    // One signal for the image and one for the background. Going straight from one to the other
    // doesn't report a moment without an edited view in between.
    QCOMPARE(editChanged.count(), 2);
    // The same view again changes nothing.
    scene->setEditingItemGraphics(backgroundView, QPointF(), false);
    QCOMPARE(editChanged.count(), 2);
}

// selectItems() for items has no effect in the overview, and the one for sheets has none in the
// sheet mode. Neither emits a signal when it is the wrong one for the mode.
void TestEditorInput::selectionOverloadsKeepToTheirMode()
{
    Editor editor(3);
    ImageItem* image = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    editor.show(DisplayModeOverview);
    GraphicsScene* scene = editor.scene();
    QSignalSpy changed(scene, &QGraphicsScene::selectionChanged);

    const QList<Sheet*> sheets = editor.project->sheets();
    scene->selectItems(QList<Item*>{image});
    QVERIFY(scene->selectedItems().isEmpty());
    QCOMPARE(changed.count(), 0);
    scene->orbit(sheets.at(0));
    scene->orbit(sheets.at(2));
    // Passed as third, then first sheet, but reported below in sheet order, with one signal for
    // both together.
    scene->selectItems(QList<Sheet*>{sheets.at(2), sheets.at(0)});
    QCOMPARE(changed.count(), 1);
    const QList<SheetOrbit*> orbits = scene->selectedSheetOrbits();
    QCOMPARE(orbits, (QList<SheetOrbit*>{scene->orbit(sheets.at(0)), scene->orbit(sheets.at(2))}));
    QCOMPARE(scene->overviewDisplayGraphics()->selectedIndices(), (QList<int>{0, 2}));
    QVERIFY(!scene->curSelectionActor());

    scene->setDisplayMode(DisplayModeSheet, true);
    // Starts the count anew, so that signals from the mode switch don't mix with those of the
    // selections below.
    changed.clear();
    scene->selectItems(QList<Sheet*>{sheets.at(1)});
    QCOMPARE(changed.count(), 0);
    scene->selectItems(QList<Item*>{image});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor.selectedItems(), (QList<Item*>{image}));
    // Objects without views (the project) clear the selection and still tell the listeners, once.
    scene->selectItems(QList<PropertyObserver*>{editor.project.get()});
    QCOMPARE(changed.count(), 2);
    QVERIFY(scene->selectedItems().isEmpty());
    // The image was deselected just before, so this is a real change and counts as the third
    // signal.
    scene->selectItems(QList<Item*>{image});
    QCOMPARE(changed.count(), 3);
}

void TestEditorInput::tabSelectsTheNextBox_data()
{
    QTest::addColumn<bool>("withImages");
    QTest::newRow("image boxes first") << true;
    QTest::newRow("texts, stickers and lines without image boxes") << false;
}

// Tab walks by kind of box: images first, then texts, stickers and lines. The line is created
// first and the images last, so neither the order of creation nor the stacking could give the
// expected order by chance.
void TestEditorInput::tabSelectsTheNextBox()
{
    QFETCH(bool, withImages);
    Editor editor;
    QList<Item*> order;
    LineItem* line = editor.add<LineItem>(QRectF(20.0, 150.0, 80.0, 20.0));
    TextItem* text = editor.add<TextItem>(QRectF(120.0, 120.0, 60.0, 30.0));
    StickerItem* sticker = editor.add<StickerItem>(QRectF(200.0, 120.0, 30.0, 30.0));
    if (withImages) {
        order.append(editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0)));
        order.append(editor.add<ImageItem>(QRectF(80.0, 20.0, 40.0, 40.0)));
    }
    order.append({text, sticker, line});
    editor.show();

    for (Item* expected : std::as_const(order)) {
        editor.key(Qt::Key_Tab);
        QCOMPARE(editor.selectedItems(), (QList<Item*>{expected}));
    }
    // On the last candidate it wraps.
    editor.key(Qt::Key_Tab);
    QCOMPARE(editor.selectedItems(), (QList<Item*>{order.first()}));
    // Tab leaves the box as the pressed one too, just as if it had been clicked.
    QCOMPARE(editor.scene()->pressedItemGraphics(), editor.viewOf(order.first()));
}

// In the overview the scene takes Tab and does nothing with it.
void TestEditorInput::tabInTheOverviewSelectsNothing()
{
    Editor editor(2);
    editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    editor.show(DisplayModeOverview);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // A new event counts as accepted, so it is set to ignored first; accepted afterwards then
    // means that the scene did it.
    tab.ignore();
    QVERIFY(QApplication::sendEvent(editor.scene(), &tab));
    QVERIFY(tab.isAccepted());
    QVERIFY(editor.scene()->selectedItems().isEmpty());
}

// A double-clicked photo goes into the selected image box, and the selection moves on to the next
// empty one. The text box is never a candidate.
void TestEditorInput::photoDoubleClickMovesToTheNextEmptyBox()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString photo = writePhoto(folder, QStringLiteral("photo.png"));
    Editor editor;
    ImageItem* first = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    ImageItem* second = editor.add<ImageItem>(QRectF(80.0, 20.0, 40.0, 40.0));
    ImageItem* third = editor.add<ImageItem>(QRectF(140.0, 20.0, 40.0, 40.0));
    editor.add<TextItem>(QRectF(20.0, 100.0, 60.0, 30.0));
    editor.show();
    GraphicsScene* scene = editor.scene();

    LinkInformation info;
    info.highRes = QUrl::fromLocalFile(photo);
    scene->selectItems(QList<Item*>{first});
    // Emitted by hand in place of a double click in a browser of photos. The selection is read
    // right after it without handling events, so the scene has to react within the signal.
    Q_EMIT DocumentManager::instance()->indexDoubleClicked(info);
    QCOMPARE(editor.selectedItems(), (QList<Item*>{second}));

    // After the last box nothing empty follows: back to the first image box.
    scene->selectItems(QList<Item*>{third});
    Q_EMIT DocumentManager::instance()->indexDoubleClicked(info);
    QCOMPARE(editor.selectedItems(), (QList<Item*>{first}));
}

// Holding L and dragging draws a line: a cyan guide during the drag, and on release one line item
// made in one undo step.
void TestEditorInput::lineDrawnWithL()
{
    if (!onX())
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    Editor editor;
    editor.show();
    Layer* layer = editor.sheet->currentLayer();
    const int steps = editor.undo()->count();
    const QImage before = editor.grab();
    // The page must have no cyan of its own, or the counts below would say nothing about the
    // guide.
    QCOMPARE(countPixels(before, isCyan), 0);

    SheetGraphics* sheetView = editor.scene()->currentSheetGraphics();
    // The ends are chosen in sheet millimetres and mapped to pixels, so the finished line can be
    // measured in millimetres: 140 across and 70 down, about 156.5 long.
    const QPointF fromMm(60.0, 50.0);
    const QPointF toMm(200.0, 120.0);
    const QPoint a = editor.viewportPoint(sheetView->mapToScene(fromMm));
    const QPoint b = editor.viewportPoint(sheetView->mapToScene(toMm));
    // Pressed and not clicked, because the mode lasts only while L is down.
    QTest::keyPress(editor.view, Qt::Key_L);
    QVERIFY(editor.scene()->isLineDrawingMode());
    QTest::mousePress(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, a);
    editor.dragTo(b);
    // The guide appears with a later repaint, so this looks again until it is there. More than 50
    // pixels tells a line from a few stray ones.
    QTRY_VERIFY(countPixels(editor.grab(), isCyan) > 50);
    QTest::mouseRelease(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, b);
    QTest::keyRelease(editor.view, Qt::Key_L);
    QApplication::processEvents();

    const QList<LineItem*> lines = editor.sheet->itemsOfType<LineItem>();
    QCOMPARE(lines.size(), 1);
    LineItem* line = lines.first();
    // The line goes into the layer that was current before the drag.
    QCOMPARE(line->parentItem(), static_cast<Item*>(layer));
    QCOMPARE(editor.undo()->count(), steps + 1);
    // From a to b in sheet millimetres, within a pixel of the view.
    const double pixel = 1.0 / editor.view->transform().m11() / sheetView->deviceScale() + 0.05;
    // One viewport pixel in millimetres is 1 / (view scale × sheet scale), with 0.05 to spare. At
    // scales of 0.5 and 4 that is 0.55. Both ends were rounded to pixels, hence twice that, 1.1 mm
    // in this example.
    QVERIFY2(qAbs(line->width() - QLineF(fromMm, toMm).length()) < 2.0 * pixel, qPrintable(QString::number(line->width())));
    const QImage after = editor.grab();
    QCOMPARE(countPixels(after, isCyan), 0);
    // The line's own ink where the guide was.
    const QPoint middle = (a + b) / 2;
    QVERIFY(after.pixelColor(middle) != before.pixelColor(middle));

    // The single step takes the whole line away again.
    editor.undo()->undo();
    QVERIFY(editor.sheet->itemsOfType<LineItem>().isEmpty());
}

void TestEditorInput::lineDrawingEndsWithoutALine_data()
{
    QTest::addColumn<bool>("leaveScene");
    QTest::newRow("L released before the press") << false;
    QTest::newRow("the mouse left the scene") << true;
}

// Both rows make the same drag, but line drawing is over before the release: either L goes up
// before the press, or the scene is left after it. No item, no undo step and no guide may remain.
void TestEditorInput::lineDrawingEndsWithoutALine()
{
    QFETCH(bool, leaveScene);
    Editor editor;
    editor.show();
    const int steps = editor.undo()->count();
    const QPoint a = editor.view->viewport()->rect().center();
    const QPoint b = a + QPoint(120, 40);
    QTest::keyPress(editor.view, Qt::Key_L);
    if (leaveScene) {
        QTest::mousePress(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, a);
        // Sent straight to the scene, so the pointer needs no real move out of the window.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(editor.scene(), &leave);
    } else {
        QTest::keyRelease(editor.view, Qt::Key_L);
        QTest::mousePress(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, a);
    }
    editor.dragTo(b);
    QTest::mouseRelease(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, b);
    // In the row without the leave this is a second release of L, which must not start or finish
    // anything.
    QTest::keyRelease(editor.view, Qt::Key_L);
    QVERIFY(editor.sheet->itemsOfType<LineItem>().isEmpty());
    QCOMPARE(editor.undo()->count(), steps);
    QCOMPARE(countPixels(editor.grab(), isCyan), 0);
}

// Escape undoes one state at a time: edit mode, then preview drawing, then the selection.
void TestEditorInput::escapeLeavesEditModeThenTheSelection()
{
    Editor editor;
    ImageItem* image = editor.add<ImageItem>(QRectF(20.0, 20.0, 60.0, 60.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    scene->selectItems(QList<Item*>{image});
    scene->setEditingItemGraphics(editor.viewOf(image), QPointF(), false);
    QVERIFY(image->isEditing());

    editor.key(Qt::Key_Escape);
    QVERIFY(!scene->editingItemGraphics());
    QVERIFY(!image->isEditing());
    QCOMPARE(editor.selectedItems(), (QList<Item*>{image}));

    // With preview drawing mode on, Escape ends that mode and keeps the selection.
    UserDefault::instance()->_setPreviewDrawingMode(true);
    // Goes to the scene directly and must be used up by the preview mode, so the selection
    // survives it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(scene, &escape);
    QVERIFY(!UserDefault::instance()->_previewDrawingMode());
    QCOMPARE(editor.selectedItems(), (QList<Item*>{image}));
    // A change of the preview mode can set off an animation of the view. The last Escape waits for
    // its end; 10000 ms is the limit, not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.view->isAnimating(), 10000);

    editor.key(Qt::Key_Escape);
    QVERIFY(scene->selectedItems().isEmpty());
}

// Return starts editing the selected box. In a text box it then belongs to the text, while in an
// image box it ends the editing.
void TestEditorInput::returnEntersAndLeavesEditMode()
{
    Editor editor;
    TextItem* text = editor.add<TextItem>(QRectF(20.0, 20.0, 120.0, 50.0));
    editor.project->lockUndoStack();
    text->setHtmlString(QStringLiteral("Summer by the lake"));
    editor.project->unlockUndoStack();
    ImageItem* image = editor.add<ImageItem>(QRectF(160.0, 20.0, 60.0, 60.0));
    editor.show();
    GraphicsScene* scene = editor.scene();

    editor.click(editor.viewportPoint(text));
    QCOMPARE(editor.selectedItems(), (QList<Item*>{text}));
    editor.key(Qt::Key_Return);
    auto* textView = qobject_cast<TextItemGraphics*>(scene->editingItemGraphics());
    QVERIFY(textView);
    QCOMPARE(textView->item(), static_cast<Item*>(text));
    QVERIFY(text->isEditing());
    // The keyboard focus is on the text inside the box, which is why the next Enter reaches the
    // text.
    QVERIFY(textView->contentGraphics()->hasFocus());
    // Return again is typing, not leaving.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QApplication::sendEvent(scene, &enter);
    QCOMPARE(scene->editingItemGraphics(), static_cast<ItemGraphics*>(textView));

    // Moves the editing from the text to the image, where no text takes the key and Return leaves
    // edit mode.
    scene->setEditingItemGraphics(editor.viewOf(image), QPointF(), false);
    editor.key(Qt::Key_Return);
    QVERIFY(!scene->editingItemGraphics());
}

// The first click outside an edited box is spent on ending the editing, even if it lands on
// another box. Only the second one selects.
void TestEditorInput::clickOutsideTheEditedBoxSelectsNothing()
{
    if (!onX())
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    Editor editor;
    ImageItem* edited = editor.add<ImageItem>(QRectF(20.0, 20.0, 60.0, 60.0));
    ImageItem* other = editor.add<ImageItem>(QRectF(160.0, 60.0, 80.0, 60.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    scene->selectItems(QList<Item*>{edited});
    scene->setEditingItemGraphics(editor.viewOf(edited), QPointF(), false);

    editor.click(editor.viewportPoint(other));
    QVERIFY(!scene->editingItemGraphics());
    QVERIFY(!editor.viewOf(other)->isSelected());
    // The next click is an ordinary one again.
    editor.click(editor.viewportPoint(other));
    QCOMPARE(editor.selectedItems(), (QList<Item*>{other}));
}

void TestEditorInput::mouseIsDroppedWhileAnimatingOrPreviewing_data()
{
    QTest::addColumn<bool>("animating");
    QTest::newRow("zoom animation") << true;
    QTest::newRow("preview drawing mode") << false;
}

// Clicks, double clicks and context menus on a box must come to nothing in both states, although
// the same click selects a text box otherwise.
void TestEditorInput::mouseIsDroppedWhileAnimatingOrPreviewing()
{
    QFETCH(bool, animating);
    Editor editor;
    TextItem* text = editor.add<TextItem>(QRectF(20.0, 20.0, 120.0, 50.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    if (animating) {
        // Sets the state alone, with no animation running that would end it, so it holds for the
        // whole test.
        editor.view->setAnimationState(true, false);
        QVERIFY(editor.view->isAnimating());
    } else {
        UserDefault::instance()->_setPreviewDrawingMode(true);
        // Waits until the view is at rest, so that in this row the mouse is dropped because of the
        // preview mode and not because of an animation.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.view->isAnimating(), 10000);
    }
    const QPoint at = editor.viewportPoint(text);
    editor.click(at);
    QTest::mouseDClick(editor.view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(scene->selectedItems().isEmpty());
    QVERIFY(!scene->editingItemGraphics());
    // Not even the press may be remembered, or a later move or release could act on it.
    QVERIFY(!scene->pressedItemGraphics());

    QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
    menu.setScenePos(editor.scenePoint(text));
    // Ignored at first, so that accepted afterwards shows that the scene swallowed the menu
    // request.
    menu.ignore();
    QApplication::sendEvent(scene, &menu);
    QVERIFY(menu.isAccepted());
    // The state was set by hand, so it is also taken back by hand before the view closes.
    if (animating)
        editor.view->setAnimationState(false, false);
}

// A plain letter means nothing to the scene and is normally left ignored; in preview drawing mode
// the scene accepts it, so it goes no further.
void TestEditorInput::previewModeAcceptsUnhandledKeys()
{
    Editor editor;
    editor.show();
    // The event starts out accepted, so false means that the scene turned it down expressly.
    const auto accepted = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor.scene(), &key);
        return key.isAccepted();
    };
    QVERIFY(!accepted());
    UserDefault::instance()->_setPreviewDrawingMode(true);
    QVERIFY(accepted());
}

// The wheel zooms through the slider in the tool bar, so this test needs the view inside its
// workspace.
void TestEditorInput::ctrlWheelMovesTheZoomSlider()
{
    Editor editor;
    editor.show(DisplayModeSheet, true);
    QSlider* slider = editor.workspace->toolBar()->zoomSlider()->slider();
    const int start = slider->value();
    // One wheel event moves the slider by at most a twentieth of its range: 20 for a slider from 0
    // to 400.
    const int largest = (slider->maximum() - slider->minimum()) / 20;
    QVERIFY(largest > 0);
    const QPointF at = editor.view->viewport()->rect().center();
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, editor.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.view->viewport(), &event);
        QApplication::processEvents();
    };
    QTest::keyPress(editor.view, Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(editor.scene()->zoomMode());
    // 1200 is ten notches of 120, enough to reach the limit for one event. The expected value is
    // also capped at the slider's maximum.
    wheel(1200);
    QCOMPARE(slider->value(), std::min(slider->maximum(), start + largest));
    QTest::keyRelease(editor.view, Qt::Key_Control);
    QVERIFY(!editor.scene()->zoomMode());
    const int zoomed = slider->value();
    // This event still carries the Ctrl modifier, yet nothing moves: the scene's zoom mode
    // decides, and that follows the key's press and release.
    wheel(1200);
    QCOMPARE(slider->value(), zoomed);
}

void TestEditorInput::ribbonSwitchesPreviewDrawingOff_data()
{
    QTest::addColumn<bool>("useOpenGL");
    QTest::newRow("OpenGL setting on") << true;
    QTest::newRow("OpenGL setting off") << false;
}

// The ribbon across the corner in preview drawing mode is there only with the OpenGL setting on,
// and a click on it ends the mode. With the setting off, the same spot is ordinary viewport and
// the click changes nothing.
void TestEditorInput::ribbonSwitchesPreviewDrawingOff()
{
    QFETCH(bool, useOpenGL);
    // Set before the editor is built, so the view finds it from the start.
    UserDefault::instance()->_setUseOpenGL(useOpenGL);
    Editor editor;
    editor.show(DisplayModeSheet, true);
    // The viewport stays a plain widget whatever the setting says.
    QCOMPARE(editor.view->viewport()->metaObject()->className(), "QWidget");
    UserDefault::instance()->_setPreviewDrawingMode(true);
    QTRY_VERIFY_WITH_TIMEOUT(!editor.view->isAnimating(), 10000);
    // The setting alone isn't enough: the scene has to be in preview mode too before the ribbon
    // can be expected.
    QTRY_VERIFY_WITH_TIMEOUT(editor.scene()->isInPreviewMode(), 10000);

    // On the label band beside its text and above the lower shadow that covers half of it:
    // (240, -38) along the band, turned by 45 degrees.
    // Read at each look: the ribbon sits at the viewport's right edge, which moves when a busy
    // machine lays the view out late (a scroll bar going).
    const auto onBand = [&] {
        // Turning (u, v) by 45 degrees gives ((u - v) / √2, (u + v) / √2). For (240, -38) that is
        // (197, 143) after rounding, counted from the ribbon's square, which begins 215 left of
        // the right edge. In a viewport 1000 wide the point is (982, 143).
        const int width = editor.view->viewport()->width();
        return QPoint(width - 215 + qRound((240.0 + 38.0) / std::sqrt(2.0)), qRound((240.0 - 38.0) / std::sqrt(2.0)));
    };
    // Just outside the ribbon's square, below its lower left end.
    const auto outside = [&] { return QPoint(editor.view->viewport()->width() - 215 + 20, 200); };
    const QColor selection = UserDefault::selectionColor();
    // Compares each colour channel with a margin of 6, so that slight blending doesn't count as
    // another colour.
    const auto bandShown = [&] {
        const QColor band = editor.grab().pixelColor(onBand());
        return qAbs(band.red() - selection.red()) <= 6 && qAbs(band.green() - selection.green()) <= 6
            && qAbs(band.blue() - selection.blue()) <= 6;
    };
    // The ribbon comes with the view's next paint, which a busy machine may hold back.
    if (useOpenGL)
        QTRY_VERIFY2_WITH_TIMEOUT(bandShown(), qPrintable(editor.grab().pixelColor(onBand()).name()), 60000);
    else
        QVERIFY(!bandShown());
    // Shows that the colour belongs to the ribbon and doesn't fill the corner around it.
    QVERIFY(editor.grab().pixelColor(outside()) != selection);

    editor.click(onBand());
    // False with the setting on, as the click ended the mode; still true with it off.
    QCOMPARE(UserDefault::instance()->_previewDrawingMode(), !useOpenGL);
}

// With a product that is no longer made, a press in the view asks for a change of format instead
// of selecting or drawing.
void TestEditorInput::discontinuedProductTurnsPressesIntoTheFormatChange()
{
    Editor editor;
    ImageItem* image = editor.add<ImageItem>(QRectF(20.0, 20.0, 80.0, 60.0));
    QDomDocument document;
    document.setContent(QStringLiteral("<product/>"));
    // Lives on the stack of this test while the project holds its address.
    DisabledProduct product(document.firstChildElement(), QStringLiteral("gone"));
    editor.project->setProduct(&product);
    editor.show();
    QSignalSpy formatChange(DocumentManager::instance(), &DocumentManager::formatChangeRequested);
    editor.click(editor.viewportPoint(image));
    // L is held for the second click: line drawing must not get ahead of the request. Two clicks,
    // two requests, no line.
    QTest::keyPress(editor.view, Qt::Key_L);
    editor.click(editor.viewportPoint(image, 0.1, 0.9));
    QTest::keyRelease(editor.view, Qt::Key_L);
    QCOMPARE(formatChange.count(), 2);
    QVERIFY(editor.scene()->selectedItems().isEmpty());
    QVERIFY(editor.sheet->itemsOfType<LineItem>().isEmpty());
    // The product is destroyed before the editor, so the views are closed and the project lets go
    // of it while it still exists.
    editor.close();
    editor.project->setProduct(nullptr);
}

// Grouping and ungrouping are one undo step each, the selection follows both ways, and the steps
// still work once the view is gone.
void TestEditorInput::groupingIsOneStepAndSurvivesTheView()
{
    Editor editor;
    ImageItem* a = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    ImageItem* b = editor.add<ImageItem>(QRectF(100.0, 60.0, 40.0, 40.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    Layer* layer = editor.sheet->currentLayer();
    const int steps = editor.undo()->count();
    scene->selectItems(QList<Item*>{a, b});
    scene->onGroupItems();
    // Making the group, moving both boxes into it and selecting it together count as one step.
    QCOMPARE(editor.undo()->count(), steps + 1);
    const QList<Item*> selected = editor.selectedItems();
    QCOMPARE(selected.size(), 1);
    auto* group = qobject_cast<ItemGroup*>(selected.first());
    QVERIFY(group);
    QCOMPARE(group->items(), (QList<Item*>{a, b}));

    editor.undo()->undo();
    // Undo selects the former members again; redo selects the group alone.
    QCOMPARE(editor.selectedItems(), (QList<Item*>{a, b}));
    editor.undo()->redo();
    QCOMPARE(editor.selectedItems().size(), 1);

    // Ungrouping: exactly one group selected.
    scene->onUnGroupItems();
    QCOMPARE(editor.undo()->count(), steps + 2);
    QCOMPARE(editor.selectedItems(), (QList<Item*>{a, b}));
    // Takes back the ungrouping, so the group exists again when the view closes and its own step
    // is next to be undone.
    editor.undo()->undo();

    // The view closes, the project and its steps stay.
    editor.close();
    editor.undo()->undo();
    QCOMPARE(a->parentItem(), static_cast<Item*>(layer));
    QCOMPARE(b->parentItem(), static_cast<Item*>(layer));
    // Back on the layer, the box has its old position again.
    QCOMPARE(a->pos(), QPointF(20.0, 20.0));
    editor.undo()->redo();
    // The group stands between the box and the layer once more, hence the parent's parent.
    QCOMPARE(a->parentItem()->parentItem(), static_cast<Item*>(layer));
    editor.undo()->undo();
    // Just the two boxes: the undone group leaves nothing behind on the layer.
    QCOMPARE(layer->items().size(), 2);
}

// Three calls that must leave the undo stack alone: grouping a single box, grouping a pair of
// which one is locked, and ungrouping without a group selected.
void TestEditorInput::groupingNeedsTwoMovableBoxes()
{
    Editor editor;
    ImageItem* a = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    ImageItem* b = editor.add<ImageItem>(QRectF(100.0, 60.0, 40.0, 40.0));
    editor.project->lockUndoStack();
    b->setGeometryLock(true);
    editor.project->unlockUndoStack();
    editor.show();
    GraphicsScene* scene = editor.scene();
    const int steps = editor.undo()->count();
    scene->selectItems(QList<Item*>{a});
    scene->onGroupItems();
    scene->selectItems(QList<Item*>{a, b});
    scene->onGroupItems();
    scene->onUnGroupItems();
    QCOMPARE(editor.undo()->count(), steps);
    QCOMPARE(a->parentItem(), static_cast<Item*>(editor.sheet->currentLayer()));
}

// Moving several boxes is all or nothing: one locked box keeps the others in place too.
void TestEditorInput::lockedBoxesAreNotMoved()
{
    Editor editor;
    ImageItem* a = editor.add<ImageItem>(QRectF(20.0, 20.0, 40.0, 40.0));
    ImageItem* b = editor.add<ImageItem>(QRectF(100.0, 60.0, 40.0, 40.0));
    editor.show();
    GraphicsScene* scene = editor.scene();
    const int steps = editor.undo()->count();
    scene->adjustSelectedItemPosition({a, b}, QPointF(5.0, -3.0));
    // The offset is added to each position: (20, 20) plus (5, -3) is (25, 17).
    QCOMPARE(a->pos(), QPointF(25.0, 17.0));
    QCOMPARE(b->pos(), QPointF(105.0, 57.0));
    QCOMPARE(editor.undo()->count(), steps + 1);
    // The count from before the move is also the index of the step it added.
    QCOMPARE(editor.undo()->text(steps), QStringLiteral("Item position changed"));

    editor.project->lockUndoStack();
    b->setGeometryLock(true);
    editor.project->unlockUndoStack();
    scene->adjustSelectedItemPosition({a, b}, QPointF(5.0, -3.0));
    // a itself isn't locked, but stays because b is. No step is added either.
    QCOMPARE(a->pos(), QPointF(25.0, 17.0));
    QCOMPARE(b->pos(), QPointF(105.0, 57.0));
    QCOMPARE(editor.undo()->count(), steps + 1);
}

// The arrow keys move a single selection through the grid of previews, D opens the selected sheet,
// and Shift with a press selects a range.
void TestEditorInput::overviewKeysAndShiftClicks()
{
    Editor editor(6);
    editor.show(DisplayModeOverview);
    OverviewDisplayGraphics* overview = editor.scene()->overviewDisplayGraphics();
    QSignalSpy opened(overview, &OverviewDisplayGraphics::displaySheet);
    const QList<Sheet*> sheets = editor.project->sheets();
    QList<PreviewSheetGraphics*> previews = overview->previewSheetGraphics();
    // Puts the previews into sheet order, so that an index here, in the selection and in the
    // project's list means the same sheet.
    OverviewDisplayGraphics::sortPreviewSheets(previews);
    QCOMPARE(previews.size(), 6);
    // A row of previews, 50 apart, so that a press finds each.
    for (int i = 0; i < previews.size(); ++i) {
        QPainterPath frame;
        frame.addRect(QRectF(0.0, 0.0, 40.0, 30.0));
        previews.at(i)->setPath(frame);
        previews.at(i)->setPos(50.0 * i, 0.0);
        QCOMPARE(previews.at(i)->sheet(), sheets.at(i));
    }

    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor.scene(), &event);
        QVERIFY(event.isAccepted());
    };
    // With nothing selected yet, the first arrow key selects the first preview instead of moving.
    press(Qt::Key_Right);
    QCOMPARE(overview->selectedIndices(), (QList<int>{0}));
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    // Down adds one row, which is columnCount() places. With 3 columns, 1 becomes 4.
    QCOMPARE(overview->selectedIndices(), (QList<int>{1 + overview->columnCount()}));
    press(Qt::Key_Down);
    // There is no preview a further row down (7 in that example, with 5 the last index), so the
    // selection stays.
    QCOMPARE(overview->selectedIndices(), (QList<int>{1 + overview->columnCount()}));
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    // One left and one row up lead back to the first: 4, 3, 0 with 3 columns. Left from there
    // stays as well.
    QCOMPARE(overview->selectedIndices(), (QList<int>{0}));
    press(Qt::Key_Left);
    QCOMPARE(overview->selectedIndices(), (QList<int>{0}));
    press(Qt::Key_D);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().value<Sheet*>(), sheets.at(0));

    // Presses in the middle of a 40 × 30 frame. The event is ignored beforehand, so that accepted
    // afterwards is the scene's doing.
    const auto shiftPress = [&](int index) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(previews.at(index)->mapToScene(QPointF(20.0, 15.0)));
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(Qt::ShiftModifier);
        event.ignore();
        QApplication::sendEvent(editor.scene(), &event);
        QVERIFY(event.isAccepted());
    };
    // Index 1 is the fixed end of the ranges below. Each Shift press selects anew from there to
    // the pressed preview, so pressing 2 after 4 shrinks the range to 1 and 2, and pressing 0
    // turns it round to 0 and 1.
    overview->selectIndex(1);
    shiftPress(4);
    QCOMPARE(overview->selectedIndices(), (QList<int>{1, 2, 3, 4}));
    shiftPress(2);
    QCOMPARE(overview->selectedIndices(), (QList<int>{1, 2}));
    shiftPress(0);
    QCOMPARE(overview->selectedIndices(), (QList<int>{0, 1}));
}

// Supplies main() with a QApplication, which the widgets need. The test class is declared in a
// .cpp file, so its moc code has to be included at the end, after the class.
QTEST_MAIN(TestEditorInput)
#include "tst_editorinput.moc"
