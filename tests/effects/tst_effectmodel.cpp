/*
 * Checks the image effect classes with Qt Test: parameter table, starting values, XML reading and
 * writing, undo recording, cloning, equality, dump texts and the question whether an effect
 * changes the image. ImageEffectFactory::effectSpecs() drives much of it, since allEffectClasses()
 * takes its names from there and several tests loop over every class and its values. Functions
 * ending in _data fill rows, and the slot of the same name runs once per row. Tests that look at
 * undo put the effect into an UndoableTree, while the others work on a free-standing effect.
 * runEffectModelTests() hands the whole class to Qt Test and returns its result.
 */
#include "EffectTests.h"

#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SharpenEffect.h"

#include <QDomDocument>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// Compares unequal to everything, itself included, so a setter that skips unchanged values can
// never skip this one.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// "name min/default/max" per parameter, the way the rows of the effect table read.
QString parameterText(const ImageEffectSpec& spec)
{
    // For BlurEffect the result is "radius 0.01/10/90; sigma 0.01/25/50". The numbers pass through
    // QVariant::toString(), so the type a value is held in does not show here; specTable() checks
    // that separately.
    QStringList parts;
    for (const ImageEffectValueSpec& value : spec.values) {
        parts << QStringLiteral("%1 %2/%3/%4")
                     .arg(QString::fromLatin1(value.propertyName), value.minimum.toString(),
                          value.defaultValue.toString(), value.maximum.toString());
    }
    // An effect without parameters gives an empty string, which is what the rows with "" in
    // specTable_data() expect.
    return parts.join(QStringLiteral("; "));
}

// Expects well-formed XML, as the result of setContent() is not looked at. QDom nodes are shared
// handles, so the returned element and its attributes outlive the local document.
QDomElement elementFrom(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// Writes the effect as the root element of the caller's document, tagged with its class name. A
// DOM document holds a single root element, so each call needs a fresh document.
QDomElement saved(const ImageEffect& effect, QDomDocument& document)
{
    QDomElement element = document.createElement(effect.className());
    document.appendChild(element);
    effect.saveToNode(element, Storable::SaveModeDocument);
    return element;
}

// Class names in table order. An effect added to the table is picked up by every test that loops
// over this list, but the expected count of 22 and the rows of specTable_data() have to be
// extended by hand.
QStringList allEffectClasses()
{
    QStringList names;
    for (const ImageEffectSpec& spec : ImageEffectFactory::effectSpecs())
        names << spec.className;
    return names;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot put before specListBuiltOnceAcrossThreads() that touches the effect table
// would get it built on the main thread, and the thread test would then only read a finished list.
class TestEffectModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, so that the two threads really are the first to ask.
    void specListBuiltOnceAcrossThreads();
    void specTable_data();
    void specTable();
    void specLookup();
    void createdEffectsStartAtTheirDefaults();
    void constructedEffectsHoldTheirInitialValues();
    void applyDefaultsIsOneUndoStep();
    void readElement_data();
    void readElement();
    void saveAndReadBack_data();
    void saveAndReadBack();
    void nonFiniteTextIsNotCarriedOn();
    void setterProtocol();
    void undoTexts_data();
    void undoTexts();
    void redEyesIsAPlainAssignment();
    void parameterQueries();
    void cloneAndEquality();
    void dumpTexts_data();
    void dumpTexts();
    void imageCorrectionModifiesOnlyAwayFromDefaults();
    void imageCorrectionModifiesAsItsValuesCompare_data();
    void imageCorrectionModifiesAsItsValuesCompare();
};

void TestEffectModel::specListBuiltOnceAcrossThreads()
{
    // Holds both threads in a spin loop until they can be released together, which makes their
    // first calls of effectSpecs() as likely as possible to overlap. It has to be atomic, because
    // a plain bool read in one thread and written in another is a data race.
    std::atomic<bool> go{false};
    // Each thread writes only its own list, and the main thread reads them after the joins, so the
    // lists need no lock.
    QList<ImageEffectSpec> first;
    QList<ImageEffectSpec> second;
    std::thread a([&] {
        while (!go) {
        }
        first = ImageEffectFactory::effectSpecs();
    });
    std::thread b([&] {
        while (!go) {
        }
        second = ImageEffectFactory::effectSpecs();
    });
    go = true;
    // Both joins come before the first QCOMPARE. A failing QCOMPARE returns from the function, and
    // destroying a std::thread that is still joinable terminates the program.
    a.join();
    b.join();
    QCOMPARE(first.size(), 22);
    QCOMPARE(second.size(), 22);
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(first.at(i).className, second.at(i).className);
        QCOMPARE(parameterText(first.at(i)), parameterText(second.at(i)));
        // Both threads got the one list, not two builds of it.
        for (int v = 0; v < first.at(i).values.size(); ++v)
            QCOMPARE(first.at(i).values.at(v).propertyName, second.at(i).values.at(v).propertyName);
    }
}

