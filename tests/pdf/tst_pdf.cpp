/*
 * Renders projects to print files and previews, then reads the results back with the poppler tools
 * to check page counts, sizes, colours and texts. A test builds a product, coloured sheets and a
 * project, starts renderPdf with a payload aimed at a RenderReceiver, and spins the event loop
 * until the result arrives. Output goes to a folder made anew for each test, and its complete file
 * list is compared, so that a leftover temporary file also fails the test. Write errors are
 * provoked by a process-wide file size limit, and cancels come from the receiver or from
 * destroying the project. The encryption override is state shared by the whole process, so it is
 * put back around each test. One test drives the image decoder directly, without a render.
 */
#include "app/ApplicationDefault.h"
#include "app/Cryptography.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "order/PdfImageDecoder.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include "PdfFixtures.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <sys/resource.h>

namespace {

// Keeps regular files written by this process below a few kilobytes while it lives.
class FileSizeLimit
{
public:
    // The limit applies to the whole process, so it also reaches the pool threads that write the
    // PDF. It has to stay in place until the render has reported, not just until it has been
    // started.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, and that is what the render has to
        // handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mSaved);
        // Copying the saved limits keeps the hard limit as it was. Only the soft one is lowered,
        // because an unprivileged process could not raise a lowered hard limit again in the
        // destructor.
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &mSaved); }

private:
    rlimit mSaved;
};

// Gives the digest as 32 lower-case hex digits, the form in which the render reports its file
// hashes.
QString md5Of(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Md5).toHex());
}

// An image box on the sheet showing the stored photo at that size in millimetres.
ImageItem* addPhoto(Sheet* sheet, const QString& imageId, const QSizeF& size)
{
    // The photo gets the same size as its box, so it fills the box. With an empty id the box stays
    // without a photo, which is how the decoder test makes a box that must yield no key. Callers
    // keep the project's undo stack locked around these edits.
    auto* box = new ImageItem();
    box->init(QPointF(10, 10), size);
    sheet->currentLayer()->appendItem(box);
    if (!imageId.isEmpty()) {
        box->setImageHash(imageId);
        box->setImageSize(size);
    }
    return box;
}

QStringList filesIn(const QString& dir)
{
    // Hidden files are included so that a temporary file with a leading dot is noticed too. The
    // names are sorted because callers compare whole lists.
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// A sheet with the page texts of a spread.
class DescribedSheet : public Sheet
{
public:
    // Each text is a single word without spaces, so that pdftotext reports it as one word box that
    // previewTexts can look up.
    QMap<DataTypes::Location, QString> pageDescriptions() const override
    {
        return {{DataTypes::LocationLeft, QStringLiteral("Leftpage")}, {DataTypes::LocationRight, QStringLiteral("Rightpage")},
                {DataTypes::LocationSheet, QStringLiteral("Wholesheet")}};
    }
};

// Receives a render's reports the way the order wizard's page does.
class RenderReceiver : public QObject
{
    Q_OBJECT

public:
    // A list and not a single payload, so that a render that finishes twice shows up as two
    // entries.
    QList<PdfRenderPayload> finished;
    int reports = 0;
    int reportsAfterFinish = 0;
    // Number of the report that triggers the cancel; -1 matches none, as the count is at least 1
    // when compared.
    int cancelAfterReports = -1;
    // Turns null when the runner is deleted, so a late report does not cancel through a dangling
    // pointer.
    QPointer<PdfRenderRunner> runner;

public Q_SLOTS:
    void onFinished(PdfRenderPayload payload) { finished.append(payload); }
    void onSheetRendered(Sheet*, QImage)
    {
        // Counted before the comparison, so cancelAfterReports = 1 cancels from inside the first
        // report.
        ++reports;
        if (!finished.isEmpty())
            ++reportsAfterFinish;
        if (reports == cancelAfterReports && runner)
            runner->cancelRequested();
    }
};

class tst_Pdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();

    void printFiles_data();
    void printFiles();
    void deviceErrorLeavesNoFile();
    void nothingToRender_data();
    void nothingToRender();
    void encryption_data();
    void encryption();
    void preview_data();
    void preview();
    void cancelledPreviewKeepsTheOldFile();
    void failedPreviewKeepsTheOldFile();
    void previewTexts();
    void photosAreDecodedAheadAtPrintSize();
    void closingTheProjectEndsItsRender_data();
    void closingTheProjectEndsItsRender();

private:
    // Hands the product over as a plain pointer. The tests declare the product before the project,
    // so that the project is destroyed first.
    std::unique_ptr<Project> project(Product* product, const QList<Sheet*>& sheets);
    PdfRenderPayload payload(RenderReceiver& receiver, int flags) const;
    bool waitFor(RenderReceiver& receiver);

    // Scratch folder of the current test. Page images and decrypted copies go straight into it,
    // beside mOut, so that they do not show up in the list of rendered files.
    std::unique_ptr<QTemporaryDir> mDir;
    // Subfolder that receives only what a render writes, apart from the older previews some tests
    // put there beforehand.
    QString mOut;
};

