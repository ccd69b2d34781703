#include "view/actors/DescGraphicsItem.h"

#include <QFontMetrics>
#include <QPainter>

DescGraphicsItem::DescGraphicsItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mText(text)
    , mFont(QStringLiteral("Verdana"))
{
    mFont.setPixelSize(14);
    const QFontMetrics metrics(mFont);
    const QRect bounds = metrics.boundingRect(mText);
    mWidth = bounds.right() - bounds.left() + 1;
    mHeight = metrics.ascent();
}

DescGraphicsItem::~DescGraphicsItem() = default;

QRectF DescGraphicsItem::boundingRect() const
{
    return QRectF(0.0, 0.0, mWidth, mHeight);
}

void DescGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mText.isEmpty())
        return;
    painter->setPen(QColor(mHovered ? QStringLiteral("#FFFFFF") : QStringLiteral("#b2b2b2")));
    painter->setFont(mFont);
    // The owner places the origin on the baseline it wants.
    painter->drawText(QPointF(0.0, 0.0), mText);
}
