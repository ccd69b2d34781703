// The colour looks that run (their convert commands in memory), end to end on a 24-megapixel JPEG,
// against the convert command line with the same options on the same file.
#include "EffectBench.h"

namespace {

// Sets four image effects, made from their class names, against convert runs with an option string
// for each look. The small functions at the end come in pairs and hand a class name to look or an
// option string to command, which pass it on to the shared bench helpers. The strings are cut at
// each space into an argument list, so a parenthesis needs spaces around it and an option value
// cannot contain one.
const QString kToaster = QStringLiteral(
    "( -clone 0 -fill #330000 -colorize 100% ) ( -clone 0 -colorspace gray -negate ) -compose blend -define "
    "compose:args=100,0 -composite -modulate 150,80,100 -gamma 1.2 -contrast -contrast");
const QString kGotham = QStringLiteral("-modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast -contrast");
const QString kLomo = QStringLiteral("-channel R -level 33% -channel G -level 33%");
const QString kGreyscale = QStringLiteral("-channel RGBA -matte -colorspace gray");

void look(benchmark::State& state, const char* className)
{
    std::unique_ptr<ImageEffect> effect = benchEffect(className);
    // The effect stays owned here and the chain gets a bare pointer, so it must be done with it
    // when runOurChain returns.
    runOurChain(state, {effect.get()});
}

void command(benchmark::State& state, const QString& options)
{
    // Two spaces in a row would give an empty argument, since split keeps empty parts.
    runPeerConvert(state, options.split(QLatin1Char(' ')));
}

} // namespace

// One function per figure: the ratio table knows a benchmark by the part of its name before "/".
void toasterLook(benchmark::State& state) { look(state, "ToasterEffect"); }
void toasterCommand(benchmark::State& state) { command(state, kToaster); }
void gothamLook(benchmark::State& state) { look(state, "GothamEffect"); }
void gothamCommand(benchmark::State& state) { command(state, kGotham); }
void lomoLook(benchmark::State& state) { look(state, "LomoEffect"); }
void lomoCommand(benchmark::State& state) { command(state, kLomo); }
void greyscaleLook(benchmark::State& state) { look(state, "GreyscaleEffect"); }
void greyscaleCommand(benchmark::State& state) { command(state, kGreyscale); }

// The fixed iteration count and real time add suffixes to the reported name, as in
// toasterLook/iterations:2/real_time; the part before the first slash has to match the name in
// main's table.
BENCHMARK(toasterLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(toasterCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(gothamLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(gothamCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(lomoLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(lomoCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(greyscaleLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(greyscaleCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"toasterLook", "toasterCommand", "Toaster through the chain / convert"},
                          {"gothamLook", "gothamCommand", "Gotham through the chain / convert"},
                          {"lomoLook", "lomoCommand", "Lomo through the chain / convert"},
                          {"greyscaleLook", "greyscaleCommand", "Greyscale through the chain / convert"}});
}
