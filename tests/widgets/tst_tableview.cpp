/*
 * Drives the photo side bar's table through real scrolling, clicking and deleting on shown windows
 * and reads the delegate calls back from the page's record. Most tests take their page from
 * showPage(), which also does the work that a navigation stack would otherwise do, and mPage keeps
 * it until cleanup(). Table layout, click reports and picture loads arrive later through the event
 * loop, so results are awaited with QTRY checks. Where nothing may happen, the test waits longer
 * than the delay concerned and then looks again.
 */
#include "TableTestSupport.h"

#include "controller/DocumentManager.h"
#include "images/ImageManager.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QApplication>
#include <QtTest>

using namespace TableTestSupport;

// The table of the photo side bar: batches, visibility, clicks, marked albums and deletion, and
// the table pages around it, on shown offscreen windows.
class TestTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void batchesOfThirtyAsTheTableIsScrolled();
    void visibleCellsAreTold_data();
    void visibleCellsAreTold();
    void clicks_data();
    void clicks();
    void releaseOutsideEveryRowRestartsTheTimer();
    void clicksWaitUntilThePageIsFullyShown();
    void markedAlbumsAreKeptOnce();
    void cellDeletesItsOwnRow();
    void loadPixmapRefusesInvalidSettings_data();
    void loadPixmapRefusesInvalidSettings();
    void loadPixmapAtTheDeviceRatio();
    void loadingShowsTheBusyPage();
    void doneButtonIsNewOnEveryCall();
    void doneReturnsToTheFirstPage();

private:
    // A shown page of the given rows, 310 x 400, refreshed.
    TablePage* showPage(int rows);
    // In viewport coordinates, so clicks at this point go to the viewport. The row must already
    // have been created, as only the first batch exists after a refresh.
    QPoint rowCentre(TablePage* page, int row) const
    {
        return page->table()->visualItemRect(page->table()->item(row)).center();
    }

    std::unique_ptr<TablePage> mPage;
};

void TestTableView::init()
{
    sLog.clear();
}

// Runs after a failed test too. The page goes first, then the deletions it left pending are
// carried out, so no cell lives on into the next test. The last line takes back a message handler
// that a test left installed by returning early.
void TestTableView::cleanup()
{
    mPage.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(nullptr);
}

// Replaces the page of an earlier call and returns null if the window does not appear, so each
// caller checks the result first. The page is shown before the refresh so that the table is filled
// at its real size.
TablePage* TestTableView::showPage(int rows)
{
    mPage = std::make_unique<TablePage>(rows);
    mPage->resize(TableViewCell::kDefaultCellSize.width(), 400);
    mPage->show();
    if (!QTest::qWaitForWindowExposed(mPage.get()))
        return nullptr;
    // No navigation stack animates this page in, so the end of that step is reported by hand;
    // until then the table lets mouse events pass through.
    mPage->fullyShown();
    mPage->table()->refresh();
    return mPage.get();
}

void TestTableView::batchesOfThirtyAsTheTableIsScrolled()
{
    TablePage* page = showPage(75);
    QVERIFY(page);
    TableView* table = page->table();
    // Grows along with the batches. Comparing the whole list each time also proves that rows
    // created earlier are not set up again.
    QList<int> expected;
    for (int i = 0; i < 30; ++i)
        expected << i;
    QCOMPARE(page->record.setups, expected);
    QCOMPARE(table->count(), 30);
    // At 60 a row the first batch is 30 x 60 = 1800 high, far more than the page's 400, so there
    // is something to scroll.
    QCOMPARE(table->tableViewCellForIndex(29)->sizeHint(), QSize(310, 60));
    QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);

    // Half way down creates nothing yet.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
    QTest::qWait(20);
    QCOMPARE(table->count(), 30);

    // 75 rows come as 30, then 30 more to 60, then the remaining 15.
    for (int end : {60, 75}) {
        const int before = table->count();
        scrollToEnd(table);
        QTRY_COMPARE(table->count(), end);
        for (int i = before; i < end; ++i)
            expected << i;
        QCOMPARE(page->record.setups, expected);
        for (int i = 0; i < end; ++i)
            QCOMPARE(table->tableViewCellForIndex(i)->row(), i);
        // The new rows must have lengthened the scroll range, leaving the bar more than 20 short
        // of its end. Otherwise the next scrollToEnd() would not move it far.
        QTRY_VERIFY(table->verticalScrollBar()->value() + 20 < table->verticalScrollBar()->maximum());
    }
    // All rows exist now, so reaching the end once more may create nothing.
    scrollToEnd(table);
    QTest::qWait(50);
    QCOMPARE(table->count(), 75);
    QCOMPARE(page->record.setups, expected);
    // With 75 rows the last index is 74; one past it gives null.
    QCOMPARE(table->tableViewCellForIndex(75), nullptr);
}

