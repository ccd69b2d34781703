/*
 * Checks the effects that work directly on QImage pixels: each test builds an input image, runs
 * one effect through executeBlitz() at scale 1.0, and inspects the pixels that come back. Expected
 * values are worked out by hand, taken from the effect's own tone table, or taken from a second
 * run on the same picture in another memory layout. The tests share no state, so they can run
 * singly or in any order.
 */
#include "EffectOpsTests.h"

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/SunshineEffect.h"

#include <QTest>

#include <cstring>
#include <vector>

namespace {

// Runs the effect in place on the caller's image. A failing QVERIFY here leaves only this helper:
// the test is marked as failed, but the caller goes on with an unchanged image.
void executeBlitz(const QString& className, const QVariantMap& values, QImage& image)
{
    std::unique_ptr<ImageEffect> effect = makeEffect(className, values);
    auto* blitz = qobject_cast<BlitzEffect*>(effect.get());
    QVERIFY(blitz);
    blitz->executeBlitz(image, 1.0);
}

} // namespace

// QtTest runs the private slots as tests; a slot ending in _data is not a test itself but fills
// the rows for the slot of the same name. Because Q_OBJECT stands in a .cpp file, the .moc include
// at the end is needed.
class TestBlitzEffects : public QObject
{
    Q_OBJECT

private slots:
    void blueskyWithoutTransition();
    void blueskyWithTransitionFadesDownwards();
    void blueskyWithoutOpacityChangesNothing();
    void sunshineWithoutLightOrStrengthChangesNothing();
    void sunshineToneTable();
    void sunshineLightWarmsTheImage();
    void sepiaOnBlackAndWhite_data();
    void sepiaOnBlackAndWhite();
    void imagesWithoutPixelsStayAsTheyAre_data();
    void imagesWithoutPixelsStayAsTheyAre();
    void rowPaddingDoesNotMatter_data();
    void rowPaddingDoesNotMatter();
};

void TestBlitzEffects::blueskyWithoutTransition()
{
    QImage image = filledImage(QSize(30, 40), Qt::white);
    executeBlitz("BlueskyEffect", {{"opacity", 80.0}, {"position", 50.0}, {"transition", 0.0}}, image);
    for (int y = 0; y < 40; ++y) {
        // Left edge, middle and right edge stand for the whole row, as the sky may not vary
        // sideways.
        for (int x : {0, 15, 29}) {
            const QColor colour = image.pixelColor(x, y);
            // Position 50 of 40 rows puts the hard edge at row 20. The sky colour (0, 159, 227) at
            // 80 % over white gives red 0.2 * 255 = 51, green 127.2 + 51 = 178 and blue 181.6 + 51
            // = 233; the tolerance of 1 below absorbs rounding.
            const QColor expected = y < 20 ? QColor(51, 178, 233) : QColor(Qt::white);
            QVERIFY2(std::abs(colour.red() - expected.red()) <= 1 && std::abs(colour.green() - expected.green()) <= 1
                         && std::abs(colour.blue() - expected.blue()) <= 1 && colour.alpha() == 255,
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(colour.name())));
        }
    }
}

void TestBlitzEffects::blueskyWithTransitionFadesDownwards()
{
    QImage image = filledImage(QSize(10, 100), Qt::white);
    executeBlitz("BlueskyEffect", {{"opacity", 100.0}, {"position", 50.0}, {"transition", 50.0}}, image);
    // The band runs from 37.5 to 62.5: full sky above, none below, darker red towards the top.
    QCOMPARE(image.pixelColor(5, 10), QColor(0, 159, 227));
    QCOMPARE(image.pixelColor(5, 90), QColor(Qt::white));
    int previous = 0;
    // Rows 30 to 69 enclose the whole band. Sky has red 0 and white has 255, so red may stay level
    // or rise from row to row but must not drop.
    for (int y = 30; y < 70; ++y) {
        const int red = image.pixelColor(5, y).red();
        QVERIFY2(red >= previous, qPrintable(QString::number(y)));
        previous = red;
    }
    // The middle row must be a real mixture; a hard edge would also pass the loop above.
    QVERIFY(image.pixelColor(5, 50).red() > 0 && image.pixelColor(5, 50).red() < 255);
}

void TestBlitzEffects::blueskyWithoutOpacityChangesNothing()
{
    const QImage original = testPattern();
    QImage image = original;
    executeBlitz("BlueskyEffect", {{"opacity", 0.0}}, image);
    QCOMPARE(maxChannelDifference(image, original), 0);
}

// Both values are set to 0 explicitly, so the result does not depend on the effect's defaults.
void TestBlitzEffects::sunshineWithoutLightOrStrengthChangesNothing()
{
    const QImage original = testPattern();
    QImage image = original;
    executeBlitz("SunshineEffect", {{"sunlight", 0.0}, {"strength", 0.0}}, image);
    QCOMPARE(maxChannelDifference(image, original), 0);
}

// The curve deepens shadows and lifts highlights, 64 to 4 and 192 to 251, while 0 and 255 stay
// fixed. It must not fall anywhere, or tones would swap their order.
void TestBlitzEffects::sunshineToneTable()
{
    std::unique_ptr<ImageEffect> effect = makeEffect("SunshineEffect", {{"strength", 100.0}});
    const std::array<int, 256> table = qobject_cast<SunshineEffect*>(effect.get())->toneTable();
    QCOMPARE(table[0], 0);
    QCOMPARE(table[64], 4);
    QCOMPARE(table[192], 251);
    QCOMPARE(table[255], 255);
    for (int i = 1; i < 256; ++i)
        QVERIFY(table[i] >= table[i - 1]);

    // The same mapping on the pixels, alpha untouched.
    QImage image(4, 1, QImage::Format_ARGB32);
    const int inputs[] = {0, 64, 192, 255};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, qRgba(inputs[x], inputs[x], inputs[x], 255));
    // Sunlight 0 leaves the tone curve as the only change, so each grey pixel must equal its table
    // entry in all three colour channels.
    executeBlitz("SunshineEffect", {{"sunlight", 0.0}, {"strength", 100.0}}, image);
    for (int x = 0; x < 4; ++x)
        QCOMPARE(image.pixel(x, 0), qRgba(table[inputs[x]], table[inputs[x]], table[inputs[x]], 255));
}