// Runs before each data row as well, so a row never sees the files of the one before it.
void tst_Pdf::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mOut = mDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(mOut));
    ApplicationDefault::overrideEncryptPdfs(-1);
}

void tst_Pdf::cleanup()
{
    // Also runs after a failed check, so an override set by the encryption test does not outlast
    // it.
    ApplicationDefault::overrideEncryptPdfs(-1);
    mDir.reset();
}

void tst_Pdf::cleanupTestCase()
{
    // The pool threads end here, and with them the cipher library's per-thread state.
    QThreadPool::globalInstance()->waitForDone();
}

std::unique_ptr<Project> tst_Pdf::project(Product* product, const QList<Sheet*>& sheets)
{
    auto made = std::make_unique<Project>();
    // A project without its file is useless to the tests; they check for null before going on.
    if (!made->createFile(nullptr))
        return nullptr;
    made->setProduct(product);
    made->appendSheets(sheets);
    return made;
}

PdfRenderPayload tst_Pdf::payload(RenderReceiver& receiver, int flags) const
{
    PdfRenderPayload made(&receiver, SLOT(onFinished(PdfRenderPayload)), SLOT(onSheetRendered(Sheet*, QImage)));
    // Without further changes the payload asks for print files; the preview tests set renderType
    // and previewFilePath on the returned copy. The fixed guid makes the output names predictable,
    // for example the guid followed by _content.qkd.
    made.info.flags = flags;
    made.info.guid = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    made.info.outputDirectory = mOut;
    return made;
}

bool tst_Pdf::waitFor(RenderReceiver& receiver)
{
    // Fails when no result arrives within two minutes. The event loop has to run here, because the
    // reports are delivered through it.
    if (!QTest::qWaitFor([&] { return !receiver.finished.isEmpty(); }, 120000))
        return false;
    // Late reports would arrive within these passes.
    QTest::qWait(50);
    // A second result that arrived during the extra passes makes this false.
    return receiver.finished.size() == 1;
}

void tst_Pdf::printFiles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("coverFirst");
    QTest::addColumn<int>("sheetCount");
    QTest::addColumn<int>("flags");
    // indexes of the project's sheets on the pages of each file
    QTest::addColumn<QList<int>>("coverPages");
    QTest::addColumn<QList<int>>("contentPages");

    QTest::newRow("hard cover with cover") << "book" << true << 4 << int(PdfRenderInfo::CreateThumbnail)
                                           << QList<int>{0} << QList<int>{1, 2, 3};
    QTest::newRow("photo print without cover file") << "photoprint" << false << 3
                                                    << int(PdfRenderInfo::CreateThumbnail) << QList<int>{}
                                                    << QList<int>{0, 1, 2};
    // Here the cover file takes the first and the last sheet, 0 and 3 of four, although neither is
    // a CoverSheet; the sheets between them form the content.
    QTest::newRow("signature whose first sheet is no cover")
        << "signature_flat" << false << 4 << int(PdfRenderInfo::CreateThumbnail) << QList<int>{0, 3}
        << QList<int>{1, 2};
    // No thumbnail is requested, so neither a file nor a path for one may appear.
    QTest::newRow("thumbnail clear") << "book" << true << 2 << 0 << QList<int>{0} << QList<int>{1};
}

