/*
 * Drives a navigation page stack in an offscreen window through pushes, pops, slides, title bar
 * changes, overlays and teardown, and checks what each does to the pages and the title bar. A
 * fresh window and stack are built before every test row and dropped after it, so no page carries
 * over. Pages note the calls they get in a list, and tests compare that list exactly, so an extra
 * or reordered call fails just like a lacking one. Many checks rely on no event loop running
 * between two statements: a slide or queued step cannot advance until a QTRY macro, a wait or the
 * like lets events through. The captured message log and the application style are shared by the
 * whole process, so they are reset around the tests.
 */
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HeadLineLabel.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationPage.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtMath>
#include <QtTest>

#include <memory>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
// Height of the title bar. A page below a visible bar is therefore placed at (0, 35) and is 400 x
// 265 in the 400 x 300 stack.
constexpr int kBar = 35;

// A page that records what the stack asks of it.
class RecordingPage : public NavigationPage
{
    Q_OBJECT

public:
    // The stack becomes the parent but the page is not on the stack until it is pushed. A null
    // stack is allowed, for a page handed to the stack's constructor or used alone.
    RecordingPage(NavigationWidget* stack, const QString& title)
        : NavigationPage(stack)
        , pageTitle(title)
    {
    }

    QString title() const override { return pageTitle; }
    void prepareForShow() override { calls << QStringLiteral("prepareForShow"); }
    void prepareForHide() override { calls << QStringLiteral("prepareForHide"); }
    // Makes a new button on each call and keeps no ownership: the caller takes it over. The list
    // remembers each one, so tests can tell how often the page was asked and which buttons are
    // still alive.
    QWidget* cornerWidget() const override
    {
        if (!withCorner)
            return nullptr;
        auto* button = new QPushButton(pageTitle);
        corners.append(button);
        return button;
    }
    bool backButtonEnabled() const override { return backEnabled; }
    // Unlike the other recorded calls, this one goes on to the base class, so the base behaviour
    // at the end of a slide still takes place.
    void fullyShown() override
    {
        calls << QStringLiteral("fullyShown");
        NavigationPage::fullyShown();
    }
    void beforeFullyShown() override { calls << QStringLiteral("beforeFullyShown"); }
    bool allowsPop() const override { return popAllowed; }
    void handleCustomPop() override { calls << QStringLiteral("handleCustomPop"); }
    bool showEmptyIndicator() const override { return emptyIndicator; }
    QString emptyIndicationText() const override { return emptyText; }

    // Counts whole entries, not parts of them, so "fullyShown" does not also count
    // "beforeFullyShown". The result is an int because QCOMPARE wants both sides to have the same
    // type.
    int callCount(const char* name) const { return int(calls.count(QLatin1String(name))); }
    void setShownTime(const QTime& time) { mShownTime = time; }
    QTime shownTime() const { return mShownTime; }

    QString pageTitle;
    QStringList calls;
    bool withCorner = false;
    bool backEnabled = true;
    bool popAllowed = true;
    bool emptyIndicator = false;
    QString emptyText;
    // Mutable because cornerWidget() is const but has to record. A QPointer turns null when its
    // button is destroyed, which is how the tests see the title bar delete it.
    mutable QList<QPointer<QWidget>> corners;
};

// Two page classes for the log lines, which name the classes.
class PageA : public RecordingPage
{
    Q_OBJECT
public:
    using RecordingPage::RecordingPage;
};

// Each class needs its own Q_OBJECT: without it the meta-object would be inherited, and both pages
// would report RecordingPage as their class name.
class PageB : public RecordingPage
{
    Q_OBJECT
public:
    using RecordingPage::RecordingPage;
};

// Compares each channel on its own, limits included, and ignores alpha. With #8C8C8C (140 per
// channel) and a tolerance of 12, values from 128 to 152 pass.
bool closeTo(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Returns a copy made while the lock is held, so the caller can walk through it without the lock
// even if more messages come in.
QStringList logLines()
{
    QMutexLocker locker(&sLogMutex);
    return sLog;
}

} // namespace

// The navigation page stack shown offscreen, with pages that record their calls.
class tst_Navigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pushOntoEmptyStack();
    void slideIgnoresPushAndPop();
    void pageLeadsOnOnceTheSlideEnded();
    void pushWithoutAnimation();
    void popHandledByPage_data();
    void popHandledByPage();
    void popDeletesLeavingPage_data();
    void popDeletesLeavingPage();
    void backButtonFollowsArrivingPage();
    void returnToFirstPage_data();
    void returnToFirstPage();
    void supersededFinishIsIgnored();
    void cornerWidgetOwnedByTitleBar();
    void titleAndForwardingSlots();
    void backTextElision_data();
    void backTextElision();
    void innerBackButtonAtFirstPage_data();
    void innerBackButtonAtFirstPage();
    void innerStackPopsOuterThenItself();
    void outerStackDestroyedFirst();
    void hiddenTitleBarGivesFullHeight();
    void overlay();
    void emptyIndication_data();
    void emptyIndication();
    void emptyIndicationDefaultText();
    void trackTimeElapsed_data();
    void trackTimeElapsed();
    void logLinesNameBothClasses();
    void destructionDeletesEveryPage();

private:
    RecordingPage* addPage(const QString& title);
    // Pushes without a slide and lets the queued finishing step run.
    void pushAtOnce(RecordingPage* page);
    HighlightArrowButton* backButton() const { return mStack->titleBar()->backButton(); }
    QString headline() const { return mStack->titleBar()->findChild<HeadLineLabel*>()->text(); }

    // Owns the stack through the Qt parent relation, and with it the pages, so resetting it tears
    // down the whole tree.
    std::unique_ptr<QWidget> mWindow;
    // Not owned here. It dangles once mWindow is reset, so it is set to null right after.
    NavigationWidget* mStack = nullptr;
};

void tst_Navigation::initTestCase()
{
    // The style has to be chosen before the loader is asked for its style sheet. An empty sheet
    // stops here rather than as odd geometry or colours in later tests.
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
    // Replaces the message handler for the rest of the run, so that the log tests can read what
    // the stack prints.
    qInstallMessageHandler(captureMessage);
}

