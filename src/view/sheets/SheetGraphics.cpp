#include "view/sheets/SheetGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "images/ImageHelper.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/Pagination.h"
#include "model/page/PosterSheet.h"
#include "model/catalogue/Product.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/page/Sheet.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/FirstPageHintItem.h"

#include <QDebug>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QImage>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// The outline of the text placed in rect by the alignment flags, each flag on its own.
QPainterPath textDrawPath(const QRectF& rect, const QString& text, const QFont& font, Qt::Alignment alignment)
{
    QPainterPath path;
    path.addText(QPointF(0.0, 0.0), font, text);
    const QRectF bounds = QFontMetricsF(font).boundingRect(text);
    path.translate(-bounds.topLeft());
    path.translate(rect.topLeft());
    QPointF shift(0.0, 0.0);
    if (alignment & Qt::AlignHCenter)
        shift.rx() += (rect.width() - bounds.width()) / 2.0;
    if (alignment & Qt::AlignRight)
        shift.rx() += rect.width() - bounds.width();
    if (alignment & Qt::AlignVCenter)
        shift.ry() += (rect.height() - bounds.height()) / 2.0;
    if (alignment & Qt::AlignBottom)
        shift.ry() += rect.height() - bounds.height();
    path.translate(shift);
    return path;
}

// Small sizes in millimetres give coarse glyph outlines: the number is built twenty times larger
// and scaled down in place.
void paintPageNumber(QPainter* painter, const QRectF& rect, const QString& text, Qt::Alignment alignment)
{
    QFont large = painter->font();
    large.setPointSizeF(large.pointSizeF() * 20.0);
    const QPointF corner = textDrawPath(rect, text, painter->font(), alignment).boundingRect().topLeft();
    QPainterPath path = textDrawPath(rect, text, large, alignment);
    path.translate(-path.boundingRect().topLeft());
    painter->save();
    painter->translate(corner);
    painter->scale(0.05, 0.05);
    painter->fillPath(path, QBrush(painter->pen().color(), Qt::SolidPattern));
    painter->restore();
}

