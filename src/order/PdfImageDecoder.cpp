#include "order/PdfImageDecoder.h"

#include "app/ApplicationDefault.h"
#include "images/ImageManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"

#include <QImage>
#include <QThread>

#include <algorithm>

PdfImageDecoder::PdfImageDecoder()
    : mStopped(std::make_shared<std::atomic_bool>(false))
    , mDecoded(std::make_shared<std::atomic_int>(0))
{
    // The GUI thread paints meanwhile; the photos of one sheet are decoded side by side.
    mPool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
    mPool.setObjectName(QStringLiteral("PdfImageDecoder"));
}

PdfImageDecoder::~PdfImageDecoder()
{
    stop();
}

QList<ImageCacheKey> PdfImageDecoder::printKeys(Sheet* sheet)
{
    QList<ImageCacheKey> keys;
    if (!sheet)
        return keys;
    for (ImageItem* item : sheet->itemsOfType<ImageItem>()) {
        if (!item->hasContent() || !item->imageManager())
            continue;
        // Device width 0: the print resolution alone sets the size, as when printing.
        const QSize size = item->renderImageSize(0.0, QRectF(QPointF(), item->imageSize()), false, false);
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        const ImageCacheKey key = item->imageCacheKey(size);
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

void PdfImageDecoder::decodeAhead(Sheet* sheet)
{
    if (!sheet || mStopped->load())
        return;
    const QList<ImageCacheKey> keys = printKeys(sheet);
    if (keys.isEmpty())
        return;
    // Every box of a sheet belongs to its project's one registry.
    ImageManager* manager = nullptr;
    for (ImageItem* item : sheet->itemsOfType<ImageItem>()) {
        if ((manager = item->imageManager()))
            break;
    }
    if (!manager)
        return;
    for (const ImageCacheKey& key : keys) {
        const std::shared_ptr<std::atomic_bool> stopped = mStopped;
        const std::shared_ptr<std::atomic_int> decoded = mDecoded;
        // The registry is built for threads; the render's project outlives this pool.
        mPool.start([manager, key, stopped, decoded] {
            if (stopped->load())
                return;
            if (!manager->image(key, QByteArray()).isNull())
                ++*decoded;
        });
    }
}

void PdfImageDecoder::stop()
{
    mStopped->store(true);
    mPool.clear();
    mPool.waitForDone();
}

void PdfImageDecoder::waitForDone()
{
    mPool.waitForDone();
}
