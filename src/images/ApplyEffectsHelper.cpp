#include "images/ApplyEffectsHelper.h"

#include "app/TraceLine.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/CombinedEffect.h"
#include "model/ImageEffects/ImageEffect.h"

#include <QThread>
#include <QThreadPool>
#include <QtDebug>

#include <exception>
#include <mutex>

namespace {

const char kPrepareFunction[] = "bool ApplyEffectsHelper::prepare()";
const char kApplyFunction[] = "bool ApplyEffectsHelper::apply(ImageEffect *)";
const char kToEffectFunction[] = "bool ApplyEffectsHelper::blitzImageToEffectImage()";
const char kToBlitzFunction[] = "bool ApplyEffectsHelper::effectImageToBlitzImage()";

// Pixel maps of both forms: 8 bits per channel in QImage's memory order (blue, green, red, alpha).
// The library turns alpha into its own opacity itself, whatever its quantum depth.
const char kMapWithAlpha[] = "BGRA";
// The fourth byte of an opaque QImage carries nothing.
const char kMapOpaque[] = "BGRP";

// Effect steps running at this moment, in this process. The lock keeps the count and the
// library's thread limit in step: set apart, a second step could set one thread before the first
// had set its many, and both would then run with all the cores.
int sRunningSteps = 0;
std::mutex sRunningStepsLock;

// One step of the library: alone it takes the cores no pool job holds; beside others each gets
// one thread, as pool jobs side by side would otherwise start a thread team each per core.
class LibraryStep
{
public:
    LibraryStep()
    {
        const std::lock_guard<std::mutex> lock(sRunningStepsLock);
        const int running = ++sRunningSteps;
        int threads = 1;
        if (running == 1) {
            const int ideal = QThread::idealThreadCount();
            QThreadPool* pool = QThreadPool::globalInstance();
            // The calling thread may be one of the pool's own busy threads.
            const int busy = pool->activeThreadCount() - (pool->contains(QThread::currentThread()) ? 1 : 0);
            threads = qBound(1, ideal - qMax(0, busy), ideal);
        }
        Magick::ResourceLimits::thread(MagickCore::MagickSizeType(threads));
    }
    // Between steps the library rests at one thread, as pool jobs want it.
    ~LibraryStep()
    {
        const std::lock_guard<std::mutex> lock(sRunningStepsLock);
        Magick::ResourceLimits::thread(1);
        --sRunningSteps;
    }
    LibraryStep(const LibraryStep&) = delete;
    LibraryStep& operator=(const LibraryStep&) = delete;
};

} // namespace

void ApplyEffectsHelper::ensureEffectLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // Several pool threads may run effects on large photos at once: the library gets one
        // thread per call unless a step runs alone (LibraryStep), bounded memory, and may not
        // fill the temporary disk.
        const MagickCore::MagickSizeType mebibyte = 1024 * 1024;
        Magick::ResourceLimits::thread(1);
        Magick::ResourceLimits::memory(1024 * mebibyte);
        Magick::ResourceLimits::map(2048 * mebibyte);
        Magick::ResourceLimits::disk(2048 * mebibyte);
    });
}

namespace {

// The library must be ready before the first effect image is made.
Magick::Image newEffectImage()
{
    ApplyEffectsHelper::ensureEffectLibrary();
    Magick::Image image;
    // Warnings are no failure: only errors throw.
    image.quiet(true);
    return image;
}

} // namespace

ApplyEffectsHelper::ApplyEffectsHelper(const ImageManager* manager, const ImageCacheKey& key, const QImage& image)
    : mManager(manager)
    , mKey(key)
    , mSize(key.size())
    , mImage(image)
    , mEffectImage(newEffectImage())
{
}

ApplyEffectsHelper::ApplyEffectsHelper(const QImage& image)
    : mImage(image)
    , mEffectImage(newEffectImage())
{
}

bool ApplyEffectsHelper::failPrepare(const char* message) const
{
    qDebug().noquote() << kPrepareFunction << message << mKey.hashString();
    return false;
}

bool ApplyEffectsHelper::failConversion(const char* function, const char* message) const
{
    qDebug().noquote() << function << message << mKey.hashString();
    return false;
}

bool ApplyEffectsHelper::prepare()
{
    if (mImage.isNull())
        return failPrepare("input image is null");
    if (mManager) {
        if (mKey.effects().count() == 0)
            return failPrepare("no effect to apply");
        if (mSize.width() >= 1 && mSize.height() >= 1) {
            const int fullWidth = mManager->imageSize(mKey.imageHash()).width();
            // An unknown stored size leaves the scale alone rather than making it infinite.
            if (fullWidth > 0)
                mScale = double(mSize.width()) / double(fullWidth);
        }
    }
    const QImage::Format format = mImage.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (mImage.format() != format) {
        mImage = mImage.convertToFormat(format);
        if (mImage.isNull())
            return failPrepare("format conversation error");
    }
    return true;
}

