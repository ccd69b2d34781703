#pragma once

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