void TestEffectModel::specTable_data()
{
    // The row number is the position of the effect in effectSpecs(), so this test pins the order
    // of the table as well as its contents.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("parameters");

    // Class name, display name and parameterText() of each effect. The texts are compared letter
    // for letter, so their spelling counts, and the class name is also the tag of a saved element.
    const QList<QStringList> rows = {
        {"BlurEffect", "Blur", "radius 0.01/10/90; sigma 0.01/25/50"},
        {"SharpenEffect", "Sharpen", "radius 0/1/5; sigma 0/0.5/5"},
        {"BlueskyEffect", "Bluesky", "opacity 0/80/100; position 0/50/100; transition 0/50/100"},
        {"SunshineEffect", "Sunshine", "sunlight 0/25/100; strength 0/30/100"},
        {"RedEyeRemovalEffect", "RedEye Removal", ""},
        {"EnhanceEffect", "Enhance", ""},
        {"EdgeEffect", "Edge", "radius 0/0/10"},
        {"EqualizeEffect", "Equalize", ""},
        {"CharcoilEffect", "Charcoil", "radius 0/1/5; sigma 0/0.5/1"},
        {"GaussianBlurEffect", "Gaussian Blur", "width 0/1/5; sigma 0/0.5/1"},
        {"GammaCorrectionRGBEffect", "Gamme Correction (RGB)", "red 0/0.5/1; green 0/0.5/1; blue 0/0.5/1"},
        {"GammaCorrectionEffect", "Gamme Correction", "gamma 0/0.5/1"},
        {"NegateEffect", "Negate", ""},
        {"SepiaEffect", "Sepia", "treshhold 0.5/0.85/1"},
        {"ToasterEffect", "Toaster", ""},
        {"GothamEffect", "Gotham", ""},
        {"NashvilleEffect", "Nashville", ""},
        {"LomoEffect", "Lomo", ""},
        {"KelvinEffect", "Kelvin", ""},
        {"TiltShiftEffect", "Tilt Shift", ""},
        {"GreyscaleEffect", "Greyscale", ""},
        {"ImageCorrectionEffect", "Image Correction",
         "autoCorrect 0/0/1; brightness -100/0/100; contrast -100/0/100; saturation -100/0/100"},
    };
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).at(0))) << i << rows.at(i).at(0) << rows.at(i).at(1) << rows.at(i).at(2);
}

void TestEffectModel::specTable()
{
    QFETCH(int, row);
    QFETCH(QString, className);
    QFETCH(QString, displayName);
    QFETCH(QString, parameters);

    // The local list must stay alive for as long as the reference taken from it below is in use.
    const QList<ImageEffectSpec> specs = ImageEffectFactory::effectSpecs();
    // Also keeps at(row) in range: on a different size the test returns here, before it indexes
    // the list.
    QCOMPARE(specs.size(), 22);
    const ImageEffectSpec& spec = specs.at(row);
    QCOMPARE(spec.className, className);
    QCOMPARE(spec.displayName, displayName);
    QCOMPARE(parameterText(spec), parameters);

    for (const ImageEffectValueSpec& value : spec.values) {
        // autoCorrect is the one on/off value in the table; every other parameter is expected to
        // be a slider.
        const bool checkBox = qstrcmp(value.propertyName, "autoCorrect") == 0;
        QCOMPARE(value.widgetType, int(checkBox ? ImageEffectValueSpec::CheckBoxControl
                                                : ImageEffectValueSpec::SliderControl));
        QVERIFY(!value.displayName.isEmpty());
        // Every default is a double, except the Blur sigma, which is held as an int.
        const bool intDefault = className == QLatin1String("BlurEffect") && qstrcmp(value.propertyName, "sigma") == 0;
        // An int 25 and a double 25.0 both print as "25", so the parameter text compared above
        // cannot tell them apart and the meta type has to be asked.
        QCOMPARE(value.defaultValue.metaType(), intDefault ? QMetaType::fromType<int>() : QMetaType::fromType<double>());
        QCOMPARE(value.minimum.metaType(), QMetaType::fromType<double>());
        QCOMPARE(value.maximum.metaType(), QMetaType::fromType<double>());
    }
    // Labels of the Image Correction row.
    if (className == QLatin1String("ImageCorrectionEffect"))
        QCOMPARE(spec.values.at(0).displayName, QStringLiteral("Auto Correct"));
    // The property is called strength but its label reads Intensity, the word that the undo text
    // and the dump of this effect use too.
    if (className == QLatin1String("SunshineEffect"))
        QCOMPARE(spec.values.at(1).displayName, QStringLiteral("Intensity"));
}

void TestEffectModel::specLookup()
{
    const auto blur = makeEffect(QStringLiteral("BlurEffect"));
    const ImageEffectSpec spec = ImageEffectFactory::effectSpec(blur.get());
    QCOMPARE(spec.className, QStringLiteral("BlurEffect"));
    QCOMPARE(blur->spec().values.size(), 2);

    // Asking with a null effect is allowed and gives a spec without names or values.
    const ImageEffectSpec none = ImageEffectFactory::effectSpec(nullptr);
    QVERIFY(none.className.isEmpty());
    QVERIFY(none.displayName.isEmpty());
    QVERIFY(none.values.isEmpty());
}

