/*
 * Remembers which box is being edited and asks for a repaint when that changes; its paint and
 * sheet selection methods have empty effect.
 */
#include "view/actors/SelectionActor.h"

#include "view/items/ItemGraphics.h"

SelectionActor::SelectionActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

SelectionActor::~SelectionActor() = default;

void SelectionActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void SelectionActor::sheetSelectionChanged(SheetGraphics* view, bool selected)
{
    Q_UNUSED(view);
    Q_UNUSED(selected);
    // The whole-sheet frame comes with the selection frames.
}

void SelectionActor::setEditingItem(ItemGraphics* view)
{
    // The pointer is guarded, so editingItem() gives null once the view has been deleted. Passing
    // null clears it.
    mEditingItem = view;
    update();
}

ItemGraphics* SelectionActor::editingItem() const
{
    return mEditingItem;
}
