#include "TestPhotosBackend.h"

#include "app/Utilities.h"
#include "platform/FolvanePhotosLoaderCatalina.h"
#include "platform/NullPhotosBackend.h"
#include "platform/PhotosManager.h"
#include "sources/AlbumLinksList.h"

#include <QtTest>

#include <thread>

namespace {

constexpr int Album = 1;
constexpr int Smart = 2;

PhotosCollection collection(const QString &id, const QString &title, quint64 count,
                            const QDateTime &date = QDateTime())
{
    return PhotosCollection{id, title, count, date};
}

PhotosAsset asset(const QString &id, int mediaType, const QString &filename = QString())
{
    PhotosAsset a;
    a.localIdentifier = id;
    a.mediaType = mediaType;
    a.creationDate = QDateTime(QDate(2023, 5, 1), QTime(10, 0));
    a.pixelWidth = 64;
    a.pixelHeight = 48;
    a.filename = filename;
    return a;
}

QImage testImage()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

QStringList names(const AlbumLinksList &list)
{
    QStringList result;
    for (const AlbumKey &key : list.getAlbums())
        result.append(key.lastUsedName);
    return result;
}

// A backend with one regular album of two images and a video, and one album of videos only.
std::unique_ptr<TestPhotosBackend> libraryWithAlbum()
{
    auto backend = std::make_unique<TestPhotosBackend>();
    backend->addCollection(Album, 2, collection("album-1", "Holidays", 3));
    backend->addCollection(Album, 2, collection("videos", "Clips", 1));
    backend->setAssets("album-1", {asset("ABC-1/L0/001", PhotosAsset::Image, "a.jpg"),
                                   asset("movie", PhotosAsset::Video, "m.mov"),
                                   asset("ABC-2/L0/001", PhotosAsset::Image, "b.jpg")});
    backend->setAssets("videos", {asset("clip", PhotosAsset::Video, "c.mov")});
    backend->setImage("ABC-1/L0/001", testImage());
    return backend;
}

AlbumKey photosKey(const QString &id)
{
    AlbumKey key;
    key.type = AlbumDataTypes::ApplePhotos;
    key.key = id;
    return key;
}

} // namespace

class tst_PhotoLibrary : public QObject
{
    Q_OBJECT

private slots:
    void albumAcceptance_data();
    void albumAcceptance();
    void albumFetchOrder();
    void displayOrder();
    void linkIdAndUrl();
    void albumListing();
    void assetDescriptions();
    void descriptionToLink_data();
    void descriptionToLink();
    void imageRequests();
    void permissionOnGuiThread();
    void permissionRefused_data();
    void permissionRefused();
    void albumLinksOnGuiThread();
    void concurrentAlbumLoads();
    void dropUrls_data();
    void dropUrls();
    void nullBackend();
};

void tst_PhotoLibrary::albumAcceptance_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("subtype");
    QTest::addColumn<QString>("title");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<bool>("listed");

    QTest::newRow("smart album with count 0") << Smart << PhotosBackend::AnySubtype << "Recents" << quint64(0) << true;
    QTest::newRow("regular album with count 0") << Album << qint64(2) << "Empty" << quint64(0) << false;
    QTest::newRow("shared album with photos") << Album << qint64(101) << "Shared" << quint64(4) << true;
    QTest::newRow("count not found") << Album << qint64(2) << "Slow" << PhotosBackend::NotFound << false;
    QTest::newRow("smart album, count not found") << Smart << PhotosBackend::AnySubtype << "Slow" << PhotosBackend::NotFound << false;
    QTest::newRow("no title") << Album << qint64(2) << QString() << quint64(3) << false;
    QTest::newRow("empty but present title") << Album << qint64(100) << "" << quint64(3) << true;
}

