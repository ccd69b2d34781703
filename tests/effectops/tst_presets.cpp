/*
 * Tests preset lists and the automatic image enhancement, which meet in one settings store.
 * Effects are built by class name, grouped into containers, written as XML and read back; a text
 * that cannot be read must give an empty list and a message, and stored bytes of that kind must
 * survive the next write. Enhancement values come from fixed defaults, from the store or from
 * JSON, and ImageManager applies them. rawSettings() lets a test plant and inspect stored values
 * directly, and init() removes them before each test and data row.
 */
#include "EffectOpsTests.h"

#include "app/UserDefault.h"
#include "images/ImageCacheKey.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {

// Function names as they open the logged messages, filled into the expected texts through arg().
// The comparison is exact, so they must match down to the parameter types.
const char kLoad[] = "static ImageEffectContainerList ImageEffectFactory::loadEffectContainerList(const QByteArray &, bool, bool)";
const char kSave[] = "static QByteArray ImageEffectFactory::saveEffectContainerList(const ImageEffectContainerList &)";

QStringList names(const ImageEffectContainerList& list)
{
    QStringList result;
    for (const ImageEffectContainer& container : list)
        result << container.name();
    return result;
}

QStringList classNames(const ImageEffectContainer& container)
{
    QStringList result;
    for (const ImageEffect* effect : container.effects())
        result << effect->className();
    return result;
}

// The store the settings layer writes to, read and written here without it.
QSettings& rawSettings()
{
    // Built at the first call, not at program start: a default QSettings takes its location from
    // the organization and application names, which main() sets beforehand.
    static QSettings settings;
    return settings;
}

// Without a class name the container holds no effect and is saved as a single tag with a name.
ImageEffectContainer namedContainer(const QString& name, const QString& effectClass = QString())
{
    ImageEffectContainer container(false, name);
    if (!effectClass.isEmpty())
        container.appendWithoutUndo(ImageEffectFactory::createEffect(effectClass));
    return container;
}

// Well-formed XML, so parsing succeeds; reading stops at the effect tag, for which there is no
// class. This keeps the case apart from broken text.
const QByteArray kUnreadable =
    "<Presets><ImageEffectContainer name=\"From a newer version\"><FutureEffect enabled=\"1\"/></ImageEffectContainer></Presets>";

} // namespace

class TestPresets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createEffect_data();
    void createEffect();
    void builtInPresets();
    void customPresetHoldsTenDisabledEffects();
    void userPresetsFollowTheBuiltInOnes();
    void userListNaming_data();
    void userListNaming();
    void savedForms();
    void saveAndReadBack();
    void unreadableTexts_data();
    void unreadableTexts();
    void unreadablePresetsAreKeptOnWrite_data();
    void unreadablePresetsAreKeptOnWrite();
    void enhancementDefaults();
    void enhancementParse_data();
    void enhancementParse();
    void automaticEnhancementReadsTheSettings();
};

void TestPresets::init()
{
    // QTest calls this before each test function and each data row. A test that plants another key
    // must add it here, or the value reaches the next test.
    rawSettings().remove(QStringLiteral("userEffectPresets"));
    rawSettings().remove(QStringLiteral("userEffectPresetsUnread"));
    for (const char* key : {"enhancementBrightness", "enhancementSaturation", "enhancementContrast",
                            "enhancementAutocorrection", "enhancementRadius", "enhancementSigma"})
        rawSettings().remove(QLatin1String(key));
    rawSettings().sync();
}

void TestPresets::createEffect_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("isEffect");
    QTest::newRow("an effect") << "SharpenEffect" << true;
    QTest::newRow("red eye") << "RedEyeRemovalEffect" << true;
    // A name that can be built is not enough: the created object must also be an effect, otherwise
    // nothing is returned.
    QTest::newRow("a model class that is not an effect") << "Sheet" << false;
    QTest::newRow("an eye, not an effect") << "RedEye" << false;
    QTest::newRow("unknown") << "NoSuchEffect" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPresets::createEffect()
{
    QFETCH(QString, className);
    QFETCH(bool, isEffect);
    // A class that builds but is no effect is freed again (the sanitizer run shows a leak).
    std::unique_ptr<ImageEffect> effect(ImageEffectFactory::createEffect(className));
    QCOMPARE(bool(effect), isEffect);
    // Done for the four rows that give no effect; the rest would dereference null.
    if (!effect)
        return;
    QVERIFY(effect->enabled());
    QVERIFY(!effect->hasNonDefaultValue());
    QCOMPARE(effect->thread(), QCoreApplication::instance()->thread());
}

