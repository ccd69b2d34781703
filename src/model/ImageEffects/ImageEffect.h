#pragma once

#include "model/ImageEffects/ImageEffectSpec.h"
#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"

#include <QByteArray>
#include <QString>

namespace Magick {
class Image;
}

// The image type effects run on.
using EffectImage = Magick::Image;

// Base of the effects applied to an image. An effect holds no pixels: only its enabled flag and
// its parameters, which are Qt properties written through the undoable setter protocol.
class ImageEffect : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)

public:
    explicit ImageEffect(QObject* parent = nullptr);
    ~ImageEffect() override;

    virtual bool enabled() const;
    virtual void setEnabled(bool enabled);

    // A new effect of the same class with the same flag and values, on the main thread, without
    // parent; the caller owns it. Null when the class cannot be built by name.
    virtual ImageEffect* clone() const;
    virtual bool modifiesImage() const;
    // The parameter values in a fixed binary form; part of the container's effect hash.
    virtual QByteArray effectHashValueData() const;
    // True when the parameters are positions relative to the whole image, which then must not be
    // clipped before the effect runs.
    virtual bool hasNormalizedOffsetValues() const;
    // Same class, same flag and the same parameter values.
    virtual bool operator==(const ImageEffect& other) const;
    bool operator!=(const ImageEffect& other) const { return !(*this == other); }

    // Enabled, every parameter at its default, moved to the main thread.
    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Applies the effect in place; the caller judges success by the image's validity.
    virtual void execute(EffectImage& image, const double& scale) = 0;
    // One line for traces and logs.
    virtual QString dump() const = 0;

    // Runs one convert command line on the image in memory ("input.jpg" is the image, the last
    // argument the result). On failure the image stays as it was and two debug lines say why.
    void cmdExec(EffectImage& image, const char* command) const;
    // The image blended with a colour: a negated grey copy for type 0, a plain grey one otherwise.
    void colortone(EffectImage& image, const char* color, int level, int type) const;
    void border(EffectImage& image, const char* color, int size) const;
    // A radial gradient from color1 to color2, factor times the image size, multiplied in.
    void vignette(EffectImage& image, const char* color1, const char* color2, double factor) const;

    // Sets every parameter to its default in one undo step.
    void applyDefaults();
    ImageEffectSpec spec() const;
    QVariant value(const ImageEffectValueSpec& valueSpec) const;
    void setValue(const ImageEffectValueSpec& valueSpec, const QVariant& value);
    // The empty value spec when the name is not a parameter.
    ImageEffectValueSpec valueSpecForProperty(const char* name) const;
    bool hasParameters() const;
    // With a name: whether that parameter differs from its default (false for no parameter);
    // with null: whether any parameter does.
    bool hasNonDefaultValue(const char* name = nullptr) const;

protected:
    // Effects may be made or read on a worker thread; they are edited on the main thread.
    void moveToMainThread();
    // A parameter as the image operations take it: clamped to its range, NaN read as the
    // default. Values outside the range come only from edited files and can stall the library.
    double operationValue(const char* name) const;

private:
    bool mEnabled = true;
};
