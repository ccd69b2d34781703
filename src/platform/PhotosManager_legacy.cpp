/*
 * Lists iPhoto and Aperture albums from the data files of those programs, without using the photo
 * backend. Each program's preferences lead readAlbumData to the album data file, which it parses
 * into a map. appendAlbums then sorts the entries by name, filters them, resolves their image keys
 * against the master image list and adds each album that has links to the caller's list. The
 * applications folder is the only state shared between calls; a mutex guards it, and here only the
 * availability checks use it.
 */
#include "platform/PhotosManager.h"

#include "platform/PropertyListReader.h"
#include "sources/AlbumKey.h"
#include "sources/AlbumLinksList.h"
#include "sources/LinkInformation.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace {

QMutex sRootMutex;
QString sApplicationsRoot = QStringLiteral("/Applications");

QString expandTilde(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // mid(1) keeps the slash, so "~/Pictures" becomes the home path followed by "/Pictures". A
    // form such as "~name/x" is returned unchanged.
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString preferencesFile(const QString &name)
{
    return QDir::homePath() + QStringLiteral("/Library/Preferences/") + name;
}

// Both halves are needed, since a preferences file can remain after its application is removed. An
// application bundle is a folder, hence isDir.
bool isAvailable(const QString &preferences, const QString &application)
{
    return QFileInfo(preferencesFile(preferences)).isFile()
           && QFileInfo(QDir(PhotosManager::applicationsRoot()).filePath(application)).isDir();
}

// The comparison ignores case, and the stable sort keeps entries with equal names in file order.
// Entries without a name compare as empty strings.
QVariantList sortedByName(const QVariantList &entries, const QString &nameKey)
{
    QVariantList sorted = entries;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QVariant &a, const QVariant &b) {
        return collator.compare(a.toMap().value(nameKey).toString(), b.toMap().value(nameKey).toString()) < 0;
    });
    return sorted;
}

// The album data file named by the preferences key, and the folder that holds it.
bool readAlbumData(const QString &preferences, const QString &key, bool appendFileName, QVariantMap *data,
                   QString *folder)
{
    const QVariantMap settings = PropertyListReader::readFile(preferencesFile(preferences)).toMap();
    QString path = settings.value(key).toString();
    if (path.isEmpty())
        return false;
    // iPhoto's setting names the library folder, so "~/Pictures/Lib" becomes
    // "~/Pictures/Lib/AlbumData.xml"; Aperture's setting already names the file.
    if (appendFileName)
        path = QDir(path).filePath(QStringLiteral("AlbumData.xml"));
    // The tilde must be expanded before absolutePath, which would otherwise take "~" for a folder
    // under the current directory.
    path = expandTilde(path);
    *folder = QFileInfo(path).absolutePath();
    *data = PropertyListReader::readFile(path).toMap();
    // An empty map means failure, whether the file could not be read or holds no dictionary.
    return !data->isEmpty();
}

AlbumKey legacyKey(AlbumDataTypes::Type type, const QVariantMap &entry, const QString &idKey,
                   const QString &nameKey, const QString &folder)
{
    AlbumKey key;
    key.type = type;
    // The id is cut to 32 bits before it becomes text: 4294967297 gives "1", and a missing id
    // gives "0".
    key.key = QString::number(qint32(entry.value(idKey).toLongLong()));
    key.lastUsedName = entry.value(nameKey).toString();
    key.fileWatcherPath = folder;
    key.lastKnownSize = 0;
    return key;
}

void appendAlbums(AlbumLinksList *list, const QVariantList &entries, const QVariantMap &images, AlbumDataTypes::Type type,
                  const QString &idKey, const QString &nameKey, const QString &folder,
                  const std::function<bool(const QVariantMap &)> &accepted)
{
    for (const QVariant &value : sortedByName(entries, nameKey)) {
        const QVariantMap entry = value.toMap();
        // Tested before the links are built, because building them looks up each image file on
        // disk.
        if (!accepted(entry))
            continue;
        // The library folder is passed as the albumId of the links, and it is also the key's
        // fileWatcherPath.
        const QList<LinkInformation> links =
            PhotosManager::createLinkInfoList(images, PhotosManager::getImageKeys(entry, images), folder);
        if (links.isEmpty())
            continue;
        list->apendAlbumAndLinks(legacyKey(type, entry, idKey, nameKey, folder), links, QString());
    }
}

} // namespace

// Moves only the application half of the availability checks; the preferences are still looked up
// under the home folder.
void PhotosManager::setApplicationsRoot(const QString &folder)
{
    QMutexLocker locker(&sRootMutex);
    sApplicationsRoot = folder;
}

QString PhotosManager::applicationsRoot()
{
    QMutexLocker locker(&sRootMutex);
    return sApplicationsRoot;
}