void tst_Pdf::printFiles()
{
    QFETCH(QString, type);
    QFETCH(bool, coverFirst);
    QFETCH(int, sheetCount);
    QFETCH(int, flags);
    QFETCH(QList<int>, coverPages);
    QFETCH(QList<int>, contentPages);

    const QList<QColor> colours{Qt::red, Qt::blue, QColor(0, 160, 0), QColor(250, 200, 0)};
    QList<Sheet*> sheets;
    for (int i = 0; i < sheetCount; ++i) {
        // Only the first sheet can be a real cover. The colour at the same index identifies each
        // sheet later, when the rendered pages are matched against the project's order.
        if (i == 0 && coverFirst)
            sheets.append(colouredSheet<CoverSheet>(colours.at(i), QSizeF(200, 100), Sheet::CoverSheet));
        else
            sheets.append(colouredSheet(colours.at(i)));
    }
    const auto product = makeProduct(type);
    const auto made = project(product.get(), sheets);
    QVERIFY(made);

    RenderReceiver receiver;
    receiver.runner = made->renderPdf(payload(receiver, flags));
    QVERIFY(receiver.runner);
    QVERIFY(waitFor(receiver));
    const PdfRenderPayload result = receiver.finished.first();
    const PdfRenderInfo& info = result.info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    QVERIFY(result.success());
    QCOMPARE(result.runner, nullptr);
    QCOMPARE(info.project, made.get());
    // One report per page over both files: for the hard cover 1 + 3 = 4.
    QCOMPARE(receiver.reports, coverPages.size() + contentPages.size());
    QCOMPARE(receiver.reportsAfterFinish, 0);

    // The payload is built only to read the guid from it, so the expected names cannot drift from
    // the requested ones.
    const QString stem = mOut + QStringLiteral("/") + payload(receiver, 0).info.guid;
    QStringList expected{QFileInfo(stem + QStringLiteral("_content.qkd")).fileName()};
    QCOMPARE(info.contentFile.filePath, stem + QStringLiteral("_content.qkd"));
    if (coverPages.isEmpty()) {
        QCOMPARE(info.coverFile.filePath, QString());
    } else {
        QCOMPARE(info.coverFile.filePath, stem + QStringLiteral("_cover.qkd"));
        expected << QFileInfo(info.coverFile.filePath).fileName();
    }

    const QList<QPair<const FileHashInfo*, QList<int>>> files{{&info.contentFile, contentPages},
                                                             {&info.coverFile, coverPages}};
    for (const auto& [file, pages] : files) {
        // An absent cover file has no path to open; that its path is empty was checked above.
        if (pages.isEmpty())
            continue;
        QVERIFY(fileBytes(file->filePath).startsWith("%PDF-1.6"));
        QCOMPARE(file->hash, md5Of(file->filePath));
        QCOMPARE(file->size, QFileInfo(file->filePath).size());
        QVERIFY(!file->encrypted);
        QCOMPARE(pdfPageCount(file->filePath), pages.size());
        for (int page = 1; page <= pages.size(); ++page) {
            // Poppler counts pages from 1. The sheet is 200 x 100 mm, which is 566.9 x 283.5
            // points, so whole-point boxes stay within the tolerance of 1.
            const QSizeF size = pdfPageSize(file->filePath, page);
            // The writer stores page boxes in whole points.
        QVERIFY2(qAbs(size.width() - points(200)) <= 1.0 && qAbs(size.height() - points(100)) <= 1.0,
                     qPrintable(QStringLiteral("page size %1 x %2").arg(size.width()).arg(size.height())));
            // At 10 dpi the page is only about 79 x 39 pixels, enough to read the plain colour in
            // its middle.
            const QImage image = pdfPageImage(file->filePath, page, 10, mDir->path());
            QVERIFY(!image.isNull());
            const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
            QVERIFY2(closeColour(centre, colours.at(pages.at(page - 1))), qPrintable(centre.name()));
        }
    }

    if (flags & PdfRenderInfo::CreateThumbnail) {
        QCOMPARE(info.thumbnailFile.filePath, stem + QStringLiteral(".png"));
        expected << QFileInfo(info.thumbnailFile.filePath).fileName();
        const QImage thumbnail(info.thumbnailFile.filePath);
        // The crop box of 190 x 90 fitted into 1500 x 1500.
        QCOMPARE(thumbnail.width(), 1500);
        // The width is the limiting side, so the height is 1500 * 90 / 190 = 710.5; the tolerance
        // accepts rounding either way.
        QVERIFY(qAbs(thumbnail.height() - 1500.0 * 90 / 190) <= 1.0);
        // The back cover's middle: the hinge grooves lie beside the spine in the sheet's middle.
        QVERIFY(closeColour(thumbnail.pixelColor(375, thumbnail.height() / 2), colours.at(0)));
    } else {
        QCOMPARE(info.thumbnailFile.filePath, QString());
    }
    expected.sort();
    // An exact comparison, so an unexpected extra file fails just as a missing one does.
    QCOMPARE(filesIn(mOut), expected);
}

void tst_Pdf::deviceErrorLeavesNoFile()
{
    const auto product = makeProduct(QStringLiteral("book"));
    QList<Sheet*> sheets{colouredSheet<CoverSheet>(Qt::red, QSizeF(200, 100), Sheet::CoverSheet)};
    for (int i = 0; i < 6; ++i)
        sheets.append(colouredSheet(QColor(20 * i, 100, 200)));
    const auto made = project(product.get(), sheets);
    QVERIFY(made);

    RenderReceiver receiver;
    {
        // 100 bytes is too little for any of the PDF files. The enclosing block lifts the limit
        // before the results are inspected, and a failed check inside it lifts the limit too,
        // because the macro returns and the destructor runs.
        FileSizeLimit limit(100);
        made->renderPdf(payload(receiver, PdfRenderInfo::CreateThumbnail));
        QVERIFY(waitFor(receiver));
    }
    const PdfRenderInfo& info = receiver.finished.first().info;
    // A write failure has its own code, distinct from the GeneralError of a render that cannot
    // start.
    QCOMPARE(info.error, int(PdfRenderInfo::FileWriteError));
    QVERIFY(!receiver.finished.first().success());
    // The content file comes first; after its failure neither the cover nor the thumbnail is made.
    QCOMPARE(info.coverFile.filePath, QString());
    QVERIFY(!QFile::exists(info.thumbnailFile.filePath));
    QCOMPARE(filesIn(mOut), QStringList());
}

