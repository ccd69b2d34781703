/*
 * Checks how background jobs started with a priority hand their completion back, and how waiting
 * on a guard object treats jobs that are still running. The jobs block on a semaphore or sleep, so
 * each test controls what is still running when it destroys an object or calls waitForGuard.
 * Completions need the starting thread's event loop, which the tests run through qWaitFor and
 * qWait. Log output is collected by a temporary message handler and compared as text, since
 * skipped completions and timeouts show up there.
 */
#include "app/SingleBackgroundThread.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QTest>

#include <atomic>

namespace {

// Collects the messages of one test step.
class MessageCapture
{
public:
    MessageCapture()
    {
        // Set before the handler is installed, so the first message to reach handle() already has
        // somewhere to go.
        sCurrent = this;
        mPrevious = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        // The previous handler comes back first; clearing the pointer earlier would drop messages
        // still arriving at handle().
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }
    QStringList messages(QtMsgType type) const
    {
        QMutexLocker locker(&mMutex);
        return mMessages.value(type);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (!sCurrent)
            return;
        // Messages may come from a job's thread while the test reads them, hence the lock. They
        // are kept here and not passed on to the previous handler.
        QMutexLocker locker(&sCurrent->mMutex);
        sCurrent->mMessages[type].append(text);
    }

    static inline MessageCapture *sCurrent = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mMutex;
    QHash<QtMsgType, QStringList> mMessages;
};

// Compared as whole strings, so a change of wording in the logged text fails these tests.
const QString kSkipped = QStringLiteral("SingleBackgroundThread::callCallback() skipped - guard object was destroyed");
const QString kTimedOut = QStringLiteral("SingleBackgroundThread::waitForGuard() - thread did not finish within timeout");

} // namespace

class TestSingleBackgroundThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completionRunsOnTheStartingThread_data();
    void completionRunsOnTheStartingThread();
    void waitForGuardWithoutJobsReturnsAtOnce();
    void waitForGuardTimesOutPerJobAndDropsCompletions();
    void waitForGuardWithoutLimitWaitsForEveryJob();
};

void TestSingleBackgroundThread::completionRunsOnTheStartingThread_data()
{
    QTest::addColumn<bool>("withGuard");
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<bool>("destroyGuard");
    QTest::addColumn<bool>("destroyContext");
    QTest::addColumn<bool>("completes");

    QTest::newRow("no guard, no context") << false << false << false << false << true;
    QTest::newRow("guard and context alive") << true << true << false << false << true;
    QTest::newRow("guard destroyed while the job runs") << true << true << true << false << false;
    QTest::newRow("context destroyed while the job runs") << true << true << false << true << false;
}

void TestSingleBackgroundThread::completionRunsOnTheStartingThread()
{
    QFETCH(bool, withGuard);
    QFETCH(bool, withContext);
    QFETCH(bool, destroyGuard);
    QFETCH(bool, destroyContext);
    QFETCH(bool, completes);

    auto *guard = new QObject;
    auto *context = new QObject;
    QSemaphore release;
    // Atomic because the job's thread writes these two while the test's thread reads them. The
    // completion's variables below are plain, as it is expected on the test's own thread.
    std::atomic<QThread *> jobThread{nullptr};
    std::atomic_bool jobEnded{false};
    QThread *completionThread = nullptr;
    int completions = 0;

    MessageCapture capture;
    QPointer<SingleBackgroundThread> thread = SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [&] {
            jobThread = QThread::currentThread();
            // Holds the job open until the guard or context has been deleted, so the deletion
            // always comes before the job's end.
            release.acquire();
            jobEnded = true;
        },
        [&] {
            completionThread = QThread::currentThread();
            ++completions;
        },
        withContext ? context : nullptr, withGuard ? guard : nullptr);
    QVERIFY(thread);

    if (destroyGuard) {
        delete guard;
        // Nulled so that the delete at the end of the test does nothing for an object already
        // gone.
        guard = nullptr;
    }
    if (destroyContext) {
        delete context;
        context = nullptr;
    }
    release.release();

    // The thread object deletes itself after its completion, whatever became of guard and context.
    QVERIFY(QTest::qWaitFor([&] { return thread.isNull(); }, 5000));
    QVERIFY(jobEnded);
    QVERIFY(jobThread.load() != QThread::currentThread());
    QCOMPARE(completions, completes ? 1 : 0);
    if (completes)
        QCOMPARE(completionThread, QThread::currentThread());
    // A destroyed context also prevents the completion, but without this message; the last data
    // row expects it to be absent.
    QCOMPARE(capture.messages(QtInfoMsg).contains(kSkipped), destroyGuard);

    delete guard;
    delete context;
}

