#include "app/AsyncQueueManager.h"

#include "app/AsyncRunner.h"
#include "app/UserDefault.h"
#include "images/HashPixmapLoadPayload.h"
#include "images/HashPixmapLoadRunner.h"
#include "images/ImageManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

constexpr int kShutdownPollIntervalMs = 1000;
constexpr int kShutdownMaxPolls = 50;
constexpr int kShutdownPoolWaitMs = 5000;

const QEvent::Type kEnqueueHeldRunnersEvent = QEvent::Type(QEvent::registerEventType());

qint64 requestedArea(const HashPixmapLoadPayload &payload)
{
    const QSize size = payload.key().size();
    return qint64(size.width()) * qint64(size.height());
}

// The manager lives on after the program's end; its two pools do not.
QThreadPool *pagePool()
{
    static QThreadPool pool;
    return &pool;
}

QThreadPool *sidebarPool()
{
    static QThreadPool pool;
    return &pool;
}

QThreadPool *aheadPool()
{
    static QThreadPool pool;
    return &pool;
}

// Runs as the application object goes: the pool threads end while the libraries they used are
// still there to free their per-thread state.
void endPoolThreads()
{
    pagePool()->waitForDone(kShutdownPoolWaitMs);
    sidebarPool()->waitForDone(kShutdownPoolWaitMs);
    aheadPool()->waitForDone(kShutdownPoolWaitMs);
}

} // namespace

AsyncQueueManager *AsyncQueueManager::instance()
{
    // Lives until the program ends: runners reach it from their destructors at any time.
    static AsyncQueueManager *sInstance = new AsyncQueueManager;
    return sInstance;
}

