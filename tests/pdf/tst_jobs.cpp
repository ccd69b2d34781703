/*
 * Starts a project's background jobs (auto fill, format change, orientation change and PDF render)
 * and checks that each result reaches a receiver once, whether the job ran or was cancelled. A
 * payload carries the receiver and its slots as strings; the receiver appends what it gets to
 * lists, and the tests spin the event loop until those lists have the expected size. Two tests
 * first occupy the page slots of the shared AsyncQueueManager, so that the job under test is still
 * queued when it is cancelled. They wait for the occupying previews before they return, because
 * the queue outlives a single test.
 */
#include "app/AsyncQueueManager.h"
#include "app/AsyncWatcher.h"
#include "model/catalogue/AttributeName.h"
#include "model/project/AutoFillRunner.h"
#include "model/project/FormatChangeRunner.h"
#include "model/project/OrientationChangeRunner.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include "PdfFixtures.h"

#include <QApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QUndoStack>

// Receives job results the way the start screen and the side bar do.
class JobReceiver : public QObject
{
    Q_OBJECT

public:
    QList<AutoFillPayload> autoFills;
    QList<FormatChangePayload> formatChanges;
    QList<OrientationChangePayload> orientationChanges;
    QList<PdfRenderPayload> renders;
    // One entry per auto-fill result sent by an AutoFillRunner: true when the per-sheet signal was
    // connected to this receiver.
    QList<bool> sheetSignalConnected;

public Q_SLOTS:
    void onAutoFillFinished(AutoFillPayload payload)
    {
        autoFills.append(payload);
        // The disconnect serves as a probe, since it returns true only if there was a connection
        // to remove. sender() is valid only while the slot runs, so this has to happen here and
        // not later in the test.
        if (auto* runner = qobject_cast<AutoFillRunner*>(sender()))
            sheetSignalConnected.append(
                QObject::disconnect(runner, SIGNAL(notifySheetFilled(Sheet*, QImage)), this, nullptr));
    }
    void onFormatChangeFinished(FormatChangePayload payload) { formatChanges.append(payload); }
    void onOrientationFinished(OrientationChangePayload payload) { orientationChanges.append(payload); }
    void onRenderFinished(PdfRenderPayload payload) { renders.append(payload); }
    void onSheetFilled(Sheet*, QImage) {}
    void onProgress(qreal) {}
};

class tst_Jobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsFinishOnce();
    void queuedRunnersCancel();
    void sheetReports_data();
    void sheetReports();
    void orientationIsOneUndoStep();
    void cancelledOrientationClosesItsStep();

private:
    // Fills every page slot with previews that wait for the event loop, so the next job queues.
    void occupyPageSlots(Project& project, JobReceiver& receiver);
};

void tst_Jobs::occupyPageSlots(Project& project, JobReceiver& receiver)
{
    // One preview per page thread leaves no slot free. Their results land in receiver.renders too,
    // so a caller has to count that many extra entries. Each preview gets its own file name
    // (blocking0.pdf, blocking1.pdf and so on) so that parallel renders do not write to the same
    // path.
    const int pageSlots = AsyncQueueManager::instance()->pageThreadCount();
    for (int i = 0; i < pageSlots; ++i) {
        PdfRenderPayload payload(&receiver, SLOT(onRenderFinished(PdfRenderPayload)));
        payload.info.renderType = PdfRenderInfo::Preview;
        payload.info.previewFilePath = QDir::tempPath() + QStringLiteral("/blocking%1.pdf").arg(i);
        project.renderPdf(payload);
    }
}

void tst_Jobs::jobsFinishOnce()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    project.appendSheets({colouredSheet(Qt::red)});
    JobReceiver receiver;

    project.applyAutoFill(AutoFillPayload(&receiver, SLOT(onAutoFillFinished(AutoFillPayload))));
    FormatChangePayload change(&receiver, SLOT(onFormatChangeFinished(FormatChangePayload)),
                               SLOT(onSheetFilled(Sheet*, QImage)));
    Project source;
    // The payload gets the address of a local, so source has to stay alive until the format change
    // has reported.
    change.sourceProject = &source;
    project.applyFormatChange(change);
    // The sum ends the wait whichever job finishes first. It would also be 2 if one job reported
    // twice, so the separate counts below decide.
    QTRY_COMPARE(receiver.autoFills.size() + receiver.formatChanges.size(), 2);
    // Gives a second, unwanted report time to arrive before the counts are taken.
    QTest::qWait(20);
    QCOMPARE(receiver.autoFills.size(), 1);
    QCOMPARE(receiver.formatChanges.size(), 1);

    const AutoFillPayload fill = receiver.autoFills.first();
    QVERIFY(fill.success());
    QVERIFY(!fill.canceled);
    // The delivered payload no longer names its runner; a receiver that needs it has to ask
    // sender().
    QCOMPARE(fill.runner, nullptr);
    QCOMPARE(fill.project, &project);
    // Without a per-sheet slot nothing is connected to the reports.
    QCOMPARE(receiver.sheetSignalConnected, QList<bool>{false});
    const FormatChangePayload changed = receiver.formatChanges.first();
    QVERIFY(changed.success());
    QCOMPARE(changed.project, &project);
    QCOMPARE(changed.sourceProject, &source);
    QCOMPARE(changed.runner, nullptr);
    // Polled, because the watcher need not have dropped its runners at the moment the results
    // arrive.
    QTRY_VERIFY(project.watcher()->runners().isEmpty());
}

