#pragma once

// Shared by the effect benchmarks: a 24-megapixel JPEG made once, a render chain like the
// application's (file read, conversion between the library's image and QImage where the kind of
// step changes, file written) and the library's own convert command as the peer.
#include "BenchSupport.h"

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/CombinedEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/persistence/Storable.h"

#include <Magick++.h>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

struct EffectBenchFixture {
    QTemporaryDir folder;
    QString input;

    EffectBenchFixture()
    {
        Magick::InitializeMagick(nullptr);
        input = folder.filePath(QStringLiteral("photo.jpg"));
        // Gradients with noise, roughly what a camera JPEG holds.
        Magick::Image image(Magick::Geometry(6000, 4000), Magick::Color("white"));
        image.read("plasma:fractal");
        image.resize(Magick::Geometry("6000x4000!"));
        image.quality(90);
        image.write(input.toStdString());
    }
};

inline EffectBenchFixture& effectBenchFixture()
{
    static EffectBenchFixture instance;
    return instance;
}

// An opaque image stays without alpha both ways, as a camera JPEG is: four bytes a pixel for the
// QImage steps, three channels for the library and the PNG.
inline QImage toQImage(const Magick::Image& image)
{
    const bool alpha = image.matte();
    QImage converted(int(image.columns()), int(image.rows()), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const_cast<Magick::Image&>(image).write(0, 0, image.columns(), image.rows(), "BGRA", Magick::CharPixel,
                                            converted.bits());
    return converted;
}

inline Magick::Image toEffectImage(const QImage& image)
{
    return Magick::Image(size_t(image.width()), size_t(image.height()), image.hasAlphaChannel() ? "BGRA" : "BGRP",
                         Magick::CharPixel, image.constBits());
}

// Reads the file, applies the effects as the render chain does and writes a PNG.
inline void renderToPng(const QString& input, const QList<ImageEffect*>& effects, const QString& output)
{
    Magick::Image image(input.toStdString());
    for (ImageEffect* effect : effects) {
        if (auto* blitz = qobject_cast<BlitzEffect*>(effect)) {
            QImage working = toQImage(image);
            blitz->executeBlitz(working, 1.0);
            image = toEffectImage(working);
            if (qobject_cast<CombinedEffect*>(effect))
                effect->execute(image, 1.0);
        } else {
            effect->execute(image, 1.0);
        }
    }
    image.depth(8);
    image.write(output.toStdString());
}

inline std::unique_ptr<ImageEffect> benchEffect(const char* className, const QVariantMap& values = {})
{
    std::unique_ptr<ImageEffect> effect(dynamic_cast<ImageEffect*>(Storable::construct(QString::fromLatin1(className))));
    if (!effect)
        std::abort();
    effect->init();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        effect->setProperty(it.key().toLatin1().constData(), it.value());
    return effect;
}

inline QString peerConvert()
{
    for (const char* name : {"convert-im6.q16", "convert-im6", "convert"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

inline void runPeerConvert(benchmark::State& state, const QStringList& options, const QString& input = QString())
{
    const EffectBenchFixture& f = effectBenchFixture();
    const QString peer = peerConvert();
    if (peer.isEmpty()) {
        state.SkipWithError("the convert command of the imagemagick package is not installed");
        return;
    }
    const QString output = f.folder.filePath(QStringLiteral("peer.png"));
    for (auto _ : state) {
        QProcess process;
        process.start(peer, QStringList{input.isEmpty() ? f.input : input} + options + QStringList{output});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("convert failed");
            return;
        }
    }
}

inline void runOurChain(benchmark::State& state, const QList<ImageEffect*>& effects)
{
    const EffectBenchFixture& f = effectBenchFixture();
    const QString output = f.folder.filePath(QStringLiteral("ours.png"));
    for (auto _ : state)
        renderToPng(f.input, effects, output);
}
