#include "TestSupport.h"
#include "images/ImageManager.h"
#include "model/DbFile.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <QUndoStack>

#include <cmath>
#include <memory>

namespace {

// A project kept in a container file of a temporary folder, with one sheet and one image box.
struct PhotoFixture {
    QTemporaryDir folder;
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    ImageItem* box = nullptr;

    explicit PhotoFixture(const QSizeF& frame = QSizeF(100.0, 100.0))
    {
        auto* file = new DbFile();
        QString error;
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("photos.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        sheet->setProject(project.get());
        project->setupCustomObservations();
        box = new ImageItem();
        box->init(QPointF(10.0, 10.0), frame);
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(box);
        project->unlockUndoStack();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    QString addPhoto(const QSize& pixels, const QColor& color = Qt::darkGreen)
    {
        return project->dbFile()->addImage(pngBytes(color, pixels), DbFile::ImageTypeImage, QString());
    }

    // Sets the photo and its placement without an undo step of their own.
    void place(const QString& hash, const QPointF& pos, const QSizeF& size, double rotation = 0.0)
    {
        project->lockUndoStack();
        box->setImageHash(hash);
        box->setImagePos(pos);
        box->setImageSize(size);
        box->setImageRotationDirect(rotation);
        box->setImageScaleDirect(1.0);
        project->unlockUndoStack();
        undo()->clear();
    }
};

// Large photos as one-bit PNGs: a few kilobytes in the container, whatever their pixel size.
QByteArray largePng(const QSize& size)
{
    QImage picture(size, QImage::Format_Mono);
    picture.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

std::unique_ptr<Product> productWithMinimum(double minimum)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p\" type=\"flatbook\" productgroup=\"flatbook\">"
                                       "<minImageResolution>%1</minImageResolution></product>")
                            .arg(minimum));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

ImageEffect* effect(const QString& className, bool enabled)
{
    ImageEffect* made = ImageEffectFactory::createEffect(className);
    made->setEnabled(enabled);
    return made;
}

bool isFinite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
bool isFinite(const QSizeF& s) { return std::isfinite(s.width()) && std::isfinite(s.height()); }

} // namespace

class TestPhotos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitImageAndFrame();
    void emptyBoxRecordsNothing();
    void quarterTurns_data();
    void quarterTurns();
    void centringPositions_data();
    void centringPositions();
    void unknownPixelSizeKeepsPlacement();
    void resolution_data();
    void resolution();
    void renderSizes_data();
    void renderSizes();
    void renderEffectsAndKeys();
    void fastScaling();
    void decodedImage();
};

