#pragma once

// Folders of photos with known sizes, names and times for the photo browser's tests.

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QThread>

struct PhotoSpec {
    QString name;
    QSize size;
    // Seconds after a fixed start; the file's modification time. Photos without a date of their
    // own are dated by their file's birth, so the files are also made in list order.
    int secondsAfter = 0;
    // The folder's colour when not given.
    QColor colour = QColor();
};

// Writes PNG photos of the given names and sizes into a new sub-folder; returns its path.
inline QString makePhotoFolder(const QString& parent, const QString& folder, const QList<PhotoSpec>& photos,
                               const QColor& colour = QColor(40, 120, 200))
{
    QDir dir(parent);
    dir.mkpath(folder);
    const QString path = dir.filePath(folder);
    const QDateTime start(QDate(2021, 3, 5), QTime(14, 7, 9));
    for (const PhotoSpec& photo : photos) {
        const QString file = QDir(path).filePath(photo.name);
        // Birth times are as coarse as the file system's clock tick.
        if (!QFile::exists(file))
            QThread::msleep(12);
        writeBytes(file, pngBytes(photo.colour.isValid() ? photo.colour : colour, photo.size));
        QFile handle(file);
        if (handle.open(QIODevice::ReadWrite))
            handle.setFileTime(start.addSecs(photo.secondsAfter), QFileDevice::FileModificationTime);
    }
    return path;
}

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

// The folder chooser answered with the folder, typed into its name field as a user may.
inline void chooseFolder(QFileDialog* chooser, const QString& folder)
{
    if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(folder);
    // Accepted as chosen: the dialog's own checks would ask again while its folder list loads.
    static_cast<QDialog*>(chooser)->done(QDialog::Accepted);
}

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

// Takes the place of the system browser: records what the program asks it to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    explicit OpenedUrls(const QString& scheme)
        : mScheme(scheme)
    {
        QDesktopServices::setUrlHandler(mScheme, this, "open");
    }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(mScheme); }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }

private:
    QString mScheme;
};

#include "platform/PhotosManager.h"
#include "sources/AlbumLinksList.h"

#include <functional>

// The photo libraries of another platform, answered by the test: which are there, the library
// permission (held until the test answers it) and three user albums.
class StandInPhotos : public PhotosManager
{
public:
    StandInPhotos() { PhotosManager::setInstance(this); }
    ~StandInPhotos() override { PhotosManager::setInstance(nullptr); }

    bool iPhoto = false;
    bool aperture = false;
    bool photos = false;
    bool newApi = false;
    std::function<void(bool)> permissionAnswer;

    bool checkIPhotoAvailable() override { return iPhoto; }
    bool checkApertureAvailable() override { return aperture; }
    bool checkPhotosAvailable() override { return photos; }
    bool newPhotosApiAvailable() const override { return newApi; }
    void hasPhotosPermissions(std::function<void(bool)> callback) override { permissionAnswer = std::move(callback); }
    // Called on the link cache's worker thread: fixed data only.
    void getPhotosUserAlbumsAndLinks(AlbumLinksList* list, bool) override
    {
        for (const char* name : {"Garden", "Harbour", "Winter"}) {
            AlbumKey key;
            key.type = AlbumDataTypes::ApplePhotos;
            key.key = QStringLiteral("user-") + QLatin1String(name);
            key.lastUsedName = QLatin1String(name);
            key.lastKnownSize = 4;
            list->apendAlbumAndLinks(key, {}, QString());
        }
    }
};

#include "LocalHttpServer.h"
#include "sources/GooglePhotosPickerManager.h"

#include <QDateTime>

// A stored Google login and a local picker service that opens a new picking; undone at the end.
class SignedInPicker
{
public:
    SignedInPicker()
    {
        peer.setRoute(QStringLiteral("/v1/sessions"),
                      {200, QByteArrayLiteral("{\"id\":\"s3\",\"pickerUri\":\"https://127.0.0.1:9/pick/s3\","
                                              "\"mediaItemsSet\":false,\"pollingConfig\":{\"timeoutIn\":\"60s\"}}")});
        serving = peer.startServing();
        GooglePhotosPickerManager::setPickerBase(peer.url(QString()));
        GooglePhotosPickerManager::instance()->setAuthenticated(
            QStringLiteral("local-access"), QStringLiteral("local-refresh"), QDateTime::currentSecsSinceEpoch() + 3600,
            true);
    }
    ~SignedInPicker()
    {
        GooglePhotosPickerManager::instance()->stopPolling();
        GooglePhotosPickerManager::instance()->logout();
        GooglePhotosPickerManager::setPickerBase(QString());
    }

    LocalHttpServer peer;
    bool serving = false;
    // The picker page goes here instead of to a browser.
    OpenedUrls browser{QStringLiteral("https")};
};
