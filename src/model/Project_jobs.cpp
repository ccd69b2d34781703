// The long jobs on a whole project: automatic filling, format and orientation change.

#include "model/Project.h"

#include "model/AutoFillRunner.h"
#include "model/FormatChangeRunner.h"
#include "model/OrientationChangeRunner.h"

AutoFillRunner* Project::applyAutoFill(const AutoFillPayload& payload)
{
    AutoFillPayload copy(payload);
    copy.project = this;
    auto* runner = new AutoFillRunner(watcher(), copy);
    runner->execute();
    return runner;
}

FormatChangeRunner* Project::applyFormatChange(const FormatChangePayload& payload)
{
    FormatChangePayload copy(payload);
    copy.project = this;
    auto* runner = new FormatChangeRunner(watcher(), copy);
    runner->execute();
    return runner;
}

OrientationChangeRunner* Project::applyOrientationChange(const OrientationChangePayload& payload)
{
    OrientationChangePayload copy(payload);
    copy.project = this;
    auto* runner = new OrientationChangeRunner(watcher(), copy);
    runner->execute();
    return runner;
}

bool Project::applyAutoFillPrivate(AutoFillPayload& payload)
{
    // The filling itself comes with the layout work; until then the job completes empty.
    return !payload.runner || !payload.runner->isJobCancelled();
}

bool Project::applyFormatChangePrivate(const FormatChangePayload& payload)
{
    // The carrying across comes with the layout work; until then the job completes empty.
    return !payload.runner || !payload.runner->isJobCancelled();
}
