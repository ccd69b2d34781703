/*
 * Drives the editor scene, with its display roots, actors and input handling, and also serves as a
 * plain render scene without them. The drawing-view constructor builds a root for each of the
 * overview, sheet and effect modes, and setDisplayMode() shows the one in force; without a view
 * and project the roots stay null, which many methods test. Mouse input passes the ribbon,
 * animation and preview checks before it reaches the edited item or Qt's own handling. The edited,
 * pressed and geometry-changing views are remembered between events, so a press can lead to a
 * later edit, and a drag ends on release.
 */
#include "view/scene/GraphicsScene.h"

#include "view/dragdrop/DragManager.h"
#include <QGraphicsSceneContextMenuEvent>
#include "edit/ActionHandler.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "edit/AddItemUndoCommand.h"
#include "edit/GeometryChanger.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "view/actors/HoverActor.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/actors/SelectionActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragDropActor.h"
#include "view/items/BackGroundImageGraphics.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/items/WidgetProxyItem.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QGraphicsSceneContextMenuEvent>
#include <algorithm>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>
#include <cmath>

namespace {

// The print-preview ribbon, shared by every editor scene and made when first painted.
QImage*& ribbonImage()
{
    // Handed out by reference, so the painting code can fill the pointer on first use and
    // cleanup() can free and reset it.
    static QImage* image = nullptr;
    return image;
}

constexpr int kRibbonSide = 215;
// This is 215 times the square root of 2, the diagonal of the ribbon's square, so the band turned
// by 45 degrees runs from corner to corner.
constexpr double kRibbonBandLength = 304.05591591021545;
// Marks that no line is being drawn; hasGuideLine() compares the start point with it.
const QPointF kNoGuidePoint(-10000.0, -10000.0);

// The tolerance is relative: near -10000 it is 1e-8, so -9999.9 counts as different. Two zeros are
// equal because the test is 0 <= 0.
bool sameCoordinate(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

// Gives null for a null item, for plain graphics items and for graphics objects of another kind,
// so a hit list can be filtered with one test.
ItemGraphics* itemViewOf(QGraphicsItem* graphicsItem)
{
    QGraphicsObject* object = graphicsItem ? graphicsItem->toGraphicsObject() : nullptr;
    return object ? qobject_cast<ItemGraphics*>(object) : nullptr;
}

// Goes through the item's graphicsItem(), which may create the view for this scene.
ItemGraphics* itemViewOf(Item* item, GraphicsScene* scene)
{
    return item ? itemViewOf(item->graphicsItem(scene)) : nullptr;
}

// The test layer != item keeps out the view of the layer itself, so only what lies on the layer
// passes.
bool onCurrentLayer(const ItemGraphics* view)
{
    const Item* item = view ? view->item() : nullptr;
    const Layer* layer = item ? item->layer() : nullptr;
    return layer && layer != item && layer->type() == Layer::CurrentLayer;
}

void paintRibbon(QImage& image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.rotate(45.0);
    // The first argument is the clear end and the second the dark end, whichever lies higher;
    // alpha goes from 0 over 4 to 100.
    const auto shadow = [](double from, double to) {
        QLinearGradient gradient(0.0, from, 0.0, to);
        gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
        gradient.setColorAt(0.15, QColor(0, 0, 0, 4));
        gradient.setColorAt(1.0, QColor(0, 0, 0, 100));
        return gradient;
    };
    // Spans y -60 to -30, but the label painted next covers everything from -45 on, which leaves a
    // rim of shadow 15 units wide beside the band.
    painter.fillRect(QRectF(0.0, -60.0, kRibbonBandLength, 30.0), shadow(-60.0, -30.0));
    const QRectF label(0.0, -45.0, kRibbonBandLength, 30.0);
    painter.fillRect(label, UserDefault::selectionColor());
    painter.fillRect(QRectF(0.0, -30.0, kRibbonBandLength, 30.0), shadow(0.0, -30.0));
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 115.0);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, GraphicsScene::tr("Printpreview"));
}

} // namespace

// Builds no display roots, so a scene made here keeps them null whatever its type, and the methods
// that use them return early or skip that part.
GraphicsScene::GraphicsScene(PaintContextType type, QObject* parent)
    : QGraphicsScene(parent)
    , mPaintContextType(type)
{
    init();
    if (type == PaintContextEditor)
        qWarning() << "GraphicsScene: an editor scene needs a drawing view; this one stays empty";
}

// init() runs first because it sets every root to null; setupForDrawingView() then fills them.
// That step needs both the view and its project, since it reads the sheet list and connects to the
// project's signals.
GraphicsScene::GraphicsScene(DrawingView* view)
    : QGraphicsScene(view)
    , mPaintContextType(PaintContextEditor)
    , mDrawingView(view)
    , mProject(view ? view->project() : nullptr)
{
    init();
    if (mDrawingView && mProject)
        setupForDrawingView();
    else
        qWarning() << "GraphicsScene: an editor scene needs a drawing view with a project; this one stays empty";
}

GraphicsScene::~GraphicsScene()
{
    // Orbits out of the scene (the single-sheet root hands them back to the overview) are not
    // deleted with its items; every orbit and the sheet view it parents die before the scene.
    for (const OrbitEntry& entry : std::as_const(mOrbits)) {
        // An orbit still in this scene is left to clear() below, which deletes the scene's items.
        if (entry.orbit && entry.orbit->scene() != this)
            delete entry.orbit.data();
    }
    // Emptied before clear(), so a view that looks up an orbit through the const overload on its
    // way out gets null and not one that is being torn down.
    mOrbits.clear();
    // The items go while the scene is still whole, so that views may ask it on their way out.
    clear();
}

void GraphicsScene::init()
{
    mEditItemGraphics = nullptr;
    mGeometryChangeItemGraphics = nullptr;
    mPressedItemGraphics = nullptr;
    mPdfRenderInfo = nullptr;
    // Views move, resize and appear all the time; a spatial index would only be rebuilt.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    // setDisplayMode() compares with this value, so a project that opens in the overview sends no
    // displayModeChanged signal at the start.
    mDisplayMode = DisplayModeOverview;
    mZoomMode = false;
    mLineDrawingMode = false;
    mIsRenderingSnapshot = false;
    mIsInPreviewMode = false;
    mOverviewDisplay = nullptr;
    mProgressDisplay = nullptr;
    mSwitchPageDisplay = nullptr;
    mSheetDisplay = nullptr;
    mEffectDisplay = nullptr;
    mDragDropActors[0] = nullptr;
    mDragDropActors[1] = nullptr;
    mReferenceLineActor = nullptr;
    mHoverActor = nullptr;
    mGuideLineStart = kNoGuidePoint;
    mGuideLineEnd = kNoGuidePoint;
}

