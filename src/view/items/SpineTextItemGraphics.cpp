/*
 * Hands its item to the validating text view and keeps a QPointer to it, so spineTextItem()
 * returns null once the item is destroyed.
 */
#include "view/items/SpineTextItemGraphics.h"

#include "model/page/SpineTextItem.h"

SpineTextItemGraphics::SpineTextItemGraphics(SpineTextItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : InputValidatingTextItemGraphics(item, scene, parent)
    , mSpineTextItem(item)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

SpineTextItemGraphics::~SpineTextItemGraphics() = default;

SpineTextItem* SpineTextItemGraphics::spineTextItem() const
{
    return mSpineTextItem;
}
