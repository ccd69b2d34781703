/*
 * Checks face detection from single helper functions up to batches that scan the photos of a
 * project. initTestCase() fills two temporary folders with stub cascades and switches detection
 * on; tests on drawn portraits use the shared detector from FaceDetector::instance() instead.
 * Expected boxes come from faceCallSequence(), a plain OpenCV search run beside the detector. The
 * captured log in sLog, emptied before each test, shows how many cascades were loaded and how
 * often a photo was scanned.
 */
#include <QtTest>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <atomic>
#include <thread>

#include "app/UserDefault.h"
#include "images/FaceDetector.h"
#include "images/FaceScanBatch.h"
#include "images/ImagePreviewCache.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"

#include "FacePictures.h"
#include "TestDocument.h"
#include "TestSupport.h"

// Lets QList<DrawnFace> serve as a column type of the test data. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(DrawnFace)

// Face detection with real OpenCV classifiers: the cascades of the resource folder, and stub
// cascades that accept or reject every window, so the search order and the mapping of the found
// boxes onto the photo are seen without a portrait.
namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// Three colour ramps that wrap at 256: the pixel at (40, 60) gets red 280 % 256 = 24, green 300 %
// 256 = 44 and blue 44. The same size gives the same picture each time.
QImage pattern(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    return image;
}

QString stub(const char* name)
{
    return QStringLiteral(TESSARAVOND_TEST_DATA "/") + QLatin1String(name);
}

// The shape of a box tells which stub cascade found it. The comparison is relative, which suits
// widths well above zero.
bool isSquare(const QRectF& rect)
{
    return qFuzzyCompare(rect.width(), rect.height());
}

// The call sequence a scan is defined by: a whole detection for each neighbour count, scale
// factor and cascade, face cascades first, until one finds anything.
QList<QRectF> faceCallSequence(const FaceDetector& detector, const cv::Mat& matrix)
{
    cv::Mat grey;
    // The conversion code expects four channels, so callers must pass a matrix made from a 32-bit
    // image.
    cv::cvtColor(matrix, grey, cv::COLOR_BGRA2GRAY);
    cv::Mat equalised;
    cv::equalizeHist(grey, equalised);
    for (const QStringList& paths : {detector.faceCascadePaths(), detector.otherCascadePaths()}) {
        std::vector<cv::CascadeClassifier> classifiers;
        for (const QString& path : paths)
            classifiers.emplace_back(path.toStdString());
        // The cascade changes fastest and the neighbour count slowest. With cascades A and B the
        // passes run 6/1.4 A, 6/1.4 B, 6/1.3 A, 6/1.3 B, then 4/1.4 A and so on. Fewer required
        // neighbours make a pass more lenient, so the strict passes come first.
        for (int minNeighbours : {6, 4, 3}) {
            for (double scaleFactor : {1.4, 1.3}) {
                for (cv::CascadeClassifier& classifier : classifiers) {
                    std::vector<cv::Rect> objects;
                    classifier.detectMultiScale(equalised, objects, scaleFactor, minNeighbours, 0);
                    if (objects.empty())
                        continue;
                    QList<QRectF> rects;
                    for (const cv::Rect& object : objects)
                        rects.append(QRectF(object.x, object.y, object.width, object.height));
                    // The first pass with a result ends the whole search; boxes of different
                    // passes or cascades are never mixed.
                    return rects;
                }
            }
        }
    }
    return {};
}

// Rectangles in a fixed order: the classifier collects them on several threads.
QList<QRectF> sorted(QList<QRectF> rects)
{
    // x decides first, then y, width and height, so boxes that share a corner still have one fixed
    // order.
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) {
        return std::make_tuple(a.x(), a.y(), a.width(), a.height()) < std::make_tuple(b.x(), b.y(), b.width(), b.height());
    });
    return rects;
}

