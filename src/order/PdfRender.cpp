/*
 * Writes the sheets of a project page by page into one PDF file, and can also paint a single sheet
 * with a painter the caller brings. renderPdfFile opens the file and does its model, scene and
 * painter work in slices passed to runGuiSlice, while a decoder prepares the pictures of coming
 * sheets. The steps share a FileState and report failure through info.error; once that is set, no
 * further sheet is begun. The end has a fixed order: delete the scene, fill the attachment, end
 * the painter, release the writer, then commit or cancel the file.
 */
#include "order/PdfRender.h"

#include "app/ApplicationDefault.h"
#include "app/GuiSlice.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "order/PdfDeviceExtensions.h"
#include "order/PdfImageDecoder.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"
#include "order/VekPdfWriter.h"
#include "view/actors/LookFeelActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QDebug>
#include <QGraphicsPathItem>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QSaveFile>

#include <cmath>
#include <memory>

namespace {

// Lifts the actor above the sheet's view in the print scene, which both share.
constexpr double kLookFeelZ = 9999999.0;

void setRenderHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

} // namespace

// What one file's pages share while they are written.
struct PdfRender::FileState {
    // A reference to the payload's own record, so an error set during the render is what the
    // caller reads afterwards.
    PdfRenderInfo& info;
    PdfRenderRunner* runner = nullptr;
    QSaveFile* file = nullptr;
    // Declared before the painter: members are destroyed in reverse order, so the painter goes
    // while its device still exists.
    std::unique_ptr<VekPdfWriter> device;
    QPainter painter;
    GraphicsScene* scene = nullptr;
    QSizeF pageSize;
    // False until the first newPage call, because beginning to paint already opens the first page.
    // Three calls therefore add two pages and raise currentPage by two.
    bool pageUsed = false;

    explicit FileState(PdfRenderInfo& record)
        : info(record)
    {
    }

    // A new page after a used one counts up first, so pictures are noted under their page.
    void newPage()
    {
        if (pageUsed) {
            info.currentPage += 1;
            device->newPage();
        }
        pageUsed = true;
    }
};

// Keeps a pointer to the payload rather than a copy, so the payload must outlive this object.
PdfRender::PdfRender(Project* project, const QString& fileName, const QList<Sheet*>& sheets,
                     PdfRenderPayload& payload)
    : mProject(project)
    , mFileName(fileName)
    , mSheets(sheets)
    , mPayload(&payload)
{
    if (mProject && mProject->product())
        mProductType = mProject->product()->productType();
}

// Uses a scene of its own for this one call, so nothing is left over from another sheet. A null
// painter or sheet paints nothing, and a deviceScale of zero or less leaves the view's own scale
// as it is.
void PdfRender::paintSheet(QPainter* painter, Sheet* sheet, PaintContextType context, const QRectF& target,
                           const QRectF& source, double deviceScale, PdfRenderInfo* info)
{
    if (!painter || !sheet)
        return;
    GraphicsScene scene(context);
    scene.setPdfRenderInfo(info);
    SheetGraphics* view = sheet->sheetGraphics(&scene);
    if (!view)
        return;
    scene.addItem(view);
    auto* actor = new LookFeelActor(view, &scene, nullptr);
    scene.addItem(actor);
    view->setParentForLookAndFeelActorItems(actor);
    if (deviceScale > 0.0)
        view->setDeviceScale(deviceScale);
    scene.render(painter, target, source, Qt::KeepAspectRatio);
    // The scene deletes the view and the actor with itself.
}

