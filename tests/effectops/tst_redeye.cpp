/*
 * Exercises RedEyeRemovalEffect from creation through XML storage, painting, comparison, cloning
 * and undo. The helpers build an effect with exactly the wanted eyes and turn it into an XML
 * element; the tests then read that element back, or run executeBlitz() on a plainly filled image
 * and look at single pixels. Eye rectangles are fractions of the image size, so the expected
 * pixels follow from multiplying them by the size of the test image. The tests share no state, so
 * they can run in any order.
 */
#include "EffectOpsTests.h"

#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/persistence/RootPropertyObserver.h"

#include <QDomDocument>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <cmath>
#include <limits>

namespace {

// The effect has one default eye after init(), so that eye is removed before the requested ones
// are added; otherwise it would hold one too many. The eyes keep the order of the argument, and an
// empty list gives an effect without eyes.
std::unique_ptr<RedEyeRemovalEffect> effectWithEyes(const QList<QPair<QRectF, double>>& eyes)
{
    std::unique_ptr<RedEyeRemovalEffect> effect(new RedEyeRemovalEffect);
    effect->init();
    effect->removeEye(effect->redEyes().constFirst());
    for (const auto& eye : eyes)
        effect->addEye()->init(eye.first, eye.second);
    return effect;
}

// The element is named after className() and hung into the caller's document, which the caller
// keeps alive while it reads the result.
QDomElement savedElement(QDomDocument& document, const ImageEffect& effect)
{
    QDomElement element = document.createElement(effect.className());
    document.appendChild(element);
    effect.saveToNode(element, Storable::SaveModeDocument);
    return element;
}

// Pixels whose colour changed, as a set of points.
QList<QPoint> changedPixels(const QImage& before, const QImage& after)
{
    QList<QPoint> points;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                points.append(QPoint(x, y));
    return points;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first to get the rows for its namesake. Q_OBJECT in a .cpp file needs the moc include at
// the end.
class TestRedEye : public QObject
{
    Q_OBJECT

private slots:
    void newEffectHasOneCentredEye();
    void effectWithoutEyes();
    void xmlRoundTrip();
    void readingAddsNoDefaultEye();
    void readingOnAWorkerThreadEndsOnTheMainThread();
    void pixelsInsideTheEllipse_data();
    void pixelsInsideTheEllipse();
    void eyePartlyOutsideTheImage();
    void unusableEyesAreSkippedOnTheirOwn_data();
    void unusableEyesAreSkippedOnTheirOwn();
    void unusableEyesReadFromAFile();
    void equalityAndHash();
    void removingAnotherEffectsEyeChangesNothing();
    void cloneCopiesTheEyes();
    void eyeChangesAreUndoable();
};

void TestRedEye::newEffectHasOneCentredEye()
{
    // makeEffect() is used here rather than effectWithEyes(), because that helper throws the
    // default eye away.
    std::unique_ptr<ImageEffect> effect = makeEffect("RedEyeRemovalEffect");
    auto* removal = qobject_cast<RedEyeRemovalEffect*>(effect.get());
    QCOMPARE(removal->redEyes().size(), 1);
    const RedEye* eye = removal->redEyes().constFirst();
    // The eye is centred because 0.475 + 0.05 / 2 = 0.5 in both directions.
    QCOMPARE(eye->eyeRect(), QRectF(0.475, 0.475, 0.05, 0.05));
    QCOMPARE(eye->threshold(), 0.5);
    QCOMPARE(eye->parent(), removal);
    QVERIFY(removal->hasNormalizedOffsetValues());
    // Each fraction is multiplied by its own side: 0.475 * 200 = 95 and 0.05 * 200 = 10 across,
    // 0.475 * 100 = 47.5 and 0.05 * 100 = 5 down. A square in fractions thus becomes an oblong in
    // a wide image.
    QCOMPARE(RedEyeRemovalEffect::scaledRect(eye->eyeRect(), QSizeF(200, 100)), QRectF(95, 47.5, 10, 5));
}

void TestRedEye::effectWithoutEyes()
{
    std::unique_ptr<RedEyeRemovalEffect> effect = effectWithEyes({});
    QDomDocument document;
    const QDomElement element = savedElement(document, *effect);
    // An effect with no eyes writes no redEyes element at all, not an empty one, and its dump
    // stops right after the two colons.
    QVERIFY(element.firstChildElement(QStringLiteral("redEyes")).isNull());
    QCOMPARE(effect->dump(), QStringLiteral("RedEyeRemovalEffect::"));

    const QImage original = filledImage(QSize(20, 20), Qt::red);
    QImage image = original;
    effect->executeBlitz(image, 1.0);
    QCOMPARE(image, original);
}

void TestRedEye::xmlRoundTrip()
{
    // The second rectangle uses 0.125 and 0.0625, which binary floating point holds exactly; 0.1
    // and 0.3 in the first are rounded values and so test that the text form keeps enough digits.
    std::unique_ptr<RedEyeRemovalEffect> effect =
        effectWithEyes({{QRectF(0.1, 0.2, 0.3, 0.4), 0.25}, {QRectF(0.5, 0.5, 0.125, 0.0625), 0.75}});
    QDomDocument document;
    const QDomElement element = savedElement(document, *effect);
    const QDomElement eyes = element.firstChildElement(QStringLiteral("redEyes"));
    QVERIFY(!eyes.isNull());
    const QDomElement first = eyes.firstChildElement();
    QCOMPARE(first.tagName(), QStringLiteral("RedEye"));
    QCOMPARE(first.attribute(QStringLiteral("eyeRect")), QStringLiteral("QRectF(0.1, 0.2, 0.3, 0.4)"));
    QCOMPARE(first.attribute(QStringLiteral("threshold")).toDouble(), 0.25);
    QCOMPARE(eyes.childNodes().size(), 2);

    // The reader is filled without init(), so its eyes come from the XML alone. Equality, dump and
    // hash data are checked separately, since each of them has to cover the eyes; the parent check
    // shows that read eyes belong to the new effect.
    RedEyeRemovalEffect read;
    read.initFromNode(element, Storable::SaveModeDocument);
    QVERIFY(read == *effect);
    QCOMPARE(read.dump(), effect->dump());
    QCOMPARE(read.effectHashValueData(), effect->effectHashValueData());
    for (const RedEye* eye : read.redEyes())
        QCOMPARE(eye->parent(), &read);
}

void TestRedEye::readingAddsNoDefaultEye()
{
    // The form of the disabled red-eye effect of the built-in "Custom" preset.
    QDomDocument document;
    QVERIFY(document.setContent(QByteArray("<RedEyeRemovalEffect enabled=\"0\"/>")));
    RedEyeRemovalEffect read;
    // With no redEyes child the list has to stay empty. The default eye must not appear here, or a
    // stored effect without eyes would gain one each time it is read.
    read.initFromNode(document.documentElement(), Storable::SaveModeDocument);
    QVERIFY(read.redEyes().isEmpty());
    QVERIFY(!read.enabled());
}

void TestRedEye::readingOnAWorkerThreadEndsOnTheMainThread()
{
    std::unique_ptr<RedEyeRemovalEffect> effect = effectWithEyes({{QRectF(0.1, 0.1, 0.2, 0.2), 0.5}});
    QDomDocument document;
    const QDomElement element = savedElement(document, *effect);

    // Both pointers are set inside the worker's lambda, which captures them by reference, so they
    // may only be read once wait() has returned true.
    RedEyeRemovalEffect* read = nullptr;
    ImageEffect* copy = nullptr;
    // A QObject belongs to the thread that creates it, so objects built in this lambda start out
    // on the worker. The checks below require that reading and cloning have moved them, eyes
    // included, to the thread that runs the test.
    QThread* worker = QThread::create([&] {
        read = new RedEyeRemovalEffect;
        read->initFromNode(element, Storable::SaveModeDocument);
        copy = read->clone();
    });
    worker->start();
    QVERIFY(worker->wait(10000));
    delete worker;
    // Ownership is taken before the checks, so that a check that returns early still frees both
    // effects.
    std::unique_ptr<RedEyeRemovalEffect> readOwner(read);
    std::unique_ptr<ImageEffect> copyOwner(copy);
    // qobject_cast gives null for a null pointer or another class, which the first check in the
    // loop catches before the pointer is used.
    for (RedEyeRemovalEffect* made : {read, qobject_cast<RedEyeRemovalEffect*>(copy)}) {
        QVERIFY(made);
        QCOMPARE(made->thread(), QThread::currentThread());
        QCOMPARE(made->redEyes().size(), 1);
        QCOMPARE(made->redEyes().constFirst()->parent(), made);
        QCOMPARE(made->redEyes().constFirst()->thread(), QThread::currentThread());
    }
}

void TestRedEye::pixelsInsideTheEllipse_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("corrected");
    QTest::newRow("pure red turns black") << QColor(255, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("grey is not red") << QColor(128, 128, 128) << QColor(128, 128, 128);
    // Only the red channel changes, from 200 to 37; green 20, blue 100 and alpha 90 stay as they
    // were.
    QTest::newRow("red with some blue, alpha kept") << QColor(200, 20, 100, 90) << QColor(37, 20, 100, 90);
}

void TestRedEye::pixelsInsideTheEllipse()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, corrected);
    // On the 50 by 50 image the rectangle runs from 10 to 40 both ways, giving a circle round (25,
    // 25) with radius 15. Point (11, 25) is 14 away and inside. Point (11, 11) lies in the
    // rectangle, but 14 * 14 + 14 * 14 = 392 exceeds 225, so it keeps its colour.
    std::unique_ptr<RedEyeRemovalEffect> effect = effectWithEyes({{QRectF(0.2, 0.2, 0.6, 0.6), 0.5}});
    const QImage original = filledImage(QSize(50, 50), colour);
    QImage image = original;
    effect->executeBlitz(image, 1.0);
    // Centre and the middle of each side inside; the corners of the rectangle outside the ellipse.
    for (const QPoint& inside : {QPoint(25, 25), QPoint(11, 25), QPoint(38, 25), QPoint(25, 11), QPoint(25, 38)})
        QCOMPARE(image.pixelColor(inside), corrected);
    for (const QPoint& outside : {QPoint(11, 11), QPoint(38, 38), QPoint(5, 25), QPoint(45, 25), QPoint(25, 45)})
        QCOMPARE(image.pixelColor(outside), colour);
}

