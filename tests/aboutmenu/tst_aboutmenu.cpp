/*
 * Drives the About and Help menus of the real main window and checks what each choice leads to: a
 * page opened, an analytics event, an overlay, a restart code or the licence dialog. The
 * executable plays two parts: main() runs the Qt tests, or, when the probe variable is in the
 * environment, passes its arguments to runProbe(), which prints plain lines and ends. probe()
 * starts such a child and hands its lines back, for cases that need other editions, another
 * resource folder or an event loop that exits. The remaining tests work on the singletons of this
 * process, so cleanup() resets the update driver, link list and overlay between them.
 */
#include "AboutMenuSupport.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "online/ExternalLinkLoader.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/BasicUpdateDriver.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/Updater.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"
#include "widgets/workspace/CustomWebEngineView.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QWebEngineProfile>

#include <memory>

namespace {

// Only its presence counts, not its value: probe() sets it for the child and main() asks whether
// it is set.
constexpr char kProbeVariable[] = "TESSARAVOND_ABOUTMENU_PROBE";
// The schemes file and ftp are listed too, so that an address which should have been refused ends
// up in the recorder instead of starting a program on the desktop.
const QStringList kSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                           QStringLiteral("ftp")};

// Takes the place of the system's handlers and keeps what they were given.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Handlers are set for the whole process, so keep one recorder alive at a time: a second would
    // take the schemes over, and whichever is destroyed first would release them for both.
    UrlRecorder()
    {
        // The slot is found by its name at run time; renaming it without changing this string
        // still compiles but records nothing.
        for (const QString &scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;

public Q_SLOTS:
    // Keeps the order of opening, which tests that trigger several entries rely on.
    void handle(const QUrl &url) { urls << url; }
};

// The App events handed to the analytics client.
class EventLog : public QObject
{
public:
    EventLog()
    {
        // With this object as context the connection ends when the log is destroyed, so a log sees
        // just the events of its own test.
        connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
                [this](GoogleAnalyticsManager::EventCategory category, const QString &action, const QString &label,
                       int value) {
                    // An event of another category, or one with a label or a value other than -1,
                    // is kept under a changed name. "OpenFAQ" with a label becomes
                    // "unexpected:OpenFAQ", so a plain comparison of the names also checks the
                    // other three arguments.
                    const bool plain = category == GoogleAnalyticsManager::App && label.isEmpty() && value == -1;
                    actions << (plain ? action : QStringLiteral("unexpected:") + action);
                });
    }
    QStringList actions;
};

// An update whose step the test sets, recording its installation.
class TestUpdateDriver : public BasicUpdateDriver
{
public:
    using BasicUpdateDriver::setCurrentStep;
    // A count and not a flag, so that an installation started twice gives 2 and fails the
    // comparison with 1.
    int installed = 0;

    void installUpdate() override { ++installed; }
};

// Finds an entry of the "Start with" submenu by the mode number in its data, not by its text; null
// when the submenu or the mode is missing.
QAction *startWithEntry(int mode)
{
    QAction *startWith = entry(manager()->helpMenu(), QStringLiteral("Start with"));
    if (!startWith || !startWith->menu())
        return nullptr;
    for (QAction *action : startWith->menu()->actions()) {
        // Data that is not set converts to 0, which is also the mode of OpenGL, so separators must
        // be ruled out before the number is compared.
        if (!action->isSeparator() && action->data().toInt() == mode)
            return action;
    }
    return nullptr;
}

