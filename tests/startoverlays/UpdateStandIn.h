#pragma once

// An update whose steps, error and download reports the test sets.

#include "platform/BasicUpdateDriver.h"

class UpdateStandIn : public BasicUpdateDriver
{
public:
    UpdateStandIn() { setSilent(true); }
    // The error is recorded as the driver records it: the update ends failed.
    void setUpdateError(const QString& error) { abortUpdateWithError(error); }
    void setUpdateStep(UpdateStep step) { setCurrentStep(step); }
    void report(qlonglong received, qlonglong total) { Q_EMIT downloadProgress(received, total); }
};
