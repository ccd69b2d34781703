#include "app/AsyncQueueManager.h"
#include "app/AsyncRunner.h"
#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "images/HashPixmapLoadPayload.h"
#include "images/HashPixmapLoadRunner.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QScopeGuard>

#include <memory>
#include <utility>

namespace {

// What the runners of one test did, in the order it happened.
class Journal
{
public:
    void add(const QString &event)
    {
        QMutexLocker locker(&mMutex);
        mEvents.append(event);
    }
    QStringList events() const
    {
        QMutexLocker locker(&mMutex);
        return mEvents;
    }
    bool has(const QString &event) const { return events().contains(event); }
    int indexOf(const QString &event) const { return events().indexOf(event); }
    int count(const QString &event) const { return events().count(event); }

private:
    mutable QMutex mMutex;
    QStringList mEvents;
};

// A body that blocks until its gate opens, so a test decides when each job ends.
class Gate
{
public:
    void open() { mSemaphore.release(1000); }
    void wait() { mSemaphore.acquire(); }

private:
    QSemaphore mSemaphore;
};

enum class Kind { Page, Sidebar, Immediate };

class ProbeRunner : public AsyncRunner
{
    Q_OBJECT

public:
    ProbeRunner(AsyncWatcher *watcher, const QString &name, Journal *journal, Gate *gate,
                Kind kind = Kind::Page, QObject *receiver = nullptr)
        : AsyncRunner(watcher, AsyncPayload(receiver, nullptr))
        , mName(name)
        , mJournal(journal)
        , mGate(gate)
        , mKind(kind)
    {
    }
    ~ProbeRunner() override { mJournal->add(mName + ":deleted"); }

    // Runs at the end of afterRun, as a receiver's slot would.
    void setAfterRunAction(const std::function<void()> &action) { mAfterRunAction = action; }

    bool runsImmediately() const override { return mKind == Kind::Immediate; }
    bool isSidebarRunner() const override { return mKind == Kind::Sidebar; }

public Q_SLOTS:
    void cleanup() override { mJournal->add(mName + ":cleanup"); }

protected:
    void beforeRun() override { mJournal->add(mName + ":before"); }
    void run() override
    {
        mJournal->add(mName + ":run");
        if (mGate)
            mGate->wait();
        mJournal->add(mName + ":ran");
    }
    void afterRun() override
    {
        QString event = mName + ":after";
        if (isCanceled())
            event += ":future-cancelled";
        if (payload().isCancelled())
            event += ":payload-cancelled";
        mJournal->add(event);
        // The action may delete this runner (and the stored function with it).
        if (const std::function<void()> action = mAfterRunAction)
            action();
    }

private:
    QString mName;
    Journal *mJournal;
    Gate *mGate;
    Kind mKind;
    std::function<void()> mAfterRunAction;
};

// Generous: threads of a busy machine may take seconds to be scheduled.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

HashPixmapLoadPayload pixmapRequest(QObject *receiver, const QSize &size)
{
    HashPixmapLoadPayload payload(receiver, nullptr);
    payload.setKey(ImageCacheKey(QStringLiteral("0123456789abcdef0123456789abcdef"), size));
    return payload;
}

} // namespace

class TestRunners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void limitsFollowThePerformanceSetting_data();
    void limitsFollowThePerformanceSetting();
    void placeIsFreedWhenTheRunnerIsDestroyed();
    void cancellingAQueuedRunnerSkipsItsBody();
    void cancellingARunningRunnerLetsTheBodyFinish();
    void immediateAndSidebarRunnersBypassThePageQueue();
    void watcherDestructionWaitsForARunningBody();
    void completionMayCloseItsDocument();
    void endedRunnersGoWithTheirDocument_data();
    void endedRunnersGoWithTheirDocument();
    void disconnectingRunnersFromTheirReceivers();
    void largerPixmapRequestCancelsSmallerOne_data();
    void largerPixmapRequestCancelsSmallerOne();
    void cancellingByReceiverTakesTheFirstRunnerOnly();
    void shutdownCancelsPendingPixmapLoads();