// A fresh process: "menus" prints both menus under the given edition and application type;
// "startwith MODE" triggers that entry inside the event loop and prints the loop's exit code;
// "license" opens the licence dialog and prints what its view shows.
int runProbe(const QStringList &arguments)
{
    // Standard output is what the parent reads line by line. The status tells how far the probe
    // came: 0 for a finished kind, 2 for an unknown kind, 3 for a start mode without an entry.
    QTextStream out(stdout);
    // The overrides come before the first use of manager() in this process, so that the menus are
    // built under them.
    if (arguments.contains(QStringLiteral("themepack")))
        ApplicationDefault::overrideThemePackEditions(1, 0);
    if (arguments.contains(QStringLiteral("type1")))
        ApplicationDefault::overrideApplicationType(1);
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    const QString kind = arguments.value(0);
    if (kind == QLatin1String("menus")) {
        // Entry texts contain spaces, so the bar separates them; the parent splits at it again.
        out << shownEntries(manager()->aboutMenu()).join(QLatin1Char('|')) << '\n';
        out << shownEntries(manager()->helpMenu()).join(QLatin1Char('|')) << '\n';
        return 0;
    }
    if (kind == QLatin1String("startwith")) {
        QAction *action = startWithEntry(arguments.value(1).toInt());
        if (!action)
            return 3;
        // Exiting has no effect while no event loop runs, so the trigger is queued and fires once
        // exec() below has started.
        QTimer::singleShot(0, action, &QAction::trigger);
        // Ends the loop with code 1 when the entry did not end it, so the parent gets a wrong code
        // to compare rather than a hanging child.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        // The loop's code is printed and not returned: the process status stays 0 and tells the
        // parent that the probe itself went through.
        out << "exit " << QCoreApplication::exec() << '\n';
        return 0;
    }
    if (kind == QLatin1String("license")) {
        QString shown;
        const bool closed = whileLicenseDialogRuns(
            [] { entry(manager()->aboutMenu(), QStringLiteral("Third Party Licences"))->trigger(); },
            [&](LicenseDialog *dialog) {
                ProgressWebEngineView *view = dialog->webView();
                // The dialog's own loop is running here, and the nested wait lets the view load.
                // The result prints as 1 when the stack switched to the web view within 30
                // seconds, else as 0.
                const bool loaded = QTest::qWaitFor(
                    [&] { return view->stack()->currentWidget() == view->webView(); }, 30000);
                shown = QStringLiteral("loaded %1 url %2").arg(loaded).arg(view->page()->url().fileName());
            });
        out << shown << '\n' << "closed " << closed << '\n';
        return 0;
    }
    return 2;
}

// Wraps link entries in the document form that the tests pass to
// ExternalLinkLoader::loadLinkList().
QByteArray linkList(const QByteArray &entries)
{
    return "<?xml version=\"1.0\"?><links>" + entries + "</links>";
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a function once for
// each row of its _data partner; cleanup() follows each of these runs, failed ones included.
class TestAboutMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void versionLine();
    void entriesInOrder();
    void editions_data();
    void editions();
    void onlyWebPagesAreOpened_data();
    void onlyWebPagesAreOpened();
    void quantityDiscount_data();
    void quantityDiscount();
    void pages_data();
    void pages();
    void downloadedPagesThatAreNotWebPages();
    void logFilesAsksForTheFolder();
    void startWithChecksTheModeInForce();
    void startWithRestarts_data();
    void startWithRestarts();
    void updateOverlayWithoutDriver();
    void updateOverlayShownOnce();
    void updateOverlayInstall_data();
    void updateOverlayInstall();
    void licenseDialog();
    void licenseDialogReopensTheIndex();
    void licenseDialogWithoutIndex();
    void licencePagesCoverTheLibraries();

private:
    // The child's output lines without the empty ones, then "status N". An empty bundle means this
    // executable; otherwise it is the path of the program to start.
    QStringList probe(const QStringList &arguments, const QString &bundle = QString());
    void closeOverlay();

    // Owned by the test, while the updater holds a plain pointer to it. It is a member so that it
    // outlives a test function that returns early and is released in cleanup().
    std::unique_ptr<TestUpdateDriver> mDriver;
};

void TestAboutMenu::initTestCase()
{
    // Set before the window is first asked for, so that credentials stay in memory during the
    // tests.
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    QVERIFY(window());
    // Cuts the window off from the quit signal, so that a test which causes it does not have the
    // window act on it in the middle of the run.
    disconnect(manager(), &DocumentManager::quitApplication, window(), nullptr);
    window()->resize(1200, 800);
    window()->show();
}

void TestAboutMenu::cleanup()
{
    // The updater must let go of the driver before the next line deletes it, or it would be left
    // with a dangling pointer.
    Updater::instance()->setCurrentUpdate(nullptr);
    mDriver.reset();
    ExternalLinkLoader::instance()->loadLinkList(QByteArray());
    closeOverlay();
}

// Does nothing when no overlay is open. Closing may take some turns of the event loop, so the
// check is repeated until the window has no overlay content; the next test then starts without
// one.
void TestAboutMenu::closeOverlay()
{
    if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window()->currentOverlayContent())) {
        content->onCloseOverlay();
        QTRY_VERIFY(!window()->currentOverlayContent());
    }
}