void tst_Pdf::nothingToRender_data()
{
    QTest::addColumn<bool>("withSheets");
    QTest::addColumn<QString>("folder");

    QTest::newRow("no sheets") << false << QString();
    // The folder is named but not created, so the content file has nowhere to go.
    QTest::newRow("output folder missing") << true << QStringLiteral("missing");
}

void tst_Pdf::nothingToRender()
{
    QFETCH(bool, withSheets);
    QFETCH(QString, folder);

    const auto product = makeProduct(QStringLiteral("book"));
    QList<Sheet*> sheets;
    if (withSheets)
        sheets = {colouredSheet<CoverSheet>(Qt::red, QSizeF(200, 100), Sheet::CoverSheet), colouredSheet(Qt::blue)};
    const auto made = project(product.get(), sheets);
    QVERIFY(made);

    RenderReceiver receiver;
    PdfRenderPayload job = payload(receiver, PdfRenderInfo::CreateThumbnail);
    // An empty folder name keeps the existing mOut as the target.
    if (!folder.isEmpty())
        job.info.outputDirectory = mOut + QStringLiteral("/") + folder;
    made->renderPdf(job);
    QVERIFY(waitFor(receiver));
    QCOMPARE(receiver.finished.first().info.error, int(PdfRenderInfo::GeneralError));
    // Both cases have to fail before a sheet is painted.
    QCOMPARE(receiver.reports, 0);
    // Folders are listed too, so a render that created the missing folder by itself would fail
    // here.
    QCOMPARE(QDir(mOut).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void tst_Pdf::encryption_data()
{
    QTest::addColumn<int>("override");
    QTest::addColumn<bool>("encrypted");

    // -1 stands for no override, the same value init() and cleanup() set.
    QTest::newRow("built-in setting off") << -1 << false;
    QTest::newRow("setting on") << 1 << true;
}

void tst_Pdf::encryption()
{
    QFETCH(int, override);
    QFETCH(bool, encrypted);

    // Has to come before renderPdf, as the render depends on the setting.
    ApplicationDefault::overrideEncryptPdfs(override);
    const auto product = makeProduct(QStringLiteral("book"));
    const auto made = project(product.get(), {colouredSheet<CoverSheet>(Qt::red, QSizeF(200, 100), Sheet::CoverSheet),
                                              colouredSheet(Qt::blue), colouredSheet(Qt::green)});
    QVERIFY(made);

    RenderReceiver receiver;
    // Both rows ask for encryption with this flag, yet only the row with the override gets it: the
    // flag and the setting are both needed.
    made->renderPdf(payload(receiver, PdfRenderInfo::EncryptFiles));
    QVERIFY(waitFor(receiver));
    const PdfRenderInfo& info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));

    const QString guid = payload(receiver, 0).info.guid;
    // Encrypted files are recognisable by their name; the prefix stands in front of the guid.
    const QString prefix = encrypted ? QStringLiteral("enc_") : QString();
    QStringList expected{prefix + guid + QStringLiteral("_content.qkd"), prefix + guid + QStringLiteral("_cover.qkd")};
    expected.sort();
    QCOMPARE(filesIn(mOut), expected);
    int pages = 0;
    for (const FileHashInfo* file : {&info.coverFile, &info.contentFile}) {
        QCOMPARE(file->encrypted, encrypted);
        QVERIFY(QFileInfo(file->filePath).fileName().startsWith(prefix + guid));
        // Hash and size describe the file as it lies on disk, so for an encrypted file they cover
        // the encrypted bytes and not the PDF inside.
        QCOMPARE(file->hash, md5Of(file->filePath));
        QCOMPARE(file->size, QFileInfo(file->filePath).size());
        QString plain = file->filePath;
        if (encrypted) {
            QVERIFY(!fileBytes(file->filePath).startsWith("%PDF"));
            // Written outside mOut, and reused for the second file once the first has been
            // counted.
            plain = mDir->filePath(QStringLiteral("plain.pdf"));
            QVERIFY(Cryptography::decryptPdfFile(file->filePath, plain, false));
        }
        QVERIFY(fileBytes(plain).startsWith("%PDF-1.6"));
        pages += pdfPageCount(plain);
    }
    // One cover page and two content pages. An unreadable file would count as -1 and spoil the
    // sum.
    QCOMPARE(pages, 3);
}