// Effects from makeEffect() already carry the defaults of the table. Storable::construct() does
// not apply them, which is what constructedEffectsHoldTheirInitialValues() pins down: a blur
// radius is 10 here and 0 there.
void TestEffectModel::createdEffectsStartAtTheirDefaults()
{
    for (const QString& name : allEffectClasses()) {
        const auto effect = makeEffect(name);
        QVERIFY2(effect, qPrintable(name));
        QVERIFY(effect->enabled());
        // The table was first asked for on two other threads, yet the effects made from it must
        // belong to the thread of the application object.
        QCOMPARE(effect->thread(), QCoreApplication::instance()->thread());
        for (const ImageEffectValueSpec& value : effect->spec().values)
            QVERIFY2(effect->value(value) == value.defaultValue, qPrintable(name + QLatin1Char(' ') + value.propertyName));
        QVERIFY2(!effect->hasNonDefaultValue(), qPrintable(name));
    }
    // The loop above compares effects with the table they were made from. These literal numbers
    // also notice when both change together.
    const auto blur = makeEffect(QStringLiteral("BlurEffect"));
    QCOMPARE(blur->property("radius").toDouble(), 10.0);
    QCOMPARE(blur->property("sigma").toDouble(), 25.0);
}

// Zero is the raw starting value even where the table does not allow it, as for the blur radius
// with its minimum of 0.01. Whoever constructs an effect by name therefore still has to read an
// element or apply the defaults.
void TestEffectModel::constructedEffectsHoldTheirInitialValues()
{
    for (const QString& name : allEffectClasses()) {
        // The smart pointer owns the object through its Storable base; the cast below only borrows
        // it.
        std::unique_ptr<Storable> made(Storable::construct(name));
        auto* effect = dynamic_cast<ImageEffect*>(made.get());
        QVERIFY2(effect, qPrintable(name));
        QVERIFY(effect->enabled());
        for (const ImageEffectValueSpec& value : effect->spec().values)
            QCOMPARE(effect->value(value).toDouble(), 0.0);
    }
    ImageCorrectionEffect correction;
    QCOMPARE(correction.autoCorrect(), false);
    QCOMPARE(correction.brightness(), 0.0);
    QCOMPARE(correction.contrast(), 0.0);
    QCOMPARE(correction.saturation(), 0.0);

    RedEye eye;
    QVERIFY(eye.eyeRect().isNull());
    QCOMPARE(eye.eyeRect(), QRectF(0, 0, 0, 0));
    QCOMPARE(eye.threshold(), 0.0);

    // Not a document element, but the meta-type system builds it by name.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Unknown Model class:")));
    // construct() answers null for this class and logs a debug message. The expectation has to be
    // registered before the call, and the test fails if the message does not come.
    QCOMPARE(Storable::construct(QStringLiteral("RedEye")), nullptr);
    // newInstance() only finds constructors marked Q_INVOKABLE. Without that mark it returns null
    // and the cast below fails.
    std::unique_ptr<QObject> built(RedEye::staticMetaObject.newInstance());
    QVERIFY(qobject_cast<RedEye*>(built.get()));
}

// Resetting two values must be one step for the user: a single undo brings back both 40 and 3, and
// a single redo sets both 10 and 25.
void TestEffectModel::applyDefaultsIsOneUndoStep()
{
    UndoableTree tree;
    tree.container->append(createEffect(QStringLiteral("BlurEffect")));
    auto* blur = qobject_cast<BlurEffect*>(tree.container->effects().at(0));
    QVERIFY(blur);
    blur->setRadius(40);
    blur->setSigma(3);
    // Whatever the append and the two setters recorded is counted here, so only the difference
    // matters. The old count is also the index of the next command, which is why text(before)
    // below names the reset.
    const int before = tree.stack()->count();

    blur->applyDefaults();
    QCOMPARE(blur->radius(), 10.0);
    QCOMPARE(blur->sigma(), 25.0);
    QCOMPARE(tree.stack()->count(), before + 1);
    QCOMPARE(tree.stack()->text(before), QStringLiteral("Apply Default Effect Values"));

    tree.stack()->undo();
    QCOMPARE(blur->radius(), 40.0);
    QCOMPARE(blur->sigma(), 3.0);
    tree.stack()->redo();
    QCOMPARE(blur->radius(), 10.0);
    QCOMPARE(blur->sigma(), 25.0);
}