QStringList TestAboutMenu::probe(const QStringList &arguments, const QString &bundle)
{
    // Home, configuration and data folders lie in a temporary directory, so the child starts from
    // default settings and leaves the user's files alone. The directory is removed when this
    // function returns.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(bundle.isEmpty() ? QCoreApplication::applicationFilePath() : bundle, arguments);
    // After two minutes the result is one line without a status, which no caller's expected list
    // matches; the destructor of the process then kills the child.
    if (!process.waitForFinished(120000))
        return {QStringLiteral("timed out")};
    // Only standard output is read, so warnings on the error stream do not shift the lines. The
    // output "exit 7" with its line end gives the two lines "exit 7" and "status 0".
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines << QStringLiteral("status %1").arg(process.exitCode());
    return lines;
}

void TestAboutMenu::versionLine()
{
    // On Linux the processor is named as the system names it, never "Intel".
    const QString processor = QSysInfo::currentCpuArchitecture();
    // The version line is always the first action of the menu, and two spaces follow its colon.
    QCOMPARE(manager()->aboutMenu()->actions().value(0)->text(),
             QStringLiteral("Version:  ") + QStringLiteral(TESSARAVOND_VERSION) + QLatin1Char(' ') + processor);
    // Compares with a text written out in full, so this literal has to change together with the
    // version number.
    if (QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64"))
        QCOMPARE(DocumentManager::versionLineText(), QStringLiteral("Version:  6.0.3 x86_64"));
}

void TestAboutMenu::entriesInOrder()
{
    // Leaves out the version line, which depends on version and processor and has its own test.
    QCOMPARE(shownEntries(manager()->aboutMenu()).mid(1),
             (QStringList{"Check for Update...", "Quantity Discount", "Data Protection", "-", "Third Party Licences"}));
    QCOMPARE(shownEntries(manager()->helpMenu()),
             (QStringList{"FAQ", "Tutorials", "Log Files", "Start with", "Contact"}));
    QCOMPARE(shownEntries(entry(manager()->helpMenu(), QStringLiteral("Start with"))->menu()),
             (QStringList{"OpenGL", "OpenGLES", "Software", "-", "Standard"}));
    // Reachable by their keys wherever the window has focus.
    QVERIFY(window()->actions().contains(entry(manager()->aboutMenu(), QStringLiteral("Third Party Licences"))));
}

// The two flags say whether the update check is in the About menu and the FAQ in the Help menu;
// each variant removes just one of them.
void TestAboutMenu::editions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("updateCheck");
    QTest::addColumn<bool>("faq");
    QTest::newRow("standard") << QStringList{} << true << true;
    QTest::newRow("theme-pack edition") << QStringList{"themepack"} << false << true;
    QTest::newRow("application type 1") << QStringList{"type1"} << true << false;
}

void TestAboutMenu::editions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, updateCheck);
    QFETCH(bool, faq);
    const QStringList lines = probe(QStringList{"menus"} + arguments);
    // One line for each menu and the status. The size is checked first because the lines are then
    // read by index.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QStringLiteral("status 0"));
    QCOMPARE(lines.at(0).split(QLatin1Char('|')).contains(QStringLiteral("Check for Update...")), updateCheck);
    QCOMPARE(lines.at(1).split(QLatin1Char('|')).contains(QStringLiteral("FAQ")), faq);
    // The last entries stay in every edition, which also shows that the line was not cut short.
    QVERIFY(lines.at(0).endsWith(QLatin1String("Third Party Licences")));
    QVERIFY(lines.at(1).endsWith(QLatin1String("Contact")));
}

// Only an http or https address with a host counts as a web page; the scheme may be written in
// capitals.
void TestAboutMenu::onlyWebPagesAreOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.example.com/de/faqs" << true;
    QTest::newRow("http, upper-case scheme") << "HTTP://www.example.com/page" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("other scheme") << "ftp://www.example.com/file" << false;
    QTest::newRow("relative") << "/de/faqs" << false;
    QTest::newRow("web scheme without host") << "https:///etc/passwd" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAboutMenu::onlyWebPagesAreOpened()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    UrlRecorder recorder;
    // Has to be announced before the call. Qt Test also fails the function when an announced
    // message does not come, so this checks that a refusal is logged.
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a web page, not opened")));
    QCOMPARE(DocumentManager::openWebPage(QUrl(address)), opened);
    QCOMPARE(recorder.urls, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
}

