#include "view/actors/DescGraphicsItem.h"

#include "app/Utilities.h"

#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QPainter>

namespace {

struct TextMetrics {
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// Every sheet of a book has its own switchers with the same few captions: each text is
// measured once, until the fonts on offer change.
TextMetrics captionMetrics(const QFont& font, const QString& text)
{
    static QMutex mutex;
    static QHash<QString, TextMetrics> known;
    static const bool watched = callWhenFontsChange([] {
        const QMutexLocker lock(&mutex);
        known.clear();
    });
    Q_UNUSED(watched);
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return *found;
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    const TextMetrics measured{bounds.right() - bounds.left() + 1, metrics.ascent(), metrics.descent()};
    known.insert(text, measured);
    return measured;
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