QPen pageNumberPen(const QColor& color)
{
    QPen pen(QBrush(color, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// The rectangle the path is, or an empty one: four distinct corners joined by straight edges
// along the axes, back to the first.
QRectF plainRect(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    if (path.elementCount() != 5 || bounds.isEmpty())
        return QRectF();
    int corners = 0;
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPainterPath::Element previous = path.elementAt(qMax(i - 1, 0));
        const bool right = element.x == bounds.right();
        const bool bottom = element.y == bounds.bottom();
        if ((i == 0) != element.isMoveTo() || (!right && element.x != bounds.left())
            || (!bottom && element.y != bounds.top()) || (element.x != previous.x && element.y != previous.y))
            return QRectF();
        if (i < 4)
            corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    const QPainterPath::Element first = path.elementAt(0);
    const QPainterPath::Element last = path.elementAt(4);
    if (corners != 0xF || first.x != last.x || first.y != last.y)
        return QRectF();
    return bounds;
}

// Whether the rectangle lies on whole device pixels, where filling it as a rectangle gives the
// pixels of filling it as a path.
bool onWholePixels(const QPainter* painter, const QRectF& rect)
{
    const QPaintEngine* engine = painter->paintEngine();
    const QTransform device = painter->deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale)
        return false;
    const QRectF mapped = device.mapRect(rect);
    for (const double edge : {mapped.left(), mapped.top(), mapped.right(), mapped.bottom()}) {
        if (edge != std::round(edge))
            return false;
    }
    return !mapped.isEmpty();
}

// Fills the plain rectangle path (see plainRect) with opaque white, lying across device pixels,
// with the pixels of filling it as a path but without rasterizing its whole outline, which costs
// a pass over every row of it: the raster engine's coverage of a pixel depends only on where the
// edges lie within it, so a copy of the rectangle three pixels each way, with the same edges
// within their pixels, gives the coverage of every corner, edge and inner pixel, and each part is
// filled with it as whole device pixels. The same blend only on an image of 32-bit pixels, drawn
// over, opaque, without turn or device scale; a clip must take whole pixels, as rectangles do.
bool fillPlainRectAcrossPixels(QPainter* painter, const QPainterPath& paper, const QGraphicsItem* item)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform world = painter->worldTransform();
    const QTransform onDevice = painter->deviceTransform();
    if (world.type() > QTransform::TxScale || onDevice.type() > QTransform::TxScale || onDevice.m11() != world.m11()
        || onDevice.m22() != world.m22() || !(onDevice.m11() > 0.0) || !(onDevice.m22() > 0.0))
        return false;
    const QPointF offset(onDevice.dx() - world.dx(), onDevice.dy() - world.dy());
    const QPoint shift(qRound(offset.x()), qRound(offset.y()));
    if (offset.x() != shift.x() || offset.y() != shift.y())
        return false;
    // A smoothed clip path around the paper weighs the edge pixels otherwise.
    for (const QGraphicsItem* above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if ((above->flags() & QGraphicsItem::ItemClipsChildrenToShape) && plainRect(above->shape()).isEmpty())
            return false;
    }
    // The corners as the engine maps them: two opposite ones of the path.
    const QPainterPath::Element first = paper.elementAt(0);
    const QPainterPath::Element opposite = paper.elementAt(2);
    const QPointF a = onDevice.map(QPointF(first.x, first.y));
    const QPointF b = onDevice.map(QPointF(opposite.x, opposite.y));
    const double left = qMin(a.x(), b.x());
    const double right = qMax(a.x(), b.x());
    const double top = qMin(a.y(), b.y());
    const double bottom = qMax(a.y(), b.y());
    // Far within the engine's coordinate range, where it cuts nothing off the outline.
    constexpr double range = double(1 << 21);
    if (!(left > -range && top > -range && right < range && bottom < range))
        return false;
    const int x0 = int(std::floor(left));
    const int y0 = int(std::floor(top));
    const int x1 = int(std::ceil(right)) - 1;
    const int y1 = int(std::ceil(bottom)) - 1;
    if (x1 - x0 < 2 || y1 - y0 < 2)
        return false;

    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    // Moved by whole pixels and shortened by whole pixels, the copy's edges keep their places
    // within their pixels exactly.
    const double sample[4] = {left - x0, top - y0, (right - x0) - (x1 - x0 - 2), (bottom - y0) - (y1 - y0 - 2)};
    // The sheets of a row of the overview share their places within pixels: the last copy's
    // coverage is kept.
    struct Coverage {
        double sample[4] = {-1.0, -1.0, -1.0, -1.0};
        bool smooth = false;
        int parts[9] = {};
    };
    thread_local Coverage kept;
    if (kept.smooth != smooth || !std::equal(sample, sample + 4, kept.sample)) {
        thread_local QImage pixels(3, 3, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        QPainterPath copy;
        copy.moveTo(sample[0], sample[1]);
        copy.lineTo(sample[2], sample[1]);
        copy.lineTo(sample[2], sample[3]);
        copy.lineTo(sample[0], sample[3]);
        copy.closeSubpath();
        {
            QPainter small(&pixels);
            if (smooth)
                small.setRenderHint(QPainter::Antialiasing, true);
            small.fillPath(copy, Qt::white);
        }
        for (int j = 0; j < 3; ++j) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(j));
            for (int i = 0; i < 3; ++i)
                kept.parts[j * 3 + i] = qAlpha(line[i]);
        }
        std::copy(sample, sample + 4, kept.sample);
        kept.smooth = smooth;
    }
    // White at a coverage blends as white of that alpha drawn over.
    const int columns[4] = {x0, x0 + 1, x1, x1 + 1};
    const int rows[4] = {y0, y0 + 1, y1, y1 + 1};
    painter->setWorldTransform(QTransform::fromTranslate(-shift.x(), -shift.y()));
    // Unsmoothed, whole device pixels are filled as rectangles, not rasterized.
    if (smooth)
        painter->setRenderHint(QPainter::Antialiasing, false);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int coverage = kept.parts[j * 3 + i];
            if (coverage == 0)
                continue;
            const QRect part(columns[i], rows[j], columns[i + 1] - columns[i], rows[j + 1] - rows[j]);
            if (coverage == 255) {
                painter->fillRect(part, Qt::white);
                continue;
            }
            // The raster engine spreads a translucent fill of 96 rows or more over its thread
            // pool and waits for it: for a one-pixel side of the paper that costs twenty times
            // the fill itself. In bands of fewer rows it stays on this thread.
            constexpr int kBand = 64;
            for (int y = part.top(); y <= part.bottom(); y += kBand)
                painter->fillRect(QRect(part.left(), y, part.width(), qMin(kBand, part.bottom() + 1 - y)),
                                  QColor(255, 255, 255, coverage));
        }
    }
    if (smooth)
        painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setWorldTransform(world);
    return true;
}

