/*
 * Each server-backed test starts its own LocalHttpServer, gives it routes that misbehave in one
 * chosen way, points a client at them and then checks what the client reports. Where it matters,
 * the server's request counts also show what reached the peer and what did not. Table-driven tests
 * take their rows from the matching _data method, whose column names must equal the names fetched
 * in the test. Memory use is judged by the peak resident size of the whole process, read before
 * and after a call.
 */
#include "LocalHttpServer.h"

#include "app/UserDefault.h"
#include "online/GenericNetworkLoader.h"
#include "online/GenericNetworkRequest.h"
#include "online/ProductUpdater.h"
#include "order/CartItemFile.h"
#include "order/PrestaHandler.h"
#include "order/UploadInfo.h"
#include "order/Uploader.h"
#include "platform/Appcast.h"
#include "sources/Network.h"

#include <QFile>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

// The address sanitizer keeps freed memory aside for a while, which adds to what stays resident.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kResidentGrowthLimitKb = 200 * 1024;
#else
// In kB, so 102400 kB here; replyBounds allows one row to raise the process's peak by less than
// this.
constexpr qint64 kResidentGrowthLimitKb = 100 * 1024;
#endif

namespace {

// Uses the high-water mark instead of the current size, so a buffer that was filled and already
// freed before the check still counts. If the status file can't be opened or lacks the line, the
// result is 0.
qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of 0, so the content is read in one go and split afterwards.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // For a line like "VmHWM:    51234 kB", mid(6) cuts the six characters of the label,
        // trimming removes the padding, and the first word gives 51234.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

// The blocking network core, its reading of error codes, and the clients that read replies on
// their own, against local peers that send too much, stall, redirect or must be given up.
class tst_Network : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
    void replyBounds_data();
    void replyBounds();
    void abortEndsBlockingCall();
    void uploadRedirectIsFailedFile();
};

void tst_Network::classify_data()
{
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<Network::ErrorKind>("kind");

    using K = Network::ErrorKind;
    QTest::newRow("no error") << QNetworkReply::NoError << K::Ok;
    QTest::newRow("401") << QNetworkReply::AuthenticationRequiredError << K::NotLoggedIn;
    QTest::newRow("403") << QNetworkReply::ContentAccessDenied << K::Denied;
    QTest::newRow("404") << QNetworkReply::ContentNotFoundError << K::Gone;
    // 404 and 410 share one kind, so callers can treat a missing and a removed resource alike.
    QTest::newRow("410") << QNetworkReply::ContentGoneError << K::Gone;
    // Near the ones above, yet no client may read them as a missing login or resource.
    QTest::newRow("proxy 407") << QNetworkReply::ProxyAuthenticationRequiredError << K::Failed;
    QTest::newRow("405") << QNetworkReply::ContentOperationNotPermittedError << K::Failed;
    QTest::newRow("409") << QNetworkReply::ContentConflictError << K::Failed;
    QTest::newRow("other 4xx") << QNetworkReply::UnknownContentError << K::Failed;
    QTest::newRow("500") << QNetworkReply::InternalServerError << K::Failed;
    QTest::newRow("connection refused") << QNetworkReply::ConnectionRefusedError << K::Failed;
    QTest::newRow("host not found") << QNetworkReply::HostNotFoundError << K::Failed;
    QTest::newRow("time-out") << QNetworkReply::TimeoutError << K::Failed;
    QTest::newRow("TLS") << QNetworkReply::SslHandshakeFailedError << K::Failed;
    QTest::newRow("aborted") << QNetworkReply::OperationCanceledError << K::Failed;
    QTest::newRow("refused redirect") << QNetworkReply::InsecureRedirectError << K::Failed;
}

void tst_Network::classify()
{
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(Network::ErrorKind, kind);
    QCOMPARE(Network::classify(error), kind);
}

