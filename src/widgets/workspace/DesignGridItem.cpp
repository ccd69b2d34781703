/*
 * Draws one design as a grid cell: its thumbnail, its title at the top, and a round mark while it
 * is selected or hovered. loadPixmap() returns the thumbnail from the network loader's cache,
 * shrunk if it is too large, or starts a fetch that ends in onThumbnailLoaded(). The cell does not
 * keep the fetched pixmap itself; a later loadPixmap() looks for it in that cache. A left press
 * opens the design's target if it is a web address.
 */
#include "widgets/workspace/DesignGridItem.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "images/ImageHelper.h"
#include "online/GenericNetworkLoader.h"
#include "online/GenericNetworkRequest.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

namespace {

constexpr double kMarkDiameter = 38.0;
constexpr double kMarkInset = 3.0;
// Added to the caption band for the cell's fixed ratio: a band of 25 would give 500 / 350, about
// 1.43.
constexpr int kPictureHeight = 325;

} // namespace

DesignGridItem::DesignGridItem(int index, GridGraphics *grid, const DesignDefinition &design, QGraphicsItem *parent)
    : PixmapGridItem(index, grid, nullptr, true, RatingNone, parent)
    , mDesign(design)
{
    setAcceptHoverEvents(true);
    // Grid cells leave presses to their frame; this one opens its page on a left press. The
    // base handling ignores the press, so the frame still selects the cell.
    setAcceptedMouseButtons(Qt::LeftButton);
    // The base stores the first ratio it is given; later ones reach only the override below.
    PixmapGridItem::updateAspectRatio(500.0 / double(mCaptionBand + kPictureHeight));
    // paint() moves the picture up by 5 when there is a caption band; clipping keeps it inside the
    // cell's shape.
    setFlag(QGraphicsItem::ItemClipsToShape);
}

bool DesignGridItem::isOpenableTarget(const QUrl &url)
{
    // Refuses relative addresses and those without a host, such as a plain local file; an ftp
    // address passes here but fails the scheme test.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void DesignGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRectF bounds = rect();
    painter->fillRect(bounds, Qt::white);

    // The shift is for the picture alone; title and mark are drawn after the restore, in the
    // cell's own coordinates and on top of the picture.
    painter->save();
    if (mCaptionBand > 0)
        painter->translate(0, -5);
    PixmapGridItem::paint(painter, option, widget);
    painter->restore();

    painter->save();
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(12));
    painter->setFont(font);
    painter->setOpacity(1.0);
    painter->setPen(Qt::black);
    const QRect caption = QRectF(10, 0, bounds.width() - 10, 20).toAlignedRect();
    painter->drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, mDesign.title);
    painter->restore();

    // Without a grid the cell counts as unselected, and hovering alone brings up the mark.
    const bool selected = grid() && grid()->selectedIndices().contains(index());
    if (selected || mHovered) {
        // In a cell 275 wide the circle starts at 137.5 - 19 = 118.5. The inset of 3 on each side
        // leaves 32 for the icon; if its renderer is null, the plain disc remains.
        const QRectF circle(bounds.center().x() - kMarkDiameter / 2, bounds.center().y() - kMarkDiameter / 2,
                            kMarkDiameter, kMarkDiameter);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ApplicationDefault::highlightColor());
        painter->drawEllipse(circle);
        if (QSvgRenderer *renderer =
                ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/ic_file_download_white_48px.svg")))
            renderer->render(painter, circle.adjusted(kMarkInset, kMarkInset, -kMarkInset, -kMarkInset));
        painter->restore();
    }
}

QPixmap DesignGridItem::loadPixmap(const QSize &size)
{
    GenericNetworkLoader *loader = GenericNetworkLoader::instance();
    // The cache is asked before the flags, so a thumbnail already there is shown even while this
    // cell still counts as loading.
    const QPixmap cached = loader->getCachedPixmap(mDesign.thumbnailUrl);
    if (!cached.isNull())
        return fitted(cached, size);
    // Every paint asks again: one fetch at a time, and none after a failure, or a missing
    // thumbnail would be requested on each repaint.
    if (mLoading || hasPixmapError())
        return QPixmap();
    mLoading = true;
    GenericNetworkRequest *request = loader->fetchPixmap(mDesign.thumbnailUrl, true);
    // The cell is the receiver, so the connection ends with it and a late reply never reaches a
    // deleted cell.
    connect(request, &GenericNetworkRequest::donePixmap, this, &DesignGridItem::onThumbnailLoaded);
    showLoadingIndicator();
    return QPixmap();
}

QPixmap DesignGridItem::fitted(const QPixmap &pixmap, const QSize &size)
{
    // The base draws the picture at its own size: a large thumbnail would spill over the cell.
    // It fits above the caption band, in device pixels as the size is.
    const double ratio = size.height() > 0 && rect().height() > 0 ? size.height() / rect().height() : 1.0;
    // For a size of 550 by 700 and a cell 350 high the ratio is 2; a band of 25 then takes 50,
    // leaving 550 by 650. At least one row remains, however small the cell.
    const QSize room(size.width(), qMax(1, size.height() - int(mCaptionBand * ratio)));
    // Smaller pictures are not enlarged.
    if (!size.isValid() || (pixmap.width() <= room.width() && pixmap.height() <= room.height()))
        return pixmap;
    // Smooth scaling is costly and paints are frequent, so the result is kept until the pixmap or
    // the room changes. A picture of 800 by 1300 in a room of 550 by 650 becomes 400 by 650.
    if (mFittedKey != pixmap.cacheKey() || mFittedRoom != room) {
        mFitted = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        mFittedKey = pixmap.cacheKey();
        mFittedRoom = room;
    }
    return mFitted;
}

void DesignGridItem::onThumbnailLoaded(const QPixmap &pixmap, const QString &error)
{
    // Cleared on success and failure alike; left set, it would block every later fetch by this
    // cell.
    mLoading = false;
    if (!error.isEmpty()) {
        didLoad(false, false, 0.0, false);
        qWarning().noquote() << "Image load error:" << error;
    } else {
        // A thumbnail of 400 by 200 reports 2.0; a height of 0, as a null pixmap has, reports 0
        // instead of dividing by it.
        didLoad(false, true, pixmap.height() > 0 ? double(pixmap.width()) / pixmap.height() : 0.0, false);
    }
    hideLoadingIndicator();
}

QVariant DesignGridItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return PixmapGridItem::itemChange(change, value);
}

void DesignGridItem::updateAspectRatio(double aspectRatio)
{
    // The cell keeps its shape whatever the thumbnail's proportions. The constructor has to name
    // the base version explicitly, because an unqualified call would end up here and set nothing.
    Q_UNUSED(aspectRatio);
}

void DesignGridItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    PixmapGridItem::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // openUrl() would start whatever program is registered for another scheme, so only http and
    // https targets get that far.
    if (!isOpenableTarget(mDesign.targetUrl)) {
        // The address is cut to 200 characters to keep a very long one from flooding the log.
        qWarning().noquote() << "Design target not opened, no web address:"
                             << mDesign.targetUrl.toString().left(200);
        return;
    }
    if (!QDesktopServices::openUrl(mDesign.targetUrl))
        DocumentManager::showUnopenedAddress(mDesign.targetUrl);
}

void DesignGridItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    PixmapGridItem::hoverEnterEvent(event);
    mHovered = true;
    setCursor(Qt::PointingHandCursor);
    // paint() reads mHovered, so the mark needs a repaint to appear.
    update();
}

void DesignGridItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    PixmapGridItem::hoverLeaveEvent(event);
    mHovered = false;
    setCursor(Qt::ArrowCursor);
    update();
}