void TestSingleBackgroundThread::waitForGuardWithoutJobsReturnsAtOnce()
{
    QObject guard, otherGuard;
    QSemaphore release;
    int completions = 0;
    // Jobs without a guard, or with another one, are not waited for.
    SingleBackgroundThread::runWithPriority(QThread::LowPriority, [&] { release.acquire(); },
                                            [&] { ++completions; }, nullptr, nullptr);
    SingleBackgroundThread::runWithPriority(QThread::LowestPriority, [&] { release.acquire(); },
                                            [&] { ++completions; }, nullptr, &otherGuard);

    MessageCapture capture;
    QElapsedTimer timer;
    timer.start();
    // Both jobs are still blocked here and get their permits only further down, so waiting for
    // either one without a limit would never return.
    SingleBackgroundThread::waitForGuard(&guard, -1);
    QVERIFY(timer.elapsed() < 100);
    QVERIFY(capture.messages(QtInfoMsg).isEmpty());
    QVERIFY(capture.messages(QtWarningMsg).isEmpty());

    release.release(2);
    // The lambdas refer to local variables, so both completions must have run before the test
    // returns.
    QVERIFY(QTest::qWaitFor([&] { return completions == 2; }, 5000));
}

void TestSingleBackgroundThread::waitForGuardTimesOutPerJobAndDropsCompletions()
{
    auto *guard = new QObject;
    QSemaphore release;
    int completions = 0;
    QPointer<SingleBackgroundThread> first = SingleBackgroundThread::runWithPriority(
        QThread::LowPriority, [&] { release.acquire(); }, [&] { ++completions; }, guard, guard);
    QPointer<SingleBackgroundThread> second = SingleBackgroundThread::runWithPriority(
        QThread::LowPriority, [&] { release.acquire(); }, [&] { ++completions; }, guard, guard);
    QVERIFY(QTest::qWaitFor([&] { return first->isRunning() && second->isRunning(); }, 5000));

    MessageCapture capture;
    QElapsedTimer timer;
    timer.start();
    SingleBackgroundThread::waitForGuard(guard, 100);
    const qint64 waited = timer.elapsed();
    // The limit applies to each job in turn: two blocked jobs at 100 ms each take about 200 ms,
    // with 10 ms allowed for timer inaccuracy. A limit shared by both would end near 100 ms and
    // fail.
    QVERIFY2(waited >= 190 && waited < 2000, qPrintable(QString::number(waited)));
    QCOMPARE(capture.messages(QtInfoMsg),
             QStringList{"SingleBackgroundThread::waitForGuard() - waiting for 2 thread(s)"});
    QCOMPARE(capture.messages(QtWarningMsg), (QStringList{kTimedOut, kTimedOut}));

    // The timed-out threads are left to finish and go away on their own; nothing completes.
    release.release(2);
    QVERIFY(QTest::qWaitFor([&] { return first.isNull() && second.isNull(); }, 5000));
    QCOMPARE(completions, 0);
    delete guard;
}

void TestSingleBackgroundThread::waitForGuardWithoutLimitWaitsForEveryJob()
{
    QObject guard;
    std::atomic_int ended{0};
    int completions = 0;
    for (int delay : {100, 250}) {
        SingleBackgroundThread::runWithPriority(
            QThread::LowestPriority,
            [&ended, delay] {
                // The delay is captured by value because the loop variable is gone by the time the
                // thread uses it.
                QThread::msleep(delay);
                ++ended;
            },
            [&] { ++completions; }, nullptr, &guard);
    }
    QTest::qWait(20);

    MessageCapture capture;
    SingleBackgroundThread::waitForGuard(&guard, -1);
    // Read straight after the wait: a return after the 100 ms job alone would show 1 here.
    QCOMPARE(ended.load(), 2);
    QVERIFY(capture.messages(QtWarningMsg).isEmpty());

    // Gives the event loop time to deliver a completion that was still queued; without it the zero
    // below would prove nothing.
    QTest::qWait(100);
    QCOMPARE(completions, 0);
}

// Runs with a core application, so no display is needed, yet there is an event loop for the
// completions.
QTEST_GUILESS_MAIN(TestSingleBackgroundThread)
#include "tst_singlebackgroundthread.moc"
