#include "widgets/toolkit/LinkPixmapGridItem.h"

#include "images/ImageManager.h"
#include "model/persistence/Document.h"

#include <QDebug>

namespace {

ImageManager *imageManagerOf(Document *document)
{
    return document ? document->imageManager() : nullptr;
}

} // namespace

LinkPixmapGridItem::LinkPixmapGridItem(int index, GridGraphics *grid, Document *document, const QUrl &url,
                                       QGraphicsItem *parent)
    : PixmapGridItem(index, grid, document, parent)
    , mUrl(url)
{
    ImageManager *manager = imageManagerOf(document);
    const Link cached = manager ? manager->cachedLink(url) : Link();
    if (!cached.data.isEmpty() && cached.size.width() > 0 && cached.size.height() > 0)
        updateAspectRatio(double(cached.size.width()) / cached.size.height());
}

LinkPixmapGridItem::~LinkPixmapGridItem()
{
    if (ImageManager *manager = imageManagerOf(document()))
        manager->cancelLinkPixmapAsync(this);
}

QPixmap LinkPixmapGridItem::loadPixmap(const QSize &size)
{
    ImageManager *manager = imageManagerOf(document());
    if (mUrl.isEmpty() || hasPixmapError() || !manager) {
        qDebug() << "LinkPixmapGridItem::loadPixmap() -> hasPixmapError" << mUrl;
        return QPixmap();
    }
    LinkPixmapLoadPayload payload(this, SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload)));
    payload.mUrl = mUrl;
    payload.mSize = size;
    payload.mUseThumbnail = true;
    bool scaled = false;
    const QPixmap pixmap = ImageManager::_cache.linkPixmap(mUrl, size, Qt::KeepAspectRatio, &scaled);
    if (pixmap.isNull() || scaled)
        manager->loadLinkPixmapAsync(payload);
    return pixmap;
}

void LinkPixmapGridItem::onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload)
{
    const QSize linkSize = payload.mLink.size;
    const double ratio =
        linkSize.width() >= 1 && linkSize.height() >= 1 ? double(linkSize.width()) / linkSize.height() : 1.0;
    didLoad(payload.isCancelled(), payload.success(), ratio, payload.mOutdated);
}