// The order matters: the roots must exist before setDisplayMode() shows one of them, and both drag
// actors before onProjectAutoLayoutDidChange() picks one. The project's signals are connected only
// after the first mode has been set.
void GraphicsScene::setupForDrawingView()
{
    mOverviewDisplay = new OverviewDisplayGraphics(this);
    addItem(mOverviewDisplay);
    mSheetDisplay = new SheetDisplayGraphics(this);
    addItem(mSheetDisplay);
    mEffectDisplay = new EffectDisplayGraphics(this);
    addItem(mEffectDisplay);
    // Index 0 is for projects without auto layout and index 1 for those with it;
    // onProjectAutoLayoutDidChange() chooses by that index.
    mDragDropActors[0] = new DragDropActor(this, false);
    addItem(mDragDropActors[0]);
    mDragDropActors[1] = new DragDropActor(this, true);
    addItem(mDragDropActors[1]);
    mReferenceLineActor = new ReferenceLineActor(this);
    addItem(mReferenceLineActor);
    mHoverActor = new HoverActor(this);
    addItem(mHoverActor);
    mProgressDisplay = new ShowProgressDisplayGraphics(this);
    addItem(mProgressDisplay);
    mSwitchPageDisplay = new SwitchPageDisplayGraphics(this);
    mSwitchPageDisplay->setZValue(99999.0);
    addItem(mSwitchPageDisplay);

    // A project with exactly one sheet goes straight to it; with none or several the overview is
    // asked for.
    setDisplayMode(mProject->sheets().size() == 1 ? DisplayModeSheet : DisplayModeOverview, false);

    connect(mProject, &Project::didModifySheetList, this, &GraphicsScene::onProjectDidModifySheetList);
    connect(mProject, &PropertyObserver::propertyDidChange, this, &GraphicsScene::onProjectPropertyDidChange);
    connect(DocumentManager::instance(), &DocumentManager::indexDoubleClicked, this, &GraphicsScene::indexDoubleClicked);
    onProjectAutoLayoutDidChange();
    mProgressDisplay->hide();
    mSwitchPageDisplay->hide();
}

bool GraphicsScene::isEditorScene() const
{
    return mPaintContextType == PaintContextEditor;
}

// The selection and the zoom mode are reset even when the switch is then refused, be it for a
// render scene or for a running animation. Passing force skips the animation test only.
void GraphicsScene::setDisplayMode(DisplayMode mode, bool force)
{
    qInfo() << "Setting Display Mode" << int(mode);
    clearSelection();
    mZoomMode = false;
    if (!isEditorScene()) {
        qInfo() << "GraphicsScene: a render scene has no display mode to switch";
        return;
    }
    if (!force && ApplicationClipboard::instance()->animationIsRunning()) {
        qInfo() << "GraphicsScene: display mode kept while the editor animates";
        return;
    }
    const DisplayMode previous = mDisplayMode;
    mDisplayMode = mode;
    // A bare editor scene (no view) keeps the mode but has no roots to show.
    if (mOverviewDisplay) {
        mOverviewDisplay->setVisible(mode == DisplayModeOverview);
        mSheetDisplay->setVisible(mode == DisplayModeSheet);
        mEffectDisplay->setVisible(mode == DisplayModeEffect);
        mProgressDisplay->hide();
    }
    // The roots have been switched by now, so listeners find the new mode in place and no item
    // left in edit mode. Setting the same mode again renews the visibility but sends no signal.
    if (mode != previous) {
        setEditingItemGraphics(nullptr, QPointF(0.0, 0.0), false);
        Q_EMIT displayModeChanged(mode);
    }
}

DrawingView* GraphicsScene::drawingView() const
{
    return mDrawingView;
}

Project* GraphicsScene::project() const
{
    return mProject;
}

DrawingProjectWidget* GraphicsScene::drawingProjectWidget() const
{
    return mDrawingView ? mDrawingView->drawingProjectWidget() : nullptr;
}

// Returns the sheet's orbit and makes one when it is missing. The map is keyed by address, so an
// entry counts only while its guarded sheet lives; a living sheet whose orbit has been deleted
// gets a new one here too.
SheetOrbit* GraphicsScene::orbit(Sheet* sheet)
{
    if (!sheet)
        return nullptr;
    // The cast picks the const overload, which only looks up; a plain call would choose this
    // method again and recurse without end.
    if (SheetOrbit* existing = static_cast<const GraphicsScene*>(this)->orbit(sheet))
        return existing;
    // An entry left by a dead sheet at this address goes with its orbit.
    const OrbitEntry stale = mOrbits.take(sheet);
    delete stale.orbit.data();
    auto* made = new SheetOrbit(sheet, this, nullptr);
    mOrbits.insert(sheet, OrbitEntry{QPointer<Sheet>(sheet), QPointer<SheetOrbit>(made)});
    return made;
}

// Never creates. The result is null for an unknown sheet, for an entry whose sheet has died and
// for an orbit that has been deleted.
SheetOrbit* GraphicsScene::orbit(Sheet* sheet) const
{
    const auto found = mOrbits.constFind(sheet);
    if (found == mOrbits.constEnd() || !found->sheet)
        return nullptr;
    return found->orbit;
}

// Uses the const lookup, so asking for the current sheet never builds an orbit; callers must
// expect null.
SheetGraphics* GraphicsScene::currentSheetGraphics() const
{
    const SheetOrbit* current = mProject ? orbit(mProject->currentSheet()) : nullptr;
    return current ? current->sheetGraphics() : nullptr;
}

// Render scenes and the effect mode count as still even while the drawing view animates, so the
// view's animation does not hold up their input.
bool GraphicsScene::isAnimationRunning() const
{
    if (!isEditorScene() || mDisplayMode == DisplayModeEffect || !mDrawingView)
        return false;
    return mDrawingView->isAnimating();
}

// Three cases switch item effects off: a running animation, a project whose drawing view is being
// scaled, and an edit zoom above 1. The last one counts only while the performance option is 0.
bool GraphicsScene::isItemEffectPaintingDisabled() const
{
    if (isAnimationRunning())
        return true;
    if (mProject && mProject->isDrawingViewScaling())
        return true;
    return mDrawingView && mDrawingView->editZoomScale() > 1.0 && UserDefault::performanceOption() == 0;
}

ItemGraphics* GraphicsScene::editItemGraphics() const
{
    return mEditItemGraphics;
}

// The pointer is null afterwards, so a second call deletes nothing and the next preview paint
// builds a new ribbon.
void GraphicsScene::cleanup()
{
    delete ribbonImage();
    ribbonImage() = nullptr;
}

