/*
 * Exercises the overlay host of the start screen, a widget that slides one content panel in over
 * itself and out again. Every test except the one without a host hands a content to
 * prepareForWidget and then follows the show, which ends with fullyShown, or a hide, which ends
 * with the host's closeOverlay. Positions are checked against worked-out pixel values, so they
 * depend on the host size that init sets or the test itself gives. Signals and callbacks at the
 * end of a slide come through the event loop, so the tests must let it run before they count them.
 */
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// An inner panel of a fixed size, so the content's preferred size is known.
QWidget *panel(const QSize &size)
{
    // Returned without a parent: the content it is passed to takes it in.
    auto *widget = new QWidget;
    widget->setFixedSize(size);
    return widget;
}

// Waits until the content's show has ended and fullyShown came through the event loop.
bool waitShown(StartScreenOverlayContentWidget *content)
{
    // The spy sees signals from here on. Call this right after prepareForWidget, before the event
    // loop runs again, or the one emission may be missed and the wait last its full ten seconds.
    QSignalSpy shown(content, &StartScreenOverlayContentWidget::fullyShown);
    return shown.count() > 0 || shown.wait(10000);
}

} // namespace

class TestOverlayHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void geometry_data();
    void geometry();
    void backdropClick_data();
    void backdropClick();
    void closeButtonEmitsBeforeTheHide();
    void secondContentReplacesTheFirst();
    void contentWithoutHostDoesNothing();
    void interruptedHideDropsItsCallback();
    void resizeRecentresTheContent();
    void fullyShownComesAfterTheFinishedHandling();

private:
    // Made anew for each test. The tests do not delete the contents they hand over, since a
    // content becomes the host's child.
    std::unique_ptr<StartScreenOverlayWidget> mHost;
};

// The 1000 x 800 set here is the base of the numbers in the tests: a content of 600 x 400 rests at
// (200, 200).
void TestOverlayHost::init()
{
    mHost = std::make_unique<StartScreenOverlayWidget>();
    mHost->resize(1000, 800);
    mHost->show();
}

