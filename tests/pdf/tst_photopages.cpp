/*
 * Builds small books with plain coloured photos, renders them to PDF and inspects the output with
 * pdfimages and by sampling pixels. Both tests store PNG bytes in the project's database file,
 * give the returned ids to image items on the sheets and start renderPdf, whose result arrives in
 * a slot of Receiver while the test waits. The first test compares colours in the thumbnail and on
 * the printed page; the second compares image sizes and resolutions over six sheets. The global
 * thread pool is drained after the last test, while the application object still exists.
 */
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/persistence/DbFile.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include "PdfFixtures.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// Pixels and frame width together give the resolution of a photo that just fills its frame: 1200
// pixels over 50 mm are 610 ppi, 400 over 50 mm are 203 and 900 over 45 mm are 508. Changing
// either value moves the results that both tests expect.
struct Photo {
    QColor colour;
    QSize pixels;
    QRectF frame; // on the sheet, in millimetres
};

// Three photos side by side on the 200 x 100 content sheet; the first two have more pixels
// than 300 dpi needs.
const QList<Photo> kPhotos{{QColor(220, 30, 30), QSize(1200, 900), QRectF(15, 20, 50, 37.5)},
                           {QColor(30, 170, 40), QSize(400, 300), QRectF(75, 20, 50, 37.5)},
                           {QColor(40, 60, 210), QSize(900, 600), QRectF(135, 30, 45, 30)}};

// Collects the outcome of a render. The payload names these slots through SLOT() strings, so a
// changed signature here still compiles and fails only at run time.
class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<PdfRenderPayload> finished;

public Q_SLOTS:
    void onFinished(PdfRenderPayload payload) { finished.append(payload); }
    void onSheetRendered(Sheet*, QImage) {}
};

// The rows of `pdfimages -list`: (width, height, x-ppi, y-ppi) per image.
QList<QList<int>> listedImages(const QString& path)
{
    QList<QList<int>> images;
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and a dashed rule; with fewer lines mid() gives an
    // empty list and no image is reported.
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Rows of another type, such as soft masks, are skipped. The object id takes two columns,
        // which puts x-ppi and y-ppi at 12 and 13, and the size check keeps those indexes valid.
        if (fields.size() < 14 || fields.at(2) != QLatin1String("image"))
            continue;
        images.append({fields.at(3).toInt(), fields.at(4).toInt(), fields.at(12).toInt(), fields.at(13).toInt()});
    }
    return images;
}

} // namespace

// A book's photos reach its thumbnail and its print file.
class TestPhotoPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void photosInThumbnailAndPrintFile();
    void manySheetsOfCutPhotos();
};

void TestPhotoPages::cleanupTestCase()
{
    // Work still running in the pool must end before main returns and destroys the application
    // object.
    QThreadPool::globalInstance()->waitForDone();
}

