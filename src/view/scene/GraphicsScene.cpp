#include "view/scene/GraphicsScene.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "view/actors/HoverActor.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragDropActor.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "view/scene/SwitchPageDisplayGraphics.h"

#include <QDebug>
#include <algorithm>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QImage>

namespace {

// The print-preview ribbon, shared by every editor scene and made when first painted.
QImage*& ribbonImage()
{
    static QImage* image = nullptr;
    return image;
}

} // namespace

GraphicsScene::GraphicsScene(PaintContextType type, QObject* parent)
    : QGraphicsScene(parent)
    , mPaintContextType(type)
{
    init();
    if (type == PaintContextEditor)
        qWarning() << "GraphicsScene: an editor scene needs a drawing view; this one stays empty";
}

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
        if (entry.orbit && entry.orbit->scene() != this)
            delete entry.orbit.data();
    }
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
    mGuideLineStart = QPointF(-10000.0, -10000.0);
    mGuideLineEnd = QPointF(0.0, 0.0);
}

void GraphicsScene::setupForDrawingView()
{
    mOverviewDisplay = new OverviewDisplayGraphics(this);
    addItem(mOverviewDisplay);
    mSheetDisplay = new SheetDisplayGraphics(this);
    addItem(mSheetDisplay);
    mEffectDisplay = new EffectDisplayGraphics(this);
    addItem(mEffectDisplay);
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

    setDisplayMode(mProject->sheets().size() == 1 ? DisplayModeSheet : DisplayModeOverview, false);

    connect(mProject, &Project::didModifySheetList, this, &GraphicsScene::onProjectDidModifySheetList);
    connect(mProject, &PropertyObserver::propertyDidChange, this, &GraphicsScene::onProjectPropertyDidChange);
    onProjectAutoLayoutDidChange();
    mProgressDisplay->hide();
    mSwitchPageDisplay->hide();
}

bool GraphicsScene::isEditorScene() const
{
    return mPaintContextType == PaintContextEditor;
}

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

SheetOrbit* GraphicsScene::orbit(Sheet* sheet)
{
    if (!sheet)
        return nullptr;
    if (SheetOrbit* existing = static_cast<const GraphicsScene*>(this)->orbit(sheet))
        return existing;
    // An entry left by a dead sheet at this address goes with its orbit.
    const OrbitEntry stale = mOrbits.take(sheet);
    delete stale.orbit.data();
    auto* made = new SheetOrbit(sheet, this, nullptr);
    mOrbits.insert(sheet, OrbitEntry{QPointer<Sheet>(sheet), QPointer<SheetOrbit>(made)});
    return made;
}

SheetOrbit* GraphicsScene::orbit(Sheet* sheet) const
{
    const auto found = mOrbits.constFind(sheet);
    if (found == mOrbits.constEnd() || !found->sheet)
        return nullptr;
    return found->orbit;
}

QList<SheetOrbit*> GraphicsScene::selectedSheetOrbits() const
{
    QList<SheetOrbit*> selected;
    if (!mProject)
        return selected;
    const SheetList sheets = mProject->sheets();
    for (Sheet* sheet : sheets) {
        SheetOrbit* sheetOrbit = orbit(sheet);
        if (sheetOrbit && sheetOrbit->isSelected())
            selected.append(sheetOrbit);
    }
    return selected;
}

SheetGraphics* GraphicsScene::currentSheetGraphics() const
{
    const SheetOrbit* current = mProject ? orbit(mProject->currentSheet()) : nullptr;
    return current ? current->sheetGraphics() : nullptr;
}

bool GraphicsScene::isAnimationRunning() const
{
    if (!isEditorScene() || mDisplayMode == DisplayModeEffect || !mDrawingView)
        return false;
    return mDrawingView->isAnimating();
}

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

void GraphicsScene::setEditingItemGraphics(ItemGraphics* view, const QPointF& pos, bool selectText)
{
    if (view == mEditItemGraphics.data())
        return;
    mEditItemGraphics = view;
    Q_EMIT editItemGraphicsChanged();
}