void tst_Pdf::preview_data()
{
    QTest::addColumn<QSizeF>("firstSize");
    QTest::addColumn<QSizeF>("pagePoints");

    // A2 upright, about 1190.6 x 1683.8 points.
    const QSizeF a2(points(420), points(594));
    QTest::newRow("landscape first sheet") << QSizeF(300, 100) << a2.transposed();
    QTest::newRow("portrait first sheet") << QSizeF(100, 300) << a2;
    // Only a first sheet wider than it is high turns the pages to landscape; a square one stays
    // upright.
    QTest::newRow("square first sheet") << QSizeF(200, 200) << a2;
}

void tst_Pdf::preview()
{
    QFETCH(QSizeF, firstSize);
    QFETCH(QSizeF, pagePoints);

    const auto product = makeProduct(QStringLiteral("book"));
    const QList<QColor> colours{Qt::red, Qt::blue, QColor(0, 160, 0)};
    // The second sheet is wide and the third is tall, whatever the first one is. All three pages
    // are compared with the same size, which shows that the first sheet decides for the whole
    // file.
    const auto made = project(product.get(), {colouredSheet(colours.at(0), firstSize), colouredSheet(colours.at(1)),
                                              colouredSheet(colours.at(2), QSizeF(100, 300))});
    QVERIFY(made);
    const QString path = mOut + QStringLiteral("/preview.pdf");
    // A file already at the target has to be replaced by a successful render.
    QVERIFY(writeBytes(path, "an older preview"));

    RenderReceiver receiver;
    PdfRenderPayload job = payload(receiver, 0);
    job.info.renderType = PdfRenderInfo::Preview;
    job.info.previewFilePath = path;
    made->renderPdf(job);
    QVERIFY(waitFor(receiver));
    const PdfRenderInfo& info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    // After a complete run the page counter stands at the number of sheets.
    QCOMPARE(info.currentPage, 3);
    QCOMPARE(receiver.reports, 3);
    QCOMPARE(filesIn(mOut), QStringList{QStringLiteral("preview.pdf")});
    QCOMPARE(pdfPageCount(path), 3);

    const double k = 50.0 / 25.4; // pixels per millimetre at 50 dpi
    for (int page = 1; page <= 3; ++page) {
        const QSizeF size = pdfPageSize(path, page);
        QVERIFY2(qAbs(size.width() - pagePoints.width()) <= 1.0 && qAbs(size.height() - pagePoints.height()) <= 1.0,
                 qPrintable(QStringLiteral("page %1: %2 x %3").arg(page).arg(size.width()).arg(size.height())));
        const QImage image = pdfPageImage(path, page, 50, mDir->path());
        QVERIFY(!image.isNull());
        // The sheet is centred in the area 20 mm in from the sides and the bottom, 25 mm from the top.
        const double pageHeightMm = pagePoints.height() * 25.4 / 72.0;
        // The area loses 25 mm at the top and 20 mm at the bottom, 45 in all, so its middle lies
        // below the page's middle. On the landscape page, 420 mm high, that is 25 + 375 / 2 =
        // 212.5 mm, or pixel row 418.
        const QColor centre = image.pixelColor(image.width() / 2, int((25 + (pageHeightMm - 45) / 2) * k));
        QVERIFY2(closeColour(centre, colours.at(page - 1)), qPrintable(centre.name()));
        // The logo's light band, 10 mm from the top left corner.
        const QColor logo = image.pixelColor(int(10 * k + 4 * k), int(10 * k + 3.7 * k));
        // The sample lies 4 mm right of and 3.7 mm below the logo's corner, at pixel (27, 26). The
        // tolerance is wider than for the sheets, as one pixel covers about half a millimetre
        // here.
        QVERIFY2(closeColour(logo, QColor(90, 160, 220), 40), qPrintable(logo.name()));
        // Beside the sheet the page stays white.
        QVERIFY(closeColour(image.pixelColor(int(5 * k), image.height() / 2), Qt::white));
    }
}