// Expects the file position to stand at the end of the data, since it is compared with the size
// after the flush: with 1000 bytes written and 990 on disk the file is given up. Cancelling leaves
// a file that already has the target name untouched.
bool PdfRender::commitFile(QSaveFile& file)
{
    // A short write is not always reported as an error, so the bytes on disk are counted too.
    const bool complete = file.flush() && file.error() == QFileDevice::NoError && file.size() == file.pos();
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Splits a wired page into a narrow strip and the main part, as pairs of source and target in
// millimetres. For a left page at x 0 with w 210 and b 3, the strip from 203.5 to 207 is drawn at
// 206.5 to 210, and the main part fills 0 to 207. The strip thus repeats the picture beside it in
// the outer 3 mm. It comes first in the list, so that the main part covers the 0.5 mm overlap,
// which prevents a gap between the two.
QList<PdfRender::Piece> PdfRender::wiredPieces(const QRectF& r, double b, WiredForm form)
{
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    if (form == LeftPage) {
        return {Piece(QRectF(w - 2 * b - 0.5, 0, b + 0.5, h), QRectF(w - b - 0.5, 0, b + 0.5, h)),
                Piece(QRectF(x, y, w - b, h), QRectF(0, 0, w - b, h))};
    }
    // The mirrored case: with x 210, w 210 and b 3, the strip from 213 to 216.5 lands at 0 to 3.5,
    // then the main part from 213 lands at 3 and runs past the page edge, where it is cut off.
    return {Piece(QRectF(x + b, 0, b + 0.5, h), QRectF(0, 0, b + 0.5, h)),
            Piece(QRectF(x + b, y, w, h), QRectF(b, 0, w, h))};
}

// Products other than canvas and poster are never turned, whatever their orientation attribute
// says.
bool PdfRender::isOrientationSwitched() const
{
    if (!mProject || (mProductType != Product::Canvas && mProductType != Product::Poster))
        return false;
    return mProject->attribute(AttributeName::Orientation).isOrientationSwitched();
}

bool PdfRender::isFirstAndLastSheetSplit() const
{
    return !mSheets.isEmpty() && mSheets.first() && mSheets.first()->type() == Sheet::FirstAndLast;
}

// The pointer is looked up in the project's list before the sheet's size is read; this order keeps
// a sheet that was deleted meanwhile from being dereferenced.
bool PdfRender::usable(const Sheet* sheet) const
{
    // Read on the GUI thread: a sheet that left the project meanwhile is not painted.
    return sheet && mProject && mProject->sheets().contains(const_cast<Sheet*>(sheet)) && sheet->size().width() > 0.0
        && sheet->size().height() > 0.0;
}

// The caller owns the returned writer. With an output device the writer writes there and the file
// name is not used. The page size is in millimetres.
VekPdfWriter* PdfRender::createRenderDevice(const QString& fileName, const QSizeF& pageSize,
                                            PdfRenderPayload& payload, QIODevice* output) const
{
    auto* writer = output ? new VekPdfWriter(output) : new VekPdfWriter(fileName);
    writer->setResolution(int(ApplicationDefault::pdfPrintDpi()));
    // Without margins the paint rectangle equals the paper rectangle, so pictures can run to the
    // page edge.
    writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer->setPageSize(QPageSize(pageSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    writer->setRenderInfo(&payload.info);
    // Its content follows once every page is drawn.
    writer->reserveFileAttachment(QStringLiteral("optimize.json"), QStringLiteral("application/json"));
    return writer;
}

void PdfRender::render()
{
    renderPdfFile(mFileName, mSheets, *mPayload);
}

// Settles the state after a sheet and returns whether the render may go on. A cancel outranks a
// failed picture, which outranks a write error; if none applies, an error set earlier stays in
// place.
bool PdfRender::finishSheet(FileState& state, SheetGraphics* view, Sheet* sheet, bool report)
{
    PdfRenderInfo& info = state.info;
    if (state.runner && state.runner->isRenderCancelled()) {
        info.error = PdfRenderInfo::RenderCanceled;
    } else if (info.hasFlag(PdfRenderInfo::ImageRenderFailed)) {
        info.error = PdfRenderInfo::ImageRenderError;
    } else if (state.file && state.file->error() != QFileDevice::NoError) {
        qDebug().noquote() << "PdfRender: writing" << mFileName << "failed:" << state.file->errorString();
        info.error = PdfRenderInfo::FileWriteError;
    }
    if (view) {
        runGuiSlice(state.runner, [&] {
            if (state.scene && view->scene() == state.scene)
                state.scene->removeItem(view);
            delete view;
        });
    }
    // A sheet is reported as rendered only without an error, and report lets a sheet that is drawn
    // in two steps be counted once.
    if (report && info.error == PdfRenderInfo::NoError && state.runner)
        state.runner->sheetRenderedExtern(sheet);
    return info.error == PdfRenderInfo::NoError;
}

// Begins a page and renders one rectangle of the print scene onto it. The form and the bleed
// matter for wired products alone.
void PdfRender::drawRect(FileState& state, const QRectF& pageRect, bool wired, WiredForm form, double bleed)
{
    state.newPage();
    // Set just for the time the scene renders, so that code reading the record meanwhile knows
    // which part of the sheet is being drawn; it is cleared at the end.
    state.info.pageRect = pageRect;
    if (wired) {
        // Pixels per millimetre, to bring the targets of wiredPieces to device size: about 11.81
        // at 300 dpi, so a 3 mm bleed becomes some 35 pixels.
        const double s = qExt::paperRect(state.device.get(), QPrinter::DevicePixel).width()
            / qExt::paperRect(state.device.get(), QPrinter::Millimeter).width();
        for (const Piece& piece : wiredPieces(pageRect, bleed, form)) {
            QRectF target = piece.second;
            if (target.width() > 0 && target.height() > 0)
                target = QRectF(target.x() * s, target.y() * s, target.width() * s, target.height() * s);
            state.scene->render(&state.painter, target, piece.first, Qt::KeepAspectRatio);
        }
    } else {
        // An empty target makes the scene fill the whole device.
        state.scene->render(&state.painter, QRectF(), pageRect, Qt::KeepAspectRatio);
    }
    state.info.pageRect = QRectF();
}

// Draws small pictures of the sheets after the first in a grid of twelve cells, three columns wide
// on a portrait page and four otherwise. The caller must have begun the page.
void PdfRender::drawCalendarOverview(FileState& state, const QList<Sheet*>& sheets)
{
    const QRectF page = qExt::pageRect(state.device.get(), QPrinter::DevicePixel);
    // Pixels per millimetre; the distances below are millimetres times g.
    const double g = page.width() / state.pageSize.width();
    const bool portrait = state.pageSize.width() < state.pageSize.height();
    const int columns = portrait ? 3 : 4;
    const int rows = portrait ? 4 : 3;
    const double left = page.x() + 25 * g;
    const double top = page.y() + 25 * g;
    const double gap = 5 * g;
    // A page of 210 by 297 mm gives cells of (210 - 50 - 10) / 3 = 50 mm by (297 - 75 - 15) / 4 =
    // 51.75 mm. Of the 75 mm taken from the height, 25 lie above the grid and 50 below.
    const double cellWidth = (page.width() - 50 * g - gap * (columns - 1)) / columns;
    const double cellHeight = (page.height() - 75 * g - gap * (rows - 1)) / rows;
    const double pw = 0.5 / g;

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The added 1 skips the first sheet: on a landscape page, row 1 and column 2 show
            // sheet 1 * 4 + 2 + 1 = 7.
            const int index = r * columns + c + 1;
            // A calendar with fewer months leaves the remaining cells empty.
            if (index >= sheets.size())
                return;
            Sheet* sheet = sheets.at(index);
            const bool ran = runGuiSlice(state.runner, [&] {
                // A sheet that can't be painted leaves its cell empty without failing the file.
                if (!usable(sheet))
                    return;
                GraphicsScene scene(PaintContextPrintPdf);
                scene.setPdfRenderInfo(&state.info);
                SheetGraphics* view = sheet->sheetGraphics(&scene);
                if (!view)
                    return;
                QPen pen(Qt::lightGray, pw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
                auto* outline = new QGraphicsPathItem(view->shape());
                outline->setPen(pen);
                outline->setBrush(Qt::NoBrush);
                scene.addItem(outline);
                scene.addItem(view);
                auto* actor = new LookFeelActor(view, &scene, nullptr);
                scene.addItem(actor);
                view->setParentForLookAndFeelActorItems(actor);

                // Grown by half the pen width on every side, or the outer half of the outline
                // would be cut off.
                const QRectF source = view->boundingRectThumbnail().adjusted(-pw / 2, -pw / 2, pw / 2, pw / 2);
                const QSizeF fitted = source.size().scaled(QSizeF(cellWidth, cellHeight), Qt::KeepAspectRatio);
                if (fitted.isEmpty())
                    return;
                // Rounded up so that the picture fits whole: a width of 590.5 gives an image of
                // 591 pixels, and the render below starts at 0.25 to stay centred.
                QImage image(int(std::ceil(fitted.width())), int(std::ceil(fitted.height())),
                             QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                {
                    // The inner block ends this painter before the image is drawn onto the page.
                    QPainter cell(&image);
                    setRenderHints(cell);
                    scene.render(&cell,
                                 QRectF((image.width() - fitted.width()) / 2, (image.height() - fitted.height()) / 2,
                                        fitted.width(), fitted.height()),
                                 source, Qt::KeepAspectRatio);
                }
                const QPointF at(left + c * (cellWidth + gap) + (cellWidth - image.width()) / 2,
                                 top + r * (cellHeight + gap) + (cellHeight - image.height()) / 2);
                state.painter.drawImage(at, image);
            });
            if (!ran)
                return;
        }
    }
}

// Renders the sheets into one file and leaves the outcome in the payload's record. An empty list
// is an error, and the target appears under its name only after a successful commit.
void PdfRender::renderPdfFile(const QString& fileName, const QList<Sheet*>& sheets, PdfRenderPayload& payload)
{
    PdfRenderInfo& info = payload.info;
    if (sheets.isEmpty()) {
        info.error = PdfRenderInfo::GeneralError;
        return;
    }
    info.resetForFile();
    // A copy, because a first sheet that gets special treatment is taken out of the list before
    // the main loop.
    QList<Sheet*> work = sheets;

    QSaveFile file(fileName);
    if (!openPrivateSaveFile(file)) {
        qInfo().noquote() << "PdfRender: cannot write" << fileName << file.errorString();
        info.error = PdfRenderInfo::GeneralError;
        return;
    }

    // Declared after the file, so the writer inside is destroyed before the file it writes to.
    FileState state(info);
    state.runner = payload.runner;
    state.file = &file;
    bool calendar = false;
    bool switched = false;
    bool firstAndLast = false;
    bool enhancement = false;
    const bool wired = mProductType == Product::Wired;
    Sheet* first = work.first();
    // Declared after the file: its decodes end before the render gives up its project.
    PdfImageDecoder decoder;

    bool ran = runGuiSlice(state.runner, [&] {
        if (!usable(first)) {
            qInfo() << "PdfRender: a sheet without size cannot be printed";
            info.error = PdfRenderInfo::GeneralError;
            return;
        }
        calendar = mProject->product() && mProject->product()->isCalendar();
        switched = isOrientationSwitched();
        firstAndLast = isFirstAndLastSheetSplit();
        enhancement = mProject->isServerImageEnhancementEnabled();
        // The first sheet sets the page size for the whole file. For a turned product the sides
        // are swapped, so 300 by 200 mm becomes 200 by 300.
        state.pageSize = first->pdfPageSize();
        if (switched)
            state.pageSize.transpose();
        state.device.reset(createRenderDevice(fileName, state.pageSize, payload, &file));
        if (!state.painter.begin(state.device.get())) {
            info.error = PdfRenderInfo::GeneralError;
            return;
        }
        setRenderHints(state.painter);
        // Gives the pool a start before anything is painted; the counter for queued sheets below
        // starts at 1 to match.
        decoder.decodeAhead(first);
    });
    // A slice that did not run is taken as a cancelled render.
    if (!ran)
        info.error = PdfRenderInfo::RenderCanceled;

    // The overview comes before the sheets on a page of its own; the first sheet then moves on to
    // the next page.
    if (info.error == PdfRenderInfo::NoError && calendar) {
        runGuiSlice(state.runner, [&] { state.newPage(); });
        drawCalendarOverview(state, work);
    }
    if (info.error == PdfRenderInfo::NoError) {
        ran = runGuiSlice(state.runner, [&] {
            state.scene = new GraphicsScene(PaintContextPrintPdf);
            state.scene->setPdfRenderInfo(&info);
        });
        if (!ran)
            info.error = PdfRenderInfo::RenderCanceled;
    }

    // Adds the sheet's view to the print scene; null when the sheet cannot be painted any more.
    const auto addView = [&](Sheet* sheet) -> SheetGraphics* {
        if (!usable(sheet)) {
            qInfo() << "PdfRender: a sheet without size cannot be printed";
            info.error = PdfRenderInfo::GeneralError;
            return nullptr;
        }
        SheetGraphics* view = sheet->sheetGraphics(state.scene);
        // The view may already be in the scene once it is created, so it is added only if it is
        // not.
        if (view && view->scene() != state.scene)
            state.scene->addItem(view);
        return view;
    };
    // The bleed width is read from the left edge of the sheet's crop box.
    const auto bleedOf = [](const Sheet* sheet) { return sheet->cropBox().left(); };
    // Takes a finished sheet's view out of the scene within the slice that drew it: one hand-over
    // to the GUI thread less per sheet.
    const auto dropView = [&](SheetGraphics*& view) {
        // Takes the view by reference and sets it to null, so finishSheet does not delete it a
        // second time.
        if (view && view->scene() == state.scene)
            state.scene->removeItem(view);
        delete view;
        view = nullptr;
    };

    if (info.error == PdfRenderInfo::NoError && switched) {
        work.removeAll(first);
        SheetGraphics* view = nullptr;
        runGuiSlice(state.runner, [&] {
            view = addView(first);
            if (!view)
                return;
            // The sheet turned by 90 degrees about its origin fills the whole page. The painter
            // turns rather than the view, which keeps its own transform in step with the model.
            const QRectF source = view->mapRectToScene(view->boundingRect());
            state.newPage();
            const QRectF page(0, 0, state.device->width(), state.device->height());
            state.painter.save();
            // Moving by the page width brings the turned sheet back onto the page. On a page of
            // 200 by 300, a point (x, y) of the sheet lands at (200 - y, x), so its corner (300,
            // 200) comes out at (0, 300).
            state.painter.translate(page.width(), 0);
            state.painter.rotate(90);
            state.scene->render(&state.painter, QRectF(0, 0, page.height(), page.width()), source, Qt::KeepAspectRatio);
            state.painter.restore();
            dropView(view);
        });
        finishSheet(state, view, first, true);
    }

    // The first sheet's one page rectangle, with or without its report.
    const auto drawFirstSheetRect = [&](bool last, bool report) {
        SheetGraphics* view = nullptr;
        runGuiSlice(state.runner, [&] {
            view = addView(first);
            const QList<QRectF> rects = view ? first->pdfPageRects() : QList<QRectF>();
            // Without page rectangles no page is begun, and that alone is no error.
            if (!rects.isEmpty())
                drawRect(state, last ? rects.last() : rects.first(), wired, last ? RightPage : LeftPage, bleedOf(first));
            dropView(view);
        });
        finishSheet(state, view, first, report);
    };

    // This sheet holds both ends of the product: its last rectangle becomes the first page here,
    // and its first rectangle closes the file after the loop. Taking it out of the list keeps the
    // loop from printing it again.
    if (info.error == PdfRenderInfo::NoError && firstAndLast) {
        work.removeAll(first);
        drawFirstSheetRect(true, true);
    }

    // The sheet painted and the next are always queued, later ones while their pictures fit the
    // room ahead.
    int queued = !work.isEmpty() && work.first() == first ? 1 : 0;
    // While sheet 2 is painted, sheets 2 and 3 are queued whatever the room, and from sheet 4 on
    // only while hasRoomAhead says so. The counter never goes back, so no sheet is queued twice.
    const auto queueAhead = [&](int painting) {
        queued = qMax(queued, painting);
        while (queued < work.size() && (queued <= painting + 1 || decoder.hasRoomAhead())) {
            // A sheet that has left the project is passed over but still counted, or the loop
            // would not advance.
            if (mProject->sheets().contains(work.at(queued)))
                decoder.decodeAhead(work.at(queued));
            ++queued;
        }
    };
    for (int i = 0; info.error == PdfRenderInfo::NoError && i < work.size(); ++i) {
        Sheet* sheet = work.at(i);
        SheetGraphics* view = nullptr;
        // Off the GUI thread when there is a runner: the paint then finds the sheet's photos
        // decoded instead of decoding what the pool has not reached yet.
        decoder.waitForSheet(sheet);
        ran = runGuiSlice(state.runner, [&] {
            // Queued before the painting starts, so the next sheet's pictures are decoded during
            // it and the waitForSheet of the next turn has less to wait for.
            queueAhead(i);
            view = addView(sheet);
            if (!view)
                return;
            auto* actor = new LookFeelActor(view, state.scene, nullptr);
            state.scene->addItem(actor);
            actor->setZValue(kLookFeelZ);
            view->setParentForLookAndFeelActorItems(actor);
            const QList<QRectF> rects = sheet->pdfPageRects();
            // The first rectangle counts as the left page and later ones as right pages; each gets
            // a page of its own.
            for (int k = 0; k < rects.size(); ++k)
                drawRect(state, rects.at(k), wired, k == 0 ? LeftPage : RightPage, bleedOf(sheet));
            // The scene serves all the sheets of the loop, so this actor must go before the next
            // sheet is drawn. It is removed ahead of the view it was created for.
            state.scene->removeItem(actor);
            delete actor;
            dropView(view);
        });
        // Frees the sheet's share of the room ahead; without this the decoder would soon stop
        // running ahead.
        decoder.sheetPainted(sheet);
        // If the slice did not run, the loop ends here even without an error; the cancel check
        // after closing then sets the result.
        if (!finishSheet(state, view, sheet, true) || !ran)
            break;
    }

    // Not reported, because the sheet was already reported with its other page.
    if (info.error == PdfRenderInfo::NoError && firstAndLast)
        drawFirstSheetRect(false, false);

    // Decodes not yet started are dropped, so a failed or cancelled render does not wait for
    // pictures nobody will paint.
    decoder.stop();
    // The list goes into the file on every way out, also after an error; the pages were painted
    // on the GUI thread and the file is closed there too, unless the render was cancelled.
    const auto close = [&] {
        delete state.scene;
        state.scene = nullptr;
        // If painting never began, there is no document to attach the list to. Otherwise the
        // content must be handed over before the painter ends, since that completes the PDF.
        if (state.device && state.painter.isActive()) {
            state.device->addFileAttachment(QStringLiteral("optimize.json"), info.imageOptimizationInfoJson(enhancement),
                                            QStringLiteral("application/json"));
            state.painter.end();
        }
    };
    // If the slice is refused, close runs on the current thread. The scene is then left to its own
    // thread through deleteLater and set to null first, so that close does not delete it here.
    if (!runGuiSlice(state.runner, close)) {
        if (state.scene)
            state.scene->deleteLater();
        state.scene = nullptr;
        close();
    }
    // The writer must be gone before commitFile compares the file's size and position.
    state.device.reset();
    // Asked once more, so that a cancel after the last sheet still keeps the file from being
    // committed.
    if (state.runner && state.runner->isRenderCancelled())
        info.error = PdfRenderInfo::RenderCanceled;
    if (info.error != PdfRenderInfo::NoError) {
        file.cancelWriting();
        return;
    }
    if (!commitFile(file)) {
        qInfo().noquote() << "PdfRender: writing" << fileName << "failed:" << file.errorString();
        info.error = PdfRenderInfo::FileWriteError;
    }
}
