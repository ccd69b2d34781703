#pragma once

#include <QList>
#include <QPointer>

class AsyncRunner;

// Owner record of the runners started for one document. Runners leave it when they end; whatever is
// still registered when the record is destroyed is cancelled, awaited and deleted here.
class AsyncWatcher
{
public:
    AsyncWatcher();
    ~AsyncWatcher();

    AsyncWatcher(const AsyncWatcher &) = delete;
    AsyncWatcher &operator=(const AsyncWatcher &) = delete;

    void registerRunner(AsyncRunner *runner);
    void unregisterRunner(AsyncRunner *runner);
    void disconnectRunnerSignals();

    bool isDestroying() const { return mDestroying; }
    QList<AsyncRunner *> runners() const { return mRunners; }

private:
    QList<AsyncRunner *> mRunners;
    // Ended runners waiting for their deferred deletion, which no event loop delivers when they
    // ended outside one; the record deletes whatever of them is still there when it goes.
    QList<QPointer<AsyncRunner>> mEnded;
    bool mDestroying = false;
};
