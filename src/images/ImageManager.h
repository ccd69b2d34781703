#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>

#include "images/FaceDetector.h"
#include "images/ImageCache.h"
#include "model/persistence/DbFile.h"

class Document;
class HashPixmapLoadPayload;
class LinkPixmapLoadPayload;
class LinkPixmapLoadRunner;
class ImageCacheKey;
class ImageEnhancement;
class ImageRegisterPayload;
class QImage;

// The image registry of one document. It reaches the container through its document.
class ImageManager : public QObject
{
    Q_OBJECT

public:
    explicit ImageManager(Document* document);
    ~ImageManager() override;

    Document* document() const { return mDocument; }

    // The id (MD5 of exactly these bytes) and pixel size of image data; false for empty or
    // unreadable data, with the id cleared. The size is remembered process-wide.
    static bool prepareImageInfo(const QByteArray& data, QString* imageId, QSize* size);

    // Remembers the size of an image id unless one is already known.
    static void addCachedImageSize(const QString& imageId, const QSize& size);
    // True when the id had a size remembered.
    static bool removeCachedImageSize(const QString& imageId);

    // Pixel size of an image id: the remembered size, else the placeholder's or the container's
    // (remembered when valid, so an image stored after a miss is measured then).
    QSize imageSize(const QString& imageId) const;
    // The file format of a stored image as the image reader names it ("png", "jpeg", ...);
    // empty for an id the container does not hold or bytes no reader knows.
    QString imageFormat(const QString& imageId) const;
    // The given bytes when there are any, else the placeholder's or the stored ones; empty when
    // the id is unknown. Remembers the format of the bytes.
    QByteArray ensureImageData(const QString& imageId, const QByteArray& data) const;
    // The decoded image for a key: at the key's size and part when it asks for them, with its
    // effects when it has any, then its opacity. The data is image bytes already at hand; empty
    // means read from the container. Null when nothing can be made. Made once per key at a time.
    QImage image(const ImageCacheKey& key, const QByteArray& data) const;
    // The image for a view or a thumbnail: drawn from the photo's preview when the key asks for
    // at most its size (the preview is made here on a pool thread, later on the GUI thread),
    // else as image() makes it. Never for print: a preview is a lossy copy.
    QImage displayImage(const ImageCacheKey& key) const;
    // Makes the previews of stored photos that have none, side by side; for pool threads, so a
    // thumbnail drawn next on the GUI thread finds them.
    void ensurePreviews(const QStringList& imageIds) const;
    // The same without or with the key's effects; data receives the bytes read when it was empty.
    QImage createImageWithoutEffects(const ImageCacheKey& key, QByteArray& data) const;
    QImage createImageWithEffects(const ImageCacheKey& key, QByteArray& data) const;
    // A copy of the image with the key's effects applied in order, up to the first that fails.
    // Null only for a null image.
    QImage applyEffects(const ImageCacheKey& key, const QImage& image) const;

    // The image after the automatic brightness and/or sharpening with the enhancement's values,
    // kept in the effect-image cache under the key when cache is set and a step was asked for.
    // Null for a key without image id.
    QImage enhancedImage(const ImageCacheKey& key, const QImage& image, bool cache, bool brightness, bool enhance,
                         const ImageEnhancement& enhancement) const;
    // The same with the values stored in the settings.
    QImage enhancedImage(const ImageCacheKey& key, const QImage& image, bool cache, bool brightness,
                         bool enhance) const;

    // Forgets every decoded image, pixmap, size and link of the run (at shutdown).
    static void cleanup();

    // The placeholder ids of empty image boxes.
    static QList<QString> emptyImageHashes();

    // -- pixmaps for display -----------------------------------------------------------------
    // The cached pixmap of the key, else the nearest cached width of the same image and effects
    // quickly scaled to the key's size (scaled then tells so); null when there is neither.
    QPixmap hashPixmap(const ImageCacheKey& key, bool* scaled = nullptr) const;
    QPixmap pixmapForFastScale(const ImageCacheKey& key) const;
    // Starts decoding a stored image for the payload's receiver; false for an empty image id.
    // While the receiver waits for a load, only an image box view asking for a larger area
    // starts another one (cancelling the smaller); the newest key is remembered in every case.
    bool loadHashPixmapAsync(const HashPixmapLoadPayload& payload);
    // Starts loading a link for the receiver unless one of its loads is pending (then only the
    // newest URL and size are remembered); a forced load always starts and is not remembered.
    void loadLinkPixmapAsync(const LinkPixmapLoadPayload& payload, bool force = false);
    void cancelLinkPixmapAsync(QObject* receiver);
    // Decodes the previews of links about to be shown (a grid's next page) into the cache on idle
    // cores, each at its size; those of an earlier call not asked for again give way. A cell
    // that asks for one meanwhile takes its load over. GUI thread.
    void fetchLinkPixmapsAhead(const QList<QUrl>& urls, const QList<QSize>& sizes);
    // Forgets every pending request (the document became the active one).
    void setActive();
    // Failed full decodes of the key's image id in this run.
    static int errorCountForKey(const ImageCacheKey& key);

    // The latest request per receiver; GUI thread only.
    QHash<QObject*, ImageCacheKey>& hashPixmapRequests() { return mHashPixmapRequests; }
    QHash<QObject*, LinkPixmapCacheKey>& linkPixmapRequests() { return mLinkPixmapRequests; }

