#pragma once

#include <functional>

class AsyncRunner;
#include <QPointer>

class QObject;

// Runs one step of a background job on the GUI thread, where the model objects live, and waits
// for it. Called on the GUI thread itself, the step runs at once. From a pool thread, the step
// is queued on the runner and runs in its own event-loop pass; a cancel before it starts drops
// it, so a GUI thread that waits for the job (closing the document) never waits for itself.
// Returns whether the step ran.
bool runGuiSlice(AsyncRunner* runner, const std::function<void()>& step);

// The same for a job on a plain thread: the step is queued on the guard object, which lives on the
// GUI thread, and is dropped when the guard is gone before the step starts.
bool runGuiSlice(const QPointer<QObject>& guard, const std::function<void()>& step);