// Runs before every test function and, for data-driven ones, before every row. The stack is
// created before the window is shown, so both become visible together; checks with isVisible()
// depend on that.
void tst_Navigation::init()
{
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(kWidth, kHeight);
    GuiBase::applyStyleSheet(mWindow.get());
    mStack = new NavigationWidget(mWindow.get());
    mStack->setGeometry(0, 0, kWidth, kHeight);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    // Cleared last, so that messages from building and showing the window do not count in the log
    // tests.
    QMutexLocker locker(&sLogMutex);
    sLog.clear();
}

// Runs after a failed test too, which is why the style is put back here and not at the end of the
// test that changes it. Resetting an already empty window pointer does nothing, so a test may
// destroy the window itself.
void tst_Navigation::cleanup()
{
    mWindow.reset();
    mStack = nullptr;
    UserDefault::setApplicationStyle(2);
}

RecordingPage* tst_Navigation::addPage(const QString& title)
{
    return new RecordingPage(mStack, title);
}

// The expected number is worked out before the push, since the push changes count(). For a new
// page on a stack holding one page it is 0 + 2: one call inside push(), one from the queued step.
// Returning after the first would leave that step pending, and it would mix into the calls the
// test looks at next.
void tst_Navigation::pushAtOnce(RecordingPage* page)
{
    // A first page is told once, a later one twice.
    const int expected = page->callCount("fullyShown") + (mStack->count() == 0 ? 1 : 2);
    mStack->push(page, false);
    // On failure the macro returns from this helper only; the failure is recorded, but the calling
    // test runs on.
    QTRY_COMPARE(page->callCount("fullyShown"), expected);
}

void tst_Navigation::pushOntoEmptyStack()
{
    QSignalSpy counted(mStack, &NavigationWidget::pageCountChanged);
    RecordingPage* page = addPage(QStringLiteral("Albums"));
    mStack->push(page);

    // The push asked for the default slide, but there is no page to slide away from, so the first
    // page stands in place at once.
    QVERIFY(!mStack->animationIsRunning());
    QCOMPARE(page->pos(), QPoint(0, kBar));
    QCOMPARE(page->size(), QSize(kWidth, kHeight - kBar));
    QVERIFY(page->isVisible());
    QCOMPARE(page->calls, QStringList({"prepareForShow", "fullyShown"}));
    QCOMPARE(mStack->count(), 1);
    QCOMPARE(mStack->currentPage(), page);
    QCOMPARE(counted.count(), 1);
    // isHidden() asks about the button's own state, while isVisible() also depends on its parents.
    // The tests use it wherever the stack's decision matters and not the window's state.
    QVERIFY(backButton()->isHidden());
    QCOMPARE(headline(), QStringLiteral("Albums"));
    QCOMPARE(mStack->titleBar()->geometry(), QRect(0, 0, kWidth, kBar));

    // Nothing more arrives from the event loop for a first page.
    QTest::qWait(50);
    QCOMPARE(page->callCount("fullyShown"), 1);

    // A null page changes nothing.
    mStack->push(nullptr);
    QCOMPARE(mStack->count(), 1);

    // A stack built with its first page takes the page over and shows it at once.
    auto* root = new RecordingPage(nullptr, QStringLiteral("Root"));
    // A child of the window, so it is deleted with it. It is never shown itself, yet its page gets
    // the same calls as one in a visible stack.
    auto* built = new NavigationWidget(root, mWindow.get());
    QCOMPARE(built->count(), 1);
    QCOMPARE(root->parentWidget(), built);
    QCOMPARE(root->navigationWidget(), built);
    QVERIFY(!built->animationIsRunning());
    QCOMPARE(root->calls, QStringList({"prepareForShow", "fullyShown"}));
}

void tst_Navigation::slideIgnoresPushAndPop()
{
    RecordingPage* first = addPage(QStringLiteral("First"));
    mStack->push(first);
    RecordingPage* second = addPage(QStringLiteral("Second"));
    mStack->push(second);

    // No events are processed from here down to the first QTRY, so the slide stays at its start
    // and the checks in between do not depend on timing.
    QVERIFY(mStack->animationIsRunning());
    QVERIFY(second->animationIsRunning());
    QCOMPARE(mStack->count(), 2);
    QVERIFY(second->x() > 0); // comes in from the right
    QCOMPARE(second->calls, QStringList({"prepareForShow", "beforeFullyShown"}));
    QCOMPARE(first->calls.last(), QStringLiteral("prepareForHide"));
    QVERIFY(!backButton()->isHidden());
    QCOMPARE(backButton()->text(), QStringLiteral("Back"));

    // Created as a child of the stack like the others, but its push comes while a slide runs.
    QPointer<RecordingPage> refused = addPage(QStringLiteral("Refused"));
    mStack->push(refused);
    mStack->pop();
    QCOMPARE(mStack->count(), 2);
    QCOMPARE(mStack->currentPage(), second);
    // The refusal comes before anything is told to a page: the refused one got no prepareForShow,
    // and the current one no prepareForHide from the refused pop.
    QVERIFY(refused->calls.isEmpty());
    QVERIFY(!second->calls.contains(QStringLiteral("prepareForHide")));
    QVERIFY(refused->isHidden());
    // A refused page stays a hidden child of the stack. It can be pushed again later, as below,
    // and otherwise goes when the stack goes.
    QCOMPARE(refused->parentWidget(), mStack);

    QTRY_VERIFY(!mStack->animationIsRunning());
    QCOMPARE(second->pos(), QPoint(0, kBar));
    // The covered page is parked one full width to the left, at (-400, 35), where a later pop lets
    // it come in from.
    QCOMPARE(first->pos(), QPoint(-kWidth, kBar));
    QCOMPARE(second->calls, QStringList({"prepareForShow", "beforeFullyShown", "fullyShown"}));

    // Accepted again once the slide ended.
    mStack->push(refused);
    QCOMPARE(mStack->count(), 3);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QCOMPARE(refused->pos(), QPoint(0, kBar));

    // A page already on this or another stack is not pushed a second time.
    mStack->push(second);
    QCOMPARE(mStack->count(), 3);
    // A local stack without a parent; the page made for it is its child and is deleted with it at
    // the end of the test.
    NavigationWidget other(nullptr);
    auto* elsewhere = new RecordingPage(&other, QStringLiteral("Elsewhere"));
    other.push(elsewhere);
    mStack->push(elsewhere);
    QCOMPARE(mStack->count(), 3);
    // The page keeps both its place and its parent on the other stack. Being moved over would
    // leave that stack with an entry it no longer owns.
    QCOMPARE(other.count(), 1);
    QCOMPARE(elsewhere->parentWidget(), &other);
    QVERIFY(!mStack->animationIsRunning());
}

