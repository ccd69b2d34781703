#pragma once

#include "app/AsyncPayload.h"
#include "model/catalogue/AttributeValue.h"

#include <QMetaType>

class OrientationChangeRunner;
class Project;

// The job record of a switch between portrait and landscape.
class OrientationChangePayload : public AsyncPayload
{
public:
    OrientationChangePayload(QObject* receiver = nullptr, const char* finishedSlot = nullptr,
                             const char* progressSlot = nullptr);

    bool success() const override { return succeeded; }

    // The job's result (the name success is taken by the virtual getter).
    bool succeeded = false;
    bool canceled = false;
    const char* progressSlot = nullptr;
    OrientationChangeRunner* runner = nullptr;
    Project* project = nullptr;
    // The new value of the orientation attribute; it carries its attribute kind.
    AttributeValue orientationValue;
};

Q_DECLARE_METATYPE(OrientationChangePayload)