void TestTableView::visibleCellsAreTold_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("all");
    // Up to 29 rows every created cell is told; beyond, the ones in the viewport.
    QTest::newRow("20 rows") << 20 << true;
    QTest::newRow("75 rows") << 75 << false;
}

void TestTableView::visibleCellsAreTold()
{
    QFETCH(int, rows);
    QFETCH(bool, all);
    TablePage* page = showPage(rows);
    QVERIFY(page);
    TableView* table = page->table();
    QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);

    // Works out from the geometry which rows touch the viewport, partly visible ones included,
    // independently of what the table reported.
    auto shownRows = [&]() {
        QList<int> shown;
        for (int i = 0; i < table->count(); ++i) {
            if (table->visualItemRect(table->item(i)).intersects(table->viewport()->rect()))
                shown << i;
        }
        return shown;
    };
    for (int step = 0; step < 3; ++step) {
        QList<int> told = page->record.visible.keys();
        const QList<int> shown = shownRows();
        QVERIFY(!shown.isEmpty());
        for (int row : shown)
            QVERIFY2(told.contains(row), qPrintable(QString::number(row)));
        if (all) {
            // Counts from the top visible row down to the last created one. Rows above the
            // viewport are not demanded.
            const int top = table->indexAt(table->viewport()->contentsRect().topLeft()).row();
            for (int row = top; row < table->count(); ++row)
                QVERIFY2(told.contains(row), qPrintable(QString::number(row)));
        }
        else
            QVERIFY(told.size() < table->count());
        // Emptied before scrolling, so the next round sees only what this movement reported.
        page->record.visible.clear();
        // Three steps of 250 end at 750. Twenty rows of 60 in a page 400 high leave a range of at
        // least about 800, so the bar moves each time and a report is due.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->value() + 250);
        QTRY_VERIFY(!page->record.visible.isEmpty());
    }
}

void TestTableView::clicks_data()
{
    QTest::addColumn<bool>("twice");
    QTest::newRow("single") << false;
    QTest::newRow("double") << true;
}

void TestTableView::clicks()
{
    QFETCH(bool, twice);
    TablePage* page = showPage(10);
    QVERIFY(page);
    QWidget* viewport = page->table()->viewport();
    QTRY_VERIFY(page->table()->visualItemRect(page->table()->item(2)).isValid());

    QElapsedTimer elapsed;
    if (twice) {
        QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {},
                           viewport->mapTo(viewport->window(), rowCentre(page, 2)));
    } else {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(page, 2));
    }
    elapsed.start();
    // Nothing may be reported yet: the table holds a click back until its timer has run, as a
    // second click could still make it a double one.
    QVERIFY(page->record.clicks.isEmpty());
    QVERIFY(page->record.doubleClicks.isEmpty());
    if (twice) {
        QTRY_COMPARE(page->record.doubleClicks, QList<int>{2});
        QVERIFY(page->record.clicks.isEmpty());
    } else {
        QTRY_COMPARE(page->record.clicks, QList<int>{2});
        QVERIFY(page->record.doubleClicks.isEmpty());
    }
    // The coarse timer may fire a little early.
    QVERIFY(elapsed.elapsed() >= 180);
    // Longer than the table's 200 ms timer, so a second report for the same click would have
    // arrived by now.
    QTest::qWait(250);
    QCOMPARE(page->record.clicks.size() + page->record.doubleClicks.size(), 1);

    // A right click is no click, and the kind starts over as single.
    QTest::mouseClick(viewport, Qt::RightButton, {}, rowCentre(page, 3));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(page, 4));
    // After a double click the list of single clicks was empty, so the new one is at index 0,
    // otherwise at index 1. The -1 stands for a report that has not come yet.
    QTRY_COMPARE(page->record.clicks.value(twice ? 0 : 1, -1), 4);
    // One report from the first part and one for row 4; the right click on row 3 added none.
    QCOMPARE(page->record.clicks.size() + page->record.doubleClicks.size(), 2);
}