void TestPresets::builtInPresets()
{
    const ImageEffectContainerList presets = ImageEffectFactory::effectPresets();
    // The order matters: the checks below go by index, 2 for Sepia and 10 for Sharpen Strong.
    QCOMPARE(names(presets), QStringList({"Original", "Custom", "Sepia", "Toaster", "Gotham", "Nashville", "Lomo",
                                          "Kelvin", "Greyscale", "Sharpen Soft", "Sharpen Strong"}));
    for (const ImageEffectContainer& container : presets)
        QVERIFY(container.isGlobal());
    QVERIFY(presets.at(0).effects().isEmpty());
    QCOMPARE(classNames(presets.at(2)), QStringList{"SepiaEffect"});
    // Properties are looked up by text, so the spelling counts: an unknown name gives an invalid
    // value that reads as 0 and fails the comparison.
    QCOMPARE(presets.at(2).effects().at(0)->property("treshhold").toDouble(), 0.8);
    QCOMPARE(presets.at(10).effects().at(0)->property("radius").toDouble(), 3.5);
    QCOMPARE(presets.at(10).effects().at(0)->property("sigma").toDouble(), 3.5);
    // Starts at 2, because Original at 0 has no effect that at(0) could return and Custom at 1
    // holds disabled ones.
    for (int i = 2; i < presets.size(); ++i)
        QVERIFY(presets.at(i).effects().at(0)->enabled());

    QVERIFY(ImageEffectFactory::allEffects().isEmpty());

    // The file itself: no declaration in front of the root.
    QFile file(QStringLiteral(":/effectpresets/effectpresets.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<Presets>"));
}

void TestPresets::customPresetHoldsTenDisabledEffects()
{
    const ImageEffectContainerList presets = ImageEffectFactory::effectPresets();
    const ImageEffectContainer& custom = presets.at(1);
    // A mismatch ends the test here, so the cast of index 2 below always meets the red eye effect.
    QCOMPARE(classNames(custom),
             QStringList({"GammaCorrectionEffect", "GammaCorrectionRGBEffect", "RedEyeRemovalEffect", "BlueskyEffect",
                          "SunshineEffect", "GreyscaleEffect", "SepiaEffect", "NegateEffect", "CharcoilEffect",
                          "EdgeEffect"}));
    for (const ImageEffect* effect : custom.effects()) {
        QVERIFY2(!effect->enabled(), qPrintable(effect->className()));
        QVERIFY2(!effect->hasNonDefaultValue(), qPrintable(effect->className()));
    }
    // Reading adds no default eye.
    QVERIFY(qobject_cast<const RedEyeRemovalEffect*>(custom.effects().at(2))->redEyes().isEmpty());
    // Ten effects are held but all are disabled, and such effects leave the hash empty.
    QVERIFY(custom.effectHash().isEmpty());
}

void TestPresets::userPresetsFollowTheBuiltInOnes()
{
    UserDefault::setUserEffectPresets({namedContainer("Mine", "NegateEffect")}, false);
    const ImageEffectContainerList presets = ImageEffectFactory::effectPresets();
    // Eleven built-in presets plus the stored one, which comes last and is not global, unlike the
    // others.
    QCOMPARE(presets.size(), 12);
    QCOMPARE(presets.last().name(), QStringLiteral("Mine"));
    QVERIFY(!presets.last().isGlobal());
    QCOMPARE(classNames(presets.last()), QStringList{"NegateEffect"});
}

void TestPresets::userListNaming_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("isGlobal");
    QTest::addColumn<bool>("wantAll");
    QTest::addColumn<QStringList>("expected");

    // The first container has no name attribute and the last an empty one; both count as unnamed.
    // The number counts unnamed containers, not positions, so the third becomes "User 2".
    const QByteArray three = "<Presets><ImageEffectContainer/><ImageEffectContainer name=\"Sepia\"/>"
                             "<ImageEffectContainer name=\"\"/></Presets>";
    // The special name is matched by case: "All" is dropped or, with wantAll, the sole one kept,
    // while "all" is an ordinary preset.
    const QByteArray withAll = "<Presets><ImageEffectContainer name=\"All\"/><ImageEffectContainer name=\"Mine\"/>"
                               "<ImageEffectContainer name=\"all\"/></Presets>";
    QTest::newRow("unnamed user presets are numbered") << three << false << false
                                                       << QStringList({"User 1", "Sepia", "User 2"});
    QTest::newRow("global presets keep empty names") << three << true << false << QStringList({"", "Sepia", ""});
    QTest::newRow("All is dropped") << withAll << false << false << QStringList({"Mine", "all"});
    QTest::newRow("only All when wanted") << withAll << false << true << QStringList{"All"};
    QTest::newRow("nested containers count too")
        << QByteArray("<Presets><Group><ImageEffectContainer name=\"Deep\"/></Group></Presets>") << false << false
        << QStringList{"Deep"};
}

