#pragma once

#include "app/AsyncPayload.h"

#include <QMetaType>
#include <QSizeF>

class AutoFillRunner;
class Project;

// The job record of an automatic filling: receiver, its finished and per-sheet slots, and the result.
class AutoFillPayload : public AsyncPayload
{
public:
    AutoFillPayload(QObject* receiver = nullptr, const char* finishedSlot = nullptr,
                    const char* sheetFilledSlot = nullptr);

    bool success() const override { return succeeded; }

    // The job's result (the name success is taken by the virtual getter).
    bool succeeded = false;
    bool canceled = false;
    // Photos of a completed fill that found no place: the product took no more pages.
    int unplacedPhotos = 0;
    const char* sheetFilledSlot = nullptr;
    AutoFillRunner* runner = nullptr;
    Project* project = nullptr;
    QSizeF thumbnailSize = QSizeF(-1.0, -1.0);
};

Q_DECLARE_METATYPE(AutoFillPayload)
