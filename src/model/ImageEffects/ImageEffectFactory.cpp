/*
 * Makes effects by class name, reads and writes preset lists as XML, and holds the table of all
 * effect parameters. The table is built once and looked up by the class name of an effect; the
 * parameter handling in ImageEffect rests on it. In the preset XML each container element holds
 * one child element per effect, whose tag is the class name and whose attributes are its values.
 * Loading builds each effect from its tag, lets it read its attributes and then hands it to a
 * container.
 */
#include "model/ImageEffects/ImageEffectFactory.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "app/UserDefault.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/CharcoilEffect.h"
#include "model/ImageEffects/EdgeEffect.h"
#include "model/ImageEffects/EnhanceEffect.h"
#include "model/ImageEffects/EqualizeEffect.h"
#include "model/ImageEffects/GammaCorrectionEffect.h"
#include "model/ImageEffects/GammaCorrectionRGBEffect.h"
#include "model/ImageEffects/GaussianBlurEffect.h"
#include "model/ImageEffects/GothamEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/KelvinEffect.h"
#include "model/ImageEffects/LomoEffect.h"
#include "model/ImageEffects/NashvilleEffect.h"
#include "model/ImageEffects/NegateEffect.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ImageEffects/SunshineEffect.h"
#include "model/ImageEffects/TiltShiftEffect.h"
#include "model/ImageEffects/ToasterEffect.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/Storable.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomNodeList>
#include <QFile>
#include <QtDebug>

// The built-in presets are resources of the static core library, pulled in explicitly.
static void initEffectPresetsResource()
{
    // Expands to a declaration of a function at global scope, so it must stay outside the
    // namespace below.
    Q_INIT_RESOURCE(effectpresets);
}

namespace {

// Returns an empty array when the resource cannot be opened, which the callers take as "no
// presets".
QByteArray builtInPresets()
{
    // The comma expression runs the registration for its side effect; as a static initialiser it
    // happens once, even with several threads calling.
    static const bool initialised = (initEffectPresetsResource(), true);
    Q_UNUSED(initialised);
    QFile file(ApplicationDefault::globalEffectPresetsFileName());
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "ImageEffectFactory: can not read the built-in effect presets" << file.fileName();
        return {};
    }
    return file.readAll();
}

const char kLoadFunction[] =
    "static ImageEffectContainerList ImageEffectFactory::loadEffectContainerList(const QByteArray &, bool, bool)";
const char kSaveFunction[] =
    "static QByteArray ImageEffectFactory::saveEffectContainerList(const ImageEffectContainerList &)";

} // namespace

// Gives a new effect with default values, owned by the caller, or null when the name is unknown or
// belongs to a Storable of another kind.
ImageEffect* ImageEffectFactory::createEffect(const QString& className)
{
    Storable* made = Storable::construct(className);
    ImageEffect* effect = dynamic_cast<ImageEffect*>(made);
    if (!effect) {
        delete made;
        return nullptr;
    }
    // Only init applies the factory's defaults; before it the members hold what their class
    // initialises them to.
    effect->init();
    return effect;
}

// Built-in presets come first, followed by the user's. An unreadable resource still leaves the
// user's presets.
ImageEffectContainerList ImageEffectFactory::effectPresets()
{
    ImageEffectContainerList presets;
    const QByteArray data = builtInPresets();
    if (!data.isEmpty())
        presets = loadEffectContainerList(data, true, false);
    presets += UserDefault::userEffectPresets();
    return presets;
}

// Reads the same resource as effectPresets, but keeps only the containers named "All", which that
// method leaves out.
ImageEffectContainerList ImageEffectFactory::allEffects()
{
    const QByteArray data = builtInPresets();
    return data.isEmpty() ? ImageEffectContainerList() : loadEffectContainerList(data, true, true);
}

