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
#include <cmath>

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

namespace {

// The numbers that tell one laid warning of a box size from another.
constexpr int kShiftCount = 8;

// Whether the path is the rectangle from the origin to size, as a plain rectangle outline is.
bool isItemRect(const QPainterPath& path, const QSizeF& size)
{
    if (path.elementCount() != 5 || !(size.width() > 0.0) || !(size.height() > 0.0))
        return false;
    int corners = 0;
    QPointF previous;
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.type != (i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return false;
        const bool right = element.x == size.width();
        const bool bottom = element.y == size.height();
        if ((!right && element.x != 0.0) || (!bottom && element.y != 0.0))
            return false;
        if (i > 0 && element.x != previous.x() && element.y != previous.y())
            return false;
        if (i < 4)
            corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
        previous = QPointF(element.x, element.y);
    }
    const QPainterPath::Element first = path.elementAt(0);
    return corners == 0xF && first.x == previous.x() && first.y == previous.y();
}

// One pen for every box: made once per thread (pens share their data without locking only there).
const QPen& stripePen()
{
    thread_local const QPen pen(QBrush(Qt::red), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// The turn of the stripes within the turned bounds of a box.
QTransform stripesTurn(const QRectF& bounds)
{
    QTransform turn;
    turn.translate(bounds.width() / 2.0, bounds.height() / 2.0);
    turn.rotate(45.0);
    turn.translate(-bounds.width() / 2.0, -bounds.height() / 2.0);
    return turn;
}

// Draws the stripes from the top left of the turned bounds.
void drawStripes(QPainter* target, const QTransform& turn, int spacing, const QRectF& bounds)
{
    target->setPen(stripePen());
    target->setTransform(turn, true);
    // One call for all stripes: each is still drawn on its own.
    QVarLengthArray<QLineF, 128> stripes;
    for (int g = 0; g <= bounds.height(); g += spacing)
        stripes.append(QLineF(QPointF(0.0, g), QPointF(bounds.width(), g)));
    target->drawLines(stripes.constData(), int(stripes.size()));
}

// The text band of a box size: its size, outline and key are kept from the last box until the
// fonts change, as boxes of one size show the same text.
struct TextBand {
    QString text;
    QSizeF size;
    unsigned fonts = 0;
    SizedText sized;
    QString key;
};

const TextBand& textBandFor(const QString& text, const QSizeF& size, double band)
{
    thread_local TextBand lastText;
    const unsigned fonts = fontsGeneration();
    if (lastText.key.isEmpty() || lastText.fonts != fonts || lastText.size.width() != size.width()
        || lastText.size.height() != size.height() || lastText.text != text) {
        const int pixelSize = WarningOverlayGraphics::fittingPixelSize(text, int(0.8 * band), size.width());
        lastText.sized = sizedTextPath(text, pixelSize);
        lastText.key = QStringLiteral("warning text %1\n").arg(pixelSize) + text;
        lastText.text = text;
        lastText.size = size;
        lastText.fonts = fonts;
    }
    return lastText;
}

double bandHeight(const QSizeF& size)
{
    return qMax(7.0, size.height() * 0.07);
}

QRectF bandRectFor(const QSizeF& size)
{
    const double band = bandHeight(size);
    return QRectF(0.0, size.height() * 0.5 - band * 0.5, size.width(), band);
}

} // namespace

void WarningOverlayGraphics::paintWarning(const PaintContext& context, const QString& text)
{
    QPainter* painter = context.painter;
    if (!painter || !mItemGraphics)
        return;
    const QSizeF size = itemRect().size();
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
    if (isItemRect(clip, size) && paintWarningAtOnce(painter, clip, text))
        return;
    paintWarningClipped(painter, clip, text);
}

bool WarningOverlayGraphics::paintWarningAtOnce(QPainter* painter, const QPainterPath& clip, const QString& text)
{
    // Turned, the box's clip would be smoothed where the painter's meets it.
    if (painter->deviceTransform().type() > QTransform::TxScale)
        return false;
    const QSizeF size = itemRect().size();
    const QRectF bounds = boundingRect();
    const QRectF bandRect = bandRectFor(size);
    const TextBand* band = text.isEmpty() ? nullptr : &textBandFor(text, size, bandHeight(size));
    // Laid from the box's corner, where its clip and band lie; the stripes and the label go where
    // each would be laid by itself, whole eighths of a device pixel from there, and fall on the
    // same pixels.
    const QPointF origin(0.0, 0.0);
    const QTransform device = painter->deviceTransform();
    const QPointF placed = ImageHelper::cachedRenderingPlacement(painter, origin);
    const QPoint whole(int(std::floor(device.dx())), int(std::floor(device.dy())));
    const QPointF stripesShift = ImageHelper::cachedRenderingPlacement(painter, bounds.topLeft()) - placed;
    const QPointF textShift =
        band ? ImageHelper::cachedRenderingPlacement(painter, bandRect.center() - band->sized.centre) - placed
             : QPointF();
    // The device pixels the box's clip takes where it lies, as the engine rounds a rectangle's
    // edges, from the whole pixel the rendering is laid at.
    const QRectF onDevice = device.mapRect(clip.boundingRect());
    const QPoint cutFrom(qRound(onDevice.left()), qRound(onDevice.top()));
    const QRect cut = QRect(cutFrom, QPoint(qRound(onDevice.right()), qRound(onDevice.bottom())) - QPoint(1, 1))
                          .translated(-whole);
    const int shifts[kShiftCount] = {qRound(stripesShift.x() * 8.0), qRound(stripesShift.y() * 8.0), qRound(textShift.x() * 8.0),
                           qRound(textShift.y() * 8.0), cut.x(), cut.y(), cut.width(), cut.height()};
    // The stripes, band and text of one box size, already cut to the box: laid down at once,
    // the clip the box is painted in left as it is. Boxes of one size differ only in the last
    // characters of the key, one for each number above, written in place.
    struct BoxKey {
        QSizeF size;
        QString text;
        unsigned fonts = 0;
        QString key;
    };
    thread_local BoxKey last;
    const unsigned fonts = fontsGeneration();
    if (last.key.isEmpty() || last.fonts != fonts || last.size.width() != size.width()
        || last.size.height() != size.height() || last.text != text) {
        last.key = QStringLiteral("warning box %1 %2\n").arg(size.width(), 0, 'g', 17).arg(size.height(), 0, 'g', 17)
                   + text + QString(kShiftCount, QChar());
        last.size = size;
        last.text = text;
        last.fonts = fonts;
    }
    QChar* written = last.key.data() + last.key.size() - kShiftCount;
    for (const int shift : shifts) {
        if (shift < -0x8000 || shift > 0x7FFF)
            return false;
        *written++ = QChar(char16_t(shift + 0x8000));
    }
    const QTransform turn = stripesTurn(bounds);
    // What the drawing needs is only pointed at, which keeps the callable small enough to be held
    // without an allocation.
    struct BoxDrawing {
        const QPainter* painter;
        const QPointF& placed;
        const QPoint& whole;
        const QRect& cut;
        const TextBand* band;
        const QSizeF& size;
        const QRectF& bounds;
        const QRectF& bandRect;
        const QTransform& turn;
        const QPointF& stripesShift;
        const QPointF& textShift;
        bool drawnDirectly;
    } drawing{painter, placed, whole, cut, band, size, bounds, bandRect, turn, stripesShift, textShift, false};
    const auto drawBox = [&drawing](QPainter* target) {
        // Printers, recordings and close-ups get the vectors under the clip as before.
        if (target == drawing.painter) {
            drawing.drawnDirectly = true;
            return;
        }
        const QTransform base = target->transform();
        // Moved on the device by whole eighths, which the transform takes exactly.
        const auto shifted = [&base](const QPointF& shift) {
            return QTransform(base.m11(), base.m12(), base.m21(), base.m22(), base.dx() + shift.x(),
                              base.dy() + shift.y());
        };
        // The rendering's first pixel lies this far from the whole pixel it is laid at.
        const QPoint area(qRound((drawing.placed.x() - drawing.whole.x()) - base.dx()),
                          qRound((drawing.placed.y() - drawing.whole.y()) - base.dy()));
        target->setTransform(QTransform());
        target->setClipRect(drawing.cut.translated(-area));
        target->setTransform(shifted(drawing.stripesShift));
        drawStripes(target, drawing.turn, stripeSpacing(drawing.size), drawing.bounds);
        target->setTransform(base);
        if (!drawing.band)
            return;
        target->fillRect(drawing.bandRect, Qt::red);
        target->setRenderHint(QPainter::Antialiasing, true);
        target->setTransform(shifted(drawing.textShift));
        target->fillPath(drawing.band->sized.path, QBrush(Qt::white));
    };
    // The rendering spans the turned bounds, as the stripes alone do: the engine moves a line it
    // cuts at the edge of its image, and within them no stripe is cut.
    ImageHelper::drawCachedRendering(painter, last.key, origin,
                                     turn.mapRect(QRectF(QPointF(), bounds.size())).translated(bounds.topLeft()),
                                     drawBox);
    return !drawing.drawnDirectly;
}

void WarningOverlayGraphics::paintTextBand(QPainter* painter, const QString& text)
{
    const QSizeF size = itemRect().size();
    const QRectF bandRect = bandRectFor(size);
    const TextBand& band = textBandFor(text, size, bandHeight(size));
    painter->fillRect(bandRect, Qt::red);
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    if (!smooth)
        painter->setRenderHint(QPainter::Antialiasing, true);
    // The same text at the same size in every low-resolution box: its pixels are laid once made.
    const SizedText& sized = band.sized;
    const QPointF origin(bandRect.center().x() - sized.centre.x(), bandRect.center().y() - sized.centre.y());
    const QPainterPath& path = sized.path;
    ImageHelper::drawCachedRendering(painter, band.key, origin, path.boundingRect(),
                                     [&path](QPainter* target) { target->fillPath(path, QBrush(Qt::white)); });
    if (!smooth)
        painter->setRenderHint(QPainter::Antialiasing, false);
}

void WarningOverlayGraphics::paintWarningClipped(QPainter* painter, QPainterPath clip, const QString& text)
{
    const QSizeF size = itemRect().size();
    const bool hadClip = painter->hasClipping();
    // Turning the clip into a path costs: only when there is one to keep.
    const QPainterPath oldClip = hadClip ? painter->clipPath() : QPainterPath();
    painter->save();
    painter->setPen(stripePen());
    if (hadClip)
        clip = clip.intersected(oldClip);
    painter->setClipPath(clip);

    const QRectF bounds = boundingRect();
    const int spacing = stripeSpacing(size);
    const QTransform turn = stripesTurn(bounds);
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
    // Drawn at once if at all: what it needs is only pointed at, which keeps the callable small
    // enough to be held without an allocation.
    struct StripesDrawing {
        const QTransform& turn;
        int spacing;
        const QRectF& bounds;
    } const stripesDrawing{turn, spacing, bounds};
    ImageHelper::drawCachedRendering(painter, last.key, bounds.topLeft(),
                                     turn.mapRect(QRectF(QPointF(), bounds.size())),
                                     [&stripesDrawing](QPainter* target) {
                                         drawStripes(target, stripesDrawing.turn, stripesDrawing.spacing,
                                                     stripesDrawing.bounds);
                                     });

    if (!text.isEmpty())
        paintTextBand(painter, text);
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