// Each row gives an element, the values expected after reading it, and the parameters for which a
// "was not saved" message is due. A parameter that is missing or not finite takes its table
// default and is reported.
void TestEffectModel::readElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("sigma");
    QTest::addColumn<QStringList>("notSaved");

    // With neither attribute present, both parameters are reported.
    const QStringList both{"radius", "sigma"};
    QTest::newRow("no attributes") << "<BlurEffect/>" << true << 10.0 << 25.0 << both;
    // This and the next rows follow the rule by which QVariant turns a string into a bool: empty,
    // "0" and "false" in any case are false, any other text is true. That is why "no" leaves the
    // effect enabled.
    QTest::newRow("enabled false") << "<BlurEffect enabled=\"false\"/>" << false << 10.0 << 25.0 << both;
    QTest::newRow("enabled FALSE") << "<BlurEffect enabled=\"FALSE\"/>" << false << 10.0 << 25.0 << both;
    QTest::newRow("enabled 0") << "<BlurEffect enabled=\"0\"/>" << false << 10.0 << 25.0 << both;
    QTest::newRow("enabled empty") << "<BlurEffect enabled=\"\"/>" << false << 10.0 << 25.0 << both;
    QTest::newRow("enabled no") << "<BlurEffect enabled=\"no\"/>" << true << 10.0 << 25.0 << both;
    QTest::newRow("values") << "<BlurEffect enabled=\"1\" radius=\"2.5\" sigma=\"0.75\"/>" << true << 2.5 << 0.75
                            << QStringList();
    QTest::newRow("nan radius") << "<BlurEffect radius=\"nan\" sigma=\"3\"/>" << true << 10.0 << 3.0
                                << QStringList{"radius"};
    QTest::newRow("infinite sigma") << "<BlurEffect radius=\"4\" sigma=\"-inf\"/>" << true << 4.0 << 25.0
                                    << QStringList{"sigma"};
    // 1e999 lies beyond the largest double, about 1.8e308, and has to end like a written infinity:
    // the default 25 and a message.
    QTest::newRow("overflowing sigma") << "<BlurEffect radius=\"4\" sigma=\"1e999\"/>" << true << 4.0 << 25.0
                                       << QStringList{"sigma"};
    // Text that is no number leaves the value as constructed.
    QTest::newRow("not a number") << "<BlurEffect radius=\"wide\" sigma=\"3\"/>" << true << 0.0 << 3.0
                                  << QStringList();
}

void TestEffectModel::readElement()
{
    QFETCH(QString, xml);
    QFETCH(bool, enabled);
    QFETCH(double, radius);
    QFETCH(double, sigma);
    QFETCH(QStringList, notSaved);

    for (const QString& name : notSaved)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("BlurEffectproperty was not saved: \"%1\"").arg(name)));
    // Any warning with at least one character fails the row. The messages expected above are debug
    // messages and do not fall under this.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    // Built directly, so radius and sigma start at 0 and not at the table defaults. A 10 or 25
    // found below was therefore set while reading, and the 0 in the "not a number" row is this
    // starting value left alone.
    BlurEffect effect;
    effect.initFromNode(elementFrom(xml), Storable::SaveModeDocument);
    QCOMPARE(effect.enabled(), enabled);
    QCOMPARE(effect.radius(), radius);
    QCOMPARE(effect.sigma(), sigma);
}

void TestEffectModel::saveAndReadBack_data()
{
    QTest::addColumn<QString>("className");
    for (const QString& name : allEffectClasses())
        QTest::newRow(qPrintable(name)) << name;
}

void TestEffectModel::saveAndReadBack()
{
    QFETCH(QString, className);
    const auto effect = makeEffect(className);
    // Enabled is the usual state, so only the value false shows that the flag really travels
    // through the XML.
    effect->setEnabled(false);
    // Values that are not the defaults and need every digit to round-trip.
    double next = 0.1;
    for (const ImageEffectValueSpec& value : effect->spec().values) {
        // The check box takes true, as a fraction would not fit a bool.
        effect->setValue(value, value.widgetType == ImageEffectValueSpec::CheckBoxControl ? QVariant(true)
                                                                                           : QVariant(next));
        // The values run 0.1, 0.4333..., 0.7666..., 1.1. Steps of a third have no short decimal
        // form, so writing too few digits would make the comparison after reading fail.
        next += 1.0 / 3.0;
    }

    QDomDocument document;
    const QDomElement element = saved(*effect, document);
    QCOMPARE(element.tagName(), className);
    QCOMPARE(element.attribute(QStringLiteral("enabled")), QStringLiteral("0"));
    // One attribute for enabled plus one per parameter: 3 for BlurEffect, 1 for NegateEffect and 5
    // for ImageCorrectionEffect.
    QCOMPARE(element.attributes().count(), 1 + int(effect->spec().values.size()));

    // The target is constructed bare and the source holds none of its defaults, so the two can
    // only become equal through the attributes read.
    const auto read = std::unique_ptr<ImageEffect>(dynamic_cast<ImageEffect*>(Storable::construct(className)));
    read->initFromNode(element, Storable::SaveModeDocument);
    QVERIFY(*read == *effect);
    QVERIFY(!read->enabled());
}

