// Print files of an order and the preview PDF of a project.

#include "model/project/Project.h"

#include "app/ApplicationDefault.h"
#include "app/Cryptography.h"
#include "app/GuiSlice.h"
#include "app/Utilities.h"
#include "model/page/CoverSheet.h"
#include "model/catalogue/Product.h"
#include "order/PdfImageDecoder.h"
#include "order/PdfRender.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTransform>

#include <cmath>
#include <memory>

namespace {

// What the renders read of the model, taken in one GUI-thread step.
struct SheetSnapshot {
    // These are plain pointers that the snapshot does not own. A sheet can leave the project
    // between two GUI-thread steps, so a later step looks the pointer up in sheets() before using
    // it.
    QList<Sheet*> sheets;
    bool firstIsCover = false;
    QSizeF firstSize;
    Product::ProductType productType = Product::Unknown;
    bool isCalendar = false;
    QStringList fileNames;
};

// Reads the live model, so both renders call it inside runGuiSlice() and afterwards work from the
// returned copy. An empty project gives an empty sheet list, which the callers turn into
// GeneralError.
SheetSnapshot takeSnapshot(const Project* project)
{
    SheetSnapshot snapshot;
    snapshot.sheets = project->sheets();
    if (!snapshot.sheets.isEmpty()) {
        Sheet* first = snapshot.sheets.first();
        // The cover is recognised by the object's class, not by Sheet::type().
        snapshot.firstIsCover = qobject_cast<CoverSheet*>(first) != nullptr;
        snapshot.firstSize = first->size();
    }
    if (Product* product = project->product()) {
        snapshot.productType = product->productType();
        snapshot.isCalendar = product->isCalendar();
        snapshot.fileNames = product->productPdfFileNames();
    } else {
        // Without a product there is no list of file names, so the order consists of a single
        // content file.
        snapshot.fileNames = QStringList{ApplicationDefault::contentSuffix()};
    }
    return snapshot;
}

// Used when a print run ends in an error. The render stores each path in its record before the
// file is written, so a half-finished file is found here too, and a path that was never set is
// skipped.
void removeOrderFiles(PdfRenderInfo& info)
{
    for (FileHashInfo* file : {&info.coverFile, &info.contentFile, &info.thumbnailFile}) {
        if (!file->filePath.isEmpty() && QFile::exists(file->filePath))
            QFile::remove(file->filePath);
    }
}

// The format follows the suffix; a short write fails instead of leaving a cut-off picture.
bool saveImage(const QImage& image, const QString& path)
{
    // A null image is turned away before the file is opened, so a picture already at the path
    // stays untouched.
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!openPrivateSaveFile(file))
        return false;
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    if (!image.save(&file, format.isEmpty() ? nullptr : format.constData())) {
        // Drops the temporary data, so the target path keeps whatever it held before.
        file.cancelWriting();
        return false;
    }
    return PdfRender::commitFile(file);
}

// Puts the encrypted file next to its source, because encryption reads one path while writing the
// other: /out/ab.pdf becomes /out/enc_ab.pdf.
QString encryptedPath(const QString& path)
{
    // Literal on purpose: the shared prefix constant is empty and would name the source itself.
    const QFileInfo source(path);
    return source.absolutePath() + QStringLiteral("/enc_") + source.fileName();
}

} // namespace

PdfRenderRunner* Project::renderPdf(const PdfRenderPayload& payload)
{
    // The project is entered into a copy, so the caller's payload stays as it was passed in. The
    // runner is already executing when it is returned.
    PdfRenderPayload copy(payload);
    copy.info.project = this;
    auto* runner = new PdfRenderRunner(watcher(), copy);
    runner->execute();
    return runner;
}

