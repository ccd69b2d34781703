// An album of 5,000 photos delivered to its thumbnail grid (delivery until the grid is laid out
// again), against the link cache reading and sorting the same album.
#include "BenchSupport.h"

#include "model/project/Project.h"
#include "sources/LinkCache.h"
#include "sources/LinkInformationsRefreshPayload.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Padded to four digits, numbers 0 to 4999 give names of equal length, so sorting by name matches
// the order in which the photos are written.
constexpr int kPhotos = 5000;

struct Fixture {
    QTemporaryDir folder;
    AlbumKey album;
    QList<LinkInformation> links;
    std::unique_ptr<Project> project;
    NavigationWidget stack;
    AlbumContentGridNavigator* grid = nullptr;

    // The photos must be on disk before the cache reads the folder, and links must be complete
    // before a benchmark delivers it. A failed step aborts, since times for a smaller album would
    // mean nothing.
    Fixture()
    {
        QImage photo(24, 16, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        for (int i = 0; i < kPhotos; ++i) {
            // For example, i = 7 is saved as photo0007.png.
            if (!photo.save(folder.filePath(QStringLiteral("photo%1.png").arg(i, 4, 10, QLatin1Char('0'))), "PNG"))
                std::abort();
        }
        album.key = folder.path();
        album.type = AlbumDataTypes::Local;
        QString token;
        if (!LinkCache::instance()->refreshLinkInformations({album}, AlbumDataTypes::FilterAll,
                                                            AlbumDataTypes::NameAscending, {}, {}, true, &token,
                                                            &links)
            || links.size() != kPhotos)
            std::abort();
        project = std::make_unique<Project>();
        if (!project->createFile(nullptr))
            std::abort();
        grid = new AlbumContentGridNavigator(project.get(), album, QStringLiteral("bench"), &stack, nullptr, false);
        stack.push(grid, false);
        // Sized, shown and given its pending events here, so that the first timed round does not
        // pay for them.
        stack.resize(300, 800);
        stack.show();
        QCoreApplication::processEvents();
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    // The photos go with the run's temporary folder.
    static Fixture* instance = new Fixture;
    return *instance;
}

void deliveryToGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    // Filled once outside the loop, so each round delivers the same list and building it is not
    // timed.
    LinkInformationsRefreshPayload payload;
    payload.filter = f.grid->filter();
    payload.sorting = f.grid->sorting();
    payload.links = f.links;
    for (auto _ : state) {
        bool laidOut = false;
        // Connected before the call, so a signal sent during the call itself is caught too. The
        // lambda writes to this round's laidOut, so it has to be disconnected before the round
        // ends.
        const auto connection = QObject::connect(f.grid, &AlbumContentGridNavigator::contentCountChanged,
                                                 [&laidOut] { laidOut = true; });
        QMetaObject::invokeMethod(f.grid, "onLinkInformationsRefreshed",
                                  Q_ARG(LinkInformationsRefreshPayload, payload));
        // The rebuild and then the re-layout are queued one after the other.
        while (!laidOut)
            QCoreApplication::processEvents();
        // One more pass runs what was still queued when the signal came, and its time counts in
        // the round.
        QCoreApplication::processEvents();
        QObject::disconnect(connection);
        if (f.grid->gridCount() != kPhotos)
            std::abort();
    }
}

void linkCacheRefresh(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QString token;
        QList<LinkInformation> links;
        LinkCache::instance()->refreshLinkInformations({f.album}, AlbumDataTypes::FilterAll,
                                                       AlbumDataTypes::NameAscending, {}, {}, true, &token, &links);
        // The list starts empty in each round, so a reload that fails or comes up short stops the
        // run here.
        if (links.size() != kPhotos)
            std::abort();
    }
}

} // namespace

BENCHMARK(deliveryToGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(linkCacheRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // A queued call finds its argument's type by this name, which must match the one in Q_ARG.
    qRegisterMetaType<LinkInformationsRefreshPayload>("LinkInformationsRefreshPayload");
    // The label puts delivery over reload: with a goal of 0.5, a reload of 200 ms would allow 100
    // ms for delivery.
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"deliveryToGrid", "linkCacheRefresh",
          "5,000-photo album delivered to the grid / the link cache's reload of it (goal 0.5)"}});
}