    // -- photo-source links ------------------------------------------------------------------
    // The bytes behind a link, from the process-wide link cache or fetched once however many
    // threads ask: a library asset, a picker item, or a file or web URL (in preview mode a local
    // file's embedded thumbnail when it is large enough). size is the wanted size, negative for
    // no wish; a link smaller than wished, or a preview when the full bytes are wanted, is loaded
    // again. image receives the picture when the size could only be told by decoding. Empty on
    // failure, never cached. Blocks.
    Link ensureLink(const LinkKey& url, QImage* image, bool preview, QSizeF size) const;
    // The picture of a local file's link fitted to size (no wish when it has no area), decoded
    // scaled straight from the file or, in preview mode, taken from its embedded thumbnail when
    // that is large enough. Neither the file's bytes nor the link are kept: the returned link has
    // its URL and size but no data, and an empty link with a null image tells failure. Blocks.
    Link localLinkImage(const QUrl& url, bool preview, const QSize& size, Qt::AspectRatioMode mode,
                        QImage* image) const;
    // The body of a GET of a file, http or https URL; empty on failure (logged).
    QByteArray loadUrl(const QUrl& url) const;
    // The cached link, or an empty one; nothing is fetched. A local file's link has no data,
    // only the size its cached pixmaps were made from.
    Link cachedLink(const QUrl& url) const;

    // -- registration -------------------------------------------------------------------------
    // The size registration previews cover.
    static const QSize kDefaultPixmapSize;

    // Stores image bytes in the document's container under their MD5 id (a document thumbnail
    // replaces the one of refId); the id, empty for bytes that are no image or were not stored.
    QString registerImageData(const QByteArray& data, DbFile::ImageType type, const QString& refId);

    // Fetches the full bytes behind the URL and stores them in the document's container under
    // their MD5 id, handed back (empty when nothing valid could be loaded). bytes receives them.
    QString registerImageUrl(const QUrl& url, DbFile::ImageType type, const QString& refId, QByteArray* bytes);
    // Many photos at once: every URL is loaded, checked and measured first, then all rows are
    // stored in one transaction. The ids follow the list; an entry that could not be loaded or is
    // no image stays empty, and when the transaction fails nothing is stored and every id is
    // empty. bytes, when given, receives the loaded bytes in the same order (empty for a failed
    // load). Blocks: for pool threads.
    QStringList registerImageUrls(const QList<QUrl>& urls, DbFile::ImageType type, const QString& refId = QString(),
                                  QList<QByteArray>* bytes = nullptr);
    // Already-loaded bytes the same way: one transaction, ids in list order.
    QStringList registerImageDataList(const QList<QByteArray>& data, DbFile::ImageType type,
                                      const QString& refId = QString());
    // Copies a stored image of another document into this one unless it is here already.
    QString registerImageFromDoc(const QString& imageId, Document* source);
    // Registration jobs; the payload reaches its receiver's slot on the GUI thread.
    void registerImageAsync(const ImageRegisterPayload& payload);
    void registerImageFromDocAsync(const ImageRegisterPayload& payload);
    // Per receiver the request id of its latest registration. GUI thread only.
    QHash<QObject*, QString>& registerRequests() { return mRegisterRequests; }

    DbFile::FaceCenter faceCenter(const QString& imageId) const;
    bool storeFaceCenter(const QString& imageId, const FaceDetector::FaceScan& scan) const;
    static DbFile::FaceCenter toFaceCenter(const FaceDetector::FaceScan& scan);

    // The process-wide image cache, shared by every document for the whole run.
    static ImageCache _cache;

    // The working record of one image creation: the result and the encoded bytes used for it.
    struct ImageData {
        QImage image;
        QByteArray data;
    };

private:
    // One creation through cache: the cached image, or make's result stored there; data gets
    // the encoded bytes make read when it came empty.
    QImage cachedImage(LockedCache<ImageCacheKey, QImage>& cache, const ImageCacheKey& key, QByteArray& data,
                       const std::function<bool(ImageData*)>& make) const;
    bool _createImageWithoutEffects(const ImageCacheKey& key, ImageData* d) const;
    // The key's picture from the photo's preview; false when the preview cannot serve it. data
    // receives the photo's bytes when they had to be read.
    bool imageFromPreview(const ImageCacheKey& key, QImage* image, QByteArray* data) const;
    bool _createImageWithEffects(const ImageCacheKey& key, ImageData* d) const;
    DbFile* dbFile() const;
    // The full bytes behind a URL about to be registered.
    QByteArray registrationBytes(const QUrl& url, DbFile::ImageType type) const;

    // Failed full decodes per image id, written from pool threads.
    static QHash<QString, int> _errorCountMap;
    static QMutex _errorCountMutex;

    QHash<QObject*, ImageCacheKey> mHashPixmapRequests;
    QHash<QObject*, LinkPixmapCacheKey> mLinkPixmapRequests;
    // Loads ahead not delivered yet, oldest first.
    QList<QPointer<LinkPixmapLoadRunner>> mLinkLoadsAhead;

    Link ensureLink(const LinkKey& url, QImage* image, bool preview, QSizeF size, bool mayReload) const;

    Document* mDocument = nullptr;
    QHash<QObject*, QString> mRegisterRequests;
};

// Whether a is bigger than b along the side that matters, allowing for a quarter turn.
bool sizeIsBigger(const QSizeF& a, const QSizeF& b);