// A page whose result comes while it still slides in (an upload with nothing left to send) is
// followed by the next page once the slide has ended, not left without it.
void tst_Navigation::pageLeadsOnOnceTheSlideEnded()
{
    RecordingPage* first = addPage(QStringLiteral("First"));
    mStack->push(first);
    RecordingPage* second = addPage(QStringLiteral("Second"));
    mStack->push(second);
    QVERIFY(mStack->animationIsRunning());

    QPointer<RecordingPage> third = addPage(QStringLiteral("Third"));
    // Asked through the page, the push is kept until the slide has ended, while a direct push() on
    // the stack during a slide is dropped.
    second->pushNewWidgetToNavigationStack(third, true);
    QCOMPARE(mStack->count(), 2);
    QVERIFY(third->isHidden());
    // The third page becomes current when its own slide starts, not when it ends, so a second wait
    // for the animation follows.
    QTRY_COMPARE(mStack->currentPage(), third.data());
    QCOMPARE(mStack->count(), 3);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QCOMPARE(third->pos(), QPoint(0, kBar));
    // isVisible() is false for a child of an invisible stack, so the page is required to be
    // visible only if the stack is.
    QVERIFY(third->isVisible() || !mStack->isVisible());

    // A page destroyed before the slide ended is simply not shown.
    RecordingPage* fourth = addPage(QStringLiteral("Fourth"));
    mStack->push(fourth);
    QVERIFY(mStack->animationIsRunning());
    QPointer<RecordingPage> gone = addPage(QStringLiteral("Gone"));
    fourth->pushNewWidgetToNavigationStack(gone, true);
    // Deleted while its push is still waiting for the slide, so the waiting request must not touch
    // the page any more.
    delete gone.data();
    QTRY_VERIFY(!mStack->animationIsRunning());
    // A push carried out after the slide could come one event later, so a moment is left for it
    // before checking that the fourth page is still on top of four.
    QTest::qWait(50);
    QCOMPARE(mStack->currentPage(), fourth);
    QCOMPARE(mStack->count(), 4);
}

void tst_Navigation::pushWithoutAnimation()
{
    mStack->push(addPage(QStringLiteral("First")));
    RecordingPage* second = addPage(QStringLiteral("Second"));
    // Set up after the first push, so it counts only the signals of the second.
    QSignalSpy counted(mStack, &NavigationWidget::pageCountChanged);

    mStack->push(second, false);
    QVERIFY(!mStack->animationIsRunning());
    QCOMPARE(second->pos(), QPoint(0, kBar));
    QCOMPARE(second->callCount("fullyShown"), 1);
    QCOMPARE(mStack->count(), 2);
    // The signal is not one per change: the count went from 1 to 2 once, yet three signals come
    // within push() and a fourth with the queued step. A slot connected to it has to cope with
    // repeats.
    QCOMPARE(counted.count(), 3);

    // The queued finishing step tells the page once more.
    QTRY_COMPARE(second->callCount("fullyShown"), 2);
    QCOMPARE(counted.count(), 4);
    QCOMPARE(second->calls, QStringList({"prepareForShow", "beforeFullyShown", "fullyShown", "fullyShown"}));
}

void tst_Navigation::popHandledByPage_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("popAllowed");

    QTest::newRow("the only page") << 1 << true;
    QTest::newRow("a page that refuses") << 2 << false;
}

void tst_Navigation::popHandledByPage()
{
    QFETCH(int, pages);
    QFETCH(bool, popAllowed);

    QList<QPointer<RecordingPage>> stacked;
    for (int i = 0; i < pages; ++i) {
        stacked << addPage(QStringLiteral("Page %1").arg(i));
        pushAtOnce(stacked.last());
    }
    RecordingPage* top = stacked.last();
    top->popAllowed = popAllowed;
    // Hidden on purpose, to see that a pop handed to the page brings the title bar back.
    mStack->setTitleBarVisible(false);
    top->calls.clear();

    mStack->pop();
    // The page gets handleCustomPop and nothing else: no prepareForHide, because it is not
    // leaving.
    QCOMPARE(top->calls, QStringList({"handleCustomPop"}));
    QVERIFY(!mStack->animationIsRunning());
    QCOMPARE(mStack->count(), pages);
    QCOMPARE(mStack->currentPage(), top);
    QVERIFY(!mStack->titleBar()->isHidden());
    // The height of 35 is back at the next placement.
    mStack->resize(kWidth, kHeight + 20);
    // The page starts below the bar again and gets the rest: 300 + 20 - 35 = 285 high. The resize
    // is what triggers the placement.
    QCOMPARE(top->geometry(), QRect(0, kBar, kWidth, kHeight + 20 - kBar));

    // A deletion could be deferred to the event loop, so events are allowed through before the
    // page is checked to be alive.
    QTest::qWait(50);
    QVERIFY(!stacked.last().isNull());
}

void tst_Navigation::popDeletesLeavingPage_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("animated") << true;
    QTest::newRow("without animation") << false;
}