// Keeps orbits, previews and sheet numbers in step with the project's list. Pairs without a sheet
// are passed over, and the indices are refreshed after every command, since a change in one place
// shifts the sheets behind it.
void GraphicsScene::onProjectDidModifySheetList(SheetIndexList sheetIndexList, DataTypes::ContainerModifyCommand cmd)
{
    if (!mOverviewDisplay)
        return;
    QList<Sheet*> sheets;
    for (const auto& pair : std::as_const(sheetIndexList)) {
        if (pair.second)
            sheets.append(pair.second);
    }
    switch (cmd) {
    case DataTypes::ContainerInsert:
        // The previews take up the orbits, so those exist first.
        for (Sheet* sheet : std::as_const(sheets))
            orbit(sheet);
        mOverviewDisplay->createPreviewSheetGraphics(sheets);
        break;
    case DataTypes::ContainerRemove:
        // The single-sheet root lets go of its orbit before any orbit of a removed sheet is
        // deleted below. Taking the entry out of the map at the same time keeps later lookups from
        // finding it.
        mSheetDisplay->clearOrbit();
        for (Sheet* sheet : std::as_const(sheets)) {
            const OrbitEntry entry = mOrbits.take(sheet);
            delete entry.orbit.data();
        }
        mOverviewDisplay->removePreviewSheetGraphics(sheets);
        break;
    case DataTypes::ContainerMove:
        // The last of the moved sheets becomes the current one; an empty list leaves the current
        // sheet as it is.
        if (!sheets.isEmpty() && mProject)
            mProject->setCurrentSheet(sheets.last());
        break;
    }
    mOverviewDisplay->refreshSheetIndices();
}

// Shows one of the two drag actors and hides the other, so drop feedback comes from a single one.
// Returns early in a scene without actors.
void GraphicsScene::onProjectAutoLayoutDidChange()
{
    if (!mProject || !mDragDropActors[0] || !mDragDropActors[1])
        return;
    const bool autoLayout = mProject->autoLayoutActive();
    mDragDropActors[autoLayout ? 1 : 0]->show();
    mDragDropActors[autoLayout ? 0 : 1]->hide();
}

void GraphicsScene::onProjectPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant, QVariant)
{
    if (key == PropertyKeys::autoLayoutActive && observer == mProject.data())
        onProjectAutoLayoutDidChange();
}

ItemGraphics* GraphicsScene::pressedItemGraphics() const
{
    return mPressedItemGraphics;
}

ItemGraphics* GraphicsScene::geometryChangeItemGraphics() const
{
    return mGeometryChangeItemGraphics;
}


// Makes view the one whose geometry is changing and first finishes the change of the previous one.
// Setting the same view again returns at once, so a drag in progress is not cut in two.
void GraphicsScene::setGeometryChangeItemGraphics(ItemGraphics* view)
{
    if (view == mGeometryChangeItemGraphics.data())
        return;
    // Finishing calls back here with null; the pointer is cleared first so that stays a no-op.
    QPointer<ItemGraphics> previous = mGeometryChangeItemGraphics;
    mGeometryChangeItemGraphics = nullptr;
    if (previous)
        previous->finishGeometryChanges();
    mGeometryChangeItemGraphics = view;
}

// Ends a running geometry change, or does nothing when there is none. The local copy keeps the
// view within reach after the member has been cleared for calls that come back in.
void GraphicsScene::unsetGeometryChangeItemGraphics()
{
    QPointer<ItemGraphics> previous = mGeometryChangeItemGraphics;
    mGeometryChangeItemGraphics = nullptr;
    if (previous)
        previous->finishGeometryChanges();
}

// --- Hit tests --------------------------------------------------------------------------------

QTransform GraphicsScene::viewportTransform() const
{
    // Qt needs this transform to hit items that ignore the view's scaling at the right place;
    // without a view it is the identity.
    return mDrawingView ? mDrawingView->viewportTransform() : QTransform();
}

// Finds the box on the current layer that a position means, which need not be the topmost hit.
ItemGraphics* GraphicsScene::itemGraphicsAtPos(const QPointF& scenePos) const
{
    const QList<QGraphicsItem*> hit = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, viewportTransform());
    ItemGraphics* candidate = nullptr;
    for (QGraphicsItem* graphicsItem : hit) {
        ItemGraphics* view = itemViewOf(graphicsItem);
        if (!view || !onCurrentLayer(view))
            continue;
        // A higher z value wins, and so does an ancestor of the candidate. If a child with z 5 is
        // hit first and then its group with z 1, the group takes over as the ancestor.
        if (!candidate || view->item()->zValue() > candidate->item()->zValue() || view->isAncestorOf(candidate))
            candidate = view;
    }
    return candidate;
}

// Stops at the topmost image box on the current layer. It makes no z or ancestor comparison, so an
// image inside a group is returned itself and not its group.
ItemGraphics* GraphicsScene::imageItemGraphicsAtPos(const QPointF& scenePos) const
{
    const QList<QGraphicsItem*> hit = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* graphicsItem : hit) {
        ItemGraphics* view = itemViewOf(graphicsItem);
        if (qobject_cast<ImageItemGraphics*>(view) && onCurrentLayer(view))
            return view;
    }
    return nullptr;
}

// The point behind mapped is written only when a sheet is hit; on a miss it keeps the caller's
// value, so the result has to be tested first.
SheetGraphics* GraphicsScene::sheetGraphicsAtScenePos(const QPointF& pos, QPointF* mapped) const
{
    const QList<QGraphicsItem*> hit = items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* graphicsItem : hit) {
        QGraphicsObject* object = graphicsItem->toGraphicsObject();
        auto* sheetView = object ? qobject_cast<SheetGraphics*>(object) : nullptr;
        if (!sheetView)
            continue;
        if (mapped)
            *mapped = sheetView->mapFromScene(pos);
        return sheetView;
    }
    return nullptr;
}

// While an item is edited it is the answer for every position, whatever lies under the pointer.
// Otherwise the topmost view whose item is relevant for hit tests is taken, on whichever layer it
// lies.
ItemGraphics* GraphicsScene::hitTestItemGraphics(const QPointF& scenePos) const
{
    if (ItemGraphics* edited = mEditItemGraphics)
        return edited;
    const QList<QGraphicsItem*> hit = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, viewportTransform());
    for (QGraphicsItem* graphicsItem : hit) {
        ItemGraphics* view = itemViewOf(graphicsItem);
        if (view && view->item() && view->item()->isHitTestRelevant())
            return view;
    }
    return nullptr;
}

// --- Selection --------------------------------------------------------------------------------

QList<ItemGraphics*> GraphicsScene::selectedItemGraphics() const
{
    // Only boxes that lie directly on a layer are listed, so a selected member of a group is left
    // out. The order is by z value, lowest first, and the stable sort keeps Qt's order where
    // values are equal.
    QList<ItemGraphics*> views;
    const QList<QGraphicsItem*> selected = selectedItems();
    for (QGraphicsItem* graphicsItem : selected) {
        ItemGraphics* view = itemViewOf(graphicsItem);
        const Item* item = view ? view->item() : nullptr;
        if (item && qobject_cast<Layer*>(item->parentItem()))
            views.append(view);
    }
    std::stable_sort(views.begin(), views.end(),
                     [](const ItemGraphics* a, const ItemGraphics* b) { return a->zValue() < b->zValue(); });
    return views;
}

void GraphicsScene::selectItems(const QList<Item*>& items)
{
    QList<GraphicsProvider*> providers;
    for (Item* item : items)
        providers.append(item);
    selectItems(providers);
}

