/*
 * Implements what the effects share: parameters driven by the factory's specification, and drawing
 * through convert commands. Loading, saving, cloning, comparing and hashing all walk the list from
 * spec() and reach the values as Qt properties by name, so an effect class needs no code of its
 * own for them. The drawing helpers build a command text and pass it to cmdExec, which runs it on
 * the image in memory. Effects without a parent are handed to the main thread once they are
 * filled.
 */
#include "model/ImageEffects/ImageEffect.h"

#include "app/Utilities.h"
#include "model/ImageEffects/ConvertImageFolvane.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/persistence/PropertyKeys.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMetaProperty>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <Magick++.h>

namespace {

// The hash data only serves in-memory cache keys, but must not change within a run.
constexpr QDataStream::Version kHashStreamVersion = QDataStream::Qt_6_0;

// False also when the object has no property of that name.
bool isDoubleProperty(const QObject* object, const char* name)
{
    const int index = object->metaObject()->indexOfProperty(name);
    return index >= 0 && object->metaObject()->property(index).metaType() == QMetaType::fromType<double>();
}

// The parameters of an effect class with the index of each one's property.
struct ClassParameters {
    // The two lists run in parallel: entry i of propertyIndexes belongs to entry i of values, and
    // is -1 when the class declares no such property.
    QList<ImageEffectValueSpec> values;
    QList<int> propertyIndexes;
};

// Looked up once per class and thread (the factory's list never changes once made): every box
// asks its effects at each paint whether they change the picture. The map keeps its entries in
// place as it grows.
const ClassParameters& parametersOf(const ImageEffect* effect)
{
    // Each thread fills its own map, so no lock is needed. The key is the address of the
    // meta-object, which differs for a subclass.
    thread_local std::unordered_map<const QMetaObject*, ClassParameters> known;
    const QMetaObject* meta = effect->metaObject();
    const auto found = known.find(meta);
    if (found != known.end())
        return found->second;
    ClassParameters parameters;
    parameters.values = effect->spec().values;
    for (const ImageEffectValueSpec& valueSpec : parameters.values)
        parameters.propertyIndexes.append(meta->indexOfProperty(valueSpec.propertyName));
    return known.emplace(meta, std::move(parameters)).first->second;
}

} // namespace

ImageEffect::ImageEffect(QObject* parent)
    : PropertyObserver(parent)
{
}

ImageEffect::~ImageEffect() = default;

bool ImageEffect::enabled() const
{
    return mEnabled;
}

void ImageEffect::setEnabled(bool enabled)
{
    changeProperty(mEnabled, enabled, PropertyKeys::enabled, QStringLiteral("ImageEffect enabled changed"));
}

// The flag is assigned directly rather than through setEnabled, so only the parameter defaults
// pass through the property setters.
void ImageEffect::init()
{
    mEnabled = true;
    applyDefaults();
    moveToMainThread();
}

void ImageEffect::applyDefaults()
{
    // During a replay the writes are plain assignments: no macro may open on the stack then.
    const bool recording = !undoStackIsLocked();
    if (recording)
        beginMacro(tr("Apply Default Effect Values"));
    for (const ImageEffectValueSpec& valueSpec : spec().values)
        setValue(valueSpec, valueSpec.defaultValue);
    if (recording)
        endMacro();
}

// Looks the class up in the factory's list at every call and returns a copy; hot paths use
// parametersOf instead.
ImageEffectSpec ImageEffect::spec() const
{
    return ImageEffectFactory::effectSpec(this);
}

QVariant ImageEffect::value(const ImageEffectValueSpec& valueSpec) const
{
    return property(valueSpec.propertyName);
}

// Goes through the Qt property, so the class's own setter runs and the variant is converted to the
// property's type, such as an int default of 25 to 25.0.
void ImageEffect::setValue(const ImageEffectValueSpec& valueSpec, const QVariant& value)
{
    setProperty(valueSpec.propertyName, value);
}

ImageEffectValueSpec ImageEffect::valueSpecForProperty(const char* name) const
{
    if (name) {
        for (const ImageEffectValueSpec& valueSpec : spec().values) {
            if (qstrcmp(valueSpec.propertyName, name) == 0)
                return valueSpec;
        }
    }
    return ImageEffectValueSpec();
}

bool ImageEffect::hasParameters() const
{
    return !spec().values.isEmpty();
}