// First shows what a normal save looks like, then reads a NaN radius and saves again. The second
// save writes the default 1, so the NaN is gone after one round.
void TestEffectModel::nonFiniteTextIsNotCarriedOn()
{
    // 1.5 is exact in binary and differs from both Sharpen defaults, 1 and 0.5, so its text is
    // predictable and cannot be mistaken for a reset value.
    SharpenEffect sharpen;
    sharpen.setRadius(1.5);
    sharpen.setSigma(1.5);
    QDomDocument document;
    const QDomElement element = saved(sharpen, document);
    QCOMPARE(element.tagName(), QStringLiteral("SharpenEffect"));
    QCOMPARE(element.attributes().count(), 3);
    QCOMPARE(element.attribute(QStringLiteral("enabled")), QStringLiteral("1"));
    QCOMPARE(element.attribute(QStringLiteral("radius")), QStringLiteral("1.5"));
    QCOMPARE(element.attribute(QStringLiteral("sigma")), QStringLiteral("1.5"));

    QTest::ignoreMessage(QtDebugMsg, "SharpenEffectproperty was not saved: \"radius\"");
    SharpenEffect read;
    read.initFromNode(elementFrom(QStringLiteral("<SharpenEffect enabled=\"1\" radius=\"nan\" sigma=\"1.5\"/>")),
                      Storable::SaveModeDocument);
    QCOMPARE(read.radius(), 1.0);
    QDomDocument again;
    QCOMPARE(saved(read, again).attribute(QStringLiteral("radius")), QStringLiteral("1"));
}

// Follows what a setter does with the undo stack: nothing for an unchanged value, one command for
// a change, and no command while the stack is locked. The counts build on each other, so the order
// of the steps matters.
void TestEffectModel::setterProtocol()
{
    UndoableTree tree;
    tree.container->append(createEffect(QStringLiteral("BlurEffect")));
    auto* blur = qobject_cast<BlurEffect*>(tree.container->effects().at(0));
    // Drops whatever the append recorded, so the counts below start at zero.
    tree.stack()->clear();

    // These are the values the effect already has. The int 25 is converted to the double of the
    // property before it is compared, so it records nothing either.
    blur->setRadius(10);
    blur->setProperty("sigma", 25);
    blur->setEnabled(true);
    QCOMPARE(tree.stack()->count(), 0);

    blur->setSigma(kNaN);
    QCOMPARE(tree.stack()->count(), 1);
    // A NaN never equals another one.
    blur->setSigma(kNaN);
    QCOMPARE(tree.stack()->count(), 2);

    tree.stack()->clear();
    // Leaving NaN for 0 is a real change and is recorded, hence the second clear before the same 0
    // is set again. 0 lies below the table minimum of 0.01 and is stored all the same: the setter
    // does not clamp to the table range.
    blur->setSigma(0);
    tree.stack()->clear();
    blur->setSigma(0);
    QCOMPARE(tree.stack()->count(), 0);
    blur->setSigma(2);
    QCOMPARE(tree.stack()->count(), 1);
    QCOMPARE(tree.stack()->text(0), QStringLiteral("Sigma changed"));
    tree.stack()->undo();
    QCOMPARE(blur->sigma(), 0.0);
    tree.stack()->redo();
    QCOMPARE(blur->sigma(), 2.0);
    // Undo and redo assign the value without pushing a command of their own.
    QCOMPARE(tree.stack()->count(), 1);

    blur->setEnabled(false);
    QCOMPARE(tree.stack()->count(), 2);
    QCOMPARE(tree.stack()->text(1), QStringLiteral("ImageEffect enabled changed"));
    QVERIFY(!blur->enabled());
    tree.stack()->undo();
    QVERIFY(blur->enabled());

    // A locked stack: assigned and reported, nothing recorded.
    QList<PropertyKeyType> reported;
    // The connection is made on the root while the change happens in the blur, so this also shows
    // that changes inside the tree are passed up to the root with the key of the property.
    connect(&tree.root, &PropertyObserver::propertyDidChange, this,
            [&](PropertyObserver*, PropertyKeyType key, QVariant, QVariant) { reported.append(key); });
    tree.root.lockUndoStack();
    blur->setRadius(33);
    tree.root.unlockUndoStack();
    QCOMPARE(blur->radius(), 33.0);
    QCOMPARE(tree.stack()->count(), 2);
    QCOMPARE(reported.size(), 1);
    // Wrapped in QByteArray so that the text of the key is compared.
    QCOMPARE(QByteArray(reported.at(0)), QByteArray("radius"));
}