// Replaces the selection, in sheet mode only. Signals are blocked while it is rebuilt, so
// listeners get one selectionChanged and not one per box. graphicsItem() may create a view here; a
// view outside any scene is added before it is selected, because the scene's selection lists only
// its own items.
void GraphicsScene::selectItems(const QList<GraphicsProvider*>& providers)
{
    if (mDisplayMode != DisplayModeSheet)
        return;
    const bool blocked = blockSignals(true);
    clearSelection();
    for (GraphicsProvider* provider : providers) {
        QGraphicsItem* view = provider ? provider->graphicsItem(this) : nullptr;
        if (!view)
            continue;
        if (!view->scene())
            addItem(view);
        view->setSelected(true);
    }
    blockSignals(blocked);
    Q_EMIT selectionChanged();
}

// The overview's counterpart: previews of the given sheets are selected, the others are not, and
// one signal tells of the result. Outside the overview the call changes nothing.
void GraphicsScene::selectItems(const QList<Sheet*>& sheets)
{
    if (mDisplayMode != DisplayModeOverview || !mOverviewDisplay)
        return;
    const bool blocked = blockSignals(true);
    clearSelection();
    const QList<PreviewSheetGraphics*> previews = mOverviewDisplay->previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews)
        preview->setSelected(sheets.contains(preview->sheet()));
    blockSignals(blocked);
    Q_EMIT selectionChanged();
}

// Clears silently and then sends at most one signal: through the overload for providers in sheet
// mode, or here when objects were given or a selection was lost. An empty list with nothing
// selected therefore sends none.
void GraphicsScene::selectItems(const QList<PropertyObserver*>& objects)
{
    const bool hadSelection = !selectedItems().isEmpty();
    const bool blocked = blockSignals(true);
    clearSelection();
    blockSignals(blocked);
    QList<GraphicsProvider*> providers;
    for (PropertyObserver* object : objects) {
        // A cross-cast between two base classes of the same object, so it needs the run-time type;
        // objects that are no provider are left out.
        if (auto* provider = dynamic_cast<GraphicsProvider*>(object))
            providers.append(provider);
    }
    if (!providers.isEmpty() && mDisplayMode == DisplayModeSheet)
        selectItems(providers);
    else if (!objects.isEmpty() || hadSelection)
        Q_EMIT selectionChanged();
}

// The list can be shorter than the selection, as previews without an orbit are skipped. It follows
// the order of sortPreviewSheets() and not the order of selection.
QList<SheetOrbit*> GraphicsScene::selectedSheetOrbits() const
{
    QList<SheetOrbit*> orbits;
    if (!mOverviewDisplay)
        return orbits;
    QList<PreviewSheetGraphics*> previews = mOverviewDisplay->selectedPreviewSheets();
    OverviewDisplayGraphics::sortPreviewSheets(previews);
    for (PreviewSheetGraphics* preview : std::as_const(previews)) {
        // A preview selected out of view (a range or all of them) may not have made it yet.
        SheetOrbit* sheetOrbit = preview->sheetOrbit();
        if (!sheetOrbit) {
            qDebug() << "orbit is null";
            continue;
        }
        orbits.append(sheetOrbit);
    }
    return orbits;
}

SelectionActor* GraphicsScene::curSelectionActor() const
{
    if (mDisplayMode != DisplayModeSheet || !mProject)
        return nullptr;
    const SheetOrbit* current = orbit(mProject->currentSheet());
    return current ? current->selectionActor() : nullptr;
}

// The list is not looked at: a change of selection ends editing, whatever is selected now.
void GraphicsScene::onSceneSelectionChanged(QList<ItemGraphics*>)
{
    unsetEditingItemGraphics();
}

// --- Edit mode --------------------------------------------------------------------------------

void GraphicsScene::setEditingItemGraphics(ItemGraphics* view, const QPointF& pos, bool selectText)
{
    // Covers null for null as well, so unsetEditingItemGraphics() sends no signal when nothing is
    // edited.
    if (view == mEditItemGraphics.data())
        return;
    // Leaving or entering edit mode may run other input; the view can be gone afterwards.
    const QPointer<ItemGraphics> entering(view);
    // The member is cleared before setEditing(false), so a nested request to end editing returns
    // at once. The destroyed signal is disconnected because its slot clears the member for
    // whichever view is edited by then: a late end of the old view would wipe out the new one.
    if (ItemGraphics* previous = mEditItemGraphics) {
        disconnect(previous, &QObject::destroyed, this, &GraphicsScene::onEditingItemGraphicsDeleted);
        mEditItemGraphics = nullptr;
        previous->setEditing(false, pos, selectText);
    }
    mEditItemGraphics = nullptr;
    // Runs while the member is still null, so a handler that ends editing on a selection change
    // finds nothing to end.
    if (entering && mDisplayMode == DisplayModeSheet && qobject_cast<BackGroundImageGraphics*>(entering))
        clearSelection();
    if (entering) {
        mEditItemGraphics = entering;
        connect(entering, &QObject::destroyed, this, &GraphicsScene::onEditingItemGraphicsDeleted);
        entering->setEditing(true, pos, selectText);
    }
    // The guarded pointer is tested again because setEditing(true) above may have led to the
    // view's deletion.
    if (entering && mDisplayMode == DisplayModeSheet && qobject_cast<TextItemGraphics*>(entering)) {
        if (SelectionActor* actor = curSelectionActor())
            actor->setEditingItem(entering);
    }
    Q_EMIT editItemGraphicsChanged();
}

void GraphicsScene::unsetEditingItemGraphics()
{
    setEditingItemGraphics(nullptr, QPointF(0.0, 0.0), false);
}

void GraphicsScene::onEditingItemGraphicsDeleted()
{
    mEditItemGraphics = nullptr;
}

// --- Next item, moves and groups --------------------------------------------------------------

bool GraphicsScene::selectNextItem(QList<Item*> skip)
{
    if (mDisplayMode != DisplayModeSheet)
        return false;
    const SheetGraphics* sheetView = currentSheetGraphics();
    const Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    if (!sheet)
        return false;
    QList<Item*> candidates;
    const auto collect = [&](const char* className) {
        const QList<Item*> found = sheet->itemsOfType<Item>(QLatin1String(className));
        for (Item* item : found)
            candidates.append(item);
    };
    // Images come first. Texts, stickers and lines join only when skip is empty, as it is for the
    // Tab key; with a skip list only images are searched.
    collect("ImageItem");
    if (skip.isEmpty()) {
        collect("TextItem");
        collect("StickerItem");
        collect("LineItem");
    }

    // Serves as the start and as the wrap-around. With candidates A, B, C and an empty skip list,
    // a selected B leads to C, while a selected C ends the loop without a find and leads back to
    // A; so does an empty selection.
    Item* next = candidates.value(0);
    QList<Item*> selected;
    const QList<ItemGraphics*> selectedViews = selectedItemGraphics();
    for (ItemGraphics* view : selectedViews)
        selected.append(view->item());
    if (!selected.isEmpty()) {
        const int at = candidates.indexOf(selected.first());
        if (at >= 0) {
            for (int i = at + 1; i < candidates.size(); ++i) {
                Item* candidate = candidates.at(i);
                // With a skip list, a box behind the selected one is taken only if it is empty and
                // not listed.
                if (skip.isEmpty() || (!candidate->hasContent() && !skip.contains(candidate))) {
                    next = candidate;
                    break;
                }
            }
        }
    }
    if (!next)
        return false;
    unsetEditingItemGraphics();
    selectItems(QList<Item*>{next});
    // The Return key starts editing on the pressed item, so the newly selected one has to take
    // that place as if it had been clicked.
    mPressedItemGraphics = itemViewOf(next, this);
    return true;
}

