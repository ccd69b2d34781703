/*
 * Carries out one update through the real main window with mouse clicks, from the About menu to
 * the overlay's install button. initTestCase() prepares the process, the local server and a
 * visible window whose start screen is gone; the single test then serves an image and a feed,
 * clicks its way through, and compares the installed tree and the relaunch codes. Clicks and
 * drawing are handled by the event loop, so each stage is polled until it is reached before the
 * next click. It needs an X server and xorriso and is skipped without them.
 */
#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "online/ProductUpdater.h"
#include "platform/BasicUpdateDriver.h"
#include "platform/PlatformAnswers.h"
#include "platform/Updater.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The cast gives null if the manager's window is missing or of another class.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

} // namespace

// "Check for Update..." as a user meets it: the About menu of the real window, the update overlay
// offering the installation, and its install button replacing the installed tree.
class TestUpdaterX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void checkFromTheMenuAndInstall();

private:
    // Serves as TMPDIR and also holds the image, the mount root and the installed tree, so all of
    // it goes away with the test object.
    QTemporaryDir mDir;
    LocalHttpServer mServer;
    QList<int> mRelaunches;
};

void TestUpdaterX::initTestCase()
{
    // A skip in initTestCase() makes Qt Test skip the test function as well, so it needs no such
    // guard of its own.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    if (!hasXorriso())
        QSKIP("xorriso is not installed");
    QVERIFY(mDir.isValid());
    qputenv("TMPDIR", QFile::encodeName(mDir.path()));
    // The version comes from the build and must be below the 99.0.0 that the feed offers.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(mServer.startServing());
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
    // Only the two paths are simulated. Platform and architecture stay those of the machine, which
    // is why the feed below asks PlatformAnswers for its os word.
    PlatformAnswers::current().bundlePath = mDir.filePath(QStringLiteral("opt/Tessaravond"));
    PlatformAnswers::current().mountRoot = mDir.filePath(QStringLiteral("volumes"));
    // Records the code and reports success, so the test process carries on where the application
    // would restart.
    BasicUpdateDriver::setRelaunchFunction([this](int code) {
        mRelaunches.append(code);
        return true;
    });
    MainWindow *window = mainWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The null slot cuts every connection from this signal to the window, so a request to quit no
    // longer reaches it.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    // The menu bar is enabled only once the start screen has really gone, because the test begins
    // with a click on that bar.
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());
    DocumentManager::instance()->setMenuBarEnabled(true);
}

void TestUpdaterX::checkFromTheMenuAndInstall()
{
    // A newer build for this machine, served from 127.0.0.1.
    const QString content = mDir.filePath(QStringLiteral("content"));
    QVERIFY(writeFileMakingFolders(content + QStringLiteral("/Tessaravond.app/bin/tessaravond"), "new program\n"));
    const QString image = mDir.filePath(QStringLiteral("image.dmg"));
    QVERIFY(makeDiskImage(content, image));
    const QByteArray bytes = fileBytes(image);
    LocalHttpServer::Route imageRoute;
    imageRoute.body = bytes;
    mServer.setRoute(QStringLiteral("/files/Tessaravond-99.0.0.dmg"), imageRoute);
    LocalHttpServer::Route feed;
    // The first platform word becomes the os of the enclosure, so the offer fits whichever machine
    // runs the test. The entry names no minimum system version, and its md5 is computed from the
    // very bytes that are served.
    feed.body = "<?xml version=\"1.0\"?><rss><channel><item><title>Release</title><version>99.0.0</version>"
                "<enclosure os=\"" + PlatformAnswers::readPlatformWords().value(0).toUtf8() + "\" url=\""
                + mServer.url(QStringLiteral("/files/Tessaravond-99.0.0.dmg")).toUtf8() + "\" md5=\""
                + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + "\"/></item></channel></rss>";
    mServer.setRoute(QStringLiteral("/updates/appcast_mac.xml"), feed);
    // The same path as the simulated bundle path, so this old program is the one the update must
    // replace.
    const QString installed = mDir.filePath(QStringLiteral("opt/Tessaravond"));
    QVERIFY(writeFileMakingFolders(installed + QStringLiteral("/bin/tessaravond"), "old program\n"));

    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QMenuBar *bar = manager->menuBar();
    QAction *aboutTitle = nullptr;
    // The title is found by the menu it opens and not by its text.
    for (QAction *action : bar->actions()) {
        if (action->menu() == manager->aboutMenu())
            aboutTitle = action;
    }
    QVERIFY(aboutTitle);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(aboutTitle).center());
    // The popup opens from the event loop. The cast is there because QCOMPARE wants both sides to
    // have the same type.
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(manager->aboutMenu()));
    QAction *check = nullptr;
    for (QAction *action : manager->aboutMenu()->actions()) {
        if (action->text() == QLatin1String("Check for Update..."))
            check = action;
    }
    QVERIFY(check);
    // The reference picture without the overlay. The open menu is a window of its own and so does
    // not appear in it.
    const QImage bare = window->grab().toImage();
    QTest::mouseClick(manager->aboutMenu(), Qt::LeftButton, Qt::NoModifier,
                      manager->aboutMenu()->actionGeometry(check).center());

    // The overlay is there at once, while the check runs.
    QTRY_VERIFY(window->currentOverlayContent());
    // Fetched once the overlay is there. The same driver is then followed to the end, so the
    // Updater must keep it.
    BasicUpdateDriver *driver = Updater::instance()->currentUpdate();
    QVERIFY(driver);
    QTRY_COMPARE_WITH_TIMEOUT(driver->currentStep(), BasicUpdateDriver::ExtractingFinished, 30000);

    // The unpacked update is offered; the overlay shows its install button.
    QAbstractButton *install = nullptr;
    // The search is repeated on each try, because the button may not exist yet; while it is null,
    // isVisible() is not called.
    QTRY_VERIFY_WITH_TIMEOUT((install = window->findChild<QAbstractButton *>(
                                  QStringLiteral("UpdateAvailableOverlayWidgetInstallButton")))
                                 && install->isVisible(),
                             8000);
    // Drawn once the overlay's show has got far enough, however long a busy machine takes.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // A visible button may not be painted yet. The window must differ from the reference
            // picture, and so must the button's own rectangle, since a change elsewhere would not
            // show that the button can be seen.
            const QImage offered = window->grab().toImage();
            const QRect buttonPlace(install->mapTo(window, QPoint(0, 0)), install->size());
            return offered != bare && offered.copy(buttonPlace) != bare.copy(buttonPlace);
        }(),
        10000);
    QTest::mouseClick(install, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(driver->currentStep(), BasicUpdateDriver::InstallerFinished, 30000);
    QCOMPARE(fileBytes(installed + QStringLiteral("/bin/tessaravond")), QByteArray("new program\n"));
    // Exactly one restart request, with the application's restart code, must follow the click.
    QCOMPARE(mRelaunches, QList<int>{ApplicationDefault::applicationRestartCode()});
}

QTEST_MAIN(TestUpdaterX)
#include "tst_updater_x.moc"
