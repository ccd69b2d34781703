#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include "images/FaceDetector.h"
#include "images/ImageCache.h"
#include "model/DbFile.h"

class Document;
class HashPixmapLoadPayload;
class LinkPixmapLoadPayload;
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

    // Pixel size of an image id: the remembered size, else the container's (then remembered).
    QSize imageSize(const QString& imageId) const;
    // The file format of a stored image as the image reader names it ("png", "jpeg", ...);
    // empty for an id the container does not hold or bytes no reader knows.
    QString imageFormat(const QString& imageId) const;
    // The decoded image for a key, at the key's size when it asks for one. The data is image
    // bytes already at hand; empty means read from the container. Null when nothing can be made.
    QImage image(const ImageCacheKey& key, const QByteArray& data) const;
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

    // The placeholder ids of empty image boxes.
    static QList<QString> emptyImageHashes();

    // -- pixmaps for display -----------------------------------------------------------------
    // Starts decoding a stored image for the payload's receiver; false for an empty image id.
    // While the receiver waits for a load, only an image box view asking for a larger area
    // starts another one (cancelling the smaller); the newest key is remembered in every case.
    bool loadHashPixmapAsync(const HashPixmapLoadPayload& payload);
    // Starts loading a link for the receiver unless one of its loads is pending (then only the
    // newest URL and size are remembered); a forced load always starts and is not remembered.
    void loadLinkPixmapAsync(const LinkPixmapLoadPayload& payload, bool force = false);
    void cancelLinkPixmapAsync(QObject* receiver);
    // Forgets every pending request (the document became the active one).
    void setActive();
    // Recorded decoding failures of the key's image id.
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
    // The body of a GET of a file, http or https URL; empty on failure (logged).
    QByteArray loadUrl(const QUrl& url) const;
    // The cached link, or an empty one; nothing is fetched.
    Link cachedLink(const QUrl& url) const;

    // -- registration -------------------------------------------------------------------------
    // The size registration previews cover.
    static const QSize kDefaultPixmapSize;

    // Fetches the full bytes behind the URL and stores them in the document's container under
    // their MD5 id, handed back (empty when nothing valid could be loaded). bytes receives them.
    QString registerImageUrl(const QUrl& url, DbFile::ImageType type, const QString& refId, QByteArray* bytes);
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

private:
    static void recordLoadError(const QString& imageId);

    QHash<QObject*, ImageCacheKey> mHashPixmapRequests;
    QHash<QObject*, LinkPixmapCacheKey> mLinkPixmapRequests;

    Link ensureLink(const LinkKey& url, QImage* image, bool preview, QSizeF size, bool mayReload) const;

    Document* mDocument = nullptr;
    QHash<QObject*, QString> mRegisterRequests;
};

// Whether a is bigger than b along the side that matters, allowing for a quarter turn.
bool sizeIsBigger(const QSizeF& a, const QSizeF& b);