void tst_Navigation::popDeletesLeavingPage()
{
    QFETCH(bool, animated);

    RecordingPage* first = addPage(QStringLiteral("First"));
    pushAtOnce(first);
    QPointer<RecordingPage> second = addPage(QStringLiteral("Second"));
    pushAtOnce(second);
    first->calls.clear();
    second->calls.clear();

    mStack->pop(animated);
    // The count drops as soon as the pop starts, while the leaving page is still on screen and
    // alive in the animated case.
    QCOMPARE(mStack->count(), 1);
    QCOMPARE(mStack->currentPage(), first);
    QCOMPARE(headline(), QStringLiteral("First"));
    QVERIFY(backButton()->isHidden());
    if (animated) {
        QVERIFY(mStack->animationIsRunning());
        QVERIFY(!second.isNull());
        QCOMPARE(second->calls, QStringList({"prepareForHide"}));
        QVERIFY(first->x() < 0); // comes in from the left
        // During the slide the arriving page has only been prepared; fullyShown follows at the
        // end.
        QCOMPARE(first->calls, QStringList({"prepareForShow"}));
        QTRY_VERIFY(second.isNull());
        // No wait is needed here: by the time the leaving page is deleted the animation already
        // counts as ended.
        QVERIFY(!mStack->animationIsRunning());
    } else {
        // Without a slide the page is gone when pop() returns, with no event loop in between. A
        // raw pointer to the top page must not be used after such a call.
        QVERIFY(second.isNull());
    }
    QCOMPARE(first->pos(), QPoint(0, kBar));
    QCOMPARE(first->calls, QStringList({"prepareForShow", "fullyShown"}));
}

void tst_Navigation::backButtonFollowsArrivingPage()
{
    pushAtOnce(addPage(QStringLiteral("First")));
    RecordingPage* second = addPage(QStringLiteral("Second"));
    pushAtOnce(second);
    QVERIFY(!backButton()->isHidden());

    RecordingPage* noBack = addPage(QStringLiteral("No way back"));
    // Has to be set before the push, because the stack reads it when the page arrives.
    noBack->backEnabled = false;
    pushAtOnce(noBack);
    // The page's own wish wins over the depth: there are two pages to go back to, and still no
    // button.
    QVERIFY(backButton()->isHidden());

    // Leaving by the page's own command shows back again for the page below.
    noBack->popNavigationStack();
    QTRY_VERIFY(!mStack->animationIsRunning());
    QCOMPARE(mStack->currentPage(), second);
    QVERIFY(!backButton()->isHidden());

    // Changed while the page is covered by nothing, then covered and uncovered: the value is read
    // anew on each arrival, also when a pop brings the page back.
    second->backEnabled = false;
    pushAtOnce(addPage(QStringLiteral("Third")));
    mStack->pop(false);
    QVERIFY(backButton()->isHidden());
}

void tst_Navigation::returnToFirstPage_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("animated") << true;
    QTest::newRow("without animation") << false;
}

