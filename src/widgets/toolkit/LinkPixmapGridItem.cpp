/*
 * Shows a photo link's thumbnail, taken from the image cache or loaded in the background by the
 * document's image manager. Painting asks loadPixmap(); on a miss the manager later calls
 * onDidLoadLinkPixmap(), which passes the outcome to the base class and refreshes the tool tip.
 * The detail view adds two child items for cursor and tool tip, while paint() draws their icons
 * and mousePressEvent() acts on them. The manager holds this cell as a receiver, so the destructor
 * withdraws its requests.
 */
#include "widgets/toolkit/LinkPixmapGridItem.h"

#include "app/LocalisationUtilities.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QBrush>
#include <QCursor>
#include <QDebug>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QSvgRenderer>

namespace {

constexpr double kHotZoneSide = 24;

ImageManager *imageManagerOf(Document *document)
{
    return document ? document->imageManager() : nullptr;
}

QGraphicsRectItem *newHotZone(QGraphicsItem *parent, const QRectF &rect, const QString &toolTip)
{
    // The parent owns the zone. A plain rectangle item ignores presses by default, so they pass on
    // to the cell below, which tests the position itself.
    auto *zone = new QGraphicsRectItem(rect, parent);
    zone->setPen(Qt::NoPen);
    zone->setBrush(Qt::transparent);
    zone->setCursor(Qt::PointingHandCursor);
    zone->setToolTip(toolTip);
    return zone;
}

void renderSvg(QPainter *painter, const QString &path, const QRectF &target)
{
    QSvgRenderer *renderer = ImageHelper::cachedSvgRendererFromFile(path);
    // An icon that can't be read is left out, and the rest of the cell is still painted.
    if (renderer && renderer->isValid())
        renderer->render(painter, target);
}

} // namespace

LinkPixmapGridItem::LinkPixmapGridItem(int index, GridGraphics *grid, Document *document, bool withLoadingIndicator,
                                       RatingType rating, const LinkInformation &link, QGraphicsItem *parent)
    : PixmapGridItem(index, grid, document, withLoadingIndicator, rating, parent)
    , mLink(link)
{
    // Only the hot corners need presses; everything else goes on to the frame.
    setAcceptedMouseButtons(Qt::LeftButton);
    ImageManager *manager = imageManagerOf(document);
    // A link already in the cache gives the ratio before any pixmap arrives: 300 x 200 sets 1.5.
    // Otherwise the ratio waits for onDidLoadLinkPixmap().
    const Link cached = manager ? manager->cachedLink(mLink.thumb) : Link();
    if (!cached.isEmpty() && cached.size.width() > 0 && cached.size.height() > 0) {
        updateAspectRatio(double(cached.size.width()) / cached.size.height());
        setToolTipData();
    }
    // Within a constructor this runs the version of this class even if a subclass overrides it, so
    // such a cell still gets its initial favourite state.
    updateRatings();
}

LinkPixmapGridItem::~LinkPixmapGridItem()
{
    if (ImageManager *manager = imageManagerOf(document()))
        manager->cancelLinkPixmapAsync(this);
}

QPixmap LinkPixmapGridItem::loadPixmap(const QSize &size)
{
    ImageManager *manager = imageManagerOf(document());
    // After an error no further load is started; the cell stays without a pixmap and without an
    // indicator.
    if (mLink.thumb.isEmpty() || hasPixmapError() || !manager) {
        qDebug() << "LinkPixmapGridItem::loadPixmap() -> hasPixmapError" << mLink.thumb;
        hideLoadingIndicator();
        return QPixmap();
    }
    LinkPixmapLoadPayload payload(this, SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload)));
    payload.mUrl = mLink.thumb;
    payload.mSize = size;
    payload.mUseThumbnail = true;
    bool fastScaled = false;
    const QPixmap pixmap = ImageManager::_cache.linkPixmap(mLink.thumb, size, Qt::KeepAspectRatio, &fastScaled);
    if (pixmap.isNull()) {
        manager->loadLinkPixmapAsync(payload, false);
        showLoadingIndicator();
    } else {
        // A roughly scaled hit is shown at once and a better one is requested behind it, unless
        // the cell is content with fast scaling for now.
        if (fastScaled && !needsFastScale())
            manager->loadLinkPixmapAsync(payload, false);
        hideLoadingIndicator();
    }
    return pixmap;
}

void LinkPixmapGridItem::onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload)
{
    const QSize linkSize = payload.mLink.size;
    // A size of 600 x 400 gives 1.5; an unknown or zero side falls back to a square instead of
    // dividing by zero.
    const double ratio =
        linkSize.width() >= 1 && linkSize.height() >= 1 ? double(linkSize.width()) / linkSize.height() : 1.0;
    // The outcome goes in first, because setToolTipData() reads hasPixmapError().
    didLoad(payload.isCancelled(), payload.success(), ratio, payload.mOutdated);
    setToolTipData();
}