// Writes the print files, then the optional thumbnail, then encrypts, and measures last. Each
// stage runs only while info.error is NoError, and that field is the only result the caller gets.
// Model data is read through runGuiSlice(), whose false return is treated as a cancelled render.
void Project::renderPdfPrivate(PdfRenderPayload& payload)
{
    PdfRenderInfo& info = payload.info;
    PdfRenderRunner* runner = payload.runner;
    SheetSnapshot snapshot;
    if (!runGuiSlice(runner, [&] { snapshot = takeSnapshot(this); })) {
        info.error = PdfRenderInfo::RenderCanceled;
        return;
    }
    if (snapshot.sheets.isEmpty()) {
        info.error = PdfRenderInfo::GeneralError;
        return;
    }

    Sheet* first = snapshot.sheets.first();
    QList<Sheet*> coverSheets;
    if (snapshot.firstIsCover)
        coverSheets.append(first);
    // The flat kinds print their first and last sheet in the cover file. With five plain sheets,
    // sheets 1 and 5 go to the cover and 2, 3 and 4 remain as content.
    if (snapshot.productType == Product::SignatureFlat || snapshot.productType == Product::CubeFlat) {
        coverSheets.append(first);
        coverSheets.append(snapshot.sheets.last());
    }
    QList<Sheet*> contentSheets = snapshot.sheets;
    // Comparison is by pointer, and removeAll() tolerates a sheet that is listed more than once or
    // is already gone.
    for (Sheet* sheet : std::as_const(coverSheets))
        contentSheets.removeAll(sheet);

    const QString stem = info.outputDirectory + QStringLiteral("/") + info.guid;
    const QString extension = ApplicationDefault::localPdfFileExtension();
    for (const QString& name : std::as_const(snapshot.fileNames)) {
        // The cover suffix is tested first, so a name containing both suffixes counts as a cover.
        // A name with neither suffix produces no file.
        if (name.contains(ApplicationDefault::coverSuffix())) {
            info.coverFile.filePath = stem + name + extension;
            PdfRender(this, info.coverFile.filePath, coverSheets, payload).render();
        } else if (name.contains(ApplicationDefault::contentSuffix())) {
            info.contentFile.filePath = stem + name + extension;
            PdfRender(this, info.contentFile.filePath, contentSheets, payload).render();
        }
        // The renderer shares the payload, so a failure inside it shows up in info.error and the
        // remaining files are not started.
        if (info.error != PdfRenderInfo::NoError)
            break;
    }

    const bool withThumbnail = info.hasFlag(PdfRenderInfo::CreateThumbnail);
    if (withThumbnail) {
        // The path is recorded and an older picture removed even if rendering has already failed,
        // so no thumbnail from an earlier run with the same guid survives.
        info.thumbnailFile.filePath = stem + ApplicationDefault::ImageFileExtension();
        if (QFile::exists(info.thumbnailFile.filePath))
            QFile::remove(info.thumbnailFile.filePath);
    }
    if (info.error == PdfRenderInfo::NoError && withThumbnail) {
        QImage thumbnail;
        // The sheet is looked up again because it may have been removed while the files were
        // rendered. In that case the thumbnail stays null, saveImage() refuses it and the run ends
        // with GeneralError.
        const bool ran = runGuiSlice(runner, [&] {
            if (snapshot.sheets.contains(first) && sheets().contains(first))
                thumbnail = first->createThumbnail(QSizeF(1500.0, 1500.0), PaintContextThumbnail);
        });
        if (!ran)
            info.error = PdfRenderInfo::RenderCanceled;
        else if (!saveImage(thumbnail, info.thumbnailFile.filePath))
            info.error = PdfRenderInfo::GeneralError;
    }

    // A cover file is written for a cover sheet and for the first and last sheet of the flat
    // kinds alike, so every written print file is encrypted and measured.
    const bool hasCoverFile = !info.coverFile.filePath.isEmpty();
    if (info.error == PdfRenderInfo::NoError && info.hasFlag(PdfRenderInfo::EncryptFiles)
        && ApplicationDefault::encryptPdfs()) {
        QList<FileHashInfo*> files;
        if (hasCoverFile)
            files.append(&info.coverFile);
        files.append(&info.contentFile);
        for (FileHashInfo* file : std::as_const(files)) {
            const QString target = encryptedPath(file->filePath);
            if (!Cryptography::encryptPdfFile(file->filePath, target, true)) {
                qInfo().noquote() << "Project::renderPdfPrivate(): cannot encrypt" << file->filePath;
                // A failed encryption may leave a partial target. The record still names the
                // source at this point, so removeOrderFiles() would not find that target.
                QFile::remove(target);
                info.error = PdfRenderInfo::GeneralError;
                break;
            }
            // From here on the record stands for the encrypted file, which makes the hash, the
            // size and any later clean-up refer to it.
            file->filePath = target;
            file->encrypted = true;
        }
    }

    // Measuring has to follow encryption, since hash and size must describe the file named in the
    // record.
    if (info.error == PdfRenderInfo::NoError && hasCoverFile && !info.coverFile.calculateHashAndSize())
        info.error = PdfRenderInfo::GeneralError;
    if (info.error == PdfRenderInfo::NoError && !info.contentFile.calculateHashAndSize())
        info.error = PdfRenderInfo::GeneralError;

    if (info.error != PdfRenderInfo::NoError)
        removeOrderFiles(info);
}