void tst_PhotoLibrary::albumAcceptance()
{
    QFETCH(int, type);
    QFETCH(qint64, subtype);
    QFETCH(QString, title);
    QFETCH(quint64, count);
    QFETCH(bool, listed);

    TestPhotosBackend backend;
    backend.addCollection(type, subtype, collection("c", title, count));
    FolvanePhotosLoaderCatalina loader(backend);
    loader.loadAlbums(false);
    QVERIFY(loader.loaded);
    QCOMPARE(loader.allAlbumsSnapshot().contains("c"), listed);
    QCOMPARE(loader.sortedUserAlbums().size(), listed ? 1 : 0);
}

void tst_PhotoLibrary::albumFetchOrder()
{
    TestPhotosBackend backend;
    FolvanePhotosLoaderCatalina loader(backend);
    loader.loadAlbums(false);
    const QList<QPair<int, qint64>> expected{{Album, 2}, {Album, 100}, {Album, 101}, {Smart, PhotosBackend::AnySubtype}};
    QCOMPARE(backend.fetchOrder, expected);

    // The maps are read once per run: a later album waits for the next start.
    backend.addCollection(Album, 2, collection("late", "Late", 2));
    loader.loadAlbums(false);
    QCOMPARE(backend.fetchOrder.size(), 4);
    QVERIFY(loader.allAlbumsSnapshot().isEmpty());
}

void tst_PhotoLibrary::displayOrder()
{
    const QDate today = QDate::currentDate();
    auto backend = std::make_unique<TestPhotosBackend>();
    const QDateTime lastYear(today.addYears(-1), QTime(12, 0));
    const QDateTime thisYear(today, QTime(8, 0));
    const QDateTime shared(today.addDays(-3), QTime(9, 0));
    backend->addCollection(Album, 2, collection("1", "A", 2, lastYear));
    backend->addCollection(Album, 2, collection("2", "Z", 2));
    backend->addCollection(Album, 100, collection("3", "B", 2, thisYear));
    backend->addCollection(Album, 101, collection("4", "b", 2, shared));
    backend->addCollection(Album, 101, collection("5", "a", 2, shared));
    backend->addCollection(Smart, PhotosBackend::AnySubtype, collection("6", "Y", 0));
    for (const QString id : {"1", "2", "3", "4", "5", "6"})
        backend->setAssets(id, {asset("asset-" + id, PhotosAsset::Image)});
    PhotosManager manager(std::move(backend));

    AlbumLinksList sorted;
    manager.getPhotosUserAlbumsAndLinks(&sorted, false);
    QCOMPARE(names(sorted), QStringList({"Y", "Z", "B", "a", "b", "A"}));

    // The whole list comes in map order and holds the same albums.
    AlbumLinksList all;
    manager.getPhotosAlbumsAndLinks(&all, true);
    QCOMPARE(names(all), QStringList({"A", "Z", "B", "b", "a", "Y"}));
}

void tst_PhotoLibrary::linkIdAndUrl()
{
    const QString localId = QStringLiteral("ABC-1/L0/001");
    const QString linkId = FolvanePhotosLoaderCatalina::MD5(localId);
    QCOMPARE(linkId, QString::fromLatin1(QCryptographicHash::hash(localId.toUtf8(), QCryptographicHash::Md5).toHex()));
    QCOMPARE(linkId.size(), 32);

    const QUrl url = PhotosManager::appleIdentifierUrl(linkId);
    QCOMPARE(url.scheme(), QStringLiteral("appleidentifier"));
    QVERIFY(url.toString().startsWith("appleidentifier:"));
    QCOMPARE(url.password(QUrl::FullyDecoded), linkId);
}

