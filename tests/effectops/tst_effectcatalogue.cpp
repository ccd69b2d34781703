/*
 * Checks the effects that run through ImageMagick, mainly by applying each one to a picture and
 * comparing it with what the convert command makes of the same file. Further tests cover
 * parameters: neutral defaults, the mapping from percent to factor, and values from a document
 * that exceed their range. initTestCase() writes the input picture first, and the command-line
 * comparison depends on it. testPattern() seeds its noise with a constant, so repeated calls in
 * one run give the same picture and tests can call it again instead of keeping a copy.
 */
#include "EffectOpsTests.h"

#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

class TestEffectCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the tests; if it fails, none of them run.
    void initTestCase();
    void operationsMatchTheCommandLine_data();
    void operationsMatchTheCommandLine();
    void blurSigmaIsStoredButNotUsed();
    void correctionAtDefaultsLeavesTheImage_data();
    void correctionAtDefaultsLeavesTheImage();
    void percentAdjust_data();
    void percentAdjust();
    void valuesOutsideTheRangeAreHeldInside_data();
    void valuesOutsideTheRangeAreHeldInside();
    void libraryErrorsReachTheCaller();

private:
    // Holds pattern.png, the input, and peer.png and ours.png, which each comparison row
    // overwrites. The folder is deleted together with the test object.
    QTemporaryDir mFolder;
    QString mInput;
};

void TestEffectCatalogue::initTestCase()
{
    QVERIFY(mFolder.isValid());
    mInput = mFolder.filePath(QStringLiteral("pattern.png"));
    // PNG is lossless, so both sides start from exactly the pixels of testPattern().
    QVERIFY(testPattern().save(mInput));
}

void TestEffectCatalogue::operationsMatchTheCommandLine_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("tolerance");

    // Splits at every space, so an option value that itself contains a space cannot be written
    // this way.
    auto options = [](const QString& text) { return text.split(QLatin1Char(' ')); };
    QTest::newRow("negate, all channels") << "NegateEffect" << QVariantMap() << options("-negate") << 0;
    QTest::newRow("equalize") << "EqualizeEffect" << QVariantMap() << options("-equalize") << 0;
    QTest::newRow("enhance") << "EnhanceEffect" << QVariantMap() << options("-enhance") << 0;
    QTest::newRow("gamma") << "GammaCorrectionEffect" << QVariantMap{{"gamma", 0.8}} << options("-gamma 0.8") << 0;
    QTest::newRow("gamma per channel") << "GammaCorrectionRGBEffect"
                                       << QVariantMap{{"red", 0.5}, {"green", 0.7}, {"blue", 0.9}}
                                       << options("-gamma 0.5,0.7,0.9") << 0;
    QTest::newRow("sharpen") << "SharpenEffect" << QVariantMap{{"radius", 1.0}, {"sigma", 0.5}}
                             << options("-sharpen 1x0.5") << 0;
    // The effect is given sigma 40 but must match a blur with sigma 1.
    QTest::newRow("blur, sigma always 1") << "BlurEffect" << QVariantMap{{"radius", 3.0}, {"sigma", 40.0}}
                                          << options("-blur 3x1") << 0;
    QTest::newRow("gaussian blur") << "GaussianBlurEffect" << QVariantMap{{"width", 2.0}, {"sigma", 0.8}}
                                   << options("-gaussian-blur 2x0.8") << 0;
    QTest::newRow("edge") << "EdgeEffect" << QVariantMap{{"radius", 2.0}} << options("-edge 2") << 0;
    QTest::newRow("charcoal") << "CharcoilEffect" << QVariantMap{{"radius", 1.0}, {"sigma", 0.5}}
                              << options("-charcoal 1x0.5") << 0;
    // execute() covers just the normalize and contrast part of this effect; its colour toning
    // happens in executeBlitz() and is tested in tst_blitzeffects.cpp.
    QTest::newRow("sepia, its image step") << "SepiaEffect" << QVariantMap() << options("-normalize -contrast") << 0;
    QTest::newRow("correction, auto") << "ImageCorrectionEffect" << QVariantMap{{"autoCorrect", true}}
                                      << options("-normalize") << 0;
    // Brightness becomes a gamma between 0.6 and 2.3 with 1.0 in the middle: -50 goes half way
    // down, 1.0 - 0.5 * 0.4 = 0.8. The percentAdjust test checks the same mapping by itself.
    QTest::newRow("correction, brightness -50 is gamma 0.8")
        << "ImageCorrectionEffect" << QVariantMap{{"brightness", -50.0}} << options("-gamma 0.8") << 0;
    QTest::newRow("correction, brightness 100 is gamma 2.3")
        << "ImageCorrectionEffect" << QVariantMap{{"brightness", 100.0}} << options("-gamma 2.3") << 0;
    QTest::newRow("correction, contrast 50") << "ImageCorrectionEffect" << QVariantMap{{"contrast", 50.0}}
                                             << options("-brightness-contrast 0x50") << 0;
    // Saturation is added to the neutral 100 of -modulate, so -100 gives 0 and the 50 in the next
    // row gives 150.
    QTest::newRow("correction, saturation -100 is none")
        << "ImageCorrectionEffect" << QVariantMap{{"saturation", -100.0}} << options("-modulate 100,0,100") << 0;
    // These steps do not commute, so this row fixes their order as well as their values:
    // normalize, gamma, contrast, saturation.
    QTest::newRow("correction, all in order")
        << "ImageCorrectionEffect"
        << QVariantMap{{"autoCorrect", true}, {"brightness", -50.0}, {"contrast", 50.0}, {"saturation", 50.0}}
        << options("-normalize -gamma 0.8 -brightness-contrast 0x50 -modulate 100,150,100") << 0;
}

