/*
 * Draws a speech bubble with a tip at its lower edge, sized from where the item lands on the
 * device. A press does not remove the bubble: it sets two flags that the owner of the fade has to
 * read and act on.
 */
#include "view/sheets/FirstPageHintItem.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// The bubble's reference size; the sheet view scales the item to its width.
constexpr double kHintWidth = 972.0;
constexpr double kHintHeight = 214.0;

} // namespace

FirstPageHintItem::FirstPageHintItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mText(text)
{
    // The hint's face is not shipped; DejaVu Sans stands in for it.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Piloti"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
}

FirstPageHintItem::~FirstPageHintItem() = default;

QRectF FirstPageHintItem::boundingRect() const
{
    return QRectF(0.0, 0.0, kHintWidth, kHintHeight);
}

void FirstPageHintItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // With the world matrix off, coordinates are device pixels. At half scale the box is 486 by
    // 107, which gives a body about 93 high and a text size of about 19.
    const QRectF device = painter->worldTransform().mapRect(boundingRect()).normalized();
    painter->save();
    painter->setWorldMatrixEnabled(false);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double x = device.x();
    const double y = device.y();
    const double w = device.width();
    const double h = device.height();

    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(x, y, w, 0.87 * h), 0.018 * w, 0.018 * w, Qt::AbsoluteSize);
    QPainterPath tip;
    tip.moveTo(x + 0.45 * w, y + 0.87 * h);
    tip.lineTo(x + 0.55 * w, y + 0.87 * h);
    tip.lineTo(x + 0.5 * w, y + h);
    tip.closeSubpath();
    // Joined into one path, body and tip show no antialiased seam between them.
    bubble = bubble.united(tip);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(74, 74, 74));
    painter->drawPath(bubble);

    // A view scaled to nothing would give a font size of 0, which Qt rejects.
    if (0.18 * h > 0.0) {
        QFont font(QStringLiteral("Piloti"));
        font.setPointSizeF(0.18 * h);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(QRectF(x + 0.025 * w, y, 0.95 * w, 0.87 * h),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, mText);
    }
    painter->restore();
}

void FirstPageHintItem::requestFadeOut()
{
    mFadeOutRequested = true;
    mRemoveWhenTransparent = true;
}

void FirstPageHintItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Flags are set before the base class runs, which by default ignores the press on an item that
    // is neither selectable nor movable and so passes it to the item below.
    requestFadeOut();
    QGraphicsItem::mousePressEvent(event);
}
