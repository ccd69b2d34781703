// The QImage colour effects and the image correction, end to end (JPEG read, effect, PNG written)
// against the convert command doing a comparable job on the same 24-megapixel file.
#include "EffectBench.h"

#include "images/ApplyEffectsHelper.h"

#include <QImageReader>

namespace {

void sepiaChain(benchmark::State& state)
{
    // The unique_ptr keeps ownership here and the list carries a bare pointer, so the effect must
    // stay in scope until runOurChain returns.
    std::unique_ptr<ImageEffect> effect = benchEffect("SepiaEffect");
    runOurChain(state, {effect.get()});
}

void blueskyChain(benchmark::State& state)
{
    std::unique_ptr<ImageEffect> effect = benchEffect("BlueskyEffect");
    runOurChain(state, {effect.get()});
}

void sunshineChain(benchmark::State& state)
{
    std::unique_ptr<ImageEffect> effect = benchEffect("SunshineEffect");
    runOurChain(state, {effect.get()});
}

void correctionChain(benchmark::State& state)
{
    // Each setting goes in as a name and a double; the peer for this chain is convertCorrection,
    // so a changed value here needs its arguments changed too.
    std::unique_ptr<ImageEffect> effect =
        benchEffect("ImageCorrectionEffect", {{"brightness", -50.0}, {"contrast", 50.0}, {"saturation", 50.0}});
    runOurChain(state, {effect.get()});
}

void convertSepiaTone(benchmark::State& state)
{
    // One peer serves three chains: main divides sepia, bluesky and sunshine by this same run, so
    // the last two ratios compare different colour operations.
    runPeerConvert(state, {QStringLiteral("-sepia-tone"), QStringLiteral("85%")});
}

void convertCorrection(benchmark::State& state)
{
    // Splitting at spaces gives six arguments, and 100,150,100 stays whole because it holds none.
    // Gamma 0.8 darkens, 0x50 means brightness 0 and contrast 50, and the 150 in -modulate raises
    // saturation by half.
    runPeerConvert(state, QStringLiteral("-gamma 0.8 -brightness-contrast 0x50 -modulate 100,150,100").split(QLatin1Char(' ')));
}

// A 12-megapixel photo for the single chain of the effect editor and of a photo's export.
const QString& twelveMegapixels()
{
    // The lambda runs once, on the first call, and both 12-megapixel benchmarks then share the
    // file. It lives in the effect fixture's folder, so that fixture is fetched first.
    static const QString path = [] {
        const EffectBenchFixture& f = effectBenchFixture();
        const QString made = f.folder.filePath(QStringLiteral("photo12.jpg"));
        Magick::Image image(f.input.toStdString());
        // The exclamation mark forces exactly 4000 x 3000 = 12,000,000 pixels, even if that
        // changes the aspect ratio of the input.
        image.resize(Magick::Geometry("4000x3000!"));
        image.quality(90);
        image.write(made.toStdString());
        return made;
    }();
    return path;
}

// Sharpen, sepia and lomo through the application's own chain, with its library set-up: read,
// the three steps, PNG written.
void sharpenSepiaLomoChain(benchmark::State& state)
{
    // The library set-up, the input file and the three effects come before the loop, so their cost
    // stays out of the measured time.
    ApplyEffectsHelper::ensureEffectLibrary();
    const QString input = twelveMegapixels();
    const QString output = effectBenchFixture().folder.filePath(QStringLiteral("chain12.png"));
    std::unique_ptr<ImageEffect> sharpen =
        benchEffect("SharpenEffect", {{"radius", 0.0}, {"sigma", 1.0}});
    std::unique_ptr<ImageEffect> sepia = benchEffect("SepiaEffect");
    std::unique_ptr<ImageEffect> lomo = benchEffect("LomoEffect");
    for (auto _ : state) {
        const QImage photo = QImageReader(input).read();
        ApplyEffectsHelper chain(photo);
        // The || chain fixes the order: prepare, sharpen, sepia, lomo. The first step that returns
        // false stops the rest, and the benchmark is reported as an error instead of a time.
        if (!chain.prepare() || !chain.apply(sharpen.get()) || !chain.apply(sepia.get()) || !chain.apply(lomo.get())) {
            state.SkipWithError("the chain failed");
            return;
        }
        // For PNG, Qt takes a high quality value as little compression, so 90 favours a quick
        // write over a small file. Each round writes to the same path.
        chain.resultImage().save(output, "PNG", 90);
    }
}

void convertSharpenSepiaLomo(benchmark::State& state)
{
    // 0x1 is radius 0 and sigma 1, as in the sharpen effect above. Each -channel limits the -level
    // after it to red or green, and +channel lifts the limit. The space that ends the first
    // literal keeps G and -level apart after the split.
    runPeerConvert(state,
                   QStringLiteral("-sharpen 0x1 -sepia-tone 85% -normalize -contrast -channel R -level 33% -channel G "
                                  "-level 33% +channel")
                       .split(QLatin1Char(' ')),
                   twelveMegapixels());
}

} // namespace

// The fixed count stops the library from choosing its own number of rounds, which matters when one
// round is a whole read, effect and write.
BENCHMARK(sepiaChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(blueskyChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(sunshineChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(correctionChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(convertSepiaTone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(convertCorrection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(sharpenSepiaLomoChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(convertSharpenSepiaLomo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    // Each row names the measured function, its peer and the printed label. The names are plain
    // strings, so renaming a benchmark means editing its row as well.
    return runBenchmarks(argc, argv,
                         {{"sepiaChain", "convertSepiaTone", "Sepia chain / convert -sepia-tone 85%"},
                          {"blueskyChain", "convertSepiaTone", "Bluesky chain / convert -sepia-tone 85%"},
                          {"sunshineChain", "convertSepiaTone", "Sunshine chain / convert -sepia-tone 85%"},
                          {"correctionChain", "convertCorrection", "Image correction chain / convert with the same steps"},
                          {"sharpenSepiaLomoChain", "convertSharpenSepiaLomo",
                           "12 MP sharpen+sepia+lomo chain / convert, same steps (goal 1.0)"}});
}
