#pragma once

#include <QList>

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
    bool mDestroying = false;
};
