// The QR image of a picker address at the picker page's size, against the floor: the same
// symbol from qrcodegen drawn module by module with QPainter::fillRect into an image of the
// same size. Target: at most four times the floor.
#include "BenchSupport.h"

#include "sources/QrCodeGenerator.h"

#include <QImage>
#include <QPainter>

#include <qrcodegen/qrcodegen.hpp>

namespace {

constexpr int kSize = 200;
constexpr int kBorder = 1;

const QString& address()
{
    static const QString text = QStringLiteral("https://photospicker.example.invalid/session/a1b2c3d4e5f6g7h");
    return text;
}

QImage drawnByModules(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(bytes.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int side = code.getSize() + 2 * kBorder;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const double module = double(kSize) / side;
        for (int y = 0; y < code.getSize(); ++y) {
            for (int x = 0; x < code.getSize(); ++x) {
                if (code.getModule(x, y))
                    painter.fillRect(QRectF((x + kBorder) * module, (y + kBorder) * module, module, module), Qt::black);
            }
        }
    }
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

void generateQr(benchmark::State& state)
{
    if (address().size() != 60)
        state.SkipWithError("the address is not 60 characters long");
    QrCodeGenerator generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.generateQr(address(), kSize, kBorder, qrcodegen::QrCode::Ecc::MEDIUM));
}

void modulesFillRect(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(drawnByModules(address()));
}

} // namespace

BENCHMARK(generateQr)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(modulesFillRect)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"generateQr", "modulesFillRect", "QrCodeGenerator::generateQr (200 px) / fillRect modules"}});
}