void tst_Navigation::returnToFirstPage()
{
    QFETCH(bool, animated);

    RecordingPage* first = addPage(QStringLiteral("First"));
    // Lets the test see that the first page is asked for a fresh corner widget on return.
    first->withCorner = true;
    pushAtOnce(first);
    QList<QPointer<RecordingPage>> above;
    for (int i = 2; i <= 4; ++i) {
        above << addPage(QStringLiteral("Page %1").arg(i));
        pushAtOnce(above.last());
    }
    QCOMPARE(mStack->count(), 4);
    first->calls.clear();
    {
        // The lock is confined to this block, so that it is not held while the return below writes
        // its log lines.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }

    above.last()->returnToFirstPageInStack(animated);
    QVERIFY(backButton()->isHidden());
    QCOMPARE(headline(), QStringLiteral("First"));
    QCOMPARE(mStack->currentPage(), first);
    // Back button, headline, current page and corner widget already belong to the first page when
    // the call returns, even though the slide has only begun.
    QCOMPARE(mStack->titleBar()->cornerWidget(), first->corners.last().data());
    if (animated) {
        QVERIFY(mStack->animationIsRunning());
        // Unlike a plain pop, the count stays at 4 until the slide ends, and the pages in between
        // stay alive as long. During the slide count() and currentPage() therefore do not match.
        QCOMPARE(mStack->count(), 4);
        for (const auto& page : above)
            QVERIFY(!page.isNull());
        QCOMPARE(mStack->titleBar()->backButtonText(), QStringLiteral("Page 4"));
        QTRY_VERIFY(!mStack->animationIsRunning());
    }
    QCOMPARE(mStack->count(), 1);
    for (const auto& page : above)
        QVERIFY(page.isNull());
    QCOMPARE(first->pos(), QPoint(0, kBar));
    QCOMPARE(first->calls, QStringList({"prepareForShow", "fullyShown"}));
    QVERIFY(backButton()->isHidden());

    const QStringList log = logLines();
    // One finishing step clears away everything above the first page, rather than one step per
    // page.
    QCOMPARE(log.count(QStringLiteral("onAnimationFinished delete")), 1);
    int deleted = 0;
    for (const QString& line : log)
        deleted += line.startsWith(QLatin1String("delete object ")) ? 1 : 0;
    // Four pages less the first: 3 deletions. The lines are matched by their beginning, since the
    // rest differs from page to page.
    QCOMPARE(deleted, 3);

    // Already at the first page: nothing happens.
    mStack->returnToFirstPageInStack(animated);
    QVERIFY(!mStack->animationIsRunning());
    // Still the two entries from before; the page is not prepared or shown again.
    QCOMPARE(first->calls.count(), 2);
}

void tst_Navigation::supersededFinishIsIgnored()
{
    RecordingPage* first = addPage(QStringLiteral("First"));
    mStack->push(first);
    QPointer<RecordingPage> second = addPage(QStringLiteral("Second"));
    // The finishing step of this push is still queued when the pop slide starts.
    mStack->push(second, false);
    mStack->pop(true);
    QVERIFY(mStack->animationIsRunning());
    // Taken after the pop started but before any event ran, so the queued step of the push has not
    // been delivered yet.
    const int shown = first->callCount("fullyShown");

    QTRY_VERIFY(second.isNull());
    QVERIFY(!mStack->animationIsRunning());
    // Exactly one more call, from the end of the pop slide. If the older queued step were also
    // carried out, it would end the slide early or tell the page twice.
    QCOMPARE(first->callCount("fullyShown"), shown + 1);
    QCOMPARE(first->pos(), QPoint(0, kBar));
}

void tst_Navigation::cornerWidgetOwnedByTitleBar()
{
    RecordingPage* first = addPage(QStringLiteral("First"));
    first->withCorner = true;
    pushAtOnce(first);
    QCOMPARE(first->corners.size(), 1);
    QPointer<QWidget> firstCorner = first->corners.first();
    QCOMPARE(firstCorner->parentWidget(), mStack->titleBar());
    QVERIFY(firstCorner->isVisible());
    // The last column is 399, so the button's right edge must be at 394 or beyond: a margin of up
    // to 5 pixels is accepted.
    QVERIFY(firstCorner->geometry().right() >= kWidth - 1 - 5); // at the right end

    RecordingPage* second = addPage(QStringLiteral("Second"));
    pushAtOnce(second);
    // The old widget's deletion is waited for, while the title bar's own pointer below must be
    // empty without waiting.
    QTRY_VERIFY(firstCorner.isNull());
    QVERIFY(!mStack->titleBar()->cornerWidget());

    // Back at the first page, it is asked for a new one.
    mStack->pop(false);
    // The first button is not kept for reuse; a second one was made, so a page must not hold on to
    // what it returned from cornerWidget().
    QCOMPARE(first->corners.size(), 2);
    QCOMPARE(mStack->titleBar()->cornerWidget(), first->corners.last().data());
    QVERIFY(mStack->titleBar()->cornerWidget()->isVisible());

    // A corner button that ends its page survives its own click until the click is done.
    pushAtOnce(addPage(QStringLiteral("Done page")));
    auto* done = new QPushButton(QStringLiteral("Done"));
    // qOverload<> picks the version without arguments, as another one takes a bool. Otherwise the
    // address would be ambiguous, and with that other version the checked state of the click would
    // be taken as the animation flag.
    connect(done, &QPushButton::clicked, mStack, qOverload<>(&NavigationWidget::returnToFirstPageInStack));
    mStack->titleBar()->setCornerWidget(done);
    QPointer<QPushButton> doneGuard = done;
    // The click leads to the title bar replacing this very button while its mouse event is still
    // being handled. The deletion therefore has to wait for the event loop; deleting at once would
    // destroy the sender inside its own signal.
    QTest::mouseClick(done, Qt::LeftButton);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QTRY_VERIFY(doneGuard.isNull());
    QCOMPARE(mStack->count(), 1);
}

void tst_Navigation::titleAndForwardingSlots()
{
    RecordingPage* first = addPage(QStringLiteral("First"));
    mStack->refreshTitle(); // empty stack: nothing
    QCOMPARE(headline(), QString());
    pushAtOnce(first);
    first->pageTitle = QStringLiteral("Renamed");
    first->refreshTitle();
    QCOMPARE(headline(), QStringLiteral("Renamed"));
    // Changes the headline only; the page's own title stays "Renamed" and would come back with the
    // next refresh.
    mStack->setTitle(QStringLiteral("Set from outside"));
    QCOMPARE(headline(), QStringLiteral("Set from outside"));

    RecordingPage* second = addPage(QStringLiteral("Second"));
    first->pushNewWidgetToNavigationStack(second, false);
    QCOMPARE(mStack->currentPage(), second);
    // Two calls mean the queued step is over, so it cannot interfere with the pop that follows.
    QTRY_COMPARE(second->callCount("fullyShown"), 2);
    second->popNavigationStack();
    QVERIFY(mStack->animationIsRunning());
    QTRY_COMPARE(mStack->currentPage(), first);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QCOMPARE(mStack->count(), 1);

    // A click on the back button pops the stack.
    RecordingPage* third = addPage(QStringLiteral("Third"));
    pushAtOnce(third);
    QSignalSpy back(mStack->titleBar(), &NavigationTitleBar::backRequested);
    QTest::mouseClick(backButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QTRY_COMPARE(mStack->count(), 1);
}

void tst_Navigation::backTextElision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outsideToolTip");
    QTest::addColumn<bool>("elided");

    const QString longText = QStringLiteral("Back to all albums of this project");
    QTest::newRow("long text") << longText << QString() << true;
    QTest::newRow("short text") << QStringLiteral("Back") << QString() << false;
    QTest::newRow("long text, tool tip set") << longText << QStringLiteral("Go back") << true;
    QTest::newRow("short text, tool tip set") << QStringLiteral("Back") << QStringLiteral("Go back") << false;
}

void tst_Navigation::backTextElision()
{
    QFETCH(QString, text);
    QFETCH(QString, outsideToolTip);
    QFETCH(bool, elided);

    NavigationTitleBar* bar = mStack->titleBar();
    // The text a new bar starts with, in lower case; after the first slide onto a second page the
    // stack has put "Back" there.
    QCOMPARE(backButton()->text(), QStringLiteral("back"));
    // A long text first, so that the short rows also prove that a tool tip left from an earlier
    // elided text is removed.
    bar->setBackButtonText(QStringLiteral("A much longer text than fits on the button"));
    if (!outsideToolTip.isEmpty())
        mStack->setBackButtonToolTip(outsideToolTip);

    bar->setBackButtonText(text);
    // The bar keeps the full text; the shortened form exists only on the button.
    QCOMPARE(bar->backButtonText(), text);
    const QFontMetrics metrics = backButton()->fontMetrics();
    QVERIFY(metrics.horizontalAdvance(backButton()->text()) <= 80);
    if (elided) {
        QVERIFY(backButton()->text() != text);
        QVERIFY(backButton()->text().endsWith(QChar(0x2026)));
        // Without its last character, the ellipsis, the button text must be the beginning of the
        // full text, so the cut is at the end and not in the middle.
        QVERIFY(text.startsWith(backButton()->text().chopped(1)));
    } else {
        QCOMPARE(backButton()->text(), text);
    }
    // A tool tip set from outside wins. Failing that, an elided text shows in full as the tip, and
    // a text that fits has none.
    const QString expectedTip = !outsideToolTip.isEmpty() ? outsideToolTip : elided ? text : QString();
    QCOMPARE(backButton()->toolTip(), expectedTip);

    // A wider limit takes the whole text.
    mStack->setElidedTextWidth(metrics.horizontalAdvance(text) + 10);
    // The text is set again after the limit was raised, which has it measured against the new
    // width; the extra 10 pixels keep rounding from eliding it.
    bar->setBackButtonText(text);
    QCOMPARE(backButton()->text(), text);
}

void tst_Navigation::innerBackButtonAtFirstPage_data()
{
    QTest::addColumn<int>("outerPages");
    QTest::addColumn<bool>("outerBarVisible");
    QTest::addColumn<bool>("handleParent");
    QTest::addColumn<bool>("backVisible");

    // The inner stack shows a back button at its first page only if parent navigation is on, the
    // outer title bar is visible and the outer stack has a page to go back to. Each of the other
    // rows takes away one of these.
    QTest::newRow("outer above its first page") << 2 << true << true << true;
    QTest::newRow("outer at its first page") << 1 << true << true << false;
    QTest::newRow("outer title bar hidden") << 2 << false << true << false;
    QTest::newRow("parent navigation off") << 2 << true << false << false;
}

void tst_Navigation::innerBackButtonAtFirstPage()
{
    QFETCH(int, outerPages);
    QFETCH(bool, outerBarVisible);
    QFETCH(bool, handleParent);
    QFETCH(bool, backVisible);

    for (int i = 0; i < outerPages; ++i)
        pushAtOnce(addPage(QStringLiteral("Outer %1").arg(i)));
    if (!outerBarVisible)
        mStack->setTitleBarVisible(false);

    auto* inner = new NavigationWidget(mStack->currentPage());
    inner->setGeometry(0, 0, 300, 200);
    inner->show();
    // Set before the push, as the arrival of the first page is when the back button is decided.
    inner->setHandleParentNavigation(handleParent, mStack);
    inner->push(new RecordingPage(inner, QStringLiteral("Inner")));
    QCOMPARE(!inner->titleBar()->backButton()->isHidden(), backVisible);
}

void tst_Navigation::innerStackPopsOuterThenItself()
{
    pushAtOnce(addPage(QStringLiteral("Outer first")));
    RecordingPage* outerSecond = addPage(QStringLiteral("Outer second"));
    pushAtOnce(outerSecond);

    QPointer<NavigationWidget> inner = new NavigationWidget(outerSecond);
    inner->setGeometry(0, 0, 300, 200);
    inner->show();
    inner->setHandleParentNavigation(true, mStack);
    HighlightArrowButton* innerBack = inner->titleBar()->backButton();
    QCOMPARE(innerBack->text(), QStringLiteral("Back"));
    auto* innerFirst = new RecordingPage(inner, QStringLiteral("Inner first"));
    inner->push(innerFirst);
    // The inner stack has a single page; the button is there because the outer one has two.
    QVERIFY(!innerBack->isHidden());

    // Above its first page the inner stack pops itself.
    auto* innerSecond = new RecordingPage(inner, QStringLiteral("Inner second"));
    inner->push(innerSecond, false);
    // The queued step has to be over first, so that the click starts from a settled stack.
    QTRY_COMPARE(innerSecond->callCount("fullyShown"), 2);
    QTest::mouseClick(innerBack, Qt::LeftButton);
    QTRY_VERIFY(!inner->animationIsRunning());
    QCOMPARE(inner->count(), 1);
    QCOMPARE(mStack->count(), 2);
    QVERIFY(!innerBack->isHidden());

    // Back at its first page the outer stack is popped, and the inner stack goes with its page.
    QTest::mouseClick(innerBack, Qt::LeftButton);
    QVERIFY(mStack->animationIsRunning());
    QCOMPARE(mStack->count(), 1);
    // The inner stack does not give up its own page; it stays whole while its surrounding page
    // slides out, and is deleted with that page.
    QCOMPARE(inner->count(), 1);
    QTRY_VERIFY(inner.isNull());
    QTRY_VERIFY(!mStack->animationIsRunning());
}

void tst_Navigation::outerStackDestroyedFirst()
{
    // Has no parent and is no ancestor of the inner stack, so it can be destroyed while the inner
    // one lives on.
    auto outer = std::make_unique<NavigationWidget>();
    outer->resize(kWidth, kHeight);
    outer->push(new RecordingPage(outer.get(), QStringLiteral("Outer first")));
    outer->push(new RecordingPage(outer.get(), QStringLiteral("Outer second")), false);

    mStack->setHandleParentNavigation(true, outer.get());
    RecordingPage* first = addPage(QStringLiteral("Inner first"));
    mStack->push(first);
    QVERIFY(!backButton()->isHidden());

    outer.reset();
    // The button is still shown, for its state was decided while the outer stack existed. The
    // click must then do nothing: no pop, and no handleCustomPop for the page either.
    QTest::mouseClick(backButton(), Qt::LeftButton);
    QCOMPARE(mStack->count(), 1);
    QVERIFY(!first->calls.contains(QStringLiteral("handleCustomPop")));

    // Pages pushed later are popped by the back button as before.
    RecordingPage* second = addPage(QStringLiteral("Inner second"));
    pushAtOnce(second);
    QTest::mouseClick(backButton(), Qt::LeftButton);
    QTRY_COMPARE(mStack->count(), 1);
    QTRY_VERIFY(!mStack->animationIsRunning());
    // With the outer stack gone, the first page no longer has anything to go back to, so the
    // button is hidden this time.
    QVERIFY(backButton()->isHidden());
}

void tst_Navigation::hiddenTitleBarGivesFullHeight()
{
    mStack->setTitleBarVisible(false);
    RecordingPage* first = addPage(QStringLiteral("First"));
    mStack->push(first);
    QVERIFY(mStack->titleBar()->isHidden());
    QCOMPARE(first->geometry(), QRect(0, 0, kWidth, kHeight));

    RecordingPage* second = addPage(QStringLiteral("Second"));
    mStack->push(second);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QCOMPARE(second->geometry(), QRect(0, 0, kWidth, kHeight));

    mStack->setTitleBarVisible(true);
    QVERIFY(!mStack->titleBar()->isHidden());
    mStack->pop(false);
    // Shown again at the next placement below the bar: 300 - 35 = 265 high, although the page had
    // the full height when it was covered.
    QCOMPARE(first->geometry(), QRect(0, kBar, kWidth, kHeight - kBar));
}

void tst_Navigation::overlay()
{
    auto* overlay = mStack->findChild<TransparentWidget*>(QStringLiteral("NavigationWidgetOverlay"));
    QVERIFY(overlay);
    QVERIFY(overlay->isHidden());

    RecordingPage* page = addPage(QStringLiteral("Page"));
    pushAtOnce(page);
    QPointer<QLabel> cover = new QLabel(QStringLiteral("Loading"));
    mStack->setOverlayContent(cover);
    QCOMPARE(cover->parentWidget(), overlay);
    // The page takes ownership of the effect. It must last while the overlay is visible and be
    // gone once the overlay is hidden.
    page->setGraphicsEffect(new QGraphicsOpacityEffect);

    mStack->setOverlayVisible(true);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), QRect(0, 0, kWidth, kHeight));
    // It covers the page and the title bar, its content in the middle.
    QWidget* atCentre = mStack->childAt(kWidth / 2, kHeight / 2);
    // childAt() returns the innermost widget at a point, which is the label if it covers the
    // middle and the overlay otherwise. In either case it is not the page.
    QVERIFY(atCentre == overlay || atCentre == cover);
    QVERIFY(qAbs(cover->geometry().center().x() - kWidth / 2) <= 1);
    QVERIFY(qAbs(cover->geometry().center().y() - kHeight / 2) <= 1);
    QVERIFY(page->graphicsEffect());

    // The same content again stays; new content replaces the old.
    mStack->setOverlayContent(cover);
    // Setting the content already in place must not run the replacing path, which deletes the old
    // content and would here delete the new one too.
    QVERIFY(!cover.isNull());
    QCOMPARE(cover->parentWidget(), overlay);
    mStack->setOverlayContent(new QLabel(QStringLiteral("Other")));
    // The old content is deleted within the call, so a caller must not use a pointer to it
    // afterwards.
    QVERIFY(cover.isNull());
    QCOMPARE(overlay->findChildren<QLabel*>().size(), 1);

    mStack->setOverlayVisible(false);
    QVERIFY(overlay->isHidden());
    QVERIFY(!page->graphicsEffect());
    QCOMPARE(mStack->childAt(kWidth / 2, kHeight / 2), page);
}