void tst_PhotoLibrary::albumListing()
{
    auto backend = libraryWithAlbum();
    backend->addCollection(Album, 2, collection("bare", "Nothing in it", 2));
    PhotosManager manager(std::move(backend));

    AlbumLinksList list;
    manager.getPhotosUserAlbumsAndLinks(&list, false);
    const QList<AlbumKey> albums = list.getAlbums();
    QCOMPARE(names(list), QStringList({"Clips", "Holidays"}));
    const AlbumKey holidays = albums.at(1);
    QCOMPARE(holidays.type, AlbumDataTypes::ApplePhotos);
    QCOMPARE(holidays.key, QStringLiteral("album-1"));
    QCOMPARE(holidays.lastKnownSize, -1);
    QCOMPARE(holidays.coverLink, PhotosManager::appleIdentifierUrl(FolvanePhotosLoaderCatalina::MD5("ABC-1/L0/001")));
    QVERIFY(holidays.fileWatcherPath.isEmpty());
    QList<LinkInformation> links;
    list.getLinks(holidays, &links);
    QVERIFY(links.isEmpty());

    // The videos-only album has a cover but no photos.
    QCOMPARE(albums.at(0).coverLink, PhotosManager::appleIdentifierUrl(FolvanePhotosLoaderCatalina::MD5("clip")));
    QList<LinkInformation> clips;
    std::thread worker([&] { clips = manager.getAlbumLinks(albums.at(0)); });
    worker.join();
    QVERIFY(clips.isEmpty());
}

void tst_PhotoLibrary::assetDescriptions()
{
    PhotosManager manager(libraryWithAlbum());
    QList<LinkInformation> links;
    std::thread worker([&] { links = manager.getAlbumLinks(photosKey("album-1")); });
    worker.join();

    QCOMPARE(links.size(), 2);
    const LinkInformation first = links.first();
    const QUrl expected = PhotosManager::appleIdentifierUrl(FolvanePhotosLoaderCatalina::MD5("ABC-1/L0/001"));
    QCOMPARE(first.highRes, expected);
    QCOMPARE(first.thumb, expected);
    QCOMPARE(first.creationDate, QDateTime(QDate(2023, 5, 1), QTime(10, 0)));
    QVERIFY(!first.modificationDate.isValid());
    QCOMPARE(first.size, QSize(64, 48));
    QCOMPARE(first.name, QStringLiteral("a.jpg"));
    QCOMPARE(first.fileSize, qint64(0));
    QVERIFY(first.albumId.isEmpty());
    QCOMPARE(links.at(1).name, QStringLiteral("b.jpg"));

    // An album the library does not hold gives nothing.
    QVERIFY(manager.getAlbumLinks(photosKey("gone")).isEmpty());
}

void tst_PhotoLibrary::descriptionToLink_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("created");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<QDateTime>("expectedDate");

    const QDateTime may(QDate(2023, 5, 1), QTime(10, 0));
    QTest::newRow("plain") << "640" << "2023-05-01T10:00:00" << 640 << may;
    QTest::newRow("width not a number") << "x" << "2023-05-01T10:00:00" << 0 << may;
    QTest::newRow("width beyond 32 bits") << "4294967296" << "2023-05-01T10:00:00" << 0 << may;
    QTest::newRow("no date") << "10" << "" << 10 << QDateTime();
}

void tst_PhotoLibrary::descriptionToLink()
{
    QFETCH(QString, width);
    QFETCH(QString, created);
    QFETCH(int, expectedWidth);
    QFETCH(QDateTime, expectedDate);

    const QMap<QString, QString> description{
        {"created", created}, {"width", width}, {"height", "20"}, {"name", "n.jpg"}, {"assetID", "abc"}};
    const LinkInformation link = PhotosManager::linkForAssetDescription(description);
    QCOMPARE(link.size, QSize(expectedWidth, 20));
    QCOMPARE(link.creationDate, expectedDate);
    if (expectedDate.isValid())
        QCOMPARE(link.creationDate.timeSpec(), Qt::LocalTime);
    QVERIFY(!link.modificationDate.isValid());
    QCOMPARE(link.highRes.password(), QStringLiteral("abc"));
}

