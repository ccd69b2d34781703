/*
 * Draws a thin frame that follows the position, rotation and size of the edited item. Position and
 * rotation are copied in onUpdatePickers, while the size is read from the item whenever
 * boundingRect is called. Property changes, content changes and zoom changes all lead to
 * onUpdatePickers. Each method looks the item up again through the guarded view pointer and copes
 * with its absence.
 */
#include "view/actors/EditSelectionRect.h"

#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "text/ShapePath.h"
#include "view/items/ItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QPainter>
#include <QPen>

EditSelectionRect::EditSelectionRect(ItemGraphics* itemView, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mItemView(itemView)
{
    // Called from a constructor, so this class's own version runs even if a subclass overrides it.
    onUpdatePickers();
    Item* item = itemView ? itemView->item() : nullptr;
    if (item) {
        if (RootPropertyObserver* root = item->rootPropertyObserver())
            connect(root, &PropertyObserver::propertyDidChange, this, &EditSelectionRect::onPropertyDidChange);
        if (Project* project = item->project())
            connect(project, &Project::contentOfItemsChanged, this, &EditSelectionRect::onUpdatePickers);
    }
    if (SheetGraphics* sheetView = itemView ? itemView->sheetGraphics() : nullptr)
        connect(sheetView, &SheetGraphics::scaleChanged, this, &EditSelectionRect::onUpdatePickers);
}

EditSelectionRect::~EditSelectionRect() = default;

QRectF EditSelectionRect::boundingRect() const
{
    const Item* item = mItemView ? mItemView->item() : nullptr;
    // Without an item the rectangle is empty, so the frame takes up no area.
    return item ? QRectF(QPointF(0.0, 0.0), item->size()) : QRectF();
}

void EditSelectionRect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mItemView)
        return;
    painter->save();
    // Width 0 makes a cosmetic pen: the line stays one pixel wide at any zoom.
    painter->setPen(QPen(QColor(0x00, 0x00, 0xFF), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->restore();
}

void EditSelectionRect::onUpdatePickers()
{
    const Item* item = mItemView ? mItemView->item() : nullptr;
    prepareGeometryChange();
    if (!item)
        return;
    setPos(item->pos());
    setRotation(item->rotation());
}

void EditSelectionRect::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant, QVariant)
{
    Item* item = mItemView ? mItemView->item() : nullptr;
    if (!item)
        return;
    // Fetched anew for each notification, so after the item changes its style, the observer is
    // compared with the new one.
    ItemStyle* style = item->itemStyle();
    if (observer == item) {
        if (key == PropertyKeys::isEditing || key == PropertyKeys::rotation || key == PropertyKeys::size
            || key == PropertyKeys::pos || key == PropertyKeys::itemStyle)
            onUpdatePickers();
    } else if (style && observer == style) {
        // From the style only a replaced shape path matters; from the path itself, below, any
        // change does.
        if (key == PropertyKeys::shapePath)
            onUpdatePickers();
    } else if (style && style->shapePath() && observer == style->shapePath()) {
        onUpdatePickers();
    }
}