void TestAboutMenu::quantityDiscount_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("opened");
    // The French address is there to show a wrong choice of language: the test sets German and
    // expects the "rabatt" page.
    const QByteArray both = "<de>https://shop.example.com/de/rabatt</de><fr>https://shop.example.com/fr/remise</fr>";
    QTest::newRow("de and fr") << QByteArray("<link key=\"quantitiy_discount\" available=\"1\">" + both + "</link>")
                               << "https://shop.example.com/de/rabatt";
    QTest::newRow("missing") << QByteArray("<link key=\"faq\" available=\"1\">" + both + "</link>") << "";
    QTest::newRow("unavailable") << QByteArray("<link key=\"quantitiy_discount\" available=\"0\">" + both + "</link>")
                                 << "";
    QTest::newRow("no de address")
        << QByteArray("<link key=\"quantitiy_discount\" available=\"1\"><fr>https://shop.example.com/fr</fr></link>")
        << "";
    QTest::newRow("local file")
        << QByteArray("<link key=\"quantitiy_discount\" available=\"1\"><de>file:///etc/passwd</de></link>") << "";
}

void TestAboutMenu::quantityDiscount()
{
    QFETCH(QByteArray, entries);
    QFETCH(QString, opened);
    // The language is a setting shared by all tests. It is put back before the comparison, since a
    // failing QCOMPARE leaves the function at once.
    const QString language = UserDefault::userLanguage();
    UserDefault::setUserLanguage(QStringLiteral("de"));
    ExternalLinkLoader::instance()->loadLinkList(linkList(entries));
    UrlRecorder recorder;
    // Of these rows, only the one with a file address is expected to log a refusal; the others
    // have no address to offer or open one.
    if (entries.contains("file:"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a web page, not opened")));
    entry(manager()->aboutMenu(), QStringLiteral("Quantity Discount"))->trigger();
    UserDefault::setUserLanguage(language);
    QCOMPARE(recorder.urls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
}

// An empty event means that the entry must record none.
void TestAboutMenu::pages_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QUrl>("page");
    QTest::newRow("FAQ") << "Help" << "FAQ" << "OpenFAQ" << ApplicationDefault::faqUrl();
    QTest::newRow("Tutorials") << "Help" << "Tutorials" << "OpenTutorials"
                               << QUrl(ApplicationDefault::tutorialsUrlTopNavigation());
    QTest::newRow("Contact") << "Help" << "Contact" << "" << ApplicationDefault::contactUrl();
    QTest::newRow("Data Protection") << "About" << "Data Protection" << ""
                                     << QUrl(ApplicationDefault::dataProtectionUrl());
}

void TestAboutMenu::pages()
{
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QString, event);
    QFETCH(QUrl, page);
    // Makes sure that the expected address is a web page, so that the comparison below does not
    // pass on two empty ones.
    QVERIFY(page.scheme().startsWith(QLatin1String("http")));
    UrlRecorder recorder;
    EventLog log;
    entry(menu == QLatin1String("Help") ? manager()->helpMenu() : manager()->aboutMenu(), text)->trigger();
    // Lists are compared whole, so an entry that opens its page twice fails as well.
    QCOMPARE(recorder.urls, QList<QUrl>{page});
    QCOMPARE(log.actions, event.isEmpty() ? QStringList{} : QStringList{event});
}

void TestAboutMenu::downloadedPagesThatAreNotWebPages()
{
    // A downloaded address of another kind gives way to the built-in page.
    const QByteArray entries = "<link key=\"faq\" available=\"1\"><en>file:///etc/passwd</en><de>file:///etc/passwd</de>"
                               "<fr>file:///etc/passwd</fr></link>"
                               "<link key=\"contact\" available=\"1\"><en>https://links.example.com/contact</en>"
                               "<de>https://links.example.com/contact</de><fr>https://links.example.com/contact</fr></link>";
    // Each address is given in three languages because this test leaves the user's language as it
    // is.
    ExternalLinkLoader::instance()->loadLinkList(linkList(entries));
    UrlRecorder recorder;
    entry(manager()->helpMenu(), QStringLiteral("FAQ"))->trigger();
    entry(manager()->helpMenu(), QStringLiteral("Contact"))->trigger();
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls.at(0).scheme(), QStringLiteral("https"));
    // The FAQ falls back on its own, while the contact address from the same list is still used:
    // one bad entry does not discard the others.
    QVERIFY(recorder.urls.at(0).host() != QLatin1String("links.example.com"));
    QCOMPARE(recorder.urls.at(1), QUrl(QStringLiteral("https://links.example.com/contact")));
}