void TestBlitzEffects::sunshineLightWarmsTheImage()
{
    QImage image = filledImage(QSize(8, 8), QColor(128, 128, 128));
    executeBlitz("SunshineEffect", {{"sunlight", 100.0}, {"strength", 0.0}}, image);
    const QColor colour = image.pixelColor(4, 4);
    // Wide bounds test the direction of the shift, red up and blue down from 128, without fixing
    // the exact colour.
    QVERIFY2(colour.red() > 200 && colour.blue() < 50 && colour.green() > colour.blue(), qPrintable(colour.name()));
}

void TestBlitzEffects::sepiaOnBlackAndWhite_data()
{
    QTest::addColumn<QColor>("input");
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("expected");
    // Toning lifts black to a dark brown and holds back the blue of white at 219. Alpha must pass
    // through, as 128 does in the third row, and an image without an alpha channel must read back
    // as opaque.
    QTest::newRow("black") << QColor(0, 0, 0) << int(QImage::Format_ARGB32) << QColor(38, 31, 31);
    QTest::newRow("white") << QColor(255, 255, 255) << int(QImage::Format_ARGB32) << QColor(255, 255, 219);
    QTest::newRow("half-transparent black") << QColor(0, 0, 0, 128) << int(QImage::Format_ARGB32)
                                            << QColor(38, 31, 31, 128);
    QTest::newRow("white without alpha channel") << QColor(255, 255, 255) << int(QImage::Format_RGB32)
                                                 << QColor(255, 255, 219);
}

void TestBlitzEffects::sepiaOnBlackAndWhite()
{
    QFETCH(QColor, input);
    QFETCH(int, format);
    QFETCH(QColor, expected);
    QImage image = filledImage(QSize(5, 3), input, QImage::Format(format));
    // The key has to match the property's own spelling: setProperty() with an unknown name just
    // adds a dynamic property, and makeEffect() does not look at its result.
    executeBlitz("SepiaEffect", {{"treshhold", 0.85}}, image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(image.pixelColor(x, y), expected);
}

void TestBlitzEffects::imagesWithoutPixelsStayAsTheyAre_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");
    for (const char* name : {"BlueskyEffect", "SunshineEffect", "SepiaEffect", "RedEyeRemovalEffect"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, width 0").arg(name))) << name << QSize(0, 10);
        QTest::newRow(qPrintable(QStringLiteral("%1, height 0").arg(name))) << name << QSize(10, 0);
    }
}

void TestBlitzEffects::imagesWithoutPixelsStayAsTheyAre()
{
    QFETCH(QString, className);
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_ARGB32);
    // A QImage with a zero side is a null image, so this is 0 x 0 and not the size from the row.
    const QSize before = image.size();
    executeBlitz(className, {}, image);
    QCOMPARE(image.size(), before);
    QVERIFY(image.isNull());
}

void TestBlitzEffects::rowPaddingDoesNotMatter_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("sunshine") << "SunshineEffect";
    QTest::newRow("sepia") << "SepiaEffect";
    QTest::newRow("bluesky") << "BlueskyEffect";
    QTest::newRow("red eye") << "RedEyeRemovalEffect";
}

void TestBlitzEffects::rowPaddingDoesNotMatter()
{
    QFETCH(QString, className);
    const QImage pattern = testPattern(QSize(37, 21));
    // Each row of the padded image is 40 bytes longer than its pixels.
    const int bytesPerLine = pattern.width() * 4 + 40;
    // A row takes 37 * 4 + 40 = 188 bytes, of which the first 148 are pixels. The QImage below
    // uses this memory without owning it, so the buffer has to outlive it.
    std::vector<uchar> buffer(size_t(bytesPerLine) * pattern.height(), 0xab);
    QImage padded(buffer.data(), pattern.width(), pattern.height(), bytesPerLine, QImage::Format_ARGB32);
    for (int y = 0; y < pattern.height(); ++y)
        std::memcpy(padded.scanLine(y), pattern.constScanLine(y), size_t(pattern.width()) * 4);
    // copy() lays the rows out without the extra bytes, which gives the same pixels in the
    // ordinary layout.
    QImage packed = pattern.copy();

    const QVariantMap values = className == QLatin1String("SunshineEffect") ? QVariantMap{{"strength", 80.0}} : QVariantMap();
    executeBlitz(className, values, packed);
    executeBlitz(className, values, padded);
    QCOMPARE(maxChannelDifference(padded, packed), 0);
    // Nothing is written into the padding.
    for (int y = 0; y < pattern.height(); ++y)
        for (int i = pattern.width() * 4; i < bytesPerLine; ++i)
            QCOMPARE(int(buffer[size_t(y) * bytesPerLine + i]), 0xab);
}

// Returns QtTest's count of failed tests, 0 when all pass; the arguments go on to QtTest, so its
// command-line options work here.
int runBlitzEffectTests(int argc, char** argv)
{
    TestBlitzEffects test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_blitzeffects.moc"
