#include "view/actors/DescGraphicsItem.h"

#include "app/Utilities.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

struct TextMetrics {
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// Every sheet of a book has its own switchers with the same few captions: each text is
// measured once.
TextMetrics captionMetrics(const QFont& font, const QString& text)
{
    return cachedForFonts<TextMetrics, TextMetrics>(text, [&font, &text] {
        const QFontMetrics metrics(font);
        const QRect bounds = metrics.boundingRect(text);
        return TextMetrics{bounds.right() - bounds.left() + 1, metrics.ascent(), metrics.descent()};
    });
}

} // namespace

DescGraphicsItem::DescGraphicsItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mText(text)
    , mFont(QStringLiteral("Verdana"))
{
    mFont.setPixelSize(14);
    const TextMetrics metrics = captionMetrics(mFont, mText);
    mWidth = metrics.width;
    mHeight = metrics.ascent;
    mDescent = metrics.descent;
}

DescGraphicsItem::~DescGraphicsItem() = default;

QRectF DescGraphicsItem::boundingRect() const
{
    // The text stands on the origin's baseline, so it reaches up by the ascent and down by the
    // descent: all of it must be repainted when the hover colour changes.
    return QRectF(0.0, -mHeight, mWidth, mHeight + mDescent);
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