// Moves all the items or none: a single null or fixed item returns before any position has
// changed. A delta of (5, 0) shifts each item by 5 to the right, and the macro makes that one undo
// step.
void GraphicsScene::adjustSelectedItemPosition(const QList<Item*>& items, const QPointF& delta)
{
    if (items.isEmpty() || !mProject)
        return;
    for (const Item* item : items) {
        if (!item || !item->canStartGeometryChange())
            return;
    }
    // Editing ends before the macro opens, so changes caused by leaving it stay out of this undo
    // step.
    unsetEditingItemGraphics();
    mProject->beginMacro(tr("Item position changed"));
    for (Item* item : items)
        item->setPos(item->pos() + delta);
    mProject->endMacro();
}

// Fixed boxes in the selection are left out and do not stop the grouping, but fewer than two
// movable ones make no group.
void GraphicsScene::onGroupItems()
{
    if (!isEditorScene() || !mProject)
        return;
    unsetEditingItemGraphics();
    QList<Item*> movable;
    const QList<ItemGraphics*> views = selectedItemGraphics();
    for (ItemGraphics* view : views) {
        if (view->item() && view->item()->canStartGeometryChange())
            movable.append(view->item());
    }
    if (movable.size() < 2)
        return;
    mProject->undoStack()->push(new ItemGroupUndoCommand(movable, nullptr, this, ItemGroupUndoCommand::CreateGroup));
}

// Acts only when the selection is exactly one box and that box is a group; two selected groups are
// left as they are.
void GraphicsScene::onUnGroupItems()
{
    if (!isEditorScene() || !mProject)
        return;
    unsetEditingItemGraphics();
    const QList<ItemGraphics*> views = selectedItemGraphics();
    if (views.size() != 1)
        return;
    auto* group = qobject_cast<ItemGroup*>(views.first()->item());
    if (!group)
        return;
    mProject->undoStack()->push(new ItemGroupUndoCommand({}, group, this, ItemGroupUndoCommand::DestroyGroup));
}

// Gives the double-clicked picture to every selected image box. A selected item without a box
// behind it ends the call before any image is registered, since collecting is finished before the
// first change; selected boxes of other kinds are ignored.
void GraphicsScene::indexDoubleClicked(LinkInformation info)
{
    if (mDisplayMode != DisplayModeSheet)
        return;
    const QList<QGraphicsItem*> selected = selectedItems();
    QList<ImageItem*> images;
    for (QGraphicsItem* graphicsItem : selected) {
        ItemGraphics* view = itemViewOf(graphicsItem);
        if (!view || !view->item())
            return;
        if (auto* image = qobject_cast<ImageItem*>(view->item()))
            images.append(image);
    }
    if (images.isEmpty())
        return;
    QList<Item*> filled;
    for (ImageItem* image : std::as_const(images)) {
        image->registerImageUrlAsync(info.highRes, false, false);
        filled.append(image);
    }
    // Naming the filled boxes keeps the search behind the selection from picking them, even while
    // hasContent() is still false for a picture that loads.
    selectNextItem(filled);
}

// --- Input ------------------------------------------------------------------------------------

bool GraphicsScene::animationGuard(QEvent* event) const
{
    // A true result tells the handler to stop. The event is accepted as well, so Qt treats it as
    // dealt with and does not offer it elsewhere.
    if (!isEditorScene() || mDisplayMode == DisplayModeEffect || !isAnimationRunning())
        return false;
    event->accept();
    return true;
}

// Uses up mouse and menu events while the print preview is on, so boxes can be neither pressed nor
// edited. Works like animationGuard().
bool GraphicsScene::previewGuard(QEvent* event) const
{
    if (!UserDefault::instance()->_previewDrawingMode())
        return false;
    event->accept();
    return true;
}

// The start point alone decides. A press without any move therefore counts as a line already, and
// the end point needs no test.
bool GraphicsScene::hasGuideLine() const
{
    return !(sameCoordinate(mGuideLineStart.x(), kNoGuidePoint.x())
             && sameCoordinate(mGuideLineStart.y(), kNoGuidePoint.y()));
}

void GraphicsScene::resetGuideLine()
{
    mLineDrawingMode = false;
    mGuideLineStart = kNoGuidePoint;
    mGuideLineEnd = kNoGuidePoint;
}

bool GraphicsScene::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Tab has to be caught here because QGraphicsScene::event() can use it to move the focus
        // before keyPressEvent() sees it. While an item is edited the key goes on, so a text can
        // take it.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && !mEditItemGraphics) {
            event->accept();
            selectNextItem({});
            return true;
        }
        break;
    case QEvent::GraphicsSceneContextMenu:
        // The text cursor is placed before the base class delivers the event, so the menu opens
        // with the cursor already under the pointer.
        if (auto* text = qobject_cast<TextItemGraphics*>(mEditItemGraphics.data()))
            text->setCursorForPosition(static_cast<QGraphicsSceneContextMenuEvent*>(event)->scenePos(), true);
        break;
    case QEvent::Leave:
        // When the pointer leaves, an unfinished line is dropped and not added to the sheet.
        resetGuideLine();
        update();
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

void GraphicsScene::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsScene::dragLeaveEvent(event);
    // The toolkit tells only the item the drag was over; the drop feedback must go in any case.
    for (DragDropActor* actor : mDragDropActors) {
        if (actor)
            actor->dragLeaveFromScene();
    }
}

