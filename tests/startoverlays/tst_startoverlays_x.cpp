/*
 * Runs the panels inside the real main window on an X server and compares grabbed pixels as well
 * as widget states. Each test brings up an overlay through the window or DocumentManager, reaches
 * the panel through the content's innerWidget(), and waits for it to come to rest before measuring
 * or grabbing. All tests share one window, so cleanup() closes the overlay after each of them. The
 * update tests also give Updater their own driver and take it back at the end.
 */
#include "LocalHttpServer.h"
#include "UpdateStandIn.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "online/ProductUpdater.h"
#include "platform/Updater.h"
#include "startscreen/GoogleAnalyticsOverlayWidget.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QtTest>

#include <memory>

namespace {

// The cast gives null if DocumentManager holds some other kind of window; the tests count on a
// MainWindow.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// A common format without alpha, so that comparing two grabs compares just size and colours.
QImage grabOf(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Without an overlay the cast gives null and only the wait remains, which ends at once if the host
// is already hidden. qWaitFor() keeps the event loop running, so a closing animation can finish.
void closeShownOverlay()
{
    MainWindow *window = mainWindow();
    if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent()))
        content->onCloseOverlay();
    QVERIFY2(QTest::qWaitFor([window] { return window->overlayHost()->isHidden(); }, 30000),
             "the overlay is still shown after its close");
}

} // namespace

// The start-screen panels over the real window on an X server.
class TestStartOverlaysX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void consentAtTheStart();
    void updateOverlayFollowsTheSteps();
    void updatePanelRestsCentredWhenItGrows();
    void permissionPanelShowsItsAnimation();

private:
    LocalHttpServer mServer;
    std::unique_ptr<UpdateStandIn> mDriver;
};

void TestStartOverlaysX::initTestCase()
{
    // Skipping in initTestCase() skips all tests of the class, so on another platform the
    // catalogue and the window are not even set up.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    // The server has to be serving before its address is taken. From then on the product updater's
    // requests have the local server as their base.
    QVERIFY(mServer.startServing());
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    MainWindow *window = mainWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Cuts all connections from the quit signal to the window, so that a quit request from a panel
    // can't close the window that the other tests still need.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

void TestStartOverlaysX::cleanup()
{
    // Runs after failed tests too. A failed check leaves its test early, and the overlay it had
    // open would otherwise stand in the way of the next one.
    closeShownOverlay();
}

void TestStartOverlaysX::consentAtTheStart()
{
    MainWindow *window = mainWindow();
    // Without stored consent the start has to bring up the consent panel. It must be cleared
    // before the switch, which is what leads to the panel.
    UserDefault::setGoogleAnalyticsAllowed(false);
    window->switchToNewProjectMode(true);
    QTRY_VERIFY_WITH_TIMEOUT(window->currentOverlayContent(), 5000);
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), OverlayIdentifier::GoogleAnalytics);
    auto *consent = qobject_cast<GoogleAnalyticsOverlayWidget *>(content->innerWidget());
    QVERIFY(consent);
    QTRY_VERIFY(consent->agreeLabel()->isVisible());
    // Waits out the slide-in with 50 ms to spare, so the grab below shows the button at rest.
    QTest::qWait(StartScreenOverlayWidget::animationDuration + 50);
    QCOMPARE(consent->nextButton()->text(), QStringLiteral("Quit Application"));
    // The reference for the two comparisons below: with the box on the button must look different,
    // and with it off again it must be the same, pixel for pixel.
    const QImage quit = grabOf(consent->nextButton());

    QTest::mouseClick(consent->agreeLabel(), Qt::LeftButton);
    QVERIFY(consent->agreeBox()->isChecked());
    QCOMPARE(consent->nextButton()->text(), QStringLiteral("Next"));
    QTRY_VERIFY(grabOf(consent->nextButton()) != quit);
    QTest::mouseClick(consent->agreeLabel(), Qt::LeftButton);
    QVERIFY(!consent->agreeBox()->isChecked());
    QTRY_COMPARE(grabOf(consent->nextButton()), quit);
    // The third click leaves the box on, so the next button accepts. The stored setting, cleared
    // at the start, must then be true.
    QTest::mouseClick(consent->agreeLabel(), Qt::LeftButton);

    QTest::mouseClick(consent->nextButton(), Qt::LeftButton);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    QVERIFY(UserDefault::googleAnalyticsAllowed());
}