private:
    AsyncQueueManager *manager() { return AsyncQueueManager::instance(); }
    void drain()
    {
        QVERIFY(waitFor([this] {
            return QThreadPool::globalInstance()->activeThreadCount() == 0 && manager()->activePageThreadCount() == 0;
        }));
    }
};

void TestRunners::initTestCase()
{
    // Start-up sizes the global pool; make it big enough for the largest limit tested here.
    QThreadPool::globalInstance()->setMaxThreadCount(64);
}

void TestRunners::init()
{
    UserDefault::setPerformanceOption(0);
    manager()->setIdealThreadCount(4);
}

void TestRunners::cleanup()
{
    // Leave no deferred deletion for the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRunners::limitsFollowThePerformanceSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("ideal");
    QTest::addColumn<int>("pageLimit");
    QTest::addColumn<int>("sidebarLimit");
    QTest::addColumn<int>("poolMaximum");

    QTest::newRow("setting 0: one of each") << 0 << 8 << 1 << 1 << 3;
    QTest::newRow("setting 1, ideal 3") << 1 << 3 << 3 << 1 << 3;
    QTest::newRow("setting 1, ideal 4") << 1 << 4 << 4 << 2 << 4;
    QTest::newRow("setting 2, ideal 8") << 2 << 8 << 16 << 8 << 10;
    QTest::newRow("setting 2, ideal 1") << 2 << 1 << 2 << 1 << 3;
    QTest::newRow("unknown setting counts as 0") << 7 << 8 << 1 << 1 << 3;
}

void TestRunners::limitsFollowThePerformanceSetting()
{
    QFETCH(int, setting);
    QFETCH(int, ideal);
    QFETCH(int, pageLimit);
    QFETCH(int, sidebarLimit);
    QFETCH(int, poolMaximum);

    UserDefault::setPerformanceOption(setting);
    manager()->setIdealThreadCount(ideal);
    QCOMPARE(manager()->pageThreadCount(), pageLimit);
    QCOMPARE(AsyncQueueManager::sidebarThreadCount(pageLimit), sidebarLimit);

    // The limits hold for real scheduling: one runner beyond each limit waits.
    Journal journal;
    Gate gate;
    auto watcher = std::make_unique<AsyncWatcher>();
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gate.open(); });
    for (int i = 0; i <= pageLimit; ++i)
        (new ProbeRunner(watcher.get(), QStringLiteral("page%1").arg(i), &journal, &gate))->execute();
    for (int i = 0; i <= sidebarLimit; ++i)
        (new ProbeRunner(watcher.get(), QStringLiteral("side%1").arg(i), &journal, &gate, Kind::Sidebar))->execute();

    auto started = [&](const QString &prefix) {
        int n = 0;
        for (const QString &event : journal.events())
            n += event.startsWith(prefix) && event.endsWith(QLatin1String(":run"));
        return n;
    };
    QVERIFY(waitFor([&] { return started("page") == pageLimit && started("side") == sidebarLimit; }));
    QTest::qWait(100);
    QCOMPARE(started("page"), pageLimit);
    QCOMPARE(started("side"), sidebarLimit);
    QCOMPARE(manager()->sidebarPoolMaxThreadCount(), poolMaximum);

    gate.open();
    QVERIFY(waitFor([&] {
        return journal.count(QStringLiteral("page%1:deleted").arg(pageLimit)) == 1
            && journal.count(QStringLiteral("side%1:deleted").arg(sidebarLimit)) == 1;
    }));
    // The last runners queued need not be the last to end.
    QVERIFY(waitFor([&] { return watcher->runners().isEmpty(); }));
}