bool ImageEffect::hasNonDefaultValue(const char* name) const
{
    const ClassParameters& parameters = parametersOf(this);
    for (qsizetype i = 0; i < parameters.values.size(); ++i) {
        const ImageEffectValueSpec& valueSpec = parameters.values.at(i);
        if (name && qstrcmp(valueSpec.propertyName, name) != 0)
            continue;
        // Read as value() reads it, without looking the property up by name.
        const int index = parameters.propertyIndexes.at(i);
        // An index of -1 falls back to value(), which reads by name.
        const QVariant current = index >= 0 ? metaObject()->property(index).read(this) : value(valueSpec);
        // Numeric comparison: a default held as an int equals the same double.
        if (current != valueSpec.defaultValue)
            return true;
        // The named parameter was found and equals its default, so the remaining ones need no
        // look.
        if (name)
            return false;
    }
    return false;
}

bool ImageEffect::modifiesImage() const
{
    return mEnabled;
}

bool ImageEffect::hasNormalizedOffsetValues() const
{
    return false;
}

// Each listed parameter is written, whether or not the element has it, so nothing from an earlier
// state survives. An absent or non-finite number takes the default: a Blur element without a
// radius gets 10.
void ImageEffect::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    // Empty text, "0" and "false" (any case) switch the effect off.
    mEnabled = textToBool(element.attribute(QStringLiteral("enabled"), QStringLiteral("true")));
    for (const ImageEffectValueSpec& valueSpec : spec().values) {
        QVariant value = valueSpec.defaultValue;
        const QString name = QString::fromLatin1(valueSpec.propertyName);
        bool missing = !element.hasAttribute(name);
        if (!missing) {
            const QString text = element.attribute(name);
            // A non-finite number must never reach the image operations or the next save.
            if (isDoubleProperty(this, valueSpec.propertyName) && !std::isfinite(textToDouble(text)))
                missing = true;
            else
                value = QVariant(text);
        }
        if (missing)
            qDebug().noquote() << className() + QStringLiteral("property was not saved: \"%1\"").arg(name);
        // The attribute is still text here; setProperty converts it to the type of the property.
        setProperty(valueSpec.propertyName, value);
    }
    moveToMainThread();
}

// The counterpart of initFromNode: the attribute names are the property names, so renaming a
// property makes older documents load its default.
void ImageEffect::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("enabled"), mEnabled ? 1 : 0);
    for (const ImageEffectValueSpec& valueSpec : spec().values) {
        const QVariant value = property(valueSpec.propertyName);
        const QString name = QString::fromLatin1(valueSpec.propertyName);
        if (value.canConvert<QString>())
            element.setAttribute(name, value.toString());
        else
            qDebug().noquote() << className() + QStringLiteral("can not convert value to string \"%1\"").arg(name);
    }
}

ImageEffect* ImageEffect::clone() const
{
    Storable* made = Storable::construct(className());
    ImageEffect* copy = dynamic_cast<ImageEffect*>(made);
    if (!copy) {
        // Covers both failures: made is null, or it is a Storable that is not an effect.
        delete made;
        return nullptr;
    }
    copy->mEnabled = mEnabled;
    // The copy has no root, so these writes are plain assignments.
    for (const ImageEffectValueSpec& valueSpec : spec().values)
        copy->setValue(valueSpec, value(valueSpec));
    // Moved last, so that the writes above happen while the copy still belongs to the calling
    // thread.
    copy->moveToMainThread();
    return copy;
}

// The class names are compared first, so both sides have the same parameter list when the values
// are read.
bool ImageEffect::operator==(const ImageEffect& other) const
{
    if (className() != other.className() || mEnabled != other.mEnabled)
        return false;
    for (const ImageEffectValueSpec& valueSpec : spec().values) {
        if (value(valueSpec) != other.value(valueSpec))
            return false;
    }
    return true;
}

// The values follow each other in the factory's order without names, so reordering a specification
// changes the data. The enabled flag and the class are not part of it.
QByteArray ImageEffect::effectHashValueData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::Append);
    stream.setVersion(kHashStreamVersion);
    for (const ImageEffectValueSpec& valueSpec : spec().values)
        stream << value(valueSpec);
    return data;
}

// Does nothing without an application object, and nothing for an effect with a parent, since Qt
// refuses to move a child on its own. Qt also requires the call to come from the thread the effect
// currently belongs to.
void ImageEffect::moveToMainThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && !parent() && thread() != application->thread())
        moveToThread(application->thread());
}

// An Edge radius of 50 is used as 10, the top of its range 0 to 10. A property that is not in the
// specification is returned as it is.
double ImageEffect::operationValue(const char* name) const
{
    const ImageEffectValueSpec valueSpec = valueSpecForProperty(name);
    const double value = property(name).toDouble();
    if (!valueSpec.propertyName)
        return value;
    // Tested before the clamp, because std::clamp hands NaN back unchanged.
    if (std::isnan(value))
        return valueSpec.defaultValue.toDouble();
    return std::clamp(value, valueSpec.minimum.toDouble(), valueSpec.maximum.toDouble());
}

