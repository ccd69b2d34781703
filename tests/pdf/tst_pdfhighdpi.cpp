/*
 * Checks the pixel size of an order thumbnail when the device pixel ratio is 2. The environment is
 * set before the application object exists, and the one test confirms the ratio before it renders
 * two sheets to a PDF. It then reads the result back from the same payload and measures the
 * thumbnail file.
 */
#include "controller/DocumentManager.h"
#include "order/PdfRenderPayload.h"

#include "PdfFixtures.h"

#include <QApplication>
#include <QTest>

// The order thumbnail on a display of pixel ratio 2.
class tst_PdfHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thumbnailFollowsThePixelRatio();
};

void tst_PdfHighDpi::thumbnailFollowsThePixelRatio()
{
    QCOMPARE(DocumentManager::devicePixmapRatio(), 2.0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto product = makeProduct(QStringLiteral("photoprint"));
    Project project;
    QVERIFY(project.createFile(nullptr));
    project.setProduct(product.get());
    project.appendSheets({colouredSheet(Qt::red), colouredSheet(Qt::blue)});

    PdfRenderPayload payload;
    payload.info.flags = PdfRenderInfo::CreateThumbnail;
    payload.info.guid = QStringLiteral("guid");
    payload.info.outputDirectory = dir.path();
    project.renderPdfPrivate(payload);
    QCOMPARE(payload.info.error, int(PdfRenderInfo::NoError));
    QCOMPARE(pdfPageCount(payload.info.contentFile.filePath), 2);
    const QImage thumbnail(payload.info.thumbnailFile.filePath);
    QCOMPARE(thumbnail.width(), 3000);
    // The crop box is 190 x 90 mm, so a width of 3000 calls for a height of 1421.05; one pixel is
    // left for rounding.
    QVERIFY(qAbs(thumbnail.height() - 3000.0 * 90 / 190) <= 1.0);
}

int main(int argc, char* argv[])
{
    // Qt reads the scale factor while QApplication is constructed, so a later call would leave the
    // ratio unchanged.
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_FATAL_WARNINGS", "1");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_PdfHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdfhighdpi.moc"