void TestEffectModel::undoTexts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const QList<QStringList> rows = {
        {"SharpenEffect", "radius", "Radius changed"},        {"SharpenEffect", "sigma", "Sigma changed"},
        {"EdgeEffect", "radius", "Radius changed"},           {"CharcoilEffect", "radius", "Radius changed"},
        {"CharcoilEffect", "sigma", "Sigma changed"},         {"GaussianBlurEffect", "width", "Width changed"},
        {"GaussianBlurEffect", "sigma", "Sigma changed"},     {"GammaCorrectionRGBEffect", "red", "Red changed"},
        {"GammaCorrectionRGBEffect", "green", "Green changed"}, {"GammaCorrectionRGBEffect", "blue", "Blue changed"},
        {"GammaCorrectionEffect", "gamma", "Gamma changed"},  {"ImageCorrectionEffect", "brightness", "Brightness changed"},
        {"ImageCorrectionEffect", "contrast", "Contrast changed"},
        {"ImageCorrectionEffect", "saturation", "Saturation changed"},
        {"SepiaEffect", "treshhold", "Treshhold changed"},    {"BlueskyEffect", "opacity", "Opacity changed"},
        {"BlueskyEffect", "position", "Position changed"},    {"BlueskyEffect", "transition", "Transition changed"},
        {"SunshineEffect", "sunlight", "Sunlight changed"},   {"SunshineEffect", "strength", "Intensity changed"},
        {"NegateEffect", "enabled", "ImageEffect enabled changed"},
    };
    for (const QStringList& row : rows) {
        // 0.625 is exact in binary, lies within the range of each parameter listed here and equals
        // none of their defaults, so the setter always sees a change. Effects start enabled, so
        // that flag is set to false.
        const QVariant value = row.at(1) == QLatin1String("enabled") ? QVariant(false) : QVariant(0.625);
        QTest::newRow(qPrintable(row.at(0) + QLatin1Char(' ') + row.at(1)))
            << row.at(0) << row.at(1).toLatin1() << value << row.at(2);
    }
    // Kept out of the list above because its value is a bool. The text is matched exactly as it
    // stands.
    QTest::newRow("ImageCorrectionEffect autoCorrect")
        << "ImageCorrectionEffect" << QByteArray("autoCorrect") << QVariant(true) << "AutoCorrection changend";
}

void TestEffectModel::undoTexts()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    UndoableTree tree;
    tree.container->append(createEffect(className));
    ImageEffect* effect = tree.container->effects().at(0);
    tree.stack()->clear();
    // Read from the effect and not from the table, so the check after undo also works for enabled,
    // which is no table parameter.
    const QVariant before = effect->property(property.constData());

    // setProperty() returns true only for a declared property; an unknown name would become a
    // dynamic property and give false. A misspelt name in the data is caught here.
    QVERIFY(effect->setProperty(property.constData(), value));
    QCOMPARE(tree.stack()->count(), 1);
    QCOMPARE(tree.stack()->text(0), text);
    QCOMPARE(effect->property(property.constData()), value);
    tree.stack()->undo();
    QCOMPARE(effect->property(property.constData()), before);
}

// Unlike the numeric parameters and enabled, the list of eyes is assigned without an undo command.
void TestEffectModel::redEyesIsAPlainAssignment()
{
    UndoableTree tree;
    tree.container->append(createEffect(QStringLiteral("RedEyeRemovalEffect")));
    auto* effect = qobject_cast<RedEyeRemovalEffect*>(tree.container->effects().at(0));
    QVERIFY(effect);
    tree.stack()->clear();

    RedEye eye;
    eye.init(QRectF(0.25, 0.5, 0.1, 0.2), 0.5);
    QVERIFY(effect->setProperty("redEyes", QVariant::fromValue(QList<RedEye*>{&eye})));
    QCOMPARE(effect->redEyes(), QList<RedEye*>{&eye});
    QCOMPARE(tree.stack()->count(), 0);
    QVERIFY(effect->hasNormalizedOffsetValues());
    QCOMPARE(effect->dump(), QStringLiteral("RedEyeRemovalEffect:: RedEye(QRectF(0.25, 0.5, 0.1, 0.2), 0.5)"));
    // The eye is a local declared after the tree and so is destroyed before it. Emptying the list
    // keeps the effect from holding a pointer to an eye that is gone.
    effect->setRedEyes({});
}

