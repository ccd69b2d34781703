/*
 * Drives one shared main window through its overlays, its start screen and its end, and checks the
 * state left behind. Overlay tests open content through the window and wait until overlaysClosed()
 * holds; most start-screen tests bring the screen in with slideStartScreenIn() and then close,
 * finish or hide it. A modal question blocks the call that raises it, so its answer is queued on a
 * timer beforehand. Quit requests are counted in mQuitRequests instead of closing the window.
 * Between tests cleanup() puts overlays and start screen away, and the closing test has to stay
 * last because it ends the window's run.
 */
#include "StartSupport.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "widgets/toolkit/GridGraphics.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "widgets/toolkit/FolvaneBlurEffect.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The cast gives null if the manager's window is missing or of another class. initTestCase()
// checks that once, and the tests then use the pointer unchecked.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Answers the next modal question with a real click on the button with the given text, and
// records the question's title.
void answerQuestion(const QString &buttonText, QString *title)
{
    // Only the pending timer holds the attempt, so it is freed once the question is answered.
    auto attempt = std::make_shared<std::function<void()>>();
    // The function captures itself weakly, since a strong capture would make it its own owner.
    const std::weak_ptr<std::function<void()>> self = attempt;
    *attempt = [buttonText, title, self] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // No question is up yet, so the next try comes in 20 ms. The new timer's lambda takes
            // over ownership from the timer that has just fired.
            if (const auto again = self.lock())
                QTimer::singleShot(20, [again] { (*again)(); });
            return;
        }
        *title = box->windowTitle();
        for (QAbstractButton *button : box->buttons()) {
            // A button text may carry a mnemonic mark, so "&No" has to compare equal to "No". The
            // mark is removed from a copy; the button keeps its own.
            if (button->text().remove(QLatin1Char('&')) == buttonText) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    };
    // Nothing is answered before this function returns: the caller goes on to the blocking call,
    // and the question's own event loop fires the timer. The string behind title has to live until
    // then.
    QTimer::singleShot(20, [attempt] { (*attempt)(); });
}

// While it lives, answers every message box that comes up and keeps the last one's title.
class BoxAnswerer
{
public:
    // Polls every 20 ms until the object is destroyed, so it also answers boxes that follow one
    // another. With accept false the boxes are rejected, which lets a test detect an unwanted box
    // without agreeing to it.
    explicit BoxAnswerer(bool accept)
    {
        // The timer is sender and context at once, so the connection ends with the member and the
        // captured this cannot be used afterwards.
        QObject::connect(&mTimer, &QTimer::timeout, &mTimer, [this, accept] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // The title is read first, because the box may be gone once it has been answered.
                title = box->windowTitle();
                accept ? box->accept() : box->reject();
            }
        });
        mTimer.start(20);
    }
    // Stays empty as long as no box has come up, which is what flowPutAwayKeepsNoEnd() checks.
    QString title;

private:
    QTimer mTimer;
};

// All four parts have to agree, as the blur, the preview, the host and the current content can
// each be left behind alone. isHidden() asks for a widget's own state, so a hidden parent window
// would not make this true by itself.
bool overlaysClosed(MainWindow *window)
{
    return window->blurEffect()->isHidden() && window->imageDetailOverlayWidget()->isHidden()
           && window->overlayHost()->isHidden() && !window->currentOverlayContent();
}

} // namespace

// Qt Test runs the slots in the order of their declaration, all on the same window, so moving a
// slot changes what the later ones start from.
class TestMainWindowOverlays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void defaultGeometry_data();
    void defaultGeometry();
    void secondOverlayReplacesTheFirst();
    void callbacksConnectOnlyWhenGiven_data();
    void callbacksConnectOnlyWhenGiven();
    void settingsOverlayClosesThePreviewFirst();
    void startScreenStaysWhereItIs();
    void flowEndsWithoutResult_data();
    void flowEndsWithoutResult();
    void newProjectAsksBeforeQuitting();
    void failedOpenOffersTheStartScreenAgain();
    void documentAddedWhileTheScreenSlidesInEndsTheFlow();
    void flowPutAwayKeepsNoEnd();
    void minimiseAndRestoreKeepTheGeometry();
    void toolTipsFollowTheSetting();
    // Last: the window ends its run here.
    void closeEndsTheLoopAfterTheCleanup();

