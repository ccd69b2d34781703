/*
 * Keeps decoded pictures, SVG renderers and placeholder drawings in memory, so that repeated
 * requests skip the decoding. Pixmaps are looked up by key and stored on a miss; link pixmaps can
 * also be answered from a near size, scaled to fit. Link pixmaps, placeholders and renderers have
 * a mutex apiece, while mPixmapCache has none and must stay on the GUI thread. The placeholder
 * table is filled by the first call of emptyImageHashes, and cleanup empties everything.
 */
#include "images/ImageCache.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSvgRenderer>

#include <algorithm>
#include <random>

#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "images/ImageHelper.h"

namespace {

qsizetype pixmapCost(const QPixmap &pixmap)
{
    // Widened before multiplying so that large sides do not overflow int. QCache refuses and
    // deletes an object costing more than its maximum, hence the cap: 1000 x 500 costs 1500000,
    // while 20000 x 10000 would give 600000000 and is cut to 524288000, which pushes out all other
    // entries.
    return qMin<qsizetype>(qsizetype(pixmap.width()) * pixmap.height() * 3, ImageCache::kMaxCost);
}

} // namespace

ImageCache::ImageCache()
    : mImageSizeCache(kMaxEntries)
    , mImageFormatCache(kMaxEntries)
    , mPlainImageCache(kMaxCost)
    , mEffectImageCache(kMaxCost)
    , mLinkCache(kMaxCost)
    , mPixmapCache(kMaxCost)
    , mLinkPixmapCache(kMaxCost)
    , mSvgRendererCache(kMaxCost)
{
}

ImageCache::~ImageCache()
{
    cleanup();
}

QPixmap ImageCache::pixmapForKey(const ImageCacheKey &key)
{
    const QPixmap *pixmap = mPixmapCache.object(key);
    return pixmap ? *pixmap : QPixmap();
}

QList<ImageCacheKey> ImageCache::pixmapKeys() const
{
    return mPixmapCache.keys();
}

// Returns a null pixmap for an empty hash or a null image. An entry already stored under the key
// wins, and the given image is then ignored.
QPixmap ImageCache::cacheImageAsPixmap(const ImageCacheKey &key, const QImage &image)
{
    if (key.imageHash().isEmpty()) {
        qDebug() << "cacheImageAsPixmap" << "E1. given hash is empty";
        return QPixmap();
    }
    if (image.isNull()) {
        qDebug() << "cacheImageAsPixmap" << "E2. can not create pixmap from \"null\" image!";
        return QPixmap();
    }
    if (const QPixmap *cached = mPixmapCache.object(key))
        return *cached;
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull()) {
        qDebug() << "cacheImageAsPixmap" << "E2. can not create pixmap from image!";
        return pixmap;
    }
    // Set before the copy below, so the cached pixmap and the returned one carry the same ratio.
    pixmap.setDevicePixelRatio(DocumentManager::devicePixmapRatio());
    const qsizetype cost = pixmapCost(pixmap);
    // The cache owns a copy of its own, which shares its pixels with the returned pixmap; the
    // caller's pixmap therefore outlives an eviction.
    if (!mPixmapCache.insert(key, new QPixmap(pixmap), cost)) {
        qDebug() << "cacheImageAsPixmap" << "E3. can not cache pixmap! byteCount of pixmap:" << cost
                 << "mPixmapCache.count()" << mPixmapCache.count() << "mPixmapCache.totalCosts()"
                 << mPixmapCache.totalCost();
    }
    return pixmap;
}

// Walks all keys, as the table cannot be searched by URL alone. Without a match it returns false
// and leaves key and target untouched.
bool ImageCache::nearestLinkPixmapKey(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode,
                                      LinkPixmapCacheKey *key, bool *exact, QSize *target)
{
    bool found = false;
    bool haveTarget = false;
    int bestDifference = 0;
    *exact = false;
    const QList<LinkPixmapCacheKey> keys = mLinkPixmapCache.keys();
    for (const LinkPixmapCacheKey &candidate : keys) {
        if (candidate.url() != url)
            continue;
        // The first match fixes the target for the whole search. A link of 400 x 200 asked for 100
        // x 100 with Qt::KeepAspectRatio gives 100 x 50.
        if (!haveTarget) {
            *target = ImageHelper::fittingSize(size, candidate.linkSize(), mode);
            haveTarget = true;
        }
        if (candidate.size() == *target) {
            *key = candidate;
            *exact = true;
            return true;
        }
        // Widths alone are compared: for a target width of 100, a pixmap 80 wide (difference 20)
        // beats one 130 wide (30). On a tie the earlier key stays.
        const int difference = qAbs(candidate.size().width() - target->width());
        if (!found || difference < bestDifference) {
            *key = candidate;
            found = true;
            bestDifference = difference;
        }
    }
    return found;
}