void TestEffectModel::parameterQueries()
{
    const auto blur = makeEffect(QStringLiteral("BlurEffect"));
    // 25 is held as an int default and compares equal to the double 25.
    QVERIFY(!blur->hasNonDefaultValue("sigma"));
    QVERIFY(!blur->hasNonDefaultValue("radius"));
    // BlurEffect has no width. An unknown name counts as unchanged and is not an error.
    QVERIFY(!blur->hasNonDefaultValue("width"));
    QVERIFY(!blur->hasNonDefaultValue());
    blur->setProperty("sigma", 24.5);
    QVERIFY(blur->hasNonDefaultValue("sigma"));
    QVERIFY(!blur->hasNonDefaultValue("radius"));
    QVERIFY(blur->hasNonDefaultValue());
    QVERIFY(blur->hasParameters());

    const ImageEffectValueSpec radius = blur->valueSpecForProperty("radius");
    QCOMPARE(QByteArray(radius.propertyName), QByteArray("radius"));
    QCOMPARE(radius.maximum.toDouble(), 90.0);
    // enabled is a property of the effect but not a parameter in its table, so it is not found,
    // just like a name that does not exist. The answer is a spec with a null name, invalid values
    // and widget type 0.
    for (const char* name : {"x", "enabled", ""}) {
        const ImageEffectValueSpec none = blur->valueSpecForProperty(name);
        QCOMPARE(none.propertyName, nullptr);
        QVERIFY(none.displayName.isEmpty());
        QVERIFY(!none.minimum.isValid());
        QVERIFY(!none.defaultValue.isValid());
        QVERIFY(!none.maximum.isValid());
        QCOMPARE(none.widgetType, 0);
    }
    QCOMPARE(blur->valueSpecForProperty(nullptr).propertyName, nullptr);

    // Without parameters there is nothing that could differ from a default, so whether this effect
    // modifies the image depends on enabled alone.
    const auto negate = makeEffect(QStringLiteral("NegateEffect"));
    QVERIFY(!negate->hasParameters());
    QVERIFY(!negate->hasNonDefaultValue());
    QVERIFY(negate->modifiesImage());
    negate->setEnabled(false);
    QVERIFY(!negate->modifiesImage());

    QVERIFY(makeEffect(QStringLiteral("BlueskyEffect"))->hasNormalizedOffsetValues());
    QVERIFY(!blur->hasNormalizedOffsetValues());
}

void TestEffectModel::cloneAndEquality()
{
    for (const QString& name : allEffectClasses()) {
        const auto effect = makeEffect(name);
        effect->setEnabled(false);
        // The maximum differs from the default for every parameter in the table, so a clone that
        // merely applied the defaults would be noticed.
        for (const ImageEffectValueSpec& value : effect->spec().values)
            effect->setValue(value, value.maximum);
        const std::unique_ptr<ImageEffect> copy(effect->clone());
        QVERIFY2(copy, qPrintable(name));
        QCOMPARE(copy->className(), name);
        // The clone belongs to nobody yet, so the caller has to delete it, here through the smart
        // pointer.
        QVERIFY(copy->parent() == nullptr);
        QVERIFY(!copy->enabled());
        for (const ImageEffectValueSpec& value : effect->spec().values)
            QCOMPARE(copy->value(value), effect->value(value));
        QVERIFY(*copy == *effect);
        QCOMPARE(copy->effectHashValueData(), effect->effectHashValueData());

        // Equality covers the enabled flag too. It is put back before the next step, so that the
        // parameter is then the only difference.
        copy->setEnabled(true);
        QVERIFY(*copy != *effect);
        copy->setEnabled(false);
        if (copy->hasParameters()) {
            const ImageEffectValueSpec first = copy->spec().values.at(0);
            // Moves one value from its maximum to its minimum, for the blur radius from 90 to
            // 0.01. Equality and hash data must both notice.
            copy->setValue(first, first.minimum);
            QVERIFY2(*copy != *effect, qPrintable(name));
            QVERIFY(copy->effectHashValueData() != effect->effectHashValueData());
        }
    }

    // The blur ignores its sigma when it runs, yet the two are different effects.
    const auto soft = makeEffect(QStringLiteral("BlurEffect"));
    const auto hard = makeEffect(QStringLiteral("BlurEffect"));
    soft->setProperty("sigma", 10.0);
    hard->setProperty("sigma", 40.0);
    QVERIFY(*soft != *hard);
    QVERIFY(soft->effectHashValueData() != hard->effectHashValueData());

    // Same values, other class.
    const auto sharpen = makeEffect(QStringLiteral("SharpenEffect"));
    const auto blur = makeEffect(QStringLiteral("BlurEffect"));
    // Sharpen is given 10 and 25, the defaults of the blur it is compared with.
    sharpen->setProperty("radius", 10.0);
    sharpen->setProperty("sigma", 25.0);
    QVERIFY(*sharpen != *blur);
    QVERIFY(*makeEffect(QStringLiteral("NegateEffect")) == *makeEffect(QStringLiteral("NegateEffect")));
}