void TestAboutMenu::logFilesAsksForTheFolder()
{
    // Cancelled: no archive, no mail.
    QString asked;
    QTimer poll;
    // The file dialog may run a loop of its own inside trigger(), so a timer has to answer it. The
    // title is kept before the dialog is rejected, and the check below waits for it.
    connect(&poll, &QTimer::timeout, this, [&asked] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            asked = dialog->windowTitle();
            dialog->reject();
        }
    });
    poll.start(50);
    // Taken before the entry is triggered, so that an archive left on the desktop would show up as
    // a difference.
    const QStringList desktopBefore = QDir(ApplicationDirectories::desktopDirectory()).entryList(QDir::Files);
    UrlRecorder recorder;
    // Not among the recorder's own schemes, so it is set here and has to be released by hand.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "handle");
    entry(manager()->helpMenu(), QStringLiteral("Log Files"))->trigger();
    QTRY_COMPARE(asked, QStringLiteral("Choose Log Path"));
    // Leaves time for anything the cancelled dialog might still set off before the recorder and
    // the folder are checked.
    QTest::qWait(100);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QVERIFY(recorder.urls.isEmpty());
    QCOMPARE(QDir(ApplicationDirectories::desktopDirectory()).entryList(QDir::Files), desktopBefore);
}

void TestAboutMenu::startWithChecksTheModeInForce()
{
    const int mode = UserDefault::openGLMode(true);
    QAction *checked = startWithEntry(mode);
    QVERIFY(checked);
    QVERIFY(checked->isChecked());
    QVERIFY(checked->actionGroup() && checked->actionGroup()->isExclusive());
    // Goes through modes 0 to 3 and expects just the one in force to be checked, with all four in
    // one exclusive group. With mode 2 in force, "Software" is checked and the other three are
    // not.
    for (int other = 0; other < 4; ++other) {
        QVERIFY(startWithEntry(other));
        QCOMPARE(startWithEntry(other)->isChecked(), other == mode);
        QCOMPARE(startWithEntry(other)->actionGroup(), checked->actionGroup());
    }
}

// The mode numbers are those in the entries' data. "Standard" is 3 although a separator stands
// before it in the menu.
void TestAboutMenu::startWithRestarts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("OpenGL") << 0 << ApplicationDefault::applicationRestartCodeOpenGL();
    QTest::newRow("OpenGLES") << 1 << ApplicationDefault::applicationRestartCodeOpenGLES();
    QTest::newRow("Software") << 2 << ApplicationDefault::applicationRestartCodeSoftware();
    QTest::newRow("Standard") << 3 << ApplicationDefault::applicationRestartCode();
}

void TestAboutMenu::startWithRestarts()
{
    QFETCH(int, mode);
    QFETCH(int, exitCode);
    // Needs a child because the entry exits the event loop. For mode 2 the child triggers
    // "Software" and prints "exit" with the code of applicationRestartCodeSoftware().
    const QStringList lines = probe({QStringLiteral("startwith"), QString::number(mode)});
    QCOMPARE(lines, (QStringList{QStringLiteral("exit %1").arg(exitCode), QStringLiteral("status 0")}));
}

void TestAboutMenu::updateOverlayWithoutDriver()
{
    // Without a current update there is nothing to show, so no overlay may appear.
    manager()->showUpdateGUI();
    QVERIFY(!window()->currentOverlayContent());
    // A visible check shows the overlay at once; the closed local update port ends it.
    entry(manager()->aboutMenu(), QStringLiteral("Check for Update..."))->trigger();
    // This driver was made by the menu entry and not by the test, so mDriver does not hold it.
    BasicUpdateDriver *driver = Updater::instance()->currentUpdate();
    QVERIFY(driver);
    QVERIFY(window()->currentOverlayContent());
    QTRY_COMPARE_WITH_TIMEOUT(driver->currentStep(), BasicUpdateDriver::UpdateFailed, 15000);
    QVERIFY(driver->isFinished());
    // Taken out of the updater first and deleted afterwards, in the same order as in cleanup().
    Updater::instance()->setCurrentUpdate(nullptr);
    delete driver;
}