// The result is all or nothing with regard to effects: one that cannot be created empties the
// whole list. isGlobal is not read from the XML but marks every container made here.
ImageEffectContainerList ImageEffectFactory::loadEffectContainerList(const QByteArray& data, bool isGlobal,
                                                                     bool wantAll)
{
    QDomDocument document;
    if (!setXmlContentWithinLimit(document, data)) {
        qDebug() << kLoadFunction << "can not initialize DomDocument from data!";
        return {};
    }
    // The root element has to be the first node of the document, as saveEffectContainerList writes
    // it.
    const QDomElement root = document.firstChild().toElement();
    if (root.isNull()) {
        qDebug() << kLoadFunction << "no root node!";
        return {};
    }

    ImageEffectContainerList result;
    int unnamedCounter = 1;
    const QDomNodeList containers = root.elementsByTagName(QStringLiteral("ImageEffectContainer"));
    for (int i = 0; i < containers.size(); ++i) {
        const QDomElement containerElement = containers.at(i).toElement();
        if (containerElement.isNull())
            qDebug() << "nodeIsNull";

        QString name = containerElement.attribute(QStringLiteral("name"));
        // The counter advances only for unnamed containers: unnamed, "Warm", unnamed becomes "User
        // 1", "Warm", "User 2". Global containers keep an empty name.
        if (!isGlobal && name.isEmpty())
            name = QCoreApplication::translate("ImageEffectFactory", "User %1").arg(unnamedCounter++);

        ImageEffectContainer container(isGlobal, name);
        for (QDomNode node = containerElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
            const QDomElement effectElement = node.toElement();
            // Comments and text between the effects are not elements and are passed over.
            if (effectElement.isNull())
                continue;
            Storable* made = Storable::construct(effectElement.tagName());
            ImageEffect* effect = dynamic_cast<ImageEffect*>(made);
            if (!effect) {
                delete made;
                qDebug() << kLoadFunction << "can not create effect!" << effectElement.tagName();
                // The effects adopted so far are children of the local container and are destroyed
                // with it.
                return {};
            }
            // Must come before the container adopts the effect: initFromNode ends by moving it to
            // the main thread, which is possible only while it has no parent.
            effect->initFromNode(effectElement, Storable::SaveModeDocument);
            container.appendWithoutUndo(effect);
        }
        // With wantAll only containers named "All" pass; without it, only the others. Appending
        // copies the container, so the list holds clones and the effects read above go away with
        // the local one.
        if ((name == QLatin1String("All")) == wantAll)
            result.append(container);
    }
    return result;
}

// Writes what loadEffectContainerList reads. The global mark is not stored, because the loader
// takes it from its caller.
QByteArray ImageEffectFactory::saveEffectContainerList(const ImageEffectContainerList& list)
{
    // An empty list gives an empty array, not a document with an empty root.
    if (list.isEmpty()) {
        qDebug() << kSaveFunction << "no EffectContainers to save!";
        return {};
    }
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Presets"));
    document.appendChild(root);
    for (const ImageEffectContainer& container : list) {
        QDomElement containerElement = document.createElement(QStringLiteral("ImageEffectContainer"));
        containerElement.setAttribute(QStringLiteral("name"), container.name());
        root.appendChild(containerElement);
        for (const ImageEffect* effect : container.effects())
            effect->appendSaveToNode(containerElement, Storable::SaveModeDocument);
    }
    const QByteArray data = document.toByteArray(4);
    if (data.isEmpty())
        qDebug() << kSaveFunction << "error converting DomDocument to data!";
    return data;
}

