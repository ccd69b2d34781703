#pragma once

#include "app/AsyncWatcher.h"
#include "model/persistence/Document.h"

#include <QElapsedTimer>
#include <QTest>

// Waits until the document's background jobs have ended and their results were delivered;
// false when some are still running after 20 seconds.
inline bool finishJobs(Document* document)
{
    QElapsedTimer timer;
    timer.start();
    while (!document->watcher()->runners().isEmpty() && timer.elapsed() < 20000)
        QTest::qWait(5);
    QTest::qWait(20); // the queued delivery
    return document->watcher()->runners().isEmpty();
}