void GraphicsScene::cleanup()
{
    delete ribbonImage();
    ribbonImage() = nullptr;
}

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
        mSheetDisplay->clearOrbit();
        for (Sheet* sheet : std::as_const(sheets)) {
            const OrbitEntry entry = mOrbits.take(sheet);
            delete entry.orbit.data();
        }
        mOverviewDisplay->removePreviewSheetGraphics(sheets);
        break;
    case DataTypes::ContainerMove:
        if (!sheets.isEmpty() && mProject)
            mProject->setCurrentSheet(sheets.last());
        break;
    }
    mOverviewDisplay->refreshSheetIndices();
}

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

ItemGraphics* GraphicsScene::geometryChangeItemGraphics() const
{
    return mGeometryChangeItemGraphics;
}

void GraphicsScene::setGeometryChangeItemGraphics(ItemGraphics* view)
{
    mGeometryChangeItemGraphics = view;
}

ItemGraphics* GraphicsScene::hitTestItemGraphics(const QPointF& scenePos) const
{
    const auto takesHits = [](const ItemGraphics* view) { return view->item() && view->item()->isHitTestRelevant(); };
    ItemGraphics* changing = mGeometryChangeItemGraphics;
    if (changing && changing->scene() == this && takesHits(changing)
        && changing->contains(changing->mapFromScene(scenePos)))
        return changing;
    const QList<QGraphicsItem*> hit = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* graphicsItem : hit) {
        auto* view = qobject_cast<ItemGraphics*>(graphicsItem->toGraphicsObject());
        if (view && takesHits(view))
            return view;
    }
    return nullptr;
}

QList<ItemGraphics*> GraphicsScene::selectedItemGraphics() const
{
    QList<ItemGraphics*> views;
    const QList<QGraphicsItem*> selected = selectedItems();
    for (QGraphicsItem* graphicsItem : selected) {
        if (auto* view = qobject_cast<ItemGraphics*>(graphicsItem->toGraphicsObject()))
            views.append(view);
    }
    std::stable_sort(views.begin(), views.end(),
                     [](const ItemGraphics* a, const ItemGraphics* b) { return a->zValue() < b->zValue(); });
    return views;
}

void GraphicsScene::selectItems(const QList<Item*>& items)
{
    clearSelection();
    for (Item* item : items) {
        if (QGraphicsItem* view = item ? item->graphicsItem(this) : nullptr)
            view->setSelected(true);
    }
}

void GraphicsScene::selectItems(const QList<Sheet*>& sheets)
{
    clearSelection();
    // Orbits outside the scene keep their selection through clearSelection().
    const SheetList all = mProject ? mProject->sheets() : SheetList();
    for (Sheet* sheet : all) {
        SheetOrbit* sheetOrbit = orbit(sheet);
        if (!sheetOrbit)
            continue;
        const bool selected = sheets.contains(sheet);
        if (selected)
            sheetOrbit->setFlag(QGraphicsItem::ItemIsSelectable, true);
        sheetOrbit->setSelected(selected);
    }
}

void GraphicsScene::unsetEditingItemGraphics()
{
    setEditingItemGraphics(nullptr, QPointF(0.0, 0.0), false);
}

void GraphicsScene::unsetGeometryChangeItemGraphics()
{
    QPointer<ItemGraphics> previous = mGeometryChangeItemGraphics;
    mGeometryChangeItemGraphics = nullptr;
    if (previous)
        previous->finishGeometryChanges();
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    // Releasing the mouse ends a running drag as one undo step.
    if (ItemGraphics* view = mGeometryChangeItemGraphics)
        view->finishGeometryChanges();
}

void GraphicsScene::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (key == Qt::Key_Escape && mGeometryChangeItemGraphics) {
        mGeometryChangeItemGraphics->handleKeyPressGeometryChange(nullptr, event);
        return;
    }
    if (arrow && !mEditItemGraphics && !mGeometryChangeItemGraphics) {
        // One view's move carries the whole selection: handing the key to every selected view
        // would nudge the selection once per view, in as many undo steps.
        const QList<ItemGraphics*> views = selectedItemGraphics();
        for (ItemGraphics* view : views) {
            if (view->handleKeyPressGeometryChange(nullptr, event))
                return;
        }
    }
    QGraphicsScene::keyPressEvent(event);
}