// The numbers in the expected texts are the table defaults, because dumpTexts() makes each effect
// fresh and changes nothing. Changing a default there means changing its text here.
void TestEffectModel::dumpTexts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("dump");
    QTest::newRow("blur") << "BlurEffect" << "BlurEffect::blur(10, 25)";
    QTest::newRow("sharpen") << "SharpenEffect" << "SharpenEffect::sharpen(1, 0.5)";
    QTest::newRow("enhance") << "EnhanceEffect" << "EnhanceEffect::enhance()";
    QTest::newRow("edge") << "EdgeEffect" << "EdgeEffect::edge(0)";
    QTest::newRow("equalize") << "EqualizeEffect" << "EqualizeEffect::equalize()";
    QTest::newRow("charcoil") << "CharcoilEffect" << "CharcoilEffect::charcoil(1, 0.5)";
    QTest::newRow("gaussian") << "GaussianBlurEffect" << "GaussianBlurEffect::gaussian blur(1, 0.5)";
    QTest::newRow("gamma rgb") << "GammaCorrectionRGBEffect"
                               << "GammaCorrectionRGBEffect::gamme correction RGB(0.5, 0.5, 0.5)";
    QTest::newRow("gamma") << "GammaCorrectionEffect" << "GammaCorrectionEffect::gamme correction (0.5)";
    QTest::newRow("negate") << "NegateEffect" << "NegateEffect::negate (0)";
    QTest::newRow("sepia") << "SepiaEffect" << "SepiaEffect::Sepia (0.85)";
    QTest::newRow("bluesky") << "BlueskyEffect" << "BlueskyEffect::opacity=80 position=50 transition=50";
    QTest::newRow("sunshine") << "SunshineEffect" << "SunshineEffect::sunlight=25 intensity=30";
    // A new red eye effect already contains one eye. It is centred on the image in normalized
    // coordinates: 0.475 plus half of 0.05 is 0.5 in both directions.
    QTest::newRow("red eye, the default eye") << "RedEyeRemovalEffect"
                                              << "RedEyeRemovalEffect:: RedEye(QRectF(0.475, 0.475, 0.05, 0.05), 0.5)";
    // These effects dump nothing but their class name, ImageCorrectionEffect included, although it
    // has parameters.
    for (const char* name : {"ToasterEffect", "GothamEffect", "NashvilleEffect", "LomoEffect", "KelvinEffect",
                             "TiltShiftEffect", "GreyscaleEffect", "ImageCorrectionEffect"})
        QTest::newRow(name) << name << name;
}

void TestEffectModel::dumpTexts()
{
    QFETCH(QString, className);
    QFETCH(QString, dump);
    QCOMPARE(makeEffect(className)->dump(), dump);
}

// Being enabled is not enough for this effect: with all values at their defaults it leaves the
// image alone, unlike NegateEffect in parameterQueries().
void TestEffectModel::imageCorrectionModifiesOnlyAwayFromDefaults()
{
    const auto correction = makeEffect(QStringLiteral("ImageCorrectionEffect"));
    QVERIFY(!correction->modifiesImage());
    correction->setEnabled(false);
    QVERIFY(!correction->modifiesImage());
    // A changed value does not count while the effect is disabled; it takes effect as soon as
    // enabled is set again.
    correction->setProperty("contrast", 12.0);
    QVERIFY(!correction->modifiesImage());
    correction->setEnabled(true);
    QVERIFY(correction->modifiesImage());
    // Contrast goes back to its default first, so that autoCorrect alone has to give the answer.
    correction->setProperty("contrast", 0.0);
    correction->setProperty("autoCorrect", true);
    QVERIFY(correction->hasNonDefaultValue("autoCorrect"));
    QVERIFY(correction->modifiesImage());
}

void TestEffectModel::imageCorrectionModifiesAsItsValuesCompare_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("modifies");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The smallest positive double. Expecting true for it demands an exact comparison, as one with
    // a tolerance would take it for 0.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The null property name tells the test to set nothing.
    QTest::newRow("all at their defaults") << QString() << QVariant() << false;
    QTest::newRow("auto correction") << QStringLiteral("autoCorrect") << QVariant(true) << true;
    QTest::newRow("auto correction off") << QStringLiteral("autoCorrect") << QVariant(false) << false;
    for (const char* name : {"brightness", "contrast", "saturation"}) {
        const QString property = QString::fromLatin1(name);
        QTest::addRow("%s lowest", name) << property << QVariant(-100.0) << true;
        QTest::addRow("%s highest", name) << property << QVariant(100.0) << true;
        QTest::addRow("%s tiny", name) << property << QVariant(tiny) << true;
        // -0.0 equals 0.0 in floating point although the sign bit differs, so it counts as the
        // default. NaN in the next row equals nothing and counts as a change.
        QTest::addRow("%s negative zero", name) << property << QVariant(-0.0) << false;
        QTest::addRow("%s not a number", name) << property << QVariant(nan) << true;
    }
}

// The answer every paint asks for agrees with the general comparison of each value with its
// default, on the edges of the number too.
void TestEffectModel::imageCorrectionModifiesAsItsValuesCompare()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, modifies);
    const auto correction = makeEffect(QStringLiteral("ImageCorrectionEffect"));
    if (!property.isEmpty())
        QVERIFY(correction->setProperty(property.toLatin1().constData(), value));
    // Both questions are put to the same effect, so a shortcut in modifiesImage() that strays from
    // the general comparison fails here.
    QCOMPARE(correction->hasNonDefaultValue(), modifies);
    QCOMPARE(correction->modifiesImage(), modifies);
    // Disabling overrides every value, NaN included.
    correction->setEnabled(false);
    QVERIFY(!correction->modifiesImage());
}

// qExec() returns 0 when all tests passed and otherwise counts the failures, which main() adds to
// those of the other suites.
int runEffectModelTests(int argc, char** argv)
{
    TestEffectModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectmodel.moc"
