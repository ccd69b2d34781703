#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QUrl>

#include "images/ImageCacheKey.h"
#include "images/Link.h"
#include "images/LinkPixmapCacheKey.h"
#include "images/LockedCache.h"

class QSvgRenderer;

// The one process-wide store of decoded image material, shared by every document: pixmaps, link
// pixmaps, SVG renderers, placeholder drawings, and the single-flight tables of sizes, formats,
// decoded images and links that the image registry fills.
class ImageCache
{
public:
    static constexpr qsizetype kMaxCost = 524288000;
    static constexpr qsizetype kMaxEntries = 10000;

    ImageCache();
    ~ImageCache();

    ImageCache(const ImageCache &) = delete;
    ImageCache &operator=(const ImageCache &) = delete;

    // GUI thread only.
    QPixmap pixmapForKey(const ImageCacheKey &key);
    QList<ImageCacheKey> pixmapKeys() const;
    QPixmap cacheImageAsPixmap(const ImageCacheKey &key, const QImage &image);

    // The cached pixmap of the link closest to the size; scaled tells whether it had to be scaled.
    QPixmap linkPixmap(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode, bool *scaled = nullptr);
    // Whether the link has a cached pixmap of just that size.
    bool hasLinkPixmap(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode);
    QPixmap cacheImageAsLinkPixmap(const Link &link, const QImage &image);
    void removeImageAsLinkPixmap(const Link &link);
    // The full size of a link that has a cached pixmap, invalid when none has.
    QSize linkSizeOfPixmaps(const QUrl &url);

    QList<QString> emptyImageHashes();
    bool isEmptyImageHash(const QString &imageHash);
    Link emptyImageLink(const QString &imageHash);

    QSvgRenderer *svgRendererForKey(const QString &key);
    QSvgRenderer *cacheSvgRenderer(const QString &key, const QByteArray &data);

    void cleanup();

    LockedCache<QString, QSize> mImageSizeCache;
    LockedCache<QString, QString> mImageFormatCache;
    LockedCache<ImageCacheKey, QImage> mPlainImageCache;
    LockedCache<ImageCacheKey, QImage> mEffectImageCache;
    LockedCache<LinkKey, Link> mLinkCache;

private:
    void createEmptyImageCache();
    // The key of the link's pixmap closest to the size; false when it has none. Locked by the caller.
    bool nearestLinkPixmapKey(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode, LinkPixmapCacheKey *key,
                              bool *exact, QSize *target);

    QCache<ImageCacheKey, QPixmap> mPixmapCache;
    // The link refresh job removes entries from a pool thread.
    QCache<LinkPixmapCacheKey, QPixmap> mLinkPixmapCache;
    QMutex mLinkPixmapMutex;
    QHash<QString, Link> mEmptyImageLinks;
    QMutex mEmptyImageMutex;
    QCache<QString, QSvgRenderer> mSvgRendererCache;
    QMutex mSvgMutex;
};