// The client column selects the branch in replyBounds. Each size is twice the limit meant for that
// client, so the body overruns it clearly. The announced column decides whether the server states
// the length up front or the client can find out only by counting bytes as they arrive.
void tst_Network::replyBounds_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("announced");

    QTest::newRow("answer, announced") << "answer" << 2 * Network::kAnswerLimit << true;
    QTest::newRow("answer, not announced") << "answer" << 2 * Network::kAnswerLimit << false;
    QTest::newRow("photo, announced") << "photo" << 2 * Network::kPhotoLimit << true;
    QTest::newRow("update feed") << "feed" << 2 * Network::kAnswerLimit << false;
    QTest::newRow("start-up loader") << "loader" << 2 * Network::kAnswerLimit << false;
    QTest::newRow("start screen page") << "page" << 2 * Network::kPageLimit << false;
}

void tst_Network::replyBounds()
{
    QFETCH(QString, client);
    QFETCH(qint64, size);
    QFETCH(bool, announced);

    LocalHttpServer server;
    LocalHttpServer::Route route;
    route.filler = size;
    route.noLength = !announced;
    // An announced photo never needs its bytes: the length alone is refused.
    if (client == QLatin1String("photo"))
        route.stallAfter = 1024 * 1024;
    server.setRoute(QStringLiteral("/big"), route);
    QVERIFY(server.startServing());
    const QUrl url(server.url(QStringLiteral("/big")));
    // Read once the server is running, so that starting it isn't charged to the client. The peak
    // never falls, so a row measures only growth beyond the highest point reached by earlier rows.
    const qint64 before = peakResidentKb();

    // The answer rows keep the default limit in Options, while the photo row raises it. The
    // expected text is built from the same options, so it names whichever limit was in force.
    if (client == QLatin1String("answer") || client == QLatin1String("photo")) {
        Network::Options options;
        if (client == QLatin1String("photo"))
            options.maxReplyBytes = Network::kPhotoLimit;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString text;
        const QByteArray body = Network::syncGet(QNetworkRequest(url), &error, &text, options);
        // A reply that is too long comes back as UnknownContentError, which the table above maps
        // to Failed, and with an empty body, so no caller can take a cut-off reply for a complete
        // one.
        QCOMPARE(error, QNetworkReply::UnknownContentError);
        QCOMPARE(text, Network::replyTooLongText(options.maxReplyBytes));
        QVERIFY(body.isEmpty());
    } else if (client == QLatin1String("feed")) {
        // The feed must finish exactly once, with the failure text as the second signal argument
        // and no items left from a partly read feed.
        Appcast appcast;
        QSignalSpy finished(&appcast, &Appcast::finished);
        appcast.fetchAppcast(url);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        QCOMPARE(finished.first().at(1).toString(), Appcast::failureText());
        QVERIFY(appcast.items.isEmpty());
    } else if (client == QLatin1String("loader")) {
        QObject loader;
        bool done = false;
        // Starts non-empty, so the later check proves that the callback really delivered an empty
        // body.
        QByteArray received = "unset";
        ProductUpdater::fetchForLoader(&loader, url.toString(), QStringLiteral("test"), [&](const QByteArray& body) {
            done = true;
            received = body;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QVERIFY(received.isEmpty());
    } else {
        // The spy can be attached only after fetchData has returned, so the test relies on done
        // being emitted later, from the event loop. Its arguments are the body, empty here, and an
        // error text, which must not be.
        GenericNetworkRequest* request = GenericNetworkLoader::instance()->fetchData(url);
        QSignalSpy done(request, &GenericNetworkRequest::done);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 60000);
        QVERIFY(done.first().at(0).toByteArray().isEmpty());
        QVERIFY(!done.first().at(1).toString().isEmpty());
    }
    QVERIFY2(peakResidentKb() - before < kResidentGrowthLimitKb, qPrintable(QString::number(peakResidentKb() - before)));
}

// The blocking call runs on a second thread, because this one must stay free to call abort.
// Waiting until the server has counted the request makes sure the abort meets a call in flight and
// not one that has yet to start.
void tst_Network::abortEndsBlockingCall()
{
    LocalHttpServer server;
    LocalHttpServer::Route silent;
    silent.silent = true;
    server.setRoute(QStringLiteral("/never"), silent);
    QVERIFY(server.startServing());

    Network::Abort abort;
    // Atomic because this thread polls it while the other one is still running; error is a plain
    // variable and is read only after wait has returned.
    std::atomic_bool finished{false};
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QThread* caller = QThread::create([&] {
        Network::Options options;
        options.abort = &abort;
        QNetworkRequest request(QUrl(server.url(QStringLiteral("/never"))));
        // Ten minutes, far beyond the 30 second wait below, so a time-out can't be what ends the
        // call.
        request.setTransferTimeout(600000);
        Network::syncGet(request, &error, nullptr, options);
        finished = true;
    });
    caller->start();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QStringLiteral("/never")), 1, 30000);
    QVERIFY(!finished);
    abort.abort();
    QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 30000);
    // The flag is set inside the lambda, shortly before the thread itself ends, and a QThread must
    // not be deleted while it runs.
    QVERIFY(caller->wait(30000));
    delete caller;
    QCOMPARE(error, QNetworkReply::OperationCanceledError);

    // Once aborted, a later call with the same handle does not start.
    QNetworkReply::NetworkError again = QNetworkReply::NoError;
    Network::Options options;
    options.abort = &abort;
    // The result variable starts as NoError, so the cancelled state compared below can only come
    // from this call.
    Network::syncGet(QNetworkRequest(QUrl(server.url(QStringLiteral("/never")))), &again, nullptr, options);
    QCOMPARE(again, QNetworkReply::OperationCanceledError);
}