// Returns a null pixmap with scaled set to false when the link has none. A scaled result is not
// stored, so hasLinkPixmap keeps answering false for that size.
QPixmap ImageCache::linkPixmap(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode, bool *scaled)
{
    QMutexLocker locker(&mLinkPixmapMutex);
    LinkPixmapCacheKey candidate;
    bool exact = false;
    QSize target;
    const bool found = nearestLinkPixmapKey(url, size, mode, &candidate, &exact, &target);
    QPixmap pixmap;
    if (found) {
        // The target already has the proportions the mode asks for, so the scaling itself can
        // ignore them.
        if (const QPixmap *cached = mLinkPixmapCache.object(candidate))
            pixmap = exact ? *cached : cached->scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (scaled)
        *scaled = found && !exact;
    return pixmap;
}

bool ImageCache::hasLinkPixmap(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode)
{
    QMutexLocker locker(&mLinkPixmapMutex);
    LinkPixmapCacheKey candidate;
    bool exact = false;
    QSize target;
    return nearestLinkPixmapKey(url, size, mode, &candidate, &exact, &target) && exact;
}

QPixmap ImageCache::cacheImageAsLinkPixmap(const Link &link, const QImage &image)
{
    if (link.url.isEmpty()) {
        qDebug() << "cacheImageAsLinkPixmap" << "E1. given linkKey is empty";
        return QPixmap();
    }
    if (image.isNull()) {
        qDebug() << "cacheImageAsLinkPixmap" << "E2. can not create link pixmap from \"null\" image!";
        return QPixmap();
    }
    // The image size is part of the key, so one link can hold several pixmaps side by side.
    const LinkPixmapCacheKey key(link, image.size());
    // Held from the lookup to the insertion, so that no other thread can add or remove the entry
    // in between.
    QMutexLocker locker(&mLinkPixmapMutex);
    if (const QPixmap *cached = mLinkPixmapCache.object(key))
        return *cached;
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull()) {
        qDebug() << "cacheImageAsLinkPixmap" << "E2. can not create link pixmap from image!";
        return pixmap;
    }
    const qsizetype cost = pixmapCost(pixmap);
    if (!mLinkPixmapCache.insert(key, new QPixmap(pixmap), cost)) {
        qDebug() << "cacheImageAsLinkPixmap" << "E3. can not cache link pixmap! byteCount of link pixmap:" << cost
                 << "mLinkPixmapCache.count()" << mLinkPixmapCache.count() << "mLinkPixmapCache.totalCosts()"
                 << mLinkPixmapCache.totalCost();
    }
    return pixmap;
}

void ImageCache::removeImageAsLinkPixmap(const Link &link)
{
    {
        QMutexLocker locker(&mLinkPixmapMutex);
        // A copy of the keys, so removing entries inside the loop does not disturb it.
        const QList<LinkPixmapCacheKey> keys = mLinkPixmapCache.keys();
        for (const LinkPixmapCacheKey &key : keys) {
            if (key.url() == link.url)
                mLinkPixmapCache.remove(key);
        }
    }
    // Dropped as well, so that the link's stored data does not outlive its pixmaps; by now the
    // pixmap mutex is released.
    mLinkCache.remove(link.url);
}

QSize ImageCache::linkSizeOfPixmaps(const QUrl &url)
{
    QMutexLocker locker(&mLinkPixmapMutex);
    const QList<LinkPixmapCacheKey> keys = mLinkPixmapCache.keys();
    for (const LinkPixmapCacheKey &key : keys) {
        if (key.url() == url)
            return key.linkSize();
    }
    return QSize(-1, -1);
}

// The placeholder drawings live in the core library, which a program does not pull in itself.
static void initEmptyPlaceholderResources()
{
    // Q_INIT_RESOURCE does not work inside a namespace, so this function must not move into the
    // anonymous one above.
    Q_INIT_RESOURCE(empty_placeholder);
}