void TestStartOverlaysX::updateOverlayFollowsTheSteps()
{
    MainWindow *window = mainWindow();
    mDriver = std::make_unique<UpdateStandIn>();
    Updater::instance()->setCurrentUpdate(mDriver.get());
    // The step is set before the overlay opens, so the first state it shows is already "checking".
    mDriver->setUpdateStep(BasicUpdateDriver::Checking);
    DocumentManager::instance()->showUpdateGUI();
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    auto *overlay = qobject_cast<UpdateAvailableOverlayWidget *>(content->innerWidget());
    QVERIFY(overlay);
    // The texts stay empty until the overlay has slid in, so visibility alone would not be enough
    // to wait for.
    QTRY_VERIFY(overlay->statusLabel()->isVisible() && !overlay->statusLabel()->text().isEmpty());
    QVERIFY(!overlay->titleLabel()->isVisible());
    QVERIFY(overlay->progressBar()->isVisible());

    mDriver->setUpdateStep(BasicUpdateDriver::Downloading);
    mDriver->report(512, 1024);
    QTRY_COMPARE(overlay->progressBar()->value(), 50);
    QCOMPARE(overlay->progressBar()->maximum(), 100);
    QTest::qWait(50);
    // The bar's filled half differs from its empty half.
    const QImage bar = grabOf(overlay->progressBar());
    // At 50 percent the filled part ends in the middle. The samples lie on either side of it: in a
    // bar 400 wide at x = 100 and x = 300, both at half height.
    const int y = bar.height() / 2;
    QVERIFY(bar.pixelColor(bar.width() / 4, y) != bar.pixelColor(bar.width() * 3 / 4, y));

    const QImage downloading = grabOf(overlay);
    mDriver->setUpdateStep(BasicUpdateDriver::ExtractingFinished);
    QTRY_VERIFY(overlay->installButton()->isVisible());
    QCOMPARE(overlay->closeButton()->text(), QStringLiteral("Install later"));
    QVERIFY(!overlay->progressBar()->isVisible());
    QTest::qWait(50);
    // Kept to compare with the same button once it offers the restart.
    const QImage ready = grabOf(overlay->installButton());
    QVERIFY(ready.size() != downloading.size() || grabOf(overlay) != downloading);

    mDriver->setUpdateStep(BasicUpdateDriver::InstallerFinished);
    QTRY_VERIFY(!overlay->closeButton()->isVisible());
    QCOMPARE(overlay->installButton()->text(), QStringLiteral("Restart software"));
    QTest::qWait(50);
    QVERIFY(grabOf(overlay->installButton()) != ready);

    // Back to the ready step to install with the mouse.
    mDriver->setUpdateStep(BasicUpdateDriver::ExtractingFinished);
    QTRY_COMPARE(overlay->installButton()->text(), QStringLiteral("Install Update"));
    QTRY_VERIFY(overlay->installButton()->isVisible());
    QTest::mouseClick(overlay->installButton(), Qt::LeftButton);
    // Read straight after the click, before the wait below lets the overlay close; the overlay is
    // not touched after that.
    QVERIFY(overlay->shouldInstallUpdate());
    QTRY_VERIFY(window->overlayHost()->isHidden());
    // The driver itself lives on in mDriver until the next update test replaces it, so Updater is
    // made to let go of it first.
    Updater::instance()->setCurrentUpdate(nullptr);
}

