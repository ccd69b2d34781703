/*
 * Checks how GenericNetworkLoader answers data and picture requests, with a LocalHttpServer whose
 * routes are set up once for the class. Each test starts a fetch, attaches a signal spy to the
 * returned request and then lets the event loop deliver the answer. The loader is a singleton, so
 * its picture cache lives on from test to test; the tests therefore use addresses of their own,
 * fill the cache themselves or compare request counts taken just before a fetch.
 */
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include "online/GenericNetworkLoader.h"
#include "online/GenericNetworkRequest.h"
#include "online/ProductUpdater.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A picture address that needs no server: each colour gives a distinct address.
QUrl dataPicture(int n)
{
    // The colour repeats after 256 steps: n = 1 gives (1, 7, 90), while n = 256 gives (0, 0, 90)
    // again, as n = 0 does. Callers that need distinct addresses must keep n below 256.
    const QByteArray png = pngBytes(QColor(n % 256, (n * 7) % 256, 90), QSize(3, 2));
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

} // namespace

// The loader's answers, which all come through the event loop, and its picture cache.
class TestGenericLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dataAnswers_data();
    void dataAnswers();
    void pictureAnswers_data();
    void pictureAnswers();
    void cachedPictureIsDeliveredAfterTheCallReturns_data();
    void cachedPictureIsDeliveredAfterTheCallReturns();
    void leastRecentlyUsedPictureGoesFirst();

private:
    LocalHttpServer mServer;
};

void TestGenericLoader::initTestCase()
{
    QVERIFY(mServer.startServing());
    mServer.setRoute(QStringLiteral("/body"), {200, QByteArray("some bytes")});
    mServer.setRoute(QStringLiteral("/empty"), {200, QByteArray()});
    mServer.setRoute(QStringLiteral("/picture.png"), {200, pngBytes(Qt::red, QSize(40, 20))});
    mServer.setRoute(QStringLiteral("/silent"), {200, QByteArray(), QByteArray(), false, true});
    // Far below the 10000 ms that dataAnswers waits, so the silent route ends with the request's
    // own timeout and not with the spy giving up.
    ProductUpdater::setTransferTimeout(1500);
}

void TestGenericLoader::dataAnswers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("failed");

    QTest::newRow("body") << "/body" << QByteArray("some bytes") << false;
    QTest::newRow("empty body is no error") << "/empty" << QByteArray() << false;
    // No route is set for this path, so the server's answer for unknown paths is what gets tested.
    QTest::newRow("404 carries no body") << "/missing" << QByteArray() << true;
    QTest::newRow("server that never answers times out") << "/silent" << QByteArray() << true;
}

void TestGenericLoader::dataAnswers()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, data);
    QFETCH(bool, failed);

    GenericNetworkRequest *request = GenericNetworkLoader::instance()->fetchData(QUrl(mServer.url(path)));
    // The QPointer turns null when the request is destroyed, which is how the test sees it delete
    // itself without touching a dangling pointer.
    QPointer<GenericNetworkRequest> alive(request);
    QSignalSpy done(request, &GenericNetworkRequest::done);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toByteArray(), data);
    // The second signal argument is the error text, and an empty one means success. That is what
    // tells an empty body from a failure, since both deliver empty data.
    QCOMPARE(done.at(0).at(1).toString().isEmpty(), !failed);
    // The request goes by itself after its one answer.
    QTRY_VERIFY(alive.isNull());
}

void TestGenericLoader::pictureAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("cachedAfterwards");

    const QByteArray png = pngBytes(Qt::red, QSize(40, 20));
    QTest::newRow("picture kept") << 200 << png << true << "" << true;
    QTest::newRow("picture not kept") << 200 << png << false << "" << false;
    QTest::newRow("bytes of no picture") << 200 << QByteArray("<html>no</html>") << true << "Invalid image data" << false;
    QTest::newRow("empty body") << 200 << QByteArray() << true << "Invalid image data" << false;
    // The body is a valid picture, so the failure can only come from the status. The star stands
    // for any text that is neither empty nor the invalid-image message.
    QTest::newRow("404 passes the reply's text on") << 404 << png << true << "*" << false;
}