void TestRedEye::eyePartlyOutsideTheImage()
{
    const QImage original = filledImage(QSize(100, 100), Qt::red);
    // The centre lies on the left edge: only the right half of the ellipse is in the image.
    std::unique_ptr<RedEyeRemovalEffect> effect = effectWithEyes({{QRectF(-0.1, 0.4, 0.2, 0.2), 0.5}});
    QImage image = original;
    effect->executeBlitz(image, 1.0);
    const QList<QPoint> changed = changedPixels(original, image);
    QVERIFY(!changed.isEmpty());
    for (const QPoint& point : changed) {
        QVERIFY2(point.x() <= 10 && point.y() >= 40 && point.y() < 60, qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        const double dx = point.x() - 0.0;
        const double dy = point.y() - 50.0;
        // The limit is 1.3 rather than 1 to leave room for rounding at the rim. The single pixels
        // below fix the edge more tightly.
        QVERIFY(dx * dx / 100.0 + dy * dy / 100.0 <= 1.3);
    }
    QCOMPARE(image.pixelColor(0, 50), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 50), QColor(Qt::black));
    // Inside, as 8 * 8 + 5 * 5 = 89 is below 100; the next pixel gives 9 * 9 + 6 * 6 = 117 and
    // stays red. Pixel (10, 50) lies exactly on the radius and also stays red.
    QCOMPARE(image.pixelColor(8, 45), QColor(Qt::black));
    QCOMPARE(image.pixelColor(9, 44), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10, 50), QColor(Qt::red));

    // The same at the bottom right corner.
    std::unique_ptr<RedEyeRemovalEffect> corner = effectWithEyes({{QRectF(0.9, 0.9, 0.2, 0.2), 0.5}});
    QImage cornerImage = original;
    corner->executeBlitz(cornerImage, 1.0);
    QCOMPARE(cornerImage.pixelColor(99, 99), QColor(Qt::black));
    QCOMPARE(cornerImage.pixelColor(89, 89), QColor(Qt::red));
}

