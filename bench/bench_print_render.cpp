// A 40-sheet book rendered as print files through Project::renderPdf against the same 40 sheets
// painted one page each into a plain QPdfWriter through PdfRender::paintSheet (a scene per sheet).

#include "BenchSupport.h"
#include "PdfRenderReceiver.h"

#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "order/PdfRender.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include <QApplication>
#include <QDomDocument>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <memory>

namespace {

// The plain writer takes its page count from the project instead, so both benchmarks follow this
// one number.
constexpr int kSheets = 40;

// The product is declared before the project, so the project, which is handed a bare pointer to
// it, is destroyed first.
struct Fixture {
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    QTemporaryDir dir;

    Fixture()
    {
        QDomDocument document;
        document.setContent(QStringLiteral(
            "<product id=\"bench_book\" type=\"photoprint\" productgroup=\"g\" sort=\"1\" marketingType=\"m\"><sheets>"
            "<sheet type=\"page\"><dimensions><width>300</width><height>200</height></dimensions></sheet></sheets></product>"));
        product = std::make_unique<Product>(document.documentElement(), QStringLiteral("bench"));
        project = std::make_unique<Project>();
        if (!project->createFile(nullptr))
            return;
        project->setProduct(product.get());
        QList<Sheet*> sheets;
        for (int i = 0; i < kSheets; ++i) {
            auto* sheet = new Sheet();
            // The inner rectangle leaves 3 on each side: 3 + 294 + 3 = 300 and 3 + 194 + 3 = 200.
            sheet->init(Sheet::DoublePage, QSizeF(300, 200), QRectF(3, 3, 294, 194));
            sheet->setBackgroundColorMode(Sheet::SingleBackgroundMode);
            // Each sheet gets a hue of its own: sheet 0 has 0, sheet 39 has 351, all below 360.
            sheet->setBackgroundColor(BackgroundColorMap{{DataTypes::FullPage, QColor::fromHsv(i * 9 % 360, 180, 220)}});
            sheets.append(sheet);
        }
        project->appendSheets(sheets);
    }
};

Fixture& fixture()
{
    // Built on the first call, which both benchmarks make ahead of their loop, so making the book
    // is not timed.
    static Fixture made;
    return made;
}

void printRender(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        PdfRenderReceiver receiver;
        PdfRenderPayload payload(&receiver, SLOT(onFinished(PdfRenderPayload)));
        payload.info.guid = QStringLiteral("BENCH");
        payload.info.outputDirectory = f.dir.path();
        f.project->renderPdf(payload);
        // The measured time runs until this loop is left, not just until renderPdf returns. The
        // error is read after that.
        receiver.loop.exec();
        if (receiver.error != PdfRenderInfo::NoError)
            state.SkipWithError("the print render failed");
    }
}

void plainWriter(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 300 dpi the 300 mm page is about 3543 pixels wide. Resolution, margins and page size
        // are set before the painter begins, because the first page opens with them; zero margins
        // make width() and height() span the whole page.
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setPageSize(QPageSize(QSizeF(300, 200), QPageSize::Millimeter));
        QPainter painter(&writer);
        const QList<Sheet*> sheets = f.project->sheets();
        for (int i = 0; i < sheets.size(); ++i) {
            // Beginning the painter has already opened a page, so a call for the first sheet would
            // leave a blank page in front.
            if (i > 0)
                writer.newPage();
            PdfRender::paintSheet(&painter, sheets.at(i), PaintContextPrintPdf, QRectF(0, 0, writer.width(), writer.height()),
                                  sheets.at(i)->boundingRect(), 0.0, nullptr);
        }
        // The PDF is complete only once the painter has ended, so the size is read after this.
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

} // namespace

// Wall-clock time is used because CPU time would leave out the waiting in the event loop.
BENCHMARK(printRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(plainWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv,
                                       {{"printRender", "plainWriter", "print render of 40 sheets / paintSheet into QPdfWriter"}});
}