// Draws one page per sheet, each in its own GUI-thread step, so the GUI thread is free between
// pages and a cancel can take effect there. The result is reported through info.error, and the
// target is replaced only by the commit at the end.
void Project::renderPdfPreviewPrivate(PdfRenderPayload& payload)
{
    PdfRenderInfo& info = payload.info;
    PdfRenderRunner* runner = payload.runner;
    SheetSnapshot snapshot;
    if (!runGuiSlice(runner, [&] { snapshot = takeSnapshot(this); })) {
        info.error = PdfRenderInfo::RenderCanceled;
        return;
    }
    if (snapshot.sheets.isEmpty()) {
        info.error = PdfRenderInfo::GeneralError;
        return;
    }
    info.resetForFile();
    // A preview produces no order files, so records carried in by the payload are emptied.
    info.coverFile = FileHashInfo();
    info.contentFile = FileHashInfo();
    info.thumbnailFile = FileHashInfo();

    // Written beside the target and renamed onto it only when complete, so a failed or cancelled
    // preview leaves an older file at the path as it was.
    QSaveFile file(info.previewFilePath);
    // The empty path is tested first, so no attempt is made to open a file without a name.
    if (info.previewFilePath.isEmpty() || !openPrivateSaveFile(file)) {
        qInfo().noquote() << "Project::renderPdfPreviewPrivate(): cannot write" << info.previewFilePath
                             << file.errorString();
        info.error = PdfRenderInfo::GeneralError;
        return;
    }
    // Held by pointer so that it can be destroyed before the file is committed. The painter is
    // declared later and therefore goes first on every early exit, as a painter must not outlive
    // its device.
    auto writer = std::make_unique<QPdfWriter>(&file);
    writer->setResolution(int(ApplicationDefault::pdfPreviewDpi()));
    writer->setCreator(QStringLiteral("Tessaravond"));
    // Only the first sheet decides the orientation of all pages. A square sheet gives portrait,
    // because the comparison is strict.
    const bool landscape = snapshot.firstSize.width() > snapshot.firstSize.height();
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A2),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

    // Width and height are read after the layout is set, since they depend on it. With zero
    // margins they cover the whole page.
    const double pw = writer->width();
    const double ph = writer->height();
    // Device units per millimetre. A portrait A2 page is 420 mm wide, so a width of 4200 units
    // gives k = 10, and 20 * k is 20 mm.
    const double k = pw / writer->pageLayout().fullRect(QPageLayout::Millimeter).width();
    // Registers the resource set before the logo is read; resources linked in from a static
    // library are not found without this.
    Q_INIT_RESOURCE(images);
    const QImage logo(QStringLiteral(":/images/logo_preview.png"));
    const double logoHeight = logo.height() / k;
    const QRectF logoRect(10 * k, 10 * k, logo.width() / k, logoHeight);
    const QString warning =
        tr("Attention: This Preview-PDF do not contain high resolution Pictures! It is only for controlling purposes.");
    // Three logo heights tall and starting one above the logo, so the centred text lines up with
    // the logo's middle.
    const QRectF warningRect(0.25 * pw, 10 * k - logoHeight, 0.5 * pw, 3 * logoHeight);
    // Leaves 20 mm free at the left, right and bottom and 25 mm at the top, where logo and warning
    // sit.
    const double areaWidth = pw - 40 * k;
    const double areaHeight = ph - 45 * k;

    QPainter painter;
    PdfImageDecoder decoder;
    for (int i = 0; i < snapshot.sheets.size() && info.error == PdfRenderInfo::NoError; ++i) {
        Sheet* sheet = snapshot.sheets.at(i);
        const bool ran = runGuiSlice(runner, [&] {
            // A sheet removed meanwhile leaves its page with the logo and the warning only.
            if (!sheets().contains(sheet))
                sheet = nullptr;
            if (i == 0)
                decoder.decodeAhead(sheet);
            // Decoding of the next sheet's pictures is requested while the current page is drawn,
            // after checking that the sheet still belongs to the project.
            if (i + 1 < snapshot.sheets.size() && sheets().contains(snapshot.sheets.at(i + 1)))
                decoder.decodeAhead(snapshot.sheets.at(i + 1));
            if (i == 0) {
                // Beginning to paint opens the first page, which is why newPage() is called only
                // from the second sheet on. The return leaves just the lambda, so the loop checks
                // info.error again afterwards.
                if (!painter.begin(writer.get())) {
                    info.error = PdfRenderInfo::GeneralError;
                    return;
                }
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            } else {
                ++info.currentPage;
                writer->newPage();
            }
            painter.drawImage(logoRect, logo);

            painter.save();
            QFont warningFont(QStringLiteral("Arial"));
            warningFont.setPointSizeF(12);
            painter.setFont(warningFont);
            painter.setPen(Qt::red);
            painter.drawText(warningRect, Qt::AlignCenter | Qt::TextWordWrap, warning);
            painter.restore();

            if (!sheet)
                return;
            const QRectF crop = sheet->cropBox();
            // Written as negated comparisons so that a NaN size is rejected along with zero and
            // negative ones, before the divisions below.
            if (!(crop.width() > 0.0) || !(crop.height() > 0.0))
                return;
            // The smaller ratio keeps the whole crop box inside the area. With k = 10 on portrait
            // A2 the area is 3800 by 5490; a crop of 760 by 549 gives min(5, 10) = 5, so left is
            // 200 and top is 250 + (5490 - 2745) / 2 = 1622.5.
            const double s = std::min(areaWidth / crop.width(), areaHeight / crop.height());
            const double left = 20 * k + (areaWidth - crop.width() * s) / 2;
            const double top = 25 * k + (areaHeight - crop.height() * s) / 2;
            // Qt applies the left factor first: the crop corner moves to the origin, is scaled,
            // and then shifts to left and top.
            const QTransform toPage = QTransform::fromTranslate(-crop.x(), -crop.y())
                                      * QTransform::fromScale(s, s) * QTransform::fromTranslate(left, top);
            const QTransform toScene = toPage.inverted();
            // The full page expressed in sheet coordinates. In the example above it is 840 units
            // wide, and 4200 / 840 gives back the scale of 5.
            const QRectF sceneRect(toScene.map(QPointF(0, 0)), toScene.map(QPointF(pw, ph)));
            PdfRender::paintSheet(&painter, sheet, PaintContextPreviewPdf, QRectF(0, 0, pw, ph), sceneRect,
                                  pw / sceneRect.width(), nullptr);

            painter.save();
            QFont descriptionFont(QStringLiteral("Verdana"));
            // A pixel size tied to k makes the text 2.5 mm high at any resolution; k = 10 gives
            // 25.
            descriptionFont.setPixelSize(int(std::trunc(2.5 * k)));
            painter.setFont(descriptionFont);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(descriptionFont, writer.get());
            // Text stands 3 mm above the sheet. Calendars move it up by another 10 sheet units,
            // which scale with the page.
            const double baseline = top - 3 * k - (snapshot.isCalendar ? 10 * s : 0.0);
            const QMap<DataTypes::Location, QString> descriptions = sheet->pageDescriptions();
            for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it) {
                const double width = metrics.horizontalAdvance(it.value());
                double x = left;
                if (it.key() == DataTypes::LocationRight)
                    x = left + crop.width() * s - width;
                else if (it.key() == DataTypes::LocationSheet)
                    x = left + crop.width() * s / 2 - width / 2;
                painter.drawText(QPointF(x, baseline), it.value());
            }
            painter.restore();
        });
        if (!ran) {
            info.error = PdfRenderInfo::RenderCanceled;
            break;
        }
        // Catches a painter that could not begin, where the step itself did run.
        if (info.error != PdfRenderInfo::NoError)
            break;
        // The drawing calls return no write errors, so the device is asked after each page, and a
        // full disk ends the loop early.
        if (file.error() != QFileDevice::NoError) {
            info.error = PdfRenderInfo::FileWriteError;
            break;
        }
        if (runner)
            runner->sheetRenderedExtern(sheet);
        // Also checked after the last page, so a late cancel still discards the finished pages.
        if (runner && runner->isRenderCancelled())
            info.error = PdfRenderInfo::RenderCanceled;
    }

    decoder.stop();
    runGuiSlice(runner, [&] {
        if (painter.isActive())
            painter.end();
    });
    // Covers the case where the GUI step did not run. The painter has to end before the writer is
    // destroyed, and the writer has to be gone before the file is committed or dropped.
    if (painter.isActive())
        painter.end();
    writer.reset();
    if (info.error != PdfRenderInfo::NoError) {
        file.cancelWriting();
        return;
    }
    if (!PdfRender::commitFile(file)) {
        qInfo().noquote() << "Project::renderPdfPreviewPrivate(): writing" << info.previewFilePath
                          << "failed:" << file.errorString();
        info.error = PdfRenderInfo::FileWriteError;
    }
}
