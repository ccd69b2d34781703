#include "view/items/WarningOverlayGraphics.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"
#include "model/page/Item.h"
#include "model/styles/DefaultItemStyle.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/PaintContext.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <QVarLengthArray>

#include <atomic>

WarningOverlayGraphics::WarningOverlayGraphics(ItemGraphics* view)
    : QGraphicsRectItem(view)
    , mItemGraphics(view)
{
    // Both at once: every box of a book makes one, and each flag change notifies the item.
    setFlags(flags() | QGraphicsItem::ItemHasNoContents | QGraphicsItem::ItemClipsToShape);
}

QRectF WarningOverlayGraphics::itemRect() const
{
    const Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    return item ? QRectF(QPointF(0.0, 0.0), item->size()) : QRectF();
}

QRectF WarningOverlayGraphics::boundingRect() const
{
    const QRectF rect = itemRect();
    // The scene asks on every paint of the box: the turned rectangle is kept while the size stays.
    if (rect.width() == mBoundsItemSize.width() && rect.height() == mBoundsItemSize.height())
        return mBounds;
    QTransform turn;
    turn.translate(rect.center().x(), rect.center().y());
    turn.rotate(45.0);
    turn.translate(-rect.center().x(), -rect.center().y());
    mBounds = turn.mapRect(rect);
    mBoundsItemSize = rect.size();
    return mBounds;
}

QPainterPath WarningOverlayGraphics::shape() const
{
    QPainterPath path;
    path.addRect(itemRect());
    return path;
}

namespace {

constexpr double kLayoutSize = 144.0;

struct WarningTextTag;

struct SizedText {
    QPainterPath path;
    QPointF centre;
};

// The outline of a warning text at a pixel size, with the centre of its bounds. Every
// low-resolution box of a book shows the same text at a few sizes: each is laid out once.
SizedText sizedTextPath(const QString& text, int pixelSize)
{
    const QString key = text + QLatin1Char('\n') + QString::number(pixelSize);
    return cachedForFonts<WarningTextTag, SizedText>(key, [&text, pixelSize] {
        // Laid out at a large size and scaled: every size gets the same shapes.
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(int(kLayoutSize));
        QPainterPath path;
        path.addText(QPointF(0.0, 0.0), font, text);
        QTransform scale;
        scale.scale(pixelSize / kLayoutSize, pixelSize / kLayoutSize);
        path = scale.map(path);
        return SizedText{path, path.boundingRect().center()};
    });
}

// Whether the last subpath's end point is its start point, as closing it would leave it.
bool endsWhereItStarts(const QPainterPath& path)
{
    const int count = path.elementCount();
    if (count == 0)
        return true;
    int start = count - 1;
    while (start > 0 && path.elementAt(start).type != QPainterPath::MoveToElement)
        --start;
    const QPainterPath::Element first = path.elementAt(start);
    const QPainterPath::Element last = path.elementAt(count - 1);
    return first.x == last.x && first.y == last.y;
}

// Counts the changes of the fonts on offer, for what is kept outside the caches above.
unsigned fontsGeneration()
{
    static std::atomic<unsigned> generation{0};
    static const bool watched = callWhenFontsChange([] { ++generation; });
    Q_UNUSED(watched);
    return generation.load();
}

} // namespace

