/*
 * Drives the real main window through its start screen with menu triggers, mouse clicks and grabs,
 * and reads the outcome from page steps, widget positions, menu state and sampled pixels. The
 * tests share one window and one document manager, and Qt Test runs them in declaration order, so
 * the state one leaves is the state the next begins with. The first walks the start page until a
 * project exists, the second slides the start screen over that project, the third cancels back to
 * it, and the last starts again with the consent withdrawn. Slide and web page work
 * asynchronously, which is why many checks poll.
 */
#include "StartPageDriver.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "startscreen/GoogleAnalyticsOverlayWidget.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBarCartButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Far from the start screen's bright ground (0xf0, 0xef, 0xf0): the blue channels alone differ by
// 200, so near() cannot take one for the other.
const QColor workspaceColour(200, 120, 40);

// Each channel may be off by the tolerance on its own, and alpha is ignored. With the default of
// 12, (200, 120, 40) matches (212, 108, 40) but not (213, 120, 40).
bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the colour inside the rectangle of the grab.
int countNear(const QImage &image, const QRect &rect, const QColor &colour)
{
    int found = 0;
    // Clipping keeps pixelColor() inside the image. A rectangle wholly outside gives an empty
    // area, the loops do not run and the count is 0.
    const QRect area = rect.intersected(image.rect());
    // One pixel in nine is tested, so the result counts samples, not pixels: an area of 300 by 300
    // gives at most 100 * 100 = 10000. The thresholds at the callers are in this unit.
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            if (near(image.pixelColor(x, y), colour))
                ++found;
        }
    }
    return found;
}

} // namespace

// The start screen as a user meets it in the real window: it slides over an open project, hides
// the workspace behind its own background, keeps the menus off, and its corner's "Cancel" brings
// the project back; at the first start it asks for the consent.
class TestStartScreenX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Has to stay ahead of the others: it requires that no project is active yet, and it makes the
    // project that the next two need.
    void firstStartReachesTheWorkspace();
    void newProjectCoversTheOpenWorkspace();
    void cancelInTheCornerReturnsToTheProject();
    void consentAtTheFirstStart();

private:
    QAction *newProjectAction() const;
    StartScreenWidget *slideIn();

    // The window's stack becomes the parent of this widget; the guarded pointer turns null by
    // itself when the stack deletes it.
    QPointer<QWidget> mPlain;
};