void TestRunners::placeIsFreedWhenTheRunnerIsDestroyed()
{
    Journal journal;
    Gate gateA, gateB, gateC;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gateA.open(); gateB.open(); gateC.open(); });
    (new ProbeRunner(&watcher, "A", &journal, &gateA))->execute();
    (new ProbeRunner(&watcher, "B", &journal, &gateB))->execute();
    (new ProbeRunner(&watcher, "C", &journal, &gateC))->execute();

    QVERIFY(waitFor([&] { return journal.has("A:run"); }));
    QTest::qWait(50);
    QVERIFY(!journal.has("B:run"));

    gateA.open();
    QVERIFY(waitFor([&] { return journal.has("B:run"); }));
    // The body's end and afterRun are not enough: B starts only once A's object is gone.
    QVERIFY(journal.indexOf("A:ran") < journal.indexOf("A:after"));
    QVERIFY(journal.indexOf("A:after") < journal.indexOf("A:deleted"));
    QVERIFY(journal.indexOf("A:deleted") < journal.indexOf("B:run"));
    QVERIFY(!journal.has("C:run"));

    gateB.open();
    gateC.open();
    QVERIFY(waitFor([&] { return journal.has("C:deleted"); }));
    QVERIFY(journal.indexOf("B:deleted") < journal.indexOf("C:run"));
    for (const QString &name : {"A", "B", "C"}) {
        QCOMPARE(journal.count(QString(name) + ":after"), 1);
        QVERIFY(!journal.has(QString(name) + ":cleanup"));
    }
}

void TestRunners::cancellingAQueuedRunnerSkipsItsBody()
{
    Journal journal;
    Gate gateA, gateC;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gateA.open(); gateC.open(); });
    (new ProbeRunner(&watcher, "A", &journal, &gateA))->execute();
    auto *queued = new ProbeRunner(&watcher, "B", &journal, nullptr);
    queued->execute();
    (new ProbeRunner(&watcher, "C", &journal, &gateC))->execute();
    QVERIFY(waitFor([&] { return journal.has("A:run"); }));

    queued->cancelRequested();
    // afterRun comes at once, on this thread; the object goes by deferred deletion.
    QVERIFY(journal.has("B:after:future-cancelled:payload-cancelled"));
    QVERIFY(!journal.has("B:deleted"));
    QVERIFY(waitFor([&] { return journal.has("B:deleted"); }));
    QCOMPARE(watcher.runners().size(), 2);

    // The cancelled runner never held a place: C follows A directly.
    gateA.open();
    QVERIFY(waitFor([&] { return journal.has("C:run"); }));
    gateC.open();
    QVERIFY(waitFor([&] { return journal.has("C:deleted"); }));
    QVERIFY(!journal.has("B:run"));
    QCOMPARE(journal.count("B:after:future-cancelled:payload-cancelled"), 1);
    QCOMPARE(journal.count("B:after"), 0);
}

void TestRunners::cancellingARunningRunnerLetsTheBodyFinish()
{
    Journal journal;
    Gate gate;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gate.open(); });
    auto *runner = new ProbeRunner(&watcher, "A", &journal, &gate);
    runner->execute();
    QVERIFY(waitFor([&] { return journal.has("A:run"); }));

    runner->cancelRequested();
    QTest::qWait(50);
    QVERIFY(!journal.events().join(',').contains("A:after"));

    gate.open();
    QVERIFY(waitFor([&] { return journal.has("A:deleted"); }));
    QVERIFY(journal.indexOf("A:ran") < journal.indexOf("A:after:future-cancelled:payload-cancelled"));
    QCOMPARE(journal.events().filter("A:after").size(), 1);
    QVERIFY(watcher.runners().isEmpty());
}

