#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <functional>

// Runs one job on a thread of its own and then its completion on the starting thread. The
// completion is skipped when the context or the guard object given at the start is gone. The
// thread deletes itself after its completion, so it is never destroyed while it runs: callers keep
// the returned pointer only as a QPointer and never delete it.
class SingleBackgroundThread : public QThread
{
    Q_OBJECT

public:
    using Function = std::function<void()>;

    SingleBackgroundThread(const Function &job, QObject *context);
    ~SingleBackgroundThread() override;

    static SingleBackgroundThread *runWithPriority(QThread::Priority priority, const Function &job,
                                                   const Function &callback, QObject *context,
                                                   QObject *guard);

    // Waits for the running jobs of a guard object (-1: without limit, otherwise up to timeoutMs
    // for each job); their completions are dropped either way.
    static void waitForGuard(QObject *guard, int timeoutMs);

protected:
    void run() override;

private Q_SLOTS:
    void callCallback();

private:
    void clearCallback();

    Function mJob;
    Function mCallback;
    QMutex mCallbackMutex;
    QPointer<QObject> mContext;
    QPointer<QObject> mGuard;
    bool mHasContext = false;
    bool mHasGuard = false;

    static QList<SingleBackgroundThread *> sRegistry;
    static QMutex sRegistryMutex;
};