void TestGenericLoader::pictureAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, store);
    QFETCH(QString, error);
    QFETCH(bool, cachedAfterwards);

    // Each row on an address of its own, so an earlier row's cached picture cannot answer.
    QString path = QStringLiteral("/row-");
    // Turns the row's name into a path: "picture kept" becomes "/row-picture-kept".
    for (const QChar c : QString::fromLatin1(QTest::currentDataTag()))
        path += c.isLetterOrNumber() ? c : QChar('-');
    mServer.setRoute(path, {status, body});
    const QUrl url(mServer.url(path));
    GenericNetworkLoader *loader = GenericNetworkLoader::instance();
    QVERIFY(loader->getCachedPixmap(url).isNull());
    // Compared again at the end: one more request shows that the picture came from the server and
    // was asked for once.
    const int before = mServer.requests().size();
    GenericNetworkRequest *request = loader->fetchPixmap(url, store);
    QSignalSpy done(request, &GenericNetworkRequest::donePixmap);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.count(), 1);
    const QPixmap pixmap = done.at(0).at(0).value<QPixmap>();
    const QString text = done.at(0).at(1).toString();
    if (error.isEmpty()) {
        QCOMPARE(text, QString());
        QCOMPARE(pixmap.size(), QSize(40, 20));
    } else {
        QVERIFY(pixmap.isNull());
        if (error == QLatin1String("*"))
            QVERIFY(!text.isEmpty() && text != QLatin1String("Invalid image data"));
        else
            QCOMPARE(text, error);
    }
    QCOMPARE(!loader->getCachedPixmap(url).isNull(), cachedAfterwards);
    QCOMPARE(mServer.requests().size(), before + 1);
}

void TestGenericLoader::cachedPictureIsDeliveredAfterTheCallReturns_data()
{
    QTest::addColumn<bool>("store");
    QTest::newRow("asked to store") << true;
    QTest::newRow("asked not to store") << false;
}

void TestGenericLoader::cachedPictureIsDeliveredAfterTheCallReturns()
{
    QFETCH(bool, store);
    const QUrl url(mServer.url(QStringLiteral("/picture.png")));
    GenericNetworkLoader *loader = GenericNetworkLoader::instance();
    // Run alone, this test finds the cache empty and has to fill it; the second row finds the
    // picture already there.
    if (loader->getCachedPixmap(url).isNull()) {
        QSignalSpy first(loader->fetchPixmap(url, true), &GenericNetworkRequest::donePixmap);
        QVERIFY(first.wait(10000));
    }
    // Counted after the cache is filled, so that first fetch does not disturb the comparison at
    // the end.
    const int before = mServer.requests().size();
    GenericNetworkRequest *request = loader->fetchPixmap(url, store);
    QSignalSpy done(request, &GenericNetworkRequest::donePixmap);
    // Nothing inside the call: a caller connects after it returns.
    QCOMPARE(done.count(), 0);
    QVERIFY(done.wait(5000));
    QCOMPARE(done.at(0).at(1).toString(), QString());
    QCOMPARE(done.at(0).at(0).value<QPixmap>().size(), QSize(40, 20));
    // No request reached the server, even with store false: that flag governs keeping a picture,
    // not whether a cached one may answer.
    QCOMPARE(mServer.requests().size(), before);
}

void TestGenericLoader::leastRecentlyUsedPictureGoesFirst()
{
    GenericNetworkLoader *loader = GenericNetworkLoader::instance();
    // True only when an answer arrives within five seconds and carries no error text, so a timeout
    // and a failed decode both stop the test.
    auto fetch = [loader](const QUrl &url) {
        QSignalSpy done(loader->fetchPixmap(url, true), &GenericNetworkRequest::donePixmap);
        return done.wait(5000) && done.at(0).at(1).toString().isEmpty();
    };
    // Filling the whole cache also pushes out whatever earlier tests left, so the order of use is
    // known from here on.
    for (int i = 0; i < GenericNetworkLoader::kPixmapCacheSize; ++i)
        QVERIFY(fetch(dataPicture(i)));
    // Picture 0 is used again, so picture 1 is now the oldest.
    QVERIFY(!loader->getCachedPixmap(dataPicture(0)).isNull());
    // One picture too many. With room for three, the order after the lookup above is 1, 2, 0, and
    // adding picture 3 drops 1.
    QVERIFY(fetch(dataPicture(GenericNetworkLoader::kPixmapCacheSize)));
    QVERIFY(!loader->getCachedPixmap(dataPicture(0)).isNull());
    QVERIFY(loader->getCachedPixmap(dataPicture(1)).isNull());
    QVERIFY(!loader->getCachedPixmap(dataPicture(2)).isNull());
    QVERIFY(!loader->getCachedPixmap(dataPicture(GenericNetworkLoader::kPixmapCacheSize)).isNull());
}

QTEST_MAIN(TestGenericLoader)
#include "tst_genericloader.moc"
