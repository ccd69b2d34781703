/*
 * Runs chains of image effects over small generated pictures and compares pixels, formats, sizes,
 * scales and thread limits with expected values. Tests go either through
 * ImageManager::applyEffects() with an ImageCacheKey, or through ApplyEffectsHelper directly,
 * where prepare() comes first, then apply() for each step, then resultImage() where the picture is
 * needed. Probe effects placed in the chains write to a shared log, fail on purpose or note the
 * thread limit. The log is emptied before each test, so its entries tell which probe steps ran and
 * in what order.
 */
#include "EffectTests.h"

#include "images/ApplyEffectsHelper.h"
#include "images/ImageCacheKey.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/BlitzEffect.h"

#include <QColorSpace>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <Magick++.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Shared by all logging probes and not locked, so the tests that start threads use effects that
// write nothing here.
QStringList& probeLog()
{
    static QStringList log;
    return log;
}

// An effect of the effect-image kind whose step records itself, or fails the way a library call
// can: by leaving an invalid image or by throwing.
class ProbeEffect : public ImageEffect
{
    Q_OBJECT

public:
    enum Mode { Record, Invalidate, Throw };
    explicit ProbeEffect(const QString& name, Mode mode = Record)
        : mName(name)
        , mMode(mode)
    {
    }

    // The entry is written before the mode is looked at, so a failing step appears in the log too.
    // A default-constructed image has no size and counts as invalid, while reading a file that
    // does not exist raises a Magick++ exception.
    void execute(EffectImage& image, const double& scale) override
    {
        probeLog() << QStringLiteral("%1 %2x%3").arg(mName).arg(image.columns()).arg(image.rows());
        if (mMode == Invalidate)
            image = Magick::Image();
        else if (mMode == Throw)
            image.read("/nonexistent/folder/image.png");
    }
    // This text ends up in the message logged for a failed step, which
    // chainStopsAtFirstFailingEffect() expects word for word.
    QString dump() const override { return QStringLiteral("ProbeEffect::%1").arg(mName); }
    // Not a document class, so the factory cannot copy it.
    ImageEffect* clone() const override
    {
        // Cache keys hold copies of their effects, so a copy must keep the mode to fail in the
        // same way, and the enabled flag to be skipped in the same way.
        auto* copy = new ProbeEffect(mName, mMode);
        copy->setEnabled(enabled());
        return copy;
    }

private:
    QString mName;
    Mode mMode;
};

// A library step that notes how many threads the library may use while it runs; with a meeting
// point it waits there until that many steps have arrived, so that they overlap.
class ThreadProbeEffect : public ImageEffect
{
    Q_OBJECT

public:
    ThreadProbeEffect(std::atomic<int>* arrived = nullptr, int meeting = 0)
        : mArrived(arrived)
        , mMeeting(meeting)
    {
    }

    // With a meeting of 2, the first step raises the counter to 1 and spins until the second
    // raises it to 2, then both go on. The deadline of 10 seconds keeps a step whose partner never
    // comes from hanging the run.
    void execute(EffectImage& image, const double& scale) override
    {
        if (mArrived) {
            ++*mArrived;
            QDeadlineTimer deadline(10000);
            while (mArrived->load() < mMeeting && !deadline.hasExpired())
                std::this_thread::yield();
        }
        // Read after the wait, when the other steps have started as well; an earlier reading could
        // fall in a moment when this step was still alone.
        threads = Magick::ResourceLimits::thread();
    }
    QString dump() const override { return QStringLiteral("ThreadProbeEffect"); }
    // The copy shares the counter but has its own result field, so a test must hand the probe
    // itself to apply() if it wants to read the result.
    ImageEffect* clone() const override { return new ThreadProbeEffect(mArrived, mMeeting); }

    // Stays 0 until a step has run. Steps on other threads write it, so it is read only after they
    // are joined.
    MagickCore::MagickSizeType threads = 0;

private:
    // Not owned; the counter has to outlive the probe and its copies.
    std::atomic<int>* mArrived = nullptr;
    int mMeeting = 0;
};