bool PhotosManager::checkIPhotoAvailable()
{
    return isAvailable(QStringLiteral("com.apple.iPhoto.plist"), QStringLiteral("iPhoto.app"));
}

bool PhotosManager::checkApertureAvailable()
{
    return isAvailable(QStringLiteral("com.apple.Aperture.plist"), QStringLiteral("Aperture.app"));
}

QStringList PhotosManager::getImageKeys(const QVariantMap &album, const QVariantMap &images)
{
    QStringList keys;
    for (const QVariant &key : album.value(QStringLiteral("KeyList")).toList()) {
        const QString text = key.toString();
        // A key missing from the image list yields an empty map, so its type is not "Image" and it
        // is dropped like a movie. Kept keys stay in album order, duplicates included.
        if (images.value(text).toMap().value(QStringLiteral("MediaType")).toString() == QLatin1String("Image"))
            keys.append(text);
    }
    return keys;
}

QList<LinkInformation> PhotosManager::createLinkInfoList(const QVariantMap &images, const QStringList &keys,
                                                         const QString &albumId)
{
    QList<LinkInformation> links;
    for (const QString &key : keys) {
        const QVariantMap record = images.value(key).toMap();
        const QString imagePath = record.value(QStringLiteral("ImagePath")).toString();
        const QString thumbPath = record.value(QStringLiteral("ThumbPath")).toString();
        LinkInformation link;
        link.highRes = imagePath.isEmpty() ? QUrl() : QUrl::fromLocalFile(imagePath);
        link.thumb = thumbPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(thumbPath);
        // The name and the file details come from the decoded path, so a file called "a b.jpg" is
        // looked up with its space and not as "a%20b.jpg".
        const QFileInfo file(link.highRes.path(QUrl::FullyDecoded));
        // A photo whose file is gone still gets a link with its URL and name; only the dates and
        // the size stay at their defaults. birthTime is invalid where the file system records
        // none.
        if (!imagePath.isEmpty() && file.exists()) {
            link.creationDate = file.birthTime();
            link.modificationDate = file.lastModified();
            link.fileSize = file.size();
        }
        link.name = file.fileName();
        link.albumId = albumId;
        links.append(link);
    }
    return links;
}

void PhotosManager::getIPhotoAlbumsAndLinks(AlbumLinksList *rolls, AlbumLinksList *albums)
{
    QVariantMap data;
    QString folder;
    // On failure both lists are left as they were.
    if (!readAlbumData(QStringLiteral("com.apple.iPhoto.plist"), QStringLiteral("RootDirectory"), true, &data, &folder))
        return;
    const QVariantMap images = data.value(QStringLiteral("Master Image List")).toMap();
    // Each roll is accepted, whereas the albums below must be of type "Regular". In both cases an
    // entry without images is still skipped by appendAlbums.
    if (rolls)
        appendAlbums(rolls, data.value(QStringLiteral("List of Rolls")).toList(), images, AlbumDataTypes::IPhotoEvent,
                     QStringLiteral("RollID"), QStringLiteral("RollName"), folder, [](const QVariantMap &) { return true; });
    if (albums)
        appendAlbums(albums, data.value(QStringLiteral("List of Albums")).toList(), images, AlbumDataTypes::IPhotoAlbum,
                     QStringLiteral("AlbumId"), QStringLiteral("AlbumName"), folder, [](const QVariantMap &album) {
                         return album.value(QStringLiteral("Album Type")).toString() == QLatin1String("Regular");
                     });
}

void PhotosManager::getApertureAlbumsAndLinks(AlbumLinksList *albums)
{
    // Only logged; the reading below still runs on the calling thread.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        qInfo() << "This should no be called from main thread";
    if (!albums)
        return;
    QVariantMap data;
    QString folder;
    if (!readAlbumData(QStringLiteral("com.apple.Aperture.plist"), QStringLiteral("XMLDataFilePath"), false, &data,
                       &folder))
        return;
    const QVariantMap images = data.value(QStringLiteral("Master Image List")).toMap();
    appendAlbums(albums, data.value(QStringLiteral("List of Albums")).toList(), images, AlbumDataTypes::Aperture,
                 QStringLiteral("AlbumId"), QStringLiteral("AlbumName"), folder, [](const QVariantMap &album) {
                     // The type must be stored as the number 4. The text "4" would convert as
                     // well, so the typeId test turns strings away; a missing type converts to 0
                     // and is rejected.
                     const QVariant type = album.value(QStringLiteral("Album Type"));
                     bool isNumber = false;
                     return type.toLongLong(&isNumber) == 4 && isNumber && type.typeId() != QMetaType::QString;
                 });
}