void TestTableView::releaseOutsideEveryRowRestartsTheTimer()
{
    TablePage* page = showPage(3);
    QVERIFY(page);
    TableView* table = page->table();
    // Found by its traits, a single shot of 200 ms. The search is limited to direct children, so
    // timers inside the cells are not picked up.
    QTimer* timer = nullptr;
    for (QTimer* candidate : table->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (candidate->interval() == 200 && candidate->isSingleShot())
            timer = candidate;
    }
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    // Three rows of 60 end at 180, so a click at height 350 lies below the last one.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(100, 350));
    // The release starts the timer even without a row under it; what must not follow when it runs
    // out is a report.
    QVERIFY(timer->isActive());
    QTRY_VERIFY(!timer->isActive());
    QTest::qWait(50);
    QVERIFY(page->record.clicks.isEmpty());
    QVERIFY(page->record.doubleClicks.isEmpty());
}

void TestTableView::clicksWaitUntilThePageIsFullyShown()
{
    NavigationWidget stack;
    stack.resize(310, 435);
    auto* first = new NavigationPage(&stack);
    stack.push(first, false);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));

    auto* page = new TablePage(10, &stack, first);
    page->table()->refresh();
    // The page has not been pushed yet, so its table must already ignore the mouse before the
    // animation starts.
    QVERIFY(page->table()->testAttribute(Qt::WA_TransparentForMouseEvents));
    stack.push(page, true);
    QVERIFY(stack.animationIsRunning());
    // Through the window, which hands the press to what lies under the pointer.
    QTest::mouseClick(stack.windowHandle(), Qt::LeftButton, {}, page->table()->viewport()->mapTo(&stack, QPoint(100, 30)));
    QTRY_VERIFY(!stack.animationIsRunning());
    QVERIFY(!page->table()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Long enough for the 200 ms click timer, so a click taken during the animation would show up
    // here.
    QTest::qWait(300);
    QVERIFY(page->record.clicks.isEmpty());

    // The same table reports clicks once the animation is over, so the silence above was due to
    // the page not being fully shown.
    QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, {}, rowCentre(page, 0));
    QTRY_COMPARE(page->record.clicks, QList<int>{0});
}

void TestTableView::markedAlbumsAreKeptOnce()
{
    TableView table(nullptr, nullptr);
    AlbumKey first;
    first.key = QStringLiteral("holiday");
    first.type = AlbumDataTypes::Facebook;
    // Differs from the first only in lastUsedName and must count as the same album, both when
    // adding and when removing.
    AlbumKey renamed = first;
    renamed.lastUsedName = QStringLiteral("Holiday 2023");
    AlbumKey other = first;
    other.key = QStringLiteral("garden");

    table.addAlbumtoAdd(first);
    table.addAlbumtoAdd(renamed);
    QCOMPARE(table.mAlbumsToAdd.size(), 1);
    table.addAlbumtoAdd(other);
    QCOMPARE(table.mAlbumsToAdd.size(), 2);
    table.removeAlbumtoAdd(renamed);
    QCOMPARE(table.mAlbumsToAdd.size(), 1);
    QCOMPARE(table.mAlbumsToAdd.first().key, QStringLiteral("garden"));
    // Already gone through its renamed twin: removing an album that is not marked changes nothing.
    table.removeAlbumtoAdd(first);
    QCOMPARE(table.mAlbumsToAdd.size(), 1);

    // A refresh empties the marks, with or without a delegate.
    table.refresh();
    QVERIFY(table.mAlbumsToAdd.isEmpty());
    TablePage* page = showPage(4);
    QVERIFY(page);
    page->table()->addAlbumtoAdd(other);
    page->table()->refresh();
    QVERIFY(page->table()->mAlbumsToAdd.isEmpty());
}