// A step on the QImage side. It leaves the pixels alone and logs only whether the picture arrives
// as ARGB32 or in another format.
class ProbeBlitzEffect : public BlitzEffect
{
    Q_OBJECT

public:
    void executeBlitz(QImage& image, const double& scale) override
    {
        probeLog() << QStringLiteral("blitz %1").arg(image.format() == QImage::Format_ARGB32 ? "argb" : "rgb");
    }
    QString dump() const override { return QStringLiteral("ProbeBlitzEffect"); }
    ImageEffect* clone() const override { return new ProbeBlitzEffect; }
};

// Colours that differ in every channel from pixel to pixel.
QImage patternImage(QImage::Format format, const QSize& size = QSize(23, 17))
{
    // Pixels are set in straight ARGB32 and converted at the end, so the formulas mean the same
    // for each format. Pixel (1, 1) gets red 11, green 15, blue 10 and, unless the format is
    // RGB32, alpha 40 + 14 = 54. Alpha runs from 40 to 255 and never reaches 0, where a
    // premultiplied format would lose the colour altogether.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = format == QImage::Format_RGB32 ? 255 : 40 + (x * 9 + y * 5) % 216;
            image.setPixel(x, y, qRgba((x * 11) % 256, (y * 15) % 256, (x * y * 7 + 3) % 256, alpha));
        }
    }
    return image.convertToFormat(format);
}

// Works out the expected negative without the image library. Colours are inverted in straight
// ARGB32 and alpha is kept, so (11, 15, 10, 54) becomes (244, 240, 245, 54). The result goes back
// to the source's format because comparing two QImages also compares their formats.
QImage negated(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y, qRgba(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c), qAlpha(c)));
        }
    }
    return image.convertToFormat(source.format());
}

// Callers pass newly made effects and keep no pointer to them. The list order is the order in
// which the steps run.
ImageEffectContainer chain(const QList<ImageEffect*>& effects)
{
    ImageEffectContainer container;
    for (ImageEffect* effect : effects)
        container.append(effect);
    return container;
}

// Only letters and digits, so it can be put into the regular expressions below without escaping.
const QString kImageId = QStringLiteral("0123456789abcdef0123456789abcdef");

} // namespace

// Slots run in the order declared here. A slot ending in _data fills the table for the test of the
// same name, which then runs once per row, with init() before each.
class TestEffectChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { probeLog().clear(); }

    void libraryReadyWithoutStartUp();
    void formChangesOnlyWithTheKindOfEffect();
    void negateTwiceRestoresTheImage_data();
    void negateTwiceRestoresTheImage();
    void negateMatchesTheCommandLineTool();
    void blurAndSharpenKeepTheSize();
    void premultipliedInputIsConvertedFirst();
    void nullImageAndEmptyKey();
    void scaleFromRequestedAndStoredWidth_data();
    void scaleFromRequestedAndStoredWidth();
    void chainStopsAtFirstFailingEffect_data();
    void chainStopsAtFirstFailingEffect();
    void disabledEffectsAreSkipped();
    void keyKeepsItsOwnCopyOfTheEffects();
    void poolThreadsRunOneKeyAtOnce();
    void aLoneStepTakesTheFreeCoresStepsSideBySideOneEach();
};

void TestEffectChain::libraryReadyWithoutStartUp()
{
    // This program never runs the application's start-up.
    ImageManager manager(nullptr);
    const QImage input = patternImage(QImage::Format_RGB32);
    const ImageCacheKey key(kImageId, chain({createEffect(QStringLiteral("NegateEffect"))}), QSize());
    QCOMPARE(manager.applyEffects(key, input), negated(input));
    // One thread is the resting limit; whatever a step was allowed in the meantime has to be given
    // back.
    QCOMPARE(Magick::ResourceLimits::thread(), MagickCore::MagickSizeType(1));
}