void tst_Jobs::queuedRunnersCancel()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    project.appendSheets({colouredSheet(Qt::red), colouredSheet(Qt::blue)});
    JobReceiver receiver;
    occupyPageSlots(project, receiver);

    // From here to the two cancels nothing may spin the event loop: a preview could then finish,
    // free its slot and let one of these jobs start.
    AutoFillRunner* fill =
        project.applyAutoFill(AutoFillPayload(&receiver, SLOT(onAutoFillFinished(AutoFillPayload)),
                                              SLOT(onSheetFilled(Sheet*, QImage))));
    PdfRenderPayload render(&receiver, SLOT(onRenderFinished(PdfRenderPayload)));
    render.info.outputDirectory = QDir::tempPath();
    render.info.guid = QStringLiteral("queued");
    PdfRenderRunner* print = project.renderPdf(render);
    fill->cancelRequested();
    print->cancelRequested();
    // A queued runner ends at once, without running its body.
    QCOMPARE(receiver.autoFills.size(), 1);
    QVERIFY(receiver.autoFills.first().canceled);
    QVERIFY(!receiver.autoFills.first().success());
    QCOMPARE(receiver.autoFills.first().runner, nullptr);
    // Only the cancelled print has reported. The previews still wait for the event loop, which has
    // not run since they were started.
    QCOMPARE(receiver.renders.size(), 1);
    QCOMPARE(receiver.renders.first().info.error, int(PdfRenderInfo::RenderCanceled));

    const int pageSlots = AsyncQueueManager::instance()->pageThreadCount();
    // The cancelled print plus one result per preview: with 4 page threads that makes 5. Waiting
    // here also keeps the project and the receiver alive until the previews are done.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.renders.size(), 1 + pageSlots, 60000);
    QTest::qWait(20);
    QCOMPARE(receiver.autoFills.size(), 1);
    // Print files are named after the guid, so this is the content file the cancelled job would
    // have left.
    QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/queued_content.qkd")));
}

void tst_Jobs::sheetReports_data()
{
    QTest::addColumn<bool>("withSheet");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("reports");
    QTest::addColumn<QSize>("pixels");

    // The crop box of 190 x 90 fitted into 95 x 95 is scaled by 0.5, which gives 95 x 45.
    QTest::newRow("sheet") << true << QSizeF(95, 95) << false << 1 << QSize(95, 45);
    QTest::newRow("null sheet") << false << QSizeF(95, 95) << false << 1 << QSize();
    // Without a usable size the sheet is still reported, but with a null image.
    QTest::newRow("size left at (-1, -1)") << true << QSizeF(-1, -1) << false << 1 << QSize();
    QTest::newRow("after a cancel") << true << QSizeF(95, 95) << true << 0 << QSize();
}

void tst_Jobs::sheetReports()
{
    QFETCH(bool, withSheet);
    QFETCH(QSizeF, size);
    QFETCH(bool, cancelled);
    QFETCH(int, reports);
    QFETCH(QSize, pixels);

    Project project;
    QVERIFY(project.createFile(nullptr));
    Sheet* sheet = colouredSheet(Qt::red);
    project.appendSheets({sheet});
    AutoFillPayload payload;
    payload.project = &project;
    payload.thumbnailSize = size;
    // Started by hand (no watcher, no queue), so the test may report from outside its body.
    std::unique_ptr<AutoFillRunner> runner(new AutoFillRunner(nullptr, payload));
    runner->start(QThreadPool::globalInstance());
    runner->waitForFinished();
    if (cancelled)
        runner->cancel();
    // The spy is attached after the body has ended, so it counts only the report made by
    // sheetFilledExtern and none from the run itself.
    QSignalSpy spy(runner.get(), &AutoFillRunner::notifySheetFilled);
    runner->sheetFilledExtern(withSheet ? sheet : nullptr);
    QCOMPARE(spy.count(), reports);
    if (reports) {
        QCOMPARE(spy.at(0).at(0).value<Sheet*>(), withSheet ? sheet : nullptr);
        const QImage thumbnail = spy.at(0).at(1).value<QImage>();
        // QSize() counts as empty, so the rows without pixels expect a null image.
        QCOMPARE(thumbnail.isNull(), pixels.isEmpty());
        if (!pixels.isEmpty())
            QCOMPARE(thumbnail.size(), pixels);
        if (!pixels.isEmpty())
            QVERIFY(closeColour(thumbnail.pixelColor(pixels.width() / 2, pixels.height() / 2), Qt::red));
    }
}