void WarningOverlayGraphics::paintWarning(const PaintContext& context, const QString& text)
{
    QPainter* painter = context.painter;
    if (!painter || !mItemGraphics)
        return;
    const QSizeF size = itemRect().size();
    const bool hadClip = painter->hasClipping();
    // Turning the clip into a path costs: only when there is one to keep.
    const QPainterPath oldClip = hadClip ? painter->clipPath() : QPainterPath();
    painter->save();
    // One pen for every box: made once per thread (pens share their data without locking only there).
    thread_local const QPen stripePen(QBrush(Qt::red), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(stripePen);

    QPainterPath clip = context.shape;
    if (qobject_cast<ImageItemGraphics*>(mItemGraphics)) {
        const auto* style = qobject_cast<const DefaultItemStyle*>(context.itemStyle);
        const double width = style && style->hasBorder() ? 2.0 * style->borderWidth() : 0.0;
        // The stroker widens a zero width to one unit; without a border nothing is cut away.
        if (width > 0.0) {
            QPainterPathStroker stroker;
            stroker.setWidth(width);
            stroker.setJoinStyle(Qt::MiterJoin);
            clip = clip.subtracted(stroker.createStroke(clip)).simplified();
        }
        // Closing a path that ends where its last part starts adds nothing but would copy it.
        if (!endsWhereItStarts(clip))
            clip.closeSubpath();
    }
    if (hadClip)
        clip = clip.intersected(oldClip);
    painter->setClipPath(clip);

    const QRectF bounds = boundingRect();
    const int spacing = stripeSpacing(size);
    QTransform turn;
    turn.translate(bounds.width() / 2.0, bounds.height() / 2.0);
    turn.rotate(45.0);
    turn.translate(-bounds.width() / 2.0, -bounds.height() / 2.0);
    // Drawn at once if at all: what it needs is only pointed at, which keeps the callable small
    // enough to be held without an allocation.
    struct StripesDrawing {
        const QTransform& turn;
        int spacing;
        double width;
        double height;
    } const stripesDrawing{turn, spacing, bounds.width(), bounds.height()};
    const auto drawStripes = [&stripesDrawing](QPainter* target) {
        const StripesDrawing& drawing = stripesDrawing;
        target->setPen(stripePen);
        target->setTransform(drawing.turn, true);
        // One call for all stripes: each is still drawn on its own.
        QVarLengthArray<QLineF, 128> stripes;
        for (int g = 0; g <= drawing.height; g += drawing.spacing)
            stripes.append(QLineF(QPointF(0.0, g), QPointF(drawing.width, g)));
        target->drawLines(stripes.constData(), int(stripes.size()));
    };
    // Boxes of one size show the same stripes: laid down from one rendering, cut by the clip.
    // Most boxes of a book share their size: the key of the last size is kept.
    struct StripesKey {
        int spacing = -1;
        double width = 0.0;
        double height = 0.0;
        QString key;
    };
    thread_local StripesKey last;
    if (last.spacing != spacing || last.width != bounds.width() || last.height != bounds.height()) {
        last.key = QStringLiteral("warning stripes %1 %2 %3")
                       .arg(spacing)
                       .arg(bounds.width(), 0, 'g', 17)
                       .arg(bounds.height(), 0, 'g', 17);
        last.spacing = spacing;
        last.width = bounds.width();
        last.height = bounds.height();
    }
    ImageHelper::drawCachedRendering(painter, last.key, bounds.topLeft(),
                                     turn.mapRect(QRectF(QPointF(), bounds.size())), drawStripes);

    if (!text.isEmpty()) {
        const double band = qMax(7.0, size.height() * 0.07);
        const QRectF bandRect(0.0, size.height() * 0.5 - band * 0.5, size.width(), band);
        // The same text in boxes of the same size: its size, outline and key are kept from the
        // last box until the fonts change.
        struct TextBand {
            QString text;
            QSizeF size;
            unsigned fonts = 0;
            SizedText sized;
            QString key;
        };
        thread_local TextBand lastText;
        const unsigned fonts = fontsGeneration();
        if (lastText.key.isEmpty() || lastText.fonts != fonts || lastText.size.width() != size.width()
            || lastText.size.height() != size.height() || lastText.text != text) {
            const int pixelSize = fittingPixelSize(text, int(0.8 * band), size.width());
            lastText.sized = sizedTextPath(text, pixelSize);
            lastText.key = QStringLiteral("warning text %1\n").arg(pixelSize) + text;
            lastText.text = text;
            lastText.size = size;
            lastText.fonts = fonts;
        }
        painter->fillRect(bandRect, Qt::red);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The same text at the same size in every low-resolution box: its pixels are laid once made.
        const SizedText& sized = lastText.sized;
        const QPointF origin(bandRect.center().x() - sized.centre.x(), bandRect.center().y() - sized.centre.y());
        const QPainterPath& path = sized.path;
        ImageHelper::drawCachedRendering(painter, lastText.key, origin, path.boundingRect(),
                                         [&path](QPainter* target) { target->fillPath(path, QBrush(Qt::white)); });
    }
    painter->restore();
    if (hadClip)
        painter->setClipPath(oldClip);
}

int WarningOverlayGraphics::stripeSpacing(const QSizeF& size)
{
    return qMax(6, int(qMax(size.width(), size.height()) * 0.02));
}

namespace {

struct FittingSizeTag;

} // namespace

int WarningOverlayGraphics::fittingPixelSize(const QString& text, int start, double maxWidth)
{
    // Every low-resolution box of a book asks with the same text and box: measured once.
    const QString key = QString::number(start) + QLatin1Char(' ') + QString::number(maxWidth, 'g', 17)
                        + QLatin1Char('\n') + text;
    return cachedForFonts<FittingSizeTag, int>(key, [&text, start, maxWidth] {
        int pixelSize = qMax(1, start);
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(pixelSize);
        while (pixelSize > 1 && QFontMetricsF(font).horizontalAdvance(text) > maxWidth)
            font.setPixelSize(--pixelSize);
        return pixelSize;
    });
}

QPainterPath WarningOverlayGraphics::centredTextPath(const QString& text, int pixelSize, const QRectF& box)
{
    const SizedText sized = sizedTextPath(text, pixelSize);
    return sized.path.translated(box.center().x() - sized.centre.x(), box.center().y() - sized.centre.y());
}
