#include "order/PdfRenderRunner.h"

#include "app/GuiSlice.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"

#include <QFile>
#include <QMetaMethod>

PdfRenderRunner::PdfRenderRunner(AsyncWatcher* watcher, const PdfRenderPayload& payload)
    : SheetReportingRunner(watcher, payload, SIGNAL(notifyFinished(PdfRenderPayload)),
                           SIGNAL(notifySheetRendered(Sheet*, QImage)), payload.sheetRenderedSlot)
    , mPayload(payload)
{
    mPayload.runner = this;
}

void PdfRenderRunner::sheetRenderedExtern(Sheet* sheet)
{
    // Nobody to show it to: the thumbnail would be painted for nothing.
    if (isCancelRequested() || !isSignalConnected(QMetaMethod::fromSignal(&PdfRenderRunner::notifySheetRendered)))
        return;
    QImage thumbnail;
    // The thumbnail paints the sheet, so it is made where the sheet lives.
    runGuiSlice(this, [&] {
        if (sheet)
            thumbnail = sheet->createThumbnail(mPayload.info.thumbnailSize, PaintContextThumbnail);
    });
    if (isCancelRequested())
        return;
    Q_EMIT notifySheetRendered(sheet, thumbnail);
}

void PdfRenderRunner::run()
{
    Project* project = mPayload.info.project;
    if (!project) {
        mPayload.info.error = PdfRenderInfo::GeneralError;
        return;
    }
    if (mPayload.info.renderType == PdfRenderInfo::Preview)
        project->renderPdfPreviewPrivate(mPayload);
    else
        project->renderPdfPrivate(mPayload);
}

void PdfRenderRunner::afterRun()
{
    if (isCancelRequested()) {
        // A cancel that comes after the last file was written still ends the order: its files go.
        if (mPayload.info.renderType != PdfRenderInfo::Preview && mPayload.info.error == PdfRenderInfo::NoError) {
            for (FileHashInfo* file : {&mPayload.info.coverFile, &mPayload.info.contentFile, &mPayload.info.thumbnailFile})
                if (!file->filePath.isEmpty())
                    QFile::remove(file->filePath);
        }
        mPayload.info.error = PdfRenderInfo::RenderCanceled;
    }
    if (isCancelRequested())
        mPayload.setCancelled(true);
    mPayload.runner = nullptr;
    Q_EMIT notifyFinished(mPayload);
}