private:
    void slideStartScreenIn(std::function<void()> flow);
    // Holds the photo of the preview test and supplies a path with no file behind it for the
    // failed open. It is removed together with the test object.
    QTemporaryDir mDir;
    // Goes up once per quitApplication signal and is set back to zero by cleanup(), so a test can
    // compare it with an absolute number.
    int mQuitRequests = 0;
};

void TestMainWindowOverlays::initTestCase()
{
    QVERIFY(mDir.isValid());
    MainWindow *window = mainWindow();
    QVERIFY(window);
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A quit request would close the window and end the run: counted instead.
    QVERIFY(disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr));
    connect(DocumentManager::instance(), &DocumentManager::quitApplication, this, [this] { ++mQuitRequests; });
}

// Runs after each test, also after one that stopped at a failed check, so it cannot rely on how
// far the test got. The overlay goes first and is waited for, then the start screen; both waits
// are needed because the next test expects a window at rest.
void TestMainWindowOverlays::cleanup()
{
    mQuitRequests = 0;
    MainWindow *window = mainWindow();
    if (window->currentOverlayContent())
        window->overlayHost()->hideContent();
    QTRY_VERIFY(overlaysClosed(window));
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());
}

// The expected sizes are four fifths of the available area, raised to the minimum window size and
// then limited to the area itself.
void TestMainWindowOverlays::defaultGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // 1920 x 1080 gives 1536 x 864. The centre of a QRect from 0 to 1919 is 959, and 959 - 768 =
    // 191; downwards 539 - 432 = 107.
    QTest::newRow("full hd") << QRect(0, 0, 1920, 1080) << QRect(191, 107, 1536, 864);
    // Four fifths would be 1024 x 576, below the minimum of 1200 x 690, so the minimum is used:
    // 639 - 600 = 39 and 359 - 345 = 14.
    QTest::newRow("minimum wins") << QRect(0, 0, 1280, 720) << QRect(39, 14, 1200, 690);
    // The minimum does not fit here, so the area wins over it and is filled completely.
    QTest::newRow("smaller than minimum") << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 600);
    QTest::newRow("second screen, panel on top") << QRect(1920, 30, 1024, 600) << QRect(1920, 30, 1024, 600);
    // The full hd result moved by the area's origin: 191 + 100 = 291 and 107 + 50 = 157.
    QTest::newRow("offset area") << QRect(100, 50, 1920, 1080) << QRect(291, 157, 1536, 864);
}

void TestMainWindowOverlays::defaultGeometry()
{
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    const QRect rect = MainWindow::defaultGeometryInArea(
        available, QSize(MainWindow::minimumWindowWidth, MainWindow::minimumWindowHeight));
    QCOMPARE(rect, expected);
    // Holds in every row, including those where the minimum is larger than the area.
    QVERIFY(available.contains(rect));
}

// Replacing an overlay is not closing it: the first content is deleted without its closed
// callback, while a click on the close button runs the callback of the second.
void TestMainWindowOverlays::secondOverlayReplacesTheFirst()
{
    MainWindow *window = mainWindow();
    int firstClosed = 0;
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = true;
    config.overlayClosedCallback = [&firstClosed] { ++firstClosed; };
    QPointer<StartScreenOverlayContentWidget> first =
        window->showWidgetOverlay(new QLabel(QStringLiteral("first")), QStringLiteral("auto-fill"), config);
    QCOMPARE(window->currentOverlayContent(), first.data());
    QVERIFY(!window->blurEffect()->isHidden());
    QVERIFY(!window->overlayHost()->isHidden());

    int secondClosed = 0;
    // The same config is used again with only this callback exchanged, so the close button and the
    // backdrop click stay enabled for the second overlay.
    config.overlayClosedCallback = [&secondClosed] { ++secondClosed; };
    QPointer<StartScreenOverlayContentWidget> second =
        window->showWidgetOverlay(new QLabel(QStringLiteral("second")), QStringLiteral("auto-fill"), config);
    QCOMPARE(window->currentOverlayContent(), second.data());
    // The QPointer turns null when the first content is deleted, which may happen later than the
    // switch to the second; hence the wait.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(firstClosed, 0);

    // The user closes the second one: only its callback runs, and the overlay state ends.
    QTRY_VERIFY(window->overlayHost()->closeButton()->isVisible());
    QTest::mouseClick(window->overlayHost()->closeButton(), Qt::LeftButton);
    // Compared without a wait: the callback has to run within the click itself, while the content
    // and the overlay state may take longer to go.
    QCOMPARE(secondClosed, 1);
    QTRY_VERIFY(!window->currentOverlayContent());
    QTRY_VERIFY(overlaysClosed(window));
    QCOMPARE(firstClosed, 0);
}

