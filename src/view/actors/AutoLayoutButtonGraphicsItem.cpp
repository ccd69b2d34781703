#include "view/actors/AutoLayoutButtonGraphicsItem.h"

#include "model/page/Sheet.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(PreviewSheetGraphics* preview, DataTypes::Location side)
    : QGraphicsObject(preview)
    , mSheet(preview ? preview->sheet() : nullptr)
    , mPreview(preview)
    , mSide(side)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

AutoLayoutButtonGraphicsItem::~AutoLayoutButtonGraphicsItem() = default;

Sheet* AutoLayoutButtonGraphicsItem::sheet() const
{
    return mSheet;
}

void AutoLayoutButtonGraphicsItem::updatePosition()
{
    if (!mPreview)
        return;
    // Under the thumbnail, at the side the row serves.
    const QRectF frame = mPreview->boundingRect();
    const QRectF thumb = mPreview->thumbGraphics() ? mPreview->thumbGraphics()->rect() : frame;
    const double y = thumb.bottom();
    switch (mSide) {
    case DataTypes::LocationLeft:
        setPos(frame.left(), y);
        break;
    case DataTypes::LocationRight:
        setPos(frame.right() - mIconSize, y);
        break;
    case DataTypes::LocationSheet:
        setPos(frame.center().x() - mIconSize / 2.0, y);
        break;
    }
}

QRectF AutoLayoutButtonGraphicsItem::boundingRect() const
{
    return QRectF(0.0, 0.0, mIconSize, mIconSize);
}

void AutoLayoutButtonGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