void tst_PhotoLibrary::imageRequests()
{
    auto owned = libraryWithAlbum();
    TestPhotosBackend *backend = owned.get();
    PhotosManager manager(std::move(owned));
    const QString linkId = FolvanePhotosLoaderCatalina::MD5("ABC-1/L0/001");

    // Not listed in this run yet: the asset is unknown.
    QVERIFY(manager.dataForIdentifier(linkId, QSize(), false).isEmpty());
    QVERIFY(backend->requests.isEmpty());

    QTest::ignoreMessage(QtInfoMsg, "This should no be called from main thread");
    manager.getAlbumLinks(photosKey("album-1"));

    struct Case { QSize size; bool force; bool full; };
    const QList<Case> cases{{QSize(), false, true}, {QSize(0, 30), false, true}, {QSize(10, 10), false, false},
                            {QSize(10, 10), true, true}};
    for (const Case &c : cases) {
        backend->requests.clear();
        const QByteArray bytes = manager.dataForIdentifier(linkId, c.size, c.force);
        QVERIFY(bytes.startsWith("\xFF\xD8"));
        QCOMPARE(backend->requests.size(), 1);
        const PhotosImageRequest request = backend->requests.first();
        QVERIFY(request.synchronous);
        QVERIFY(request.networkAccessAllowed);
        QCOMPARE(request.maximumSize, c.full);
        QCOMPARE(request.version, c.full ? 0 : -1);
        QCOMPARE(request.deliveryMode, c.full ? 1 : -1);
        QCOMPARE(request.resizeMode, c.full ? 0 : -1);
        QImage decoded;
        QVERIFY(decoded.loadFromData(bytes, "JPEG"));
        QCOMPARE(decoded.size(), c.full ? QSize(64, 48) : QSize(64, 48).scaled(10, 10, Qt::KeepAspectRatio));
        if (!c.full)
            QCOMPARE(request.targetSize, QSizeF(10, 10));
    }

    // An asset known to the loader whose image is never delivered.
    QVERIFY(manager.dataForIdentifier(FolvanePhotosLoaderCatalina::MD5("ABC-2/L0/001"), QSize(), true).isEmpty());
}

void tst_PhotoLibrary::permissionOnGuiThread()
{
    auto owned = std::make_unique<TestPhotosBackend>();
    TestPhotosBackend *backend = owned.get();
    PhotosManager manager(std::move(owned));

    QTest::ignoreMessage(QtInfoMsg, "auth status is 3");
    QList<bool> answers;
    QThread *callbackThread = nullptr;
    manager.hasPhotosPermissions([&](bool granted) {
        answers.append(granted);
        callbackThread = QThread::currentThread();
    });
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), true);
    QCOMPARE(callbackThread, qApp->thread());

    // Answered at once from the stored flags.
    bool second = false;
    manager.hasPhotosPermissions([&](bool granted) { second = granted; });
    QVERIFY(second);
    QCOMPARE(backend->authorizationRequests.load(), 1);
}

void tst_PhotoLibrary::permissionRefused_data()
{
    QTest::addColumn<int>("status");
    for (int status : {0, 1, 2, 4})
        QTest::addRow("status %d", status) << status;
}

void tst_PhotoLibrary::permissionRefused()
{
    QFETCH(int, status);
    auto owned = std::make_unique<TestPhotosBackend>();
    owned->authorizationStatus = status;
    PhotosManager manager(std::move(owned));
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("auth status is %1").arg(status)));
    int calls = 0;
    bool granted = true;
    manager.hasPhotosPermissions([&](bool answer) {
        ++calls;
        granted = answer;
    });
    QTRY_COMPARE(calls, 1);
    QVERIFY(!granted);
}

void tst_PhotoLibrary::albumLinksOnGuiThread()
{
    PhotosManager manager(libraryWithAlbum());
    QList<LinkInformation> fromWorker;
    std::thread worker([&] { fromWorker = manager.getAlbumLinks(photosKey("album-1")); });
    worker.join();

    QTest::ignoreMessage(QtInfoMsg, "This should no be called from main thread");
    const QList<LinkInformation> fromGui = manager.getAlbumLinks(photosKey("album-1"));
    QCOMPARE(fromGui.size(), 2);
    QCOMPARE(fromGui, fromWorker);
}