void TestRedEye::unusableEyesAreSkippedOnTheirOwn_data()
{
    // NaN and infinity matter because converting them, or a value beyond the range of int, to an
    // integer pixel position is undefined in C++.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("threshold");
    QTest::newRow("zero width") << QRectF(0.1, 0.1, 0.0, 0.2) << 0.5;
    QTest::newRow("zero height") << QRectF(0.1, 0.1, 0.2, 0.0) << 0.5;
    QTest::newRow("x 1e12") << QRectF(1e12, 0.1, 0.2, 0.2) << 0.5;
    QTest::newRow("wider than any image") << QRectF(-1e12, -1e12, 2e12, 2e12) << 0.5;
    QTest::newRow("NaN position") << QRectF(nan, 0.1, 0.2, 0.2) << 0.5;
    QTest::newRow("infinite width") << QRectF(0.1, 0.1, infinity, 0.2) << 0.5;
    QTest::newRow("NaN threshold") << QRectF(0.1, 0.1, 0.2, 0.2) << nan;
    QTest::newRow("huge threshold") << QRectF(0.0, 0.0, 0.2, 0.2) << 1e300;
}

void TestRedEye::unusableEyesAreSkippedOnTheirOwn()
{
    QFETCH(QRectF, rect);
    QFETCH(double, threshold);
    const QImage original = filledImage(QSize(60, 60), Qt::red);
    // On 60 pixels this eye covers 36 to 54, so its centre is the pixel (45, 45) checked below.
    const QRectF valid(0.6, 0.6, 0.3, 0.3);
    std::unique_ptr<RedEyeRemovalEffect> effect = effectWithEyes({{rect, threshold}, {valid, 0.5}});
    QImage image = original;
    effect->executeBlitz(image, 1.0);
    // The later eye is corrected whatever happened to the first.
    QCOMPARE(image.pixelColor(45, 45), QColor(Qt::black));
    // Pixel (8, 8) would be inside an eye at 0.1 with size 0.2: that covers 6 to 18 round 12, and
    // 4 * 4 + 4 * 4 = 32 is below 36. It must stay red for an unusable eye. The row with threshold
    // 1e300 has finite values and a usable rectangle, so it meets none of these conditions and
    // only the second eye is checked.
    if (!std::isfinite(threshold) || rect.width() == 0.0 || rect.height() == 0.0 || !std::isfinite(rect.x())
        || !std::isfinite(rect.width()) || std::abs(rect.x()) > 1e6)
        QCOMPARE(image.pixelColor(8, 8), QColor(Qt::red));
}