// Whether the raster engine draws lines within deviceRect uncut: it cuts them at the bounds of
// its whole device (whatever the clip), which moves the pixels where two edges of an outline
// meet. Negative coordinates round the other way than positive ones and are left out as well.
bool linesUncutOnDevice(const QPaintEngine* engine, const QRectF& deviceRect)
{
    const QPaintDevice* device = engine->paintDevice();
    if (!device)
        return false;
    // The raster engine works within 32767 pixels each way.
    const double width = qMin(device->width(), 32767);
    const double height = qMin(device->height(), 32767);
    return deviceRect.left() >= 0.0 && deviceRect.top() >= 0.0 && deviceRect.right() <= width
           && deviceRect.bottom() <= height;
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    // Exactly: QRectF's own comparison is fuzzy.
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

SheetGraphics::SheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
    , mSheet(sheet)
{
    // Both at once: each flag change is a round of change notifications, for every sheet view.
    setFlags(flags() | ItemClipsToShape | ItemClipsChildrenToShape);
    mFirstPageHintDismissed = !(sheet && sheet->shouldShowFirstPageHint());
    if (PropertyObserver* root = sheet ? sheet->rootPropertyObserver() : nullptr)
        connect(root, &PropertyObserver::propertyDidChange, this, &SheetGraphics::onPropertyDidChange);
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &SheetGraphics::onPreviewDrawingModeChanged);
    if (Project* project = sheet ? sheet->project() : nullptr)
        connect(project, &Project::pageNumberStringsChanged, this, &SheetGraphics::onPreviewDrawingModeChanged);
}

SheetGraphics::~SheetGraphics()
{
    if (mSheet)
        mSheet->removeGraphicsItem(this);
}

Product::ProductType SheetGraphics::productType() const
{
    return mSheet ? mSheet->productType() : Product::ProductType(0);
}

SheetOrbit* SheetGraphics::orbit() const
{
    return mOrbit;
}

void SheetGraphics::setOrbit(SheetOrbit* orbit)
{
    mOrbit = orbit;
    if (orbit)
        connect(orbit, &QGraphicsObject::scaleChanged, this, &SheetGraphics::onScaleChanged, Qt::UniqueConnection);
}

bool SheetGraphics::shouldPaintCropBoxBleed() const
{
    return mScene && mScene->paintContextType() == PaintContextEditor && mScene->displayMode() == DisplayModeSheet
           && !mScene->isAnimationRunning() && !UserDefault::instance()->_previewDrawingMode();
}

QRectF SheetGraphics::boundingRect() const
{
    return mSheet ? mSheet->boundingRect() : QRectF();
}

QRectF SheetGraphics::boundingRectThumbnail() const
{
    return mSheet ? mSheet->cropBox() : QRectF();
}

