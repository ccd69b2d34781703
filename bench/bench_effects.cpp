// The QImage colour effects and the image correction, end to end (JPEG read, effect, PNG written)
// against the convert command doing a comparable job on the same 24-megapixel file.
#include "EffectBench.h"

namespace {

void sepiaChain(benchmark::State& state)
{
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
    std::unique_ptr<ImageEffect> effect =
        benchEffect("ImageCorrectionEffect", {{"brightness", -50.0}, {"contrast", 50.0}, {"saturation", 50.0}});
    runOurChain(state, {effect.get()});
}

void convertSepiaTone(benchmark::State& state)
{
    runPeerConvert(state, {QStringLiteral("-sepia-tone"), QStringLiteral("85%")});
}

void convertCorrection(benchmark::State& state)
{
    runPeerConvert(state, QStringLiteral("-gamma 0.8 -brightness-contrast 0x50 -modulate 100,150,100").split(QLatin1Char(' ')));
}

} // namespace

BENCHMARK(sepiaChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(blueskyChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(sunshineChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(correctionChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(convertSepiaTone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(convertCorrection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"sepiaChain", "convertSepiaTone", "Sepia chain / convert -sepia-tone 85%"},
                          {"blueskyChain", "convertSepiaTone", "Bluesky chain / convert -sepia-tone 85%"},
                          {"sunshineChain", "convertSepiaTone", "Sunshine chain / convert -sepia-tone 85%"},
                          {"correctionChain", "convertCorrection", "Image correction chain / convert with the same steps"}});
}