AsyncQueueManager::AsyncQueueManager()
    : QObject(nullptr)
{
    // Its slots must run on the GUI thread even when a pool thread asks for it first.
    if (QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
    qAddPostRoutine(endPoolThreads);
}

void AsyncQueueManager::setIdealThreadCount(int count)
{
    mIdealThreadCount = qMax(0, count);
}

int AsyncQueueManager::idealThreadCount() const
{
    return mIdealThreadCount > 0 ? mIdealThreadCount : QThread::idealThreadCount();
}

int AsyncQueueManager::pageThreadCount() const
{
    const int ideal = qMax(1, idealThreadCount());
    switch (UserDefault::performanceOption()) {
    case 2:
        return 2 * ideal;
    case 1:
        return ideal;
    default:
        return 1;
    }
}

int AsyncQueueManager::sidebarThreadCount(int pageThreadCount)
{
    const int count = pageThreadCount / 2;
    return count < 2 ? 1 : count;
}

void AsyncQueueManager::updateSidebarPoolSize(int sidebarThreadCount)
{
    const int maximum = sidebarThreadCount + 2;
    if (sidebarPool()->maxThreadCount() != maximum)
        sidebarPool()->setMaxThreadCount(maximum);
}

int AsyncQueueManager::activePageThreadCount() const
{
    return pagePool()->activeThreadCount();
}

int AsyncQueueManager::sidebarPoolMaxThreadCount() const
{
    return sidebarPool()->maxThreadCount();
}

void AsyncQueueManager::enqueueRunner(AsyncRunner *runner)
{
    if (!runner)
        return;
    if (runner->runsImmediately()) {
        updateSidebarPoolSize(sidebarThreadCount(pageThreadCount()));
        runner->start(sidebarPool());
        return;
    }

    QMutexLocker locker(&mQueueLock);
    if (runner->runsAhead())
        mAheadQueue.enqueue(runner);
    else if (runner->isSidebarRunner())
        mSidebarQueue.enqueue(runner);
    else
        mPageQueue.enqueue(runner);
    startNextRunner();
}

void AsyncQueueManager::enqueueRunnerAfterCurrentEvent(AsyncRunner *runner)
{
    if (!runner)
        return;
    if (runner->runsImmediately() || runner->isSidebarRunner() || QThread::currentThread() != thread()) {
        enqueueRunner(runner);
        return;
    }
    postEnqueueHeld();
    mHeldPageRunners.append(runner);
}

void AsyncQueueManager::enqueueHashPixmapLoadAfterCurrentEvent(ImageManager *manager,
                                                               const HashPixmapLoadPayload &payload)
{
    if (QThread::currentThread() != thread()) {
        (new HashPixmapLoadRunner(manager, payload))->execute();
        return;
    }
    postEnqueueHeld();
    mHeldLoads.append(HeldLoad{manager, payload.receiver(), payload});
}

// One dispatch per batch, after anything else already waiting.
void AsyncQueueManager::postEnqueueHeld()
{
    if (mHeldPageRunners.isEmpty() && mHeldLoads.isEmpty())
        QCoreApplication::postEvent(this, new QEvent(kEnqueueHeldRunnersEvent), Qt::LowEventPriority);
}

void AsyncQueueManager::makeHeldLoadRunners()
{
    const QList<HeldLoad> loads = std::exchange(mHeldLoads, {});
    for (const HeldLoad &load : loads) {
        // Its document closed: nothing is delivered, as for a queued load.
        if (!load.manager)
            continue;
        // Its receiver went: nobody waits, but the request must not outlive it.
        if (!load.receiver) {
            load.manager->hashPixmapRequests().remove(load.payload.receiver());
            continue;
        }
        AsyncRunner *runner = new HashPixmapLoadRunner(load.manager, load.payload);
        runner->prepare();
        mHeldPageRunners.append(runner);
    }
}

void AsyncQueueManager::customEvent(QEvent *event)
{
    if (event->type() == kEnqueueHeldRunnersEvent)
        enqueueHeldRunners();
}

void AsyncQueueManager::enqueueHeldRunners()
{
    makeHeldLoadRunners();
    // Each joins the queue in the order asked, as if it had been queued then.
    while (!mHeldPageRunners.isEmpty()) {
        AsyncRunner *runner = mHeldPageRunners.takeFirst();
        QMutexLocker locker(&mQueueLock);
        mPageQueue.enqueue(runner);
        startNextRunner();
    }
}

void AsyncQueueManager::startNextRunner()
{
    QMutexLocker locker(&mStartLock);
    const int pageLimit = pageThreadCount();
    // Page jobs wait on the GUI thread for their paint slices, and Qt's painting there hands
    // work to the global pool; page jobs filling that pool would block both for good.
    if (pagePool()->maxThreadCount() < pageLimit)
        pagePool()->setMaxThreadCount(pageLimit);
    startFromQueue(mPageQueue, mRunningPageCount, pageLimit, pagePool());

    const int sidebarLimit = sidebarThreadCount(pageLimit);
    updateSidebarPoolSize(sidebarLimit);
    startFromQueue(mSidebarQueue, mRunningSidebarCount, sidebarLimit, sidebarPool());
    startAheadRunners();
}

void AsyncQueueManager::startAheadRunners()
{
    // What is asked for now goes first; ahead work takes only the cores left idle.
    const int cores = qMax(1, idealThreadCount());
    if (aheadPool()->maxThreadCount() != cores)
        aheadPool()->setMaxThreadCount(cores);
    while (!mAheadQueue.isEmpty() && mPageQueue.isEmpty() && mSidebarQueue.isEmpty()
           && activePageThreadCount() + mRunningSidebarCount + mRunningAheadCount < cores)
        startFromQueue(mAheadQueue, mRunningAheadCount, cores, aheadPool());
}

void AsyncQueueManager::startFromQueue(QQueue<AsyncRunner *> &queue, int &running, int limit,
                                       QThreadPool *pool)
{
    if (queue.isEmpty() || running >= limit)
        return;

    AsyncRunner *runner = queue.dequeue();
    connect(runner, &QFutureWatcherBase::finished, this, &AsyncQueueManager::myFinished);
    // The place is freed only when the runner object goes, after afterRun and its deferred deletion.
    int *counter = &running;
    connect(runner, &QObject::destroyed, this, [this, counter, runner] {
        mHeldPageRunners.removeAll(runner);
        mRunning.removeAll(runner);
        mPageQueue.removeAll(runner);
        mSidebarQueue.removeAll(runner);
        mAheadQueue.removeAll(runner);
        *counter = qMax(0, *counter - 1);
        startNextRunner();
    });
    runner->start(pool);
    mRunning.append(runner);
    ++running;
}

void AsyncQueueManager::myFinished()
{
    auto *runner = qobject_cast<AsyncRunner *>(sender());
    if (!runner)
        return;
    mPageQueue.removeAll(runner);
    mSidebarQueue.removeAll(runner);
    mAheadQueue.removeAll(runner);
    mRunning.removeAll(runner);
}

bool AsyncQueueManager::tryCancellingRunner(const HashPixmapLoadPayload &payload)
{
    makeHeldLoadRunners();
    const QList<AsyncRunner *> candidates = mRunning + QList<AsyncRunner *>(mPageQueue) + mHeldPageRunners;
    const qint64 area = requestedArea(payload);
    for (AsyncRunner *runner : candidates) {
        auto *loader = qobject_cast<HashPixmapLoadRunner *>(runner);
        if (!loader || runner->payload().receiver() != payload.receiver())
            continue;
        if (requestedArea(loader->hashPixmapPayload()) < area) {
            runner->cancelRequested();
            return true;
        }
    }
    return false;
}

bool AsyncQueueManager::tryCancellingRunner(QObject *receiver)
{
    makeHeldLoadRunners();
    const QList<AsyncRunner *> candidates = mRunning + QList<AsyncRunner *>(mPageQueue) +
                                            QList<AsyncRunner *>(mSidebarQueue) + mHeldPageRunners;
    for (AsyncRunner *runner : candidates) {
        if (runner->payload().receiver() == receiver) {
            runner->cancelRequested();
            return true;
        }
    }
    return false;
}

bool AsyncQueueManager::tryCancellingRunner(AsyncRunner *runner)
{
    mHeldPageRunners.removeAll(runner);
    mPageQueue.removeAll(runner);
    mSidebarQueue.removeAll(runner);
    mAheadQueue.removeAll(runner);
    mRunning.removeAll(runner);
    return true;
}

void AsyncQueueManager::cancelAllHashPixmapLoader()
{
    makeHeldLoadRunners();
    const QList<AsyncRunner *> waiting = QList<AsyncRunner *>(mPageQueue) + mHeldPageRunners;
    for (AsyncRunner *runner : waiting) {
        // A completion earlier in this pass may have closed a document and deleted its runners.
        if (!mPageQueue.contains(runner) && !mHeldPageRunners.contains(runner))
            continue;
        if (qobject_cast<HashPixmapLoadRunner *>(runner)) {
            runner->cancelRequested();
            qDebug() << "cancelled async runner";
        }
    }
}

void AsyncQueueManager::cancelPixmapLoadsForShutdown()
{
    // Nobody waits for work fetched ahead.
    for (AsyncRunner *runner : QList<AsyncRunner *>(mAheadQueue)) {
        if (mAheadQueue.contains(runner))
            runner->cancelRequested();
    }
    makeHeldLoadRunners();
    const QList<AsyncRunner *> candidates = mRunning + QList<AsyncRunner *>(mPageQueue) + mHeldPageRunners;
    for (AsyncRunner *runner : candidates) {
        // An earlier cancellation in this pass may already have ended and removed it.
        if (!mRunning.contains(runner) && !mPageQueue.contains(runner) && !mHeldPageRunners.contains(runner))
            continue;
        if (qobject_cast<HashPixmapLoadRunner *>(runner)) {
            runner->cancelRequested();
            qDebug() << "cancelled async runner";
        }
    }
}

bool AsyncQueueManager::hasPendingRunners() const
{
    return !mPageQueue.isEmpty() || !mSidebarQueue.isEmpty() || !mAheadQueue.isEmpty() || !mRunning.isEmpty()
        || !mHeldPageRunners.isEmpty() || !mHeldLoads.isEmpty();
}

void AsyncQueueManager::cleanup()
{
    if (mCleaningUp || mCleanedUp)
        return;
    mCleaningUp = true;

    // Everything runs on the GUI thread, which keeps delivering runner ends while it waits, so the
    // lists are never read or changed from two threads.
    cancelPixmapLoadsForShutdown();

    QEventLoop loop;
    QTimer poll;
    int polls = 0;
    poll.setInterval(kShutdownPollIntervalMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        ++polls;
        if (!hasPendingRunners() || polls >= kShutdownMaxPolls)
            loop.quit();
    });
    poll.start();
    loop.exec();
    poll.stop();

    sidebarPool()->waitForDone(kShutdownPoolWaitMs);
    aheadPool()->waitForDone(kShutdownPoolWaitMs);
    pagePool()->waitForDone(kShutdownPoolWaitMs);
    mCleaningUp = false;
    mCleanedUp = true;
}