void TestStartScreenX::initTestCase()
{
    // A skip in initTestCase() skips all the test functions too, so on other platforms none of
    // them runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // The hints a new project may bring would lie over what is checked here.
    UserDefault::setShowManualModeHint(false);
    UserDefault::setShowAddToFavoritesHint(false);
    UserDefault::setNoLayoutFoundHint(false);
    UserDefault::setShowAutoLayoutHint(false);
    MainWindow *window = mainWindow();
    // The pixel checks compare with fixed numbers of samples, so the window needs a known size
    // that leaves the sampled areas large enough.
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

// Finds the entry by its visible text. If the text changes or is translated, the result is
// nullptr, which slideIn() reports as its own failure.
QAction *TestStartScreenX::newProjectAction() const
{
    for (QAction *action : DocumentManager::instance()->fileMenu()->actions()) {
        if (action->text() == QLatin1String("New Project..."))
            return action;
    }
    return nullptr;
}

// Opens the start screen through the menu entry, as a user does. Returns nullptr when the entry is
// missing or the screen does not arrive in time, so the result must be checked before use.
StartScreenWidget *TestStartScreenX::slideIn()
{
    MainWindow *window = mainWindow();
    QAction *action = newProjectAction();
    if (!action)
        return nullptr;
    action->trigger();
    StartScreenWidget *screen = window->startScreenWidget();
    // Arrival takes both: the slide has ended at the parent's origin and a page is set. The wait
    // keeps the event loop running, without which neither would make progress.
    if (!QTest::qWaitFor([&] { return screen->pos() == QPoint(0, 0) && screen->currentPage(); }, 10000))
        return nullptr;
    return screen;
}

void TestStartScreenX::firstStartReachesTheWorkspace()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(!manager->activeProject());
    // With the consent already given, the start leads straight to the start page;
    // consentAtTheFirstStart() sets false here and meets the overlay instead.
    UserDefault::setGoogleAnalyticsAllowed(true);
    window->switchToNewProjectMode(true);
    StartScreenWidget *screen = window->startScreenWidget();
    QTRY_COMPARE(screen->pos(), QPoint(0, 0));
    QTRY_VERIFY(screen->currentPage());
    QVERIFY(qobject_cast<StartScreenWebviewPage *>(screen->currentPage()));
    QVERIFY(!manager->projectMenu()->isEnabled());
    // At the first start the corner offers the cart.
    auto *cart = screen->navigationWidget()->findChild<ToolBarCartButton *>(QStringLiteral("FullScreenStartScreenCartButton"));
    QVERIFY(cart);
    QTRY_VERIFY(cart->isVisible());

    auto *page = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
    QVERIFY(StartPageDriver::waitForStartPage(page));
    // The layers and the channel reached the page's own scripts.
    for (const QString &name : {QStringLiteral("dataLayer"), QStringLiteral("settingsLayer"),
                                QStringLiteral("qt.webChannelTransport")})
        QCOMPARE(StartPageDriver::evaluate(page, QStringLiteral("typeof ") + name).toString(), QStringLiteral("object"));
    NavigationTitleBar *titleBar = screen->navigationWidget()->titleBar();
    QCOMPARE(titleBar->headlineText(), page->title());
    QCOMPARE(page->currentStep(), 0);
    // The first step of the first page has nowhere to go back to.
    QVERIFY(!titleBar->backButton()->isVisible());
    const QImage overview = page->webView()->grab().toImage();
    // Counts as countNear() steps, rounded up: a width of 1200 gives 401 columns where 400 are
    // visited, 1201 gives exactly 401. The total is thus never below the real number of samples.
    const int samples = (overview.width() / 3 + 1) * (overview.height() / 3 + 1);
    // Pixel (1, 1) is taken as the background; if 95 of 100 samples or more look like it, the page
    // counts as blank.
    QVERIFY2(countNear(overview, overview.rect(), overview.pixelColor(1, 1)) < samples * 95 / 100,
             "the start page draws nothing");

    QVERIFY(StartPageDriver::clickTile(page, QStringLiteral("books")));
    // The page's own scripts handle the click, so the step number follows later. It is awaited
    // before the next tile is clicked, because that tile belongs to the next step.
    QTRY_COMPARE(page->currentStep(), 1);
    QCOMPARE(page->marketingTypeKey(), QStringLiteral("books"));
    QTRY_COMPARE(titleBar->headlineText(), QCoreApplication::translate("StartScreenWebviewPage", "Product Category"));
    // Back past the first step goes one step back inside the page, which stays.
    QTRY_VERIFY(titleBar->backButton()->isVisible());
    QTest::mouseClick(titleBar->backButton(), Qt::LeftButton);
    QTRY_COMPARE(page->currentStep(), 0);
    QCOMPARE(screen->currentPage(), page);
    QTRY_COMPARE(titleBar->headlineText(), QCoreApplication::translate("StartScreenWebviewPage", "Product Overview"));
    QVERIFY(StartPageDriver::clickTile(page, QStringLiteral("books")));
    QTRY_COMPARE(page->currentStep(), 1);
    QVERIFY(StartPageDriver::clickTile(page, QStringLiteral("premium")));
    QTRY_COMPARE(page->currentStep(), 2);
    QVERIFY(!page->rightButton()->isVisible());
    QVERIFY(StartPageDriver::clickTile(page, QStringLiteral("book_a4")));
    QTRY_COMPARE(page->currentStep(), 3);
    // At the options the right button hands the selection in; the page asks about the filling.
    QTRY_VERIFY(page->rightButton()->isVisible() && page->rightButton()->isEnabled());
    QCOMPARE(page->rightButton()->text(), QCoreApplication::translate("StartScreenWebviewPage", "Jetzt gestalten"));
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    // Checked without polling: the click itself has to disable the button. A polled check would
    // hide a gap in which a second click could hand the selection in again.
    QVERIFY(!page->rightButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 4, 5000);
    QVERIFY(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 5000);
    Project *project = manager->activeProject();
    QVERIFY(project);
    // The key of the tile clicked above must come out as the product id, which ties the choice in
    // the page to the project that was made.
    QCOMPARE(project->product()->productId(), QStringLiteral("book_a4"));
    QCOMPARE(window->projectWidgetStack()->currentWidget(), manager->drawingProjectWidget(project));
    QVERIFY(manager->projectMenu()->isEnabled());
    QTRY_VERIFY(window->overlayHost()->isHidden());
}