void TestOverlayHost::cleanup()
{
    mHost.reset();
    // Qt Test does not return to an event loop between tests, so objects waiting for deleteLater
    // would stay around into the next one. This deletes them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestOverlayHost::geometry_data()
{
    QTest::addColumn<QSize>("hostSize");
    QTest::addColumn<QSize>("contentSize");
    QTest::addColumn<bool>("fullSize");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QPoint>("entry");
    QTest::addColumn<QPoint>("rest");

    // Full size leaves 50 pixels on each side: 1000 x 800 gives 900 x 700 at (50, 50), and the
    // content's own 300 x 200 is ignored. The slide starts at y = 800 - 700 - 1 = 99, near the
    // host's lower edge.
    QTest::newRow("full size") << QSize(1000, 800) << QSize(300, 200) << true << QSize(900, 700) << QPoint(50, 99)
                               << QPoint(50, 50);
    // The content keeps its size and is centred: (1000 - 600) / 2 = 200 and (800 - 400) / 2 = 200.
    // The entry has the same x and y = 800 - 400 - 1 = 399.
    QTest::newRow("own size") << QSize(1000, 800) << QSize(600, 400) << false << QSize(600, 400)
                              << QPoint(200, 399) << QPoint(200, 200);
    // Halves are cut off and not rounded: (999 - 600) / 2 and (799 - 400) / 2 both give 199. The
    // entry is at y = 799 - 400 - 1 = 398.
    QTest::newRow("odd host truncated") << QSize(999, 799) << QSize(600, 400) << false << QSize(600, 400)
                                        << QPoint(199, 398) << QPoint(199, 199);
}

void TestOverlayHost::geometry()
{
    QFETCH(QSize, hostSize);
    QFETCH(QSize, contentSize);
    QFETCH(bool, fullSize);
    QFETCH(QSize, expectedSize);
    QFETCH(QPoint, entry);
    QFETCH(QPoint, rest);

    mHost->resize(hostSize);
    // A known button size makes its expected position a plain number: in the "own size" row 200 +
    // 600 - 32 = 768.
    mHost->closeButton()->setFixedSize(32, 32);
    auto *content = new StartScreenOverlayContentWidget(panel(contentSize), OverlayIdentifier::ImagePicker);
    content->setFullSize(fullSize);
    mHost->prepareForWidget(content, true);
    // The event loop has not run since prepareForWidget, so size and position are seen as they are
    // at the very start of the slide.
    QCOMPARE(content->size(), expectedSize);
    QCOMPARE(content->pos(), entry);
    QVERIFY(!mHost->closeButton()->isVisible());
    QVERIFY(waitShown(content));
    QCOMPARE(content->pos(), rest);
    // currentPos, the content's own record of its place, must agree with where the widget really
    // is once the slide is over.
    QCOMPARE(content->currentPos(), rest);
    // The button's top-right corner meets the content's.
    QVERIFY(mHost->closeButton()->isVisible());
    QCOMPARE(mHost->closeButton()->pos(), QPoint(rest.x() + expectedSize.width() - 32, rest.y()));
}

// The click point is measured from the content's top-left corner, so (-20, -20) lies outside it on
// the backdrop. The times 400 and 600 stand on either side of the 500 ms during which a click does
// nothing.
void TestOverlayHost::backdropClick_data()
{
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QSize>("innerSize");
    QTest::addColumn<QPoint>("contentRelative");
    QTest::addColumn<bool>("hides");

    QTest::newRow("too early") << 400 << true << QSize(600, 400) << QPoint(-20, -20) << false;
    QTest::newRow("after 500 ms") << 600 << true << QSize(600, 400) << QPoint(-20, -20) << true;
    // The edge belongs to the content, and generously so: (600, 400) in the next row is one past
    // the last pixel at (599, 399) and still does not close it.
    QTest::newRow("on the edge") << 600 << true << QSize(600, 400) << QPoint(0, 0) << false;
    QTest::newRow("on the far edge") << 600 << true << QSize(600, 400) << QPoint(600, 400) << false;
    QTest::newRow("inside") << 600 << true << QSize(600, 400) << QPoint(300, 200) << false;
    QTest::newRow("switched off") << 600 << false << QSize(600, 400) << QPoint(-20, -20) << false;
    // A wide inner panel is fitted into the content: its top strip counts as backdrop.
    QTest::newRow("beside the fitted panel") << 600 << true << QSize(300, 100) << QPoint(10, 10) << true;
    // The 300 x 100 panel fitted into 600 x 400 keeps its shape and becomes 600 x 200, centred
    // from y = 100 to 300. The point (10, 150) is inside that, while (10, 10) in the row above is
    // over it and counts as backdrop.
    QTest::newRow("in the fitted panel") << 600 << true << QSize(300, 100) << QPoint(10, 150) << false;
}

void TestOverlayHost::backdropClick()
{
    QFETCH(int, waitMs);
    QFETCH(bool, enabled);
    QFETCH(QSize, innerSize);
    QFETCH(QPoint, contentRelative);
    QFETCH(bool, hides);

    // Started before the show, so it reads at least as much as the time since the show began. A
    // click sent below 500 ms by this clock is thus surely an early one.
    QElapsedTimer clock;
    clock.start();
    auto *inner = panel(innerSize);
    auto *content = new StartScreenOverlayContentWidget(inner, OverlayIdentifier::ImagePicker);
    content->setBackdropClickEnabled(enabled);
    // Fixed regardless of the inner panel, so the rows with a flat panel have the same content
    // rectangle as the others.
    content->setFixedSize(600, 400);
    QSignalSpy closedByUser(content, &StartScreenOverlayContentWidget::overlayClosed);
    QSignalSpy hostClosed(mHost.get(), &StartScreenOverlayWidget::closeOverlay);
    mHost->prepareForWidget(content, true);
    // The early click lands while the panel still slides in; the later ones on a resting panel.
    if (waitMs >= 500)
        QVERIFY(waitShown(content));
    // The fitting is a matter of judging the click alone: the inner panel itself is not resized.
    QCOMPARE(inner->size(), innerSize);
    // The early click must come within the show's first half second; a machine too busy to get
    // there in time cannot try it.
    if (waitMs < 500 && clock.elapsed() >= 450)
        QSKIP("the show took longer than the early click's moment");
    // A later click comes at its moment, or at once when a busy machine is past it already.
    QTest::qWait(int(std::max<qint64>(0, waitMs - clock.elapsed())));

    // Sent to the host itself, even for points over the content, so the host has to tell inside
    // from outside. The content's position is read at this moment because in the early row it is
    // still moving.
    QTest::mouseClick(mHost.get(), Qt::LeftButton, {}, content->pos() + contentRelative);
    if (hides) {
        QTRY_COMPARE(hostClosed.count(), 1);
        QVERIFY(!mHost->currentContent());
        QVERIFY(content->isClosed());
    } else {
        // Longer than a whole slide, so a hide started by mistake would have reported by the time
        // the count is checked.
        QTest::qWait(StartScreenOverlayWidget::animationDuration + 100);
        QCOMPARE(hostClosed.count(), 0);
        QCOMPARE(mHost->currentContent(), content);
    }
    // A click on the backdrop closes without overlayClosed. That signal comes with the close
    // button and with performClose.
    QCOMPARE(closedByUser.count(), 0);
}

void TestOverlayHost::closeButtonEmitsBeforeTheHide()
{
    auto *content = new StartScreenOverlayContentWidget(panel(QSize(600, 400)), OverlayIdentifier::ImagePicker);
    mHost->prepareForWidget(content, true);
    QVERIFY(waitShown(content));
    QStringList order;
    // Both signals write into one list, so their order can be compared and not just their number.
    connect(content, &StartScreenOverlayContentWidget::overlayClosed, this, [&] { order << "overlayClosed"; });
    connect(mHost.get(), &StartScreenOverlayWidget::closeOverlay, this, [&] { order << "closeOverlay"; });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(mHost->closeButton(), Qt::LeftButton);
    // Just the content's signal comes during the click. The host's closeOverlay has to wait for
    // the slide.
    QCOMPARE(order, QStringList{"overlayClosed"});
    // The panel stays the host's during its slide.
    QCOMPARE(mHost->currentContent(), content);
    QVERIFY(!mHost->closeButton()->isVisible());
    QTRY_COMPARE(order.size(), 2);
    // The 20 ms allow for timers that fire slightly early. Without the check a hide that skips its
    // slide would go unnoticed.
    QVERIFY(clock.elapsed() >= StartScreenOverlayWidget::animationDuration - 20);
    QCOMPARE(order, (QStringList{"overlayClosed", "closeOverlay"}));
    QVERIFY(!mHost->currentContent());
    // A closed content stays until the next one replaces it.
    QCOMPARE(content->parent(), mHost.get());
    // The slide out ends where the slide in began.
    QCOMPARE(content->pos(), StartScreenOverlayWidget::entryPosition(mHost->size(), content->size()));

    // performClose on the content takes the same road.
    auto *second = new StartScreenOverlayContentWidget(panel(QSize(200, 100)), OverlayIdentifier::ImagePicker);
    QSignalSpy secondClosed(second, &StartScreenOverlayContentWidget::overlayClosed);
    QSignalSpy hostClosed(mHost.get(), &StartScreenOverlayWidget::closeOverlay);
    mHost->prepareForWidget(second, true);
    // Called while the show is still running: closing must not depend on the content having come
    // to rest.
    second->performClose();
    QCOMPARE(secondClosed.count(), 1);
    QTRY_COMPARE(hostClosed.count(), 1);
    // Gives a second overlayClosed time to turn up, so the count of 1 below means it was emitted
    // once for the whole close.
    QTest::qWait(100);
    QCOMPARE(secondClosed.count(), 1);
}

void TestOverlayHost::secondContentReplacesTheFirst()
{
    auto *first = new StartScreenOverlayContentWidget(panel(QSize(600, 400)), OverlayIdentifier::ImagePicker);
    // Turns null when the first content is deleted, which can be checked without touching a
    // dangling pointer.
    QPointer<StartScreenOverlayContentWidget> firstGuard(first);
    QSignalSpy firstClosed(first, &StartScreenOverlayContentWidget::overlayClosed);
    QSignalSpy hostClosed(mHost.get(), &StartScreenOverlayWidget::closeOverlay);
    mHost->prepareForWidget(first, true);
    QVERIFY(waitShown(first));

    auto *second = new StartScreenOverlayContentWidget(panel(QSize(300, 200)), OverlayIdentifier::UpdateAvailable);
    mHost->prepareForWidget(second, true);
    // The first content is taken out of the host at once but deleted later through the event loop,
    // hence the waiting check of the guard below.
    QCOMPARE(first->parent(), nullptr);
    QCOMPARE(second->pos(), StartScreenOverlayWidget::entryPosition(mHost->size(), second->size()));
    QCOMPARE(mHost->currentContent(), second);
    QTRY_VERIFY(firstGuard.isNull());
    QVERIFY(waitShown(second));
    // Being replaced is not being closed: neither the content nor the host emits its signal.
    QCOMPARE(firstClosed.count(), 0);
    QCOMPARE(hostClosed.count(), 0);
}

void TestOverlayHost::contentWithoutHostDoesNothing()
{
    // On the stack and without a parent, as no host takes it over. The three ways of closing must
    // return without emitting, and the callback is dropped and not run at once.
    StartScreenOverlayContentWidget content(panel(QSize(100, 100)), OverlayIdentifier::SystemPreferences);
    QSignalSpy closed(&content, &StartScreenOverlayContentWidget::overlayClosed);
    int ran = 0;
    content.closeOverlay([&ran] { ++ran; });
    content.performClose();
    content.onCloseOverlay();
    // Callbacks may come through the event loop, so a zero is worth something only after it has
    // run.
    QTest::qWait(50);
    QCOMPARE(ran, 0);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(content.overlayID(), QStringLiteral("system-preferences"));
}

void TestOverlayHost::interruptedHideDropsItsCallback()
{
    auto *content = new StartScreenOverlayContentWidget(panel(QSize(600, 400)), OverlayIdentifier::ImagePicker);
    mHost->prepareForWidget(content, true);
    QVERIFY(waitShown(content));
    int hideRan = 0;
    int showRan = 0;
    content->closeOverlay([&hideRan] { ++hideRan; });
    // Lets the hide get part of the way, so the show that follows interrupts a slide in motion.
    QTest::qWait(100);
    // A new show from where the hide has got to: the hide never reports.
    mHost->startAnimation(true, [&showRan] { ++showRan; });
    QTRY_COMPARE(showRan, 1);
    // Waits out the time the hide would have needed, so a callback merely delayed would be caught.
    QTest::qWait(StartScreenOverlayWidget::animationDuration + 100);
    QCOMPARE(hideRan, 0);
    // The interrupted hide did not end, so the content was not given up by the host.
    QCOMPARE(mHost->currentContent(), content);

    // A callback whose content went before the event loop ran it is dropped too.
    int lateRan = 0;
    content->closeOverlay([&lateRan] { ++lateRan; });
    QSignalSpy hostClosed(mHost.get(), &StartScreenOverlayWidget::closeOverlay);
    // Deletes the content while the host reports the close, that is after the slide but before the
    // content's own callback has been delivered. Running it then would mean working for an object
    // that is gone.
    connect(mHost.get(), &StartScreenOverlayWidget::closeOverlay, content, [content] { delete content; });
    QTRY_COMPARE(hostClosed.count(), 1);
    QTest::qWait(50);
    QCOMPARE(lateRan, 0);
}

void TestOverlayHost::resizeRecentresTheContent()
{
    auto *content = new StartScreenOverlayContentWidget(panel(QSize(600, 400)), OverlayIdentifier::ImagePicker);
    mHost->prepareForWidget(content, true);
    QVERIFY(waitShown(content));
    auto *button = mHost->closeButton();
    // Raised above the button, so the button can be the last child after the resize only if the
    // host raises it again. The last child is the topmost widget.
    QWidget *sibling = new QWidget(mHost.get());
    sibling->show();
    sibling->raise();
    mHost->resize(1200, 900);
    // (1200 - 600) / 2 = 300 and (900 - 400) / 2 = 250. The resize takes effect directly, without
    // a new slide, and the button follows to the content's right edge.
    QCOMPARE(content->pos(), QPoint(300, 250));
    QCOMPARE(button->pos(), QPoint(300 + 600 - button->width(), 250));
    QCOMPARE(mHost->children().last(), button);

    auto *full = new StartScreenOverlayContentWidget(panel(QSize(10, 10)), OverlayIdentifier::ImagePicker);
    full->setFullSize(true);
    mHost->prepareForWidget(full, true);
    QVERIFY(waitShown(full));
    mHost->resize(800, 600);
    // A full-size content is resized along with the host and not just moved: 800 x 600 less 50 on
    // each side gives 700 x 500.
    QCOMPARE(full->geometry(), QRect(50, 50, 700, 500));
}

void TestOverlayHost::fullyShownComesAfterTheFinishedHandling()
{
    auto *content = new StartScreenOverlayContentWidget(panel(QSize(600, 400)), OverlayIdentifier::ImagePicker);
    // Set by the listener at the moment of the signal. Checking the state after the wait instead
    // would not show whether it was already right when the signal came.
    bool finishedHandled = false;
    // Listeners see the panel as it rests: the button placed and shown, the animation gone.
    connect(content, &StartScreenOverlayContentWidget::fullyShown, this, [&] {
        // The content rests at (200, 200) and is 600 wide, so the button's left edge belongs at
        // 800 less its own width.
        finishedHandled = mHost->closeButton()->isVisible() && !content->isClosed()
            && mHost->closeButton()->pos() == QPoint(200 + 600 - mHost->closeButton()->width(), 200);
    });
    // The listener is connected before the show starts, so the single fullyShown cannot be missed.
    mHost->prepareForWidget(content, true);
    QVERIFY(waitShown(content));
    QVERIFY(finishedHandled);
}

QTEST_MAIN(TestOverlayHost)
#include "tst_overlayhost.moc"