void LinkPixmapGridItem::addToolTipLine(QString *html, const QString &label, const QString &value)
{
    *html += QStringLiteral("<tr><td>") + label + QStringLiteral(" : </td><td>") + value + QStringLiteral("</td></tr>");
}

void LinkPixmapGridItem::setToolTipData()
{
    if (hasPixmapError()) {
        // An unreadable image offers neither preview nor favourite star, so existing hot zones are
        // hidden as well.
        setUseDetailView(false);
        setToolTip(tr("Unreadable Image File!"));
        return;
    }
    if (mLink.highRes.isEmpty() && mLink.id.isEmpty() && mLink.alternateId.isEmpty())
        return;
    // Names come from folders and online services: shown as text, never as markup.
    QString html = QStringLiteral("<div style= \"white-space:pre; \"><table>");
    addToolTipLine(&html, tr("File Name"), mLink.name.toHtmlEscaped());
    if (mLink.fileSize > 0)
        addToolTipLine(&html, tr("Size"),
                       LocalisationUtilities::humanReadableByteSize(quint64(mLink.fileSize)).toHtmlEscaped());
    if (mLink.size.width() > 0 && mLink.size.height() > 0)
        addToolTipLine(&html, tr("Pixel"),
                       QStringLiteral("%1x%2").arg(mLink.size.width()).arg(mLink.size.height()).toHtmlEscaped());
    addToolTipLine(&html, tr("Creation Date"), mLink.creationDate.toString().toHtmlEscaped());
    html += QStringLiteral("</table></div>");
    setToolTip(html);
}

void LinkPixmapGridItem::setUseDetailView(bool use)
{
    mUseDetailView = use;
    // The zones are made on first use and always as a pair, so testing mPreviewZone covers both.
    // Later calls only show or hide them.
    if (use && !mPreviewZone) {
        mPreviewZone = newHotZone(this, QRectF(rect().width() - kHotZoneSide, 0, kHotZoneSide, kHotZoneSide),
                                  tr("Show Image Preview"));
        mFavoriteZone = newHotZone(this, QRectF(0, 0, kHotZoneSide, kHotZoneSide), tr("Set as Favorite"));
    }
    if (mPreviewZone) {
        mPreviewZone->setVisible(use);
        mFavoriteZone->setVisible(use);
    }
    update();
}

void LinkPixmapGridItem::updateRatings()
{
    if (const Project *project = Document::toProject(document())) {
        mFavorite = project->favoriteImageIds().contains(imageUniqueId());
        if (mFavoriteZone)
            mFavoriteZone->setToolTip(mFavorite ? tr("Remove from favorites") : tr("Set as favorite"));
    }
    PixmapGridItem::updateRatings();
}

void LinkPixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    PixmapGridItem::paint(painter, option, widget);
    if (!mUseDetailView)
        return;
    const QRectF bounds = boundingRect();
    const GridContainerGraphics *container = gridContainer();
    const bool hovered = container && container->isGridHovered();
    if (hovered) {
        const QRectF searchRect(bounds.right() - kHotZoneSide, bounds.top(), kHotZoneSide, kHotZoneSide);
        renderSvg(painter, QStringLiteral(":/images/ic_search_white_24px.svg"), searchRect);
        // The zone was placed by the width the cell had then. At a width of 120 it belongs at x =
        // 96, and it is moved here once the cell has another width. Setting it only on a
        // difference keeps painting from causing needless repaints.
        if (mPreviewZone && mPreviewZone->rect() != searchRect)
            mPreviewZone->setRect(searchRect);
    }
    // A favourite keeps its yellow star without hovering; other cells show a white one only while
    // hovered.
    if (mFavorite || hovered) {
        const QRectF starRect(bounds.left(), bounds.top(), kHotZoneSide, kHotZoneSide);
        renderSvg(painter,
                  mFavorite ? QStringLiteral(":/images/grade-24px-yellow.svg") : QStringLiteral(":/images/grade-24px-white.svg"),
                  starRect);
    }
}

bool LinkPixmapGridItem::zoneContains(const QGraphicsRectItem *zone, const QPointF &pos) const
{
    // The position is in the cell's coordinates, so the zone's rectangle is mapped to its parent
    // first. A hidden zone takes no clicks.
    return zone && zone->isVisible() && zone->mapRectToParent(zone->rect()).contains(pos);
}

void LinkPixmapGridItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (grid() && mUseDetailView) {
        if (zoneContains(mPreviewZone, event->pos())) {
            if (auto *window = qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow()))
                window->closeOrShowImageOverlay(QPointer<Project>(Document::toProject(document())),
                                                QPointer<GridGraphics>(grid()), mLink.highRes);
        } else if (zoneContains(mFavoriteZone, event->pos())) {
            if (Project *project = Document::toProject(document()))
                project->updateImageIsFavorite(imageUniqueId());
            DocumentManager::instance()->onAddToFavoriteClicked();
        }
    }
    // The base class gets the press in every case, also after a hot zone has acted on it.
    PixmapGridItem::mousePressEvent(event);
}