void TestPresets::userListNaming()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, isGlobal);
    QFETCH(bool, wantAll);
    QFETCH(QStringList, expected);
    const ImageEffectContainerList list = ImageEffectFactory::loadEffectContainerList(data, isGlobal, wantAll);
    QCOMPARE(names(list), expected);
    for (const ImageEffectContainer& container : list)
        QCOMPARE(container.isGlobal(), isGlobal);
}

void TestPresets::savedForms()
{
    // An empty list logs a message and gives no bytes at all, not even an empty root.
    QTest::ignoreMessage(QtDebugMsg, QStringLiteral("%1 no EffectContainers to save!").arg(kSave).toUtf8().constData());
    QVERIFY(ImageEffectFactory::saveEffectContainerList({}).isEmpty());

    QCOMPARE(ImageEffectFactory::saveEffectContainerList({namedContainer("Plain")}),
             QByteArray("<Presets>\n    <ImageEffectContainer name=\"Plain\"/>\n</Presets>\n"));
    // The name is written even when empty.
    QCOMPARE(ImageEffectFactory::saveEffectContainerList({namedContainer(QString())}),
             QByteArray("<Presets>\n    <ImageEffectContainer name=\"\"/>\n</Presets>\n"));
}

void TestPresets::saveAndReadBack()
{
    ImageEffectContainer first = namedContainer("Two effects", "SharpenEffect");
    first.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("RedEyeRemovalEffect")));
    // A changed value and a disabled effect make sure that both are written; defaults alone would
    // hide a loss.
    first.effects().at(0)->setProperty("radius", 2.5);
    first.effects().at(1)->setEnabled(false);
    const ImageEffectContainerList list{first, namedContainer("Empty")};
    const QByteArray data = ImageEffectFactory::saveEffectContainerList(list);
    // The loader refuses a text that begins with a declaration, so the writer must not add one.
    QVERIFY(!data.startsWith("<?xml"));

    const ImageEffectContainerList read = ImageEffectFactory::loadEffectContainerList(data, false, false);
    QCOMPARE(read.size(), 2);
    QVERIFY(read.at(0) == list.at(0));
    QVERIFY(read.at(1) == list.at(1));
    QCOMPARE(read.at(0).effectHash(), list.at(0).effectHash());
    // Reading adds no eye of its own, so this one comes from the saved text.
    QCOMPARE(qobject_cast<const RedEyeRemovalEffect*>(read.at(0).effects().at(1))->redEyes().size(), 1);
    // Saving what was read must give the same bytes, or repeated loading and saving would let the
    // text drift.
    QCOMPARE(ImageEffectFactory::saveEffectContainerList(read), data);
}

void TestPresets::unreadableTexts_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    // Container "a" is readable, yet the whole list comes back empty: one unknown effect rejects
    // all presets, not just its own.
    QTest::newRow("unknown effect tag")
        << QByteArray("<Presets><ImageEffectContainer name=\"a\"><NegateEffect/></ImageEffectContainer>"
                      "<ImageEffectContainer name=\"b\"><FutureEffect/></ImageEffectContainer></Presets>")
        << QStringLiteral("%1 can not create effect! \"FutureEffect\"").arg(kLoad);
    QTest::newRow("a model class that is not an effect")
        << QByteArray("<Presets><ImageEffectContainer><Sheet/></ImageEffectContainer></Presets>")
        << QStringLiteral("%1 can not create effect! \"Sheet\"").arg(kLoad);
    QTest::newRow("XML declaration first")
        << QByteArray("<?xml version=\"1.0\"?><Presets><ImageEffectContainer name=\"a\"/></Presets>")
        << QStringLiteral("%1 no root node!").arg(kLoad);
    QTest::newRow("not XML") << QByteArray("<Presets><ImageEffectContainer") << QStringLiteral("%1 can not initialize DomDocument from data!").arg(kLoad);
    QTest::newRow("empty") << QByteArray() << QStringLiteral("%1 can not initialize DomDocument from data!").arg(kLoad);
}