void TestPhotos::fitImageAndFrame()
{
    PhotoFixture fixture;
    const QString photo = fixture.addPhoto(QSize(300, 200));
    QVERIFY(!photo.isEmpty());
    fixture.place(photo, QPointF(-7.0, 3.0), QSizeF(60.0, 40.0), 33.0);
    fixture.box->setImageScaleDirect(2.5);
    fixture.undo()->clear();

    fixture.box->fitImageToFrame();
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image fitted to Frame"));
    QCOMPARE(fixture.box->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
    QCOMPARE(fixture.box->imageScale(), 1.0);
    QCOMPARE(fixture.box->imageRotation(), 0.0);

    fixture.box->fitFrameToImage();
    QCOMPARE(fixture.undo()->count(), 2);
    QCOMPARE(fixture.undo()->text(1), QStringLiteral("Frame fitted to Image"));
    QCOMPARE(fixture.box->size(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(0.0, 0.0));

    // Each is one step back.
    fixture.undo()->undo();
    QCOMPARE(fixture.box->size(), QSizeF(100.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
    fixture.undo()->undo();
    QCOMPARE(fixture.box->imageSize(), QSizeF(60.0, 40.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-7.0, 3.0));
    QCOMPARE(fixture.box->imageRotation(), 33.0);
    QCOMPARE(fixture.box->imageScale(), 2.5);
    fixture.undo()->redo();
    QCOMPARE(fixture.box->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
}

void TestPhotos::emptyBoxRecordsNothing()
{
    PhotoFixture fixture;
    fixture.box->fitImageToFrame();
    fixture.box->fitFrameToImage();
    fixture.box->rotate90Degrees();
    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(fixture.box->size(), QSizeF(100.0, 100.0));
}

void TestPhotos::quarterTurns_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("expected");
    QTest::newRow("0") << 0.0 << 270.0;
    QTest::newRow("270") << 270.0 << 180.0;
    QTest::newRow("180") << 180.0 << 90.0;
    QTest::newRow("90") << 90.0 << 0.0;
    QTest::newRow("45") << 45.0 << 0.0;
    QTest::newRow("100") << 100.0 << 90.0;
    QTest::newRow("360") << 360.0 << 270.0;
    QTest::newRow("negative") << -30.0 << 270.0;
}

void TestPhotos::quarterTurns()
{
    QFETCH(double, from);
    QFETCH(double, expected);
    PhotoFixture fixture(QSizeF(100.0, 50.0));
    const QString photo = fixture.addPhoto(QSize(400, 200));
    fixture.place(photo, QPointF(0.0, 0.0), QSizeF(100.0, 50.0), from);

    fixture.box->rotate90Degrees();
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Rotate 90 Degrees"));
    QCOMPARE(fixture.box->imageRotation(), expected);

    // The turned photo covers the frame: its bounding box under the rotation about its centre.
    const QSizeF size = fixture.box->imageSize();
    QTransform transform;
    transform.translate(fixture.box->imagePos().x(), fixture.box->imagePos().y());
    transform.rotate(expected);
    const QRectF shown = transform.mapRect(QRectF(QPointF(0.0, 0.0), size));
    const QRectF frame(QPointF(0.0, 0.0), fixture.box->size());
    QVERIFY2(shown.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    const bool quarter = std::fmod(expected, 180.0) != 0.0;
    if (quarter)
        QCOMPARE(size, QSizeF(200.0, 100.0)); // 100 × 50 turned: its short side must span 100
    else
        QCOMPARE(size, QSizeF(100.0, 50.0));

    fixture.undo()->undo();
    QCOMPARE(fixture.box->imageRotation(), from);
    QCOMPARE(fixture.box->imageSize(), QSizeF(100.0, 50.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(0.0, 0.0));
}

void TestPhotos::centringPositions_data()
{
    QTest::addColumn<QSizeF>("frame");
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QPointF>("expected");
    // 4000 × 3000 px shown 400 mm wide: 0.1 mm a pixel.
    QTest::newRow("centre") << QSizeF(300.0, 300.0) << QPointF(2000.0, 1500.0) << false << QPointF(-50.0, 0.0);
    QTest::newRow("right edge") << QSizeF(300.0, 300.0) << QPointF(3900.0, 1500.0) << false
                                << QPointF(-100.0, 0.0);
    QTest::newRow("left edge") << QSizeF(300.0, 300.0) << QPointF(10.0, 10.0) << false << QPointF(0.0, 0.0);
    QTest::newRow("face in the middle") << QSizeF(400.0, 300.0) << QPointF(0.5, 0.5) << true << QPointF(0.0, 0.0);
    QTest::newRow("face on the right") << QSizeF(200.0, 300.0) << QPointF(0.75, 0.5) << true
                                       << QPointF(-200.0, 0.0);
}

void TestPhotos::centringPositions()
{
    QFETCH(QSizeF, frame);
    QFETCH(QPointF, pixel);
    QFETCH(bool, relative);
    QFETCH(QPointF, expected);
    PhotoFixture fixture(frame);
    const QSize pixels(4000, 3000);
    const QSizeF shown(400.0, 300.0);
    const QPointF at = relative ? fixture.box->calcNewImagePositionForFaceCenter(pixel, pixels, shown)
                                : fixture.box->calcNewImagePositionForCenter(pixel, pixels, shown);
    QCOMPARE(at, expected);
    QCOMPARE(fixture.undo()->count(), 0);

    // Without given sizes the box's own photo and size are used.
    const QString photo = fixture.addPhoto(QSize(400, 300));
    fixture.place(photo, QPointF(), shown);
    const QPointF own = relative ? pixel : QPointF(pixel.x() / 10.0, pixel.y() / 10.0);
    const QPointF fromBox = relative ? fixture.box->calcNewImagePositionForFaceCenter(own)
                                     : fixture.box->calcNewImagePositionForCenter(own);
    QCOMPARE(fromBox, expected);
}

void TestPhotos::unknownPixelSizeKeepsPlacement()
{
    PhotoFixture fixture;
    // An id the registry does not hold answers (-1, -1).
    fixture.place(QStringLiteral("0123456789abcdef0123456789abcdef"), QPointF(-5.0, -6.0), QSizeF(120.0, 110.0));
    QCOMPARE(fixture.box->originalImageSize(), QSize(-1, -1));
    fixture.box->fitImageToFrame();
    fixture.box->rotate90Degrees();
    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(fixture.box->imagePos(), QPointF(-5.0, -6.0));
    QCOMPARE(fixture.box->imageSize(), QSizeF(120.0, 110.0));
    QCOMPARE(fixture.box->calcNewImagePositionForCenter(QPointF(10.0, 10.0)), QPointF(0.0, 0.0));
    QCOMPARE(fixture.box->calcNewImagePositionForCenter(QPointF(1.0, 1.0), QSize(0, 10), QSizeF(5.0, 5.0)),
             QPointF(0.0, 0.0));
    fixture.box->setImageScale(3.0);
    fixture.box->setImageRotation(15.0);
    QVERIFY(isFinite(fixture.box->imagePos()));
    QVERIFY(isFinite(fixture.box->imageSize()));
}

void TestPhotos::resolution_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("low");
    QTest::newRow("at the minimum") << QSize(3000, 2000) << QSizeF(254.0, 169.33) << 300.0 << 300.0 << false;
    QTest::newRow("twice as wide") << QSize(3000, 2000) << QSizeF(508.0, 338.66) << 300.0 << 150.0 << true;
    QTest::newRow("rounds up") << QSize(2995, 2000) << QSizeF(254.0, 169.33) << 300.0 << 299.5 << false;
    QTest::newRow("rounds down") << QSize(2994, 2000) << QSizeF(254.0, 169.33) << 300.0 << 299.4 << true;
    QTest::newRow("fractional minimum truncated") << QSize(2994, 2000) << QSizeF(254.0, 169.33) << 299.9 << 299.4
                                                  << false;
    // A collapsed size prints at an infinite resolution, which is never low.
    QTest::newRow("no size") << QSize(300, 200) << QSizeF(0.0, 0.0) << 300.0 << qInf() << false;
}

void TestPhotos::resolution()
{
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, shown);
    QFETCH(double, minimum);
    QFETCH(double, dpi);
    QFETCH(bool, low);
    PhotoFixture fixture;
    const auto product = productWithMinimum(minimum);
    fixture.project->setProduct(product.get());
    QCOMPARE(fixture.box->printDpi(), -1.0);
    QVERIFY(!fixture.box->hasLowResolution());

    const QString photo = fixture.project->dbFile()->addImage(largePng(pixels), DbFile::ImageTypeImage, QString());
    fixture.place(photo, QPointF(), shown);
    if (std::isfinite(dpi))
        QVERIFY2(std::abs(fixture.box->printDpi() - dpi) < 0.01, qPrintable(QString::number(fixture.box->printDpi())));
    else
        QVERIFY(!std::isfinite(fixture.box->printDpi()));
    QCOMPARE(fixture.box->hasLowResolution(), low);
    fixture.project->setProduct(nullptr);
}

void TestPhotos::renderSizes_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<double>("deviceWidth");
    QTest::addColumn<bool>("oversample");
    QTest::addColumn<bool>("cap");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("editor") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 1000.0 << true << true << QSize(1500, 1125);
    QTest::newRow("print") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 0.0 << false << false << QSize(4725, 3544);
    QTest::newRow("editor cap") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 0.0 << true << true
                                << QSize(4000, 3000);
    QTest::newRow("exact device") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 1000.0 << false << true
                                  << QSize(1000, 750);
    QTest::newRow("photo's own pixels") << QSize(800, 600) << QSizeF(400.0, 300.0) << 0.0 << false << false
                                        << QSize(800, 600);
    QTest::newRow("height capped by the photo") << QSize(1000, 100) << QSizeF(100.0, 100.0) << 0.0 << false << false
                                                << QSize(1000, 100);
    QTest::newRow("no width") << QSize(800, 600) << QSizeF(0.0, 300.0) << 500.0 << true << true << QSize(0, 0);
}

void TestPhotos::renderSizes()
{
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, shown);
    QFETCH(double, deviceWidth);
    QFETCH(bool, oversample);
    QFETCH(bool, cap);
    QFETCH(QSize, expected);
    PhotoFixture fixture;
    const QString photo = fixture.project->dbFile()->addImage(largePng(pixels), DbFile::ImageTypeImage, QString());
    fixture.place(photo, QPointF(), shown);
    QCOMPARE(fixture.box->renderImageSize(deviceWidth, QRectF(0.0, 0.0, 10.0, 10.0), oversample, cap), expected);

    // A registry miss gives nothing to decode.
    fixture.place(QStringLiteral("0123456789abcdef0123456789abcdef"), QPointF(), shown);
    QCOMPARE(fixture.box->renderImageSize(deviceWidth, QRectF(), oversample, cap), QSize(0, 0));
}

void TestPhotos::renderEffectsAndKeys()
{
    PhotoFixture fixture;
    const QString photo = fixture.addPhoto(QSize(40, 30), Qt::red);
    fixture.place(photo, QPointF(), QSizeF(100.0, 75.0));
    const QSize size(40, 30);
    const QString plain = ImageCacheKey(photo, size).hashString();
    QCOMPARE(fixture.box->imageCacheKey(size).hashString(), plain);

    // Neutral effects: the same key as none.
    fixture.project->lockUndoStack();
    fixture.box->setCorrectionEffectPreview(false);
    ImageEffectContainer neutral;
    neutral.appendWithoutUndo(effect(QStringLiteral("GreyscaleEffect"), false));
    fixture.box->setImageEffects(neutral);
    fixture.project->unlockUndoStack();
    QCOMPARE(fixture.box->renderImageEffects().count(), 0);
    QCOMPARE(fixture.box->imageCacheKey(size).hashString(), plain);
    QVERIFY(fixture.box->renderImageCanBeClipped());

    // Box effects in list order, then the style's; copies, not the box's own.
    auto* style = new DefaultImageItemStyle();
    style->init();
    ImageEffectContainer styleEffects;
    styleEffects.appendWithoutUndo(effect(QStringLiteral("SepiaEffect"), true));
    style->setImageStyleEffects(styleEffects);
    ImageEffectContainer own;
    own.appendWithoutUndo(effect(QStringLiteral("GreyscaleEffect"), true));
    own.appendWithoutUndo(effect(QStringLiteral("GreyscaleEffect"), false));
    fixture.project->lockUndoStack();
    fixture.box->setImageEffects(own);
    fixture.box->setItemStyle(style);
    fixture.project->unlockUndoStack();
    const ImageEffectContainer rendered = fixture.box->renderImageEffects();
    QStringList classes;
    for (const ImageEffect* one : rendered.effects()) {
        classes << one->className();
        QVERIFY(!fixture.box->imageEffects().effects().contains(const_cast<ImageEffect*>(one)));
    }
    QCOMPARE(classes, (QStringList{QStringLiteral("GreyscaleEffect"), QStringLiteral("SepiaEffect")}));
    const QString withEffects = fixture.box->imageCacheKey(size).hashString();
    QVERIFY(withEffects != plain);
    QCOMPARE(withEffects, ImageCacheKey(photo, rendered, size).hashString());
    QVERIFY(fixture.box->renderImageCanBeClipped());

    // Effects placed relative to the whole photo forbid decoding a part of it.
    for (const QString& className : {QStringLiteral("BlueskyEffect"), QStringLiteral("RedEyeRemovalEffect")}) {
        ImageEffectContainer whole;
        whole.appendWithoutUndo(effect(className, true));
        fixture.project->lockUndoStack();
        fixture.box->setImageEffects(whole);
        fixture.project->unlockUndoStack();
        QVERIFY2(!fixture.box->renderImageCanBeClipped(), qPrintable(className));
    }

    // The empty box is keyed by its placeholder.
    PhotoFixture empty;
    const QString placeholder = empty.box->emptyImageHash();
    QCOMPARE(empty.box->imageCacheKey(size).hashString(), ImageCacheKey(placeholder, size).hashString());
}

void TestPhotos::fastScaling()
{
    PhotoFixture fixture;
    QVERIFY(!fixture.box->needsFastScale());
    fixture.box->setIsResizing(true);
    QVERIFY(fixture.box->needsFastScale());
    fixture.box->setIsResizing(false);
    fixture.box->setIsRotating(true);
    QVERIFY(fixture.box->needsFastScale());
    fixture.box->setIsRotating(false);
    fixture.box->setIsImageScaling(true);
    QVERIFY(fixture.box->needsFastScale());
    fixture.box->setIsImageScaling(false);
    fixture.project->setIsDrawingViewScaling(true);
    QVERIFY(fixture.box->needsFastScale());
    ImageItem loose;
    loose.init(QPointF(), QSizeF(10.0, 10.0));
    QVERIFY(!loose.needsFastScale());
}

void TestPhotos::decodedImage()
{
    PhotoFixture fixture;
    QVERIFY(fixture.box->image(QSize(20, 15), QRect()).isNull());
    const QString photo = fixture.addPhoto(QSize(40, 30), QColor(200, 40, 30));
    fixture.place(photo, QPointF(), QSizeF(100.0, 75.0));
    const QImage decoded = fixture.box->image(QSize(20, 15), QRect());
    QCOMPARE(decoded.size(), QSize(20, 15));
    const QColor centre = decoded.pixelColor(10, 7);
    QVERIFY(std::abs(centre.red() - 200) <= 3 && std::abs(centre.green() - 40) <= 3 && std::abs(centre.blue() - 30) <= 3);
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestPhotos test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_photos.moc"
