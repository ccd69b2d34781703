/*
 * Drives an image box inside a real project and checks what each operation does to its photo,
 * placement, frame, effects, cache keys, signals and undo stack. Every test builds its own
 * PhotoFixture, so projects and undo stacks are not shared, while the picture cache and the user
 * settings belong to the whole process. A test usually stores PNG bytes in the container, puts the
 * returned id into the box with the undo stack locked, runs one operation and compares the result
 * with hand-computed numbers. Asynchronous tests first call finishJobs and then wait with a QTRY
 * macro, because a result reaches the box through the event loop of this thread.
 */
#include "JobSupport.h"
#include "TestSupport.h"
#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSignalSpy>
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
    // Declared before the project on purpose: members are destroyed in reverse order, so the
    // project goes first and the folder with its container file is removed after it.
    QTemporaryDir folder;
    std::unique_ptr<Project> project;
    // The sheet is attached to the project and the box to the sheet's current layer. The fixture
    // deletes neither, so both pointers are good only as long as the project lives.
    Sheet* sheet = nullptr;
    ImageItem* box = nullptr;

    // Leaves an empty box at (10, 10) with the given frame size and an undo stack without steps,
    // which is the state the count checks in the tests start from.
    explicit PhotoFixture(const QSizeF& frame = QSizeF(100.0, 100.0))
    {
        auto* file = new DbFile();
        QString error;
        // The steps run left to right and stop at the first failure: a container needs the folder,
        // and copyOpen needs the created file. A failure ends the whole run through qFatal, since
        // no test can work without a container.
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("photos.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        // From here on the container is reached through project->dbFile(); the fixture keeps no
        // pointer of its own to it.
        project = std::make_unique<Project>(file);
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        sheet->setProject(project.get());
        project->setupCustomObservations();
        box = new ImageItem();
        box->init(QPointF(10.0, 10.0), frame);
        // Appending an item would otherwise be recorded as a step. With the lock the count stays
        // at 0, which emptyBoxRecordsNothing relies on right after construction.
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(box);
        project->unlockUndoStack();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Only stores the picture and returns the id the container gave it; the box does not change
    // until that id is set on it. Pictures of different colour or size have different bytes, so
    // tests can tell them apart by id.
    QString addPhoto(const QSize& pixels, const QColor& color = Qt::darkGreen)
    {
        return project->dbFile()->addImage(pngBytes(color, pixels), DbFile::ImageTypeImage, QString());
    }

    // Sets the photo and its placement without an undo step of their own.
    void place(const QString& hash, const QPointF& pos, const QSizeF& size, double rotation = 0.0)
    {
        // The lock keeps the five setters off the undo stack. It must be released again, or the
        // operation under test would record nothing and its count check would fail.
        project->lockUndoStack();
        box->setImageHash(hash);
        box->setImagePos(pos);
        box->setImageSize(size);
        box->setImageRotationDirect(rotation);
        // The scale goes back to 1.0 on each call, so a test that wants another one, such as 2.5
        // in fitImageAndFrame, has to set it after place().
        box->setImageScaleDirect(1.0);
        project->unlockUndoStack();
        // Drops older steps too, those that can be undone and those that can be redone, so counts
        // and step texts after place() start from index 0.
        undo()->clear();
    }
};

// Large photos as one-bit PNGs: a few kilobytes in the container, whatever their pixel size.
QByteArray largePng(const QSize& size)
{
    // One bit a pixel also keeps the memory small: 8000 × 6000 pixels take about 6 MB here,
    // against 192 MB at 32 bits.
    QImage picture(size, QImage::Format_Mono);
    // A new QImage has uninitialised pixels. Filling it makes the bytes the same on each run, and
    // an even area is what lets the PNG shrink so far.
    picture.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Builds a product from the smallest XML that carries a minimum resolution. A fraction such as
// 299.9 is written out in full, so any truncation happens on the product's side. The caller owns
// the result and must detach it from the project before it is freed.
std::unique_ptr<Product> productWithMinimum(double minimum)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p\" type=\"flatbook\" productgroup=\"flatbook\">"
                                       "<minImageResolution>%1</minImageResolution></product>")
                            .arg(minimum));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// The result is used without a check, so the class name has to be one the factory can make. The
// enabled flag is set explicitly because a disabled effect is what the tests use as a neutral one.
ImageEffect* effect(const QString& className, bool enabled)
{
    ImageEffect* made = ImageEffectFactory::createEffect(className);
    made->setEnabled(enabled);
    return made;
}

// Gives 32 lowercase hex digits, the form of the box's ids: the image id is compared with the
// digest of the file's bytes, the unique id with the digest of the URL text.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A photo file in the fixture's folder, for the URL paths.
QUrl photoFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    // The file stays until the fixture's folder is destroyed. Jobs that read it must therefore be
    // finished before the test returns, which is why the asynchronous tests call finishJobs.
    const QString path = folder.filePath(name);
    if (!writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

// Dividing by an unknown or zero pixel size would give infinity or NaN; both overloads reject
// either one in either coordinate.
bool isFinite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
bool isFinite(const QSizeF& s) { return std::isfinite(s.width()) && std::isfinite(s.height()); }

} // namespace

// Qt Test runs the private slots as tests in the order of declaration. A slot ending in _data is
// not a test itself: it fills the table from which the slot of the same name is run once a row.
// New tests must be declared here to run at all.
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
    void enhancedPreview();
    void urlAssignment_data();
    void urlAssignment();
    void failedRegistrationChangesNothing();
    void onlyNewestAsyncRequestDelivered();
    void removedBoxGetsNoLatePhoto();
    void externalImage_data();
    void externalImage();
    void fromAnotherDocument();
    void clearing();
    void photoStripBorder_data();
    void photoStripBorder();
    void faceDetection();
    void exchangeAndContent();
    void rawAndOnlineIds();
};

