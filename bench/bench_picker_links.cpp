// Listing a page of 100 picked photos as links from a local reply, against parsing the same
// reply bytes alone.
#include "LocalHttpServer.h"
#include "BenchSupport.h"

#include "app/UserDefault.h"
#include "platform/MemoryCredentialStore.h"
#include "sources/GooglePhotosPickerManager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Makes one JSON reply of 100 photo items and times the picker client turning it into links, with
// plain JSON parsing of the same bytes beside it. The bytes are built once and shared, so both
// benchmarks work on identical input. The client fetches them over HTTP from a server in this
// process, which has to be serving, with credentials, session and base address set, before the
// first listing.
QByteArray reply()
{
    static const QByteArray bytes = [] {
        QJsonArray items;
        for (int i = 0; i < 100; ++i) {
            items.append(QJsonObject{
                {"id", QStringLiteral("item%1").arg(i)},
                {"createTime", "2021-03-04T05:06:07Z"},
                {"mediaFile", QJsonObject{{"mimeType", "image/jpeg"},
                                          {"filename", QStringLiteral("photo%1.jpg").arg(i)},
                                          {"baseUrl", QStringLiteral("https://media.example/p%1").arg(i)},
                                          {"mediaFileMetadata", QJsonObject{{"width", 4000}, {"height", 3000}}}}}});
        }
        return QJsonDocument(QJsonObject{{"mediaItems", items}, {"nextPageToken", "next"}}).toJson(QJsonDocument::Compact);
    }();
    return bytes;
}

void pickerLinks(benchmark::State& state)
{
    // The library may call this function several times to settle the number of iterations, so the
    // server is static and set up only on the first call.
    static LocalHttpServer server;
    if (!server.isRunning()) {
        server.setKeepAlive(true);
        server.setMaxRequests(1 << 30);
        server.setRoute(QStringLiteral("*"), {200, reply()});
        if (!server.startServing())
            std::abort();
    }
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    // The expiry lies an hour ahead of the current time, so the token does not run out during the
    // benchmark.
    UserDefault::setGoogleAuthToken(QStringLiteral("bench"), QStringLiteral("bench"),
                                    QDateTime::currentSecsSinceEpoch() + 3600, true);
    UserDefault::setGooglePhotosPickerSession(QJsonObject{{"id", "bench"}});
    GooglePhotosPickerManager::setPickerBase(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    for (auto _ : state) {
        // A new list for each call, so that the check below counts the links of this call alone.
        // The reply names a next page, yet one call is expected to return just its own 100.
        QList<LinkInformation> links;
        if (GooglePhotosPickerManager::instance()->links(QStringLiteral("picked"), nullptr, &links, QString()) != 0
            || links.size() != 100)
            std::abort();
    }
}

void parseReplyOnly(benchmark::State& state)
{
    const QByteArray bytes = reply();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).object().size());
}

} // namespace

BENCHMARK(pickerLinks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(parseReplyOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The client keeps its session in the settings: those of a folder of this run only.
    QTemporaryDir settings;
    // Has to happen before anything opens the settings. The folder is deleted when main returns,
    // after the benchmarks are done.
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    qputenv("XDG_DATA_HOME", settings.path().toUtf8());
    return runBenchmarks(argc, argv, {{"pickerLinks", "parseReplyOnly", "100 picked photos as links / parsing the reply (goal 3)"}});
}
