#pragma once

#include "images/ImageCacheKey.h"

#include <QImage>
#include <QSize>

#include <Magick++.h>

class ImageEffect;
class ImageManager;

// Carries one image through a chain of effects, converting between the QImage and the effect
// image only when the next effect needs the other form. Made on the stack for one run.
class ApplyEffectsHelper
{
public:
    enum Form : int {
        BlitzForm = 0,
        EffectForm = 1
    };

    ApplyEffectsHelper(const ImageManager* manager, const ImageCacheKey& key, const QImage& image);
    explicit ApplyEffectsHelper(const QImage& image);

    // Checks the input and brings the QImage into the working format; must succeed before apply.
    bool prepare();
    // Applies one effect in the form it needs; false (and a log line) when the step failed.
    bool apply(ImageEffect* effect);
    bool blitzImageToEffectImage();
    bool effectImageToBlitzImage();
    // The current pixels as a QImage.
    QImage resultImage();

    int form() const { return mForm; }
    double scale() const { return mScale; }
    const QImage& image() const { return mImage; }

    // The effect library is set up once per process, also when the program's start-up did not run.
    static void ensureEffectLibrary();

private:
    bool failPrepare(const char* message) const;
    bool failConversion(const char* function, const char* message) const;
    bool executeOnEffectImage(ImageEffect* effect);

    const ImageManager* mManager = nullptr;
    ImageCacheKey mKey;
    QSize mSize = QSize(-1, -1);
    double mScale = 1.0;
    int mForm = BlitzForm;
    QImage mImage;
    Magick::Image mEffectImage;
};