void tst_Pdf::cancelledPreviewKeepsTheOldFile()
{
    const auto product = makeProduct(QStringLiteral("book"));
    const auto made = project(product.get(), {colouredSheet(Qt::red), colouredSheet(Qt::blue), colouredSheet(Qt::green),
                                              colouredSheet(Qt::yellow)});
    QVERIFY(made);
    const QString path = mOut + QStringLiteral("/preview.pdf");
    QVERIFY(writeBytes(path, "an older preview"));

    RenderReceiver receiver;
    // The cancel is requested from inside the first report, while three of the four sheets are
    // still to come.
    receiver.cancelAfterReports = 1;
    PdfRenderPayload job = payload(receiver, 0);
    job.info.renderType = PdfRenderInfo::Preview;
    job.info.previewFilePath = path;
    // The receiver needs the runner before the first report arrives; with a null runner it would
    // skip the cancel and the render would run to its end.
    receiver.runner = made->renderPdf(job);
    QVERIFY(waitFor(receiver));
    const PdfRenderPayload& result = receiver.finished.first();
    QCOMPARE(result.info.error, int(PdfRenderInfo::RenderCanceled));
    QVERIFY(!result.success());
    QVERIFY(result.isCancelled());
    // No sheet may be reported after the cancel, not even one that was already in progress.
    QCOMPARE(receiver.reports, 1);
    // The old bytes survive only if the render leaves the target alone until the new file is
    // complete.
    QCOMPARE(fileBytes(path), QByteArray("an older preview"));
    QCOMPARE(filesIn(mOut), QStringList{QStringLiteral("preview.pdf")});
}

void tst_Pdf::failedPreviewKeepsTheOldFile()
{
    const auto product = makeProduct(QStringLiteral("book"));
    QList<Sheet*> sheets;
    for (int i = 0; i < 6; ++i)
        sheets.append(colouredSheet(QColor(30 * i, 100, 200)));
    const auto made = project(product.get(), sheets);
    QVERIFY(made);
    const QString path = mOut + QStringLiteral("/preview.pdf");
    QVERIFY(writeBytes(path, "an older preview"));

    RenderReceiver receiver;
    PdfRenderPayload job = payload(receiver, 0);
    job.info.renderType = PdfRenderInfo::Preview;
    job.info.previewFilePath = path;
    {
        // Set only after the older preview has been written, so the limit meets just the render's
        // own output.
        FileSizeLimit limit(100);
        made->renderPdf(job);
        QVERIFY(waitFor(receiver));
    }
    QCOMPARE(receiver.finished.first().info.error, int(PdfRenderInfo::FileWriteError));
    QCOMPARE(fileBytes(path), QByteArray("an older preview"));
    // The unfinished output has to be removed as well, not only kept away from the target.
    QCOMPARE(filesIn(mOut), QStringList{QStringLiteral("preview.pdf")});
}

void tst_Pdf::previewTexts()
{
    const auto product = makeProduct(QStringLiteral("book"));
    const auto made = project(product.get(), {colouredSheet<DescribedSheet>(Qt::red)});
    QVERIFY(made);
    RenderReceiver receiver;
    PdfRenderPayload job = payload(receiver, 0);
    job.info.renderType = PdfRenderInfo::Preview;
    job.info.previewFilePath = mOut + QStringLiteral("/preview.pdf");
    made->renderPdf(job);
    QVERIFY(waitFor(receiver));
    QCOMPARE(receiver.finished.first().info.error, int(PdfRenderInfo::NoError));

    // simplified() turns line breaks into single spaces, so the warning is found even when it is
    // wrapped over several lines.
    const QString text = runTool(QStringLiteral("pdftotext"), {job.info.previewFilePath, QStringLiteral("-")})
                             .simplified();
    QVERIFY2(text.contains(QStringLiteral("Attention: This Preview-PDF do not contain high resolution Pictures! It is "
                                          "only for controlling purposes.")),
             qPrintable(text));
    // Lists the fonts used in the file, which shows whether the texts were set in the expected
    // families and not in a substitute.
    const QString fonts = runTool(QStringLiteral("pdffonts"), {job.info.previewFilePath});
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")) && fonts.contains(QStringLiteral("DejaVuSans")),
             qPrintable(fonts));

    // Word boxes in points: the sheet (crop box 190 x 90) fills the width of the landscape page
    // between the 20 mm margins.
    const QString boxes = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), job.info.previewFilePath, QStringLiteral("-")});
    // Looks up the box of one word in the -bbox output. Its y values grow downwards from the top
    // of the page, as in QRectF. A word that is absent gives a null rectangle, which is checked
    // before the boxes are used.
    auto box = [&](const QString& word) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                              "yMax=\"([\\d.]+)\">%1<").arg(word))
                .match(boxes);
        return match.hasMatch() ? QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                         QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))
                                : QRectF();
    };
    const double k = 72.0 / 25.4;
    // Points per sheet unit: the page is 594 mm wide, less 40 mm of margins leaves 554 mm for 190
    // units, about 2.92 mm or 8.27 points each.
    const double scale = (points(594) - 40 * k) / 190;
    const double left = 20 * k;
    const double right = left + 190 * scale;
    // The sheet becomes 90 units or about 262.4 mm high and is centred in the 375 mm between the
    // margins. Its top edge is therefore at 25 + 56.3 = 81.3 mm, about 230 points.
    const double top = 25 * k + (points(420) - 45 * k - 90 * scale) / 2;
    const QRectF leftWord = box(QStringLiteral("Leftpage"));
    const QRectF rightWord = box(QStringLiteral("Rightpage"));
    const QRectF middleWord = box(QStringLiteral("Wholesheet"));
    QVERIFY2(!leftWord.isNull() && !rightWord.isNull() && !middleWord.isNull(), qPrintable(boxes));
    // The three texts are aligned differently: the left one starts at the sheet's left edge, the
    // right one ends at its right edge, and the one for the whole sheet is centred.
    QVERIFY2(qAbs(leftWord.left() - left) < 2.0, qPrintable(QString::number(leftWord.left())));
    QVERIFY2(qAbs(rightWord.right() - right) < 2.0, qPrintable(QString::number(rightWord.right())));
    QVERIFY2(qAbs(middleWord.center().x() - (left + right) / 2) < 2.0, qPrintable(QString::number(middleWord.center().x())));
    // The texts stand about 3 mm above the sheet; their height is the 2.5 mm pixel size.
    for (const QRectF& word : {leftWord, rightWord, middleWord}) {
        // Smaller y is higher on the page, so the lower edge of a word has to lie between 2 and 4
        // mm above the sheet.
        QVERIFY2(word.bottom() < top - 2 * k && word.bottom() > top - 4 * k, qPrintable(QString::number(word.bottom())));
        QVERIFY(word.height() > 1.5 * k && word.height() < 5 * k);
    }
}

