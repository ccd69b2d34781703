#include "widgets/browser/ImageDetailContentWidget.h"

#include "controller/DocumentManager.h"
#include "images/ImageManager.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/QProgressIndicator.h"

#include <QGridLayout>

namespace {

ImageManager *linkImages()
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->linkLoadImageManager() : nullptr;
}

} // namespace

ImageDetailContentWidget::ImageDetailContentWidget(QWidget *parent)
    : TransparentWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mPixmapView = new EmptyHelpWidget(this);
    mPixmapView->setObjectName(QStringLiteral("ImageOverlayPixmap"));
    layout->addWidget(mPixmapView, 0, 0);
    mProgress = new QProgressIndicator(this);
    mProgress->resize(20, 20);
}

void ImageDetailContentWidget::setCurrentPos(const QPoint &pos)
{
    mCurrentPos = pos;
    move(pos);
}

QPixmap ImageDetailContentWidget::pixmap() const
{
    return mPixmapView->pixmap();
}

bool ImageDetailContentWidget::isLoading() const
{
    return mProgress->isAnimated();
}

void ImageDetailContentWidget::setLoading()
{
    mPixmapView->setPixmap(QPixmap());
    mProgress->startAnimation();
}

void ImageDetailContentWidget::prepareForImage(const QUrl &url, const QSize &size)
{
    mPixmapView->setPixmap(QPixmap());
    pixmapForUrl(url, size);
}

QPixmap ImageDetailContentWidget::pixmapForUrl(const QUrl &url, const QSize &size)
{
    if (url != mCurrentUrl) {
        mCurrentUrl = url;
        Q_EMIT urlChanged();
    }
    if (!mCurrentUrl.isValid())
        return QPixmap();
    bool approximate = false;
    const QPixmap cached = ImageManager::_cache.linkPixmap(url, size, Qt::KeepAspectRatioByExpanding, &approximate);
    if (cached.isNull() || approximate) {
        setLoading();
        requestPixmapForUrl(url, size);
        return cached;
    }
    assignPixmap(cached);
    return cached;
}

LinkPixmapLoadPayload ImageDetailContentWidget::payloadFor(const QUrl &url, const QSize &size, const char *slot)
{
    LinkPixmapLoadPayload payload(this, slot);
    payload.mUrl = url;
    payload.mSize = size;
    payload.mAspectMode = Qt::KeepAspectRatioByExpanding;
    payload.mUseThumbnail = true;
    return payload;
}

void ImageDetailContentWidget::requestPixmapForUrl(const QUrl &url, const QSize &size)
{
    ImageManager *images = linkImages();
    if (!images)
        return; // before the start has completed there is nothing to load with
    images->loadLinkPixmapAsync(payloadFor(url, size, SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload))), false);
}

void ImageDetailContentWidget::cacheImages(const QList<QUrl> &urls, const QSize &size)
{
    for (const QUrl &url : urls) {
        if (url.isValid())
            cachePixmapForUrl(url, size);
    }
}

void ImageDetailContentWidget::cachePixmapForUrl(const QUrl &url, const QSize &size)
{
    ImageManager *images = linkImages();
    if (!images)
        return;
    LinkPixmapLoadPayload payload = payloadFor(url, size, SLOT(onDidCacheLinkPixmap(LinkPixmapLoadPayload)));
    payload.mCacheOnly = true;
    images->loadLinkPixmapAsync(payload, true);
}

void ImageDetailContentWidget::onDidCacheLinkPixmap(const LinkPixmapLoadPayload &payload)
{
    Q_UNUSED(payload)
}

void ImageDetailContentWidget::onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload)
{
    if (payload.isCancelled())
        return;
    // A load for a photo the preview has left behind is not shown.
    if (payload.mUrl != mCurrentUrl)
        return;
    if (payload.success() && !payload.mPixmap.isNull()) {
        assignPixmap(payload.mPixmap);
        return;
    }
    MessageBox::warning(this, tr("Error on load"), tr("There was an error loading the image"), QMessageBox::Ok,
                        QMessageBox::Ok);
    Q_EMIT closeOverlay();
}

void ImageDetailContentWidget::assignPixmap(const QPixmap &pixmap)
{
    mPixmapView->setPixmap(pixmap);
    mPixmapView->update();
    mProgress->stopAnimation();
    if (auto *overlay = qobject_cast<ImageDetailOverlayWidget *>(parentWidget()))
        overlay->onPixmapAssigned();
}

QSize ImageDetailContentWidget::getAspectSize() const
{
    const QPixmap shown = mPixmapView->pixmap();
    if (shown.isNull())
        return QSize(-1, -1);
    return (QSizeF(shown.size()) / shown.devicePixelRatio()).toSize();
}