void TestRedEye::unusableEyesReadFromAFile()
{
    QDomDocument document;
    QVERIFY(document.setContent(QByteArray(
        "<RedEyeRemovalEffect enabled=\"1\"><redEyes>"
        "<RedEye eyeRect=\"QRectF(0.1, 0.1, 0.2, 0.2)\" threshold=\"nan\"/>"
        "<RedEye eyeRect=\"QRectF(1e12, 0.1, 0.2, 0.2)\" threshold=\"0.5\"/>"
        "<RedEye eyeRect=\"QRectF(0.6, 0.6, 0.3, 0.3)\"/>"
        "</redEyes></RedEyeRemovalEffect>")));
    RedEyeRemovalEffect effect;
    effect.initFromNode(document.documentElement(), Storable::SaveModeDocument);
    // Reading keeps all three eyes, the unusable ones included; they are passed over only when the
    // image is corrected. The third has no threshold attribute and gets 0.5.
    QCOMPARE(effect.redEyes().size(), 3);
    QVERIFY(std::isnan(effect.redEyes().at(0)->threshold()));
    QCOMPARE(effect.redEyes().at(2)->threshold(), 0.5);

    QImage image = filledImage(QSize(60, 60), Qt::red);
    effect.executeBlitz(image, 1.0);
    QCOMPARE(image.pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(image.pixelColor(45, 45), QColor(Qt::black));
}

void TestRedEye::equalityAndHash()
{
    std::unique_ptr<RedEyeRemovalEffect> a = effectWithEyes({{QRectF(0.1, 0.2, 0.3, 0.4), 0.5}});
    std::unique_ptr<RedEyeRemovalEffect> b = effectWithEyes({{QRectF(0.1, 0.2, 0.3, 0.4), 0.6}});
    QVERIFY(*a != *b);
    QVERIFY(a->effectHashValueData() != b->effectHashValueData());

    // Rectangles equal within the fuzzy comparison; a real move is a difference.
    std::unique_ptr<RedEyeRemovalEffect> c = effectWithEyes({{QRectF(0.1 + 1e-16, 0.2, 0.3, 0.4), 0.5}});
    QVERIFY(*a == *c);
    std::unique_ptr<RedEyeRemovalEffect> d = effectWithEyes({{QRectF(0.1 + 1e-6, 0.2, 0.3, 0.4), 0.5}});
    QVERIFY(*a != *d);
    // Two copies of the same eye differ from one, so the number of eyes counts as well as their
    // values.
    std::unique_ptr<RedEyeRemovalEffect> twoEyes =
        effectWithEyes({{QRectF(0.1, 0.2, 0.3, 0.4), 0.5}, {QRectF(0.1, 0.2, 0.3, 0.4), 0.5}});
    QVERIFY(*a != *twoEyes);

    ImageEffectContainer first;
    ImageEffectContainer second;
    // release() leaves a and b null, so the comparisons that use them have to come before this.
    first.appendWithoutUndo(a.release());
    second.appendWithoutUndo(b.release());
    QVERIFY(first.effectHash() != second.effectHash());
}

void TestRedEye::removingAnotherEffectsEyeChangesNothing()
{
    std::unique_ptr<RedEyeRemovalEffect> mine = effectWithEyes({{QRectF(0.1, 0.1, 0.1, 0.1), 0.5}});
    std::unique_ptr<RedEyeRemovalEffect> other = effectWithEyes({{QRectF(0.2, 0.2, 0.1, 0.1), 0.5}});
    RedEye* foreign = other->redEyes().constFirst();
    const QString dump = mine->dump();
    // Neither an eye of another effect nor a null pointer may alter the list, and the foreign eye
    // must survive, as its rectangle is read afterwards.
    mine->removeEye(foreign);
    mine->removeEye(nullptr);
    QCOMPARE(mine->dump(), dump);
    QCOMPARE(other->redEyes(), QList<RedEye*>{foreign});
    QCOMPARE(foreign->eyeRect(), QRectF(0.2, 0.2, 0.1, 0.1));

    RedEye* own = mine->redEyes().constFirst();
    // QPointer turns null when its object is destroyed. No event loop runs before the check, so
    // removeEye() has to delete its own eye at once.
    QPointer<RedEye> watch(own);
    mine->removeEye(own);
    QVERIFY(mine->redEyes().isEmpty());
    QVERIFY(watch.isNull());
}

void TestRedEye::cloneCopiesTheEyes()
{
    std::unique_ptr<RedEyeRemovalEffect> effect =
        effectWithEyes({{QRectF(0.1, 0.2, 0.3, 0.4), 0.25}, {QRectF(0.5, 0.6, 0.1, 0.1), 0.9}});
    effect->setEnabled(false);
    std::unique_ptr<ImageEffect> copy(effect->clone());
    auto* removal = qobject_cast<RedEyeRemovalEffect*>(copy.get());
    QVERIFY(removal);
    QVERIFY(*removal == *effect);
    QVERIFY(!removal->enabled());
    QCOMPARE(removal->redEyes().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Different pointers show that the eyes were copied, not shared, so editing the clone
        // leaves the source alone.
        QVERIFY(removal->redEyes().at(i) != effect->redEyes().at(i));
        QCOMPARE(removal->redEyes().at(i)->parent(), removal);
    }
    QCOMPARE(removal->dump(),
             QStringLiteral("RedEyeRemovalEffect:: RedEye(QRectF(0.1, 0.2, 0.3, 0.4), 0.25) RedEye(QRectF(0.5, 0.6, 0.1, 0.1), 0.9)"));
}

void TestRedEye::eyeChangesAreUndoable()
{
    RootPropertyObserver root;
    root.setupUndoStack();
    auto* container = new ImageEffectContainer(&root);
    std::unique_ptr<ImageEffect> made = makeEffect("RedEyeRemovalEffect");
    auto* effect = qobject_cast<RedEyeRemovalEffect*>(made.get());
    // The container receives the object that effect points to, so effect stays usable after
    // release().
    container->append(made.release());
    RedEye* eye = effect->redEyes().constFirst();
    // Counted after the append, which may add a step of its own; the difference below is then due
    // to setEyeRect() alone.
    const int before = root.undoStack()->count();
    eye->setEyeRect(QRectF(0.1, 0.1, 0.2, 0.2));
    QCOMPARE(root.undoStack()->count(), before + 1);
    QCOMPARE(root.undoStack()->text(root.undoStack()->count() - 1), QStringLiteral("Eye rectangle changed"));
    root.undoStack()->undo();
    QCOMPARE(eye->eyeRect(), QRectF(0.475, 0.475, 0.05, 0.05));
}

// Returns the result of qExec(), which is 0 when all tests passed, so a caller can combine it with
// other runs.
int runRedEyeTests(int argc, char** argv)
{
    TestRedEye test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_redeye.moc"