bool ApplyEffectsHelper::apply(ImageEffect* effect)
{
    if (!effect)
        return false;
    BlitzEffect* blitz = qobject_cast<BlitzEffect*>(effect);
    const int needed = blitz ? BlitzForm : EffectForm;
    bool ok = true;
    if (mForm != needed) {
        ok = needed == BlitzForm ? effectImageToBlitzImage() : blitzImageToEffectImage();
        mForm = needed;
    }
    if (ok) {
        try {
            if (qobject_cast<CombinedEffect*>(effect)) {
                const QImage before = mImage;
                blitz->executeBlitz(mImage, mScale);
                ok = !mImage.isNull() && blitzImageToEffectImage();
                if (mImage.isNull())
                    mImage = before;
                if (ok) {
                    mForm = EffectForm;
                    ok = executeOnEffectImage(effect);
                }
            } else if (blitz) {
                const QImage before = mImage;
                blitz->executeBlitz(mImage, mScale);
                ok = !mImage.isNull();
                if (!ok)
                    mImage = before;
            } else {
                ok = executeOnEffectImage(effect);
            }
        } catch (const std::exception& error) {
            // Nothing may leave a pool thread by throwing.
            qDebug().noquote() << kApplyFunction << error.what();
            ok = false;
        }
    }
    if (!ok)
        qDebug().noquote() << kApplyFunction << "error applying effect" << effect->dump();
    return ok;
}

bool ApplyEffectsHelper::executeOnEffectImage(ImageEffect* effect)
{
    // A failed step must not take the earlier effects' work with it. Both image types share their
    // pixels until written, so keeping the state before the step costs at most one copy.
    const Magick::Image before = mEffectImage;
    bool ok = false;
    try {
        const LibraryStep step;
        effect->execute(mEffectImage, mScale);
        ok = mEffectImage.isValid();
    } catch (const Magick::Exception& error) {
        qDebug().noquote() << kApplyFunction << error.what();
    }
    if (!ok)
        mEffectImage = before;
    return ok;
}

bool ApplyEffectsHelper::blitzImageToEffectImage()
{
    TraceLine trace(QStringLiteral("blitzImageToEffectImage(%1)").arg(mKey.imageHash()), 0);
    const uchar* pixels = mImage.isNull() ? nullptr : mImage.constBits();
    if (!pixels)
        return failConversion(kToEffectFunction, "can not get pixelBuffer from QImage!!");
    try {
        mEffectImage.read(size_t(mImage.width()), size_t(mImage.height()),
                          mImage.hasAlphaChannel() ? kMapWithAlpha : kMapOpaque, Magick::CharPixel, pixels);
        mEffectImage.quiet(true);
    } catch (const Magick::Exception& error) {
        qDebug().noquote() << kToEffectFunction << error.what();
        mEffectImage = newEffectImage();
    }
    if (!mEffectImage.isValid())
        return failConversion(kToEffectFunction, "E2. can not create EffectImage! (effect lib error!)");
    return true;
}

bool ApplyEffectsHelper::effectImageToBlitzImage()
{
    TraceLine trace(QStringLiteral("effectImageToBlitzImage(%1)").arg(mKey.imageHash()), 0);
    if (!mEffectImage.isValid())
        return failConversion(kToBlitzFunction, "can not get pixelbuffer from EffectImage!!");
    const QSize size(int(mEffectImage.columns()), int(mEffectImage.rows()));
    // The buffer must hold exactly the effect image's pixels.
    if (size != mImage.size())
        mImage = QImage(size, mImage.isNull() ? QImage::Format_ARGB32 : mImage.format());
    uchar* pixels = mImage.isNull() ? nullptr : mImage.bits();
    if (!pixels)
        return failConversion(kToBlitzFunction, "can not get pixelBuffer from QImage!!");
    try {
        mEffectImage.write(0, 0, size_t(size.width()), size_t(size.height()), kMapWithAlpha, Magick::CharPixel,
                           pixels);
    } catch (const Magick::Exception& error) {
        qDebug().noquote() << kToBlitzFunction << error.what();
        return failConversion(kToBlitzFunction, "can not get pixelbuffer from EffectImage!!");
    }
    if (mImage.format() == QImage::Format_RGB32 && mEffectImage.matte()) {
        // An opaque image keeps its fourth byte at 255, whatever an effect did to the opacity.
        QRgb* pixel = reinterpret_cast<QRgb*>(pixels);
        for (qint64 i = 0, count = qint64(size.width()) * size.height(); i < count; ++i)
            pixel[i] |= 0xff000000u;
    }
    if (mImage.isNull())
        return failConversion(kToBlitzFunction, "can not create QImage from EffectImage!!");
    return true;
}

QImage ApplyEffectsHelper::resultImage()
{
    if (mForm == EffectForm) {
        effectImageToBlitzImage();
        mForm = BlitzForm;
    }
    return mImage;
}
