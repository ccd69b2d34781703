// A photo-source link loaded for a browser cell: a 24-megapixel JPEG from its file to a 200 x 150
// image, through the link job end to end, against vipsthumbnail of the same file to the same size.
#include "BenchSupport.h"

#include "images/ImageManager.h"
#include "images/LinkPixmapLoadPayload.h"
#include "images/LinkPixmapLoadRunner.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QSize kTarget(200, 150);

struct LinkLoadFixture {
    QTemporaryDir folder;
    QString input;

    LinkLoadFixture()
    {
        // Structure and noise, so the encoder cannot make the file trivially small.
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 6000, 4000);
        gradient.setColorAt(0, QColor(30, 90, 160));
        gradient.setColorAt(1, QColor(220, 180, 60));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        const QByteArray noise = noiseBytes(qsizetype(image.sizeInBytes()) / 8, 7);
        for (int y = 0; y < image.height(); y += 2) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] ^= QRgb(uchar(noise[(qsizetype(y) * image.width() / 2 + x) % noise.size()]) & 0x0f);
        }
        input = folder.filePath(QStringLiteral("photo.jpg"));
        image.save(input, "JPG", 90);
    }
};

const LinkLoadFixture &fixture()
{
    static LinkLoadFixture f;
    return f;
}

void linkLoad(benchmark::State &state)
{
    const LinkLoadFixture &f = fixture();
    const QUrl url = QUrl::fromLocalFile(f.input);
    ImageManager manager(nullptr);
    for (auto _ : state) {
        // Every round reads and decodes the file again.
        ImageManager::_cache.mLinkCache.remove(url);
        LinkPixmapLoadPayload payload;
        payload.mUrl = url;
        payload.mSize = kTarget;
        bool delivered = false;
        QSize size;
        auto *runner = new LinkPixmapLoadRunner(&manager, payload);
        QObject::connect(runner, &LinkPixmapLoadRunner::notify, [&](const LinkPixmapLoadPayload &result) {
            delivered = true;
            size = result.mImage.size();
        });
        runner->execute();
        while (!delivered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Fitted into the target as the cells ask, like the peer's --size.
        if (size != QSize(6000, 4000).scaled(kTarget, Qt::KeepAspectRatio)) {
            state.SkipWithError("the link job gave no image of the target size");
            return;
        }
    }
}

void vipsThumbnail(benchmark::State &state)
{
    const LinkLoadFixture &f = fixture();
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (peer.isEmpty()) {
        state.SkipWithError("vipsthumbnail of the libvips-tools package is not installed");
        return;
    }
    const QString output = f.folder.filePath(QStringLiteral("peer.jpg"));
    for (auto _ : state) {
        QProcess process;
        process.start(peer, {f.input, QStringLiteral("--size"), QStringLiteral("200x150"), QStringLiteral("-o"), output});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
    }
}

} // namespace

BENCHMARK(linkLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(vipsThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, {{"linkLoad", "vipsThumbnail", "24 MP JPEG link to 200 x 150 / vipsthumbnail"}});
}