// Follows the picture between its two forms, QImage and effect image. A conversion is due only
// when the next effect needs the other form, so blur followed by sharpen stays in the effect
// image, and bluesky brings the QImage back.
void TestEffectChain::formChangesOnlyWithTheKindOfEffect()
{
    const auto blur = makeEffect(QStringLiteral("BlurEffect"));
    const auto sharpen = makeEffect(QStringLiteral("SharpenEffect"));
    const auto bluesky = makeEffect(QStringLiteral("BlueskyEffect"));
    const auto sepia = makeEffect(QStringLiteral("SepiaEffect"));
    ProbeEffect first(QStringLiteral("first"));
    ProbeEffect second(QStringLiteral("second"));
    ProbeBlitzEffect blitz;

    ApplyEffectsHelper helper(patternImage(QImage::Format_RGB32));
    QVERIFY(helper.prepare());
    QCOMPARE(helper.form(), int(ApplyEffectsHelper::BlitzForm));
    QVERIFY(helper.apply(blur.get()));
    QCOMPARE(helper.form(), int(ApplyEffectsHelper::EffectForm));
    QVERIFY(helper.apply(sharpen.get()));
    QCOMPARE(helper.form(), int(ApplyEffectsHelper::EffectForm));
    QVERIFY(helper.apply(bluesky.get()));
    QCOMPARE(helper.form(), int(ApplyEffectsHelper::BlitzForm));
    // A combined effect runs on the QImage, then on the effect image, and stays there.
    QVERIFY(helper.apply(sepia.get()));
    QCOMPARE(helper.form(), int(ApplyEffectsHelper::EffectForm));
    // The form is the effect image here, so the three probes force a switch to the QImage and
    // back. The unchanged size and the "rgb" entry show that neither dimensions nor opacity suffer
    // on the way.
    QVERIFY(helper.apply(&first));
    QVERIFY(helper.apply(&blitz));
    QVERIFY(helper.apply(&second));
    QCOMPARE(probeLog(), (QStringList{"first 23x17", "blitz rgb", "second 23x17"}));
    // Asking for the result converts a picture still held as an effect image, which is why the
    // form is the QImage one afterwards.
    const QImage result = helper.resultImage();
    QCOMPARE(helper.form(), int(ApplyEffectsHelper::BlitzForm));
    QCOMPARE(result.size(), QSize(23, 17));
    QCOMPARE(result.format(), QImage::Format_RGB32);
}

void TestEffectChain::negateTwiceRestoresTheImage_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("opaque") << int(QImage::Format_RGB32);
    QTest::newRow("with alpha") << int(QImage::Format_ARGB32);
}

void TestEffectChain::negateTwiceRestoresTheImage()
{
    QFETCH(int, format);
    ImageManager manager(nullptr);
    const QImage input = patternImage(QImage::Format(format));

    const ImageCacheKey once(kImageId, chain({createEffect(QStringLiteral("NegateEffect"))}), QSize());
    const QImage negative = manager.applyEffects(once, input);
    QCOMPARE(negative.format(), input.format());
    QCOMPARE(negative, negated(input));

    // Two steps that did nothing would also give the input back; the single negation checked above
    // rules that out.
    const ImageCacheKey twice(
        kImageId, chain({createEffect(QStringLiteral("NegateEffect")), createEffect(QStringLiteral("NegateEffect"))}),
        QSize());
    const QImage back = manager.applyEffects(twice, input);
    QCOMPARE(back.format(), input.format());
    // Stricter than comparing the images, which ignores the unused fourth byte of RGB32. Rows of
    // 32-bit pixels have no padding, so all 23 x 17 x 4 = 1564 bytes carry pixel data.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(back.constBits()), back.sizeInBytes()),
             QByteArray(reinterpret_cast<const char*>(input.constBits()), input.sizeInBytes()));
}

