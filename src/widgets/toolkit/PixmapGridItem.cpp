/*
 * Draws a grid cell: its pixmap, centred or bottom-aligned, a badge for its use count, or a red
 * error look after a failed load. Each paint inside the clip asks loadPixmap for the cell's size
 * and falls back to the base class's painting on a null pixmap. didLoad records a load's outcome
 * in mState and asks for a repaint. Ratings are looked up lazily, in the first paint after they
 * were marked stale.
 */
#include "widgets/toolkit/PixmapGridItem.h"

#include "controller/DocumentManager.h"
#include "images/ImageHelper.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "view/scene/ProgressIndicator.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QFont>
#include <QPainter>
#include <QSvgRenderer>

#include <climits>
#include <cmath>

namespace {

// 33554431, the largest number 25 bits can hold; setUseCount caps greater counts to it.
constexpr unsigned kMaxUseCount = (1u << 25) - 1;

// Converting a double outside the int range is undefined, so such values are clamped first. Halves
// round away from zero: 2.5 gives 3.
int roundedSide(double value)
{
    const double rounded = std::round(value);
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    return int(rounded);
}

} // namespace

PixmapGridItem::PixmapGridItem(int index, GridGraphics *grid, Document *document, bool withLoadingIndicator,
                               RatingType rating, QGraphicsItem *parent)
    : GridDelegateItem(index, grid, parent)
    , mDocument(document)
{
    mState.pixmapError = 0;
    mState.ratingCount = rating == RatingCount ? 1 : 0;
    mState.ratingCheckMark = rating == RatingCheckMark ? 1 : 0;
    mState.aspectRatioOpen = 1;
    mState.ratingsStale = 1;
    mState.useCount = 0;
    // The cell draws with its own pens; without one of its own its bounding rectangle is its
    // rectangle, so pixmaps are asked at the cell's exact size.
    setPen(Qt::NoPen);
    if (withLoadingIndicator)
        mLoadingIndicator = new ProgressIndicator(this, this);
    if (grid)
        grid->addScrollListener(this);
}

PixmapGridItem::RatingType PixmapGridItem::ratingType() const
{
    if (mState.ratingCount)
        return RatingCount;
    if (mState.ratingCheckMark)
        return RatingCheckMark;
    return RatingNone;
}

void PixmapGridItem::setUseCount(unsigned count)
{
    mState.useCount = std::min(count, kMaxUseCount);
}

QSize PixmapGridItem::pixmapRequestSize(const QSizeF &bounds, bool devicePixelRatio)
{
    const double ratio = devicePixelRatio ? DocumentManager::devicePixmapRatio() : 1.0;
    // Each side is rounded to whole units before scaling: 100.4 at ratio 1.5 becomes 100, then
    // 150, where scaling first would give 151.
    return QSize(roundedSide(roundedSide(bounds.width()) * ratio), roundedSide(roundedSide(bounds.height()) * ratio));
}

QPixmap PixmapGridItem::gridDragThumbnail(int size)
{
    const int side = roundedSide(size * DocumentManager::devicePixmapRatio());
    return loadPixmap(QSize(side, side));
}

void PixmapGridItem::updateAspectRatio(double aspectRatio)
{
    // The first ratio stays: later calls are ignored until didLoad reports a different one and
    // reopens the flag.
    if (!mState.aspectRatioOpen)
        return;
    mAspectRatio = aspectRatio;
    mState.aspectRatioOpen = 0;
}

void PixmapGridItem::updateRatings()
{
    if (!mDocument || ratingType() == RatingNone)
        return;
    // A theme pack has no usage table: the count stays as it is.
    if (const Project *project = Document::toProject(mDocument)) {
        const int count = project->imageUniqueIdUsedCount(imageUniqueId());
        // Cast unchecked, a negative count would wrap to a huge number and be capped at
        // kMaxUseCount.
        setUseCount(count > 0 ? unsigned(count) : 0u);
    }
}

void PixmapGridItem::triggerRatingUpdate()
{
    // The lookup waits for paint, so several calls before one repaint cost a single lookup.
    mState.ratingsStale = 1;
    update();
}

void PixmapGridItem::didLoad(bool cancelled, bool succeeded, double aspectRatio, bool superseded)
{
    // A cancelled or superseded load leaves the error flag and the ratio alone.
    if (!cancelled && !superseded) {
        mState.pixmapError = succeeded ? 0 : 1;
        // With 1.5 stored, a successful load reporting 0.75 reopens the flag and stores 0.75; a
        // failed one only reopens it.
        if (aspectRatio != mAspectRatio)
            mState.aspectRatioOpen = 1;
        if (succeeded)
            updateAspectRatio(aspectRatio);
    }
    update();
}

void PixmapGridItem::showLoadingIndicator()
{
    if (mLoadingIndicator)
        mLoadingIndicator->show();
}