void TestMainWindowOverlays::callbacksConnectOnlyWhenGiven_data()
{
    QTest::addColumn<bool>("withCallbacks");
    QTest::newRow("empty") << false;
    QTest::newRow("given") << true;
}

void TestMainWindowOverlays::callbacksConnectOnlyWhenGiven()
{
    QFETCH(bool, withCallbacks);
    MainWindow *window = mainWindow();
    int shown = 0;
    OverlayConfig config;
    if (withCallbacks) {
        config.fullyShownCallback = [&shown] { ++shown; };
        config.overlayClosedCallback = [] {};
    }
    // Neither the close button nor the backdrop click is switched on in this config.
    QPointer<StartScreenOverlayContentWidget> content =
        window->showWidgetOverlay(new QLabel(QStringLiteral("panel")), QStringLiteral("manual-mode"), config);
    if (withCallbacks)
        QTRY_COMPARE(shown, 1);
    // disconnect tells whether there was a connection to the window.
    QCOMPARE(QObject::disconnect(content, &StartScreenOverlayContentWidget::fullyShown, window, nullptr),
             withCallbacks);
    QCOMPARE(QObject::disconnect(content, &StartScreenOverlayContentWidget::overlayClosed, window, nullptr),
             withCallbacks);
    // Without a close button nothing but the caller closes it.
    QVERIFY(!window->overlayHost()->closeButton()->isVisible());
    bool closedCallback = false;
    // The callback handed over here is separate from the one in the config, so it still has to run
    // although the overlayClosed connection was cut just above.
    content->closeOverlay([&closedCallback] { closedCallback = true; });
    QTRY_VERIFY(closedCallback);
    // No wait here: by the time the callback has run, the overlay state must already be over.
    QVERIFY(overlaysClosed(window));
}

// With the preview open, the first call only puts the preview away and shows no settings. The
// second call finds nothing open and shows them.
void TestMainWindowOverlays::settingsOverlayClosesThePreviewFirst()
{
    MainWindow *window = mainWindow();
    const QString path = mDir.filePath(QStringLiteral("photo.png"));
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QVERIFY(photo.save(path));
    QVERIFY(completeApplicationStart());
    window->showImageDetailsForUrl(nullptr, nullptr, QUrl::fromLocalFile(path));
    ImageDetailOverlayWidget *preview = window->imageDetailOverlayWidget();
    QVERIFY(preview->isVisible());
    QVERIFY(window->blurEffect()->isVisible());
    // The photo arrives from the link loader once the panel has risen: the red 3:2 photo.
    QTRY_VERIFY(!preview->pixmap().isNull());
    const QImage shown = preview->pixmap().toImage();
    // 120 x 80 gives 1.5. The tolerance leaves room for the rounding to whole pixels when the
    // photo is scaled.
    QVERIFY(qAbs(double(shown.width()) / shown.height() - 1.5) < 0.01);
    QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::red));

    window->closeOrShowSettingsPreferencesOverlay();
    QTRY_VERIFY(!window->currentOverlayContent());
    QTRY_VERIFY(overlaysClosed(window));

    window->closeOrShowSettingsPreferencesOverlay();
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), QStringLiteral("system-preferences"));
    QVERIFY(window->overlayHost()->isVisible());
    QVERIFY(window->blurEffect()->isVisible());
    QTRY_VERIFY(window->overlayHost()->closeButton()->isVisible());

    // A backdrop click right after the panel appeared belongs to what was there before.
    QTRY_VERIFY(content->acceptsBackdropClick());
    // The click goes to the host near its corner, away from the panel, so it counts as a click on
    // the backdrop.
    QTest::mouseClick(window->overlayHost(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!window->currentOverlayContent());
    QTRY_VERIFY(overlaysClosed(window));
}