// The photo starts with an arbitrary position, rotation and scale, so that a fit has to reset all
// of them and undo has to bring all of them back.
void TestPhotos::fitImageAndFrame()
{
    PhotoFixture fixture;
    const QString photo = fixture.addPhoto(QSize(300, 200));
    QVERIFY(!photo.isEmpty());
    fixture.place(photo, QPointF(-7.0, 3.0), QSizeF(60.0, 40.0), 33.0);
    fixture.box->setImageScaleDirect(2.5);
    fixture.undo()->clear();

    // Fitting covers the frame: 300 × 200 pixels in a 100 × 100 frame are scaled by the height to
    // 150 × 100, and the 50 left over is split evenly, so x = (100 - 150) / 2 = -25.
    fixture.box->fitImageToFrame();
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image fitted to Frame"));
    QCOMPARE(fixture.box->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
    QCOMPARE(fixture.box->imageScale(), 1.0);
    QCOMPARE(fixture.box->imageRotation(), 0.0);

    // The opposite direction: the photo keeps its 150 × 100 and the frame takes that size, so the
    // photo's offset becomes (0, 0).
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
    // Both steps are undone at this point, so one redo repeats just the first: the photo is fitted
    // again while the frame stays 100 × 100.
    fixture.undo()->redo();
    QCOMPARE(fixture.box->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
}

// Without a photo there is nothing to fit or turn. The three calls must not leave an undo step
// that changes nothing, and fitFrameToImage must not shrink the frame to an empty image size.
void TestPhotos::emptyBoxRecordsNothing()
{
    PhotoFixture fixture;
    fixture.box->fitImageToFrame();
    fixture.box->fitFrameToImage();
    fixture.box->rotate90Degrees();
    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(fixture.box->size(), QSizeF(100.0, 100.0));
}

// The target is the next multiple of 90 strictly below the start, brought into 0 to 270: 100 gives
// 90, 90 gives 0, 0 goes to -90 and so to 270, and -30 also goes to -90 and so to 270.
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
    // The photo has the frame's 2:1 shape, so at 0 and 180 degrees it fills the frame exactly, and
    // only the quarter positions need a larger size.
    const QString photo = fixture.addPhoto(QSize(400, 200));
    fixture.place(photo, QPointF(0.0, 0.0), QSizeF(100.0, 50.0), from);

    fixture.box->rotate90Degrees();
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Rotate 90 Degrees"));
    QCOMPARE(fixture.box->imageRotation(), expected);

    // The turned photo covers the frame: its bounding box under the rotation about its centre.
    const QSizeF size = fixture.box->imageSize();
    // QTransform applies the call added last first: a point is turned about the photo's own corner
    // (0, 0) and then moved by the image position. At 270 degrees a 200 × 100 photo covers x 0 to
    // 100 and y -200 to 0, and the position has to bring that area over the frame.
    QTransform transform;
    transform.translate(fixture.box->imagePos().x(), fixture.box->imagePos().y());
    transform.rotate(expected);
    const QRectF shown = transform.mapRect(QRectF(QPointF(0.0, 0.0), size));
    const QRectF frame(QPointF(0.0, 0.0), fixture.box->size());
    // The area is grown by a millionth on each side, so rounding cannot fail an edge that just
    // touches the frame.
    QVERIFY2(shown.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // The expected angles are exact multiples of 90, so comparing with 0.0 is reliable: 270 leaves
    // 90, a quarter position, while 180 leaves 0.
    const bool quarter = std::fmod(expected, 180.0) != 0.0;
    if (quarter)
        QCOMPARE(size, QSizeF(200.0, 100.0)); // 100 × 50 turned: its short side must span 100
    else
        QCOMPARE(size, QSizeF(100.0, 50.0));

    // Undo has to return the angle as it was, even one such as 45, 360 or -30 that a turn itself
    // does not produce.
    fixture.undo()->undo();
    QCOMPARE(fixture.box->imageRotation(), from);
    QCOMPARE(fixture.box->imageSize(), QSizeF(100.0, 50.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(0.0, 0.0));
}

void TestPhotos::centringPositions_data()
{
    // A position is half the frame minus the point's distance from the photo's edge, limited so
    // that no gap opens: at most 0 and at least frame minus photo. In the first row the point lies
    // at 2000 × 0.1 = 200, so x = 150 - 200 = -50.
    QTest::addColumn<QSizeF>("frame");
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QPointF>("expected");
    // 4000 × 3000 px shown 400 mm wide: 0.1 mm a pixel.
    QTest::newRow("centre") << QSizeF(300.0, 300.0) << QPointF(2000.0, 1500.0) << false << QPointF(-50.0, 0.0);
    // The point lies at 390, which asks for 150 - 390 = -240. The photo is only 100 wider than the
    // frame, so x stops at -100.
    QTest::newRow("right edge") << QSizeF(300.0, 300.0) << QPointF(3900.0, 1500.0) << false
                                << QPointF(-100.0, 0.0);
    // The point lies at 1, which asks for +149 on both axes and would uncover the left and top of
    // the frame, so both stop at 0.
    QTest::newRow("left edge") << QSizeF(300.0, 300.0) << QPointF(10.0, 10.0) << false << QPointF(0.0, 0.0);
    QTest::newRow("face in the middle") << QSizeF(400.0, 300.0) << QPointF(0.5, 0.5) << true << QPointF(0.0, 0.0);
    // A face is given as a fraction of the photo: 0.75 × 400 = 300, and 100 - 300 = -200, which is
    // also exactly the limit 200 - 400.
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
    // The two calls differ only in the unit of the point, fractions for a face and pixels
    // otherwise. They just compute a position, hence the undo count of 0 below.
    const QPointF at = relative ? fixture.box->calcNewImagePositionForFaceCenter(pixel, pixels, shown)
                                : fixture.box->calcNewImagePositionForCenter(pixel, pixels, shown);
    QCOMPARE(at, expected);
    QCOMPARE(fixture.undo()->count(), 0);

    // Without given sizes the box's own photo and size are used.
    const QString photo = fixture.addPhoto(QSize(400, 300));
    fixture.place(photo, QPointF(), shown);
    // The stored photo has a tenth of the pixels of the size passed above, so a pixel position
    // shrinks by ten to mark the same spot: 3900 of 4000 becomes 390 of 400. A fraction does not
    // depend on the pixel count and stays as it is.
    const QPointF own = relative ? pixel : QPointF(pixel.x() / 10.0, pixel.y() / 10.0);
    const QPointF fromBox = relative ? fixture.box->calcNewImagePositionForFaceCenter(own)
                                     : fixture.box->calcNewImagePositionForCenter(own);
    QCOMPARE(fromBox, expected);
}

// When the pixel size is unknown there are no proportions to work with, so fitting and turning
// must leave the placement alone and record nothing.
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
    // A given pixel size with a zero side is treated like an unknown one: the answer is the origin
    // and not a division by zero.
    QCOMPARE(fixture.box->calcNewImagePositionForCenter(QPointF(1.0, 1.0), QSize(0, 10), QSizeF(5.0, 5.0)),
             QPointF(0.0, 0.0));
    // Scaling and rotating need no pixel size and may act here; what counts is that no infinity or
    // NaN gets into the stored placement.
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
    // The minimum is cut to 299 and the 299.4 rounds to 299. Equal is not low, so this photo
    // passes although the same one fails against 300.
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
    // Without a photo the resolution is -1.0. That value lies below any minimum, so the low check
    // has to treat the empty box separately.
    QCOMPARE(fixture.box->printDpi(), -1.0);
    QVERIFY(!fixture.box->hasLowResolution());

    const QString photo = fixture.project->dbFile()->addImage(largePng(pixels), DbFile::ImageTypeImage, QString());
    fixture.place(photo, QPointF(), shown);
    // Infinity needs its own branch: infinity minus infinity is NaN, and a NaN is not smaller than
    // 0.01, so the tolerance check could not pass.
    if (std::isfinite(dpi))
        QVERIFY2(std::abs(fixture.box->printDpi() - dpi) < 0.01, qPrintable(QString::number(fixture.box->printDpi())));
    else
        QVERIFY(!std::isfinite(fixture.box->printDpi()));
    QCOMPARE(fixture.box->hasLowResolution(), low);
    // The product is freed at the end of this function, before the fixture declared above it, so
    // the project must let go of it first.
    fixture.project->setProduct(nullptr);
}

// The rows check which limit decides the decoded size: the device width, the size on paper, an
// upper bound for the editor or the photo's own pixels.
void TestPhotos::renderSizes_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<double>("deviceWidth");
    QTest::addColumn<bool>("oversample");
    QTest::addColumn<bool>("cap");
    QTest::addColumn<QSize>("expected");
    // Oversampling asks for one and a half times the device width: 1000 becomes 1500, and the
    // photo's 4:3 shape gives the height 1125.
    QTest::newRow("editor") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 1000.0 << true << true << QSize(1500, 1125);
    // With no device width the size on paper decides. The result matches 300 pixels an inch,
    // rounded up: 400 / 25.4 × 300 = 4724.4 gives 4725, and 300 / 25.4 × 300 = 3543.3 gives 3544.
    QTest::newRow("print") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 0.0 << false << false << QSize(4725, 3544);
    // Differs from the print row only in the two flags; the width now stops at 4000 and the height
    // follows in proportion.
    QTest::newRow("editor cap") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 0.0 << true << true
                                << QSize(4000, 3000);
    QTest::newRow("exact device") << QSize(8000, 6000) << QSizeF(400.0, 300.0) << 1000.0 << false << true
                                  << QSize(1000, 750);
    QTest::newRow("photo's own pixels") << QSize(800, 600) << QSizeF(400.0, 300.0) << 0.0 << false << false
                                        << QSize(800, 600);
    // The photo is shown stretched to a square, which asks for about 1181 pixels each way. Each
    // side is limited by the photo on its own, so the height stops at 100 while the width stops at
    // 1000.
    QTest::newRow("height capped by the photo") << QSize(1000, 100) << QSizeF(100.0, 100.0) << 0.0 << false << false
                                                << QSize(1000, 100);
    // A side of zero leaves nothing to show, so the answer is 0 × 0 even with a device width
    // given.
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
    // The small rectangle is the same in each row, yet the expected sizes are for the whole photo:
    // it must not reduce the result.
    QCOMPARE(fixture.box->renderImageSize(deviceWidth, QRectF(0.0, 0.0, 10.0, 10.0), oversample, cap), expected);

    // A registry miss gives nothing to decode.
    fixture.place(QStringLiteral("0123456789abcdef0123456789abcdef"), QPointF(), shown);
    QCOMPARE(fixture.box->renderImageSize(deviceWidth, QRectF(), oversample, cap), QSize(0, 0));
}

// The cache key has to change exactly when the rendered picture does. If it changes too often,
// equal pictures are made twice; if it does not change, a picture with the wrong effects is shown.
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
    // A disabled effect counts as neutral. It stays in the box's list but is left out of the
    // rendered ones, so the plain picture in the cache still serves.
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
    // The same class once enabled and once disabled: the expected list holds GreyscaleEffect a
    // single time, which shows that the choice is made for each effect and not by class.
    own.appendWithoutUndo(effect(QStringLiteral("GreyscaleEffect"), false));
    fixture.project->lockUndoStack();
    fixture.box->setImageEffects(own);
    fixture.box->setItemStyle(style);
    fixture.project->unlockUndoStack();
    const ImageEffectContainer rendered = fixture.box->renderImageEffects();
    QStringList classes;
    for (const ImageEffect* one : rendered.effects()) {
        classes << one->className();
        // Compares addresses, not contents: a rendered effect must be a separate object from the
        // one in the box. The cast is needed because the list stores non-const pointers.
        QVERIFY(!fixture.box->imageEffects().effects().contains(const_cast<ImageEffect*>(one)));
    }
    QCOMPARE(classes, (QStringList{QStringLiteral("GreyscaleEffect"), QStringLiteral("SepiaEffect")}));
    const QString withEffects = fixture.box->imageCacheKey(size).hashString();
    QVERIFY(withEffects != plain);
    // A key built by hand from the rendered list must be equal, so the box's key covers the
    // style's effects and not just its own.
    QCOMPARE(withEffects, ImageCacheKey(photo, rendered, size).hashString());
    QVERIFY(fixture.box->renderImageCanBeClipped());

    // Effects placed relative to the whole photo forbid decoding a part of it.
    for (const QString& className : {QStringLiteral("BlueskyEffect"), QStringLiteral("RedEyeRemovalEffect")}) {
        ImageEffectContainer whole;
        whole.appendWithoutUndo(effect(className, true));
        fixture.project->lockUndoStack();
        fixture.box->setImageEffects(whole);
        fixture.project->unlockUndoStack();
        // Such a picture has to be decoded whole even when just a part of it is visible; the
        // greyscale and sepia pair above may still be clipped.
        QVERIFY2(!fixture.box->renderImageCanBeClipped(), qPrintable(className));
    }

    // The empty box is keyed by its placeholder.
    PhotoFixture empty;
    const QString placeholder = empty.box->emptyImageHash();
    QCOMPARE(empty.box->imageCacheKey(size).hashString(), ImageCacheKey(placeholder, size).hashString());
}