void tst_Navigation::emptyIndication_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<QString>("text");

    const QString defaultText = QStringLiteral("please override emptyindication text");
    // An empty text stands for a page that gives none, which then shows the default. The rows of
    // 160 and 120 pixels are narrow enough to force a line break.
    QTest::newRow("dark, default text") << 2 << kWidth << QString();
    QTest::newRow("dark, narrow page") << 2 << 160 << QString();
    QTest::newRow("bright, own text") << 3 << kWidth << QStringLiteral("No photos in this album yet");
    QTest::newRow("bright, own long text on a narrow page")
        << 3 << 120 << QStringLiteral("Drag photos from your folders into this album to see them here");
}

void tst_Navigation::emptyIndication()
{
    QFETCH(int, style);
    QFETCH(int, pageWidth);
    QFETCH(QString, text);

    UserDefault::setApplicationStyle(style);
    const ApplicationStyle current = ApplicationStyleLoader::instance()->currentApplicationStyle();
    // The colours come from the loaded style, so the test follows changes to it. A variable that
    // is absent gives an empty string and thus an invalid colour, caught below.
    const QColor boxColour(current.variables.value(QStringLiteral("$controlBackgroundColor")));
    const QColor textColour(current.variables.value(QStringLiteral("$controlForegroundColor")));
    QVERIFY(boxColour.isValid());
    QVERIFY(textColour.isValid());

    // Done before the push, so that the page is laid out at this width from the start.
    mStack->resize(pageWidth, kHeight);
    RecordingPage* page = addPage(QStringLiteral("Empty"));
    page->emptyIndicator = true;
    page->emptyText = text;
    pushAtOnce(page);
    QCOMPARE(page->width(), pageWidth);

    const QColor backdrop(Qt::magenta);
    QImage image(page->size(), QImage::Format_ARGB32);
    image.fill(backdrop);
    // DrawChildren alone leaves out the window background, so pixels the page does not paint
    // itself keep the magenta fill and can be told apart.
    page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const QPixmap icon(QStringLiteral(":/images/empty_list_icon.png"));
    QVERIFY(!icon.isNull());
    const int iconLeft = pageWidth / 2 - icon.width() / 2;
    // The picture: its frame drawn in grey at the left edge, the backdrop beside it.
    QVERIFY(closeTo(image.pixelColor(iconLeft + 8, 10 + 32), QColor("#8C8C8C"), 12));
    QVERIFY(closeTo(image.pixelColor(iconLeft - 3, 10 + 32), backdrop));

    // The number of lines is computed from this font, so it has to agree with the one the page
    // paints with, or the expected height of the box is off.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    const QString shown = text.isEmpty() ? QStringLiteral("please override emptyindication text") : text;
    const qreal boxWidth = 0.8 * pageWidth;
    // Example: at a page width of 160 the box is 0.8 * 160 = 128 wide, so a text measuring 200
    // pixels gives 1.56, rounded up to 2 lines and a box height of 50.
    const int lines = qCeil(QFontMetrics(font, &image).boundingRect(shown).width() / boxWidth);
    QVERIFY(lines >= 1);
    if (pageWidth < 200)
        QVERIFY(lines >= 2);
    const int boxTop = 10 + icon.width() + 10;
    const int boxBottom = boxTop + 25 * lines;
    // The box is centred: at a width of 400 it starts at 200 - 160 = 40 and reaches to 360.
    const int boxLeft = int(pageWidth / 2.0 - 0.4 * pageWidth);

    // The box in the style's control colour, rounded at its corners.
    QVERIFY(closeTo(image.pixelColor(boxLeft + 2, boxTop + 12), boxColour));
    QVERIFY(closeTo(image.pixelColor(boxLeft + 2, boxBottom - 12), boxColour));
    // The outermost corner pixel is nearly all backdrop, because the corner is rounded; the wide
    // tolerance allows for some blending by antialiasing.
    QVERIFY(closeTo(image.pixelColor(boxLeft, boxTop), backdrop, 40));
    QVERIFY(closeTo(image.pixelColor(pageWidth / 2, boxTop - 3), backdrop));
    QVERIFY(closeTo(image.pixelColor(pageWidth / 2, boxBottom + 2), backdrop));
    // The points just outside the box sit 2 or 3 pixels away, so a softened edge does not disturb
    // them while a box one line too tall would.
    QVERIFY(closeTo(image.pixelColor(boxLeft - 2, boxTop + 12), backdrop));

    // The text in the style's foreground colour, inside the box.
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!closeTo(image.pixelColor(x, y), textColour, 40))
                continue;
            const bool inBox = x >= boxLeft && x <= boxLeft + boxWidth && y >= boxTop && y <= boxBottom;
            // A single pixel in the text colour outside the box fails the test, and the message
            // names its place.
            QVERIFY2(inBox, qPrintable(QStringLiteral("text colour at %1,%2").arg(x).arg(y)));
            ++textPixels;
        }
    }
    // Shows that text was really drawn; without this a box left empty would pass the loop.
    QVERIFY(textPixels > 20 * lines);
}

