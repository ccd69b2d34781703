/*
 * Draws one short caption above a ControlActor's rectangle, at its left edge, centre or right edge
 * depending on the side. The constructor measures the text and sets the anchor point,
 * boundingRect() lays the text box out from that anchor, and paint() centres the text in the same
 * box. The switches over the side have to agree, or the caption no longer lines up with its edge.
 */
#include "view/actors/SheetDescGraphicsItem.h"

#include "view/actors/ControlActor.h"

#include <QFontMetrics>
#include <QPainter>

SheetDescGraphicsItem::SheetDescGraphicsItem(ControlActor* actor, DataTypes::Location side, const QString& text)
    : QGraphicsItem(actor)
    , mSide(side)
    , mText(text)
    , mFont(QStringLiteral("Verdana"))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    mFont.setPixelSize(14);
    const QRect bounds = QFontMetrics(mFont).boundingRect(mText);
    // right() - left() + 1 is the full width of the measured text, and 5 pixels of slack are
    // added. Text bounds of 60 by 11 give a box of 65 by 16.
    mWidth = bounds.right() - bounds.left() + 1 + 5;
    mHeight = bounds.bottom() - bounds.top() + 1 + 5;

    // Placed once: the actor rebuilds its captions when the sheet's geometry changes.
    const QRectF r = actor ? actor->boundingRect() : QRectF();
    // This gap is in the actor's coordinates, so unlike the text it scales with the zoom.
    const double y = r.y() - 3.0;
    switch (mSide) {
    case DataTypes::LocationSheet:
        setPos(r.x() + r.width() * 0.5, y);
        break;
    case DataTypes::LocationRight:
        setPos(r.x() + r.width(), y);
        break;
    case DataTypes::LocationLeft:
        setPos(r.x(), y);
        break;
    default:
        setPos(0.0, y);
        break;
    }
}

SheetDescGraphicsItem::~SheetDescGraphicsItem() = default;

QRectF SheetDescGraphicsItem::boundingRect() const
{
    // The box ends at y 0, so the text stands on the anchor. For a width of 65, x runs from -32.5
    // to 32.5 in the centre, -65 to 0 on the right and 0 to 65 on the left.
    switch (mSide) {
    case DataTypes::LocationSheet:
        return QRectF(-mWidth * 0.5, -mHeight, mWidth, mHeight);
    case DataTypes::LocationRight:
        return QRectF(-mWidth, -mHeight, mWidth, mHeight);
    case DataTypes::LocationLeft:
        return QRectF(0.0, -mHeight, mWidth, mHeight);
    default:
        return QRectF();
    }
}

void SheetDescGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mText.isEmpty())
        return;
    painter->setPen(QColor(QStringLiteral("#b2b2b2")));
    painter->setFont(mFont);
    painter->drawText(boundingRect(), Qt::AlignCenter | Qt::TextDontClip, mText);
}