void TestTableView::cellDeletesItsOwnRow()
{
    TablePage* page = showPage(5);
    QVERIFY(page);
    TableView* table = page->table();
    // QPointers turn null when their object dies, which lets the test see when the old cells are
    // really gone.
    QPointer<RecordingCell> doomed = page->cell(2);
    // Row 3 survives as data, yet its cell must go as well, because the rebuild replaces all cells
    // and not only the deleted one.
    QPointer<RecordingCell> kept = page->cell(3);
    QVERIFY(doomed);
    QVERIFY(QMetaObject::invokeMethod(doomed, "onDelete"));
    // The outer list holds the delegate calls, the inner one the rows of a call: one call, for row
    // 2 alone.
    QCOMPARE(page->record.deletes, QList<QList<int>>{{2}});
    // The delegate rebuilt the table; the old cells go once the event loop deletes them.
    QCOMPARE(table->count(), 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!doomed);
    QVERIFY(!kept);
    // The new cells are numbered without a gap, 0 to 3, so the former row 3 is now row 2.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(page->cell(i)->row(), i);

    // A row that is not there removes nothing and tells no one.
    table->deleteCell(9);
    table->deleteCell(-1);
    QCOMPARE(page->record.deletes.size(), 1);
    QCOMPARE(table->count(), 4);
}

void TestTableView::loadPixmapRefusesInvalidSettings_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<bool>("withUrl");
    QTest::addColumn<QSize>("size");
    // Each row spoils one setting and keeps the others valid, so a refusal can only come from that
    // one.
    QTest::newRow("empty url") << true << false << QSize(50, 50);
    QTest::newRow("zero width") << true << true << QSize(0, 50);
    QTest::newRow("zero height") << true << true << QSize(50, 0);
    QTest::newRow("no document") << false << true << QSize(50, 50);
}

void TestTableView::loadPixmapRefusesInvalidSettings()
{
    QFETCH(bool, withDocument);
    QFETCH(bool, withUrl);
    QFETCH(QSize, size);
    Pictures pictures(1);
    QVERIFY2(pictures.created, qPrintable(pictures.error));
    TableView table(nullptr, nullptr);
    Record record;
    RecordingCell cell(&table, &record, nullptr, QUrl());
    // Installed just around the call, so the log holds little besides what loadPixmap() itself
    // says.
    qInstallMessageHandler(captureMessage);
    const QPixmap pixmap = cell.loadPixmap(withDocument ? pictures.project.get() : nullptr,
                                           withUrl ? pictures.urls.first() : QUrl(), size, Qt::KeepAspectRatio);
    qInstallMessageHandler(nullptr);
    QVERIFY(pixmap.isNull());
    QVERIFY(std::any_of(sLog.cbegin(), sLog.cend(), [](const QString& line) {
        return line.startsWith(QStringLiteral("TableViewCell::loadPixmap()invalid settings"));
    }));
    // A load would report back later and not during the call, so a short wait is needed to show
    // that none was started.
    QTest::qWait(100);
    QVERIFY(record.loaded.isEmpty());
}