QPainterPath SheetGraphics::shape() const
{
    QPainterPath path;
    if (!mSheet)
        return path;
    const bool wholeSheet = shouldPaintCropBoxBleed() || (mScene && mScene->paintContextType() == PaintContextPrintPdf);
    path.addRect(wholeSheet ? boundingRect() : mSheet->cropBox());
    return path;
}

QRectF SheetGraphics::opaquePaperRect() const
{
    if (!mSheet || (mScene && mScene->paintContextType() == PaintContextPrintPdf))
        return QRectF();
    return plainRect(shape());
}

void SheetGraphics::setParentForLookAndFeelActorItems(LookFeelActor* actor)
{
    Q_UNUSED(actor);
    if (!mScene || mScene->paintContextType() != PaintContextPrintPdf)
        setupBarcode();
}

QString SheetGraphics::firstPageHint() const
{
    return QString();
}

void SheetGraphics::setupBarcode()
{
    update();
}

void SheetGraphics::paintBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!mSheet)
        return;
    if (!mScene || mScene->paintContextType() != PaintContextPrintPdf) {
        // Filled as a path, Qt hands the tall paper to its thread pool row by row and waits.
        const QPainterPath paper = shape();
        const QRectF rect = plainRect(paper);
        if (!rect.isEmpty() && onWholePixels(painter, rect))
            painter->fillRect(rect, Qt::white);
        else if (rect.isEmpty() || !fillPlainRectAcrossPixels(painter, paper, this))
            painter->fillPath(paper, Qt::white);
    }
    if (mSheet->backgroundColorMode() == Sheet::SingleBackgroundMode) {
        painter->fillRect(mSheet->backgroundRect(DataTypes::FullPage), mSheet->backgroundColor(DataTypes::FullPage));
        return;
    }
    for (DataTypes::BackgroundPosition position : {DataTypes::RightPage, DataTypes::LeftPage}) {
        if (mSheet->hasBackground(position))
            painter->fillRect(mSheet->backgroundRect(position), mSheet->backgroundColor(position));
    }
}

void SheetGraphics::paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mSheet || !shouldPaintCropBoxBleed())
        return;
    // Two subpaths under the odd-even rule: the ring between the sheet's edge and the crop box.
    const Sheet::Type type = mSheet->type();
    // These kinds cut holes or corners into their shape.
    if (type == Sheet::CalenderCover || type == Sheet::CalenderPage || type == Sheet::Canvas) {
        QPainterPath ring;
        ring.addRect(mSheet->boundingRect());
        ring.addRect(mSheet->cropBox());
        ring = ring.intersected(shape());
        painter->save();
        painter->setPen(ApplicationDefault::cropBoxBleedPen());
        painter->setBrush(ApplicationDefault::cropBoxBleedFillColor());
        painter->drawPath(ring);
        painter->restore();
        return;
    }
    paintBleedRing(painter, mSheet->boundingRect(), mSheet->cropBox());
}

void SheetGraphics::paintBleedRing(QPainter* painter, const QRectF& outer, const QRectF& inner)
{
    QPainterPath ring;
    ring.addRect(outer);
    ring.addRect(inner);
    painter->save();
    painter->setPen(ApplicationDefault::cropBoxBleedPen());
    bool outlined = false;
    if (paintKeptBleedFill(painter, ring, outer, inner, &outlined)) {
        painter->setBrush(Qt::NoBrush);
    } else {
        painter->setBrush(ApplicationDefault::cropBoxBleedFillColor());
    }
    if (!outlined)
        painter->drawPath(ring);
    painter->restore();
}

