// Blocking GETs with a network manager of their own per call: 200 requests to a local server,
// against the same 200 requests through one shared manager driven by its signals.
#include "BenchHttpServer.h"
#include "BenchSupport.h"

#include "sources/Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

constexpr int kRequests = 200;

QUrl address()
{
    static BenchHttpServer server(QByteArrayLiteral("hello"));
    return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(server.port()));
}

void syncGetPerCall(benchmark::State& state)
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

void sharedManager(benchmark::State& state)
{
    const QUrl url = address();
    QNetworkAccessManager manager;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            QEventLoop loop;
            QNetworkReply* reply = manager.get(QNetworkRequest(url));
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->readAll() != "hello")
                std::abort();
            reply->deleteLater();
        }
    }
}

} // namespace

BENCHMARK(syncGetPerCall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sharedManager)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"syncGetPerCall", "sharedManager", "200 blocking GETs / one shared manager (goal 3)"}});
}
