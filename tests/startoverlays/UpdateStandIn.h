#pragma once

// An update whose steps, error and download reports the test sets.

#include "platform/BasicUpdateDriver.h"

class UpdateStandIn : public BasicUpdateDriver
{
public:
    using BasicUpdateDriver::setUpdateError;
    using BasicUpdateDriver::setUpdateStep;
    void report(qlonglong received, qlonglong total) { Q_EMIT downloadProgress(received, total); }
};
