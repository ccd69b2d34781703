#include "view/items/WarningOverlayGraphics.h"

#include "model/page/Item.h"
#include "model/styles/DefaultItemStyle.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/PaintContext.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

WarningOverlayGraphics::WarningOverlayGraphics(ItemGraphics* view)
    : QGraphicsRectItem(view)
    , mItemGraphics(view)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    setFlag(QGraphicsItem::ItemClipsToShape, true);
}

QRectF WarningOverlayGraphics::itemRect() const
{
    const Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    return item ? QRectF(QPointF(0.0, 0.0), item->size()) : QRectF();
}

QRectF WarningOverlayGraphics::boundingRect() const
{
    const QRectF rect = itemRect();
    QTransform turn;
    turn.translate(rect.center().x(), rect.center().y());
    turn.rotate(45.0);
    turn.translate(-rect.center().x(), -rect.center().y());
    return turn.mapRect(rect);
}

QPainterPath WarningOverlayGraphics::shape() const
{
    QPainterPath path;
    path.addRect(itemRect());
    return path;
}

void WarningOverlayGraphics::paintWarning(const PaintContext& context, const QString& text)
{
    QPainter* painter = context.painter;
    if (!painter || !mItemGraphics)
        return;
    const QSizeF size = itemRect().size();
    const bool hadClip = painter->hasClipping();
    const QPainterPath oldClip = painter->clipPath();
    painter->save();
    painter->setPen(QPen(QBrush(Qt::red), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    QPainterPath clip = context.shape;
    if (qobject_cast<ImageItemGraphics*>(mItemGraphics)) {
        const auto* style = qobject_cast<const DefaultItemStyle*>(context.itemStyle);
        QPainterPathStroker stroker;
        stroker.setWidth(style && style->hasBorder() ? 2.0 * style->borderWidth() : 0.0);
        stroker.setJoinStyle(Qt::MiterJoin);
        clip = clip.subtracted(stroker.createStroke(clip)).simplified();
        clip.closeSubpath();
    }
    if (hadClip)
        clip = clip.intersected(oldClip);
    painter->setClipPath(clip);

    const QRectF bounds = boundingRect();
    painter->save();
    painter->translate(bounds.topLeft());
    painter->translate(bounds.width() / 2.0, bounds.height() / 2.0);
    painter->rotate(45.0);
    painter->translate(-bounds.width() / 2.0, -bounds.height() / 2.0);
    const int spacing = qMax(6, int(qMax(size.width(), size.height()) * 0.02));
    for (int g = 0; g <= bounds.height(); g += spacing)
        painter->drawLine(QPointF(0.0, g), QPointF(bounds.width(), g));
    painter->restore();

    if (!text.isEmpty()) {
        const double band = qMax(7.0, size.height() * 0.07);
        const QRectF bandRect(0.0, size.height() * 0.5 - band * 0.5, size.width(), band);
        QFont font(QStringLiteral("Verdana"));
        int pixelSize = qMax(1, int(0.8 * band));
        font.setPixelSize(pixelSize);
        while (pixelSize > 1 && QFontMetricsF(font).horizontalAdvance(text) > size.width())
            font.setPixelSize(--pixelSize);
        painter->fillRect(bandRect, Qt::red);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(bandRect, Qt::AlignCenter, text);
    }
    painter->restore();
    if (hadClip)
        painter->setClipPath(oldClip);
}