namespace {

// The outcome of the lookup is not checked; the ids the callers pass, portrait and landscape, are
// both in makeProduct's orientation attribute.
AttributeValue orientationValue(const Product& product, const QString& id)
{
    AttributeValue value;
    product.attributeValueById(AttributeName::Orientation, id, &value);
    return value;
}

} // namespace

void tst_Jobs::orientationIsOneUndoStep()
{
    const auto product = makeProduct(QStringLiteral("canvas"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, &error));
    QVERIFY2(project, qPrintable(error));
    const AttributeValue portrait = orientationValue(*product, QStringLiteral("portrait"));
    const AttributeValue landscape = orientationValue(*product, QStringLiteral("landscape"));
    QCOMPARE(project->attribute(AttributeName::Orientation), portrait);
    QUndoStack* stack = project->undoStack();
    // Creating the project may already have put steps on the stack, so the change is measured
    // against this count.
    const int steps = stack->count();
    QSignalSpy started(project.get(), &Project::longRunningProcessStarted);
    QSignalSpy finished(project.get(), &Project::longRunningProcessFinished);

    JobReceiver receiver;
    OrientationChangePayload payload(&receiver, SLOT(onOrientationFinished(OrientationChangePayload)),
                                     SLOT(onProgress(qreal)));
    payload.orientationValue = landscape;
    project->applyOrientationChange(payload);
    // Checked without a wait: the start is announced inside applyOrientationChange, before the
    // event loop runs.
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Switch Orientation"));
    QTRY_COMPARE(receiver.orientationChanges.size(), 1);
    QVERIFY(receiver.orientationChanges.first().success());
    QCOMPARE(receiver.orientationChanges.first().runner, nullptr);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(project->attribute(AttributeName::Orientation), landscape);
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Switch Orientation"));

    // One undo and one redo have to move the attribute all the way; a change split over two steps
    // would fail here.
    stack->undo();
    QCOMPARE(project->attribute(AttributeName::Orientation), portrait);
    stack->redo();
    QCOMPARE(project->attribute(AttributeName::Orientation), landscape);
}

void tst_Jobs::cancelledOrientationClosesItsStep()
{
    const auto product = makeProduct(QStringLiteral("canvas"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, &error));
    QVERIFY2(project, qPrintable(error));
    JobReceiver receiver;
    occupyPageSlots(*project, receiver);
    QSignalSpy finished(project.get(), &Project::longRunningProcessFinished);

    OrientationChangePayload payload(&receiver, SLOT(onOrientationFinished(OrientationChangePayload)));
    payload.orientationValue = orientationValue(*product, QStringLiteral("landscape"));
    // The runner is still queued, so the cancelled result is delivered inside this call and can be
    // checked without waiting.
    project->applyOrientationChange(payload)->cancelRequested();
    QCOMPARE(receiver.orientationChanges.size(), 1);
    QVERIFY(receiver.orientationChanges.first().canceled);
    QVERIFY(!receiver.orientationChanges.first().success());
    // A cancelled change also announces its end, so that a listener that saw the start is not left
    // waiting.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(project->attribute(AttributeName::Orientation), orientationValue(*product, QStringLiteral("portrait")));

    // The step is closed: a later change is a step of its own that can be undone.
    QUndoStack* stack = project->undoStack();
    project->setAttribute(AttributeName::Orientation, orientationValue(*product, QStringLiteral("landscape")));
    // QUndoStack refuses to undo while a macro is open, so this fails if the cancelled change left
    // its step unfinished.
    QVERIFY(stack->canUndo());
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("orientation has changed"));
    stack->undo();
    QCOMPARE(project->attribute(AttributeName::Orientation), orientationValue(*product, QStringLiteral("portrait")));
    // The cancelled orientation change adds nothing to renders, so only the previews are counted.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.renders.size(), AsyncQueueManager::instance()->pageThreadCount(), 60000);
}

int main(int argc, char* argv[])
{
    // Has to be set before Qt issues its first warning; from then on a warning aborts the run
    // instead of only being printed.
    qputenv("QT_FATAL_WARNINGS", "1");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_Jobs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_jobs.moc"
