/*
 * Checks the start of the program in two ways. Some tests call the DocumentManager, the splash
 * screens and the settings directly in this process; others run this same executable again as a
 * child, which goes through one whole DocumentManager::run() and reports on standard output.
 * runChild() passes its wishes in environment variables, main() sees kChildMode and turns to
 * runStartChild(), and ChildRun reads the tab-separated lines back. A local server or a closed
 * port takes the place of the update servers. The tests in this process share one DocumentManager,
 * and the system check runs last because the quit it causes stays with the application.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "online/ExternalLinkLoader.h"
#include "online/NewsPageLoader.h"
#include "online/ProductUpdater.h"
#include "online/VersionCheckLoader.h"
#include "platform/PlatformInfo.h"
#include "sources/FlickrLogin.h"
#include "widgets/panels/ChangePresetsWidget.h"
#include "order/PrestaHandler.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/ShutdownSplashScreen.h"
#include "widgets/workspace/SplashScreen.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Set by runChild() and read by the child. For the mode, click and theme pack variables it is
// enough to be set; the values of base, file, export folder and time-out are used.
const char* const kChildMode = "APPSTART_CHILD";
const char* const kChildBase = "APPSTART_BASE";
const char* const kChildFile = "APPSTART_FILE";
const char* const kChildExport = "APPSTART_EXPORT";
const char* const kChildClick = "APPSTART_CLICK";
const char* const kChildThemePackEdition = "APPSTART_THEMEPACK_EDITION";
const char* const kChildTransferTimeout = "APPSTART_TRANSFER_TIMEOUT";

// The steps in the order the start must name them; the tests compare whole lists, so a missing,
// repeated or swapped step fails. "Loading ThemePacks..." is not among them, being the text the
// label already has when the splash screen is made.
const QStringList kStatusTexts = {
    QStringLiteral("Cleanup Temp Files..."),        QStringLiteral("Loading Holidays..."),
    QStringLiteral("Loading allowed Versions..."),  QStringLiteral("Loading Links..."),
    QStringLiteral("Loading Enhancement values..."), QStringLiteral("Loading Product Updates..."),
    QStringLiteral("Checking for finished Orders..."), QStringLiteral("Loading Webview Config..."),
};

bool onRealDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether the label's part of a grab of the splash screen carries drawn text: pixels there that
// the background picture does not have.
bool labelRegionShowsText(SplashScreen* splash, QLabel* label)
{
    // Both pictures get the same format and size, so pixels at the same place can be compared.
    const QImage grab = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plain =
        splash->customPixmap().toImage().convertToFormat(QImage::Format_RGB32).scaled(grab.size());
    // Label geometry is in logical pixels and the grab in device pixels: at a ratio of 2, a label
    // at (5, 11) with a width of 250 starts at (10, 22) and is 500 wide. The cut with the grab's
    // rectangle keeps the loops inside the image; an empty region runs no loop and counts as no
    // text.
    const double ratio = grab.devicePixelRatio();
    const QRect region = QRect(label->geometry().topLeft() * ratio, label->size() * ratio) & grab.rect();
    int differing = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor a = grab.pixelColor(x, y);
            const QColor b = plain.pixelColor(x, y);
            // The three channel differences are added: 20 in each gives 60 and passes for the
            // picture, 40 in each gives 120 and counts as text.
            if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 90)
                ++differing;
        }
    }
    // A few stray pixels, as scaling can leave them, are not enough.
    return differing > 20;
}

// The child: one real start of the program against the given server, reported line by line on
// standard output.
class StartObserver : public QObject
{
public:
    // Texts the label had at its paint events, with direct repeats dropped.
    QStringList painted;
    // Texts found by the timer. Short-lived ones can be missing, as the timer runs between the
    // steps.
    QStringList polled;
    int windowShows = 0;
    // Which loaders had answered when the window first showed.
    QString loadersAtShow;
    bool clickWanted = false;
    bool clicked = false;
    bool hiddenAfterClick = false;

    // Installed on the application, so it sees the events of all its objects; it returns false
    // throughout and holds none of them back.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events can come before DocumentManager::run() has set up the manager, and they are let
        // through unseen.
        DocumentManager* manager = DocumentManager::isInitialized() ? DocumentManager::instance() : nullptr;
        if (!manager)
            return false;
        // The counter stands last in the condition, so it grows just for shows of the main window,
        // and the loaders are asked at the first one alone: version check, links, news.
        if (event->type() == QEvent::Show && watched == manager->mainWindow() && ++windowShows == 1) {
            loadersAtShow = QStringLiteral("%1\t%2\t%3")
                                .arg(int(VersionCheckLoader::instance()->isReady()))
                                .arg(int(ExternalLinkLoader::instance()->isReady()))
                                .arg(int(NewsPageLoader::instance()->isReady()));
        }
        SplashScreen* splash = manager->splashScreen();
        // The splash screen is gone later in the start, so its pointer is tested before the label
        // is asked for.
        if (event->type() == QEvent::Paint && splash && watched == splash->statusLabel()) {
            const QString text = splash->statusLabel()->text();
            if (painted.isEmpty() || painted.last() != text)
                painted << text;
        }
        return false;
    }

    // Reports each new status text once, with whether it can be seen and whether the start is
    // complete. The caller makes sure that the manager exists.
    void poll(QTextStream& out)
    {
        DocumentManager* manager = DocumentManager::instance();
        SplashScreen* splash = manager->splashScreen();
        if (!splash)
            return;
        const QString text = splash->statusLabel()->text();
        if (!polled.isEmpty() && polled.last() == text)
            return;
        polled << text;
        // A hidden splash screen reports 0 without being grabbed.
        const bool shows = splash->isVisible() && labelRegionShowsText(splash, splash->statusLabel());
        out << "polled\t" << text << "\t" << int(shows) << "\t" << int(manager->startCompleted()) << Qt::endl;
        if (clickWanted && !clicked && splash->isVisible()) {
            // Set before the click, so there is one click even if handling it comes back here.
            clicked = true;
            QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
            hiddenAfterClick = !splash->isVisible();
        }
    }
};

// Sets the stored values the start should change, runs the start under observation, then prints
// the end state. Its result becomes the exit code of the child process.
int runStartChild()
{
    QTextStream out(stdout);
    // The server address and the time-out have to stand before the start makes its requests. The
    // usual 400 ms keeps a run against a silent server short.
    ProductUpdater::setRequestBase(qEnvironmentVariable(kChildBase));
    ProductUpdater::setTransferTimeout(qEnvironmentVariableIsSet(kChildTransferTimeout)
                                           ? qEnvironmentVariableIntValue(kChildTransferTimeout)
                                           : 400);

    // What the start changes.
    UserDefault::setUserDefaultVersion(Version("5.4.9"));
    // The version stored above lies below 5.5.0, so the start upgrades the settings and turns this
    // zoom off.
    UserDefault::setTextEditZoom(true);
    UserDefault::instance()->_setInstagramToken(QStringLiteral("instagram-before"), true);
    FlickrLogin login;
    login.token = QStringLiteral("flickr-before");
    UserDefault::instance()->_setFlickrToken(login, true);
    // Connected after the logins above are stored, so those writes are not counted and the total
    // shows what the start itself signals.
    int tokenSignals = 0;
    QObject::connect(UserDefault::instance(), &UserDefault::instagramTokenChanged, [&] { ++tokenSignals; });
    QObject::connect(UserDefault::instance(), &UserDefault::flickrTokenChanged, [&] { ++tokenSignals; });

    qInstallMessageHandler(captureMessage);
    StartObserver observer;
    observer.clickWanted = qEnvironmentVariableIsSet(kChildClick);
    qApp->installEventFilter(&observer);
    QTimer poll;
    // An interval of 0 fires whenever the event loop has nothing else to do, which gives a look at
    // the texts between two steps.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (DocumentManager::isInitialized())
            observer.poll(out);
        // A box the start did not expect is reported and closed instead of waiting for a user.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            out << "modal\t" << box->windowTitle() << "\t" << box->text() << Qt::endl;
            // Closing it lets the start go on, and the modal line fails a test that expects none.
            box->reject();
        }
    });
    poll.start();
    // Once the window is there, a little longer, so a second third stage would show too.
    QTimer report;
    report.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Once fired, the single-shot timer is inactive again; without the armed mark the next
        // poll could start it a second time.
        if (observer.windowShows > 0 && !report.isActive() && !report.property("armed").toBool()) {
            report.setProperty("armed", true);
            report.start(1000);
        }
    });
    // exit, not quit: quit asks the window, which stays while a project is open.
    QObject::connect(&report, &QTimer::timeout, qApp, [] { QCoreApplication::exit(0); });
    // Below the 90 seconds runChild() waits, so a stuck event loop ends by itself with code 3 and
    // its lines still reach the test.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(3); });

    if (qEnvironmentVariableIsSet(kChildThemePackEdition))
        ApplicationDefault::overrideThemePackEditions(1, -1);
    const QString file = qEnvironmentVariable(kChildFile);
    // The same file three times, as in a|a|a: the queue has to keep it once and the start has to
    // open it once.
    const QString arguments = file.isEmpty() ? QString() : QStringList{file, file, file}.join(QLatin1Char('|'));
    const int code = DocumentManager::run(arguments, qEnvironmentVariable(kChildExport));
    poll.stop();

    // Printed when the run is over, since the filter that collects them has no stream.
    for (const QString& text : std::as_const(observer.painted))
        out << "painted\t" << text << Qt::endl;
    DocumentManager* manager = DocumentManager::instance();
    out << "shows\t" << observer.windowShows << Qt::endl;
    out << "loadersAtShow\t" << observer.loadersAtShow << Qt::endl;
    out << "products\t" << ProductManager::instance()->products().size() << Qt::endl;
    out << "completed\t" << int(manager->startCompleted()) << Qt::endl;
    out << "splashGone\t" << int(manager->splashScreen() == nullptr) << Qt::endl;
    out << "clicked\t" << int(observer.clicked) << "\t" << int(observer.hiddenAfterClick) << Qt::endl;
    out << "queue\t" << manager->fileOpenQueue().join(QLatin1Char('|')) << Qt::endl;
    int opened = 0;
    // A project without a file is passed over, and without a wanted file the count stays 0.
    for (Project* project : manager->openProjects())
        opened += int(!file.isEmpty() && project->dbFile() && project->dbFile()->filePath() == file);
    out << "opened\t" << opened << Qt::endl;
    out << "themePackOpen\t" << int(manager->themePack() != nullptr) << Qt::endl;
    out << "windowVisible\t" << int(manager->mainWindow() && manager->mainWindow()->isVisible()) << Qt::endl;
    {
        // Qt can call a message handler from several threads, so the log is read under its lock.
        QMutexLocker locker(&sLogMutex);
        out << "upgraded\t" << sLog.count(QStringLiteral("upgraded userDefaultVersion")) << Qt::endl;
    }
    out << "zoom\t" << int(UserDefault::textEditZoom()) << Qt::endl;
    out << "version\t" << UserDefault::userDefaultVersion().toString() << Qt::endl;
    out << "instagram\t" << UserDefault::instance()->_instagramToken() << Qt::endl;
    out << "flickr\t" << UserDefault::instance()->_flickrToken().token << Qt::endl;
    out << "tokenSignals\t" << tokenSignals << Qt::endl;
    out << "exit\t" << code << Qt::endl;
    return code;
}

struct ChildRun
{
    // Stays -1 for a child that crashed or had to be killed.
    int exitCode = -1;
    QStringList lines;

    // Takes the first line with this key and returns what follows: a line of clicked, 1 and 1
    // gives the list 1, 1. Without such a line the list is empty.
    QStringList fields(const QString& key) const
    {
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.first() == key)
                return parts.mid(1);
        }
        return {};
    }
    // A key without a line gives an empty text, the same as a line with an empty value.
    QString value(const QString& key) const { return fields(key).value(0); }
    // Keeps the rest of each line whole, tabs included, so a caller can split it further.
    QStringList all(const QString& key) const
    {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith(key + QLatin1Char('\t')))
                found << line.mid(key.size() + 1);
        }
        return found;
    }
};

} // namespace

// Qt Test runs the slots in the order they are declared here. The tests that need a real display
// skip themselves on other platforms.
class tst_ApplicationStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void argumentsLogTheSystemOnlyWithFiles_data();
    void argumentsLogTheSystemOnlyWithFiles();
    void settingsUpgrade_data();
    void settingsUpgrade();
    void menuBarHoldsTheMenusInOrder();
    void selectionChangesOfOnePassGiveOneNotification();
    void firstSaveTimerStaysOffWhenNoHintIsNeeded();
    void presetEditorIsOneWindow();

    void splashLabelsAndPicture();
    void splashStatusIsPaintedWithoutOtherEvents();
    void shutdownSplashFollowsItsPicture_data();
    void shutdownSplashFollowsItsPicture();
    void clicksOnTheSplashScreens();

    void startReachesTheWindowWhateverTheServers_data();
    void startReachesTheWindowWhateverTheServers();
    void stallingServerDoesNotHoldTheStart();
    void clickedSplashHidesAndTheStartGoesOn();
    void configurationExportNeverShowsTheWindow();
    void themePackEditionClosesAPackLeftWithoutProjects();
    void builtProgramEndsAtItsFirstMapWhenAsked_data();
    void builtProgramEndsAtItsFirstMapWhenAsked();
    // Last: the quit it checks for is kept by the application and ends later event loops.
    void systemCheckQuitsOnlyWhenIncompatible();

private:
    ChildRun runChild(const QString& base, const QHash<QString, QString>& extra = {});
    QString closedPortBase();
    // A real project, so the start opens it; the catalogue is embedded in both processes.
    static bool saveBookProject(const QString& file, QString* error);

    // Holds the project and pack files the child processes open, and lives as long as the test
    // object.
    QTemporaryDir mFiles;
};

void tst_ApplicationStart::initTestCase()
{
    QVERIFY(mFiles.isValid());
}

void tst_ApplicationStart::argumentsLogTheSystemOnlyWithFiles_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("logsSystem");
    QTest::newRow("empty: nothing at all") << QString() << false;
    QTest::newRow("a missing file still logs the system") << QStringLiteral("/no/such/file.tessaravond") << true;
    QTest::newRow("empty parts are kept and logged as missing") << QStringLiteral("||") << true;
}

void tst_ApplicationStart::argumentsLogTheSystemOnlyWithFiles()
{
    QFETCH(QString, arguments);
    QFETCH(bool, logsSystem);
    DocumentManager* manager = DocumentManager::instance();
    {
        // The inner scope gives the lock back before the call below, whose messages go into the
        // same log.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // Called by name and on the manager's own thread, so it runs directly and its messages are
    // there when it returns.
    QMetaObject::invokeMethod(manager, "handleApplicationArguments", Q_ARG(QString, arguments));
    qInstallMessageHandler(previous);

    QMutexLocker locker(&sLogMutex);
    if (!logsSystem) {
        QVERIFY2(sLog.isEmpty(), qPrintable(sLog.join(QLatin1Char('\n'))));
        return;
    }
    // The requests come first, each one logged and, when missing, warned about.
    const int parts = int(arguments.split(QLatin1Char('|')).size());
    // Two lines for each part and nine for the system: one missing file gives 11 lines, while ||
    // splits into three empty parts and gives 15.
    QCOMPARE(sLog.size(), 2 * parts + 9);
    const QStringList system = sLog.mid(2 * parts);
    QCOMPARE(system.at(0), QSysInfo::prettyProductName());
    QCOMPARE(system.at(5), QSysInfo::kernelVersion());
    QVERIFY(system.at(6).startsWith(QStringLiteral("DataDir ")));
    QVERIFY(system.at(7).startsWith(QStringLiteral("Resources ")));
    QCOMPARE(system.at(8), QStringLiteral("Sentry UserID: ") + UserDefault::sentryUserID());
    QVERIFY(manager->fileOpenQueue().isEmpty());
}

void tst_ApplicationStart::settingsUpgrade_data()
{
    // The rows lie around the border at 5.5.0: 5.4.9 is still upgraded, 5.5.0 is left alone.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("upgrades");
    QTest::newRow("first layout") << QStringLiteral("1.0.0") << true;
    QTest::newRow("just before") << QStringLiteral("5.4.9") << true;
    QTest::newRow("the layout itself") << QStringLiteral("5.5.0") << false;
    QTest::newRow("current") << QStringLiteral("6.0.3") << false;
}

void tst_ApplicationStart::settingsUpgrade()
{
    QFETCH(QString, stored);
    QFETCH(bool, upgrades);
    UserDefault::setUserDefaultVersion(Version(stored));
    UserDefault::setTextEditZoom(true);
    // An announced message that does not come fails the test, so this checks the upgrade's log
    // line as well.
    if (upgrades)
        QTest::ignoreMessage(QtInfoMsg, "upgraded userDefaultVersion");
    DocumentManager::instance()->updateAfterVersionUpgrade();
    // The zoom was set to true above; an upgrade turns it off, otherwise it stays.
    QCOMPARE(UserDefault::textEditZoom(), !upgrades);
    // Without an upgrade the stored number stays too: 5.5.0 remains 5.5.0 and does not become
    // 6.0.3.
    QCOMPARE(UserDefault::userDefaultVersion().toString(), upgrades ? Version::applicationVersion().toString() : stored);
    // Other tests use this number as plain text, so a new version has to be entered there as well.
    QCOMPARE(Version::applicationVersion().toString(), QStringLiteral("6.0.3"));
}

void tst_ApplicationStart::menuBarHoldsTheMenusInOrder()
{
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    QVERIFY(window);
    QCOMPARE(window->menuBar(), manager->menuBar());
    QCOMPARE(manager->menuBar()->parent(), window);
    QStringList titles;
    for (QAction* action : manager->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"File", "Project", "Edit", "View", "Settings", "About", "Help"}));
    // The project selector waits for its place in the title bar.
    QVERIFY(manager->projectSelector());
    QVERIFY(!manager->projectSelector()->parentWidget());
    QCOMPARE(manager->prestaHandler()->parent(), manager);
}

// Counts the queued calls that reach an object.
class MetaCallCounter : public QObject
{
public:
    int calls = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Queued calls arrive as MetaCall events; the false below lets them go on to the object.
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

void tst_ApplicationStart::selectionChangesOfOnePassGiveOneNotification()
{
    DocumentManager* manager = DocumentManager::instance();
    // Calls left over from earlier tests are delivered first, so they are not counted.
    QCoreApplication::processEvents();
    MetaCallCounter counter;
    manager->installEventFilter(&counter);
    // The second round shows that the mark is taken back after delivery; if it stayed, the next
    // five changes would queue nothing.
    for (int round = 0; round < 2; ++round) {
        counter.calls = 0;
        for (int i = 0; i < 5; ++i)
            manager->invokeOnSceneSelectionChanged();
        QVERIFY(manager->selectionChangeQueued());
        QCoreApplication::processEvents();
        // One notification per pass, and the next pass gets its own.
        QCOMPARE(counter.calls, 1);
        QVERIFY(!manager->selectionChangeQueued());
    }
    manager->removeEventFilter(&counter);
}

void tst_ApplicationStart::firstSaveTimerStaysOffWhenNoHintIsNeeded()
{
    DocumentManager* manager = DocumentManager::instance();
    // The rest depends on this: with no hint needed, the timer has to stop after it fires and not
    // be started again.
    QVERIFY(!manager->needsFirstSaveHint());
    manager->firstSaveHintTimer()->start(50);
    QTRY_VERIFY(!manager->firstSaveHintTimer()->isActive());
    // Three intervals of 50 ms, time enough for a late restart to show.
    QTest::qWait(150);
    QVERIFY(!manager->firstSaveHintTimer()->isActive());
}

void tst_ApplicationStart::presetEditorIsOneWindow()
{
    DocumentManager* manager = DocumentManager::instance();
    manager->onChangePresets();
    // The editor has no parent, so it is looked for among the top-level windows.
    const QList<ChangePresetsWidget*> editors = [] {
        QList<ChangePresetsWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<ChangePresetsWidget*>(widget))
                found << editor;
        }
        return found;
    }();
    QCOMPARE(editors.size(), 1);
    ChangePresetsWidget* editor = editors.first();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->parentWidget());
    QCOMPARE(editor->size(), QSize(800, 600));
    // Hidden by the test; the second call has to bring back this same object and not make another
    // one.
    editor->hide();
    manager->onChangePresets();
    QVERIFY(editor->isVisible());
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<ChangePresetsWidget*>(widget) ? 1 : 0;
    QCOMPARE(count, 1);
    editor->hide();
}

void tst_ApplicationStart::systemCheckQuitsOnlyWhenIncompatible()
{
    DocumentManager* manager = DocumentManager::instance();
    // Compatible: no box at all.
    QTimer spotter;
    bool boxSeen = false;
    // A modal box blocks the code that opened it, but its own event loop still runs this timer,
    // which checks the box and clicks it away.
    QObject::connect(&spotter, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSeen = true;
            QCOMPARE(box->text(), QStringLiteral("You are not allowed to use this Version!"));
            QVERIFY(box->informativeText().contains(QStringLiteral("<a href='") + ApplicationDefault::downloadUrl() + "'>"));
            QCOMPARE(box->buttons().size(), 1);
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        }
    });
    spotter.start(20);
    manager->checkForSystemIncompatibility();
    // A box would have run an event loop, and with it the timer, before the call returned.
    QVERIFY(!boxSeen);

    // Incompatible: the box, whose only button ends the event loop.
    PlatformInfo::setSystemCompatibleOverride(false);
    // The quit the box asks for ends this loop with 0; without it the loop times out with 7.
    QEventLoop loop;
    // The check runs from inside the loop, so its quit meets a loop that is running. The five
    // seconds begin after the box is closed.
    QTimer::singleShot(0, [&] {
        manager->checkForSystemIncompatibility();
        QTimer::singleShot(5000, &loop, [&] { loop.exit(7); });
    });
    const int code = loop.exec();
    // Taken back before the checks, which may return early.
    PlatformInfo::setSystemCompatibleOverride(std::nullopt);
    QVERIFY(boxSeen);
    QCOMPARE(code, 0);
}

// A status text is painted before the call returns, and nothing else runs meanwhile: a loader
// that finished inside the painting would find the start not yet listening.
void tst_ApplicationStart::splashStatusIsPaintedWithoutOtherEvents()
{
    SplashScreen splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // Clears what showing left behind, so the paints counted below come from the status text.
    QApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += int(event->type() == QEvent::Paint);
            return false;
        }
    } counter;
    splash.statusLabel()->installEventFilter(&counter);
    bool queuedRan = false;
    // Two probes, a posted call and a timer: either could run if showStatus() let the event loop
    // work.
    QMetaObject::invokeMethod(&splash, [&] { queuedRan = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, &splash, [&] { queuedRan = true; });

    splash.showStatus(QStringLiteral("Loading Links..."));
    QVERIFY(!queuedRan);
    QCOMPARE(splash.statusLabel()->text(), QStringLiteral("Loading Links..."));
    QVERIFY(counter.paints > 0);
    // The probes do run once events are handled, so the earlier check had something to catch.
    QTRY_VERIFY(queuedRan);

    // Hidden: the text is kept for the next showing and nothing paints.
    splash.hide();
    counter.paints = 0;
    splash.showStatus(QStringLiteral("Loading Holidays..."));
    QCOMPARE(splash.statusLabel()->text(), QStringLiteral("Loading Holidays..."));
    QCOMPARE(counter.paints, 0);
}

void tst_ApplicationStart::splashLabelsAndPicture()
{
    SplashScreen splash;
    QList<QLabel*> labels = splash.findChildren<QLabel*>();
    // Status, version, title and footer.
    QCOMPARE(labels.size(), 4);
    QLabel* status = splash.statusLabel();
    QCOMPARE(status->text(), QStringLiteral("Loading ThemePacks..."));
    QCOMPARE(status->pos(), QPoint(5, 11));
    QCOMPARE(status->width(), 250);
    QLabel* footer = splash.findChild<QLabel*>(QStringLiteral("splashScreenToolBarLabel"));
    QVERIFY(footer);
    QCOMPARE(footer->pos(), QPoint(0, 576));
    QCOMPARE(footer->width(), 825);
    bool versionFound = false;
    bool titleFound = false;
    for (QLabel* label : labels) {
        if (label->text() == QStringLiteral("Version 6.0.3")) {
            versionFound = true;
            QCOMPARE(label->pos(), QPoint(728, 11));
        }
        // The footer is set aside here, as the title is looked for by its opening tag alone.
        if (label->text().startsWith(QStringLiteral("<center>")) && label != footer) {
            titleFound = true;
            QVERIFY(!label->text().contains(QLatin1Char('_')));
            QCOMPARE(label->pos(), QPoint(0, 11));
            QCOMPARE(label->width(), 825);
        }
    }
    QVERIFY(versionFound);
    QVERIFY(titleFound);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);

    // The style sheet's picture replaces the small base picture once the window is polished.
    splash.show();
    // Elsewhere than on a real display the wait may fail without failing the test.
    QVERIFY(QTest::qWaitForWindowExposed(&splash) || !onRealDisplay());
    // Counted in logical pixels, so a picture for a higher pixel ratio passes too.
    QCOMPARE(splash.customPixmap().deviceIndependentSize().toSize(), QSize(825, 600));
    QCOMPARE(splash.size(), QSize(825, 600));
    // The labels keep their places on the picture.
    QCOMPARE(status->pos(), QPoint(5, 11));
    QCOMPARE(footer->pos(), QPoint(0, 576));
    QVERIFY(labelRegionShowsText(&splash, status));
}

void tst_ApplicationStart::shutdownSplashFollowsItsPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the shipped size") << QSize(825, 600);
    QTest::newRow("wide") << QSize(1000, 400);
    QTest::newRow("small") << QSize(300, 260);
}

void tst_ApplicationStart::shutdownSplashFollowsItsPicture()
{
    QFETCH(QSize, size);
    ShutdownSplashScreen splash;
    QLabel* label = splash.stepLabel();
    QCOMPARE(label->objectName(), QStringLiteral("ShutdownProgressLabel"));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    // With minimum and maximum at 0 a QProgressBar shows a busy bar without a percentage.
    QCOMPARE(splash.progressBar()->maximum(), 0);
    QCOMPARE(splash.progressBar()->height(), 4);

    QPixmap picture(size);
    picture.fill(Qt::darkGreen);
    splash.setCustomPixmap(picture);
    QCOMPARE(splash.size(), size);
    // Margins of 40 at both sides and 100 from the bottom: a picture of 300 by 260 puts the bar at
    // (40, 160) with a width of 220.
    QCOMPARE(splash.progressBar()->geometry(), QRect(QPoint(40, size.height() - 100), QSize(size.width() - 80, 4)));
    QCOMPARE(label->pos(), QPoint(40, 100));
    QCOMPARE(label->width(), size.width() - 80);
}

void tst_ApplicationStart::clicksOnTheSplashScreens()
{
    if (!onRealDisplay())
        QSKIP("needs the X server of tests/xvfb_session.sh");
    SplashScreen start;
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    QTest::mouseClick(&start, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QTRY_VERIFY(!start.isVisible());
    // Texts still go to the hidden window.
    start.statusLabel()->setText(QStringLiteral("Loading Links..."));
    QCOMPARE(start.statusLabel()->text(), QStringLiteral("Loading Links..."));

    ShutdownSplashScreen shutdown;
    shutdown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shutdown));
    QTest::mouseClick(&shutdown, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    // There is no change to wait for, so a hide gets this time to happen.
    QTest::qWait(100);
    QVERIFY(shutdown.isVisible());
}

bool tst_ApplicationStart::saveBookProject(const QString& file, QString* error)
{
    // Loading is done once for this process; later calls find the products.
    if (ProductManager::instance()->products().isEmpty())
        ProductManager::instance()->loadProducts();
    // The pointer owns the project and deletes it on return, so it is gone before a child opens
    // the file.
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4")), true, error));
    return project && project->saveAs(file, error);
}

QString tst_ApplicationStart::closedPortBase()
{
    // Port 0 lets the system choose a free port. After close() this probe no longer listens there,
    // so connections are refused; if listening fails, the empty text tells the caller.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return QString();
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/updates/").arg(port);
}

void tst_ApplicationStart::builtProgramEndsAtItsFirstMapWhenAsked_data()
{
    QTest::addColumn<QString>("which");
    // The splash screen comes first: it shows before the rest of the start is built.
    QTest::newRow("its first window") << QStringLiteral("1");
    QTest::newRow("its main window, after the whole start") << QStringLiteral("main");
}

// The start benchmark times the built program this way: it says so once and ends by itself.
void tst_ApplicationStart::builtProgramEndsAtItsFirstMapWhenAsked()
{
    QFETCH(QString, which);
    if (!onRealDisplay())
        QSKIP("needs the X server of tests/xvfb_session.sh");
    QTemporaryDir bundle;
    const QString program =
        makeLocalProgramBundle(QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond"), bundle.path());
    QVERIFY(!program.isEmpty());
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARAVOND_QUIT_AT_FIRST_MAP"), which);
    run.setProcessEnvironment(environment);
    // Errors go to the test's own output, so standard output can be compared with the one expected
    // line.
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(program, {});
    // kill() is followed by a second wait, so the process has ended before its QProcess goes away.
    if (!run.waitForFinished(120000)) {
        run.kill();
        run.waitForFinished();
        QFAIL("the program did not end by itself");
    }
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.readAllStandardOutput(), QByteArray("first map\n"));
}

ChildRun tst_ApplicationStart::runChild(const QString& base, const QHash<QString, QString>& extra)
{
    ChildRun run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildMode), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kChildBase), base);
    // Inserted last, so an entry here wins over an inherited variable.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    // The wait blocks this thread's event loop, so the local server has to answer without it.
    if (!child.waitForFinished(90000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no meaning, hence the test of the status.
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

void tst_ApplicationStart::startReachesTheWindowWhateverTheServers_data()
{
    QTest::addColumn<QString>("servers");
    QTest::newRow("refusing") << QStringLiteral("refusing");
    QTest::newRow("accepting and silent") << QStringLiteral("silent");
    QTest::newRow("answering") << QStringLiteral("answering");
}

void tst_ApplicationStart::startReachesTheWindowWhateverTheServers()
{
    QFETCH(QString, servers);
    if (!onRealDisplay())
        QSKIP("needs the X server of tests/xvfb_session.sh");

    LocalHttpServer server;
    QString base;
    if (servers == QLatin1String("refusing")) {
        base = closedPortBase();
    } else {
        QVERIFY(server.startServing());
        base = server.url(QStringLiteral("/updates/"));
        const bool silent = servers == QLatin1String("silent");
        const QStringList paths = {
            QStringLiteral("/updates/appcast_mac.xml"),
            QStringLiteral("/updates/externallinks.xml"),
            QStringLiteral("/updates/newspage_full/newspage_en.html"),
            QStringLiteral("/updates/priceupdate.xml"),
            QStringLiteral("/updates/productupdate_2_0/") + ApplicationDefault::productUpdateControlFileName(),
            QStringLiteral("/updates/webview_config/webview_config.json"),
        };
        for (const QString& path : paths) {
            // Silent routes take the request and give no answer. The others get a very small body,
            // {} for the JSON path and an empty list element for the rest.
            LocalHttpServer::Route route;
            route.silent = silent;
            route.body = path.endsWith(QLatin1String(".json")) ? QByteArray("{}") : QByteArray("<list/>");
            server.setRoute(path, route);
        }
    }
    QVERIFY(!base.isEmpty());

    const QString file = mFiles.filePath(QStringLiteral("queued.tessaravond"));
    QString error;
    QVERIFY2(saveBookProject(file, &error), qPrintable(error));
    const ChildRun run = runChild(base, {{QString::fromLatin1(kChildFile), file}});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join(QLatin1Char('\n'))));

    // Every step was named on the shown splash screen, in order, and painted there.
    const QStringList painted = run.all(QStringLiteral("painted"));
    QStringList steps;
    for (const QString& text : painted) {
        // Other texts, such as the one from before the first step, are passed over; what is left
        // has to match in order and number.
        if (kStatusTexts.contains(text))
            steps << text;
    }
    QCOMPARE(steps, kStatusTexts);
    // The timer can miss a text, so the lines are checked one by one and not against the whole
    // list.
    const QStringList polled = run.all(QStringLiteral("polled"));
    QVERIFY(!polled.isEmpty());
    for (const QString& line : polled) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QVERIFY2(kStatusTexts.contains(fields.at(0)) || fields.at(0) == QStringLiteral("Loading ThemePacks..."),
                 qPrintable(line));
        // Grabbed, the label's place shows the text; the start is not complete before stage 3.
        QVERIFY2(fields.at(1) == QStringLiteral("1"), qPrintable(line));
        QVERIFY2(fields.at(2) == QStringLiteral("0"), qPrintable(line));
    }

    // Stage 3 ran once: one window shown, the file opened once, the settings upgraded once.
    QCOMPARE(run.value(QStringLiteral("shows")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("completed")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("splashGone")), QStringLiteral("1"));
    // The child gave this file three times; once is what may be left.
    QCOMPARE(run.value(QStringLiteral("queue")), file);
    QCOMPARE(run.value(QStringLiteral("opened")), QStringLiteral("1"));
    QCOMPARE(run.all(QStringLiteral("modal")), QStringList());
    QCOMPARE(run.value(QStringLiteral("upgraded")), QStringLiteral("1"));
    // The child stored 5.4.9 and zoom on; zoom 0 and the application's own version show the
    // upgrade.
    QCOMPARE(run.value(QStringLiteral("zoom")), QStringLiteral("0"));
    QCOMPARE(run.value(QStringLiteral("version")), QStringLiteral("6.0.3"));
    // The stored photo-service logins are gone, silently.
    QCOMPARE(run.value(QStringLiteral("instagram")), QString());
    QCOMPARE(run.value(QStringLiteral("flickr")), QString());
    QCOMPARE(run.value(QStringLiteral("tokenSignals")), QStringLiteral("0"));
}

void tst_ApplicationStart::stallingServerDoesNotHoldTheStart()
{
    if (!onRealDisplay())
        QSKIP("needs the X server of tests/xvfb_session.sh");
    // Accepts every request and never answers; the loaders' own time-out lies far beyond the run.
    LocalHttpServer server;
    QVERIFY(server.startServing());
    const QStringList paths = {
        QStringLiteral("/updates/appcast_mac.xml"),
        QStringLiteral("/updates/externallinks.xml"),
        QStringLiteral("/updates/newspage_full/newspage_en.html"),
        QStringLiteral("/updates/productupdate_2_0/") + ApplicationDefault::productUpdateControlFileName(),
    };
    for (const QString& path : paths) {
        LocalHttpServer::Route route;
        route.silent = true;
        server.setRoute(path, route);
    }
    const QString file = mFiles.filePath(QStringLiteral("stalled.tessaravond"));
    QString error;
    QVERIFY2(saveBookProject(file, &error), qPrintable(error));
    // 120000 ms is twice the child's own limit of 60000, so a start that waited for a loader would
    // end with code 3.
    const ChildRun run = runChild(server.url(QStringLiteral("/updates/")),
                                  {{QString::fromLatin1(kChildFile), file},
                                   {QString::fromLatin1(kChildTransferTimeout), QStringLiteral("120000")}});
    // Ended by its report after the window, not by the child's own limit of a minute.
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(run.value(QStringLiteral("shows")), QStringLiteral("1"));
    // The window came while every loader still waited for the silent server.
    QCOMPARE(run.fields(QStringLiteral("loadersAtShow")),
             (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // Shows that the loaders did ask, and that the zeros above do not come from requests that were
    // not made.
    for (const QString& path : paths)
        QVERIFY2(server.requestCount(path) >= 1, qPrintable(path));
    // The start is whole: every step named on the splash, a catalogue, the queued file open.
    QStringList steps;
    for (const QString& text : run.all(QStringLiteral("painted"))) {
        if (kStatusTexts.contains(text))
            steps << text;
    }
    QCOMPARE(steps, kStatusTexts);
    QVERIFY(run.value(QStringLiteral("products")).toInt() > 0);
    QCOMPARE(run.value(QStringLiteral("opened")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("completed")), QStringLiteral("1"));
    server.stopServing();
}

void tst_ApplicationStart::clickedSplashHidesAndTheStartGoesOn()
{
    if (!onRealDisplay())
        QSKIP("needs the X server of tests/xvfb_session.sh");
    const ChildRun run = runChild(closedPortBase(), {{QString::fromLatin1(kChildClick), QStringLiteral("1")}});
    QCOMPARE(run.exitCode, 0);
    // The first 1 says that the click was made, the second that the splash screen was hidden
    // directly after it.
    QCOMPARE(run.fields(QStringLiteral("clicked")), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    // The chain went on behind the hidden splash screen and the window came.
    QCOMPARE(run.value(QStringLiteral("shows")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("splashGone")), QStringLiteral("1"));
}

void tst_ApplicationStart::configurationExportNeverShowsTheWindow()
{
    const QString folder = mFiles.filePath(QStringLiteral("export/configs"));
    // With no window shown, the child's report timer is not armed; run() has to come back by
    // itself, or the limit of a minute ends the child with 3.
    const ChildRun run = runChild(closedPortBase(), {{QString::fromLatin1(kChildExport), folder}});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(run.value(QStringLiteral("shows")), QStringLiteral("0"));
    QCOMPARE(run.value(QStringLiteral("completed")), QStringLiteral("1"));
    QVERIFY(QFileInfo(folder).isDir());
    // The export leaves before the rest of stage 3.
    QCOMPARE(run.value(QStringLiteral("upgraded")), QStringLiteral("0"));
}

// The theme-pack edition: a pack opened by the start without any project is saved if wanted and
// closed before the edition goes on; the window shows.
void tst_ApplicationStart::themePackEditionClosesAPackLeftWithoutProjects()
{
    if (!onRealDisplay())
        QSKIP("needs the X server of tests/xvfb_session.sh");
    const QString file = mFiles.filePath(QStringLiteral("empty.") + ApplicationDefault::themePackFileExtension());
    {
        // The scope ends the pack, so the child does not share the file with a pack still open
        // here.
        ThemePack pack;
        QString error;
        QVERIFY2(pack.createFile(&error), qPrintable(error));
        QVERIFY2(pack.saveAs(file, &error), qPrintable(error));
    }
    const ChildRun run = runChild(closedPortBase(), {{QString::fromLatin1(kChildFile), file},
                                                     {QString::fromLatin1(kChildThemePackEdition), QStringLiteral("1")}});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(run.value(QStringLiteral("completed")), QStringLiteral("1"));
    QVERIFY2(run.value(QStringLiteral("themePackOpen")) == QLatin1String("0"), qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(run.value(QStringLiteral("windowVisible")), QStringLiteral("1"));
    // Unchanged, it was closed without a question.
    QVERIFY(run.fields(QStringLiteral("modal")).isEmpty());
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Needed in both roles: the tests here and the start in the child work with the application
    // version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Asked after the QApplication is made, which the child's start needs as well.
    if (qEnvironmentVariableIsSet(kChildMode))
        return runStartChild();
    tst_ApplicationStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationstart.moc"
