#include "TestSupport.h"
#include "images/ImageManager.h"
#include "model/DbFile.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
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