// Each flag is switched off before the next one goes on, so every true answer comes from one flag
// alone.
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
    // The project's scaling flag is still on here, but a box outside a project cannot see it, and
    // asking must work without a project.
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
    // The requested 20 × 15 is half of the photo, and the empty rectangle asks for no clipping.
    // The centre pixel is far from the edges, and 3 steps a channel leave room for rounding in
    // decoding and scaling.
    const QImage decoded = fixture.box->image(QSize(20, 15), QRect());
    QCOMPARE(decoded.size(), QSize(20, 15));
    const QColor centre = decoded.pixelColor(10, 7);
    QVERIFY(std::abs(centre.red() - 200) <= 3 && std::abs(centre.green() - 40) <= 3 && std::abs(centre.blue() - 30) <= 3);
}

void TestPhotos::enhancedPreview()
{
    PhotoFixture fixture;
    QImage source(30, 20, QImage::Format_RGB32);
    source.fill(QColor(90, 90, 90));
    const ImageEnhancement enhancement(nullptr, false);
    // The source picture alone is not enough: an empty box has no id to build a key from and
    // answers with a null image.
    QVERIFY(fixture.box->enhancedImageWithAlpha(QSize(30, 20), QRect(), 1.0, source, true, true, true, enhancement)
                .isNull());
    const QString photo = fixture.addPhoto(QSize(60, 40), QColor(90, 90, 90));
    fixture.place(photo, QPointF(), QSizeF(100.0, 66.0));

    const QImage kept = fixture.box->enhancedImageWithAlpha(QSize(30, 20), QRect(), 1.0, source, true, true, true,
                                                            enhancement);
    QCOMPARE(kept.size(), source.size());
    // Only filled as a by-product; the tests look at whether a lookup hits. The cache is static
    // and outlives the fixture, so a miss is meaningful only for a key that no earlier call in the
    // process has stored.
    QImage cached;
    QVERIFY(ImageManager::_cache.mEffectImageCache.lookup(
        ImageCacheKey(photo + QStringLiteral("_enhanced"), ImageEffectContainer(), QSize(30, 20), QRect(), 1.0),
        cached));
    // The plain picture of that size stays the photo's own.
    QVERIFY(!ImageManager::_cache.mEffectImageCache.lookup(ImageCacheKey(photo, QSize(30, 20)), cached));

    // Uses another width and factor than the call above, so its key is new. A miss afterwards
    // proves that this call, with its first and last flag off, returned a picture without storing
    // it.
    const QImage passing = fixture.box->enhancedImageWithAlpha(QSize(31, 20), QRect(), 0.5, source, false, true,
                                                               false, enhancement);
    QVERIFY(!passing.isNull());
    QVERIFY(!ImageManager::_cache.mEffectImageCache.lookup(
        ImageCacheKey(photo + QStringLiteral("_enhanced"), ImageEffectContainer(), QSize(31, 20), QRect(), 0.5),
        cached));
}