void tst_Pdf::photosAreDecodedAheadAtPrintSize()
{
    const auto product = makeProduct(QStringLiteral("photoprint"));
    Sheet* sheet = colouredSheet(Qt::white);
    auto made = project(product.get(), {sheet});
    QVERIFY(made);
    DbFile* file = made->dbFile();
    const QString large = file->addImage(pngBytes(Qt::red, QSize(1200, 900)), DbFile::ImageTypeImage, QString());
    const QString small = file->addImage(pngBytes(Qt::blue, QSize(400, 300)), DbFile::ImageTypeImage, QString());
    // Only the first 200 bytes of the PNG are stored. The image is still accepted and gets an id;
    // the damage shows when it is decoded.
    const QString damaged =
        file->addImage(pngBytes(Qt::green, QSize(300, 300)).left(200), DbFile::ImageTypeImage, QString());
    QVERIFY(!large.isEmpty() && !small.isEmpty() && !damaged.isEmpty());

    made->lockUndoStack();
    addPhoto(sheet, large, QSizeF(50, 37.5));
    // The same photo at the same size is decoded once.
    addPhoto(sheet, large, QSizeF(50, 37.5));
    // At 300 dpi 100 x 75 mm would need 1181 x 886 pixels, more than the 400 x 300 the photo has.
    ImageItem* withEffect = addPhoto(sheet, small, QSizeF(100, 75));
    ImageEffectContainer effects(false, QStringLiteral("Look"));
    effects.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("NegateEffect")));
    withEffect->setImageEffects(effects);
    // A box without a photo, which must not produce a key.
    addPhoto(sheet, QString(), QSizeF(40, 40));
    made->unlockUndoStack();

    const QList<ImageCacheKey> keys = PdfImageDecoder::printKeys(sheet);
    // Four boxes give two keys: the repeated photo is merged into one and the empty box is left
    // out.
    QCOMPARE(keys.size(), 2);
    // 50 mm at 300 dpi; a photo smaller than that keeps its own pixels, and its look.
    QCOMPARE(keys.at(0).imageHash(), large);
    // 50 / 25.4 * 300 = 590.6 and 37.5 / 25.4 * 300 = 442.9, both rounded to the nearest pixel.
    QCOMPARE(keys.at(0).size(), QSize(591, 443));
    QVERIFY(keys.at(0).effectHash().isEmpty());
    QCOMPARE(keys.at(1).size(), QSize(400, 300));
    QVERIFY(!keys.at(1).effectHash().isEmpty());
    QVERIFY(PdfImageDecoder::printKeys(nullptr).isEmpty());

    PdfImageDecoder decoder;
    QVERIFY(decoder.hasRoomAhead());
    decoder.decodeAhead(sheet);
    // Blocks until the photos queued for this sheet are decoded, so the count below does not
    // depend on thread timing.
    decoder.waitForSheet(sheet);
    QCOMPARE(decoder.decodedCount(), 2);
    decoder.sheetPainted(sheet);
    // A sheet never queued is not waited for.
    decoder.waitForSheet(nullptr);

    // A part of the decoded photo is cut from it, the same as a decode of that part.
    QImage whole;
    // The decoder leaves its result in the image manager's shared cache, under the same key that
    // printKeys returned.
    QVERIFY(ImageManager::_cache.mPlainImageCache.lookup(keys.at(0), whole));
    // Measured in pixels of the scaled 591 x 443 image, not of the stored photo, and wholly inside
    // it.
    const QRect part(40, 30, 200, 150);
    const QImage cut =
        made->imageManager()->image(ImageCacheKey(large, ImageEffectContainer(), keys.at(0).size(), part), QByteArray());
    QCOMPARE(cut, whole.copy(part));

    // A photo that does not decode counts as none and is recorded as failing.
    ImageItem* broken = addPhoto(sheet, damaged, QSizeF(30, 30));
    // The item builds the key with the size it would be rendered at, so that it matches the key
    // under which the decoder records the failure.
    const ImageCacheKey brokenKey = broken->imageCacheKey(broken->renderImageSize(0.0, QRectF(0, 0, 30, 30), false, false));
    // The error counts are shared by the whole process, so only the increase is checked.
    const int failures = ImageManager::errorCountForKey(brokenKey);
    decoder.decodeAhead(sheet);
    decoder.waitForDone();
    // The sheet is queued a second time, so its two good photos count again, 2 + 2, and the
    // damaged one adds nothing.
    QCOMPARE(decoder.decodedCount(), 4);
    QVERIFY(ImageManager::errorCountForKey(brokenKey) > failures);

    // Once stopped, nothing more is decoded.
    decoder.stop();
    decoder.decodeAhead(sheet);
    decoder.waitForDone();
    // The earlier total stands: the sheet handed over after the stop was ignored.
    QCOMPARE(decoder.decodedCount(), 4);
}