void TestPresets::unreadableTexts()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
    QVERIFY(ImageEffectFactory::loadEffectContainerList(data, false, false).isEmpty());
}

void TestPresets::unreadablePresetsAreKeptOnWrite_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("add") << 0;
    QTest::newRow("remove") << 1;
    QTest::newRow("set") << 2;
}

void TestPresets::unreadablePresetsAreKeptOnWrite()
{
    QFETCH(int, operation);
    rawSettings().setValue(QStringLiteral("userEffectPresets"), kUnreadable);
    rawSettings().sync();
    // Add and remove read the list first; every write checks what it replaces.
    if (operation != 2)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("can not create effect!")));
    // One call covers one message. Add and remove thus announce two, for the read and for the
    // check before writing; set announces one.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("can not create effect!")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stored user effect presets can not be read")));

    const ImageEffectContainer added = namedContainer("New", "GothamEffect");
    if (operation == 0)
        UserDefault::addUserEffectPreset(added);
    else if (operation == 1)
        UserDefault::removeUserEffectPreset(added);
    else
        UserDefault::setUserEffectPresets({added}, false);
    // Whichever write ran, the unreadable bytes must now be found unchanged under a key of their
    // own.
    QCOMPARE(rawSettings().value(QStringLiteral("userEffectPresetsUnread")).toByteArray(), kUnreadable);
    if (operation != 1)
        QCOMPARE(names(UserDefault::userEffectPresets()), QStringList{"New"});

    // A later write of readable presets leaves the kept bytes alone.
    UserDefault::addUserEffectPreset(namedContainer("Later"));
    QCOMPARE(rawSettings().value(QStringLiteral("userEffectPresetsUnread")).toByteArray(), kUnreadable);
    QVERIFY(names(UserDefault::userEffectPresets()).contains(QStringLiteral("Later")));
}

void TestPresets::enhancementDefaults()
{
    // The second argument decides the source: false takes the fixed values, true looks in the
    // settings first.
    const ImageEnhancement defaults(nullptr, false);
    QCOMPARE(defaults.brightnessEnhance.brightness, 14.0);
    QCOMPARE(defaults.brightnessEnhance.saturation, 0.0);
    QCOMPARE(defaults.brightnessEnhance.contrast, 0.0);
    QCOMPARE(defaults.brightnessEnhance.autocorrection, false);
    QCOMPARE(defaults.sharpenEnhance.sigma, 1.55);
    QCOMPARE(defaults.sharpenEnhance.radius, 0.0);

    // Nothing stored yet: the settings give the same values.
    const ImageEnhancement fromEmptySettings(nullptr, true);
    QCOMPARE(fromEmptySettings.brightnessEnhance.brightness, 14.0);
    QCOMPARE(fromEmptySettings.sharpenEnhance.sigma, 1.55);

    // Two of the six keys are stored; the others fall back one by one, so sigma is still 1.55.
    rawSettings().setValue(QStringLiteral("enhancementBrightness"), 3.5);
    rawSettings().setValue(QStringLiteral("enhancementAutocorrection"), true);
    const ImageEnhancement stored(nullptr, true);
    QCOMPARE(stored.brightnessEnhance.brightness, 3.5);
    QCOMPARE(stored.brightnessEnhance.autocorrection, true);
    QCOMPARE(stored.sharpenEnhance.sigma, 1.55);
    QCOMPARE(ImageEnhancement(nullptr, false).brightnessEnhance.brightness, 14.0);
}

void TestPresets::enhancementParse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("stores");
    QTest::addColumn<QList<double>>("expected"); // brightness, saturation, contrast, autocorrection, sigma, radius

    // Members the text leaves out become 0, not their defaults: sigma ends at 0 although it starts
    // at 1.55.
    QTest::newRow("partial text resets the rest") << QByteArray(R"({"brightness":{"brightness":10},"sharpen":{"radius":2}})")
                                                  << true << QList<double>{10, 0, 0, 0, 0, 2};
    // Sigma comes before radius in the expected list, so radius 4 and sigma 5 appear as 5, 4.
    QTest::newRow("all six") << QByteArray(R"({"brightness":{"brightness":1,"saturation":2,"contrast":3,"autocorrection":true},"sharpen":{"radius":4,"sigma":5}})")
                             << true << QList<double>{1, 2, 3, 1, 5, 4};
    // A number where an object belongs and a string where a number belongs both read as 0, and the
    // result is still stored.
    QTest::newRow("members of the wrong kind") << QByteArray(R"({"brightness":7,"sharpen":{"radius":"2"}})") << true
                                               << QList<double>{0, 0, 0, 0, 0, 0};
    // Text that does not parse changes neither the object nor the store, so both show the
    // defaults.
    QTest::newRow("not JSON") << QByteArray("x") << false << QList<double>{14, 0, 0, 0, 1.55, 0};
    QTest::newRow("empty") << QByteArray() << false << QList<double>{14, 0, 0, 0, 1.55, 0};
}