// The same 300 × 200 photo both ways: either the frame stays and the photo overhangs it by 25 on
// each side, or the frame grows to 150 × 100 and the photo starts at the origin.
void TestPhotos::urlAssignment_data()
{
    QTest::addColumn<bool>("fitFrame");
    QTest::addColumn<QSizeF>("frame");
    QTest::addColumn<QPointF>("pos");
    QTest::newRow("cover") << false << QSizeF(100.0, 100.0) << QPointF(-25.0, 0.0);
    QTest::newRow("fit frame") << true << QSizeF(150.0, 100.0) << QPointF(0.0, 0.0);
}

// Assigning a photo replaces everything tied to the old one, which is why the old photo gets a
// rotation, a scale and an effect first: a value that is not reset, or not restored by undo, shows
// up.
void TestPhotos::urlAssignment()
{
    QFETCH(bool, fitFrame);
    QFETCH(QSizeF, frame);
    QFETCH(QPointF, pos);
    PhotoFixture fixture;
    const QString old = fixture.addPhoto(QSize(20, 20), Qt::blue);
    fixture.place(old, QPointF(-3.0, -4.0), QSizeF(120.0, 120.0), 12.0);
    fixture.project->lockUndoStack();
    fixture.box->setImageScaleDirect(1.2);
    ImageEffectContainer effects;
    effects.appendWithoutUndo(effect(QStringLiteral("SepiaEffect"), true));
    fixture.box->setImageEffects(effects);
    fixture.project->unlockUndoStack();
    fixture.undo()->clear();
    // Attached after the setup, so it counts the signals of the assignment alone: two, the last
    // carrying false for the end of the change.
    QSignalSpy changing(fixture.box, &ImageItem::changingImage);

    const QByteArray bytes = pngBytes(Qt::darkYellow, QSize(300, 200));
    const QUrl url = photoFile(fixture.folder, QStringLiteral("photo.png"), bytes);
    fixture.box->registerImageUrl(url, fitFrame);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image assigned"));
    // The image id comes from the content and the unique id from the address, so the same picture
    // at two addresses shares an image id but not a unique id.
    QCOMPARE(fixture.box->imageHash(), md5(bytes));
    QCOMPARE(fixture.box->imageUniqueId(), md5(url.toString().toUtf8()));
    QCOMPARE(fixture.box->size(), frame);
    QCOMPARE(fixture.box->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.box->imagePos(), pos);
    QCOMPARE(fixture.box->imageScale(), 1.0);
    QCOMPARE(fixture.box->imageRotation(), 0.0);
    QCOMPARE(fixture.box->imageEffects().count(), 0);
    QVERIFY(fixture.box->optimizeImageInPdf());
    QCOMPARE(changing.size(), 2);
    QCOMPARE(changing.at(1).at(0).toBool(), false);

    // The same URL again: same ids, the placement reset once more.
    fixture.project->lockUndoStack();
    fixture.box->setImagePos(QPointF(-1.0, -1.0));
    fixture.project->unlockUndoStack();
    fixture.box->registerImageUrl(url, fitFrame);
    QCOMPARE(fixture.box->imageHash(), md5(bytes));
    QCOMPARE(fixture.box->imagePos(), pos);
    // The second assignment is a step of its own, while the move before it was locked and is none.
    // This undo takes back the second assignment and the next one the first, down to the old
    // photo.
    fixture.undo()->undo();

    fixture.undo()->undo();
    QCOMPARE(fixture.box->imageHash(), old);
    QCOMPARE(fixture.box->imageUniqueId(), QString());
    QCOMPARE(fixture.box->size(), QSizeF(100.0, 100.0));
    QCOMPARE(fixture.box->imageSize(), QSizeF(120.0, 120.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(-3.0, -4.0));
    QCOMPARE(fixture.box->imageRotation(), 12.0);
    QCOMPARE(fixture.box->imageScale(), 1.2);
    QCOMPARE(fixture.box->imageEffects().count(), 1);
    fixture.undo()->redo();
    QCOMPARE(fixture.box->imageHash(), md5(bytes));
    QCOMPARE(fixture.box->imagePos(), pos);
}

// A missing file, a file that cannot be decoded and a box without a project must each leave the
// photo, placement and undo stack as they were.
void TestPhotos::failedRegistrationChangesNothing()
{
    PhotoFixture fixture;
    const QString old = fixture.addPhoto(QSize(20, 20));
    fixture.place(old, QPointF(-3.0, -4.0), QSizeF(120.0, 120.0));
    QSignalSpy changing(fixture.box, &ImageItem::changingImage);
    fixture.box->registerImageUrl(QUrl::fromLocalFile(fixture.folder.filePath(QStringLiteral("missing.png"))));
    // Starts like a PNG but holds no picture, so it can be read as a file and fails only when its
    // content is examined, unlike the missing one above.
    const QUrl broken = photoFile(fixture.folder, QStringLiteral("broken.png"), QByteArray("\x89PNG not really"));
    fixture.box->registerImageUrlAsync(broken);
    QVERIFY(finishJobs(fixture.project.get()));
    // The document path with neither target nor project fails without starting.
    ImageItem loose;
    loose.init(QPointF(), QSizeF(10.0, 10.0));
    QSignalSpy looseChanging(&loose, &ImageItem::changingImage);
    loose.registerImageFromDocumentAsync(old, fixture.project.get());
    loose.registerImageFromDocument(old, fixture.project.get());
    QVERIFY(!loose.isChangingImage());
    QVERIFY(loose.imageHash().isEmpty());

    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(fixture.box->imageHash(), old);
    QCOMPARE(fixture.box->imagePos(), QPointF(-3.0, -4.0));
    QVERIFY(!fixture.box->isChangingImage());
    QVERIFY(!changing.isEmpty());
    // Even a failed request has to close with false; a view that shows a busy state on the signal
    // would otherwise stay in it.
    QCOMPARE(changing.last().at(0).toBool(), false);
}

// A newer request replaces the older one whatever the order in which they finish. The shapes
// differ as well: the first photo would be about 133 wide in this frame, the second is 150.
void TestPhotos::onlyNewestAsyncRequestDelivered()
{
    PhotoFixture fixture;
    QSignalSpy changing(fixture.box, &ImageItem::changingImage);
    // The first is larger, so it tends to finish last.
    const QByteArray first = pngBytes(Qt::red, QSize(1600, 1200));
    const QByteArray second = pngBytes(Qt::green, QSize(30, 20));
    fixture.box->registerImageUrlAsync(photoFile(fixture.folder, QStringLiteral("first.png"), first));
    fixture.box->registerImageUrlAsync(photoFile(fixture.folder, QStringLiteral("second.png"), second));
    QVERIFY(fixture.box->isChangingImage());
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_VERIFY(!fixture.box->isChangingImage());

    QCOMPARE(fixture.box->imageHash(), md5(second));
    QCOMPARE(fixture.box->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(fixture.undo()->count(), 1);
    // Two requests give one start and one end between them. The replaced request must not report
    // its own end, or the box would look ready while the newer photo is still on its way.
    QCOMPARE(changing.size(), 2);
    QCOMPARE(changing.at(0).at(0).toBool(), true);
    QCOMPARE(changing.at(1).at(0).toBool(), false);
}

// A box can be taken off its sheet while its photo is loading. The late result must then end the
// busy state without setting a photo or adding an undo step.
void TestPhotos::removedBoxGetsNoLatePhoto()
{
    PhotoFixture fixture;
    const QByteArray bytes = pngBytes(Qt::red, QSize(40, 30));
    fixture.box->registerImageUrlAsync(photoFile(fixture.folder, QStringLiteral("late.png"), bytes));
    QVERIFY(fixture.box->isChangingImage());
    // The arrival is queued to this thread, so the box is surely gone before it.
    fixture.sheet->currentLayer()->removeItem(fixture.box);
    QCOMPARE(fixture.box->project(), nullptr);
    QCOMPARE(fixture.undo()->count(), 1);
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_VERIFY(!fixture.box->isChangingImage());
    QVERIFY(fixture.box->imageHash().isEmpty());
    QCOMPARE(fixture.undo()->count(), 1);

    // Undoing the removal gives back the box as it was removed: empty.
    fixture.undo()->undo();
    QCOMPARE(fixture.box->project(), fixture.project.get());
    QVERIFY(fixture.box->imageHash().isEmpty());
    QVERIFY(fixture.box->imageUniqueId().isEmpty());
    QVERIFY(!fixture.box->hasContent());
}

// An edited copy with the same pixel size fits the old crop and keeps the placement. With another
// size the crop means nothing any more: 200 × 200 is fitted anew and fills the 100 × 100 frame
// from the origin.
void TestPhotos::externalImage_data()
{
    QTest::addColumn<QSize>("edited");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same pixel size") << QSize(300, 200) << true;
    QTest::newRow("other pixel size") << QSize(200, 200) << false;
}

void TestPhotos::externalImage()
{
    QFETCH(QSize, edited);
    QFETCH(bool, kept);
    PhotoFixture fixture;
    const QString photo = fixture.addPhoto(QSize(300, 200));
    fixture.place(photo, QPointF(-9.0, -2.0), QSizeF(160.0, 107.0), 5.0);
    const QByteArray bytes = pngBytes(Qt::magenta, edited);
    fixture.box->registerExternalImage(photoFile(fixture.folder, QStringLiteral("edited.png"), bytes));
    QVERIFY(finishJobs(fixture.project.get()));
    // The edited copy is held beside the original: it gets its own id, and the image id checked
    // next still names the photo it was made from.
    QTRY_COMPARE(fixture.box->externalImageHash(), md5(bytes));
    QCOMPARE(fixture.box->imageHash(), photo);
    QCOMPARE(fixture.undo()->count(), 1);
    if (kept) {
        QCOMPARE(fixture.box->imagePos(), QPointF(-9.0, -2.0));
        QCOMPARE(fixture.box->imageSize(), QSizeF(160.0, 107.0));
        QCOMPARE(fixture.box->imageRotation(), 5.0);
    } else {
        QCOMPARE(fixture.box->imagePos(), QPointF(0.0, 0.0));
        QCOMPARE(fixture.box->imageSize(), QSizeF(100.0, 100.0));
        QCOMPARE(fixture.box->imageRotation(), 0.0);
    }
    // The external id and the placement reset belong to one step, so a single undo brings back
    // both.
    fixture.undo()->undo();
    QCOMPARE(fixture.box->externalImageHash(), QString());
    QCOMPARE(fixture.box->imagePos(), QPointF(-9.0, -2.0));

    // Outside a project nothing starts.
    ImageItem loose;
    loose.init(QPointF(), QSizeF(10.0, 10.0));
    loose.registerExternalImage(QUrl::fromLocalFile(fixture.folder.filePath(QStringLiteral("edited.png"))));
    QVERIFY(!loose.hasExternalContent());
}

// Taking a photo from another project copies it into this project's container under the same id,
// so the box does not depend on the other project later.
void TestPhotos::fromAnotherDocument()
{
    PhotoFixture pack;
    const QByteArray bytes = pngBytes(Qt::cyan, QSize(200, 400));
    const QString id = pack.project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    PhotoFixture fixture;
    QVERIFY(!fixture.project->dbFile()->imageExists(id));
    fixture.box->registerImageFromDocument(id, pack.project.get());
    QCOMPARE(fixture.box->imageHash(), id);
    QVERIFY(fixture.project->dbFile()->imageExists(id));
    // Differs from a photo assigned by URL, where this flag is on.
    QVERIFY(!fixture.box->optimizeImageInPdf());
    QCOMPARE(fixture.box->imageSize(), QSizeF(100.0, 200.0));
    QCOMPARE(fixture.box->imagePos(), QPointF(0.0, -50.0));
    QCOMPARE(fixture.undo()->count(), 1);

    fixture.box->clearContents();
    // The last argument fits the frame to the photo, which therefore grows from 100 × 100 to 100 ×
    // 200. The other project must live until the job is done; it is declared first, so it is
    // destroyed last, and finishJobs waits for the job.
    fixture.box->registerImageFromDocumentAsync(id, pack.project.get(), true);
    QVERIFY(fixture.box->isChangingImage());
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_COMPARE(fixture.box->imageHash(), id);
    QCOMPARE(fixture.box->size(), QSizeF(100.0, 200.0));
    QVERIFY(!fixture.box->isChangingImage());
}

void TestPhotos::clearing()
{
    PhotoFixture fixture;
    fixture.box->clearContents();
    QCOMPARE(fixture.undo()->count(), 0);

    const QString photo = fixture.addPhoto(QSize(300, 200));
    fixture.place(photo, QPointF(-25.0, 0.0), QSizeF(150.0, 100.0));
    // The unique id and the PDF flag get values other than their defaults; otherwise neither the
    // reset nor its undo could be seen.
    fixture.project->lockUndoStack();
    fixture.box->setImageUniqueId(QStringLiteral("u"));
    fixture.box->setOptimizeImageInPdf(false);
    fixture.box->setImageLabel(QStringLiteral("label"));
    fixture.project->unlockUndoStack();
    fixture.undo()->clear();

    fixture.box->clearContents();
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image removed"));
    QVERIFY(!fixture.box->hasContent());
    QCOMPARE(fixture.box->imageUniqueId(), QString());
    QVERIFY(fixture.box->optimizeImageInPdf());
    // Clearing removes what identifies the photo but keeps the placement and the label, so both
    // are still there for the next photo or after an undo.
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
    QCOMPARE(fixture.box->imageLabel(), QStringLiteral("label"));
    fixture.undo()->undo();
    QCOMPARE(fixture.box->imageHash(), photo);
    QCOMPARE(fixture.box->imageUniqueId(), QStringLiteral("u"));
    QVERIFY(!fixture.box->optimizeImageInPdf());

    // A background box also gets a new default style; undo gives the old one back.
    auto* background = new BackgroundImageItem();
    background->init(QPointF(), QSizeF(420.0, 297.0));
    auto* border = new BorderImageItemStyle();
    fixture.project->lockUndoStack();
    fixture.sheet->currentLayer()->appendItem(background);
    background->setImageHash(photo);
    background->setItemStyle(border);
    fixture.project->unlockUndoStack();
    background->clearContents();
    QVERIFY(background->itemStyle());
    // The pointers are compared because the style must be a new object. The cast on the next line
    // then makes sure that the new one is no border style.
    QVERIFY(background->itemStyle() != border);
    QVERIFY(!qobject_cast<BorderImageItemStyle*>(background->itemStyle()));
    fixture.undo()->undo();
    // Undo gives back the very same style object, so it has to stay alive while the step can be
    // undone.
    QCOMPARE(background->itemStyle(), border);
    QCOMPARE(background->imageHash(), photo);
}

// The group comes from the known frames and not from the name: photostrip99.png is spelled like a
// strip frame, but as an unknown one it does not count.
void TestPhotos::photoStripBorder_data()
{
    QTest::addColumn<QString>("borderId"); // empty: a plain image style
    QTest::addColumn<bool>("photoStrip");
    QTest::newRow("plain style") << QString() << false;
    QTest::newRow("photo-strip frame") << QStringLiteral("photostrip01.png") << true;
    QTest::newRow("frame of another group") << QStringLiteral("vintage01.png") << false;
    QTest::newRow("unknown frame") << QStringLiteral("photostrip99.png") << false;
}

void TestPhotos::photoStripBorder()
{
    QFETCH(QString, borderId);
    QFETCH(bool, photoStrip);
    PhotoFixture fixture;
    // Held for the whole test, as the default effects are applied here outside an assignment and
    // no undo step is of interest.
    fixture.project->lockUndoStack();
    if (!borderId.isEmpty()) {
        auto* border = new BorderImageItemStyle();
        border->init(borderId);
        fixture.box->setItemStyle(border);
    }
    QCOMPARE(fixture.box->hasPhotoStripBorder(), photoStrip);

    // A new photo without effects of its own starts in grey in a photo strip.
    fixture.box->applyDefaultImageEffect(ImageEffectContainer());
    QCOMPARE(fixture.box->imageEffects().name(), photoStrip ? QStringLiteral("Greyscale") : QString());
    QCOMPARE(fixture.box->imageEffects().count() > 0, photoStrip);
    ImageEffectContainer own;
    own.appendWithoutUndo(effect(QStringLiteral("SepiaEffect"), true));
    // Effects that come with the photo win in either kind of frame: the grey start is replaced and
    // not added to, so exactly one effect remains.
    fixture.box->applyDefaultImageEffect(own);
    QCOMPARE(fixture.box->imageEffects().count(), 1);
    QCOMPARE(fixture.box->imageEffects().effects().first()->metaObject()->className(), "SepiaEffect");
    fixture.project->unlockUndoStack();
}

void TestPhotos::faceDetection()
{
    PhotoFixture fixture;
    // These settings apply to the whole process, not to the fixture, so both are switched off
    // again at the end for the tests that follow.
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    const QString photo = fixture.addPhoto(QSize(400, 100));
    fixture.place(photo, QPointF(-150.0, 0.0), QSizeF(400.0, 100.0));

    DbFile::FaceCenter none;
    // Kind 1 records that a scan found no face, so the call returns false without moving the
    // photo. Kind 2 below carries a face position as fractions, and kind 0 is the answer for a
    // photo without a record.
    none.kind = 1;
    none.state = 10; // the current scanner's records
    QVERIFY(fixture.project->dbFile()->setFaceCenter(photo, none));
    QVERIFY(!fixture.box->doFaceDetection(false));
    QCOMPARE(fixture.undo()->count(), 0);

    // A face at (0.9, 0.5): as near the centre as the right edge allows.
    DbFile::FaceCenter face;
    // The face lies at 0.9 × 400 = 360, which asks for x = 50 - 360 = -310. The limit is 100 - 400
    // = -300, so the photo stops there. Vertically 50 - 50 = 0 already centres it.
    face.kind = 2;
    face.cx = 0.9;
    face.cy = 0.5;
    face.state = 10;
    QVERIFY(fixture.project->dbFile()->setFaceCenter(photo, face));
    QVERIFY(fixture.box->doFaceDetection(false));
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Face Detection"));
    QCOMPARE(fixture.box->imagePos(), QPointF(-300.0, 0.0));
    fixture.undo()->undo();
    QCOMPARE(fixture.box->imagePos(), QPointF(-150.0, 0.0));

    // Without a record the stored bytes are scanned and the result kept (a plain photo: no face).
    const QString unscanned = fixture.addPhoto(QSize(64, 48), Qt::gray);
    fixture.place(unscanned, QPointF(), QSizeF(400.0, 300.0));
    QCOMPARE(fixture.project->dbFile()->faceCenter(unscanned).kind, 0);
    QVERIFY(!fixture.box->doFaceDetection(false));
    // The result is stored even when no face was found, so the container can tell a scanned photo
    // from one that was not looked at yet.
    QVERIFY(fixture.project->dbFile()->faceCenter(unscanned).kind != 0);
    QCOMPARE(fixture.undo()->count(), 0);
    // Puts back the photo whose recorded face moved it before, so the refusal below can only come
    // from the setting.
    fixture.place(photo, QPointF(-150.0, 0.0), QSizeF(400.0, 100.0));

    // Switched off and not forced: nothing.
    UserDefault::setUseFaceDetection(false);
    QVERIFY(!fixture.box->doFaceDetection(false));
    QCOMPARE(fixture.undo()->count(), 0);
    UserDefault::setUseFaceDetectionWithAutoFill(false);
}

// Each frame is 100 × 100 and each photo is placed so that it just covers it, so a photo has the
// same position and size in either box, and the expected values can be read off the setup.
void TestPhotos::exchangeAndContent()
{
    PhotoFixture fixture;
    const QString wide = fixture.addPhoto(QSize(300, 200), Qt::red);
    const QString tall = fixture.addPhoto(QSize(200, 400), Qt::blue);
    fixture.place(wide, QPointF(-25.0, 0.0), QSizeF(150.0, 100.0));
    auto* other = new ImageItem();
    other->init(QPointF(200.0, 10.0), QSizeF(100.0, 100.0));
    fixture.project->lockUndoStack();
    fixture.sheet->currentLayer()->appendItem(other);
    other->setImageHash(tall);
    other->setImagePos(QPointF(0.0, -50.0));
    other->setImageSize(QSizeF(100.0, 200.0));
    other->setImageUniqueId(QStringLiteral("tall-source"));
    ImageEffectContainer effects;
    effects.appendWithoutUndo(effect(QStringLiteral("SepiaEffect"), true));
    other->setImageEffects(effects);
    fixture.project->unlockUndoStack();
    fixture.undo()->clear();

    // No partner and the box itself as partner are both ignored, without an empty undo step.
    fixture.box->exchangeContent(nullptr);
    fixture.box->exchangeContent(fixture.box);
    QCOMPARE(fixture.undo()->count(), 0);

    // One step has to cover both boxes. If it were two, a single undo would leave the same photo
    // in both or lose one.
    fixture.box->exchangeContent(other);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image exchanged"));
    QCOMPARE(fixture.box->imageHash(), tall);
    QCOMPARE(fixture.box->imageUniqueId(), QStringLiteral("tall-source"));
    QCOMPARE(fixture.box->imageEffects().count(), 1);
    QCOMPARE(fixture.box->imagePos(), QPointF(0.0, -50.0));
    QCOMPARE(other->imageHash(), wide);
    // Without a unique id the image id stands for it.
    QCOMPARE(other->imageUniqueId(), wide);
    QCOMPARE(other->imageSize(), QSizeF(150.0, 100.0));
    QCOMPARE(other->imageEffects().count(), 0);
    fixture.undo()->undo();
    QCOMPARE(fixture.box->imageHash(), wide);
    QCOMPARE(other->imageHash(), tall);
    QCOMPARE(other->imageEffects().count(), 1);
    QCOMPARE(other->imagePos(), QPointF(0.0, -50.0));

    // An empty record clears.
    fixture.box->registerContent(ImageItemContent());
    QVERIFY(!fixture.box->hasContent());
    // index() counts the steps in effect, so the one before it is the newest. The exchange was
    // undone, and pushing a new step discards it, so the text must be that of the removal.
    QCOMPARE(fixture.undo()->text(fixture.undo()->index() - 1), QStringLiteral("Image removed"));
}

void TestPhotos::rawAndOnlineIds()
{
    PhotoFixture fixture;
    const QByteArray bytes = pngBytes(Qt::darkBlue, QSize(300, 200));
    const QString id = fixture.project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    QSignalSpy changing(fixture.box, &ImageItem::changingImage);
    // Holds the id, the source address and the bytes. The id is already in the container, and the
    // address is taken over as the unique id unchanged, not as a digest as for a URL.
    ImageRaw raw{id, QStringLiteral("file:///pasted.png"), bytes};
    fixture.box->registerImageRaw(raw, nullptr);
    QCOMPARE(fixture.box->imageHash(), id);
    QCOMPARE(fixture.box->imageUniqueId(), QStringLiteral("file:///pasted.png"));
    QCOMPARE(fixture.box->imagePos(), QPointF(-25.0, 0.0));
    QCOMPARE(changing.size(), 2);
    QCOMPARE(fixture.undo()->count(), 1);

    // An online id without an address changes nothing; the asynchronous form ends unassigned.
    fixture.box->registerImageFlickrId(QStringLiteral("12345"));
    QCOMPARE(fixture.undo()->count(), 1);
    // The asynchronous form has nothing to deliver either, but its busy state must still end, and
    // the photo already in the box has to stay.
    fixture.box->registerImageFlickrIdAsync(QStringLiteral("12345"));
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_VERIFY(!fixture.box->isChangingImage());
    QCOMPARE(fixture.box->imageHash(), id);
    QCOMPARE(fixture.undo()->count(), 1);

    // A box without a project has no container to take the photo from, so it stays empty and does
    // not remain in the changing state.
    ImageItem loose;
    loose.init(QPointF(), QSizeF(10.0, 10.0));
    loose.registerImageRaw(raw, nullptr);
    QVERIFY(!loose.hasContent());
    QVERIFY(!loose.isChangingImage());
}

// Written out instead of using a Qt Test main macro, because the version and the types must be set
// up after the application object exists and before the first fixture is built.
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
