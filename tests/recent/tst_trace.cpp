/*
 * Checks that the tracing markers cost and report nothing while switched off: they stay
 * pointer-sized, measure 0 ms whatever the work, and log no message, on one thread or on several.
 * A message handler collects whatever is logged, and the tests expect that list to be empty.
 */
#include "app/Trace.h"
#include "app/TraceLine.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {
// Guards the list below, since Qt calls the handler on the thread that logs.
QMutex sLogMutex;
QStringList sLogLines;

void collectMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker locker(&sLogMutex);
    sLogLines << text;
}
}

class TraceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        sLogLines.clear();
        qInstallMessageHandler(collectMessages);
    }

    void cleanup() { qInstallMessageHandler(nullptr); }

    // Markers are placed in hot paths; they must stay as small as one pointer.
    void markersAreOnePointer()
    {
        QCOMPARE(sizeof(Trace), sizeof(void*));
        QCOMPARE(sizeof(TraceLine), sizeof(void*));
    }

    void switchedOffMarkersRecordNothing_data()
    {
        QTest::addColumn<int>("thresholdMs");
        QTest::addColumn<int>("workMs");
        QTest::newRow("threshold 0, work longer") << 0 << 30;
        QTest::newRow("threshold 0, no work") << 0 << 0;
        // Work of 30 ms is well past the threshold of 5, so silence here cannot come from the work
        // being too short.
        QTest::newRow("threshold below the work") << 5 << 30;
    }

    void switchedOffMarkersRecordNothing()
    {
        QFETCH(int, thresholdMs);
        QFETCH(int, workMs);
        {
            Trace outer(QStringLiteral("outer"));
            TraceLine line(QStringLiteral("line"), thresholdMs);
            QThread::msleep(workMs);
            QCOMPARE(line.ms(), 0);
        }
        // Checked after the block, so messages logged by the markers' destructors count too.
        QVERIFY2(sLogLines.isEmpty(), qPrintable(sLogLines.join('\n')));
    }

    void nestedMarkersOnSeveralThreads()
    {
        std::vector<std::unique_ptr<QThread>> threads;
        QAtomicInt nonZero = 0;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back(QThread::create([&nonZero] {
                for (int i = 0; i < 200; ++i) {
                    Trace outer(QStringLiteral("outer"));
                    TraceLine middle(QStringLiteral("middle"), 0);
                    {
                        TraceLine inner(QStringLiteral("inner"), 0);
                        if (inner.ms() != 0 || middle.ms() != 0)
                            nonZero.ref();
                    }
                }
            }));
        }
        // Started only once all four exist, so that their 200 rounds each are likely to overlap.
        for (auto& thread : threads)
            thread->start();
        // The threads use nonZero by reference, so they must have ended before it is read.
        for (auto& thread : threads)
            QVERIFY(thread->wait(10000));
        QCOMPARE(nonZero.loadRelaxed(), 0);
        QVERIFY2(sLogLines.isEmpty(), qPrintable(sLogLines.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TraceTest)
#include "tst_trace.moc"