void GraphicsScene::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Control only arms the zoom mode; the key is not used up and still runs through the cases
    // below.
    if (!mEditItemGraphics && (event->modifiers() & Qt::ControlModifier) && !ApplicationDefault::isThemePackVersion())
        mZoomMode = true;
    bool handled = false;
    if (mDisplayMode == DisplayModeSheet) {
        if (!mEditItemGraphics && key == Qt::Key_L && mDrawingView) {
            mLineDrawingMode = true;
            // Setting the drag mode already in force does nothing in Qt. The detour over NoDrag
            // makes a real change, which ends a rubber band being pulled, and leaves the usual
            // mode in place.
            mDrawingView->setDragMode(QGraphicsView::NoDrag);
            mDrawingView->setDragMode(QGraphicsView::RubberBandDrag);
            event->accept();
            return;
        }
        // Escape during a drag puts the box back; any other key ends the drag as one step first.
        if (key == Qt::Key_Escape && mGeometryChangeItemGraphics) {
            mGeometryChangeItemGraphics->handleKeyPressGeometryChange(nullptr, event);
            return;
        }
        unsetGeometryChangeItemGraphics();
        const QList<ItemGraphics*> selected = selectedItemGraphics();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (ItemGraphics* edited = mEditItemGraphics) {
                // Compares the exact class, which qobject_cast would not do: Return ends the
                // editing of a plain image box, while texts and classes derived from the image
                // view are left to receive the key themselves.
                if (edited->metaObject() == &ImageItemGraphics::staticMetaObject) {
                    unsetEditingItemGraphics();
                    handled = true;
                }
            } else if (selectedItems().size() == 1 && mPressedItemGraphics && mPressedItemGraphics->item()
                       && mPressedItemGraphics->item()->canSwitchToEditMode()) {
                ItemGraphics* view = mPressedItemGraphics;
                setEditingItemGraphics(view, view->scenePos(), true);
                handled = true;
            }
        } else if (key == Qt::Key_Escape) {
            // Each Escape takes back one level: first editing, then the print preview, then the
            // selection. Only the first counts as handled, so in the other two cases the key goes
            // on.
            if (mEditItemGraphics) {
                unsetEditingItemGraphics();
                handled = true;
            } else if (UserDefault::instance()->_previewDrawingMode()) {
                UserDefault::instance()->_setPreviewDrawingMode(false);
            } else {
                clearSelection();
            }
        } else if (!mEditItemGraphics) {
            if (!(event->modifiers() & Qt::AltModifier)) {
                // One view's move carries the whole selection: handing the key to every selected
                // view would nudge the selection once per view, in as many undo steps.
                for (ItemGraphics* view : selected) {
                    if (view->handleKeyPressGeometryChange(nullptr, event))
                        break;
                }
                // A selection claims the key even when no view had a use for it, so Qt's own key
                // handling does not run as well.
                handled = !selected.isEmpty();
            } else if (ApplicationDefault::isThemePackVersion() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                const int step = key == Qt::Key_Up ? 1 : -1;
                QList<Item*> texts;
                QList<Item*> images;
                for (ItemGraphics* view : selected) {
                    if (qobject_cast<TextItemGraphics*>(view))
                        texts.append(view->item());
                    else if (qobject_cast<ImageItemGraphics*>(view))
                        images.append(view->item());
                }
                // Texts and images get a macro each, so a mixed selection takes two undo steps and
                // a selection of one kind takes one.
                for (const QList<Item*>& kind : {texts, images}) {
                    if (kind.isEmpty() || !mProject)
                        continue;
                    mProject->beginMacro(tr("type number changed"));
                    // The number never drops below 1: Down at 1 gives max(1, 0), which is 1, while
                    // Up at 1 gives 2.
                    for (Item* item : kind)
                        item->setProperty("typeNumber", std::max(1, item->property("typeNumber").toInt() + step));
                    mProject->endMacro();
                }
                handled = true;
            }
        }
    } else if (mDisplayMode == DisplayModeOverview && mOverviewDisplay) {
        static const QList<int> overviewKeys = {Qt::Key_Return, Qt::Key_Left, Qt::Key_Up,
                                                Qt::Key_Right,  Qt::Key_Down, Qt::Key_D};
        if (overviewKeys.contains(key)) {
            mOverviewDisplay->handleKeyEvent(event);
            handled = true;
        }
    }
    if (handled) {
        event->accept();
        return;
    }
    // In the print preview, keys not handled above end here, so no focused item receives them.
    if (UserDefault::instance()->_previewDrawingMode()) {
        event->accept();
        return;
    }
    QGraphicsScene::keyPressEvent(event);
}

void GraphicsScene::keyReleaseEvent(QKeyEvent* event)
{
    // Releasing any key ends both modes, not only the key that began them. A line already started
    // goes on, because the move and release handlers look at its start point and not at the mode.
    mZoomMode = false;
    mLineDrawingMode = false;
    if (mDrawingView) {
        mDrawingView->viewport()->setCursor(Qt::ArrowCursor);
        mDrawingView->setDragMode(QGraphicsView::RubberBandDrag);
    }
    if (ItemGraphics* view = mGeometryChangeItemGraphics) {
        if (GeometryChanger* changer = view->geometryChanger())
            changer->handleKeyPress(event);
    }
    QGraphicsScene::keyReleaseEvent(event);
}

// Returns 1 for the strip to the next sheet, -1 for the previous one and 0 for neither, so the
// result can be used directly as a condition.
int GraphicsScene::switchPageStripAt(const QPointF& scenePos) const
{
    if (!mSwitchPageDisplay)
        return 0;
    // The next strip wins where both overlap (a very narrow view).
    if (mSwitchPageDisplay->nextSheetSceneRect().contains(scenePos))
        return 1;
    if (mSwitchPageDisplay->previousSheetSceneRect().contains(scenePos))
        return -1;
    return 0;
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Comes before the guards, because previewGuard() would use up the very click on the ribbon
    // that leaves the preview.
    if (handlePreviewDrawingModeIndicatorMouseEvent(event))
        return;
    if (animationGuard(event) || previewGuard(event))
        return;
    // The strips switch the sheet before any item sees the press, shown or not.
    if (event->button() == Qt::LeftButton && mDisplayMode == DisplayModeSheet && !mEditItemGraphics) {
        if (const int strip = switchPageStripAt(event->scenePos())) {
            if (DrawingProjectWidget* widget = drawingProjectWidget()) {
                if (strip > 0)
                    widget->onNextSheetButtonClicked();
                else
                    widget->onPrevSheetButtonClicked();
            }
            event->accept();
            return;
        }
    }
    if (mDrawingView) {
        const Product* product = mProject ? mProject->product() : nullptr;
        // With a disabled product a press that gets this far goes to the format change and not to
        // the boxes.
        if (product && product->productDisabled()) {
            DocumentManager::instance()->onFormatChange();
            event->accept();
            return;
        }
        if (mLineDrawingMode) {
            mGuideLineStart = event->scenePos();
            mGuideLineEnd = event->scenePos();
            event->accept();
            return;
        }
    }
    if (ItemGraphics* edited = mEditItemGraphics) {
        auto* text = qobject_cast<TextItemGraphics*>(edited);
        TextItemContentGraphics* content = text ? text->contentGraphics() : nullptr;
        const bool inContent = content && content->contains(content->mapFromScene(event->scenePos()));
        // Gives the text the keyboard focus when the press misses its area; the cases below then
        // decide whether editing goes on.
        if (content && !inContent)
            content->setFocus();
        // Embedded widgets can lie outside the edited box, so a press on one of them must not end
        // the editing.
        bool overProxy = false;
        const QList<QGraphicsItem*> under = items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder,
                                                  viewportTransform());
        for (QGraphicsItem* graphicsItem : under) {
            if (dynamic_cast<QGraphicsProxyWidget*>(graphicsItem)) {
                overProxy = true;
                break;
            }
        }
        // The press that ends editing is used up, so it does not also select or drag what lies
        // under the pointer.
        if (!edited->contains(edited->mapFromScene(event->scenePos())) && !overProxy) {
            unsetEditingItemGraphics();
            event->accept();
            return;
        }
        if (text) {
            if (!inContent) {
                event->accept();
                return;
            }
            if (tryToSetTextCursor(event))
                return;
        }
    }
    // Kept beyond this event: a double click or the Return key starts editing on this item. It is
    // null when nothing relevant was hit, which also clears an older value.
    mPressedItemGraphics = hitTestItemGraphics(event->scenePos());
    // Stops before the base class, whose press handling may clear the selection that a context
    // menu is about to act on. The pressed item is already noted at this point.
    if (event->buttons() & Qt::RightButton) {
        event->accept();
        return;
    }
    // A press with Shift in the overview is left to the overview root, as Qt's own handling knows
    // nothing of the order of sheets.
    if (mDisplayMode == DisplayModeOverview && (event->modifiers() & Qt::ShiftModifier) && mOverviewDisplay) {
        mOverviewDisplay->handleMouseEvent(event);
        event->accept();
        return;
    }
    QGraphicsScene::mousePressEvent(event);
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // While a line is drawn, a move only shifts its end and reaches no item. The line is painted
    // in the foreground and is no item, so the scene must be told to repaint.
    if (hasGuideLine()) {
        mGuideLineEnd = event->scenePos();
        event->accept();
        update();
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (animationGuard(event) || previewGuard(event))
        return;
    // The line is added before the reset, because addGuideLineItem() reads both points from the
    // members.
    if (mDrawingView && hasGuideLine()) {
        mGuideLineEnd = event->scenePos();
        addGuideLineItem();
        resetGuideLine();
        update();
    }
    // Releasing the mouse ends a running drag as one undo step.
    unsetGeometryChangeItemGraphics();
    QGraphicsScene::mouseReleaseEvent(event);
}