// Uses a screen of its own under a plain parent, so no flow of the main window takes part. A
// request for the place where the screen already is starts no animation.
void TestMainWindowOverlays::startScreenStaysWhereItIs()
{
    QWidget parent;
    parent.resize(400, 300);
    // Declared after the parent, so it is destroyed first and the parent does not try to delete an
    // object on the stack.
    StartScreenWidget screen(&parent);
    // This is the put-away place: with a height of 300 the bottom is 299, so the top row of the
    // screen lies on the parent's last row.
    screen.setCurrentPos(QPoint(0, parent.rect().bottom()));
    bool ran = false;
    screen.hideWidget([&ran] { ran = true; });
    QVERIFY(!screen.isAnimating());
    // Gives a callback that is merely late the time to show itself; checking at once would prove
    // little.
    QTest::qWait(450);
    QVERIFY(!ran);

    screen.showWidget(StartScreenWidget::NewProjectMode, [&ran] { ran = true; });
    QVERIFY(screen.isAnimating());
    QTRY_VERIFY(ran);
    QCOMPARE(screen.pos(), QPoint(0, 0));
    QVERIFY(screen.currentPage());
    ran = false;
    screen.showWidget(StartScreenWidget::NewProjectMode, [&ran] { ran = true; });
    QVERIFY(!screen.isAnimating());

    // The flow's end runs once, whatever finishes it later.
    int finished = 0;
    screen.start([&finished] { ++finished; });
    // The first finish() uses up the callback given to start(), so the second one leaves the count
    // at 1.
    screen.finish(QStringLiteral("/nowhere/a.tsv"));
    screen.finish(QStringLiteral("/nowhere/b.tsv"));
    QCOMPARE(finished, 1);
    QVERIFY(screen.success());
    // cleanup() takes back the success as well as the page, so the next flow does not start with
    // the result of this one.
    screen.cleanup();
    QVERIFY(!screen.success());
    QVERIFY(!screen.currentPage());
}

// Starts the flow and returns once the screen has arrived at the top left and has a page. The page
// is waited for separately, as being in place does not yet mean that the page is there.
void TestMainWindowOverlays::slideStartScreenIn(std::function<void()> flow)
{
    MainWindow *window = mainWindow();
    flow();
    QVERIFY(window->isStartScreenVisible());
    QTRY_COMPARE(window->startScreenWidget()->pos(), QPoint(0, 0));
    QTRY_VERIFY(window->startScreenWidget()->currentPage());
}

// The flow column is an index into the array in flowEndsWithoutResult(), so rows and array entries
// have to keep the same order. The quits column is the number of quit requests expected when the
// flow ends without a project.
void TestMainWindowOverlays::flowEndsWithoutResult_data()
{
    QTest::addColumn<int>("flow");
    QTest::addColumn<int>("quits");
    // Without an open project these flows have nothing to show and end by themselves.
    QTest::addColumn<bool>("endsAtOnce");
    QTest::newRow("format change") << 0 << 1 << true;
    QTest::newRow("add theme-pack project") << 1 << 1 << false;
    QTest::newRow("copy theme-pack project") << 2 << 1 << true;
    QTest::newRow("product option") << 3 << 0 << true;
}

void TestMainWindowOverlays::flowEndsWithoutResult()
{
    QFETCH(int, flow);
    QFETCH(int, quits);
    QFETCH(bool, endsAtOnce);
    MainWindow *window = mainWindow();
    QVERIFY(!DocumentManager::instance()->activeProject());
    bool callbackRan = false;
    auto callback = [&callbackRan](Project *) { callbackRan = true; };
    // Callback is captured by value in the entries that need it; the flag behind it is a local of
    // this test, which stays alive until the flow is over.
    const std::function<void()> flows[] = {
        [window] { window->startFormatChange(); },
        [window, callback] { window->startAddThemePackProject(callback); },
        [window, callback] { window->startCopyThemePackProjectToNewFormat(callback); },
        [window] { window->startProductOptionChange(); },
    };
    // The count is taken before the flow starts, because a flow that ends at once may send its
    // quit request during the call.
    const int before = mQuitRequests;
    if (endsAtOnce) {
        flows[flow]();
        QTRY_VERIFY(!window->isStartScreenVisible());
    } else {
        slideStartScreenIn(flows[flow]);
        window->closeStartScreenOverlay();
    }
    // These flows end without a question, unlike the new-project flow.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(mQuitRequests - before, quits);
    QTRY_VERIFY(!window->isStartScreenVisible());
    // The screen is parked one pixel above the lower edge of its parent: for a height of 800 that
    // is y = 799.
    QCOMPARE(window->startScreenWidget()->pos(), QPoint(0, window->startScreenWidget()->parentWidget()->height() - 1));
    QVERIFY(!window->startScreenWidget()->currentPage());
    QVERIFY(!callbackRan);
}