void TestPhotoPages::photosInThumbnailAndPrintFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));

    const auto product = makeProduct(QStringLiteral("book"));
    Sheet* cover = colouredSheet<CoverSheet>(Qt::gray, QSizeF(200, 100), Sheet::CoverSheet);
    Sheet* page = colouredSheet(Qt::white);
    auto project = std::make_unique<Project>();
    QVERIFY(project->createFile(nullptr));
    project->setProduct(product.get());
    project->appendSheets({cover, page});

    project->lockUndoStack();
    for (const Photo& photo : kPhotos) {
        const QString id = project->dbFile()->addImage(pngBytes(photo.colour, photo.pixels), DbFile::ImageTypeImage,
                                                       QString());
        QVERIFY(!id.isEmpty());
        auto* box = new ImageItem();
        box->init(photo.frame.topLeft(), photo.frame.size());
        page->currentLayer()->appendItem(box);
        box->setImageHash(id);
        // The picture is as large as its frame, so the whole photo shows and nothing is cut off.
        box->setImageSize(photo.frame.size());
    }
    project->unlockUndoStack();

    // The thumbnail shows the crop box (5 mm inside the sheet) and each photo in its frame.
    const QImage thumbnail = page->createThumbnail(QSizeF(380, 380), PaintContextThumbnail);
    QVERIFY(!thumbnail.isNull());
    // The scale comes from the width actually returned. At 380 pixels it is 2 per mm, and the
    // first photo's centre (40, 38.75) on the sheet lands at (70, 67.5) in the thumbnail.
    const double perMm = thumbnail.width() / 190.0;
    for (const Photo& photo : kPhotos) {
        const QPointF centre = (photo.frame.center() - QPointF(5, 5)) * perMm;
        const QColor shown = thumbnail.pixelColor(centre.toPoint());
        QVERIFY2(closeColour(shown, photo.colour), qPrintable(shown.name()));
        // Just outside the frame the white page shows.
        const QPointF beside = (photo.frame.topLeft() - QPointF(3, 0) + QPointF(0, photo.frame.height() / 2)
                                - QPointF(5, 5)) * perMm;
        // Neighbouring frames are 10 mm apart, so a point 3 mm to the left of one cannot fall on
        // the photo before it.
        QVERIFY(closeColour(thumbnail.pixelColor(beside.toPoint()), Qt::white));
    }

    Receiver receiver;
    PdfRenderPayload payload(&receiver, SLOT(onFinished(PdfRenderPayload)), SLOT(onSheetRendered(Sheet*, QImage)));
    payload.info.guid = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    payload.info.outputDirectory = out;
    QPointer<PdfRenderRunner> runner = project->renderPdf(payload);
    QVERIFY(runner);
    // qWaitFor keeps processing events, so a queued call can reach the receiver. The list has to
    // be known to be non-empty before first() is called on it.
    QVERIFY(QTest::qWaitFor([&] { return !receiver.finished.isEmpty(); }, 120000));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    QVERIFY(!info.hasFlag(PdfRenderInfo::ImageRenderFailed));
    const QString content = info.contentFile.filePath;
    // The project has two sheets, but the cover is not counted in the content file.
    QCOMPARE(pdfPageCount(content), 1);

    const QList<QList<int>> images = listedImages(content);
    QCOMPARE(images.size(), kPhotos.size());
    for (const QList<int>& image : images) {
        // Never more pixels than 300 dpi needs; the writer rounds the resolution.
        QVERIFY2(image.at(2) <= 301 && image.at(3) <= 301, qPrintable(QStringLiteral("%1 x %2 ppi").arg(image.at(2)).arg(image.at(3))));
        // The lower bound leaves room for the second photo, which has only 203 ppi of its own and
        // is not enlarged to 300.
        QVERIFY(image.at(2) >= 190);
    }

    const QImage rendered = pdfPageImage(content, 1, 50, dir.path());
    QVERIFY(!rendered.isNull());
    const double pixelsPerMm = 50 / 25.4;
    for (const Photo& photo : kPhotos) {
        // Unlike in the thumbnail, no 5 mm are taken off, because the printed page covers the
        // whole sheet, margin included.
        const QRectF frame(photo.frame.topLeft() * pixelsPerMm, photo.frame.size() * pixelsPerMm);
        for (const QPointF& inside : {frame.center(), frame.topLeft() + QPointF(3, 3), frame.bottomRight() - QPointF(3, 3)}) {
            const QColor shown = rendered.pixelColor(inside.toPoint());
            QVERIFY2(closeColour(shown, photo.colour, 20), qPrintable(shown.name()));
        }
        // Subtracting (4, -4) goes four pixels left and four down, about 2 mm at 50 dpi, so the
        // point lies beside the frame and not above it.
        QVERIFY(closeColour(rendered.pixelColor((frame.topLeft() - QPointF(4, -4)).toPoint()), Qt::white));
    }
}

