#pragma once

#include "app/AsyncPayload.h"

#include <QMetaType>
#include <QSizeF>

class FormatChangeRunner;
class Project;

// The job record of a format change: receiver, its finished and per-sheet slots, and the result.
class FormatChangePayload : public AsyncPayload
{
public:
    FormatChangePayload(QObject* receiver = nullptr, const char* finishedSlot = nullptr,
                        const char* sheetFilledSlot = nullptr);

    bool success() const override { return succeeded; }

    // The job's result (the name success is taken by the virtual getter).
    bool succeeded = false;
    bool canceled = false;
    const char* sheetFilledSlot = nullptr;
    FormatChangeRunner* runner = nullptr;
    Project* project = nullptr;
    // The project whose content moves into the new format.
    Project* sourceProject = nullptr;
    QSizeF thumbnailSize = QSizeF(-1.0, -1.0);
};

Q_DECLARE_METATYPE(FormatChangePayload)