// The caller holds mEmptyImageMutex; locking it again here would deadlock, as a QMutex is not
// recursive.
void ImageCache::createEmptyImageCache()
{
    initEmptyPlaceholderResources();
    const QDir folder(QStringLiteral(":/empty_placeholder"));
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        if (info.suffix() != QLatin1String("svg"))
            continue;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Link link;
        link.data = file.readAll();
        link.url = QUrl::fromLocalFile(info.absoluteFilePath());
        link.size = ImageHelper::imageSize(link.data);
        // Keyed by the hash of the content, so identical drawings under two file names end up as
        // one entry.
        mEmptyImageLinks.insert(createHash(link.data), link);
    }
}

QList<QString> ImageCache::emptyImageHashes()
{
    QList<QString> hashes;
    {
        // Built once, even when several threads ask first.
        QMutexLocker locker(&mEmptyImageMutex);
        if (mEmptyImageLinks.isEmpty())
            createEmptyImageCache();
        hashes = mEmptyImageLinks.keys();
    }
    // The shuffle works on the copied list, outside the lock, and gives callers a new order on
    // every call.
    std::mt19937 generator{std::random_device{}()};
    std::shuffle(hashes.begin(), hashes.end(), generator);
    return hashes;
}

// Does not fill the table: until emptyImageHashes has run, and again after cleanup, the answer is
// false.
bool ImageCache::isEmptyImageHash(const QString &imageHash)
{
    QMutexLocker locker(&mEmptyImageMutex);
    return mEmptyImageLinks.contains(imageHash);
}

Link ImageCache::emptyImageLink(const QString &imageHash)
{
    QMutexLocker locker(&mEmptyImageMutex);
    return mEmptyImageLinks.value(imageHash);
}

// The cache keeps ownership; the pointer is valid only until the entry is evicted or cleared, so
// callers must neither delete nor store it.
QSvgRenderer *ImageCache::svgRendererForKey(const QString &key)
{
    QMutexLocker locker(&mSvgMutex);
    return mSvgRendererCache.object(key);
}

QSvgRenderer *ImageCache::cacheSvgRenderer(const QString &key, const QByteArray &data)
{
    QMutexLocker locker(&mSvgMutex);
    if (key.isEmpty()) {
        qDebug() << "cacheSvgRenderer" << "E1. given svgKey is empty";
        return nullptr;
    }
    if (data.isEmpty()) {
        qDebug() << "cacheSvgRenderer" << "E2. given data is NULL!";
        return nullptr;
    }
    // Data is not compared: a known key returns its first renderer even if the bytes differ.
    if (QSvgRenderer *cached = mSvgRendererCache.object(key))
        return cached;
    // Tested before the renderer parses the data, since parsing deeply nested XML can take very
    // long.
    if (!isXmlNestingWithinLimit(data)) {
        qDebug() << "cacheSvgRenderer" << "E3. given data is nested too deep!";
        return nullptr;
    }
    auto *renderer = new QSvgRenderer(data);
    const qsizetype cost = qMin<qsizetype>(data.size(), kMaxCost);
    // QCache deletes an object it refuses, so the renderer must not be used or returned after a
    // failure.
    if (!mSvgRendererCache.insert(key, renderer, cost)) {
        qDebug() << "cacheSvgRenderer" << "E4. can not cache SvgRenderer! byteCount:" << data.size()
                 << "mSvgRendererCache.count()" << mSvgRendererCache.count() << "mSvgRendererCache.totalCosts()"
                 << mSvgRendererCache.totalCost();
        return nullptr;
    }
    return renderer;
}

// Takes the mutexes one after another, never two together, so no lock order arises. Renderer
// pointers handed out earlier become invalid here.
void ImageCache::cleanup()
{
    mPixmapCache.clear();
    {
        QMutexLocker locker(&mLinkPixmapMutex);
        mLinkPixmapCache.clear();
    }
    {
        QMutexLocker locker(&mEmptyImageMutex);
        mEmptyImageLinks.clear();
    }
    {
        QMutexLocker locker(&mSvgMutex);
        mSvgRendererCache.clear();
    }
    mImageSizeCache.clear();
    mImageFormatCache.clear();
    mPlainImageCache.clear();
    mEffectImageCache.clear();
    mLinkCache.clear();
}