void TestEffectCatalogue::operationsMatchTheCommandLine()
{
    QFETCH(QString, className);
    QFETCH(QVariantMap, values);
    QFETCH(QStringList, options);
    QFETCH(int, tolerance);
    // Without the command there is nothing to compare with, so the row is skipped, not failed.
    if (peerConvert().isEmpty())
        QSKIP("the convert command of the imagemagick package is not installed");

    const QImage expected = runPeer(mInput, options, mFolder.filePath(QStringLiteral("peer.png")));
    // runPeer() gives a null image on a timeout or a non-zero exit code, which is reported here
    // and not as a pixel difference.
    QVERIFY(!expected.isNull());

    std::unique_ptr<ImageEffect> effect = makeEffect(className, values);
    QVERIFY(effect);
    Magick::Image image(mInput.toStdString());
    effect->execute(image, 1.0);
    // Written the way the command writes its result, so both pass the same 8-bit reduction.
    const QString oursPath = mFolder.filePath(QStringLiteral("ours.png"));
    image.depth(8);
    image.write(oursPath.toStdString());
    const QImage ours = QImage(oursPath).convertToFormat(QImage::Format_ARGB32);
    // Guards against an effect that does nothing. QImage treats different formats as unequal, so
    // the conversion to ARGB32 above is needed for this check to mean anything.
    QVERIFY(ours != testPattern());
    // Tolerance is 0 in every row, so the match must be exact; images of different size give -1
    // and fail too.
    QCOMPARE(maxChannelDifference(ours, expected), tolerance);
}

void TestEffectCatalogue::blurSigmaIsStoredButNotUsed()
{
    std::unique_ptr<ImageEffect> soft = makeEffect("BlurEffect", {{"radius", 4.0}, {"sigma", 10.0}});
    std::unique_ptr<ImageEffect> hard = makeEffect("BlurEffect", {{"radius", 4.0}, {"sigma", 40.0}});
    Magick::Image first = toEffectImage(testPattern());
    Magick::Image second = toEffectImage(testPattern());
    soft->execute(first, 1.0);
    hard->execute(second, 1.0);
    QCOMPARE(maxChannelDifference(toQImage(first), toQImage(second)), 0);
    // Shows that the blur took place; two untouched images would also have been equal.
    QVERIFY(maxChannelDifference(toQImage(first), testPattern()) > 0);

    // Although the pictures match, the stored sigma still counts in comparison and hash, so
    // effects that differ only in sigma are distinct. This line must come before the release()
    // calls, which leave both pointers null.
    QVERIFY(*soft != *hard);
    ImageEffectContainer softList;
    ImageEffectContainer hardList;
    softList.appendWithoutUndo(soft.release());
    hardList.appendWithoutUndo(hard.release());
    QVERIFY(!softList.effectHash().isEmpty());
    QVERIFY(softList.effectHash() != hardList.effectHash());
}

void TestEffectCatalogue::correctionAtDefaultsLeavesTheImage_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

// At its defaults the effect must report that it modifies nothing, whether enabled or not, and
// execute() must agree with that. The zero difference also requires the conversion to
// Magick::Image and back to be lossless.
void TestEffectCatalogue::correctionAtDefaultsLeavesTheImage()
{
    QFETCH(bool, enabled);
    std::unique_ptr<ImageEffect> effect = makeEffect("ImageCorrectionEffect", {{"enabled", enabled}});
    QVERIFY(!effect->modifiesImage());
    Magick::Image image = toEffectImage(testPattern());
    effect->execute(image, 1.0);
    QCOMPARE(maxChannelDifference(toQImage(image), testPattern()), 0);
}