void TestAboutMenu::updateOverlayShownOnce()
{
    mDriver = std::make_unique<TestUpdateDriver>();
    Updater::instance()->setCurrentUpdate(mDriver.get());
    // Goes through the updater's signal, so the connection to the manager is tested too;
    // updateOverlayInstall() calls the manager directly.
    Q_EMIT Updater::instance()->showUpdateGUI();
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window()->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), QStringLiteral("update-available"));
    QCOMPARE(content->closeButtonVisible(), true);
    QCOMPARE(content->backdropClickEnabled(), false);
    QCOMPARE(content->fullSize(), false);
    auto *overlay = qobject_cast<UpdateAvailableOverlayWidget *>(content->innerWidget());
    QVERIFY(overlay);
    // The button gets its text some time after the overlay appears, so it is waited for.
    QTRY_VERIFY(!overlay->installButton()->text().isEmpty());

    Q_EMIT Updater::instance()->showUpdateGUI();
    // The same content object must still be there: a second signal neither replaces the overlay
    // nor puts another on top.
    QCOMPARE(window()->currentOverlayContent(), content);
    QCOMPARE(window()->findChildren<UpdateAvailableOverlayWidget *>().size(), 1);
}

void TestAboutMenu::updateOverlayInstall_data()
{
    QTest::addColumn<bool>("install");
    QTest::newRow("install now") << true;
    QTest::newRow("closed") << false;
}

void TestAboutMenu::updateOverlayInstall()
{
    QFETCH(bool, install);
    mDriver = std::make_unique<TestUpdateDriver>();
    // The step is set before the driver becomes the current one, so the overlay finds a finished
    // extraction when it opens and offers the installation.
    mDriver->setCurrentStep(BasicUpdateDriver::ExtractingFinished);
    Updater::instance()->setCurrentUpdate(mDriver.get());
    manager()->showUpdateGUI();
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window()->currentOverlayContent());
    QVERIFY(content);
    auto *overlay = qobject_cast<UpdateAvailableOverlayWidget *>(content->innerWidget());
    QVERIFY(overlay);
    QTRY_VERIFY(!overlay->installButton()->text().isEmpty());
    // Asks for visibility relative to the overlay, so the answer does not depend on whether its
    // parents are on screen yet.
    QVERIFY(overlay->installButton()->isVisibleTo(overlay));
    (install ? overlay->installButton() : overlay->closeButton())->click();
    QTRY_VERIFY(!window()->currentOverlayContent());
    // Both buttons close the overlay, so only the count tells them apart: 1 after "install now", 0
    // after closing.
    QCOMPARE(mDriver->installed, install ? 1 : 0);
}

void TestAboutMenu::licenseDialog()
{
    // A failing check inside the callback returns from the callback only, and the helper still
    // reports a dialog. The flag, set on its last line, shows that all checks were reached.
    bool checked = false;
    QVERIFY(whileLicenseDialogRuns(
        [] { entry(manager()->aboutMenu(), QStringLiteral("Third Party Licences"))->trigger(); },
        [&](LicenseDialog *dialog) {
            QCOMPARE(dialog->size(), QSize(800, 600));
            // Equal limits mean that the user cannot resize the dialog.
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            QCOMPARE(dialog->parentWidget(), window());
            ProgressWebEngineView *view = dialog->webView();
            QCOMPARE(view->page()->profile(), QWebEngineProfile::defaultProfile());
            QCOMPARE(QWebEngineProfile::defaultProfile()->persistentCookiesPolicy(),
                     QWebEngineProfile::NoPersistentCookies);
            QVERIFY(!view->page()->delegate());
            QCOMPARE(view->page()->requestedUrl(),
                     QUrl::fromLocalFile(QDir::cleanPath(ApplicationDirectories::licenseDirectory() + "/index.html")));
            QVERIFY(waitForTitle(view->page(), QStringLiteral("Third Party Licences")));
            // The title can arrive before the view changes from its progress page to the web view,
            // so the change is awaited separately.
            QTRY_COMPARE_WITH_TIMEOUT(view->stack()->currentWidget(), view->webView(), 10000);
            // A link is followed inside the view.
            view->page()->runJavaScript(QStringLiteral("document.querySelector('a[href=\"sqlite.html\"]').click();"));
            QVERIFY(waitForTitle(view->page(), QStringLiteral("SQLite")));
            QCOMPARE(view->page()->url().fileName(), QStringLiteral("sqlite.html"));
            checked = true;
        }));
    QVERIFY(checked);
}