void TestPresets::enhancementParse()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, stores);
    QFETCH(QList<double>, expected);
    ImageEnhancement enhancement(nullptr, false);
    enhancement.parse(json);
    // The key is missing after init(), so its presence shows that parse() wrote to the store.
    QCOMPARE(rawSettings().contains(QStringLiteral("enhancementBrightness")), stores);
    for (const ImageEnhancement& values : {ImageEnhancement(nullptr, true)}) {
        const QList<double> actual{values.brightnessEnhance.brightness, values.brightnessEnhance.saturation,
                                   values.brightnessEnhance.contrast, double(values.brightnessEnhance.autocorrection),
                                   values.sharpenEnhance.sigma, values.sharpenEnhance.radius};
        QCOMPARE(actual, expected);
    }
    const QList<double> held{enhancement.brightnessEnhance.brightness, enhancement.brightnessEnhance.saturation,
                             enhancement.brightnessEnhance.contrast, double(enhancement.brightnessEnhance.autocorrection),
                             enhancement.sharpenEnhance.sigma, enhancement.sharpenEnhance.radius};
    QCOMPARE(held, expected);
}

void TestPresets::automaticEnhancementReadsTheSettings()
{
    // An even colour: the centre pixel stands for the whole image, and sharpening finds no edge to
    // work on.
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    // The calls of enhancedImage() below pass three flags in the order keep the result, brighten,
    // sharpen.
    const ImageManager manager(nullptr);
    const auto key = [](const char* id) { return ImageCacheKey(QString::fromLatin1(id), QSize(40, 30)); };

    // Nothing stored: the default brightness 14 lightens mid grey.
    const QImage byDefault = manager.enhancedImage(key("enhance-a"), grey, false, true, false);
    QVERIFY(qGray(byDefault.pixel(20, 15)) > 135);

    // Stored values are the ones used, unless the caller hands its own.
    BrightnessEnhance darker;
    darker.brightness = -50;
    UserDefault::setEnhancementValues(darker, SharpenEnhance());
    const QImage stored = manager.enhancedImage(key("enhance-b"), grey, false, true, false);
    QVERIFY(qGray(stored.pixel(20, 15)) < 120);
    const ImageEnhancement defaults(nullptr, false);
    // The handed values win over the stored -50, so the result equals the first one.
    QCOMPARE(manager.enhancedImage(key("enhance-c"), grey, false, true, false, defaults), byDefault);
    // Sharpening a flat image changes nothing.
    QCOMPARE(manager.enhancedImage(key("enhance-d"), grey, false, false, true), grey);

    // Kept only when asked to and when a step ran; a kept result answers the key from then on.
    const ImageCacheKey kept = key("enhance-e");
    QCOMPARE(manager.enhancedImage(kept, grey, true, false, false), grey);
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::black);
    // Had grey been kept by the call before, it would come back here instead of the black image.
    QCOMPARE(manager.enhancedImage(kept, other, true, false, false), other);
    const QImage first = manager.enhancedImage(kept, grey, true, true, false);
    // Black goes in, but the key already has a result, so the image made from grey comes out.
    QCOMPARE(manager.enhancedImage(kept, other, true, true, false), first);
    // No key may stay locked once the calls have returned.
    QCOMPARE(ImageManager::_cache.mEffectImageCache.keyLockCount(), qsizetype(0));
    // Also takes the entry out of the static cache, which outlives this test.
    QVERIFY(ImageManager::_cache.mEffectImageCache.remove(kept));

    // An empty key gives a null image even with a valid source and both steps wanted.
    QVERIFY(manager.enhancedImage(ImageCacheKey(), grey, true, true, true).isNull());
}

int runPresetTests(int argc, char** argv)
{
    TestPresets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_presets.moc"