void GraphicsScene::addGuideLineItem()
{
    SheetGraphics* sheetView = currentSheetGraphics();
    Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    if (!sheet || !sheet->currentLayer() || !mProject) {
        qInfo() << "GraphicsScene: no sheet takes the drawn line";
        return;
    }
    // The points were taken in scene coordinates, while the line belongs to the sheet, so both are
    // mapped into the sheet view's own system.
    const QPointF from = sheetView->mapFromScene(mGuideLineStart);
    const QPointF to = sheetView->mapFromScene(mGuideLineEnd);
    DocumentManager* manager = DocumentManager::isInitialized() ? DocumentManager::instance() : nullptr;
    if (manager && manager->activeProject() == mProject && manager->drawingProjectWidget(mProject)) {
        // The workspace's handler places the line as one undo step.
        DocumentManager::addLineItem(from, to);
        return;
    }
    // An editor outside a workspace: the sheet shown takes the line, also as one undo step.
    Layer* layer = sheet->currentLayer();
    LineItem* line = DocumentManager::lineItemForDrawnLine(from, to);
    // The item count as index puts the line at the end of the layer: with three items there, it
    // goes in at index 3.
    mProject->undoStack()->push(new AddItemUndoCommand(line, layer, int(layer->items().size())));
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (animationGuard(event) || previewGuard(event))
        return;
    // Qt delivers the second press of a quick pair as a double click. It is used up here, so the
    // pair switches one sheet only and the box under the strip does not enter edit mode.
    if (switchPageStripAt(event->scenePos()) != 0) {
        event->accept();
        return;
    }
    ItemGraphics* pressed = mPressedItemGraphics;
    if (mDisplayMode == DisplayModeSheet && pressed && pressed->item() && pressed->item()->canSwitchToEditMode()
        && pressed != mEditItemGraphics.data()) {
        setEditingItemGraphics(pressed, event->scenePos(), true);
        event->accept();
        return;
    }
    if (!tryToSetTextCursor(event))
        QGraphicsScene::mouseDoubleClickEvent(event);
}

// Serves left clicks that miss the edited text's area: they still move its cursor. It returns
// false for a point inside the area, so the caller lets the item take the event itself, and also
// when no text is edited. An empty text gets its style format applied, as there is no position to
// choose.
bool GraphicsScene::tryToSetTextCursor(QGraphicsSceneMouseEvent* event)
{
    auto* text = qobject_cast<TextItemGraphics*>(mEditItemGraphics.data());
    TextItemContentGraphics* content = text ? text->contentGraphics() : nullptr;
    if (!content || event->button() != Qt::LeftButton)
        return false;
    if (content->sceneBoundingRect().contains(event->scenePos()))
        return false;
    if (!content->document()->isEmpty()) {
        if (!content->textCursor().isNull()) {
            content->setCursorForPos(event->scenePos());
            // The word is selected from the cursor position just set, so this has to follow
            // setCursorForPos().
            if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
                QTextCursor cursor = content->textCursor();
                cursor.select(QTextCursor::WordUnderCursor);
                content->setTextCursor(cursor);
            }
        }
    } else {
        content->applyStyleFormat();
    }
    event->accept();
    return true;
}

void GraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (animationGuard(event) || previewGuard(event))
        return;
    if (!isEditorScene()) {
        QGraphicsScene::contextMenuEvent(event);
        return;
    }
    // The print preview shows no menu.
    event->accept();
    if (!mIsInPreviewMode && DocumentManager::isInitialized())
        DocumentManager::instance()->actionHandler()->showContextMenu(event);
}

// --- Print-preview ribbon and guide line ------------------------------------------------------

QPainterPath GraphicsScene::previewDrawingModeIndicatorHitArea() const
{
    // The same band as the painted label, first turned by 45 degrees and then moved to the right
    // edge: a viewport 1000 wide gives an offset of 785. Rectangle, angle and offset must stay
    // equal to those used for painting, or clicks miss the visible ribbon.
    QPainterPath band;
    band.addRect(QRectF(0.0, -45.0, kRibbonBandLength, 30.0));
    QTransform placement;
    placement.translate(mDrawingView ? mDrawingView->viewport()->width() - kRibbonSide : 0, 0.0);
    placement.rotate(45.0);
    return placement.map(band);
}

bool GraphicsScene::handlePreviewDrawingModeIndicatorMouseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditorScene() || !mDrawingView || !UserDefault::instance()->_previewDrawingMode()
        || !UserDefault::instance()->_useOpenGL())
        return false;
    // Tested in viewport pixels and not in scene coordinates, because the ribbon stays in its
    // corner however the scene is scrolled or zoomed.
    const QPointF inViewport = mDrawingView->viewport()->mapFromGlobal(event->screenPos());
    if (!previewDrawingModeIndicatorHitArea().contains(inViewport))
        return false;
    event->ignore();
    if (event->type() == QEvent::GraphicsSceneMousePress)
        UserDefault::instance()->_setPreviewDrawingMode(false);
    return true;
}