void tst_Pdf::closingTheProjectEndsItsRender_data()
{
    QTest::addColumn<int>("renderType");

    QTest::newRow("print files") << int(PdfRenderInfo::Print);
    QTest::newRow("preview") << int(PdfRenderInfo::Preview);
}

void tst_Pdf::closingTheProjectEndsItsRender()
{
    QFETCH(int, renderType);

    const auto product = makeProduct(QStringLiteral("photoprint"));
    QList<Sheet*> sheets;
    for (int i = 0; i < 8; ++i)
        sheets.append(colouredSheet(QColor(30 * i, 100, 200)));
    // Not const as in most of the tests, because the project is destroyed in the middle of this
    // one.
    auto made = project(product.get(), sheets);
    QVERIFY(made);
    // Photos, so that decodes ahead are under way when the project goes.
    const QString photo = made->dbFile()->addImage(pngBytes(Qt::darkCyan, QSize(2400, 1600)), DbFile::ImageTypeImage, QString());
    QVERIFY(!photo.isEmpty());
    made->lockUndoStack();
    for (Sheet* sheet : sheets)
        addPhoto(sheet, photo, QSizeF(180, 90));
    made->unlockUndoStack();
    const QString path = mOut + QStringLiteral("/preview.pdf");
    QVERIFY(writeBytes(path, "an older preview"));

    RenderReceiver receiver;
    PdfRenderPayload job = payload(receiver, PdfRenderInfo::CreateThumbnail);
    job.info.renderType = renderType;
    // Set for both kinds of render. For the print files it is only a bystander that has to stay
    // untouched.
    job.info.previewFilePath = path;
    made->renderPdf(job);
    // The first report shows that the render is under way; with eight sheets there is still work
    // left to interrupt.
    QVERIFY(QTest::qWaitFor([&] { return receiver.reports >= 1; }, 60000));
    // Destroying the project has to end the render and deliver its result before reset() returns,
    // since the next check does not run the event loop first.
    made.reset();
    QCOMPARE(receiver.finished.size(), 1);
    QCOMPARE(receiver.finished.first().info.error, int(PdfRenderInfo::RenderCanceled));
    // A report still waiting in the event queue would arrive now and raise the count to 2.
    QTest::qWait(50);
    QCOMPARE(receiver.finished.size(), 1);
    QCOMPARE(fileBytes(path), QByteArray("an older preview"));
    // Applies to both kinds: the print row may not leave a partial content file or thumbnail
    // behind either.
    QCOMPARE(filesIn(mOut), QStringList{QStringLiteral("preview.pdf")});
}

int main(int argc, char* argv[])
{
    // Makes a Qt warning during a render fatal, so a test cannot pass while Qt complains.
    qputenv("QT_FATAL_WARNINGS", "1");
    QApplication app(argc, argv);
    // Qt builds settings and data paths from these names, so they are set before the first test
    // creates a project.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_Pdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdf.moc"