void TestAboutMenu::licenseDialogReopensTheIndex()
{
    QList<QString> titles;
    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(whileLicenseDialogRuns(
            [] { entry(manager()->aboutMenu(), QStringLiteral("Third Party Licences"))->trigger(); },
            [&](LicenseDialog *dialog) {
                QWebEnginePage *page = dialog->webView()->page();
                // The result of the wait is not used: if the page does not come, another title
                // enters the list and the comparison at the end shows which step went wrong.
                waitForTitle(page, QStringLiteral("Third Party Licences"));
                titles << page->title();
                // Left on another page: the next opening starts again at the index.
                page->runJavaScript(QStringLiteral("document.querySelector('a[href=\"zlib.html\"]').click();"));
                waitForTitle(page, QStringLiteral("zlib"));
                titles << page->title();
            }));
    }
    // The third title is the one that matters: the second opening shows the index although the
    // first was left on the zlib page.
    QCOMPARE(titles, (QStringList{"Third Party Licences", "zlib", "Third Party Licences", "zlib"}));
    // Closed dialogs must be gone as well, or each opening would leave one behind as a child of
    // the window.
    QVERIFY(window()->findChildren<LicenseDialog *>().isEmpty());
}

void TestAboutMenu::licenseDialogWithoutIndex()
{
    // A bundle of this program whose licence folder has no start page.
    QTemporaryDir bundle;
    QVERIFY(QDir().mkpath(bundle.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(bundle.filePath(QStringLiteral("Resources/license"))));
    const QString program = bundle.filePath(QStringLiteral("bin/tst_aboutmenu"));
    // A copy and not a link: on Linux Qt takes the program's path from the running file with links
    // resolved, which would lead back to the folder of the original.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const QDir resources(ApplicationDirectories::resourceDirectory());
    for (const QString &name : resources.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The other resources are linked, so the empty licence folder is the only difference from
        // the normal bundle.
        if (name != QLatin1String("license"))
            QVERIFY(QFile::link(resources.filePath(name), bundle.filePath(QStringLiteral("Resources/") + name)));
    }
    const QStringList lines = probe({QStringLiteral("license")}, program);
    // The view must still leave its progress page and the dialog must still close, with the
    // address staying that of the index.
    QCOMPARE(lines, (QStringList{"loaded 1 url index.html", "closed 1", "status 0"}));
}

void TestAboutMenu::licencePagesCoverTheLibraries()
{
    const QDir folder(ApplicationDirectories::licenseDirectory());
    QFile index(folder.filePath(QStringLiteral("index.html")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QByteArray html = index.readAll();
    // The name is also the failure message, so a failed check tells which library lacks its page.
    for (const char *page : {"qt6", "openssl", "imagemagick", "hunspell", "opencv", "quazip", "qtkeychain",
                             "qrcodegen", "sqlite", "zlib"}) {
        const QString name = QString::fromLatin1(page) + QStringLiteral(".html");
        QVERIFY2(html.contains("href=\"" + name.toLatin1() + "\""), page);
        QFile file(folder.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), page);
        const QByteArray text = file.readAll();
        // The copyright file's markup characters are shown, not interpreted.
        const int pre = text.indexOf("<pre>");
        const int end = text.lastIndexOf("</pre>");
        // A missing tag gives -1, which fails here before the positions are used to cut out the
        // text.
        QVERIFY2(pre > 0 && end > pre, page);
        // The opening tag has 5 characters. With pre at 100 and end at 400 the body starts at 105
        // and is 295 long, ending just before the closing tag.
        const QByteArray body = text.mid(pre + 5, end - pre - 5);
        // Markup characters in the licence text have to be escaped, so a bare angle bracket
        // between the tags means that some of it would be read as HTML.
        QVERIFY2(!body.contains('<') && !body.contains('>'), page);
        QVERIFY2(body.contains("Copyright") || body.contains("copyright"), page);
    }
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The names are set before the probe branch, so that the child runs under the same
    // organization and application name as the tests.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The program's path is dropped, so the kind of probe is argument 0 in runProbe(). The
    // application object already exists, as the menus and dialogs need it.
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return runProbe(QCoreApplication::arguments().mid(1));
    TestAboutMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aboutmenu.moc"
