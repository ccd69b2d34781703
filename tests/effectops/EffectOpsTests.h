#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/persistence/Storable.h"

#include <Magick++.h>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Each test class of this program runs through one of these.
int runEffectCatalogueTests(int argc, char** argv);
int runBlitzEffectTests(int argc, char** argv);
int runRedEyeTests(int argc, char** argv);
int runLookTests(int argc, char** argv);
int runPresetTests(int argc, char** argv);

// A new effect as the factory makes it, with the given parameter values.
inline std::unique_ptr<ImageEffect> makeEffect(const QString& className, const QVariantMap& values = {})
{
    std::unique_ptr<ImageEffect> effect(dynamic_cast<ImageEffect*>(Storable::construct(className)));
    if (!effect)
        return effect;
    effect->init();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        effect->setProperty(it.key().toLatin1().constData(), it.value());
    return effect;
}

// A picture with gradients, hard edges and some noise, so every operation has work to do.
inline QImage testPattern(const QSize& size = QSize(48, 32))
{
    QImage image(size, QImage::Format_ARGB32);
    std::srand(7);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int noise = std::rand() % 24;
            const int red = std::min(255, x * 255 / std::max(1, size.width() - 1) / 2 + noise + (x > size.width() / 2 ? 100 : 0));
            const int green = std::min(255, y * 255 / std::max(1, size.height() - 1) * 3 / 4 + noise);
            const int blue = std::min(255, ((x + y) % 9) * 20 + noise);
            image.setPixel(x, y, qRgb(red, green, blue));
        }
    }
    return image;
}

inline QImage filledImage(const QSize& size, const QColor& colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// 8-bit channels both ways, as the render chain converts.
inline Magick::Image toEffectImage(const QImage& image)
{
    QImage source = image.convertToFormat(QImage::Format_ARGB32);
    Magick::Image converted(size_t(source.width()), size_t(source.height()), "BGRA", Magick::CharPixel,
                            source.constBits());
    converted.depth(8);
    return converted;
}

inline QImage toQImage(const Magick::Image& effectImage)
{
    Magick::Image copy(effectImage);
    QImage image(int(copy.columns()), int(copy.rows()), QImage::Format_ARGB32);
    copy.write(0, 0, copy.columns(), copy.rows(), "BGRA", Magick::CharPixel, image.bits());
    return image;
}

// The largest difference of any channel of any pixel; -1 when the sizes differ.
inline int maxChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The library's own command-line tool, the independent reading of what an operation gives.
inline QString peerConvert()
{
    for (const char* name : {"convert-im6.q16", "convert-im6", "convert"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// Runs the peer on a file; the result read back, null when it failed.
inline QImage runPeer(const QString& input, const QStringList& options, const QString& output)
{
    QProcess process;
    process.start(peerConvert(), QStringList{input} + options + QStringList{QStringLiteral("-depth"), QStringLiteral("8"), output});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QImage();
    return QImage(output).convertToFormat(QImage::Format_ARGB32);
}