bool SheetGraphics::paintKeptBleedFill(QPainter* painter, const QPainterPath& ring, const QRectF& outer,
                                       const QRectF& inner, bool* outlined)
{
    *outlined = false;
    // Kept pixels copied 1:1 over the device equal the fill's own only on a raster device, drawn
    // over, opaque, without turn or device scale, at a whole-pixel offset.
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform world = painter->worldTransform();
    const QTransform device = painter->deviceTransform();
    if (world.type() > QTransform::TxScale || device.type() > QTransform::TxScale || device.m11() != world.m11()
        || device.m22() != world.m22())
        return false;
    const QPointF offset(device.dx() - world.dx(), device.dy() - world.dy());
    const QPoint shift(qRound(offset.x()), qRound(offset.y()));
    if (qAbs(offset.x() - shift.x()) > 1e-6 || qAbs(offset.y() - shift.y()) > 1e-6)
        return false;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // Without antialiasing the opaque pen replaces every pixel it touches, over the fill as over
    // the device: its pixels are kept with the fill's. With antialiasing they are blended
    // differently and the outline is drawn on its own.
    const QPen outlinePen = ApplicationDefault::cropBoxBleedPen();
    const QRect around = device.mapRect(outer).toAlignedRect().adjusted(-1, -1, 1, 1);
    const bool withOutline = !antialiased && outlinePen.brush().style() == Qt::SolidPattern
                             && outlinePen.color().alpha() == 255
                             && qint64(around.width()) * around.height() <= (qint64(1) << 22)
                             && linesUncutOnDevice(engine, device.mapRect(outer));

    if (!mBleedKept || device != mBleedTransform || !sameRect(outer, mBleedOuter) || !sameRect(inner, mBleedInner)
        || antialiased != mBleedAntialiased || withOutline != mBleedOutlined) {
        mBleedPieces.clear();
        mBleedKept = false;
        // A pixel beyond every edge: partly covered pixels belong to their piece.
        const QRectF deviceInner = device.mapRect(inner);
        const int top = int(std::ceil(deviceInner.top())) + 1;
        const int bottom = int(std::floor(deviceInner.bottom())) - 1;
        const int left = int(std::ceil(deviceInner.left())) + 1;
        const int right = int(std::floor(deviceInner.right())) - 1;
        QList<QRect> rects;
        if (top >= bottom || left >= right) {
            rects << around;
        } else {
            rects << QRect(QPoint(around.left(), around.top()), QPoint(around.right(), top - 1))
                  << QRect(QPoint(around.left(), bottom + 1), QPoint(around.right(), around.bottom()))
                  << QRect(QPoint(around.left(), top), QPoint(left - 1, bottom))
                  << QRect(QPoint(right + 1, top), QPoint(around.right(), bottom));
        }
        // Far in, the ring is mostly out of sight: it is filled directly.
        qint64 pixels = 0;
        for (const QRect& rect : std::as_const(rects))
            pixels += qint64(qMax(rect.width(), 0)) * qMax(rect.height(), 0);
        if (pixels > (qint64(1) << 20))
            return false;
        // Drawn once over the whole ring: cut at the pieces' edges, its corners would move.
        QImage outline;
        if (withOutline) {
            outline = QImage(around.size(), QImage::Format_ARGB32_Premultiplied);
            if (outline.isNull())
                return false;
            outline.fill(Qt::transparent);
            QPainter pen(&outline);
            pen.setTransform(device * QTransform::fromTranslate(-around.x(), -around.y()));
            pen.setPen(outlinePen);
            pen.setBrush(Qt::NoBrush);
            pen.drawPath(ring);
        }
        for (const QRect& rect : std::as_const(rects)) {
            if (rect.isEmpty())
                continue;
            QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
            if (image.isNull())
                return false;
            image.fill(Qt::transparent);
            QPainter fill(&image);
            fill.setRenderHint(QPainter::Antialiasing, antialiased);
            fill.setTransform(device * QTransform::fromTranslate(-rect.x(), -rect.y()));
            fill.setPen(Qt::NoPen);
            fill.setBrush(ApplicationDefault::cropBoxBleedFillColor());
            fill.drawPath(ring);
            if (withOutline) {
                fill.resetTransform();
                fill.drawImage(around.topLeft() - rect.topLeft(), outline);
            }
            fill.end();
            mBleedPieces.append({rect.topLeft(), image});
        }
        mBleedTransform = device;
        mBleedOuter = outer;
        mBleedInner = inner;
        mBleedAntialiased = antialiased;
        mBleedOutlined = withOutline;
        mBleedKept = true;
    }

    painter->setWorldTransform(QTransform::fromTranslate(-shift.x(), -shift.y()));
    for (const BleedPiece& piece : std::as_const(mBleedPieces))
        painter->drawImage(piece.at, piece.pixels);
    painter->setWorldTransform(world);
    *outlined = mBleedOutlined;
    return true;
}