// Sheets of photos larger than their frames, decoded ahead of the paint and cut from the whole:
// every sheet's page and every photo's picture is there, at the pixels of its visible part and
// never past 300 dpi.
void TestPhotoPages::manySheetsOfCutPhotos()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));

    const auto product = makeProduct(QStringLiteral("book"));
    constexpr int kSheets = 6;
    QList<Sheet*> sheets{colouredSheet<CoverSheet>(Qt::gray, QSizeF(200, 100), Sheet::CoverSheet)};
    for (int i = 0; i < kSheets; ++i)
        sheets.append(colouredSheet(Qt::white));
    auto project = std::make_unique<Project>();
    QVERIFY(project->createFile(nullptr));
    project->setProduct(product.get());
    project->appendSheets(sheets);

    project->lockUndoStack();
    // Each photo is stored once, and its id is shared by the boxes on all six sheets.
    QStringList ids;
    for (const Photo& photo : kPhotos) {
        ids << project->dbFile()->addImage(pngBytes(photo.colour, photo.pixels), DbFile::ImageTypeImage, QString());
        QVERIFY(!ids.last().isEmpty());
    }
    // Counting starts at 1 because index 0 holds the cover, which gets no photos. Odd sheets are
    // therefore the zoomed ones, beginning with the first content page.
    for (int i = 1; i <= kSheets; ++i) {
        for (int k = 0; k < kPhotos.size(); ++k) {
            const Photo& photo = kPhotos.at(k);
            auto* box = new ImageItem();
            box->init(photo.frame.topLeft(), photo.frame.size());
            sheets.at(i)->currentLayer()->appendItem(box);
            box->setImageHash(ids.at(k));
            // Zoomed in on every other sheet, so that only a part of the photo shows.
            box->setImageSize(photo.frame.size() * (i % 2 ? 1.6 : 1.0));
        }
    }
    project->unlockUndoStack();

    Receiver receiver;
    PdfRenderPayload payload(&receiver, SLOT(onFinished(PdfRenderPayload)), SLOT(onSheetRendered(Sheet*, QImage)));
    payload.info.guid = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f1");
    payload.info.outputDirectory = out;
    QPointer<PdfRenderRunner> runner = project->renderPdf(payload);
    QVERIFY(runner);
    QVERIFY(QTest::qWaitFor([&] { return !receiver.finished.isEmpty(); }, 240000));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    QVERIFY(!info.hasFlag(PdfRenderInfo::ImageRenderFailed));
    const QString content = info.contentFile.filePath;
    QCOMPARE(pdfPageCount(content), kSheets);

    const QList<QList<int>> images = listedImages(content);
    QCOMPARE(images.size(), kSheets * kPhotos.size());
    // Zoom alternates, so the sheet of the same kind lies two sheets, or six images, back: image 6
    // on the third page is compared with image 0 on the first. This ties every later image to one
    // of the first six.
    for (int n = 0; n < images.size(); ++n) {
        const QList<int>& image = images.at(n);
        QVERIFY2(image.at(2) <= 301 && image.at(3) <= 301,
                 qPrintable(QStringLiteral("%1 x %2 ppi").arg(image.at(2)).arg(image.at(3))));
        // The same photo in the same place has the same picture on every sheet of the same zoom.
        if (n >= 2 * kPhotos.size())
            QCOMPARE(image, images.at(n - 2 * kPhotos.size()));
    }
    // As the render listed them before the decodes ran ahead: a zoomed sheet, then a plain one.
    const QList<QList<int>> firstTwo{{592, 445, 300, 300}, {252, 190, 127, 127}, {533, 356, 300, 300},
                                     {590, 443, 300, 301}, {400, 300, 204, 204}, {531, 354, 300, 300}};
    // These six values fix the rest through the comparison above. At zoom 1.6 the second photo
    // spreads 400 pixels over 80 mm, which is 127 ppi, and about 250 of them fall inside the 50 mm
    // frame. The first would have 381 ppi there and is reduced to 300, which needs about 591
    // pixels for 50 mm.
    QCOMPARE(images.mid(0, firstTwo.size()), firstTwo);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestPhotoPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_photopages.moc"