// The answer has to be queued before closeStartScreenOverlay(), which returns only after the
// question is closed. The title can therefore be compared directly after the call.
void TestMainWindowOverlays::newProjectAsksBeforeQuitting()
{
    MainWindow *window = mainWindow();
    QVERIFY(!DocumentManager::instance()->activeProject());
    slideStartScreenIn([window] { window->switchToNewProjectMode(false); });

    QString title;
    answerQuestion(QStringLiteral("No"), &title);
    window->closeStartScreenOverlay();
    QCOMPARE(title, QStringLiteral("Really quit Application?"));
    // After "No" the screen must not slide out late, so its place is checked again after a pause
    // long enough for a slide to have begun.
    QTest::qWait(500);
    QVERIFY(window->isStartScreenVisible());
    QCOMPARE(window->startScreenWidget()->pos(), QPoint(0, 0));

    QCOMPARE(mQuitRequests, 0);

    // The screen still ends its flow: the second try asks again.
    title.clear();
    answerQuestion(QStringLiteral("Yes"), &title);
    window->closeStartScreenOverlay();
    QCOMPARE(title, QStringLiteral("Really quit Application?"));
    // The single request belongs to "Yes"; the earlier "No" had left the count at zero.
    QCOMPARE(mQuitRequests, 1);
}

void TestMainWindowOverlays::failedOpenOffersTheStartScreenAgain()
{
    MainWindow *window = mainWindow();
    QVERIFY(!DocumentManager::instance()->activeProject());
    slideStartScreenIn([window] { window->switchToNewProjectMode(false); });
    // Watches the page of the first flow. Without it the checks for place and page further down
    // could pass on the old screen before it has even moved.
    QPointer<QWidget> firstPage = window->startScreenWidget()->currentPage();
    {
        // The failed open tells the user in a box of its own, answered here.
        BoxAnswerer answer(true);
        // The title holds the name without its suffix, so missing.tsv is reported as "missing".
        window->startScreenWidget()->finish(mDir.filePath(QStringLiteral("missing.tsv")));
        // The open runs once the start screen has slid out.
        QTRY_COMPARE(answer.title, QStringLiteral("The document \"missing\" could not be read."));
    }
    // Slid out, cleaned up, then offered again with a fresh page.
    QTRY_VERIFY(firstPage.isNull());
    QTRY_COMPARE(window->startScreenWidget()->pos(), QPoint(0, 0));
    QTRY_VERIFY(window->startScreenWidget()->currentPage());
    QVERIFY(window->isStartScreenVisible());
    // A failed open leads back to the choice and not to the end of the application.
    QCOMPARE(mQuitRequests, 0);
}

void TestMainWindowOverlays::documentAddedWhileTheScreenSlidesInEndsTheFlow()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(!manager->activeProject());
    // The new book's file records the version that made it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QString error;
    Project *project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY2(project, qPrintable(error));
    // Closed also when a check fails: the later tests start without a book.
    const auto closeBook = qScopeGuard([manager, project] {
        // The pointer is only compared here, so the guard does nothing when the book was not added
        // or has already been closed.
        if (!manager->openProjects().contains(project))
            return;
        // The mark is cleared before the book is destroyed, so the new book does not count as
        // changed when it goes.
        project->setIsDirty(false);
        manager->destroyDocument(project, false);
    });

    // A book opened (from the recent list, or by a second start) while the screen still slides
    // in, as it does when the last book was closed a moment before.
    window->switchToNewProjectMode(false);
    // The test needs the middle of the slide, which is why it does not use slideStartScreenIn():
    // that helper waits for the slide's end.
    QVERIFY(window->startScreenWidget()->isAnimating());
    QVERIFY(manager->addDocument(project, false));
    QCOMPARE(manager->activeProject(), project);

    QTRY_VERIFY(!window->isStartScreenVisible());
    // The slide's end builds no flow over the book: the screen stays away and the menus work.
    QTest::qWait(600);
    QVERIFY(!window->isStartScreenVisible());
    QVERIFY(!window->startScreenWidget()->currentPage());
    QVERIFY(manager->actionHandler()->editMenu()->isEnabled());
    QCOMPARE(manager->activeProject(), project);
    QCOMPARE(mQuitRequests, 0);
}