void PixmapGridItem::hideLoadingIndicator()
{
    if (mLoadingIndicator)
        mLoadingIndicator->hide();
}

void PixmapGridItem::scrollValueChanged(int value)
{
    Q_UNUSED(value);
    bool visible = true;
    // Without a grid or a view the cell counts as visible.
    if (grid() && grid()->view())
        visible = sceneBoundingRect().intersects(grid()->visibleSceneRect());
    // The signal marks the change from visible to hidden, not each scroll step outside the view.
    if (visible == mVisibleInView)
        return;
    mVisibleInView = visible;
    if (!visible)
        Q_EMIT itemGetsInvisible();
}

QVariant PixmapGridItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return GridDelegateItem::itemChange(change, value);
}

void PixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // A render into an image paints every item of the scene, clipped: a cell wholly outside
    // the clip would show nothing, so it neither asks for its pixmap nor starts a load, as on
    // screen, where the view leaves it out.
    const QRectF bounds = boundingRect();
    // An empty rectangle intersects nothing, so it is excluded from the test rather than skipped
    // as outside.
    if (!bounds.isEmpty() && painter->hasClipping() && !painter->clipBoundingRect().intersects(bounds))
        return;
    if (mState.ratingsStale) {
        updateRatings();
        mState.ratingsStale = 0;
    }
    const double ratio = usesDevicePixelRatio() ? DocumentManager::devicePixmapRatio() : 1.0;
    QPixmap pixmap = loadPixmap(pixmapRequestSize(bounds.size(), usesDevicePixelRatio()));
    pixmap.setDevicePixelRatio(ratio);

    // Read after loadPixmap, so an outcome recorded during that call already counts.
    if (mState.pixmapError) {
        paintErrorLook(painter, bounds);
        return;
    }
    if (pixmap.isNull()) {
        GridDelegateItem::paint(painter, option, widget);
        return;
    }
    const double w = bounds.width();
    const double h = bounds.height();
    // Back to logical units: 300 pixels at ratio 2 cover 150. In a 200 by 200 cell, a 150 by 100
    // pixmap starts 25 from the left and 50 from the top, or 100 when bottom-aligned.
    const QSizeF logical(std::round(pixmap.width() / ratio), std::round(pixmap.height() / ratio));
    const double top = grid() && grid()->mBottomAlignPixmaps ? bounds.y() + h - logical.height()
                                                             : bounds.y() + h / 2 - logical.height() / 2;
    const QRectF target(bounds.x() + w / 2 - logical.width() / 2, top, logical.width(), logical.height());
    if (target != mPixmapRect)
        mPixmapRect = target;
    // The target is in logical units, the source rectangle in the pixmap's own pixels.
    painter->drawPixmap(target, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    // An unused image gets no badge, in check mark mode as well.
    if (mState.useCount > 0)
        paintBadge(painter, bounds);
}

void PixmapGridItem::paintErrorLook(QPainter *painter, const QRectF &bounds) const
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(Qt::red, Qt::BDiagPattern));
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->drawRect(bounds);
    painter->restore();

    painter->save();
    const double h = bounds.height();
    // The middle third of the cell: at height 90 it runs from 30 to 60.
    const QRectF band(bounds.x(), bounds.y() + h / 2 - h / 6, bounds.width(), h / 3);
    painter->fillRect(band, Qt::red);
    painter->setPen(Qt::white);
    painter->setFont(QFont(QStringLiteral("Verdana"), 8));
    painter->drawText(band, Qt::AlignCenter, tr("Error"));
    painter->restore();
}

void PixmapGridItem::paintBadge(QPainter *painter, const QRectF &bounds) const
{
    const RatingType rating = ratingType();
    if (rating == RatingNone)
        return;
    const QSizeF badgeSize = rating == RatingCount ? QSizeF(22, 16) : QSizeF(24, 24);
    // One unit in from the right and bottom edges, cut to whole coordinates: a 22 by 16 badge in a
    // 100 by 100 cell at the origin starts at 77, 83.
    const QRectF badge(int(bounds.x() + bounds.width() - badgeSize.width() - 1),
                       int(bounds.y() + bounds.height() - badgeSize.height() - 1), badgeSize.width(),
                       badgeSize.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#09AD16")));
    // A radius of half the height makes the count badge a pill and the check mark badge a disc,
    // which stays plain when no renderer is returned.
    painter->drawRoundedRect(badge, badgeSize.height() / 2, badgeSize.height() / 2, Qt::AbsoluteSize);
    if (rating == RatingCount) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, QString::number(mState.useCount));
    } else if (QSvgRenderer *renderer = ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/ic_check_white_48px.svg"))) {
        renderer->render(painter, badge);
    }
    painter->restore();
}