void TestEffectChain::negateMatchesTheCommandLineTool()
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    // ImageMagick is a dependency of the program: without its tool the set-up is broken.
    QVERIFY2(!convert.isEmpty(), "ImageMagick's convert is not on the PATH");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage input = patternImage(QImage::Format_RGB32, QSize(64, 48));
    const QString in = dir.filePath(QStringLiteral("in.png"));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    // PNG is lossless, so the tool starts from exactly the pixels that the chain gets.
    QVERIFY(input.save(in));
    QProcess process;
    process.start(convert, {in, QStringLiteral("-negate"), out});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // The tool is free to choose how it stores the pixels, hence the conversion. An unreadable
    // file gives a null image, which the size check below catches.
    const QImage expected = QImage(out).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), input.size());

    ImageManager manager(nullptr);
    const ImageCacheKey key(kImageId, chain({createEffect(QStringLiteral("NegateEffect"))}), QSize());
    // The tool's file carries a colour space of its own; the pixels are what must agree.
    QImage expectedPixels = expected;
    expectedPixels.setColorSpace(QColorSpace());
    QCOMPARE(manager.applyEffects(key, input), expectedPixels);
}

void TestEffectChain::blurAndSharpenKeepTheSize()
{
    ImageManager manager(nullptr);
    const QImage input = patternImage(QImage::Format_RGB32, QSize(40, 30));
    for (const char* name : {"BlurEffect", "SharpenEffect"}) {
        const ImageCacheKey key(kImageId, chain({createEffect(QString::fromLatin1(name))}), QSize());
        const QImage result = manager.applyEffects(key, input);
        QCOMPARE(result.size(), input.size());
        QCOMPARE(result.format(), QImage::Format_RGB32);
        // An effect that did nothing would keep size and format as well, so the pixels must have
        // changed.
        QVERIFY2(result != input, name);
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x)
                QCOMPARE(qAlpha(result.pixel(x, y)), 255);
        }
    }
}

// Negating premultiplied values would go wrong: red 11 at alpha 54 is stored as 2, and 255 - 2 =
// 253 is more than the alpha allows. The helper therefore switches to straight alpha in prepare(),
// and the result stays in that format.
void TestEffectChain::premultipliedInputIsConvertedFirst()
{
    const QImage input = patternImage(QImage::Format_ARGB32_Premultiplied);
    ApplyEffectsHelper helper(input);
    QVERIFY(helper.prepare());
    QCOMPARE(helper.image().format(), QImage::Format_ARGB32);
    const auto negate = makeEffect(QStringLiteral("NegateEffect"));
    QVERIFY(helper.apply(negate.get()));
    const QImage result = helper.resultImage();
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    // The reference is made from the premultiplied input, not from a straight pattern, because
    // premultiplying rounds: red 11 at alpha 54 is stored as 2 and comes back as 9.
    const QImage straight = input.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(result, negated(straight));
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x)
            QCOMPARE(qAlpha(result.pixel(x, y)), qAlpha(straight.pixel(x, y)));
    }
}

void TestEffectChain::nullImageAndEmptyKey()
{
    ImageManager manager(nullptr);
    const ImageCacheKey key(kImageId, chain({createEffect(QStringLiteral("NegateEffect"))}), QSize());
    // Has to be set before the call that logs. The test fails if the message does not come, so
    // this also checks that the image id is named.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                         "^bool ApplyEffectsHelper::prepare\\(\\) input image is null %1").arg(kImageId)));
    QVERIFY(manager.applyEffects(key, QImage()).isNull());

    // The input comes back as it is, in its own format.
    const QImage input = patternImage(QImage::Format_ARGB32_Premultiplied);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                         "^bool ApplyEffectsHelper::prepare\\(\\) no effect to apply %1").arg(kImageId)));
    // A key made from an id alone has no effects, so the chain ends before the conversion to
    // straight alpha that prepare() does otherwise.
    const QImage same = manager.applyEffects(ImageCacheKey(kImageId), input);
    QCOMPARE(same.format(), input.format());
    QCOMPARE(same, input);
}