// A flow put away (as a file opened from outside puts it away) is over: a later end, with no
// flow running, runs nothing of it. The new-project flow's end would ask whether to quit.
void TestMainWindowOverlays::flowPutAwayKeepsNoEnd()
{
    MainWindow *window = mainWindow();
    QVERIFY(!DocumentManager::instance()->activeProject());
    slideStartScreenIn([window] { window->switchToNewProjectMode(false); });
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());

    // Should a box come up after all, it is rejected, so the test fails on its title instead of
    // waiting for an answer.
    BoxAnswerer answer(false);
    window->closeStartScreenOverlay();
    QTest::qWait(600);
    QVERIFY2(answer.title.isEmpty(), qPrintable(answer.title));
    QCOMPARE(mQuitRequests, 0);
    QVERIFY(!window->isStartScreenVisible());
}

void TestMainWindowOverlays::minimiseAndRestoreKeepTheGeometry()
{
    MainWindow *window = mainWindow();
    // Clears the saved geometry, so the place being kept cannot come from there.
    UserDefault::saveGeometry(QByteArray());
    const QRect placed(40, 60, 1250, 720);
    window->setGeometry(placed);
    // If the two were equal, a window put back to its default place would pass unnoticed.
    QVERIFY(placed != window->defaultGeometryOnScreen());
    // Leaving the minimised state shows the window again; that show leaves it where it was.
    window->setWindowState(Qt::WindowMinimized);
    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    // 1250 x 720 lies above the minimum of 1200 x 690, so the minimum does not alter the size that
    // is compared.
    QCOMPARE(window->geometry(), placed);
    QCOMPARE(window->minimumSize(), QSize(1200, 690));
}

// Two conditions are told apart: with the setting off the button shows no tip, and with it on the
// window's own tip still stays away.
void TestMainWindowOverlays::toolTipsFollowTheSetting()
{
    MainWindow *window = mainWindow();
    auto *button = new QPushButton(QStringLiteral("tip"), window->centralWidget());
    button->setToolTip(QStringLiteral("button tip"));
    button->setGeometry(10, 10, 80, 30);
    button->show();
    window->setToolTip(QStringLiteral("window tip"));
    // The event is sent directly, so it is handled before the call returns and no real mouse
    // position or hover delay is involved.
    auto sendToolTip = [](QWidget *widget) {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
    };
    UserDefault::setShowToolTips(false);
    sendToolTip(button);
    QVERIFY(!QToolTip::isVisible());
    UserDefault::setShowToolTips(true);
    sendToolTip(window);
    QVERIFY(!QToolTip::isVisible());
    sendToolTip(button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("button tip"));
    QToolTip::hideText();
    delete button;
}

// Closing hides the window immediately, while the cleanup has to be done by the time the event
// loop ends. That is checked in three steps: inside the close, by the loop's return value and
// after the loop.
void TestMainWindowOverlays::closeEndsTheLoopAfterTheCleanup()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(manager->openProjects().isEmpty());
    QVERIFY(!manager->cleanupDone());
    QEventLoop loop;
    bool hiddenAtOnce = false;
    // The close is queued so that it happens while the loop is running; before exec() there would
    // be no loop to end.
    QTimer::singleShot(0, window, [&] {
        window->close();
        hiddenAtOnce = window->isHidden();
    });
    // The time limit ends the loop with 1, so a close that does not end it fails the comparison
    // with 0 instead of hanging the run.
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(hiddenAtOnce);
    QVERIFY(manager->cleanupDone());
    QVERIFY(window->isHidden());
}

QTEST_MAIN(TestMainWindowOverlays)
#include "tst_mainwindowoverlays.moc"
