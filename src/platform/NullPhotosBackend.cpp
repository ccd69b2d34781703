/*
 * Answers the photo library calls at once with empty results, keeps no state and starts no thread.
 */
#include "platform/NullPhotosBackend.h"

#include <QDebug>
#include <QGuiApplication>

QList<PhotosCollection> NullPhotosBackend::fetchAssetCollections(int, qint64)
{
    return {};
}

QList<PhotosCollection> NullPhotosBackend::fetchAssetCollectionsWithLocalIdentifiers(const QStringList &)
{
    return {};
}

QList<PhotosAsset> NullPhotosBackend::fetchAssets(const PhotosCollection &)
{
    return {};
}

QList<QImage> NullPhotosBackend::requestImage(const PhotosAsset &, const PhotosImageRequest &)
{
    return {};
}

// The completion runs before this returns, on the caller's thread. It must not be empty, since
// calling an empty std::function throws.
void NullPhotosBackend::requestAuthorization(std::function<void(int)> completion)
{
    completion(2);
}

bool NullPhotosBackend::isAccessibilityTrusted() const
{
    // Under another platform plugin, such as "wayland", this is false.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void NullPhotosBackend::openSettingsUrl(const QString &url)
{
    qInfo() << "PhotosManager: no system settings page to open here:" << url;
}

// The desktops here add no entries of their own to an Edit menu.
void NullPhotosBackend::setUserDefaultBool(const QString &, bool)
{
}

QUrl NullPhotosBackend::filePathUrlForReference(const QUrl &)
{
    return QUrl();
}
