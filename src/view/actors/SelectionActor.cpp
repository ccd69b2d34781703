#include "view/actors/SelectionActor.h"

#include "edit/GeometryChanger.h"
#include "view/actors/EditSelectionRect.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/actors/SelectionRect.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

SelectionActor::SelectionActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    if (scene)
        connect(scene, &GraphicsScene::editItemGraphicsChanged, this, &SelectionActor::onEditingItemChanged);
}

SelectionActor::~SelectionActor() = default;

void SelectionActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void SelectionActor::itemGraphicsSelectionChanged(ItemGraphics* view, bool selected)
{
    if (GraphicsScene* scene = graphicsScene()) {
        if (ReferenceLineActor* lines = scene->referenceLineActor())
            lines->clearReferenceLinesSelection();
    }
    if (!view)
        return;
    if (selected) {
        if (!mItemFrames)
            mItemFrames = std::make_unique<QHash<ItemGraphics*, SelectionRect*>>();
        if (!mItemFrames->contains(view)) {
            // Only the first frame of a selection may ever show the tool strip.
            const bool withItemWidget = mItemFrames->isEmpty();
            mItemFrames->insert(view, new SelectionRect(view, withItemWidget, this));
            connect(view, &QObject::destroyed, this, &SelectionActor::onViewDestroyed, Qt::UniqueConnection);
        }
    } else {
        removeItemGraphics(view);
    }
    if (!mItemFrames)
        return;
    const bool single = mItemFrames->size() == 1;
    for (SelectionRect* frame : std::as_const(*mItemFrames)) {
        if (single)
            frame->createItemWidget();
        else
            frame->deleteItemWidget();
    }
}

void SelectionActor::removeItemGraphics(ItemGraphics* view)
{
    if (!mItemFrames || !mItemFrames->contains(view))
        return;
    // A deselection in the middle of a drag keeps what was dragged so far as one undo step.
    if (GeometryChanger* changer = view->geometryChanger())
        changer->finish();
    delete mItemFrames->take(view);
}

namespace {

// The key whose QObject part is the object; the view behind it may be half destroyed.
template <typename View, typename Frame>
View* keyOf(const QHash<View*, Frame*>* table, const QObject* object)
{
    if (!table)
        return nullptr;
    for (auto it = table->cbegin(); it != table->cend(); ++it) {
        if (static_cast<const QObject*>(it.key()) == object)
            return it.key();
    }
    return nullptr;
}

} // namespace

void SelectionActor::onViewDestroyed(QObject* object)
{
    // Only the view's QObject part is left: its key is looked up, nothing is called on it.
    if (ItemGraphics* view = keyOf(mItemFrames.get(), object))
        delete mItemFrames->take(view);
    if (SheetGraphics* view = keyOf(mSheetFrames.get(), object))
        delete mSheetFrames->take(view);
    if (keyOf(mEditFrames.get(), object))
        resetEditingItemGraphics();
}

void SelectionActor::sheetSelectionChanged(SheetGraphics* view, bool selected)
{
    if (!view)
        return;
    if (!selected) {
        removeSheetGraphics(view);
        return;
    }
    if (!mSheetFrames)
        mSheetFrames = std::make_unique<QHash<SheetGraphics*, SelectionRect*>>();
    if (mSheetFrames->contains(view))
        return;
    mSheetFrames->insert(view, new SelectionRect(view, this));
    connect(view, &QObject::destroyed, this, &SelectionActor::onViewDestroyed, Qt::UniqueConnection);
}

void SelectionActor::removeSheetGraphics(SheetGraphics* view)
{
    if (mSheetFrames)
        delete mSheetFrames->take(view);
}

void SelectionActor::setEditingItem(ItemGraphics* view)
{
    resetEditingItemGraphics();
    if (!view)
        return;
    if (mItemFrames) {
        for (SelectionRect* frame : std::as_const(*mItemFrames))
            frame->hide();
    }
    mEditFrames = std::make_unique<QHash<ItemGraphics*, EditSelectionRect*>>();
    mEditFrames->insert(view, new EditSelectionRect(view, this));
    connect(view, &QObject::destroyed, this, &SelectionActor::onViewDestroyed, Qt::UniqueConnection);
}

void SelectionActor::resetEditingItemGraphics()
{
    if (mItemFrames) {
        for (SelectionRect* frame : std::as_const(*mItemFrames))
            frame->show();
    }
    if (mEditFrames)
        qDeleteAll(*mEditFrames);
    mEditFrames.reset();
}

void SelectionActor::onEditingItemChanged()
{
    GraphicsScene* scene = graphicsScene();
    if (!scene || !scene->editingItemGraphics())
        resetEditingItemGraphics();
}

int SelectionActor::count() const
{
    return mItemFrames ? int(mItemFrames->size()) : 0;
}

SelectionRect* SelectionActor::itemFrame(ItemGraphics* view) const
{
    return mItemFrames ? mItemFrames->value(view) : nullptr;
}

SelectionRect* SelectionActor::sheetFrame(SheetGraphics* view) const
{
    return mSheetFrames ? mSheetFrames->value(view) : nullptr;
}

EditSelectionRect* SelectionActor::editFrame() const
{
    return mEditFrames && !mEditFrames->isEmpty() ? *mEditFrames->cbegin() : nullptr;
}

ItemGraphics* SelectionActor::editingItem() const
{
    EditSelectionRect* frame = editFrame();
    return frame ? frame->itemGraphics() : nullptr;
}
