#pragma once

#include <QAtomicInt>
#include <QObject>

// The application's clipboard of items and styles. It also holds the one process-wide flag that
// an editor animation runs, read by views and image jobs on any thread.
class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    // Made on first use, on the GUI thread, and kept for the whole run.
    static ApplicationClipboard* instance();

    // Announces a change first; receivers still read the old value while they run.
    void setAnimationIsRunning(bool running);
    bool animationIsRunning() const { return mAnimationIsRunning.loadAcquire() != 0; }

Q_SIGNALS:
    void animationChanged(bool running);

private:
    ApplicationClipboard();

    QAtomicInt mAnimationIsRunning{0};
};
