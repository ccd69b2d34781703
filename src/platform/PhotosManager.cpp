#include "platform/PhotosManager.h"

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QAtomicPointer>
#include <QUrl>

namespace {

QAtomicPointer<PhotosManager> sReplacement;

} // namespace

PhotosManager::PhotosManager() = default;
PhotosManager::~PhotosManager() = default;

PhotosManager *PhotosManager::instance()
{
    if (PhotosManager *replacement = sReplacement.loadAcquire())
        return replacement;
    static PhotosManager *manager = new PhotosManager;
    return manager;
}

void PhotosManager::setInstance(PhotosManager *manager)
{
    sReplacement.storeRelease(manager);
}

bool PhotosManager::newPhotosApiAvailable() const
{
    return false;
}

void PhotosManager::getPhotosAlbumsAndLinks(AlbumLinksList *, bool)
{
}

void PhotosManager::getPhotosUserAlbumsAndLinks(AlbumLinksList *, bool)
{
}

void PhotosManager::getIPhotoAlbumsAndLinks(AlbumLinksList *, AlbumLinksList *)
{
}

void PhotosManager::getApertureAlbumsAndLinks(AlbumLinksList *)
{
}

QList<LinkInformation> PhotosManager::getAlbumLinks(const AlbumKey &)
{
    return {};
}

QByteArray PhotosManager::dataForIdentifier(const QString &, QSize, bool)
{
    return QByteArray();
}

void PhotosManager::fixDragAndDropUrl(QUrl *)
{
}

// Pointer grabs need no permission on this platform.
bool PhotosManager::hasAccessibilityPermissions() const
{
    return true;
}

void PhotosManager::removeEditMenuItems() const
{
}