void GraphicsScene::paintPreviewDrawingModeIndicator(QPainter* painter)
{
    QImage*& image = ribbonImage();
    // Painted once and then kept, so a new selection colour or language shows only after cleanup()
    // has dropped the image.
    if (!image) {
        image = new QImage(kRibbonSide, kRibbonSide, QImage::Format_ARGB32_Premultiplied);
        image->fill(Qt::transparent);
        paintRibbon(*image);
    }
    if (!mDrawingView)
        return;
    painter->save();
    // Without the scene's transform the image is placed in viewport pixels, free of scrolling and
    // zoom; restore() brings the transform back for whatever is painted next.
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(mDrawingView->viewport()->width() - kRibbonSide, 0.0), *image);
    painter->restore();
}

// During a paint pass this is the value stored by drawBackground(), so the items of one pass share
// one ratio. Outside a pass the stored value is 0 and the manager is asked directly.
double GraphicsScene::devicePixmapRatio() const
{
    return mPassPixmapRatio > 0.0 ? mPassPixmapRatio : DocumentManager::devicePixmapRatio();
}

void GraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    // Items are painted between the background and the foreground of one pass.
    mPassPixmapRatio = DocumentManager::devicePixmapRatio();
    // The ratio is stored before this early return, since the items need it whether or not a
    // background is drawn.
    if (isBackgroundHiddenByPaper(painter, rect))
        return;
    QGraphicsScene::drawBackground(painter, rect);
}

// Saves the background fill when the current sheet's paper would cover it completely. Each test
// that fails leads to false and so to a normal fill, which costs time but leaves no unpainted
// pixels.
bool GraphicsScene::isBackgroundHiddenByPaper(QPainter* painter, const QRectF& rect) const
{
    // Only where the paper's own fill replaces every covered pixel whatever lay under it.
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    // Without a brush there is no fill to save, and a translucent painter or another composition
    // mode would let what lies under the paper show through.
    if (!engine || engine->type() != QPaintEngine::Raster || backgroundBrush().style() == Qt::NoBrush
        || painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // A kept background is drawn once for many passes.
    const QList<QGraphicsView*> shown = views();
    // Skipping the fill would store a gap in the view's cached background, and the gap would show
    // as soon as the paper moved.
    for (const QGraphicsView* view : shown) {
        if (view->cacheMode() & QGraphicsView::CacheBackground)
            return false;
    }
    const SheetGraphics* paper = currentSheetGraphics();
    if (!paper || paper->scene() != this || !paper->isVisible() || paper->effectiveOpacity() != 1.0)
        return false;
    // Painted directly, unclipped by anything around it.
    for (const QGraphicsItem* item = paper; item; item = item->parentItem()) {
        // A clip on an ancestor could cut the paper, but the paper's own clip flag is let through
        // because it affects its children only.
        if (item->graphicsEffect() || item->cacheMode() != QGraphicsItem::NoCache
            || (item != paper && (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)))
            return false;
    }
    const QRectF paperRect = paper->opaquePaperRect();
    const QTransform device = painter->deviceTransform();
    const QTransform onDevice = paper->deviceTransform(device);
    // Beyond moving and scaling, a mapped rectangle is no longer parallel to the pixels, and
    // mapRect() would return a bounding box larger than the paper.
    if (paperRect.isEmpty() || device.type() > QTransform::TxScale || onDevice.type() > QTransform::TxScale)
        return false;
    // The pixels the paper covers whole, and every pixel the fill of rect may touch.
    const QRectF covered = onDevice.mapRect(paperRect);
    // Rounds inwards, as half-covered edge pixels do not count. Paper from 10.4 to 200.6 covers
    // the pixels 11 to 199 whole: ceil gives 11, floor gives 200, and QRect's right edge is
    // inclusive. The fill is rounded outwards, so one that starts at 10.6 touches pixel 10 and the
    // background is drawn.
    const QRect whole(QPoint(int(std::ceil(covered.left())), int(std::ceil(covered.top()))),
                      QPoint(int(std::floor(covered.right())) - 1, int(std::floor(covered.bottom())) - 1));
    const QRect touched = device.mapRect(rect).toAlignedRect();
    return !whole.isEmpty() && whole.contains(touched);
}

void GraphicsScene::drawForeground(QPainter* painter, const QRectF& rect)
{
    // The items of this pass are done, so the stored ratio is dropped and later calls ask the
    // manager again.
    mPassPixmapRatio = 0.0;
    if (isEditorScene()) {
        const bool animating = (mDisplayMode == DisplayModeOverview || mDisplayMode == DisplayModeSheet)
            && mDrawingView && mDrawingView->isAnimating();
        if (UserDefault::instance()->_useOpenGL() && mIsInPreviewMode && !mIsRenderingSnapshot
            && mDisplayMode != DisplayModeNone && !animating)
            paintPreviewDrawingModeIndicator(painter);
        if (hasGuideLine()) {
            painter->save();
            // The pen is about 2.83 scene units wide and not cosmetic, so the line grows with the
            // zoom like the content around it.
            painter->setPen(QPen(Qt::cyan, 72.0 / 25.4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->drawLine(mGuideLineStart, mGuideLineEnd);
            painter->restore();
        }
    }
    QGraphicsScene::drawForeground(painter, rect);
}

// --- Sheet moves ------------------------------------------------------------------------------

QPixmap GraphicsScene::pixmapForSheetMove(const QList<Sheet*>& sheets) const
{
    if (sheets.isEmpty() || !sheets.first())
        return QPixmap();
    // However many sheets are dragged, only the first one is pictured.
    return QPixmap::fromImage(sheets.first()->createThumbnail(QSizeF(50.0, 50.0), PaintContextThumbnail));
}

void GraphicsScene::initiateSheetMove(Sheet* sheet, QGraphicsSceneMouseEvent*)
{
    if (mDisplayMode != DisplayModeOverview || !mProject || !mOverviewDisplay)
        return;
    QList<Sheet*> sheets;
    const QList<PreviewSheetGraphics*> previews = mOverviewDisplay->selectedPreviewSheets();
    for (PreviewSheetGraphics* preview : previews)
        sheets.append(preview->sheet());
    // The sheet passed in is dragged along even when its preview is not selected; the test keeps
    // it from being listed twice.
    if (sheet && !sheets.contains(sheet))
        sheets.append(sheet);
    if (!mProject->canChangeIndicesOfSheets(sheets))
        return;
    // The selection comes in no promised order. Sorting before the drag starts also settles which
    // sheet comes first and is therefore pictured.
    sheets = mProject->sortedSheetList(sheets);
    if (sheets.isEmpty())
        return;
    // The drop on the overview moves them, as one undo step.
    DragManager::instance()->startSheetDrag(sheets, pixmapForSheetMove(sheets));
}