void TestEffectChain::scaleFromRequestedAndStoredWidth_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<double>("scale");

    const QString stored = QStringLiteral("fedcba9876543210fedcba9876543210");
    // The size is registered through a static call and outlasts this test, so it gets an id that
    // no other test here uses.
    ImageManager::addCachedImageSize(stored, QSize(2000, 1500));
    // The scale is requested width over stored width, 500 / 2000 = 0.25, and is not capped at 1:
    // 3000 / 2000 = 1.5. If either size cannot be used it falls back to 1.0, as for 500 x 0, even
    // though the width alone would give 0.25.
    QTest::newRow("quarter") << stored << QSize(500, 375) << 0.25;
    QTest::newRow("larger than stored") << stored << QSize(3000, 2250) << 1.5;
    QTest::newRow("no size") << stored << QSize() << 1.0;
    QTest::newRow("zero height") << stored << QSize(500, 0) << 1.0;
    QTest::newRow("stored size unknown") << QStringLiteral("unknownid") << QSize(500, 375) << 1.0;
}

void TestEffectChain::scaleFromRequestedAndStoredWidth()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(double, scale);

    ImageManager manager(nullptr);
    const ImageCacheKey key(id, chain({createEffect(QStringLiteral("NegateEffect"))}), requested);
    ApplyEffectsHelper helper(&manager, key, patternImage(QImage::Format_RGB32));
    QVERIFY(helper.prepare());
    QCOMPARE(helper.scale(), scale);
    // A helper built from a picture alone has no key to take sizes from.
    QCOMPARE(ApplyEffectsHelper(patternImage(QImage::Format_RGB32)).scale(), 1.0);
}

void TestEffectChain::chainStopsAtFirstFailingEffect_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("invalid image") << int(ProbeEffect::Invalidate);
    QTest::newRow("library throws") << int(ProbeEffect::Throw);
}

void TestEffectChain::chainStopsAtFirstFailingEffect()
{
    QFETCH(int, mode);
    ImageManager manager(nullptr);
    const QImage input = patternImage(QImage::Format_RGB32);
    // The negation succeeds, "failing" logs itself and fails, and "after" must never run. The two
    // modes need different handling: the invalid image has to be noticed after the step, while the
    // exception must be caught and not reach the caller.
    const ImageCacheKey key(kImageId,
                            chain({createEffect(QStringLiteral("NegateEffect")),
                                   new ProbeEffect(QStringLiteral("failing"), ProbeEffect::Mode(mode)),
                                   new ProbeEffect(QStringLiteral("after"))}),
                            QSize());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                         "^bool ApplyEffectsHelper::apply\\(ImageEffect \\*\\) error applying effect "
                                         "ProbeEffect::failing$")));
    const QImage result = manager.applyEffects(key, input);
    QCOMPARE(probeLog(), QStringList{"failing 23x17"});
    // The failed step is undone: the first effect's work is what comes back.
    QCOMPARE(result, negated(input));
}

void TestEffectChain::disabledEffectsAreSkipped()
{
    ImageManager manager(nullptr);
    const QImage input = patternImage(QImage::Format_RGB32);
    ImageEffectContainer effects = chain({createEffect(QStringLiteral("NegateEffect")), new ProbeEffect(QStringLiteral("off"))});
    // Switched off before the key is built, because the key takes copies and would not see a later
    // change.
    effects.effects().at(0)->setEnabled(false);
    effects.effects().at(1)->setEnabled(false);
    const ImageCacheKey key(kImageId, effects, QSize());
    // Disabled effects do not count towards the hash, so this key has the same empty hash as one
    // without effects.
    QVERIFY(key.effectHash().isEmpty());
    QCOMPARE(manager.applyEffects(key, input), input);
    QVERIFY(probeLog().isEmpty());
}