bool SheetGraphics::isEditorOutsidePreview() const
{
    return mScene && mScene->paintContextType() == PaintContextEditor
           && !UserDefault::instance()->_previewDrawingMode();
}

void SheetGraphics::paintUnprintableHatch(QPainter* painter, const QRectF& rect) const
{
    const double scale = deviceScale();
    QBrush hatch(Qt::lightGray, Qt::BDiagPattern);
    if (scale > 0.0)
        hatch.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(Qt::NoPen);
    painter->fillRect(rect, hatch);
    painter->restore();
}

void SheetGraphics::paintUnprintableText(QPainter* painter, const QRectF& rect, const QString& text,
                                         const QColor& color) const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(5.0);
    font.setWeight(QFont::Bold);
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    const QRectF middle(rect.x() + rect.width() / 4.0, rect.y(), rect.width() / 2.0, rect.height());
    painter->drawText(middle, int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap), text);
    painter->restore();
}

void SheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!mSheet || !mScene || mScene->paintContextType() != PaintContextEditor)
        return;
    if (mFirstPageHint && mFirstPageHint->fadeOutRequested() && !mAnimationRunning)
        QMetaObject::invokeMethod(this, "startAnimation", Qt::QueuedConnection, Q_ARG(double, 1.0),
                                  Q_ARG(double, 0.0));
    if (!mSheet->shouldShowFirstPageHint() || mFirstPageHintDismissed)
        return;
    const QString text = firstPageHint();
    if (text.isEmpty())
        return;
    const bool poster = productType() == Product::Poster;
    if (!mFirstPageHint) {
        double divisor = 2.5;
        if (poster) {
            const auto* posterSheet = qobject_cast<const PosterSheet*>(mSheet.data());
            divisor = posterSheet && !posterSheet->isOrientationSwitched() ? 1.1 : 2.0;
        }
        const QRectF bounds = boundingRect();
        mFirstPageHint = new FirstPageHintItem(text, this);
        const QRectF hint = mFirstPageHint->boundingRect();
        const double hintScale = (mSheet->size().width() / divisor) / hint.width();
        mFirstPageHint->setScale(hintScale);
        const QPointF centre(bounds.width() / (poster ? 2.0 : 4.0), bounds.height() / 2.0);
        mFirstPageHint->setPos(centre - QPointF(hint.width(), hint.height()) * hintScale / 2.0);
        mFirstPageHint->setOpacity(0.0);
    }
    if (mFirstPageHint->opacity() == 1.0 || mFirstPageHint->removeWhenTransparent() || mAnimationRunning
        || mScene->displayMode() != DisplayModeSheet)
        return;
    if (poster)
        setPixmapOpacy(1.0);
    else
        QMetaObject::invokeMethod(this, "startAnimation", Qt::QueuedConnection, Q_ARG(double, 0.0),
                                  Q_ARG(double, 1.0));
}