void TestTableView::loadPixmapAtTheDeviceRatio()
{
    const double ratio = DocumentManager::devicePixmapRatio();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    Pictures pictures(1);
    QVERIFY2(pictures.created, qPrintable(pictures.error));
    TableView table(nullptr, nullptr);
    Record record;
    RecordingCell cell(&table, &record, pictures.project.get(), pictures.urls.first());
    // The cell asks for pictures in device pixels: 50 becomes 75 at ratio 1.5 and 100 at ratio 2.
    const QSize device(qRound(50 * ratio), qRound(50 * ratio));

    // The first call returns a null pixmap because the picture is still to be loaded; it arrives
    // later through the recorded payload.
    QVERIFY(cell.loadPixmap(pictures.project.get(), pictures.urls.first(), TableViewCell::kDefaultPixmapSize,
                            Qt::KeepAspectRatio)
                .isNull());
    QTRY_COMPARE(record.payloads.size(), 1);
    const LinkPixmapLoadPayload payload = record.payloads.first();
    QCOMPARE(payload.mSize, device);
    QVERIFY(payload.mUseThumbnail);
    QVERIFY(payload.success());
    // The test picture is 4:3 and keeps its shape inside the square: 100 x 75 at ratio 2. At ratio
    // 1 the integer division gives 50 * 3 / 4 = 37.
    QCOMPARE(payload.mPixmap.size(), QSize(device.width(), device.width() * 3 / 4));
    QCOMPARE(cell.shown().size(), payload.mPixmap.size());

    // Now cached at that size: no second load.
    const QPixmap cached =
        cell.loadPixmap(pictures.project.get(), pictures.urls.first(), TableViewCell::kDefaultPixmapSize,
                        Qt::KeepAspectRatio);
    QCOMPARE(cached.size(), payload.mPixmap.size());
    // Leaves time for a second load to report, so the unchanged count shows that the cache
    // answered alone.
    QTest::qWait(100);
    QCOMPARE(record.payloads.size(), 1);
}

void TestTableView::loadingShowsTheBusyPage()
{
    TablePage* page = showPage(3);
    QVERIFY(page);
    QCOMPARE(page->stack()->currentWidget(), page->table());
    page->setLoadingActive(true);
    QVERIFY(!page->table()->isVisible());
    QVERIFY(page->stack()->currentWidget()->isVisible());
    // Asked by class name, so the test depends only on the busy page being some kind of graphics
    // view.
    QVERIFY(page->stack()->currentWidget()->inherits("QGraphicsView"));
    page->setLoadingActive(false);
    QVERIFY(page->table()->isVisible());
}

void TestTableView::doneButtonIsNewOnEveryCall()
{
    TablePage page(0);
    // The caller owns the widget it gets; with no title bar to take it over, the test holds it
    // itself.
    std::unique_ptr<QWidget> first(page.cornerWidget());
    std::unique_ptr<QWidget> second(page.cornerWidget());
    QVERIFY(first && second && first != second);
    auto* button = qobject_cast<HighlightButton*>(second.get());
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("done"));
    QCOMPARE(button->toolTip(), QStringLiteral("Adds the selected album as a favourite \n and returns to the favourite page"));
    // The page remembers the button made last, so deleting the older one below must not disturb
    // it.
    QCOMPARE(page.doneButton(), button);
    first.reset();
    QCOMPARE(page.doneButton(), button);
    second.reset();
    // Deleting the current button resets the page's pointer to null, so it does not dangle.
    QCOMPARE(page.doneButton(), nullptr);
}

void TestTableView::doneReturnsToTheFirstPage()
{
    NavigationWidget stack;
    stack.resize(310, 435);
    auto* first = new NavigationPage(&stack);
    stack.push(first, false);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    // Held in QPointers because the stack deletes these pages when it goes back to the first one.
    QPointer<NavigationPage> second = new NavigationPage(&stack, first);
    stack.push(second, false);
    QPointer<TablePage> third = new TablePage(3, &stack, second);
    stack.push(third, false);
    QCOMPARE(stack.count(), 3);
    QTRY_VERIFY(!stack.animationIsRunning());

    // The title bar shows the corner widget of the page on top, so this must be the third page's
    // latest button.
    QPointer<HighlightButton> done = qobject_cast<HighlightButton*>(stack.titleBar()->cornerWidget());
    QVERIFY(done);
    QCOMPARE(third->doneButton(), done.data());
    QTRY_VERIFY(done->isVisible());
    QTest::mouseClick(done, Qt::LeftButton);
    // One click takes the stack from three pages to one, passing over the second page.
    QTRY_COMPARE(stack.count(), 1);
    QCOMPARE(stack.currentPage(), first);
    // The pages are deleted some time after the count drops, so their end is awaited.
    QTRY_VERIFY(!second);
    QTRY_VERIFY(!third);
}

// Written out instead of using QTEST_MAIN, because the version has to be set after the application
// exists and before a test creates a container.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // As the program's start does; new containers record it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestTableView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tableview.moc"
