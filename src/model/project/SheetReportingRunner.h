#pragma once

#include "app/NotifyingRunner.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSizeF>

class Sheet;

// A runner that also reports each finished sheet: a second signal its subclass declares
// (`sheetSignal`, the SIGNAL() text of it, static), queued to the payload's sheet slot.
class SheetReportingRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    SheetReportingRunner(AsyncWatcher* watcher, const AsyncPayload& payload, const char* notifySignal,
                         const char* sheetSignal, const char* sheetSlot);

protected:
    // Also connects the sheet signal, queued, to the payload's receiver and sheet slot.
    void beforeRun() override;
    // The report thumbnail of a finished sheet, made where the sheet lives; false, and nothing to
    // report, when the job is cancelled before or while it is made. A sheet finished within a
    // quarter second of the last picture is reported without one (a null thumbnail).
    bool reportThumbnail(Sheet* sheet, const QSizeF& size, QImage& thumbnail);

private:
    const char* mSheetSignal = nullptr;
    const char* mSheetSlot = nullptr;
    // Since the last thumbnail was made; invalid before the first.
    QElapsedTimer mLastThumbnail;
};