void SheetGraphics::paintBarcode(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mSheet || !mScene)
        return;
    const Project* project = mSheet->project();
    const AttributeValue barcode = project ? project->attribute(AttributeName::Barcode) : AttributeValue();
    if (!barcode.text(AttributeValue::kIdKey).isEmpty() && barcode.isNoBarcodeId())
        return;
    const int context = int(mScene->paintContextType());
    if (context != PaintContextEditor && context != PaintContextPreviewPdf && context != PaintContextThumbnail
        && context != PaintContextUnused)
        return;
    QString name = barcode.text(AttributeValue::kTextureKey);
    if (name.isEmpty())
        name = QStringLiteral("normal_barcode");
    QSvgRenderer* renderer =
        ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/") + name + QStringLiteral(".svg"));
    if (!renderer || !renderer->isValid())
        return;

    QRectF target = mSheet->barcodeRect();
    if (mSheet->type() == Sheet::DoublePage)
        target.moveLeft(mSheet->size().width() - (target.x() + target.width()));
    const QSizeF box = renderer->viewBoxF().size();
    if (!(box.width() > 0.0) || !(box.height() > 0.0))
        return;
    const QSizeF fitted = box.scaled(target.size(), Qt::KeepAspectRatio);
    // Centred across, standing on the rectangle's bottom edge.
    const QRectF drawn(target.x() + (target.width() - fitted.width()) / 2.0, target.bottom() - fitted.height(),
                       fitted.width(), fitted.height());
    painter->save();
    renderer->render(painter, drawn);
    painter->restore();
}

void SheetGraphics::setPixmapOpacy(double value)
{
    mPixmapOpacy = value;
    if (!mFirstPageHint)
        return;
    mFirstPageHint->setOpacity(value);
    mFirstPageHint->setZValue(9999999.0);
    mFirstPageHint->update();
    if (value == 0.0 && mFirstPageHint->removeWhenTransparent()) {
        delete mFirstPageHint;
        mFirstPageHint = nullptr;
        mFirstPageHintDismissed = true;
    }
}

void SheetGraphics::startAnimation(double startValue, double endValue)
{
    auto* animation = new QPropertyAnimation(this, "mPixmapOpacy", this);
    animation->setDuration(1500);
    animation->setStartValue(startValue);
    animation->setEndValue(endValue);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QPropertyAnimation::finished, this, &SheetGraphics::onAnimationFinished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    mAnimationRunning = true;
}

void SheetGraphics::onAnimationFinished()
{
    mAnimationRunning = false;
}

void SheetGraphics::onScaleChanged()
{
    Q_EMIT scaleChanged(mOrbit ? mOrbit->scale() : 1.0);
}

void SheetGraphics::onPreviewDrawingModeChanged()
{
    if (mFirstPageHint)
        mFirstPageHint->requestFadeOut();
    prepareGeometryChange();
    update();
}

void SheetGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                        const QVariant& newValue)
{
    Q_UNUSED(oldValue);
    Project* project = mSheet ? mSheet->project() : nullptr;
    if (!project)
        return;
    if (observer && observer == static_cast<PropertyObserver*>(project->designStyle())) {
        update();
        return;
    }
    if (observer == mSheet.data()) {
        if (key == PropertyKeys::leftPaginationColor || key == PropertyKeys::rightPaginationColor
            || key == PropertyKeys::leftPaginationVisible || key == PropertyKeys::rightPaginationVisible
            || key == PropertyKeys::backgroundColor || key == PropertyKeys::backgroundColorMode) {
            update();
        } else if (key == PropertyKeys::size && mOrbit) {
            prepareGeometryChange();
            mOrbit->updateSheetDimension();
        }
        return;
    }
    if (observer == project) {
        if (key == PropertyKeys::isDrawingViewScaling) {
            if (mOrbit && !project->isDrawingViewScaling())
                mOrbit->setIsDrawingViewScaling(false);
        } else if (key == PropertyKeys::attribute) {
            if (newValue.value<AttributeValue>().kind() == AttributeName::Barcode)
                setupBarcode();
        }
    }
}

void SheetGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    paintBackground(painter, option, widget);
}

Sheet* SheetGraphics::sheet() const
{
    return mSheet;
}

GraphicsScene* SheetGraphics::graphicsScene() const
{
    return mScene;
}

double SheetGraphics::deviceScale() const
{
    if (!mScene)
        return 1.0;
    switch (int(mScene->paintContextType())) {
    case PaintContextEditor:
        // The editor's zoom is the orbit's scale; render scenes never have an orbit.
        return mOrbit ? mOrbit->scale() : 1.0;
    case PaintContextPrintPdf:
        return ApplicationDefault::pdfPrintDpi() / 25.4;
    case PaintContextGrid:
        return scale();
    case PaintContextPreviewPdf:
    case PaintContextThumbnail:
    case PaintContextUnused:
    case PaintContextThemePackThumbnail:
        return mDeviceScale;
    default:
        break;
    }
    qDebug() << "missing device scale mapping for context type" << int(mScene->paintContextType());
    return 1.0;
}

void SheetGraphics::paintPagination(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mSheet)
        return;
    int left = -1;
    int right = -1;
    const Pagination* pagination = mSheet->hasToDrawPagination(&left, &right);
    const Project* project = mSheet->project();
    const Product* product = project ? project->product() : nullptr;
    QRectF leftRect;
    QRectF rightRect;
    if (!pagination || !product || !product->paginationRects(&leftRect, &rightRect))
        return;

    double k = 1.0;
    const PaintContextType context = mScene ? mScene->paintContextType() : PaintContextEditor;
    if (context == PaintContextPrintPdf)
        k = ApplicationDefault::fontDpiPlatform() / ApplicationDefault::pdfPrintDpi();
    else if (context == PaintContextPreviewPdf)
        k = ApplicationDefault::fontDpiPlatform() / ApplicationDefault::pdfPreviewDpi();
    const QTextCharFormat format = pagination->format();
    const double pointSize = k * format.fontPointSize() * ApplicationDefault::fontPointScale();
    // A format without a size gives nothing to draw.
    if (!(pointSize > 0.0))
        return;
    QFont font = format.font();
    font.setPointSizeF(pointSize);

    const Qt::Alignment alignment = pagination->position();
    QString pattern = QStringLiteral("%1");
    if (pagination->paginationType() == 1)
        pattern = QStringLiteral("- %1 -");
    else if (pagination->paginationType() == 2)
        pattern = QStringLiteral("[ %1 ]");
    const Product::ProductType kind = product->productType();
    const bool layFlat = kind == Product::RealPhoto || kind == Product::RealPhotoPlus || kind == Product::FlatBook
                         || kind == Product::FlatBookPlus || kind == Product::SignatureFlat
                         || kind == Product::CubeFlat;
    const bool barcode = mSheet->needsToDrawBarcode();

    painter->save();
    painter->setFont(font);
    // A number is left out where the barcode sits.
    if (right > 0 && !(alignment == (Qt::AlignRight | Qt::AlignBottom) && layFlat && barcode)) {
        painter->save();
        painter->setPen(pageNumberPen(mSheet->rightPaginationColor()));
        paintPageNumber(painter, rightRect, pattern.arg(right), alignment);
        painter->restore();
    }
    if (left > 0) {
        Qt::Alignment mirrored = alignment & ~Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignRight)
            mirrored |= Qt::AlignLeft;
        else if (alignment & Qt::AlignLeft)
            mirrored |= Qt::AlignRight;
        else
            mirrored |= alignment & Qt::AlignHorizontal_Mask;
        if (!(mirrored == (Qt::AlignLeft | Qt::AlignBottom) && !layFlat && barcode)) {
            painter->save();
            painter->setPen(pageNumberPen(mSheet->leftPaginationColor()));
            paintPageNumber(painter, leftRect, pattern.arg(left), mirrored);
            painter->restore();
        }
    }
    painter->restore();
}