void tst_PhotoLibrary::concurrentAlbumLoads()
{
    PhotosManager manager(libraryWithAlbum());
    QList<LinkInformation> lists[4];
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] {
            AlbumLinksList albums;
            manager.getPhotosUserAlbumsAndLinks(&albums, false);
            lists[i] = manager.getAlbumLinks(photosKey("album-1"));
        });
    for (std::thread &worker : workers)
        worker.join();
    for (const QList<LinkInformation> &links : lists)
        QCOMPARE(links.size(), 2);
    QVERIFY(manager.dataForIdentifier(FolvanePhotosLoaderCatalina::MD5("ABC-1/L0/001"), QSize(), false)
                .startsWith("\xFF\xD8"));
}

void tst_PhotoLibrary::dropUrls_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QUrl>("target");
    QTest::addColumn<QUrl>("expected");

    const QUrl path("file:///Users/x/a.jpg");
    const QUrl reference("file:///.file/id=6571367.2");
    QTest::newRow("path URL") << path << QUrl("file:///elsewhere.jpg") << path;
    QTest::newRow("reference converted") << reference << QUrl("file:///Users/x/b.jpg") << QUrl("file:///Users/x/b.jpg");
    QTest::newRow("reference to nothing") << reference << QUrl() << reference;
    QTest::newRow("other scheme") << QUrl("https://127.0.0.1/.file/id=1") << QUrl("file:///x.jpg")
                                  << QUrl("https://127.0.0.1/.file/id=1");
}

void tst_PhotoLibrary::dropUrls()
{
    QFETCH(QUrl, url);
    QFETCH(QUrl, target);
    QFETCH(QUrl, expected);
    auto backend = std::make_unique<TestPhotosBackend>();
    backend->referenceTarget = target;
    PhotosManager manager(std::move(backend));
    manager.fixDragAndDropUrl(&url);
    QCOMPARE(url, expected);
}

void tst_PhotoLibrary::nullBackend()
{
    PhotosManager manager(std::make_unique<NullPhotosBackend>());
    QVERIFY(!manager.checkPhotosAvailable());
    QVERIFY(!manager.newPhotosApiAvailable());
    AlbumLinksList list;
    manager.getPhotosUserAlbumsAndLinks(&list, false);
    manager.getPhotosAlbumsAndLinks(&list, false);
    QVERIFY(list.isEmpty());
    QTest::ignoreMessage(QtInfoMsg, "This should no be called from main thread");
    QVERIFY(manager.getAlbumLinks(photosKey("any")).isEmpty());
    QVERIFY(manager.dataForIdentifier("abc", QSize(), true).isEmpty());
    QUrl reference("file:///.file/id=6571367.2");
    manager.fixDragAndDropUrl(&reference);
    QCOMPARE(reference, QUrl("file:///.file/id=6571367.2"));
    // Pointer grabs need an X display; the offscreen platform has none.
    QVERIFY(!manager.hasAccessibilityPermissions());

    QTest::ignoreMessage(QtInfoMsg, "auth status is 2");
    int calls = 0;
    bool granted = true;
    manager.hasPhotosPermissions([&](bool answer) {
        ++calls;
        granted = answer;
    });
    QTRY_COMPARE(calls, 1);
    QVERIFY(!granted);

    // Any real backend makes the library available from construction.
    PhotosManager withLibrary(std::make_unique<TestPhotosBackend>());
    QVERIFY(withLibrary.checkPhotosAvailable());
    QVERIFY(withLibrary.newPhotosApiAvailable());
}

QTEST_MAIN(tst_PhotoLibrary)
#include "tst_photolibrary.moc"