namespace {

// Translates the label here, in the context "QObject"; the labels passed in must be marked with
// that same context to be found.
ImageEffectValueSpec valueSpec(const char* propertyName, const char* displayName, const QVariant& minimum,
                               const QVariant& defaultValue, const QVariant& maximum,
                               int widgetType = ImageEffectValueSpec::SliderControl)
{
    ImageEffectValueSpec spec;
    spec.propertyName = propertyName;
    spec.displayName = QCoreApplication::translate("QObject", displayName);
    spec.minimum = minimum;
    spec.defaultValue = defaultValue;
    spec.maximum = maximum;
    spec.widgetType = widgetType;
    return spec;
}

// The class name comes from the meta-object, so it matches the one effectSpec compares with.
// Without values the effect counts as having no parameters.
ImageEffectSpec effectSpecFor(const QMetaObject& metaObject, const char* displayName,
                              const QList<ImageEffectValueSpec>& values = {})
{
    ImageEffectSpec spec;
    spec.className = QString::fromLatin1(metaObject.className());
    spec.displayName = QCoreApplication::translate("QObject", displayName);
    spec.values = values;
    return spec;
}

QList<ImageEffectSpec> buildEffectSpecs()
{
    namespace K = PropertyKeys;
    // Takes doubles, so whole numbers such as 0, 1 and 5 in the table are stored as double
    // variants.
    auto slider = [](const char* name, const char* label, double minimum, double defaultValue, double maximum) {
        return valueSpec(name, label, QVariant(minimum), QVariant(defaultValue), QVariant(maximum));
    };
    // QT_TRANSLATE_NOOP only marks the text for translation and leaves it unchanged; the lookup
    // follows in valueSpec.
    const char* const radius = QT_TRANSLATE_NOOP("QObject", "Radius");
    const char* const sigma = QT_TRANSLATE_NOOP("QObject", "Sigma");

    QList<ImageEffectSpec> specs;
    // The Blur sigma default is held as an int; comparisons are numeric, so it equals 25.0.
    specs << effectSpecFor(BlurEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Blur"),
                           {slider(K::radius, radius, 0.01, 10, 90),
                            valueSpec(K::sigma, sigma, QVariant(0.01), QVariant(int(25)), QVariant(50.0))});
    // The order of the values matters beyond display: the hash data is written in it. The ranges
    // also bind the image operations, because operationValue clamps to them.
    specs << effectSpecFor(SharpenEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Sharpen"),
                           {slider(K::radius, radius, 0, 1, 5), slider(K::sigma, sigma, 0, 0.5, 5)});
    specs << effectSpecFor(BlueskyEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Bluesky"),
                           {slider(K::opacity, QT_TRANSLATE_NOOP("QObject", "Opacity"), 0, 80, 100),
                            slider(K::position, QT_TRANSLATE_NOOP("QObject", "Position"), 0, 50, 100),
                            slider(K::transition, QT_TRANSLATE_NOOP("QObject", "Transition"), 0, 50, 100)});
    specs << effectSpecFor(SunshineEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Sunshine"),
                           {slider(K::sunlight, QT_TRANSLATE_NOOP("QObject", "Sunlight"), 0, 25, 100),
                            slider(K::strength, QT_TRANSLATE_NOOP("QObject", "Intensity"), 0, 30, 100)});
    // An effect without values still needs its entry, since the display name comes from here.
    specs << effectSpecFor(RedEyeRemovalEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "RedEye Removal"));
    specs << effectSpecFor(EnhanceEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Enhance"));
    specs << effectSpecFor(EdgeEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Edge"),
                           {slider(K::radius, radius, 0, 0, 10)});
    specs << effectSpecFor(EqualizeEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Equalize"));
    specs << effectSpecFor(CharcoilEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Charcoil"),
                           {slider(K::radius, radius, 0, 1, 5), slider(K::sigma, sigma, 0, 0.5, 1)});
    specs << effectSpecFor(GaussianBlurEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Gaussian Blur"),
                           {slider(K::width, QT_TRANSLATE_NOOP("QObject", "Width"), 0, 1, 5),
                            slider(K::sigma, sigma, 0, 0.5, 1)});
    specs << effectSpecFor(GammaCorrectionRGBEffect::staticMetaObject,
                           QT_TRANSLATE_NOOP("QObject", "Gamme Correction (RGB)"),
                           {slider(K::red, QT_TRANSLATE_NOOP("QObject", "Red"), 0, 0.5, 1),
                            slider(K::green, QT_TRANSLATE_NOOP("QObject", "Green"), 0, 0.5, 1),
                            slider(K::blue, QT_TRANSLATE_NOOP("QObject", "Blue"), 0, 0.5, 1)});
    specs << effectSpecFor(GammaCorrectionEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Gamme Correction"),
                           {slider(K::gamma, QT_TRANSLATE_NOOP("QObject", "Gamma"), 0, 0.5, 1)});
    specs << effectSpecFor(NegateEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Negate"));
    // This range does not start at zero: operationValue turns a stored 0.3 into 0.5.
    specs << effectSpecFor(SepiaEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Sepia"),
                           {slider(K::treshhold, QT_TRANSLATE_NOOP("QObject", "Treshhold"), 0.5, 0.85, 1)});
    specs << effectSpecFor(ToasterEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Toaster"));
    specs << effectSpecFor(GothamEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Gotham"));
    specs << effectSpecFor(NashvilleEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Nashville"));
    specs << effectSpecFor(LomoEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Lomo"));
    specs << effectSpecFor(KelvinEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Kelvin"));
    specs << effectSpecFor(TiltShiftEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Tilt Shift"));
    specs << effectSpecFor(GreyscaleEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Greyscale"));
    const char* const percentLabels[] = {QT_TRANSLATE_NOOP("QObject", "Brightness"),
                                         QT_TRANSLATE_NOOP("QObject", "Contrast"),
                                         QT_TRANSLATE_NOOP("QObject", "Saturation")};
    // The check box value is held as 0.0 although its property is a bool. ImageCorrectionEffect
    // accepts only int and double defaults for its quick comparison, so a bool here would send it
    // to the general one.
    specs << effectSpecFor(ImageCorrectionEffect::staticMetaObject, QT_TRANSLATE_NOOP("QObject", "Image Correction"),
                           {valueSpec(K::autoCorrect, QT_TRANSLATE_NOOP("QObject", "Auto Correct"), QVariant(0.0),
                                      QVariant(0.0), QVariant(1.0), ImageEffectValueSpec::CheckBoxControl),
                            slider(K::brightness, percentLabels[0], -100, 0, 100),
                            slider(K::contrast, percentLabels[1], -100, 0, 100),
                            slider(K::saturation, percentLabels[2], -100, 0, 100)});
    return specs;
}

} // namespace

// The labels are translated while the table is built, so they keep the language that was active at
// the first call.
QList<ImageEffectSpec> ImageEffectFactory::effectSpecs()
{
    // Presets and effects are also read on worker threads: the first fill must not race.
    static const QList<ImageEffectSpec> specs = buildEffectSpecs();
    return specs;
}

// Compares the exact class name without looking at base classes: a subclass needs its own entry or
// gets the empty specification, as does null. An effect with the empty specification has no
// parameters to save, compare or reset.
ImageEffectSpec ImageEffectFactory::effectSpec(const ImageEffect* effect)
{
    if (!effect)
        return ImageEffectSpec();
    const QString className = QString::fromLatin1(effect->metaObject()->className());
    // Read through a const list: a loop over the returned one would copy every spec first.
    const QList<ImageEffectSpec> specs = effectSpecs();
    for (const ImageEffectSpec& spec : specs) {
        if (spec.className == className)
            return spec;
    }
    return ImageEffectSpec();
}