// The upload takes three requests: the files route hands out a slot with an id and a storage
// address, the content goes to that address, and files/F comes afterwards. The storage address
// answers with a redirect, so the chain must stop there.
void tst_Network::uploadRedirectIsFailedFile()
{
    LocalHttpServer server;
    QVERIFY(server.startServing());
    const QByteArray slot = "{\"data\":{\"id\":\"F\",\"url\":\"" + server.url(QStringLiteral("/store")).toUtf8()
                            + "\",\"headers\":{\"x-signed\":\"s\"}}}";
    server.setRoute(QStringLiteral("/api/projects/P/files"), {200, slot});
    // A 307 asks the client to repeat the same method and body at the new address, so following it
    // would send the file on to another place.
    LocalHttpServer::Route redirect{307};
    redirect.extraHeaders = "Location: " + server.url(QStringLiteral("/elsewhere")).toUtf8() + "\r\n";
    server.setRoute(QStringLiteral("/store"), redirect);
    // Both later routes would answer with success, so a client that went on would look fine, and
    // only the request counts would give it away.
    server.setRoute(QStringLiteral("/elsewhere"), {200, "{}"});
    server.setRoute(QStringLiteral("/api/projects/P/files/F"), {200, "{}"});
    PrestaHandler::setApiBase(server.url(QStringLiteral("/api/")));
    UserDefault::instance()->_setPrestaAPIToken(QStringLiteral("token"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("print.pdf"));
    QFile content(path);
    // The 4096 bytes written must agree with setFileSize below; closing the file flushes them to
    // disk before the uploader reads it.
    QVERIFY(content.open(QIODevice::WriteOnly) && content.write(QByteArray(4096, 'p')) == 4096);
    content.close();
    CartItemFile file;
    file.setLocalPath(path);
    file.setBaseName(QStringLiteral("print"));
    file.setFileSize(4096);
    file.setRemoteProjectId(QStringLiteral("P"));
    Uploader uploader;
    QSignalSpy finished(&uploader, &Uploader::finished);
    auto* info = new UploadInfo(&file, &uploader);
    uploader.start({info});
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    // Waits for the uploader to become idle as well, so the counts below are read once no request
    // can still follow.
    QTRY_VERIFY_WITH_TIMEOUT(!uploader.isUploading(), 30000);

    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(!info->uploaded());
    QCOMPARE(server.requestCount(QStringLiteral("/store")), 1);
    QCOMPARE(server.requestCount(QStringLiteral("/elsewhere")), 0);
    QCOMPARE(server.requestCount(QStringLiteral("/api/projects/P/files/F")), 0);
    PrestaHandler::setApiBase(QString());
}

QTEST_MAIN(tst_Network)
#include "tst_network.moc"