void TestEffectChain::keyKeepsItsOwnCopyOfTheEffects()
{
    ImageEffectContainer effects = chain({createEffect(QStringLiteral("BlurEffect"))});
    const QString hash = effects.effectHash();
    const ImageCacheKey key(kImageId, effects, QSize(40, 30));
    QCOMPARE(key.effectHash(), hash);
    QVERIFY(key.hashString().contains(QLatin1Char('|') + hash + QLatin1Char('|')));
    // Different pointers: the key has copied the effects, not just the list of them.
    QVERIFY(key.effects().effects().at(0) != effects.effects().at(0));

    // Moves the original from its default radius of 10 to 3. A key that followed such edits would
    // change its identity while in use, so its copy and its hash must both stay as they were.
    effects.effects().at(0)->setProperty("radius", 3.0);
    QCOMPARE(key.effects().effects().at(0)->property("radius").toDouble(), 10.0);
    QCOMPARE(key.effectHash(), hash);
    const ImageCacheKey other(kImageId, effects, QSize(40, 30));
    QVERIFY(other != key);
    // Equality goes by value: a separately built blur with default settings gives an equal key.
    QCOMPARE(ImageCacheKey(kImageId, chain({createEffect(QStringLiteral("BlurEffect"))}), QSize(40, 30)), key);
}

void TestEffectChain::poolThreadsRunOneKeyAtOnce()
{
    ImageManager manager(nullptr);
    const QImage input = patternImage(QImage::Format_ARGB32, QSize(120, 90));
    const ImageCacheKey key(kImageId,
                            chain({createEffect(QStringLiteral("BlurEffect")), createEffect(QStringLiteral("NegateEffect")),
                                   createEffect(QStringLiteral("SharpenEffect"))}),
                            QSize());
    // Worked out before any other thread starts, as the reference for the parallel runs.
    const QImage expected = manager.applyEffects(key, input);
    QVERIFY(!expected.isNull());

    // Sized up front and not resized while the threads run; each writes only to its own index. The
    // index is captured by value because the loop moves on, the rest by reference because
    // everything is joined before it goes out of scope.
    QList<QImage> results(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = manager.applyEffects(key, input); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QImage& result : results)
        QCOMPARE(result, expected);
}

void TestEffectChain::aLoneStepTakesTheFreeCoresStepsSideBySideOneEach()
{
    ApplyEffectsHelper::ensureEffectLibrary();
    // Pool jobs left by earlier tests would hold cores the lone step may not take.
    QThreadPool::globalInstance()->waitForDone();
    const QImage input = patternImage(QImage::Format_RGB32);
    // Handed to the helper directly and not through a key, whose copy would keep the noted limit
    // to itself.
    ThreadProbeEffect alone;
    {
        ApplyEffectsHelper chain(input);
        QVERIFY(chain.prepare());
        QVERIFY(chain.apply(&alone));
    }
    // With a single core there are no spare ones to take, so the higher limit is expected only on
    // larger machines.
    if (QThread::idealThreadCount() > 1)
        QVERIFY2(alone.threads > 1, qPrintable(QString::number(alone.threads)));
    QCOMPARE(Magick::ResourceLimits::thread(), MagickCore::MagickSizeType(1));

    // Pool jobs side by side: one thread each, or each would start a team per core.
    std::atomic<int> arrived{0};
    // Both probes share one counter and wait for each other, so their steps overlap and neither
    // counts as alone.
    ThreadProbeEffect first(&arrived, 2);
    ThreadProbeEffect second(&arrived, 2);
    // Each thread has a helper of its own and only reads the shared input. If prepare() fails the
    // probe never arrives, and the counter check after the joins reports it.
    auto run = [&input](ThreadProbeEffect* probe) {
        ApplyEffectsHelper chain(input);
        if (chain.prepare())
            chain.apply(probe);
    };
    std::thread one(run, &first);
    std::thread two(run, &second);
    one.join();
    two.join();
    QCOMPARE(arrived.load(), 2);
    QCOMPARE(first.threads, MagickCore::MagickSizeType(1));
    QCOMPARE(second.threads, MagickCore::MagickSizeType(1));
    // Whichever step ends last, the limit has to be back at its resting value.
    QCOMPARE(Magick::ResourceLimits::thread(), MagickCore::MagickSizeType(1));
}

// Returns what qExec() returns: 0 if all tests passed, otherwise a value that reports failure. The
// classes with Q_OBJECT are declared in this source file and not in a header, so the moc output
// has to be included after them.
int runEffectChainTests(int argc, char** argv)
{
    TestEffectChain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectchain.moc"
