// Print files through the print writer, which notes every picture's object number, against the
// toolkit's own PDF writer on the same 40 pages of four 2000 x 1500 photos.
#include "BenchSupport.h"

#include "order/PdfDeviceExtensions.h"
#include "order/PdfRenderInfo.h"
#include "order/VekPdfEngine.h"
#include "order/VekPdfWriter.h"

#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int kPages = 40;

// Made as the page is drawn: 160 photos of this size held at once would take almost 2 GB. Both
// writers pay the same for it.
QImage photo(int index)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 7 % 360, 180, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(index * 11 % 1500, 100, 400, 900), QColor::fromHsv(index * 13 % 360, 255, 120));
    return image;
}

template <class Writer>
void writePages(Writer& writer, bool track)
{
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    VekPdfEngine* engine = track ? qExt::getVekPdfEngine(&painter) : nullptr;
    const QSizeF cell(writer.width() / 2.0, writer.height() / 2.0);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int i = 0; i < 4; ++i) {
            const QImage picture = photo(page * 4 + i);
            const QRectF target(QPointF((i % 2) * cell.width(), (i / 2) * cell.height()), cell);
            if (engine)
                engine->startImageOptimizationTracking(true);
            painter.drawImage(target, picture, QRectF(picture.rect()));
            if (engine)
                engine->endImageOptimizationTracking();
        }
    }
    painter.end();
}

void toolkitWriter(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writePages(writer, false);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

void printWriter(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PdfRenderInfo info;
        info.resetForFile();
        VekPdfWriter writer(&buffer);
        writer.setRenderInfo(&info);
        writePages(writer, true);
        if (info.imageOptimizationInfo.isEmpty())
            state.SkipWithError("no picture was noted");
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

} // namespace

BENCHMARK(printWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(toolkitWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"printWriter", "toolkitWriter", "print writer with picture tracking / toolkit PDF writer (40 pages)"}});
}