// Builds a C argument vector from the command text and calls ConvertImageFolvane. The image is
// replaced only after success; Magick++ exceptions are caught here and end in the same debug
// output as a false status.
void ImageEffect::cmdExec(EffectImage& image, const char* command) const
{
    bool converted = false;
    try {
        image.modifyImage();
        // The unique pointers release both C structures on each way out, exceptions included.
        const std::unique_ptr<MagickCore::ImageInfo, decltype(&MagickCore::DestroyImageInfo)> imageInfo(
            MagickCore::AcquireImageInfo(), &MagickCore::DestroyImageInfo);
        const std::unique_ptr<MagickCore::ExceptionInfo, decltype(&MagickCore::DestroyExceptionInfo)> exception(
            MagickCore::AcquireExceptionInfo(), &MagickCore::DestroyExceptionInfo);

        // Split at every single blank: two blanks give an empty argument, quotes mean nothing.
        const QStringList parts = QString::fromUtf8(command).split(QLatin1Char(' '));
        // The byte arrays own the text that the argument pointers refer to, so they must live
        // until the call has returned.
        std::vector<QByteArray> buffers;
        buffers.reserve(size_t(parts.size()));
        std::vector<char*> arguments;
        arguments.reserve(size_t(parts.size()) + 1);
        for (const QString& part : parts) {
            buffers.push_back(part.toLatin1());
            arguments.push_back(buffers.back().data());
        }
        // The closing null is not counted in the argument count passed below: "convert a b" gives
        // 3 and four pointers.
        arguments.push_back(nullptr);

        MagickCore::Image* output = nullptr;
        const MagickCore::MagickBooleanType status =
            ConvertImageFolvane(imageInfo.get(), int(parts.size()), arguments.data(), nullptr, exception.get(),
                                image.constImage(), &output);
        if (status != MagickCore::MagickFalse && output) {
            // The new image owns the output from here on.
            image = Magick::Image(output);
            converted = true;
        } else if (output) {
            // A failed run may still leave an image list behind, which nobody else would free.
            MagickCore::DestroyImageList(output);
        }
    } catch (const Magick::Exception&) {
        converted = false;
    }
    if (!converted) {
        qDebug() << "void ImageEffect::cmdExec(EffectImage &, const char *) const" << "error during image conversion";
        qDebug() << command;
    }
}

// Level and its complement to 100 are the blend weights: level 30 gives compose:args=30,70. The
// percent sign after 100 stays literal, because no digit follows it. For a type other than 0 the
// second placeholder becomes empty, which passes one empty argument on.
void ImageEffect::colortone(EffectImage& image, const char* color, int level, int type) const
{
    const QString command =
        QStringLiteral("convert input.jpg ( -clone 0 -fill %1 -colorize 100% ) ( -clone 0 -colorspace gray %2 ) "
                       "-compose blend -define compose:args=%3,%4 -composite output.jpg")
            .arg(QString::fromUtf8(color), type == 0 ? QStringLiteral("-negate") : QString())
            .arg(level)
            .arg(100 - level);
    cmdExec(image, command.toUtf8().constData());
}

void ImageEffect::border(EffectImage& image, const char* color, int size) const
{
    const QString command = QStringLiteral("convert input.jpg -bordercolor %1 -border %2 output.jpg")
                                .arg(QString::fromUtf8(color), QStringLiteral("%1x%2").arg(size).arg(size));
    cmdExec(image, command.toUtf8().constData());
}

// The gradient is made factor times as large and then cropped at its centre to the image size. For
// an 800x600 image and factor 1.5 it is 1200x900, of which the middle 800x600 is multiplied in.
void ImageEffect::vignette(EffectImage& image, const char* color1, const char* color2, double factor) const
{
    const double width = double(image.columns());
    const double height = double(image.rows());
    const QString command =
        QStringLiteral("convert ( input.jpg ) ( -size %1 radial-gradient:%2-%3 -gravity center -crop %4+0+0 +repage ) "
                       "-compose multiply -flatten output.jpg")
            .arg(QStringLiteral("%1x%2").arg(width * factor).arg(height * factor), QString::fromUtf8(color1),
                 QString::fromUtf8(color2), QStringLiteral("%1x%2").arg(width).arg(height));
    cmdExec(image, command.toUtf8().constData());
}