void tst_Navigation::emptyIndicationDefaultText()
{
    // A page without its own text shows the same as one asking for the stand-in text.
    auto rendered = [this](bool indicator, const QString& text) {
        RecordingPage* page = addPage(QStringLiteral("Empty"));
        page->emptyIndicator = indicator;
        page->emptyText = text;
        // Each page goes on top of the one before and is rendered once it has settled, so the
        // images have the same size and can be compared whole.
        pushAtOnce(page);
        QImage image(page->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage withoutText = rendered(true, QString());
    const QImage standIn = rendered(true, QStringLiteral("please override emptyindication text"));
    const QImage other = rendered(true, QStringLiteral("Nothing here"));
    const QImage off = rendered(false, QString());

    QCOMPARE(withoutText, standIn);
    QVERIFY(withoutText != other);
    QImage blank(off.size(), QImage::Format_ARGB32);
    blank.fill(Qt::magenta);
    // With the indicator off the page paints nothing: the image equals one that was only filled.
    QCOMPARE(off, blank);
}

void tst_Navigation::trackTimeElapsed_data()
{
    QTest::addColumn<int>("shownAgo");
    QTest::addColumn<QString>("label");

    // Seconds are rounded up: 1200 ms gives "2". This also leaves room for the time the test
    // itself takes; 59400 ms may grow by 600 ms before the label would change from "60".
    QTest::newRow("1.2 s") << 1200 << QStringLiteral("2");
    QTest::newRow("0.5 s") << 500 << QStringLiteral("1");
    QTest::newRow("59.4 s") << 59400 << QStringLiteral("60");
    QTest::newRow("never shown") << -1 << QStringLiteral("0");
}

void tst_Navigation::trackTimeElapsed()
{
    QFETCH(int, shownAgo);
    QFETCH(QString, label);

    RecordingPage page(nullptr, QStringLiteral("Timed"));
    // An invalid QTime stands for a page that was never shown, which must be reported as "0".
    page.setShownTime(shownAgo < 0 ? QTime() : QTime::currentTime().addMSecs(-shownAgo));
    // The manager is shared by the process, so the spy starts just before the call and counts this
    // event alone.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    page.trackTimeElapsed(QStringLiteral("Leave"));
    QCOMPARE(events.count(), 1);
    const QList<QVariant> event = events.first();
    QCOMPARE(event.at(0).toInt(), int(GoogleAnalyticsManager::App));
    QCOMPARE(event.at(1).toString(), QStringLiteral("Leave"));
    QCOMPARE(event.at(2).toString(), label);
    QCOMPARE(event.at(3).toInt(), -1);

    // The shown time starts again.
    QVERIFY(page.shownTime().isValid());
    // The clock restarts even for the page never shown. Had it not, the rows of 1.2 s and 59.4 s
    // would be over the 1000 ms allowed here.
    QVERIFY(qAbs(page.shownTime().msecsTo(QTime::currentTime())) < 1000);
}

void tst_Navigation::logLinesNameBothClasses()
{
    auto* a = new PageA(mStack, QStringLiteral("A"));
    pushAtOnce(a);
    auto* b = new PageB(mStack, QStringLiteral("B"));
    pushAtOnce(b);
    mStack->pop(false);

    const QStringList log = logLines();
    // contains() compares whole entries, so the double spaces are part of what is expected. On
    // failure the whole log is printed.
    QVERIFY2(log.contains(QStringLiteral("push from  PageA to  PageB")), qPrintable(log.join('\n')));
    QVERIFY2(log.contains(QStringLiteral("pop from  PageB to  PageA")), qPrintable(log.join('\n')));
}

void tst_Navigation::destructionDeletesEveryPage()
{
    QList<QPointer<RecordingPage>> pages;
    QStringList order;
    for (int i = 1; i <= 3; ++i) {
        auto* page = addPage(QStringLiteral("Page %1").arg(i));
        // destroyed comes from the end of the page's destruction; i is captured by value, so each
        // page adds its own number.
        connect(page, &QObject::destroyed, this, [&order, i] { order << QString::number(i); });
        pages << page;
        pushAtOnce(page);
    }
    // One more, refused during a slide: a hidden child of the stack.
    mStack->pop(true);
    QPointer<RecordingPage> refused = addPage(QStringLiteral("Refused"));
    mStack->push(refused);
    // The window is taken down in the middle of a slide, with page 3 leaving, page 2 arriving and
    // one page that never got onto the stack.
    QVERIFY(mStack->animationIsRunning());

    mWindow.reset();
    mStack = nullptr;
    for (const auto& page : pages)
        QVERIFY(page.isNull());
    QVERIFY(refused.isNull());
    // The pages go from the bottom up, and the one already popped but still sliding out goes last.
    QCOMPARE(order, QStringList({"1", "2", "3"}));
}

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT classes are declared in this source; without it their meta-objects would
// not be linked.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
