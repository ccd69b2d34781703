/*
 * Checks how ImageManager turns URLs of files, web pictures, photo-library assets and picker items
 * into Link values, and which of them it keeps, followed by the Network and Flickr helpers. Most
 * tests set a route or write a file, call ensureLink() and compare the link with the exact bytes,
 * while the server's request count tells a cache hit from a fetch. The cache is static and
 * outlives each ImageManager, so init() empties its link table and the captured log before every
 * test function and data row. Request counts are not reset there.
 */
#include <QtTest>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "images/Link.h"
#include "images/QExifImageHeader.h"
#include "platform/PhotosManager.h"
#include "sources/Flickr.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/Network.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

// Photo-source links: the kinds of link, previews from embedded thumbnails, reloads, one fetch
// per URL across threads, and the failures, against files in a temporary folder and a local
// HTTP server on 127.0.0.1.
namespace {

// The log is filled by the message handler, which can run on any thread that logs, so it is read
// under its mutex. The filter is a case-sensitive substring match and returns a copy.
QStringList logLinesWith(const QString& text)
{
    QMutexLocker locker(&sLogMutex);
    return sLog.filter(text);
}

// Encodes in memory, so that a test can write or serve these bytes and later compare a link's data
// with them byte for byte.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QImage filled(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The picture is encoded first, and the EXIF header is then worked into the finished JPEG, which
// is why the buffer is opened for reading as well as writing. The picture is dark green, so a
// thumbnail of another colour can be told from it.
QByteArray jpegWithThumbnail(const QSize& size, const QImage& thumbnail)
{
    QByteArray bytes = encoded(filled(size, Qt::darkGreen), "JPG");
    QExifImageHeader header;
    header.setThumbnail(thumbnail);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    header.saveToJpeg(&buffer);
    return bytes;
}

// Detects the format from the content alone, as there is no file name to go by. Bytes that are no
// picture give an empty string.
QString formatOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return QString::fromLatin1(QImageReader(&buffer).format());
}

// A photo library over local files: the asset id names a file of the folder. Counts its calls.
class LocalPhotoLibrary : public PhotosManager
{
public:
    explicit LocalPhotoLibrary(const QString& folder)
        : mFolder(folder)
    {
    }
    bool newPhotosApiAvailable() const override { return true; }
    QByteArray dataForIdentifier(const QString& assetId, QSize size, bool allowDownload) override
    {
        // Requests may come from other threads, so the list is guarded. Size and download flag are
        // only recorded; the answer is the whole file whatever was asked, which lets a test return
        // a picture smaller than the wish.
        QMutexLocker locker(&mMutex);
        mCalls.append(qMakePair(size, allowDownload));
        return fileBytes(QDir(mFolder).filePath(assetId));
    }
    QList<QPair<QSize, bool>> calls()
    {
        QMutexLocker locker(&mMutex);
        return mCalls;
    }

private:
    QString mFolder;
    QMutex mMutex;
    QList<QPair<QSize, bool>> mCalls;
};

// The asset id travels in the password part, where upper case and a slash, as in ABC/1, survive.
// QUrl would turn a host name to lower case.
QUrl libraryUrl(const QString& assetId)
{
    QUrl url;
    url.setScheme(QStringLiteral("appleidentifier"));
    url.setHost(QStringLiteral("library"));
    url.setUserName(QStringLiteral("asset"));
    url.setPassword(assetId);
    return url;
}

} // namespace

class TestLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installed first, so that messages logged from here on can be searched by logLinesWith().
        qInstallMessageHandler(captureMessage);
        QVERIFY(mDir.isValid());
        QVERIFY(mServer.startServing());
    }

    void init()
    {
        // Only the link table is emptied. localLinkImages() also stores a pixmap, and so calls
        // cleanup() on the whole cache itself.
        ImageManager::_cache.mLinkCache.clear();
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }

    // Runs after a failed test too, so the 300 ms set by silentServerEndsAtTimeOut() cannot leak
    // into the tests that follow.
    void cleanup() { Network::setDefaultTransferTimeout(60000); }

    void cleanupTestCase() { mServer.stopServing(); }

    // The rows pin down which sides are compared. Landscape 100 by 50 against portrait 60 by 120
    // sets 100 against 120 and is not bigger, while 130 by 50 is. Sizes that share a width or a
    // height are never bigger here, even 900 by 50 against 100 by 50.
    void sizeComparison_data()
    {
        QTest::addColumn<QSizeF>("a");
        QTest::addColumn<QSizeF>("b");
        QTest::addColumn<bool>("bigger");
        QTest::newRow("landscape wider") << QSizeF(100, 50) << QSizeF(80, 60) << true;
        QTest::newRow("turned: width against height") << QSizeF(100, 50) << QSizeF(60, 120) << false;
        QTest::newRow("turned and bigger") << QSizeF(130, 50) << QSizeF(60, 120) << true;
        QTest::newRow("equal widths") << QSizeF(100, 500) << QSizeF(100, 50) << false;
        QTest::newRow("equal heights") << QSizeF(900, 50) << QSizeF(100, 50) << false;
        QTest::newRow("square against portrait: heights") << QSizeF(50, 50) << QSizeF(40, 60) << false;
        QTest::newRow("portrait taller") << QSizeF(40, 90) << QSizeF(30, 80) << true;
        QTest::newRow("no size counts as square") << QSizeF(-1, -1) << QSizeF(30, 80) << false;
    }

    void sizeComparison()
    {
        QFETCH(QSizeF, a);
        QFETCH(QSizeF, b);
        QFETCH(bool, bigger);
        QCOMPARE(sizeIsBigger(a, b), bigger);
    }

    void localFileAndCachedLink()
    {
        const QByteArray png = encoded(filled(QSize(30, 20), Qt::red), "PNG");
        const QString path = mDir.filePath(QStringLiteral("plain.png"));
        QVERIFY(writeBytes(path, png));
        const QUrl url = QUrl::fromLocalFile(path);
        ImageManager manager(nullptr);

        // cachedLink() only looks and does not load: it is empty although the file already exists,
        // and finds the link after ensureLink() has run.
        QVERIFY(manager.cachedLink(url).isEmpty());
        // A PNG without EXIF data in preview mode: the whole file.
        const Link link = manager.ensureLink(url, nullptr, true, QSizeF(10, 10));
        QCOMPARE(link.url, url);
        QCOMPARE(link.data, png);
        QCOMPARE(link.size, QSize(30, 20));
        QVERIFY(!link.isPreview);
        QCOMPARE(manager.cachedLink(url).data, png);
    }

    void exifPreview()
    {
        const QImage thumbnail = filled(QSize(160, 120), Qt::yellow);
        const QByteArray jpeg = jpegWithThumbnail(QSize(1600, 1200), thumbnail);
        const QString path = mDir.filePath(QStringLiteral("camera.jpg"));
        QVERIFY(writeBytes(path, jpeg));
        const QUrl url = QUrl::fromLocalFile(path);
        ImageManager manager(nullptr);

        // The 160 by 120 thumbnail covers the wished 100 by 75, so it is enough, and the link
        // reports the thumbnail's size rather than the photo's 1600 by 1200.
        const Link preview = manager.ensureLink(url, nullptr, true, QSizeF(100, 75));
        QVERIFY(preview.isPreview);
        QCOMPARE(preview.size, QSize(160, 120));
        QCOMPARE(formatOf(preview.data), QStringLiteral("jpeg"));
        QVERIFY(preview.data != jpeg);
        // The preview is cached as a preview. The flag has to be kept, since it tells the next
        // call that the entry cannot serve a wish for the full picture.
        QVERIFY(manager.cachedLink(url).isPreview);

        // A wish for the full size drops the preview and loads the whole file once.
        const Link full = manager.ensureLink(url, nullptr, false, QSizeF(-1, -1));
        QVERIFY(!full.isPreview);
        QCOMPARE(full.data, jpeg);
        QCOMPARE(full.size, QSize(1600, 1200));
        QCOMPARE(manager.cachedLink(url).data, jpeg);

        // Wished larger than the thumbnail: the whole file, not a preview.
        ImageManager::_cache.mLinkCache.clear();
        // With the table just emptied, the full link from the step above cannot answer this call.
        // The wish of 800 by 600 exceeds the 160 by 120 thumbnail.
        const Link large = manager.ensureLink(url, nullptr, true, QSizeF(800, 600));
        QVERIFY(!large.isPreview);
        QCOMPARE(large.data, jpeg);
    }

    // The grid's pictures of local files: decoded at the cell's size straight from the file, with
    // nothing of the file kept; a scroll back finds the same picture.
    void localLinkImages_data()
    {
        // linkSize is the size of the source that was read, imageSize that of the decoded picture.
        // Fitting 1600 by 1200 into 124 by 124 gives 124 by 93; for the 300 by 200 PNG the height
        // is 82.67 and 82 is expected, so it is cut and not rounded. An invalid linkSize marks a
        // row that must yield an empty link.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("wish");
        QTest::addColumn<QSize>("linkSize");
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<bool>("isPreview");

        const QByteArray plain = encoded(filled(QSize(1600, 1200), Qt::darkCyan), "JPG");
        const QByteArray camera = jpegWithThumbnail(QSize(1600, 1200), filled(QSize(160, 120), Qt::yellow));
        QTest::newRow("no EXIF") << plain << QSize(124, 124) << QSize(1600, 1200) << QSize(124, 93) << false;
        QTest::newRow("thumbnail large enough") << camera << QSize(124, 124) << QSize(160, 120) << QSize(124, 93) << true;
        QTest::newRow("thumbnail too small") << camera << QSize(400, 400) << QSize(1600, 1200) << QSize(400, 300)
                                             << false;
        QTest::newRow("no wish") << plain << QSize() << QSize(1600, 1200) << QSize(1600, 1200) << false;
        QTest::newRow("PNG") << encoded(filled(QSize(300, 200), Qt::red), "PNG") << QSize(124, 124) << QSize(300, 200)
                             << QSize(124, 82) << false;
        QTest::newRow("cut file") << plain.left(plain.size() / 2) << QSize(124, 124) << QSize() << QSize() << false;
        QTest::newRow("not a photo") << QByteArray("not a photo at all") << QSize(124, 124) << QSize() << QSize()
                                     << false;
    }

    void localLinkImages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, wish);
        QFETCH(QSize, linkSize);
        QFETCH(QSize, imageSize);
        QFETCH(bool, isPreview);
        ImageManager::_cache.cleanup();
        const QString suffix = formatOf(bytes) == QLatin1String("png") ? QStringLiteral("png") : QStringLiteral("jpg");
        // The row's name is part of the file name, so each row has a URL of its own and cannot
        // meet another row's cached picture.
        const QString path = mDir.filePath(QStringLiteral("local %1.%2").arg(QTest::currentDataTag(), suffix));
        QVERIFY(writeBytes(path, bytes));
        const QUrl url = QUrl::fromLocalFile(path);
        ImageManager manager(nullptr);

        QImage image;
        const Link link = manager.localLinkImage(url, true, wish, Qt::KeepAspectRatio, &image);
        // A null QImage reports 0 by 0, whereas the table's QSize() is -1 by -1, so the null case
        // is translated before comparing.
        QCOMPARE(image.isNull() ? QSize() : image.size(), imageSize);
        if (!linkSize.isValid()) {
            QVERIFY(link.isEmpty());
            return;
        }
        QCOMPARE(link.url, url);
        QCOMPARE(link.size, linkSize);
        QCOMPARE(link.isPreview, isPreview);
        // Nothing of the file stays in memory.
        QVERIFY(link.data.isEmpty());
        // Looked up in the table itself, as cachedLink() may also answer from the pixmaps, which
        // the next step uses.
        Link stored;
        QVERIFY(!ImageManager::_cache.mLinkCache.lookup(url, stored));

        // The cached pixmap stands for the link from now on, and a second load gives the same picture.
        ImageManager::_cache.cacheImageAsLinkPixmap(link, image);
        // The link still tells the size of its source, such as 1600 by 1200, and not that of the
        // 124 by 93 pixmap that stands for it.
        QCOMPARE(manager.cachedLink(url).size, linkSize);
        QImage again;
        manager.localLinkImage(url, true, wish, Qt::KeepAspectRatio, &again);
        QCOMPARE(again, image);
        // The row without a wish has no valid size to ask for, so it asks for the source's full
        // size.
        const QPixmap shown = ImageManager::_cache.linkPixmap(url, wish.isValid() ? wish : linkSize, Qt::KeepAspectRatio);
        QCOMPARE(shown.size(), imageSize);
    }

    // The cached picture is 200 by 100. A wish of 400 by 150 is bigger along the width and costs a
    // second request, although the server has nothing larger to give; 100 by 50 is covered and
    // costs none.
    void webLinkReload()
    {
        const QByteArray png = encoded(filled(QSize(200, 100), Qt::blue), "PNG");
        mServer.setRoute(QStringLiteral("/reload.png"), {200, png});
        const QUrl url(mServer.url(QStringLiteral("/reload.png")));
        ImageManager manager(nullptr);

        QCOMPARE(manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)).data, png);
        QCOMPARE(mServer.requestCount(url.path()), 1);
        // No size wish never reloads; a cached hit asks nobody.
        QCOMPARE(manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)).size, QSize(200, 100));
        QCOMPARE(mServer.requestCount(url.path()), 1);
        // Wished larger along the side that matters: reloaded once, without a wish.
        QCOMPARE(manager.ensureLink(url, nullptr, false, QSizeF(400, 150)).data, png);
        QCOMPARE(mServer.requestCount(url.path()), 2);
        // Smaller wishes use the cached link.
        manager.ensureLink(url, nullptr, false, QSizeF(100, 50));
        QCOMPARE(mServer.requestCount(url.path()), 2);
    }

    // Two threads ask for the same URL while the server holds its answer. One of them must fetch,
    // and the other must wait for that result instead of sending a request of its own.
    void oneFetchAcrossThreads()
    {
        const QByteArray png = encoded(filled(QSize(40, 40), Qt::cyan), "PNG");
        LocalHttpServer::Route slow{200, png};
        slow.hold = true;
        mServer.setRoute(QStringLiteral("/slow.png"), slow);
        const QUrl url(mServer.url(QStringLiteral("/slow.png")));
        ImageManager manager(nullptr);

        Link first;
        Link second;
        // The lambdas write to locals by reference, so both threads must have ended before the
        // results are read and before this function returns.
        QThread* a = QThread::create([&] { first = manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)); });
        QThread* b = QThread::create([&] { second = manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)); });
        a->start();
        // The second thread starts only when the first one's request has reached the server, which
        // settles who fetches and who waits.
        QTRY_COMPARE_WITH_TIMEOUT(mServer.requestCount(url.path()), 1, 10000);
        b->start();
        // The second asker waits on the URL while the first one's answer is held.
        QTest::qWait(200);
        QCOMPARE(mServer.requestCount(url.path()), 1);
        mServer.release();
        QVERIFY(a->wait(10000));
        QVERIFY(b->wait(10000));
        delete a;
        delete b;
        QCOMPARE(first.data, png);
        QCOMPARE(second.data, png);
        QCOMPARE(mServer.requestCount(url.path()), 1);
        // The per-URL locks are dropped once nobody needs them, so the lock table does not grow
        // with every address loaded.
        QCOMPARE(ImageManager::_cache.mLinkCache.keyLockCount(), 0);
    }

    // The thread that fetches gets a 500 and an empty link. The one waiting must not inherit that
    // failure: it sends its own request and gets the picture, which makes two requests in all.
    void failedResolverHandsOver()
    {
        LocalHttpServer::Route failing{500, QByteArray("busy")};
        failing.hold = true;
        mServer.setRoute(QStringLiteral("/flaky.png"), failing);
        const QUrl url(mServer.url(QStringLiteral("/flaky.png")));
        const QByteArray png = encoded(filled(QSize(16, 9), Qt::magenta), "PNG");
        ImageManager manager(nullptr);

        Link first;
        Link second;
        QThread* a = QThread::create([&] { first = manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)); });
        QThread* b = QThread::create([&] { second = manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)); });
        a->start();
        QTRY_COMPARE_WITH_TIMEOUT(mServer.requestCount(url.path()), 1, 10000);
        b->start();
        QTest::qWait(100);
        // The held request fails; whoever asks next finds the server answering.
        mServer.setRoute(url.path(), {200, png});
        // Released only after the route was changed; the other way round, the second thread could
        // run into the failing route again. The request already held still ends with the 500, as
        // the empty first link shows.
        mServer.release();
        QVERIFY(a->wait(10000));
        QVERIFY(b->wait(10000));
        delete a;
        delete b;
        QVERIFY(first.isEmpty());
        QCOMPARE(second.data, png);
        QCOMPARE(mServer.requestCount(url.path()), 2);
        QCOMPARE(manager.cachedLink(url).data, png);
        QCOMPARE(ImageManager::_cache.mLinkCache.keyLockCount(), 0);
    }

    // Fills the table by hand with given costs, without any request; the addresses serve as keys
    // only. 524288000 is 500 times 1024 times 1024.
    void linkTableCosts()
    {
        QCOMPARE(ImageManager::_cache.mLinkCache.maxCost(), qsizetype(524288000));
        QCOMPARE(ImageManager::_cache.mImageSizeCache.maxCost(), qsizetype(10000));
        QCOMPARE(ImageManager::_cache.mImageFormatCache.maxCost(), qsizetype(10000));
        for (int i = 0; i < 3; ++i) {
            Link link;
            link.url = QUrl(QStringLiteral("http://127.0.0.1:1/%1.png").arg(i));
            link.data = "x";
            ImageManager::_cache.mLinkCache.insertAndRelease(link.url, link, 1);
        }
        Link huge;
        huge.url = QUrl(QStringLiteral("http://127.0.0.1:1/huge.png"));
        huge.data = "y";
        // The cost is one above the maximum. The entry is not refused but counted at the maximum,
        // 524288000, which pushes out the three small ones and leaves a count of 1. A plain QCache
        // would have dropped an object that costs more than its limit.
        ImageManager::_cache.mLinkCache.insertAndRelease(huge.url, huge, qsizetype(524288001));
        QCOMPARE(ImageManager::_cache.mLinkCache.count(), qsizetype(1));
        QCOMPARE(ImageManager::_cache.mLinkCache.totalCost(), qsizetype(524288000));
        ImageManager manager(nullptr);
        QCOMPARE(manager.cachedLink(huge.url).data, QByteArray("y"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expectedLine");
        QTest::addColumn<bool>("hasUrl"); // an invalid link keeps its URL, an empty one has none
        // This row fails in the transfer and gives an empty link. The other two arrive with status
        // 200 and fail only when the picture is read, so their links keep the URL but have no
        // usable size.
        QTest::newRow("404") << "/missing.png" << 404 << QByteArray("gone") << "Failed to load image data for:" << false;
        QTest::newRow("no image") << "/text.png" << 200 << QByteArray("plain text, no picture")
                                  << "can not load link!" << true;
        // A busy picture, so that the cut falls into the pixels and not into the header.
        QImage busy(600, 400, QImage::Format_RGB32);
        for (int y = 0; y < busy.height(); ++y) {
            for (int x = 0; x < busy.width(); ++x)
                busy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
        }
        const QByteArray photo = encoded(busy, "JPG");
        QTest::newRow("cut-off photo") << "/cut.jpg" << 200 << photo.left(photo.size() / 3) << "can not load link!"
                                       << true;
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expectedLine);
        QFETCH(bool, hasUrl);
        mServer.setRoute(path, {status, body});
        const QUrl url(mServer.url(path));
        // Counts are kept per path and not reset between tests, so the attempts are counted from
        // here.
        const int before = mServer.requestCount(path);
        ImageManager manager(nullptr);

        for (int attempt = 1; attempt <= 2; ++attempt) {
            const Link link = manager.ensureLink(url, nullptr, false, QSizeF(-1, -1));
            QCOMPARE(link.isEmpty(), !hasUrl);
            // A failed link may carry an invalid size or an empty one; both are accepted as no
            // size.
            QVERIFY(!link.size.isValid() || link.size.isEmpty());
            QVERIFY(manager.cachedLink(url).isEmpty());
            // Not cached: every call asks again and logs again.
            QCOMPARE(mServer.requestCount(path), before + attempt);
            QCOMPARE(logLinesWith(expectedLine).size(), attempt);
        }
        // A failed load has to give up its URL lock as well, or the next request for that URL
        // would wait on it.
        QCOMPARE(ImageManager::_cache.mLinkCache.keyLockCount(), 0);
        // 203 is QNetworkReply::ContentNotFoundError, Qt's code for a 404, logged once for each of
        // the two attempts.
        if (status == 404)
            QCOMPARE(logLinesWith(QStringLiteral("networkError(203)")).size(), 2);
    }

    void refusedSchemes_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("ftp") << "ftp";
        QTest::newRow("data") << "data";
        QTest::newRow("qrc") << "qrc";
    }

    void refusedSchemes()
    {
        QFETCH(QString, scheme);
        const int before = mServer.requests().size();
        // Only the scheme is exchanged; host and port stay those of the running server, and the
        // total over all paths must not change.
        QUrl url(mServer.url(QStringLiteral("/refused.png")));
        url.setScheme(scheme);
        ImageManager manager(nullptr);
        QVERIFY(manager.loadUrl(url).isEmpty());
        QVERIFY(manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)).isEmpty());
        QCOMPARE(mServer.requests().size(), before);
        // One line comes from the direct loadUrl() call and one from ensureLink(), which shows
        // that ensureLink() goes through the same check.
        QCOMPARE(logLinesWith(QStringLiteral("ImageManager::loadUrl(")).size(), 2);
    }

    void redirectToFileNotFollowed()
    {
        const QString secret = mDir.filePath(QStringLiteral("secret.png"));
        const QByteArray png = encoded(filled(QSize(5, 5), Qt::black), "PNG");
        QVERIFY(writeBytes(secret, png));
        LocalHttpServer::Route redirect{302, QByteArray()};
        // The target is a real, readable PNG in the temporary folder, so its bytes would be
        // recognised if the redirect were followed.
        redirect.extraHeaders = "Location: " + QUrl::fromLocalFile(secret).toEncoded() + "\r\n";
        mServer.setRoute(QStringLiteral("/redirect.png"), redirect);
        ImageManager manager(nullptr);
        const QByteArray body = manager.loadUrl(QUrl(mServer.url(QStringLiteral("/redirect.png"))));
        QVERIFY(body != png);
    }

    void silentServerEndsAtTimeOut()
    {
        LocalHttpServer::Route silent;
        silent.silent = true;
        mServer.setRoute(QStringLiteral("/silent.png"), silent);
        // Has to be set before the request is made; cleanup() puts the 60000 ms back.
        Network::setDefaultTransferTimeout(300);
        ImageManager manager(nullptr);
        QElapsedTimer timer;
        timer.start();
        const Link link = manager.ensureLink(QUrl(mServer.url(QStringLiteral("/silent.png"))), nullptr, false, QSizeF(-1, -1));
        QVERIFY(link.isEmpty());
        // The bound is far above the 300 ms to allow for a slow machine, yet far below the usual
        // 60000 ms, so it still shows that the short limit was in force.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        // Qt reports a transfer that ran out of time as a cancelled operation, so that is the code
        // to look for in the log.
        QCOMPARE(logLinesWith(QStringLiteral("networkError(%1)").arg(int(QNetworkReply::OperationCanceledError))).size(), 1);
    }

    void syncGetOutParameters()
    {
        mServer.setRoute(QStringLiteral("/doc.json"), {400, QByteArray("{\"error\":1}")});
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString text;
        // A failed reply still hands back the server's document.
        QCOMPARE(Network::syncGet(QUrl(mServer.url(QStringLiteral("/doc.json"))), &error, &text), QByteArray("{\"error\":1}"));
        QVERIFY(error != QNetworkReply::NoError);
        QVERIFY(!text.isEmpty());
        mServer.setRoute(QStringLiteral("/ok.json"), {200, QByteArray("{}")});
        QCOMPARE(Network::syncGet(QUrl(mServer.url(QStringLiteral("/ok.json")))), QByteArray("{}"));
        // error still holds the failure of the 400 reply. A successful call must overwrite it with
        // NoError, and either out parameter may be left out.
        Network::syncGet(QUrl(mServer.url(QStringLiteral("/ok.json"))), &error, nullptr);
        QCOMPARE(error, QNetworkReply::NoError);
    }

    // Uses the PhotosManager that is in place by default: it has no photo library, returns no data
    // and leaves a dragged macOS file reference URL as it was. Asset links must then come back
    // without data, and soon, rather than wait for an answer.
    void photoLibraryOnThisPlatform()
    {
        PhotosManager* photos = PhotosManager::instance();
        QVERIFY(!photos->newPhotosApiAvailable());
        QVERIFY(photos->dataForIdentifier(QStringLiteral("id"), QSize(10, 10), true).isEmpty());
        QUrl dragged(QStringLiteral("file:///.file/id=6571367.2773272"));
        const QUrl before = dragged;
        photos->fixDragAndDropUrl(&dragged);
        QCOMPARE(dragged, before);

        ImageManager manager(nullptr);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(manager.ensureLink(libraryUrl(QStringLiteral("ABC/1")), nullptr, false, QSizeF(100, 100)).isEmpty());
        QVERIFY(manager.ensureLink(libraryUrl(QStringLiteral("ABC/1")), nullptr, true, QSizeF(100, 100)).data.isEmpty());
        QVERIFY(timer.elapsed() < 5000);
    }

    void photoLibraryDouble()
    {
        QVERIFY(writeBytes(mDir.filePath(QStringLiteral("small.png")), encoded(filled(QSize(50, 40), Qt::gray), "PNG")));
        QVERIFY(writeBytes(mDir.filePath(QStringLiteral("big.png")), encoded(filled(QSize(900, 600), Qt::gray), "PNG")));
        LocalPhotoLibrary library(mDir.path());
        // ImageManager reaches the library through PhotosManager::instance(), so the double has to
        // be in place before the first asset link is asked for.
        PhotosManager::setInstance(&library);
        ImageManager manager(nullptr);

        // The asset id is the URL's decoded password.
        const Link big = manager.ensureLink(libraryUrl(QStringLiteral("big.png")), nullptr, true, QSizeF(300, 200));
        QCOMPARE(big.size, QSize(900, 600));
        QVERIFY(big.isPreview);
        // 900 by 600 covers the wish of 300 by 200, so one call without download is enough.
        QCOMPARE(library.calls().size(), 1);
        QCOMPARE(library.calls().first(), qMakePair(QSize(300, 200), false));

        // Below half the wish in both directions: downloaded, then reloaded once, not for ever.
        const Link small = manager.ensureLink(libraryUrl(QStringLiteral("small.png")), nullptr, true, QSizeF(300, 200.7));
        QCOMPARE(small.size, QSize(50, 40));
        // mid(1) leaves out the call for big.png. The height 200.7 is rounded to 201. The 50 by 40
        // answer is below half of that, 150 by 100.5, so the same size is asked for again with
        // download allowed. The reload then asks for a 300 by 300 square, again first without and
        // then with download, and the small picture is accepted after these four calls.
        const QList<QPair<QSize, bool>> calls = library.calls().mid(1);
        const QList<QPair<QSize, bool>> expected{qMakePair(QSize(300, 201), false), qMakePair(QSize(300, 201), true),
                                                 qMakePair(QSize(300, 300), false), qMakePair(QSize(300, 300), true)};
        QCOMPARE(calls, expected);
        // The double lives on this function's stack, so the static instance must let go of it
        // before the function returns.
        PhotosManager::setInstance(nullptr);
    }

    void pickerWithoutLogin()
    {
        mServer.setRoute(QStringLiteral("/picked"), {200, encoded(filled(QSize(5, 5), Qt::red), "PNG")});
        const int before = mServer.requests().size();
        // The spy has to exist before ensureLink() runs, since it records only signals emitted
        // after it was connected.
        QSignalSpy notAuthenticated(GooglePhotosPickerManager::instance(), &GooglePhotosPickerManager::notAuthenticated);
        ImageManager manager(nullptr);
        QUrl url(mServer.url(QStringLiteral("/picked")));
        // The route does answer with a picture, so an unchanged request count means that the
        // missing login stopped the fetch, not a missing page.
        url.setScheme(QStringLiteral("googlepickerhttps"));
        QVERIFY(manager.ensureLink(url, nullptr, false, QSizeF(-1, -1)).isEmpty());
        QCOMPARE(notAuthenticated.size(), 1);
        QCOMPARE(mServer.requests().size(), before);
        // A file URL is no picker link: nothing fetched, nothing reported.
        QVERIFY(GooglePhotosPickerManager::instance()->fetchImageBytesSync(QUrl::fromLocalFile(mDir.path())).isEmpty());
        QCOMPARE(notAuthenticated.size(), 1);
    }

    void flickrSizes_data()
    {
        QTest::addColumn<QVariantList>("sizes");
        QTest::addColumn<QString>("expected");
        const auto size = [](const QString& label, int height, const QString& source) {
            return QVariant(QVariantMap{{"label", label}, {"height", height}, {"source", source}});
        };
        // The original wins by its label, here in capitals, although Large is taller, 1024 against
        // 500. Only without an original does the height decide.
        QTest::newRow("original beats taller")
            << QVariantList{size("Small", 240, "s"), size("ORIGINAL", 500, "o"), size("Large", 1024, "l")} << "o";
        QTest::newRow("tallest without original")
            << QVariantList{size("Small", 240, "s"), size("Large", 1024, "l"), size("Medium", 500, "m")} << "l";
        // With equal heights the entry further down the list is taken, so the order of the reply
        // matters.
        QTest::newRow("later of equal heights") << QVariantList{size("A", 100, "a"), size("B", 100, "b")} << "b";
        QTest::newRow("no sizes") << QVariantList{} << "";
    }

    void flickrSizes()
    {
        QFETCH(QVariantList, sizes);
        QFETCH(QString, expected);
        // Wraps the rows the way the reply nests them, a list called size inside a map called
        // sizes.
        const QVariantMap reply{{"sizes", QVariantMap{{"size", sizes}}}, {"stat", "ok"}};
        QCOMPARE(Flickr::highResUrlFromSizes(reply), expected);
    }

    void flickrSigning()
    {
        // A published HMAC-SHA1 test vector.
        QCOMPARE(Flickr::hmacSha1("Jefe", "what do ya want for nothing?"), QStringLiteral("7/zfauXrL6LSdBbV8YTfnCWafHk="));

        const QStringList base = Flickr::baseArguments();
        QCOMPARE(base.size(), 5);
        QVERIFY(base.at(1).startsWith(QLatin1String("oauth_nonce=")));
        // The nonce is 32 characters long and sits at index 1 of the five arguments.
        QCOMPARE(base.at(1).size(), int(qstrlen("oauth_nonce=")) + 32);
        // Page is put before method on purpose: the sorted order found below can then come only
        // from createSignedUrl().
        const QStringList parameters = QStringList{QStringLiteral("page=2"), QStringLiteral("method=flickr.photosets.getPhotos")}
                                       + base;
        const QString url = Flickr::createSignedUrl(parameters, Flickr::RestMethod).toString(QUrl::FullyEncoded);
        const QString query = url.mid(url.indexOf(QLatin1Char('?')) + 1);
        const QStringList parts = query.split(QLatin1Char('&'));
        // Sorted by their whole text: the method, the OAuth texts, the page; the signature last.
        QVERIFY(parts.first().startsWith(QLatin1String("method=")));
        // By its text oauth_signature would sort before page. It still comes last, because the
        // signature is computed over the sorted parameters and added after them.
        QVERIFY(parts.at(parts.size() - 2).startsWith(QLatin1String("page=")));
        QVERIFY(parts.last().startsWith(QLatin1String("oauth_signature=")));
        const QString signature = parts.last().mid(int(qstrlen("oauth_signature=")));
        // Base64 uses these three characters, which have meanings of their own in a query, a plus
        // being commonly read as a space, so they must appear percent-encoded.
        QVERIFY(!signature.contains(QLatin1Char('+')) && !signature.contains(QLatin1Char('/'))
                && !signature.contains(QLatin1Char('=')));
        // An HMAC-SHA1 value is 20 bytes, and Base64 turns each started group of 3 into 4
        // characters: 7 groups make 28, counting the padding sign.
        QCOMPARE(QByteArray::fromPercentEncoding(signature.toLatin1()).size(), 28);
    }

private:
    // The X characters are replaced to make a unique name, and the folder with its files is
    // removed when the test object is destroyed.
    QTemporaryDir mDir{QDir::temp().filePath(QStringLiteral("links-XXXXXX"))};
    LocalHttpServer mServer;
};

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
