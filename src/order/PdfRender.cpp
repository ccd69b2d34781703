#include "order/PdfRender.h"

#include "app/ApplicationDefault.h"
#include "app/GuiSlice.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "order/PdfImageDecoder.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"
#include "view/actors/LookFeelActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QDebug>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

PdfRender::PdfRender(Project* project, const QString& filePath, const QList<Sheet*>& sheets,
                     PdfRenderPayload& payload)
    : mProject(project)
    , mFilePath(filePath)
    , mSheets(sheets)
    , mPayload(payload)
{
}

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

namespace {

QPageSize pageSizeOf(const Sheet* sheet)
{
    return QPageSize(sheet->size(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

void PdfRender::render()
{
    PdfRenderInfo& info = mPayload.info;
    PdfRenderRunner* runner = mPayload.runner;
    info.resetForFile();
    if (mSheets.isEmpty()) {
        info.error = PdfRenderInfo::GeneralError;
        return;
    }

    QSaveFile file(mFilePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qInfo().noquote() << "PdfRender: cannot write" << mFilePath << file.errorString();
        info.error = PdfRenderInfo::GeneralError;
        return;
    }
    auto writer = std::make_unique<QPdfWriter>(&file);
    writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer->setResolution(int(ApplicationDefault::pdfPrintDpi()));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer->setCreator(QStringLiteral("Tessaravond"));
    QPainter painter;
    // Declared after the file: its decodes end before the render gives up its project.
    PdfImageDecoder decoder;

    for (int i = 0; i < mSheets.size(); ++i) {
        const bool ran = runGuiSlice(runner, [&] {
            // Read on the GUI thread: a sheet that left the project meanwhile is not painted.
            Sheet* sheet = mSheets.at(i);
            if (!sheet || !mProject || !mProject->sheets().contains(sheet) || !(sheet->size().width() > 0.0)
                || !(sheet->size().height() > 0.0)) {
                qInfo() << "PdfRender: a sheet without size cannot be printed";
                info.error = PdfRenderInfo::GeneralError;
                return;
            }
            if (i == 0)
                decoder.decodeAhead(sheet);
            if (i + 1 < mSheets.size() && mProject->sheets().contains(mSheets.at(i + 1)))
                decoder.decodeAhead(mSheets.at(i + 1));
            writer->setPageSize(pageSizeOf(sheet));
            if (i == 0) {
                if (!painter.begin(writer.get())) {
                    info.error = PdfRenderInfo::GeneralError;
                    return;
                }
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            } else {
                writer->newPage();
            }
            info.currentPage = i + 1;
            const QRectF page(0, 0, writer->width(), writer->height());
            // One page shows the whole sheet.
            info.pageRect = sheet->boundingRect();
            paintSheet(&painter, sheet, PaintContextPrintPdf, page, sheet->boundingRect(), 0.0, &info);
            info.pageRect = QRectF();
        });
        if (!ran || (runner && runner->isRenderCancelled()))
            info.error = PdfRenderInfo::RenderCanceled;
        else if (info.error == PdfRenderInfo::NoError && info.hasFlag(PdfRenderInfo::ImageRenderFailed))
            info.error = PdfRenderInfo::ImageRenderError;
        else if (info.error == PdfRenderInfo::NoError && file.error() != QFileDevice::NoError) {
            qInfo().noquote() << "PdfRender: writing" << mFilePath << "failed:" << file.errorString();
            info.error = PdfRenderInfo::FileWriteError;
        }
        if (info.error != PdfRenderInfo::NoError)
            break;
        if (runner)
            runner->sheetRenderedExtern(mSheets.at(i));
    }

    decoder.stop();
    // The pages were painted on the GUI thread; the file is closed there too, unless the render
    // was cancelled meanwhile.
    runGuiSlice(runner, [&] {
        if (painter.isActive())
            painter.end();
    });
    if (painter.isActive())
        painter.end();
    writer.reset();
    if (info.error != PdfRenderInfo::NoError) {
        file.cancelWriting();
        return;
    }
    if (!commitFile(file)) {
        qInfo().noquote() << "PdfRender: writing" << mFilePath << "failed:" << file.errorString();
        info.error = PdfRenderInfo::FileWriteError;
    }
}