int scanLinesFor(const QString& imageId)
{
    // Scans may run and log on other threads, so the list is read under its mutex.
    QMutexLocker locker(&sLogMutex);
    int lines = 0;
    // A line counts only if it begins with the function name and also holds the id, so messages
    // about the same photo from elsewhere are left out.
    for (const QString& line : std::as_const(sLog))
        lines += line.startsWith(QLatin1String("FaceDetector::scanImage()")) && line.contains(imageId) ? 1 : 0;
    return lines;
}

} // namespace

// Qt Test calls initTestCase() once and init() before each test and each data row. The folders
// under mDir and the two settings are shared by the tests, so a test that changes them has to put
// them back.
class TestFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(captureMessage);
        // The whole path decides whether a cascade is a face cascade: no "face" in ours.
        QVERIFY(mDir.isValid());
        QVERIFY(!mDir.path().toLower().contains(QLatin1String("face")));
        QDir(mDir.path()).mkdir(QStringLiteral("stubs"));
        QDir(mDir.path()).mkdir(QStringLiteral("others"));
        // The capital F is deliberate input: cascadeLoading() expects this file among the face
        // cascades, so the match must ignore case. The other three files of the folder stand for
        // an ordinary cascade, an XML file that does not load and a file of another type.
        QVERIFY(QFile::copy(stub("accept-square.xml"), stubs(QStringLiteral("Face_a.xml"))));
        QVERIFY(QFile::copy(stub("accept-wide.xml"), stubs(QStringLiteral("eyes.xml"))));
        QVERIFY(writeBytes(stubs(QStringLiteral("broken.xml")), "<opencv_storage>no cascade</opencv_storage>"));
        QVERIFY(writeBytes(stubs(QStringLiteral("readme.txt")), "not a cascade"));
        // The face cascade of this folder finds nothing, which leaves the wide boxes of body.xml
        // as the only possible result.
        QVERIFY(QFile::copy(stub("reject-square.xml"), others(QStringLiteral("face_none.xml"))));
        QVERIFY(QFile::copy(stub("accept-wide.xml"), others(QStringLiteral("body.xml"))));
        UserDefault::setUseFaceDetection(true);
        UserDefault::setUseFaceDetectionWithAutoFill(true);
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    }

    // Counts of log lines start from zero in each test, so what an earlier test logged cannot
    // raise them.
    void init() { sLog.clear(); }

    void enabled_data()
    {
        QTest::addColumn<bool>("useFaceDetection");
        QTest::addColumn<bool>("withAutoFill");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("enabled");
        // The rows expect detection when both switches are on, or when the call is forced whatever
        // the switches say.
        QTest::newRow("both on") << true << true << false << true;
        QTest::newRow("auto fill off") << true << false << false << false;
        QTest::newRow("detection off") << false << true << false << false;
        QTest::newRow("both off, forced") << false << false << true << true;
    }

    void enabled()
    {
        QFETCH(bool, useFaceDetection);
        QFETCH(bool, withAutoFill);
        QFETCH(bool, force);
        QFETCH(bool, enabled);
        UserDefault::setUseFaceDetection(useFaceDetection);
        UserDefault::setUseFaceDetectionWithAutoFill(withAutoFill);
        QCOMPARE(FaceDetector::faceDetectionEnabled(force), enabled);

        // Switched off and not forced: nothing is decoded, so no image is state 0, not 1.
        FaceDetector detector(stubs(QString()));
        const FaceDetector::FaceScan scan = detector.scanImage("no image at all", QString(), force, "test");
        QCOMPARE(scan.state, enabled ? 1 : 0);
        QCOMPARE(scan.centre, QPointF());
        // The settings outlive this test, so both go back to the values initTestCase() gave them.
        UserDefault::setUseFaceDetection(true);
        UserDefault::setUseFaceDetectionWithAutoFill(true);
    }

    void scanSize_data()
    {
        QTest::addColumn<QSize>("full");
        QTest::addColumn<QSize>("scan");
        QTest::newRow("exactly 160000 pixels") << QSize(400, 400) << QSize(400, 400);
        // The shorter side goes to 400 and the other follows: 4000 * 400 / 3000 = 533.3, cut to
        // 533.
        QTest::newRow("landscape photo") << QSize(4000, 3000) << QSize(533, 400);
        QTest::newRow("portrait photo") << QSize(3000, 4000) << QSize(400, 533);
        // 401 x 400 is 160400 pixels, over the 160000 of the first row, but its shorter side is
        // already 400, so the size stays.
        QTest::newRow("one pixel more") << QSize(401, 400) << QSize(401, 400);
        QTest::newRow("small") << QSize(120, 90) << QSize(120, 90);
        // 200000 pixels, yet bringing the shorter side to 400 would enlarge the picture four
        // times, so it too is scanned as it is.
        QTest::newRow("narrow strip is not enlarged") << QSize(100, 2000) << QSize(100, 2000);
    }

    void scanSize()
    {
        QFETCH(QSize, full);
        QFETCH(QSize, scan);
        QCOMPARE(FaceDetector::scanSize(full), scan);
    }

    void largestFace_data()
    {
        QTest::addColumn<QList<QRectF>>("faces");
        QTest::addColumn<QSize>("full");
        QTest::addColumn<QSize>("scan");
        // Throughout these tests state 3 comes with a face centre, 2 means a decoded photo without
        // a face, 1 means bytes that do not decode, and 0 means a scan that was switched off or
        // cancelled.
        QTest::addColumn<int>("state");
        QTest::addColumn<QPointF>("centre");
        // The centre is a fraction of the full photo: (100 + 200 / 2) / 1000 = 0.2 and (50 + 200 /
        // 2) / 800 = 0.1875.
        QTest::newRow("one face") << QList<QRectF>{QRectF(100, 50, 200, 200)} << QSize(1000, 800) << QSize(1000, 800)
                                  << 3 << QPointF(0.2, 0.1875);
        // The box centre (125, 75) is scaled by 4000 / 533 on both axes. Because 533 is a rounded
        // width, y becomes 0.187617 rather than 75 / 400 = 0.1875, and the tolerance of the test
        // is fine enough to tell the two apart.
        QTest::newRow("scaled back by full / scan width")
            << QList<QRectF>{QRectF(100, 50, 50, 50)} << QSize(4000, 3000) << QSize(533, 400) << 3
            << QPointF(125 * 4000.0 / 533 / 4000, 75 * 4000.0 / 533 / 3000);
        QTest::newRow("the larger wins") << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(500, 400, 100, 100)}
                                         << QSize(1000, 800) << QSize(1000, 800) << 3 << QPointF(0.55, 0.5625);
        // Both boxes cover 10000. The first has its centre at (0.15, 0.1875); the second would
        // give (0.625, 0.625).
        QTest::newRow("equal areas: the first")
            << QList<QRectF>{QRectF(100, 100, 100, 100), QRectF(600, 400, 50, 200)} << QSize(1000, 800)
            << QSize(1000, 800) << 3 << QPointF(0.15, 0.1875);
        // A box of width 0 has no area and cannot win, so the result is the same as for an empty
        // list.
        QTest::newRow("no area") << QList<QRectF>{QRectF(100, 100, 0, 100)} << QSize(1000, 800) << QSize(1000, 800)
                                 << 2 << QPointF();
        // The box reaches past the photo: its centre lies at x = 900 + 200 = 1100 of 1000. Such a
        // centre is not reported, and the state is 2.
        QTest::newRow("centre outside") << QList<QRectF>{QRectF(900, 100, 400, 100)} << QSize(1000, 800)
                                        << QSize(1000, 800) << 2 << QPointF();
        QTest::newRow("none") << QList<QRectF>{} << QSize(1000, 800) << QSize(1000, 800) << 2 << QPointF();
    }

    void largestFace()
    {
        QFETCH(QList<QRectF>, faces);
        QFETCH(QSize, full);
        QFETCH(QSize, scan);
        QFETCH(int, state);
        QFETCH(QPointF, centre);
        const FaceDetector::FaceScan result = FaceDetector::largestFaceCentre(faces, full, scan);
        QCOMPARE(result.state, state);
        // An absolute tolerance also works for the rows that expect (0, 0), where a relative
        // comparison would be of no use.
        QVERIFY2(qAbs(result.centre.x() - centre.x()) < 1e-9 && qAbs(result.centre.y() - centre.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2").arg(result.centre.x()).arg(result.centre.y())));
    }

    void cascadeLoading()
    {
        FaceDetector detector(stubs(QString()));
        // Comparing whole lists also shows that broken.xml and readme.txt ended up in neither of
        // them.
        QCOMPARE(detector.faceCascadePaths(), QStringList{stubs(QStringLiteral("Face_a.xml"))});
        QCOMPARE(detector.otherCascadePaths(), QStringList{stubs(QStringLiteral("eyes.xml"))});
        // Two loads for Face_a.xml and eyes.xml; readme.txt must not add a third.
        QCOMPARE(sLog.filter(QStringLiteral("Loaded cascade ")).size(), 2);
        QCOMPARE(sLog.filter(QStringLiteral("Could not load cascade ") + stubs(QStringLiteral("broken.xml"))).size(), 1);

        // The face cascade is asked first: its square boxes come back, not the wide ones.
        const QImage grey = pattern(QSize(300, 200)).convertToFormat(QImage::Format_Grayscale8);
        // The matrix only wraps the pixels of the image, so grey has to outlive the call. The row
        // step comes from bytesPerLine(), because QImage pads its rows to four bytes. One channel
        // is enough here: detectInMat() takes grey pictures as well as coloured ones.
        const QList<QRectF> found = detector.detectInMat(
            cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()), size_t(grey.bytesPerLine())));
        // Needed before the loop, which would pass without checking anything if no box came back.
        QVERIFY(!found.isEmpty());
        for (const QRectF& rect : found)
            QVERIFY(isSquare(rect));
    }

    void otherCascadesWhenNoFace()
    {
        FaceDetector detector(others(QString()));
        // Shows that a face cascade was loaded and asked, so the wide boxes below come from the
        // fallback and not from a folder without face cascades.
        QCOMPARE(detector.faceCascadePaths().size(), 1);
        const QList<QRectF> found = detector.detectInMat(detector.toCvMat(pattern(QSize(300, 200))));
        QVERIFY(!found.isEmpty());
        for (const QRectF& rect : found)
            QVERIFY(!isSquare(rect));
    }

    void scans_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        // A palette picture and a grey one reach the detector in pixel formats other than the
        // usual 32 bits, and must still lead to a face.
        QImage palette = pattern(QSize(300, 200)).convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("palette 300 x 200") << encoded(palette, "PNG") << 3;
        QTest::newRow("grey") << encoded(pattern(QSize(250, 180)).convertToFormat(QImage::Format_Grayscale8), "PNG") << 3;
        // Forty bytes hold the start of a JPEG file but no picture data, so decoding fails.
        QTest::newRow("truncated") << encoded(pattern(QSize(300, 200)), "JPG").left(40) << 1;
        QTest::newRow("empty") << QByteArray() << 1;
    }

    void scans()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        // The stubs accept every window, so a scan costs as many windows as the picture has.
        FaceDetector detector(stubs(QString()));
        const FaceDetector::FaceScan scan = detector.scanImage(bytes, QStringLiteral("id"), true, "test");
        QCOMPARE(scan.state, state);
        if (state == 3) {
            // The bounds are strict: the stubs' boxes have an area and lie within the picture, so
            // a centre on the border would mean a wrong scale.
            QVERIFY(scan.centre.x() > 0 && scan.centre.x() < 1);
            QVERIFY(scan.centre.y() > 0 && scan.centre.y() < 1);
        }
        // Without any cascade a decodable photo is scanned without a face.
        FaceDetector none(mDir.filePath(QStringLiteral("missing")));
        // Undecodable bytes are reported as 1 with or without cascades; only the rows that had a
        // face drop from 3 to 2.
        QCOMPARE(none.scanImage(bytes, QString(), true, "test").state, state == 3 ? 2 : state);
    }

    void largePhotoWithoutFace()
    {
        // Twelve million pixels, for which scanSize() gives 533 x 400. With no cascade to load,
        // decoding and shrinking are what remains of the scan.
        const QByteArray bytes = encoded(pattern(QSize(4000, 3000)), "JPG");
        const FaceDetector::FaceScan scan =
            FaceDetector(mDir.filePath(QStringLiteral("missing"))).scanImage(bytes, QString(), true, "test");
        QCOMPARE(scan.state, 2);
        QCOMPARE(scan.centre, QPointF());
    }

    void matrices_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("channels");
        // True when the matrix points at the pixels of the image instead of holding a copy.
        QTest::addColumn<bool>("shared");
        QTest::newRow("RGB32") << int(QImage::Format_RGB32) << 4 << true;
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << 4 << true;
        QTest::newRow("indexed") << int(QImage::Format_Indexed8) << 1 << true;
        // QImage stores these bytes as red, green, blue, while the matrix has to be blue, green,
        // red, so the pixels cannot be shared although the channel count fits.
        QTest::newRow("RGB888") << int(QImage::Format_RGB888) << 3 << false;
        QTest::newRow("RGB16 converted") << int(QImage::Format_RGB16) << 4 << false;
    }

    void matrices()
    {
        QFETCH(int, format);
        QFETCH(int, channels);
        QFETCH(bool, shared);
        QImage source(31, 17, QImage::Format_RGB32);
        source.fill(qRgb(200, 100, 50));
        // Has to stay alive as long as the matrix, which in the shared rows owns no pixels.
        const QImage image = source.convertToFormat(QImage::Format(format));
        FaceDetector detector(mDir.filePath(QStringLiteral("missing")));
        const cv::Mat matrix = detector.toCvMat(image);
        QCOMPARE(matrix.channels(), channels);
        QCOMPARE(matrix.cols, 31);
        QCOMPARE(matrix.rows, 17);
        // constBits() does not detach the image, so equal addresses really mean the same memory.
        QCOMPARE(matrix.data == image.constBits(), shared);
        if (channels >= 3) {
            // Blue, green, red.
            const uchar* pixel = matrix.ptr<uchar>(5) + 7 * channels;
            // A 16-bit pixel keeps five bits of red: 200 becomes 25 and widens back to 206. The
            // tolerance of 8 covers that loss, yet is far smaller than the gaps between the three
            // channels.
            QVERIFY(qAbs(pixel[0] - 50) <= 8 && qAbs(pixel[1] - 100) <= 8 && qAbs(pixel[2] - 200) <= 8);
        }
    }

    void resourceCascades()
    {
        // Both calls must give the same object, since the tests below share this detector.
        FaceDetector* detector = FaceDetector::instance();
        QCOMPARE(FaceDetector::instance(), detector);
        QVERIFY(detector->faceCascadePaths().size() >= 1);
        for (const QString& path : detector->faceCascadePaths())
            QVERIFY(path.contains(QLatin1String("/cascaders/")));
        // A plain pattern holds no face.
        const FaceDetector::FaceScan scan = detector->scanImage(encoded(pattern(QSize(640, 480)), "JPG"),
                                                                QStringLiteral("id"), true, "registerImageUrl");
        QCOMPARE(scan.state, 2);
    }

    void sameFacesAsTheCallSequence_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<DrawnFace>>("faces");
        QTest::addColumn<int>("state");
        // Positions are fractions of the picture, so a centre at 0.4 of 533 lies near x = 213.
        QTest::newRow("one face") << QSize(533, 400) << QList<DrawnFace>{{{0.4, 0.5}, 0.2}} << 3;
        // Scanned at 533 x 400, so the boxes found have to be scaled back up by three.
        QTest::newRow("one face, large photo scanned smaller")
            << QSize(1600, 1200) << QList<DrawnFace>{{{0.6, 0.4}, 0.15}} << 3;
        QTest::newRow("two faces") << QSize(533, 400) << QList<DrawnFace>{{{0.3, 0.5}, 0.18}, {{0.72, 0.45}, 0.14}}
                                   << 3;
        QTest::newRow("three faces, portrait")
            << QSize(900, 1200)
            << QList<DrawnFace>{{{0.3, 0.3}, 0.14}, {{0.7, 0.35}, 0.2}, {{0.5, 0.72}, 0.3}} << 3;
        QTest::newRow("small faces") << QSize(533, 400) << QList<DrawnFace>{{{0.3, 0.5}, 0.11}, {{0.7, 0.45}, 0.09}}
                                     << 3;
        // Windows cut by the edge are merged as the classifier merges them, before the cut.
        QTest::newRow("face near the right edge") << QSize(533, 400) << QList<DrawnFace>{{{0.88, 0.5}, 0.22}} << 3;
        QTest::newRow("face at the bottom edge") << QSize(600, 400) << QList<DrawnFace>{{{0.3, 0.86}, 0.18}} << 3;
        QTest::newRow("no face") << QSize(1200, 900) << QList<DrawnFace>{} << 2;
    }

    void sameFacesAsTheCallSequence()
    {
        QFETCH(QSize, size);
        QFETCH(QList<DrawnFace>, faces);
        QFETCH(int, state);
        FaceDetector* detector = FaceDetector::instance();
        const QByteArray bytes = encodedPicture(facePicture(size, faces));
        const QSize scanSize = FaceDetector::scanSize(size);
        const QImage scanned = ImageHelper::scaledImageFromImageData(bytes, scanSize, QRect());
        // The boxes are later scaled by this size, so the decoded picture has to match it exactly.
        QCOMPARE(scanned.size(), scanSize);
        const cv::Mat matrix = detector->toCvMat(scanned.convertToFormat(QImage::Format_RGB32));

        const QList<QRectF> expected = faceCallSequence(*detector, matrix);
        // Both searches get the same matrix, so a difference can only come from the search itself.
        // The comparison covers each box, not just the largest.
        QCOMPARE(sorted(detector->detectInMat(matrix)), sorted(expected));
        const FaceDetector::FaceScan reference = FaceDetector::largestFaceCentre(expected, size, scanSize);
        const FaceDetector::FaceScan scan = detector->scanImage(bytes, QStringLiteral("id"), true, "test");
        QCOMPARE(scan.state, state);
        QCOMPARE(reference.state, state);
        // Faces equal in size come in the order the classifier's threads found them: the centre
        // is one of the largest faces of the call sequence, to the pixel.
        const auto pixel = [&size](const QPointF& centre) {
            return QPoint(qRound(centre.x() * size.width()), qRound(centre.y() * size.height()));
        };
        QList<QPoint> largest;
        double largestArea = 0;
        for (const QRectF& face : expected)
            largestArea = std::max(largestArea, face.width() * face.height());
        for (const QRectF& face : expected) {
            // Each tied face is passed alone, which gives its own centre instead of that of
            // whichever comes first.
            if (face.width() * face.height() == largestArea)
                largest.append(pixel(FaceDetector::largestFaceCentre({face}, size, scanSize).centre));
        }
        if (state == 3)
            QVERIFY2(largest.contains(pixel(scan.centre)) && largest.contains(pixel(reference.centre)),
                     qPrintable(QStringLiteral("%1 %2").arg(scan.centre.x()).arg(scan.centre.y())));
        else
            QCOMPARE(scan.centre, reference.centre);
        if (state == 3) {
            // The largest face is one of the drawn ones.
            bool near = false;
            // Both axes allow half the width of the face: one drawn at 0.4 with width 0.2 accepts
            // x from 0.3 to 0.5.
            for (const DrawnFace& face : faces)
                near = near || (qAbs(face.centre.x() - scan.centre.x()) < face.width / 2
                                && qAbs(face.centre.y() - scan.centre.y()) < face.width / 2);
            QVERIFY(near);
        }
    }

    void scansSideBySide()
    {
        // Several threads scan at once, each with classifiers of its own: the same results.
        FaceDetector detector(QFileInfo(FaceDetector::instance()->faceCascadePaths().value(0)).path());
        QList<QByteArray> photos;
        for (int i = 0; i < 6; ++i) {
            QList<DrawnFace> faces;
            // Photos 2 and 5 stay without a face. The others differ in place and size: photo 0 has
            // its face at 0.3 with width 0.12, photo 4 at 0.58 with width 0.2, so results swapped
            // between threads would show.
            if (i % 3 != 2)
                faces.append(DrawnFace{{0.3 + 0.07 * i, 0.5}, 0.12 + 0.02 * i});
            photos.append(encodedPicture(facePicture(QSize(533, 400), faces, 30 * i)));
        }
        QList<FaceDetector::FaceScan> alone;
        for (const QByteArray& bytes : std::as_const(photos))
            alone.append(detector.scanImage(bytes, QString(), true, "test"));
        // One element for each photo exists before the threads start. Each thread writes only its
        // own, and the list never grows meanwhile, so no lock is needed.
        QList<FaceDetector::FaceScan> together(photos.size());
        std::vector<std::thread> threads;
        // The index is captured by value, because the loop goes on changing its variable while the
        // threads run.
        for (int i = 0; i < photos.size(); ++i)
            threads.emplace_back([&, i] { together[i] = detector.scanImage(photos.at(i), QString(), true, "test"); });
        // The results may be read only after the join, and a std::thread destroyed without one
        // would end the program.
        for (std::thread& thread : threads)
            thread.join();
        for (int i = 0; i < photos.size(); ++i) {
            QCOMPARE(together.at(i).state, alone.at(i).state);
            QCOMPARE(together.at(i).centre, alone.at(i).centre);
        }
        // Guards against results that agree only because every scan failed in the same way.
        QCOMPARE(alone.at(0).state, 3);
        QCOMPARE(alone.at(2).state, 2);
    }

    void cancelledScan()
    {
        // No face is drawn, so no early find ends the search before the cancel answer comes.
        const QByteArray bytes = encodedPicture(facePicture(QSize(533, 400), {}));
        int asked = 0;
        const FaceDetector::FaceScan scan =
            FaceDetector::instance()->scanImage(bytes, QString(), true, "test", [&asked] { return ++asked > 2; });
        QCOMPARE(scan.state, 0);
        // Asked before each detection pass and once at the end: two passes made of eight.
        QCOMPARE(asked, 4);
    }

    void batchScansEachPhotoOnce()
    {
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        ImageManager* manager = document.imageManager();
        QList<QByteArray> photos;
        for (int i = 0; i < 5; ++i) {
            const QList<DrawnFace> faces =
                i == 4 ? QList<DrawnFace>{} : QList<DrawnFace>{{{0.35 + 0.05 * i, 0.5}, 0.16}};
            photos.append(encodedPicture(facePicture(QSize(1200, 900), faces, 40 * i)));
        }
        const QStringList ids = manager->registerImageDataList(photos, DbFile::ImageTypeImage, QString());
        // The ids are searched for in log lines below, and an empty one would match every line.
        QVERIFY(!ids.contains(QString()));
        // Only what the batch itself logs is to be counted.
        sLog.clear();
        {
            // The block ends the batch before the checks on log lines, held bytes and previews.
            FaceScanBatch batch(manager, {});
            // Some photos come with their bytes, as a registration hands them on; the others
            // are read back from the container.
            for (int i = 0; i < ids.size(); ++i)
                QVERIFY(batch.add(ids.at(i), i % 2 ? photos.at(i) : QByteArray()));
            // The same photo placed twice: one scan.
            QVERIFY(!batch.add(ids.first()));
            // Each record is there as soon as it is asked for, whether the scan had begun or not.
            for (int i = ids.size() - 1; i >= 0; --i) {
                const DbFile::FaceCenter center = manager->faceCenter(ids.at(i));
                // The stored kind has its own numbers: 2 with a face and 1 without, where the scan
                // state would be 3 and 2.
                QCOMPARE(center.kind, i == 4 ? 1 : 2);
                const FaceDetector::FaceScan direct =
                    FaceDetector::instance()->scanImage(photos.at(i), QString(), true, "test");
                QCOMPARE(QPointF(center.cx, center.cy), direct.centre);
            }
        }
        for (const QString& id : ids)
            QCOMPARE(scanLinesFor(id), 1);
        QCOMPARE(FaceScanBatch::heldBytes(), qint64(0));
        // Each scan left the photo's preview from the picture it looked at.
        for (const QString& id : ids) {
            const QImage preview = ImagePreviewCache::instance()->preview(id);
            // The longer side goes to 512, and 900 * 512 / 1200 = 384.
            QCOMPARE(preview.size(), QSize(512, 384));
        }
        // Fill after fill on one project: a stored record is never scanned again.
        for (int round = 0; round < 8; ++round) {
            // A new batch in each round, so the refusal has to come from the stored record and not
            // from what a batch remembers.
            FaceScanBatch batch(manager, {});
            for (const QString& id : ids)
                QVERIFY(!batch.add(id));
        }
        for (const QString& id : ids)
            QCOMPARE(scanLinesFor(id), 1);
    }

    void cancelledBatchStopsItsScans()
    {
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        ImageManager* manager = document.imageManager();
        QList<QByteArray> photos;
        // Without a face, no scan can end early with a find before the cancellation.
        for (int i = 0; i < 4; ++i)
            photos.append(encodedPicture(facePicture(QSize(1600, 1200), {}, 50 * i)));
        const QStringList ids = manager->registerImageDataList(photos, DbFile::ImageTypeImage, QString());
        // Atomic because the scans ask from their own threads, and declared outside the block
        // because the batch keeps calling a function that refers to it.
        std::atomic_int asked{0};
        {
            // Cancelled while the first passes run.
            const int allowed = int(photos.size()) * 2;
            FaceScanBatch batch(manager, [&asked, allowed] { return ++asked > allowed; });
            for (int i = 0; i < ids.size(); ++i)
                QVERIFY(batch.add(ids.at(i), photos.at(i)));
        }
        // No scan runs on and none keeps a photo in memory.
        QCOMPARE(FaceScanBatch::heldBytes(), qint64(0));
        for (const QString& id : ids) {
            QVERIFY(!FaceScanBatch::waitForScan(manager, id));
            // Kind 0 means that no record was stored. A cancelled scan must not leave kind 1,
            // which would pass for a finished scan without a face.
            QCOMPARE(manager->faceCenter(id).kind, 0);
        }
        // Once nothing is pending, a later scan of the photo goes ahead.
        FaceScanBatch again(manager, {});
        // Accepted because the cancelled round stored nothing; with a record in place add() would
        // return false, as in the test above.
        QVERIFY(again.add(ids.first()));
        QCOMPARE(manager->faceCenter(ids.first()).kind, 1);
    }

private:
    // With an empty name this is the folder itself, which is how the detectors above are given
    // their cascades.
    QString stubs(const QString& name) const { return mDir.filePath(QStringLiteral("stubs/") + name); }
    QString others(const QString& name) const { return mDir.filePath(QStringLiteral("others/") + name); }

    // Named explicitly because the default template starts with the application name, which may
    // hold "face". The six X are replaced by random letters, so initTestCase() still checks the
    // final path.
    QTemporaryDir mDir{QDir::temp().filePath(QStringLiteral("scans-XXXXXX"))};
};

QTEST_MAIN(TestFaces)
#include "tst_faces.moc"