void TestRunners::immediateAndSidebarRunnersBypassThePageQueue()
{
    Journal journal;
    Gate pageGate, sideGate;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { pageGate.open(); sideGate.open(); });
    (new ProbeRunner(&watcher, "page", &journal, &pageGate))->execute();
    (new ProbeRunner(&watcher, "waiting", &journal, nullptr))->execute();
    (new ProbeRunner(&watcher, "side", &journal, &sideGate, Kind::Sidebar))->execute();
    for (int i = 0; i < 4; ++i)
        (new ProbeRunner(&watcher, QStringLiteral("now%1").arg(i), &journal, nullptr, Kind::Immediate))->execute();

    QVERIFY(waitFor([&] {
        return journal.has("page:run") && journal.has("side:run") && journal.has("now0:deleted")
            && journal.has("now1:deleted") && journal.has("now2:deleted") && journal.has("now3:deleted");
    }));
    QVERIFY(!journal.has("waiting:run"));

    pageGate.open();
    sideGate.open();
    QVERIFY(waitFor([&] { return journal.has("waiting:deleted") && journal.has("side:deleted"); }));
}

void TestRunners::watcherDestructionWaitsForARunningBody()
{
    Journal journal;
    Gate gate;
    auto *watcher = new AsyncWatcher;
    (new ProbeRunner(watcher, "running", &journal, &gate))->execute();
    (new ProbeRunner(watcher, "queued", &journal, nullptr))->execute();
    AsyncWatcher otherWatcher;
    (new ProbeRunner(&otherWatcher, "other", &journal, nullptr))->execute();
    QVERIFY(waitFor([&] { return journal.has("running:run"); }));

    std::unique_ptr<QThread> opener(QThread::create([&gate] {
        QThread::msleep(300);
        gate.open();
    }));
    opener->start();
    QElapsedTimer timer;
    timer.start();
    delete watcher;
    const qint64 blocked = timer.elapsed();
    opener->wait();

    QVERIFY2(blocked >= 250, qPrintable(QString::number(blocked)));
    // The body ended before the runner was cleaned up, finished and deleted, all before delete returned.
    QVERIFY(journal.indexOf("running:ran") < journal.indexOf("running:cleanup"));
    QVERIFY(journal.indexOf("running:cleanup") < journal.indexOf("running:after:future-cancelled:payload-cancelled"));
    QVERIFY(journal.has("running:deleted"));
    QVERIFY(!journal.has("queued:run"));
    QVERIFY(journal.indexOf("queued:cleanup") < journal.indexOf("queued:after:future-cancelled:payload-cancelled"));
    QVERIFY(journal.has("queued:deleted"));
    QCOMPARE(journal.events().filter("running:after").size(), 1);
    QCOMPARE(journal.events().filter("queued:after").size(), 1);

    // The freed place goes to the next document's runner.
    QVERIFY(waitFor([&] { return journal.has("other:deleted"); }));
}

void TestRunners::completionMayCloseItsDocument()
{
    Journal journal;
    auto *watcher = new AsyncWatcher;
    auto *closing = new ProbeRunner(watcher, "closing", &journal, nullptr);
    // The receiver closes the document from the completion: its watcher goes while afterRun runs.
    closing->setAfterRunAction([&watcher] {
        // This closure goes with the runner: nothing of it may be read after the delete.
        AsyncWatcher *closed = std::exchange(watcher, nullptr);
        delete closed;
    });
    closing->execute();
    (new ProbeRunner(watcher, "queued", &journal, nullptr))->execute();

    QVERIFY(waitFor([&] { return journal.has("closing:deleted") && journal.has("queued:deleted"); }));
    QVERIFY(!watcher);
    QCOMPARE(journal.events().filter("closing:after").size(), 1);
    QVERIFY(journal.has("queued:after:future-cancelled:payload-cancelled"));
    QVERIFY(!journal.has("queued:run"));

    // The closed document's place is free again.
    AsyncWatcher other;
    (new ProbeRunner(&other, "next", &journal, nullptr))->execute();
    QVERIFY(waitFor([&] { return journal.has("next:deleted"); }));
}

void TestRunners::endedRunnersGoWithTheirDocument_data()
{
    QTest::addColumn<bool>("deferredDeletionFirst");
    QTest::newRow("closed outside any event loop") << false;
    QTest::newRow("deferred deletion delivered first") << true;
}