void TestStartOverlaysX::updatePanelRestsCentredWhenItGrows()
{
    // The panel is placed while its texts are short; when they arrive it grows and must rest in
    // the middle again, with the host's close button on its corner.
    MainWindow *window = mainWindow();
    mDriver = std::make_unique<UpdateStandIn>();
    Updater::instance()->setCurrentUpdate(mDriver.get());
    mDriver->setUpdateStep(BasicUpdateDriver::Checking);
    DocumentManager::instance()->showUpdateGUI();
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    StartScreenOverlayWidget *host = window->overlayHost();
    QTRY_VERIFY(host->closeButton()->isVisible());
    // Measured only once the close button shows, that is, with the panel in place, so that a later
    // change of size comes from the new texts.
    const QSize before = content->size();
    mDriver->setUpdateStep(BasicUpdateDriver::NoUpdateAvailable);
    QTRY_VERIFY(content->size() != before);
    // QRect::right() is the last column inside, hence the extra -1. In a host 1200 wide, a panel
    // at 400 with width 400 has right() 799 and 1200 - 799 - 1 = 400 left over, a difference of 0.
    // An odd remainder can't be split evenly, so 1 is allowed; the close button must meet the
    // corner exactly.
    const auto centred = [&] {
        const QRect panel = content->geometry();
        const QRect close = host->closeButton()->geometry();
        return qAbs(panel.left() - (host->width() - panel.right() - 1)) <= 1
               && qAbs(panel.top() - (host->height() - panel.bottom() - 1)) <= 1 && close.right() == panel.right()
               && close.top() == panel.top();
    };
    QTRY_VERIFY2(centred(), qPrintable(QStringLiteral("panel %1,%2 %3x%4 in %5x%6")
                                           .arg(content->x()).arg(content->y()).arg(content->width())
                                           .arg(content->height()).arg(host->width()).arg(host->height())));
    // The host paints the close button where it now lies.
    QTest::qWait(50);
    const QImage shown = grabOf(host).copy(host->closeButton()->geometry());
    bool drawn = false;
    // One pixel that differs from the first is enough to show that the area is not a plain
    // surface, and both loops stop there.
    for (int y = 0; y < shown.height() && !drawn; ++y) {
        for (int x = 0; x < shown.width() && !drawn; ++x)
            drawn = shown.pixel(x, y) != shown.pixel(0, 0);
    }
    QVERIFY(drawn);
    Updater::instance()->setCurrentUpdate(nullptr);
}

void TestStartOverlaysX::permissionPanelShowsItsAnimation()
{
    MainWindow *window = mainWindow();
    // The call can close as well as show. It shows the panel here because cleanup() has closed the
    // overlay of the test before.
    window->closeOrShowSettingsPreferencesOverlay();
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    auto *panel = qobject_cast<SystemPreferencesOverlayWidget *>(content->innerWidget());
    QVERIFY(panel);
    QTRY_VERIFY(window->overlayHost()->closeButton()->isVisible());
    QLabel *gif = panel->animationLabel();
    QVERIFY(gif->isVisible());
    const QImage host = grabOf(window->overlayHost());
    // The grab is measured in device pixels and the widget's position in logical ones. At a ratio
    // of 2, a centre at x = 300 is found at column 600.
    const double ratio = host.devicePixelRatio();
    const QPoint centre = gif->mapTo(window->overlayHost(), gif->rect().center());
    const QColor shown = host.pixelColor(int(centre.x() * ratio), int(centre.y() * ratio));
    // A point near the host's corner, away from the centred panel, stands for the background. The
    // animation's middle must differ from it by more than 40 of 255 grey levels.
    const QColor backdrop = host.pixelColor(5, 5);
    QVERIFY2(qAbs(qGray(shown.rgb()) - qGray(backdrop.rgb())) > 40, qPrintable(shown.name() + " " + backdrop.name()));
    QCOMPARE(panel->movie()->state(), QMovie::Running);
}

QTEST_MAIN(TestStartOverlaysX)
#include "tst_startoverlays_x.moc"
