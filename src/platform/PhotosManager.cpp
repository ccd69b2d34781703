/*
 * Serves the photo library through a PhotosBackend and, when that backend stands for a real
 * library, a loader built over it. Without a loader the listing calls add nothing and the data
 * calls return empty results. Album lists carry keys and covers only; the photos of an album come
 * from getAlbumLinks and their bytes from dataForIdentifier. The permission answer comes from the
 * backend, is kept in two flags and travels to the GUI thread in an event.
 */
#include "platform/PhotosManager.h"

#include "platform/FolvanePhotosLoaderCatalina.h"
#include "platform/NullPhotosBackend.h"
#include "sources/AlbumKey.h"
#include "sources/AlbumLinksList.h"
#include "sources/LinkInformation.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QThread>
#include <QUrl>

namespace {

// Not owned; null makes instance() use the built-in manager. The release store in setInstance
// pairs with the acquire load in instance(), so another thread sees a fully built replacement.
QAtomicPointer<PhotosManager> sReplacement;

// Carries an authorisation answer to the GUI thread: the application ignores the event, and its
// destruction after delivery, on the GUI thread, runs the callback.
class PermissionCallbackEvent : public QEvent
{
public:
    PermissionCallbackEvent(bool granted, std::function<void(bool)> callback)
        : QEvent(QEvent::None)
        , mGranted(granted)
        , mCallback(std::move(callback))
    {
    }
    // This also runs when the event is discarded undelivered, as happens to events still queued
    // when their receiver goes.
    ~PermissionCallbackEvent() override
    {
        if (mCallback)
            mCallback(mGranted);
    }

private:
    bool mGranted;
    std::function<void(bool)> mCallback;
};

bool isGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

PhotosManager::PhotosManager()
    : PhotosManager(std::make_unique<NullPhotosBackend>())
{
}

PhotosManager::PhotosManager(std::unique_ptr<PhotosBackend> backend)
    : mBackend(std::move(backend))
{
    // With a null backend mLoader stays null, which the other methods test. The loader is handed
    // the backend without owning it, so mBackend must outlive it.
    if (!mBackend->isNull()) {
        mPhotosAvailable = true;
        mLoader = std::make_unique<FolvanePhotosLoaderCatalina>(*mBackend);
        mNewPhotosApi = true;
    }
}

PhotosManager::~PhotosManager() = default;

PhotosManager *PhotosManager::instance()
{
    if (PhotosManager *replacement = sReplacement.loadAcquire())
        return replacement;
    // Created by the first call that finds no replacement and never deleted, so pointers to it
    // stay valid until the process ends.
    static PhotosManager *manager = new PhotosManager(std::make_unique<NullPhotosBackend>());
    return manager;
}

void PhotosManager::setInstance(PhotosManager *manager)
{
    sReplacement.storeRelease(manager);
}

bool PhotosManager::checkPhotosAvailable()
{
    return mPhotosAvailable;
}

bool PhotosManager::newPhotosApiAvailable() const
{
    return mNewPhotosApi;
}

// The id goes in twice: after the scheme, parsed tolerantly, and as the password, set in decoded
// mode so that a percent sign in it is taken literally.
QUrl PhotosManager::appleIdentifierUrl(const QString &linkId)
{
    QUrl url(QStringLiteral("appleidentifier:") + linkId, QUrl::TolerantMode);
    url.setPassword(linkId, QUrl::DecodedMode);
    return url;
}

namespace {

void appendPhotosAlbums(FolvanePhotosLoaderCatalina &loader, const QList<PhotosCollection> &albums,
                        AlbumLinksList *list)
{
    for (const PhotosCollection &album : albums) {
        AlbumKey key;
        key.type = AlbumDataTypes::ApplePhotos;
        key.key = album.localIdentifier;
        key.lastUsedName = album.localizedTitle;
        key.lastKnownSize = -1;
        // An album without a cover link is left out. The others are added with an empty link list;
        // getAlbumLinks finds their photos later by key.key.
        const std::optional<QString> cover = loader.coverLinkForAlbum(album);
        if (!cover)
            continue;
        key.coverLink = PhotosManager::appleIdentifierUrl(*cover);
        list->apendAlbumAndLinks(key, {}, QString());
    }
}

} // namespace

void PhotosManager::getPhotosAlbumsAndLinks(AlbumLinksList *list, bool)
{
    if (!mLoader || !list)
        return;
    mLoader->loadAlbums(false);
    appendPhotosAlbums(*mLoader, mLoader->allAlbumsSnapshot().values(), list);
}

void PhotosManager::getPhotosUserAlbumsAndLinks(AlbumLinksList *list, bool)
{
    if (!mLoader || !list)
        return;
    mLoader->loadAlbums(false);
    appendPhotosAlbums(*mLoader, mLoader->sortedUserAlbums(), list);
}

QList<LinkInformation> PhotosManager::getAlbumLinks(const AlbumKey &album)
{
    qDebug() << "getAlbumLinks start";
    // This is only logged: the call goes on and blocks the GUI thread while the album loads.
    if (isGuiThread())
        qInfo() << "This should no be called from main thread";
    QList<LinkInformation> links;
    if (!mLoader)
        return links;
    qDebug() << "getAlbumLinks before loadAlbumContent";
    mLoader->loadAlbumContent(album.key);
    qDebug() << "getAlbumLinks after loadAlbumContent";
    qDebug() << "getAlbumLinks before resultsForAlbum";
    const auto descriptions = mLoader->resultsForAlbum(album.key);
    qDebug() << "getAlbumLinks after resultsForAlbum";
    // No result for the album counts as an album without photos.
    for (const auto &description : descriptions.value_or(QList<FolvanePhotosLoaderCatalina::AssetDescription>())) {
        links.append(linkForAssetDescription(description));
    }
    qDebug() << "getAlbumLinks end";
    return links;
}

// An absent entry gives a default: an invalid date, an empty name or a 0 in the size. "4032" and
// "3024" become QSize(4032, 3024). Both URLs are the same because they name the asset and not a
// rendition.
LinkInformation PhotosManager::linkForAssetDescription(const QMap<QString, QString> &description)
{
    LinkInformation link;
    link.highRes = appleIdentifierUrl(description.value(QStringLiteral("assetID")));
    link.thumb = link.highRes;
    link.creationDate = QDateTime::fromString(description.value(QStringLiteral("created")), Qt::ISODate);
    link.size = QSize(description.value(QStringLiteral("width")).toInt(),
                      description.value(QStringLiteral("height")).toInt());
    link.name = description.value(QStringLiteral("name"));
    return link;
}

QByteArray PhotosManager::dataForIdentifier(const QString &linkId, QSize size, bool forceDownload)
{
    if (!mLoader)
        return QByteArray();
    // One side of zero or less is enough to get the full image: 0x200 does, while 200x200 asks for
    // a rendition.
    if (size.width() <= 0 || size.height() <= 0)
        return mLoader->loadImage(linkId);
    return mLoader->loadImageWithSize(linkId, size.width(), size.height(), forceDownload);
}

// Until an answer is stored, each call asks the backend and its callback runs later from the
// event. After that the callback runs at once, on the caller's thread, with the stored answer. The
// request captures this, so the manager must outlive it.
void PhotosManager::hasPhotosPermissions(std::function<void(bool)> callback)
{
    if (mPermissionDetermined.load()) {
        if (callback)
            callback(mPermissionGranted.load());
        return;
    }
    const bool loaderAllows = mLoader && mLoader->hasPermission();
    mBackend->requestAuthorization([this, callback, loaderAllows](int status) {
        qInfo().noquote() << "auth status is " + QString::number(status);
        // Status 4, limited access, counts as refused, and so does 3 when the loader reported no
        // permission.
        const bool granted = status == 3 && loaderAllows;
        // Stored before mPermissionDetermined, so a thread that sees the answer as determined also
        // reads its value.
        mPermissionGranted.store(granted);
        mPermissionDetermined.store(true);
        if (QCoreApplication *app = QCoreApplication::instance())
            QCoreApplication::postEvent(app, new PermissionCallbackEvent(granted, callback));
    });
}

bool PhotosManager::hasAccessibilityPermissions() const
{
    return mBackend->isAccessibilityTrusted();
}

void PhotosManager::openPreferences() const
{
    mBackend->openSettingsUrl(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

void PhotosManager::removeEditMenuItems() const
{
    mBackend->setUserDefaultBool(QStringLiteral("NSDisabledDictationMenuItem"), true);
    mBackend->setUserDefaultBool(QStringLiteral("NSDisabledCharacterPaletteMenuItem"), true);
}

void PhotosManager::fixDragAndDropUrl(QUrl *url)
{
    if (!url || !url->toString().startsWith(QLatin1String("file:///.file/id=")))
        return;
    const QUrl converted = mBackend->filePathUrlForReference(*url);
    if (converted.isValid() && !converted.isEmpty())
        *url = converted;
}