// A document closed without an event loop in between (a test, a batch run) must not leave its
// cancelled runners to a deferred deletion that no loop started later delivers.
void TestRunners::endedRunnersGoWithTheirDocument()
{
    QFETCH(bool, deferredDeletionFirst);
    Journal journal;
    auto *watcher = new AsyncWatcher;
    auto *queued = new ProbeRunner(watcher, "queued", &journal, nullptr);
    queued->prepare();
    queued->cancelRequested();
    QVERIFY(journal.has("queued:after:future-cancelled:payload-cancelled"));
    QVERIFY(watcher->runners().isEmpty());
    QCoreApplication::processEvents();
    if (deferredDeletionFirst)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(journal.has("queued:deleted"), deferredDeletionFirst);

    delete watcher;
    QCOMPARE(journal.events(),
             QStringList({"queued:before", "queued:after:future-cancelled:payload-cancelled", "queued:deleted"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!journal.has("queued:run"));
}

void TestRunners::disconnectingRunnersFromTheirReceivers()
{
    Journal journal;
    Gate gate;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gate.open(); });
    QObject receiver, bystander;
    int delivered = 0;
    (new ProbeRunner(&watcher, "blocker", &journal, &gate))->execute();
    auto *first = new ProbeRunner(&watcher, "first", &journal, nullptr, Kind::Page, &receiver);
    auto *second = new ProbeRunner(&watcher, "second", &journal, nullptr, Kind::Page, &receiver);
    auto *anonymous = new ProbeRunner(&watcher, "anonymous", &journal, nullptr);
    for (ProbeRunner *runner : {first, second, anonymous}) {
        connect(runner, &QObject::objectNameChanged, &receiver, [&delivered] { ++delivered; });
        connect(runner, &QObject::objectNameChanged, &bystander, [&delivered] { delivered += 100; });
        runner->execute();
    }

    QTest::ignoreMessage(QtInfoMsg, "[DESTROY] disconnectRunnerSignals: disconnected 2 runner(s)");
    watcher.disconnectRunnerSignals();
    for (ProbeRunner *runner : {first, second})
        runner->setObjectName("renamed");
    // Only the connections to the payload's receiver go.
    QCOMPARE(delivered, 200);
    anonymous->setObjectName("renamed");
    QCOMPARE(delivered, 301);

    gate.open();
    QVERIFY(waitFor([&] { return journal.has("anonymous:deleted"); }));
}

void TestRunners::largerPixmapRequestCancelsSmallerOne_data()
{
    QTest::addColumn<QSize>("queuedSize");
    QTest::addColumn<QSize>("requestedSize");
    QTest::addColumn<bool>("sameReceiver");
    QTest::addColumn<bool>("cancelled");

    QTest::newRow("larger area, same receiver") << QSize(100, 100) << QSize(200, 100) << true << true;
    QTest::newRow("equal area, other shape") << QSize(100, 200) << QSize(200, 100) << true << false;
    QTest::newRow("smaller area") << QSize(400, 400) << QSize(200, 100) << true << false;
    QTest::newRow("other receiver") << QSize(100, 100) << QSize(800, 800) << false << false;
}

