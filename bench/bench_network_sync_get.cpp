// Blocking GETs through Network: 100 small requests to a local TLS server that keeps its
// connections, against the same 100 requests through one reused manager driven by its signals.
#include "BenchSupport.h"
#include "LocalHttpServer.h"

#include "sources/Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>

namespace {

constexpr int kRequests = 100;

// Members are destroyed in reverse order, so the server goes before the folder that holds its
// certificate and key files.
struct Peer {
    QTemporaryDir folder;
    LocalHttpServer server;
    Peer()
    {
        if (!LocalHttpServer::makeTestCertificates(folder.path())
            || !server.setTls(folder.filePath(QStringLiteral("srv.pem")), folder.filePath(QStringLiteral("srv.key"))))
            std::abort();
        // The default configuration is process-wide, so both clients accept the test CA without
        // setup of their own, provided this runs before their first request.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(QSslCertificate::fromPath(folder.filePath(QStringLiteral("ca.pem"))));
        QSslConfiguration::setDefaultConfiguration(trusted);
        server.setKeepAlive(true);
        server.setMaxRequests(1 << 30);
        server.setRoute(QStringLiteral("/x"), {200, QByteArrayLiteral("hello")});
        if (!server.startServing())
            std::abort();
    }
};

QUrl address()
{
    // Built on the first call and shared by both benchmarks; each calls this ahead of its timed
    // loop, so making certificates is never measured.
    static Peer peer;
    return QUrl(peer.server.url(QStringLiteral("/x")));
}

void networkSyncGet(benchmark::State& state)
{
    const QUrl url = address();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            QNetworkReply::NetworkError error = QNetworkReply::NoError;
            if (Network::syncGet(url, &error) != "hello" || error != QNetworkReply::NoError)
                std::abort();
        }
    }
}

void reusedManager(benchmark::State& state)
{
    const QUrl url = address();
    // Lives across all iterations, so a kept connection spares later requests a new TLS handshake.
    QNetworkAccessManager manager;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            QEventLoop loop;
            QNetworkReply* reply = manager.get(QNetworkRequest(url));
            // The finished signal comes through the event loop, so connecting after get() but
            // before exec() does not miss it.
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->readAll() != "hello")
                std::abort();
            // Deletion is deferred: the next request's exec() frees this reply.
            reply->deleteLater();
        }
    }
}

} // namespace

// Wall-clock time, because a blocked wait uses hardly any CPU time; one iteration covers all 100
// requests.
BENCHMARK(networkSyncGet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(reusedManager)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"networkSyncGet", "reusedManager", "100 blocking GETs over TLS / one reused manager (goal 1.5)"}});
}