// Counts a marker colour before and after the slide. The first count proves that the sampling
// finds the colour, so the zero afterwards means covered and not merely missed.
void TestStartScreenX::newProjectCoversTheOpenWorkspace()
{
    MainWindow *window = mainWindow();
    // A workspace of one colour behind the start screen: any of it that shows is seen at once.
    mPlain = new QWidget;
    // A plain child widget does not paint its palette's window colour unless this is set; the
    // marker colour would not appear in the grab.
    mPlain->setAutoFillBackground(true);
    QPalette palette = mPlain->palette();
    palette.setColor(QPalette::Window, workspaceColour);
    mPlain->setPalette(palette);
    window->projectWidgetStack()->addWidget(mPlain);
    window->projectWidgetStack()->setCurrentWidget(mPlain);
    QCoreApplication::processEvents();
    // Mapped into window coordinates, because the grab is taken of the whole window.
    const QRect stackRect(window->projectWidgetStack()->mapTo(window, QPoint(0, 0)),
                          window->projectWidgetStack()->size());
    QImage before = window->grab().toImage();
    QVERIFY(countNear(before, stackRect, workspaceColour) > 1000);

    QVERIFY(DocumentManager::instance()->projectMenu()->isEnabled());
    StartScreenWidget *screen = slideIn();
    QVERIFY(screen);
    QVERIFY(qobject_cast<StartScreenWebviewPage *>(screen->currentPage()));
    QVERIFY(!DocumentManager::instance()->projectMenu()->isEnabled());
    // slideIn() returns as soon as position and page are right; the pause gives outstanding paints
    // time to reach the screen before the grab.
    QTest::qWait(100);

    const QImage shown = window->grab().toImage();
    const QRect screenRect(screen->mapTo(window, QPoint(0, 0)), screen->size());
    // The middle of the workspace must lie under the start screen, or the zero count would speak
    // of a region that never held the colour.
    QVERIFY(screenRect.contains(stackRect.center()));
    QCOMPARE(countNear(shown, screenRect, workspaceColour), 0);
    // Where the page draws nothing of its own, the bright start-screen ground shows.
    const QColor bright(0xf0, 0xef, 0xf0);
    QVERIFY2(countNear(shown, screenRect, bright) > 200, "no start-screen background in the grab");
}

void TestStartScreenX::cancelInTheCornerReturnsToTheProject()
{
    MainWindow *window = mainWindow();
    StartScreenWidget *screen = window->startScreenWidget();
    // Normally the previous test leaves the start screen open; otherwise it is slid in here, which
    // still needs an active project.
    if (!window->isStartScreenVisible())
        QVERIFY(slideIn());
    Project *project = DocumentManager::instance()->activeProject();
    QVERIFY(project);
    auto *cancel = screen->navigationWidget()->findChild<SecondaryButton *>(
        QStringLiteral("FullScreenStartScreenCancelButton"));
    QVERIFY(cancel);
    QTRY_VERIFY(cancel->isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 10000);
    // Away means parked at the parent's lower edge. QRect::bottom() is top + height - 1, so under
    // a parent 760 high the screen rests at y = 759.
    QCOMPARE(screen->pos(), QPoint(0, screen->parentWidget()->rect().bottom()));
    // The same object must still be active, and the count of one below shows that the cancelled
    // start left no second project behind.
    QCOMPARE(DocumentManager::instance()->activeProject(), project);
    QVERIFY(DocumentManager::instance()->projectMenu()->isEnabled());
    QCOMPARE(DocumentManager::instance()->openProjects().size(), 1);
}

void TestStartScreenX::consentAtTheFirstStart()
{
    MainWindow *window = mainWindow();
    // Begins from a hidden start screen whatever came before, so that the switch below is a fresh
    // start.
    window->hideStartScreenWidget();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 10000);
    UserDefault::setGoogleAnalyticsAllowed(false);
    window->switchToNewProjectMode(true);
    QTRY_VERIFY_WITH_TIMEOUT(window->currentOverlayContent(), 10000);
    // The overlay has two layers: an outer frame that carries the id and an inner widget with the
    // box and the button. Each cast is verified before use, so a wrong type fails the test instead
    // of crashing it.
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), QStringLiteral("google-analytics"));
    auto *consent = qobject_cast<GoogleAnalyticsOverlayWidget *>(content->innerWidget());
    QVERIFY(consent);
    QTRY_VERIFY(consent->agreeBox()->isVisible());
    QTest::mouseClick(consent->agreeBox(), Qt::LeftButton);
    QVERIFY(consent->agreeBox()->isChecked());
    QTest::mouseClick(consent->nextButton(), Qt::LeftButton);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    // The value was set to false before this start, so true comes from ticking the box and going
    // on.
    QVERIFY(UserDefault::googleAnalyticsAllowed());
    // The start screen stays on its first page for the user to go on.
    QVERIFY(window->isStartScreenVisible());
    QVERIFY(window->startScreenWidget()->currentPage());
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStartScreenX)
#include "tst_startscreen_x.moc"
