#pragma once

#include "model/project/Project.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfRenderInfo.h"
#include "order/PdfRenderPayload.h"

#include <QEventLoop>
#include <QObject>

// Waits for a print render's end and keeps its error; the render's payload names onFinished.
class PdfRenderReceiver : public QObject
{
    Q_OBJECT

public:
    QEventLoop loop;
    int error = -1;

public Q_SLOTS:
    void onFinished(PdfRenderPayload payload)
    {
        error = payload.info.error;
        loop.quit();
    }
};

// The print files as the order wizard starts them, written to the given folder; waits for them.
inline bool renderPrintFiles(Project* project, const QString& folder)
{
    PdfRenderReceiver receiver;
    PdfRenderPayload payload(&receiver, SLOT(onFinished(PdfRenderPayload)));
    payload.info = PdfCreationNavigationPage::defaultRenderInfo(project);
    payload.info.outputDirectory = folder;
    project->renderPdf(payload);
    receiver.loop.exec();
    return receiver.error == PdfRenderInfo::NoError;
}