void TestEffectCatalogue::percentAdjust_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Two straight lines meet at 0: below it the result runs from 0.6 to 1.0, above it from 1.0 to
    // 2.3. So 50 gives 1.0 + 0.5 * 1.3 = 1.65, and NaN counts as the middle.
    QTest::newRow("-100") << -100.0 << 0.6;
    QTest::newRow("-50") << -50.0 << 0.8;
    QTest::newRow("0") << 0.0 << 1.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("50") << 50.0 << 1.65;
    QTest::newRow("100") << 100.0 << 2.3;
}

void TestEffectCatalogue::percentAdjust()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(ImageCorrectionEffect::percentAdjust(value, 0.6, 1.0, 2.3), expected);
}

void TestEffectCatalogue::valuesOutsideTheRangeAreHeldInside_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QVariantMap>("appliedAs");

    // Each row pairs attribute text, as a document would hold it, with the values that must take
    // effect: radius 1e9 acts as 90, while sigma 1 lies within its range and stays.
    QTest::newRow("blur radius 1e9 from a file") << "BlurEffect" << "radius=1e9 sigma=1"
                                                 << QVariantMap{{"radius", 90.0}, {"sigma", 1.0}};
    QTest::newRow("negative sharpen") << "SharpenEffect" << "radius=-7 sigma=99"
                                      << QVariantMap{{"radius", 0.0}, {"sigma", 5.0}};
    QTest::newRow("gamma above one") << "GammaCorrectionEffect" << "gamma=12" << QVariantMap{{"gamma", 1.0}};
    QTest::newRow("contrast beyond 100") << "ImageCorrectionEffect" << "contrast=1e300"
                                         << QVariantMap{{"contrast", 100.0}};
}

void TestEffectCatalogue::valuesOutsideTheRangeAreHeldInside()
{
    QFETCH(QString, className);
    QFETCH(QString, attributes);
    QFETCH(QVariantMap, appliedAs);

    QDomDocument document;
    QDomElement element = document.createElement(className);
    for (const QString& pair : attributes.split(QLatin1Char(' '))) {
        const QStringList parts = pair.split(QLatin1Char('='));
        element.setAttribute(parts.at(0), parts.at(1));
    }
    std::unique_ptr<ImageEffect> read(dynamic_cast<ImageEffect*>(Storable::construct(className)));
    // Reads the raw values through the document path, while the reference below gets the in-range
    // values as properties. Equal pictures then show that the limit is applied.
    read->initFromNode(element, Storable::SaveModeDocument);
    std::unique_ptr<ImageEffect> reference = makeEffect(className, appliedAs);

    Magick::Image image = toEffectImage(testPattern(QSize(24, 16)));
    // Magick++ images share pixels until one is changed, so running the effect on one leaves the
    // other as it was.
    Magick::Image expected = image;
    read->execute(image, 1.0);
    reference->execute(expected, 1.0);
    QCOMPARE(maxChannelDifference(toQImage(image), toQImage(expected)), 0);

    // What the file said stays, for the next save.
    QDomElement saved = document.createElement(className);
    read->saveToNode(saved, Storable::SaveModeDocument);
    for (const QString& pair : attributes.split(QLatin1Char(' '))) {
        const QStringList parts = pair.split(QLatin1Char('='));
        // Compared as numbers because the saved text may be formatted differently, for instance
        // 1e+09 for 1e9.
        QCOMPARE(saved.attribute(parts.at(0)).toDouble(), parts.at(1).toDouble());
    }
}

void TestEffectCatalogue::libraryErrorsReachTheCaller()
{
    // An image without pixels makes the library throw; the render chain catches it and fails the step.
    std::unique_ptr<ImageEffect> effect = makeEffect("SharpenEffect");
    Magick::Image empty;
    // Stays false if execute() returns normally, so a swallowed error fails the test. The handler
    // takes Magick::Error alone; a Magick::Warning is a separate class and would not be caught.
    bool thrown = false;
    try {
        effect->execute(empty, 1.0);
    } catch (const Magick::Error&) {
        thrown = true;
    }
    QVERIFY(thrown);
}

int runEffectCatalogueTests(int argc, char** argv)
{
    TestEffectCatalogue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectcatalogue.moc"