void TestRunners::largerPixmapRequestCancelsSmallerOne()
{
    QFETCH(QSize, queuedSize);
    QFETCH(QSize, requestedSize);
    QFETCH(bool, sameReceiver);
    QFETCH(bool, cancelled);

    Journal journal;
    Gate gate;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gate.open(); });
    QObject receiver, otherReceiver;
    (new ProbeRunner(&watcher, "blocker", &journal, &gate))->execute();
    (new ProbeRunner(&watcher, "page", &journal, nullptr, Kind::Page, &receiver))->execute();
    QPointer<HashPixmapLoadRunner> loader =
        new HashPixmapLoadRunner(nullptr, pixmapRequest(&receiver, queuedSize));
    loader->execute();
    QVERIFY(waitFor([&] { return journal.has("blocker:run"); }));

    QObject *asking = sameReceiver ? &receiver : &otherReceiver;
    QCOMPARE(manager()->tryCancellingRunner(pixmapRequest(asking, requestedSize)), cancelled);
    QTest::qWait(20);
    QCOMPARE(loader.isNull(), cancelled);
    QVERIFY(!journal.has("page:after:future-cancelled:payload-cancelled"));

    // Leaving a sheet cancels every waiting pixmap load, and nothing else.
    manager()->cancelAllHashPixmapLoader();
    QVERIFY(waitFor([&] { return loader.isNull(); }));
    QVERIFY(!journal.has("page:after:future-cancelled:payload-cancelled"));

    gate.open();
    QVERIFY(waitFor([&] { return journal.has("page:deleted"); }));
    QVERIFY(journal.has("page:after"));
}

void TestRunners::cancellingByReceiverTakesTheFirstRunnerOnly()
{
    Journal journal;
    Gate gate;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gate.open(); });
    QObject receiver;
    (new ProbeRunner(&watcher, "blocker", &journal, &gate))->execute();
    (new ProbeRunner(&watcher, "first", &journal, nullptr, Kind::Page, &receiver))->execute();
    (new ProbeRunner(&watcher, "second", &journal, nullptr, Kind::Sidebar, &receiver))->execute();
    QVERIFY(waitFor([&] { return journal.has("blocker:run") && journal.has("second:deleted"); }));

    // "second" has ended already, so of the two only the waiting one can still be cancelled.
    QVERIFY(manager()->tryCancellingRunner(&receiver));
    QVERIFY(journal.has("first:after:future-cancelled:payload-cancelled"));
    QVERIFY(!manager()->tryCancellingRunner(&receiver));

    (new ProbeRunner(&watcher, "third", &journal, nullptr, Kind::Page, &receiver))->execute();
    (new ProbeRunner(&watcher, "fourth", &journal, nullptr, Kind::Page, &receiver))->execute();
    QVERIFY(manager()->tryCancellingRunner(&receiver));
    QVERIFY(journal.has("third:after:future-cancelled:payload-cancelled"));
    QVERIFY(!journal.has("fourth:after:future-cancelled:payload-cancelled"));

    gate.open();
    QVERIFY(waitFor([&] { return journal.has("fourth:deleted"); }));
    QVERIFY(journal.has("fourth:run"));
    QVERIFY(!journal.has("first:run"));
    QVERIFY(!journal.has("third:run"));
}

void TestRunners::shutdownCancelsPendingPixmapLoads()
{
    Journal journal;
    Gate gate;
    AsyncWatcher watcher;
    // A failed check must not leave a body blocked for the watcher to wait on.
    const auto release = qScopeGuard([&] { gate.open(); });
    QObject receiver;
    (new ProbeRunner(&watcher, "blocker", &journal, &gate))->execute();
    QPointer<HashPixmapLoadRunner> loader =
        new HashPixmapLoadRunner(nullptr, pixmapRequest(&receiver, QSize(10, 10)));
    loader->execute();
    QVERIFY(waitFor([&] { return journal.has("blocker:run"); }));

    // The GUI thread keeps delivering events while it waits: the blocker ends meanwhile.
    QTimer::singleShot(300, [&gate] { gate.open(); });
    QElapsedTimer timer;
    timer.start();
    manager()->cleanup();
    const qint64 waited = timer.elapsed();

    QVERIFY(loader.isNull());
    QVERIFY(journal.has("blocker:deleted"));
    QVERIFY2(waited >= 900 && waited < 10000, qPrintable(QString::number(waited)));

    timer.restart();
    manager()->cleanup();
    QVERIFY(timer.elapsed() < 500);
}

QTEST_MAIN(TestRunners)
#include "tst_runners.moc"
