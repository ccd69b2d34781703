/*
 * Drives the entries of the settings menu and checks what each leaves behind: the stored value,
 * the check mark and the analytics events. The program has two roles: main() either runs the tests
 * or, when the probe variable is set, hands over to runProbe(). probe() starts a copy of the
 * program in that second role and returns its printed lines, which serves the cases that need
 * other dictionaries, fresh settings or an event loop that a command may leave. The tests in the
 * main process share one manager, one window and one settings file, so most of them set the state
 * they start from.
 */
#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/StartUp.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/MemoryCredentialStore.h"
#include "sources/GooglePhotosPickerManager.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "text/SpellChecker.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Only the presence of this variable counts; main() never reads its value.
constexpr char kProbeVariable[] = "TESSARAVOND_SETTINGSMENU_PROBE";

DocumentManager *manager()
{
    return DocumentManager::instance();
}

MainWindow *window()
{
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

// Compares the whole text and returns the first match, or null. Hidden entries are found too,
// which shownEntries() leaves out.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Null means either that no entry has this title or that the entry opens no menu, so a caller that
// isn't sure of the title must check.
QMenu *submenu(const QString &title)
{
    QAction *action = entry(manager()->settingsMenu(), title);
    return action ? action->menu() : nullptr;
}

// The entries as a user sees them, separators as "-".
QStringList shownEntries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Visibility isn't looked at here, so a checked entry that is hidden would still be listed.
QStringList checkedEntries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isChecked())
            texts << action->text();
    }
    return texts;
}

// Reads the file and not the QSettings object, so a value that was set but not yet synced doesn't
// show. A file that can't be opened gives an empty array, the same as an empty file.
QByteArray settingsFileBytes()
{
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The events handed to the analytics client, and the consent stored at each.
class EventLog : public QObject
{
public:
    EventLog()
    {
        // With this object as the context the connection ends when the log is destroyed, so a log
        // records just the events sent during its own lifetime. Tests create it after their setup
        // for that reason.
        connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
                [this](GoogleAnalyticsManager::EventCategory category, const QString &action, const QString &label,
                       int value) {
                    // The commands are expected to send category App, no label and the value -1.
                    // Anything else is kept with a prefix, so the comparison of the action names
                    // fails and shows which event was off.
                    if (category == GoogleAnalyticsManager::App && label.isEmpty() && value == -1)
                        actions << action;
                    else
                        actions << QStringLiteral("unexpected:") + action;
                    // Read inside the handler, so it is the consent at the moment of the event and
                    // not the one left when the command has finished.
                    consentAtEvent << UserDefault::googleAnalyticsAllowed();
                });
    }
    QStringList actions;
    QList<bool> consentAtEvent;
};

// Answers every question box with the button of that text and keeps what was asked.
class QuestionAnswer
{
public:
    explicit QuestionAnswer(const QString &button)
    {
        // The responder keeps a pointer to this object, so it must not outlive it; the destructor
        // puts an empty one in its place.
        setQuestionMessageBoxResponder([this, button](QMessageBox *box) {
            asked << box->windowTitle() + QStringLiteral(": ") + box->text();
            QStringList texts;
            // The texts are collected before the click, which may close the box. The list is
            // replaced for each box while the questions add up, so it describes the last box
            // asked.
            for (QAbstractButton *b : box->buttons())
                texts << b->text();
            buttons = texts;
            for (QAbstractButton *b : box->buttons()) {
                // The text must match exactly. If no button has it, nothing is clicked here.
                if (b->text() == button)
                    b->click();
            }
        });
    }
    ~QuestionAnswer() { setQuestionMessageBoxResponder({}); }
    QStringList asked;
    QStringList buttons;
};

// Null slots in the product list are skipped, and null comes back when no product has the type.
Product *productOfType(Product::ProductType type)
{
    for (Product *product : ProductManager::instance()->products()) {
        if (product && product->productType() == type)
            return product;
    }
    return nullptr;
}

// A fresh process: "menu" prints the spell-check entries, whether "Disconnect from Google" is
// there and the entry checked after each stored number; "language CODE BUTTON" and "opengl MODE"
// run that command inside the event loop, which a relaunch leaves.
int runProbe(const QStringList &arguments)
{
    // Returns 2, 3 or 4 when the menu, the command or the project can't be had, which probe()
    // reports as a failure. In the other cases it returns 0, and the outcome is in the printed
    // lines.
    QTextStream out(stdout);
    const QString kind = arguments.value(0);
    // Done before submenu() below asks for the settings menu, since the entries expected there
    // differ by application type.
    if (arguments.contains(QStringLiteral("type1")))
        ApplicationDefault::overrideApplicationType(1);
    SpellChecker::forgetSupportedLanguages();
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    QMenu *spell = submenu(QStringLiteral("Spellcheck"));
    if (!spell)
        return 2;
    if (kind == QLatin1String("menu")) {
        out << shownEntries(spell).join(QLatin1Char('|')) << '\n';
        out << (entry(manager()->settingsMenu(), QStringLiteral("Disconnect from Google")) ? "google" : "no google")
            << '\n';
        // Words such as "menu" and "type1" fail the conversion and are skipped. The arguments
        // menu, 3, 2, 0 therefore print three lines of checks, after the line of entries and the
        // Google line.
        for (const QString &argument : arguments) {
            bool number = false;
            const int language = argument.toInt(&number);
            if (!number)
                continue;
            // Written straight to the key, so the menu has to pick the value up from the settings
            // in the update that follows.
            QSettings().setValue(QStringLiteral("spellCheckLanguage"), language);
            manager()->updateSettingsMenu();
            out << checkedEntries(spell).join(QLatin1Char('|')) << '\n';
        }
        out.flush();
        return 0;
    }

    EventLog log;
    // Set for the language command alone, and also used at the end to choose which report is
    // printed.
    std::unique_ptr<QuestionAnswer> question;
    QAction startWith(QStringLiteral("Start with"));
    QAction *command = nullptr;
    if (kind == QLatin1String("language")) {
        // Fixes the starting point: choosing "en" is then the case without a change, whatever the
        // system's language is. The sync puts this value in the file, so a later "userLanguage=fr"
        // there comes from the command.
        UserDefault::setUserLanguage(QStringLiteral("en"));
        QSettings().sync();
        for (QAction *action : submenu(QStringLiteral("Change Language"))->actions()) {
            // The language code is carried as the entry's data. An unknown code leaves the command
            // null and ends the probe with 3.
            if (action->data().toString() == arguments.value(1))
                command = action;
        }
        question = std::make_unique<QuestionAnswer>(arguments.value(2));
    } else if (kind == QLatin1String("opengl")) {
        // The Help menu's "Start with" entries carry the mode as their data.
        startWith.setData(arguments.value(1).toInt());
        QObject::connect(&startWith, &QAction::triggered, manager(), &DocumentManager::onOpenGLModeChange);
        command = &startWith;
    }
    if (!command)
        return 3;
    // An unsaved project whose save question is cancelled refuses the relaunch.
    QTimer cancelSave;
    // The products are loaded here because initTestCase(), which loads them for the tests, doesn't
    // run in a probe.
    if (arguments.contains(QStringLiteral("dirty"))) {
        ProductManager::instance()->loadProducts();
        Product *product = productOfType(Product::SignatureFlat);
        QString error;
        Project *project = product ? Project::projectFromProduct(product, false, &error) : nullptr;
        if (!project || !manager()->addDocument(project, false))
            return 4;
        project->setIsDirty(true);
        // Only the command's own events count.
        log.actions.clear();
        // The save question is modal and holds up the command that opened it, but timers still
        // fire in its own event loop. Every 20 ms this looks for a message box with a Cancel
        // button and clicks it; other modal windows are left alone.
        QObject::connect(&cancelSave, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->button(QMessageBox::Cancel))
                box->button(QMessageBox::Cancel)->click();
        });
        cancelSave.start(20);
    }
    // Queued so that the command runs inside exec() below: a call to exit() made before the loop
    // starts would have no effect.
    QTimer::singleShot(0, command, &QAction::trigger);
    // A command that does not relaunch leaves the loop running: this ends it.
    QTimer::singleShot(1000, [] { QCoreApplication::exit(1); });
    // Prints 1 if the timer ended the loop, otherwise the code the command left with. It is
    // printed and not returned, because a Unix exit status keeps eight bits: -97 would arrive as
    // 159.
    out << "exit " << QCoreApplication::exec() << '\n';
    out << "events " << log.actions.join(QLatin1Char('|')) << '\n';
    if (question) {
        out << "language " << UserDefault::userLanguage() << '\n';
        // Searches the raw file, since after a relaunch the next process can read just what has
        // reached the disk.
        out << "in the file " << (settingsFileBytes().contains("userLanguage=" + arguments.value(1).toLatin1()) ? 1 : 0)
            << '\n';
        out << "asked " << question->asked.join(QLatin1Char('|')) << '\n';
        out << "buttons " << question->buttons.join(QLatin1Char('|')) << '\n';
    } else {
        // A folder that doesn't exist lists no files, so "no marker written" prints the label
        // alone. The line still isn't empty, and probe() keeps it.
        const QDir markers(ApplicationDirectories::dataDirectory() + QStringLiteral("/opengl"));
        out << "markers " << markers.entryList(QDir::Files).join(QLatin1Char('|')) << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and that order matters here.
// filledOnceTheWindowShows() wants a menu not yet filled and entriesInOrder() wants no stored
// performance level, so both stand before the tests that would change this.
class TestSettingsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filledOnceTheWindowShows();
    void entriesInOrder();
    void spellCheckFollowsTheDictionaries_data();
    void spellCheckFollowsTheDictionaries();
    void spellCheckLanguageStored();
    void languageChange_data();
    void languageChange();
    void performance_data();
    void performance();
    void appearance_data();
    void appearance();
    void switches_data();
    void switches();
    void itemClipboardCalledElsewhere();
    void referenceLineFixationChangedElsewhere();
    void analyticsConsent_data();
    void analyticsConsent();
    void consentFromTheStartScreen();
    void disconnectFromGoogle();
    void previewOnAnOpenSpineBook();
    void openGLMode_data();
    void openGLMode();
    void commandsWithoutAMenuEntry_data();
    void commandsWithoutAMenuEntry();
    void cleanupTestCase();

private:
    // Runs this program from a bundle whose dictionaries folder holds only the given languages.
    QStringList probe(const QStringList &codes, const QStringList &commands);
    void closeAllProjects();

    // Shared by all probes and filled by initTestCase(); each probe() call rebuilds the
    // dictionaries folder in it. The folder is deleted together with the test object.
    QTemporaryDir mBundle;
};

void TestSettingsMenu::initTestCase()
{
    // Replaced before anything else, so the tokens stored by the tests go to this store.
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(window());
    // Cuts every connection of this signal to the window, so a quit requested during a test
    // doesn't reach it.
    disconnect(manager(), &DocumentManager::quitApplication, window(), nullptr);
    manager()->updateMenus();

    // The bundle shares the build's resources but has a dictionaries folder of its own.
    QVERIFY(mBundle.isValid());
    QVERIFY(QDir().mkpath(mBundle.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(mBundle.filePath(QStringLiteral("Resources/dictionaries"))));
    // A copy and not a link: on Linux Qt resolves links when it looks up the program's own path,
    // so a linked program would find itself in the build's folder and not in this bundle. The copy
    // keeps the file's permissions and can be started.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), mBundle.filePath(QStringLiteral("bin/tst_settingsmenu"))));
    const QDir resources(ApplicationDirectories::resourceDirectory());
    for (const QString &name : resources.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The dictionaries entry must not be linked: probe() removes that folder with all its
        // contents, and through a link it would empty the build's own.
        if (name != QLatin1String("dictionaries"))
            QVERIFY(QFile::link(resources.filePath(name), mBundle.filePath(QStringLiteral("Resources/") + name)));
    }
}

void TestSettingsMenu::cleanupTestCase()
{
    closeAllProjects();
}

void TestSettingsMenu::closeAllProjects()
{
    for (Project *project : manager()->openProjects()) {
        // A project still marked as changed could bring up a save question that nobody answers
        // here.
        project->setIsDirty(false);
        QVERIFY(manager()->closeDocument(project));
    }
}

QStringList TestSettingsMenu::probe(const QStringList &codes, const QStringList &commands)
{
    // Each call starts from an empty folder, so languages from an earlier call can't show up in
    // the menu. The removal takes the folder itself away as well, hence the mkpath of ".".
    QDir dictionaries(mBundle.filePath(QStringLiteral("Resources/dictionaries")));
    dictionaries.removeRecursively();
    dictionaries.mkpath(QStringLiteral("."));
    for (const QString &code : codes) {
        dictionaries.mkpath(code);
        for (const char *suffix : {".dic", ".aff"}) {
            const QString name = code + QLatin1String(suffix);
            // A dictionary not installed on the machine ends the call with a line naming the file,
            // so the caller's comparison fails and tells the reason.
            if (!QFile::copy(QStringLiteral("/usr/share/hunspell/") + name, dictionaries.filePath(code + "/" + name)))
                return {QStringLiteral("missing ") + name};
        }
    }
    // A new home for each call: the child starts with no stored settings or marker files, and what
    // it writes doesn't touch the settings of this process. It is deleted on return, after the
    // child's output has been read.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(mBundle.filePath(QStringLiteral("bin/tst_settingsmenu")), commands);
    // A failed start, a run of more than 60 seconds and a nonzero exit code all end up here. The
    // end of the error output becomes the result, so it shows in the failed comparison.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {QStringLiteral("probe failed: ") + QString::fromUtf8(process.readAllStandardError().right(2000))};
    // Dropping empty parts removes the one after the last line break. It would also drop a line of
    // checks with nothing checked, so the list would come out shorter than expected.
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestSettingsMenu::filledOnceTheWindowShows()
{
    // Found on the menu bar, as a user meets it, without asking the manager for it.
    QMenu *settings = nullptr;
    for (QAction *action : window()->menuBar()->actions()) {
        if (action->menu() && action->text() == QLatin1String("Settings"))
            settings = action->menu();
    }
    QVERIFY(settings);
    // Its entries are not made on the way to the first window, but right after it shows.
    if (!window()->isVisible()) {
        QVERIFY(settings->actions().isEmpty());
        window()->show();
    }
    // The filling happens once the event loop runs again, so this waits for it instead of checking
    // at once.
    QTRY_VERIFY(!settings->actions().isEmpty());
    // Their keys work on the window as the other menus' do.
    QAction *openGL = entry(settings, QStringLiteral("Use OpenGL on/off"));
    QVERIFY(openGL);
    QVERIFY(window()->actions().contains(openGL));
}

void TestSettingsMenu::entriesInOrder()
{
    QMenu *settings = manager()->settingsMenu();
    // Comparing the whole list covers the order too, and since shownEntries() writes separators as
    // "-", it also shows that there are none at this level.
    QCOMPARE(shownEntries(settings),
             (QStringList{"Disconnect from Google", "Spellcheck", "Change Language", "Change Appreance",
                          "Change Performance", "Ruler on/off", "Fixation for Reference Line on/off", "Show Tooltips",
                          "Automatic Save on/off", "Texedit Zoom on/off", "Item Clipboard on/off",
                          "Face Detection on/off", "Automatic Sidebar Switch on/off"}));
    // These two exist but are hidden, so they are missing from the list above while entry() still
    // finds them.
    for (const QString &text : {QStringLiteral("Allow GoogleAnalytics"), QStringLiteral("Use OpenGL on/off")}) {
        QAction *hidden = entry(settings, text);
        QVERIFY2(hidden && !hidden->isVisible() && hidden->isCheckable(), qPrintable(text));
    }
    QCOMPARE(entry(settings, QStringLiteral("Use OpenGL on/off"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(entry(settings, QStringLiteral("Allow GoogleAnalytics"))->isChecked(), UserDefault::googleAnalyticsAllowed());

    QCOMPARE(shownEntries(submenu(QStringLiteral("Change Language"))), (QStringList{"German", "English", "French"}));
    QCOMPARE(checkedEntries(submenu(QStringLiteral("Change Language"))).size(), 1);
    QStringList styles;
    for (const ApplicationStyle &style : ApplicationStyleLoader::instance()->applicationStyles())
        styles << style.title;
    // The menu is compared with the loader's own titles; the fixed count keeps two empty lists
    // from passing as equal.
    QCOMPARE(styles.size(), 2);
    QCOMPARE(shownEntries(submenu(QStringLiteral("Change Appreance"))), styles);
    QCOMPARE(shownEntries(submenu(QStringLiteral("Change Performance"))), (QStringList{"Slow", "Balanced"}));
    // Nothing stored: the default level is checked.
    QCOMPARE(checkedEntries(submenu(QStringLiteral("Change Performance"))), (QStringList{"Balanced"}));
    // The build holds every dictionary.
    QCOMPARE(shownEntries(submenu(QStringLiteral("Spellcheck"))),
             (QStringList{"None", "-", "Swiss German", "German", "English", "Italian", "French"}));

    for (const QString &title : {QStringLiteral("Spellcheck"), QStringLiteral("Change Language"),
                                 QStringLiteral("Change Appreance"), QStringLiteral("Change Performance")}) {
        for (QAction *action : submenu(title)->actions()) {
            if (action->isSeparator())
                continue;
            // An exclusive group unchecks the other entries when one is checked. The tests that
            // expect a single checked entry rely on this.
            QVERIFY2(action->isCheckable() && action->actionGroup() && action->actionGroup()->isExclusive(),
                     qPrintable(action->text()));
        }
    }
}

void TestSettingsMenu::spellCheckFollowsTheDictionaries_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("expected");
    // With English alone offered, 3 checks English, 2 matches no entry and leaves English checked,
    // and 0 checks None. The first word is the probe's command, not a number.
    QTest::newRow("english only") << QStringList{"en_GB"} << QStringList{"menu", "3", "2", "0"}
                                  << QStringList{"None|-|English", "google", "English", "English", "None"};
    QTest::newRow("none") << QStringList{} << QStringList{"menu", "0", "3"}
                          << QStringList{"None", "google", "None", "None"};
}

void TestSettingsMenu::spellCheckFollowsTheDictionaries()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, expected);
    // A stored number that is not offered leaves the checks as they are.
    QCOMPARE(probe(codes, numbers), expected);
}

void TestSettingsMenu::spellCheckLanguageStored()
{
    // Checks both directions: a triggered entry must reach the setting, and a number written
    // straight to the settings must reach the check mark.
    QMenu *spell = submenu(QStringLiteral("Spellcheck"));
    QSignalSpy changed(UserDefault::instance(), &UserDefault::spellCheckLanguageChanged);
    entry(spell, QStringLiteral("French"))->trigger();
    QCOMPARE(UserDefault::instance()->_spellCheckLanguage(), SpellChecker::French);
    // Counted before the second choice, so one click must give exactly one signal.
    QCOMPARE(changed.count(), 1);
    entry(spell, QStringLiteral("None"))->trigger();
    QCOMPARE(UserDefault::instance()->_spellCheckLanguage(), SpellChecker::None);
    QSettings().setValue(QStringLiteral("spellCheckLanguage"), int(SpellChecker::German));
    manager()->updateSettingsMenu();
    QCOMPARE(checkedEntries(spell), (QStringList{"German"}));
}

void TestSettingsMenu::languageChange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("unsavedProject");
    QTest::addColumn<QStringList>("expected");
    const QString asked = QStringLiteral("asked Information: The Setting takes effect after you have restarted the "
                                         "Software! Dou you want to restart the Software now?");
    const QString buttons = QStringLiteral("buttons Restart Application|Cancel");
    // runProbe() has stored "en" before, so this choice changes nothing: no question comes up, the
    // labels stand alone, and the loop ends by the timer with 1.
    QTest::newRow("the stored one") << "en" << "Cancel" << false
                                    << QStringList{"exit 1", "events ", "language en", "in the file 1", "asked ",
                                                   "buttons "};
    QTest::newRow("another, cancel") << "fr" << "Cancel" << false
                                     << QStringList{"exit 1", "events ", "language fr", "in the file 1", asked, buttons};
    // Here the loop ends with the relaunch code -123456789 and not with the timer's 1.
    QTest::newRow("another, restart") << "de" << "Restart Application" << false
                                      << QStringList{"exit -123456789", "events ", "language de", "in the file 1",
                                                     asked, buttons};
    // The exit code is 1 again because the cancelled save question stops the relaunch, yet "de"
    // stays stored. The save question isn't in the "asked" line: the timer in runProbe() answers
    // it, not the responder.
    QTest::newRow("restart refused by the save question")
        << "de" << "Restart Application" << true
        << QStringList{"exit 1", "events ", "language de", "in the file 1", asked, buttons};
}

void TestSettingsMenu::languageChange()
{
    QFETCH(QString, code);
    QFETCH(QString, answer);
    QFETCH(bool, unsavedProject);
    QFETCH(QStringList, expected);
    // runProbe() reads the code and the button by position, so their order is fixed; "dirty" is
    // searched for and may stand anywhere.
    QStringList arguments{QStringLiteral("language"), code, answer};
    if (unsavedProject)
        arguments << QStringLiteral("dirty");
    // A restart must find the new language in the file; a refused one keeps it for the next start.
    QCOMPARE(probe({QStringLiteral("en_GB")}, arguments), expected);
}

void TestSettingsMenu::performance_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("value");
    // Choosing the level already in effect writes nothing: the key stays absent and 1 comes from
    // the default. Slow differs from it and is stored as 0.
    QTest::newRow("balanced while 1 is stored") << "Balanced" << false << 1;
    QTest::newRow("slow") << "Slow" << true << 0;
}

void TestSettingsMenu::performance()
{
    QFETCH(QString, choice);
    QFETCH(bool, stored);
    QFETCH(int, value);
    // Each row starts without the key, since a value stored by the row before would change what
    // counts as a new choice.
    QSettings().remove(QStringLiteral("performanceOption"));
    QCOMPARE(UserDefault::performanceOption(), 1);
    entry(submenu(QStringLiteral("Change Performance")), choice)->trigger();
    QCOMPARE(QSettings().contains(QStringLiteral("performanceOption")), stored);
    QCOMPARE(UserDefault::performanceOption(), value);
    QCOMPARE(checkedEntries(submenu(QStringLiteral("Change Performance"))), QStringList{choice});
}

void TestSettingsMenu::appearance_data()
{
    QTest::addColumn<int>("storedStyle");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("bright chosen") << 2 << 3 << QStringList{"ActivateBrightTheme"};
    QTest::newRow("dark chosen") << 3 << 2 << QStringList{"ActivateDarkTheme"};
    // Choosing the style already stored must do nothing: no event, no signal and no new style
    // sheet.
    QTest::newRow("the stored style again") << 3 << 3 << QStringList{};
}

void TestSettingsMenu::appearance()
{
    QFETCH(int, storedStyle);
    QFETCH(int, chosen);
    QFETCH(QStringList, events);
    UserDefault::setApplicationStyle(storedStyle);
    QWidget *central = window()->centralWidget();
    // A marker sheet that no command sets. If it is still there after the trigger, the style
    // wasn't applied; if it is gone, the command replaced it.
    central->setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    QAction *action = nullptr;
    // The entry is picked by the style number in its data, as the titles come from the style
    // files.
    for (QAction *candidate : submenu(QStringLiteral("Change Appreance"))->actions()) {
        if (candidate->data().toInt() == chosen)
            action = candidate;
    }
    QVERIFY(action);

    EventLog log;
    QSignalSpy styleChanged(manager(), &DocumentManager::applicationStyleChanged);
    action->trigger();
    QCOMPARE(log.actions, events);
    QCOMPARE(UserDefault::applicationStyle(), chosen);
    const bool changed = chosen != storedStyle;
    QCOMPARE(styleChanged.count(), changed ? 1 : 0);
    const QString expected = changed ? ApplicationStyleLoader::instance()->applicationStyle(chosen).styleSheet
                                     : QStringLiteral("QWidget { color: red; }");
    // An empty sheet would mean that the style has no content, and two empty strings would then
    // pass as equal.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(central->styleSheet(), expected);
}

namespace {

// Puts static and per-object accessors behind one shape, so a single test body can serve all the
// switches.
struct Switch
{
    std::function<bool()> get;
    std::function<void(bool)> set;
};

Switch switchFor(const QString &text)
{
    UserDefault *s = UserDefault::instance();
    if (text == QLatin1String("Ruler on/off"))
        return {[s] { return s->_rulerActive(); }, [s](bool on) { s->_setRulerActive(on); }};
    if (text == QLatin1String("Fixation for Reference Line on/off"))
        return {[s] { return s->_referenceLineFixed(); }, [s](bool on) { s->_setReferenceLineFixed(on); }};
    if (text == QLatin1String("Show Tooltips"))
        return {&UserDefault::showToolTips, &UserDefault::setShowToolTips};
    if (text == QLatin1String("Automatic Save on/off"))
        return {[s] { return s->_autoSaveActive(); }, [s](bool on) { s->_setAutoSaveActive(on); }};
    if (text == QLatin1String("Texedit Zoom on/off"))
        return {&UserDefault::textEditZoom, &UserDefault::setTextEditZoom};
    if (text == QLatin1String("Item Clipboard on/off"))
        return {&UserDefault::itemClipboardActive, &UserDefault::setItemClipboardActive};
    if (text == QLatin1String("Face Detection on/off"))
        return {&UserDefault::useFaceDetection, &UserDefault::setUseFaceDetection};
    if (text == QLatin1String("Automatic Sidebar Switch on/off"))
        return {&UserDefault::automaticSidebarSwitch, &UserDefault::setAutomaticSidebarSwitch};
    // Any text not named above ends here, so a new row in switches_data() needs its own branch, or
    // it would test the OpenGL setting.
    return {[s] { return s->_useOpenGL(); }, [s](bool on) { s->_setUseOpenGL(on); }};
}

} // namespace

void TestSettingsMenu::switches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QStringList>("events");
    // A null event means that the switch reports nothing to the analytics client.
    const struct
    {
        const char *text;
        const char *activate;
        const char *deactivate;
    } rows[] = {{"Ruler on/off", nullptr, nullptr},
                {"Fixation for Reference Line on/off", nullptr, nullptr},
                {"Show Tooltips", nullptr, nullptr},
                {"Automatic Save on/off", "ActivateAutoSave", "DeactivateAutoSave"},
                {"Texedit Zoom on/off", nullptr, nullptr},
                {"Item Clipboard on/off", "ActivateClipboard", "DeactivateClipboard"},
                {"Face Detection on/off", "ActivateFaceDetection", "DeactivateFaceDetection"},
                {"Automatic Sidebar Switch on/off", "ActivateAutomaticSidebarSwitch", "DeactivateAutomaticSidebarSwitch"},
                {"Use OpenGL on/off", nullptr, nullptr}};
    for (const auto &row : rows) {
        // Nine switches in two starting states give 18 rows. A row that starts switched on expects
        // the "Deactivate" event, because the command turns it off.
        for (bool before : {false, true}) {
            const char *event = before ? row.deactivate : row.activate;
            QTest::addRow("%s from %s", row.text, before ? "on" : "off")
                << QString::fromLatin1(row.text) << before
                << (event ? QStringList{QString::fromLatin1(event)} : QStringList{});
        }
    }
}

void TestSettingsMenu::switches()
{
    QFETCH(QString, text);
    QFETCH(bool, before);
    QFETCH(QStringList, events);
    const Switch setting = switchFor(text);
    // The setting and the check are brought to the same state separately. setChecked() doesn't
    // emit triggered, and the log is created afterwards, so the setup adds no events to it.
    setting.set(before);
    QAction *action = entry(manager()->settingsMenu(), text);
    QVERIFY(action && action->isCheckable());
    action->setChecked(before);
    // Ruler and item clipboard are enabled while the active project is laid out by hand.
    action->setEnabled(true);

    EventLog log;
    // Hidden entries cannot be triggered by the user; their command is what the entry runs.
    if (action->isVisible())
        action->trigger();
    else
        QMetaObject::invokeMethod(manager(), "onToggleUseOpenGL");
    QCOMPARE(setting.get(), !before);
    QCOMPARE(log.actions, events);
    // The hidden entry is tested by its setting alone, since its command was called without going
    // through the entry.
    if (action->isVisible())
        QCOMPARE(action->isChecked(), !before);
}

void TestSettingsMenu::itemClipboardCalledElsewhere()
{
    // The item clipboard's own button runs the command too: the check follows the setting.
    UserDefault::setItemClipboardActive(true);
    QAction *action = entry(manager()->settingsMenu(), QStringLiteral("Item Clipboard on/off"));
    action->setChecked(true);
    EventLog log;
    // Called directly, without the menu entry, so the command has to set the check mark itself.
    // The log isn't cleared between the two calls, which is why the second expectation lists both
    // events.
    manager()->onItemClipboardActiveChanged();
    QCOMPARE(log.actions, (QStringList{"DeactivateClipboard"}));
    QVERIFY(!UserDefault::itemClipboardActive());
    QVERIFY(!action->isChecked());
    manager()->onItemClipboardActiveChanged();
    QCOMPARE(log.actions, (QStringList{"DeactivateClipboard", "ActivateClipboard"}));
    QVERIFY(UserDefault::itemClipboardActive());
    QVERIFY(action->isChecked());
}

void TestSettingsMenu::referenceLineFixationChangedElsewhere()
{
    QAction *action = entry(manager()->settingsMenu(), QStringLiteral("Fixation for Reference Line on/off"));
    // Going true, false, true covers a change in each direction, whatever the state was before.
    // Nothing updates the menu here, so the entry must follow the setting by itself.
    for (bool fixed : {true, false, true}) {
        UserDefault::instance()->_setReferenceLineFixed(fixed);
        QCOMPARE(action->isChecked(), fixed);
    }
}

void TestSettingsMenu::analyticsConsent_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("event");
    QTest::newRow("from on") << true << "DisableTracking";
    QTest::newRow("from off") << false << "EnableTracking";
}

// Consent has to be given when the event goes out, and so the order differs by direction:
// switching off reports first and then stores, switching on stores first and then reports. Both
// rows therefore expect true at the event.
void TestSettingsMenu::analyticsConsent()
{
    QFETCH(bool, before);
    QFETCH(QString, event);
    UserDefault::setGoogleAnalyticsAllowed(before);
    QAction *action = entry(manager()->settingsMenu(), QStringLiteral("Allow GoogleAnalytics"));
    action->setChecked(before);
    EventLog log;
    // Hidden: the user reaches it only through its command.
    action->setVisible(true);
    action->trigger();
    // Hidden again, so the entry is left as the program made it for the tests that follow.
    action->setVisible(false);
    QCOMPARE(log.actions, QStringList{event});
    // Sent while the consent was still given, so switching off is reported too.
    QCOMPARE(log.consentAtEvent, QList<bool>{true});
    QCOMPARE(UserDefault::googleAnalyticsAllowed(), !before);
    QCOMPARE(action->isChecked(), !before);
}

void TestSettingsMenu::consentFromTheStartScreen()
{
    QAction *action = entry(manager()->settingsMenu(), QStringLiteral("Allow GoogleAnalytics"));
    for (bool allowed : {true, false}) {
        manager()->setGooleAnalyticsAllowed(allowed);
        QCOMPARE(action->isChecked(), allowed);
        QCOMPARE(UserDefault::googleAnalyticsAllowed(), allowed);
    }
    // Nothing is synced here, so the key must already have been written to the file.
    QVERIFY(settingsFileBytes().contains("googleLastAskedVersion"));
}

void TestSettingsMenu::disconnectFromGoogle()
{
    QAction *action = entry(manager()->settingsMenu(), QStringLiteral("Disconnect from Google"));
    QVERIFY(action);
    // Stands in for a login, so the entry has something to disconnect. It becomes enabled with the
    // update in the next line.
    UserDefault::setGoogleAuthToken(QStringLiteral("access"), QStringLiteral("refresh"), 4102444800, false);
    manager()->updateSettingsMenu();
    QVERIFY(action->isEnabled());

    QSignalSpy authenticated(GooglePhotosPickerManager::instance(), &GooglePhotosPickerManager::authenticatedChanged);
    action->trigger();
    QVERIFY(GooglePhotosPickerManager::instance()->accessToken().isEmpty());
    // Logging out leaves the word "invalid" as the refresh token and not an empty string, so a
    // check for emptiness wouldn't notice the logout.
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QStringLiteral("invalid"));
    QCOMPARE(authenticated.count(), 1);
    QCOMPARE(authenticated.first().first().toBool(), false);
    // After its own command the entry is disabled without an update. The logout() called directly
    // further down is followed by updateSettingsMenu() before the entry is checked.
    QVERIFY(!action->isEnabled());

    // A token stored elsewhere shows at the next update.
    UserDefault::setGoogleAuthToken(QStringLiteral("again"), QString(), 4102444800, false);
    manager()->updateSettingsMenu();
    QVERIFY(action->isEnabled());
    GooglePhotosPickerManager::instance()->logout();
    manager()->updateSettingsMenu();
    QVERIFY(!action->isEnabled());

    // Application type 1 has no such entry.
    const QStringList lines = probe({}, {QStringLiteral("menu"), QStringLiteral("type1")});
    // The Google line is the second one printed. value(1) gives an empty string if the probe
    // failed and returned a single line, so this fails as a comparison and not by reading past the
    // end.
    QCOMPARE(lines.value(1), QStringLiteral("no google"));
}

void TestSettingsMenu::previewOnAnOpenSpineBook()
{
    Product *product = productOfType(Product::SignatureFlat);
    QVERIFY(product);
    QString error;
    Project *project = Project::projectFromProduct(product, false, &error);
    QVERIFY2(project, qPrintable(error));
    QVERIFY(manager()->addDocument(project, false));
    QCOMPARE(manager()->activeProject(), project);
    // At least three are needed so that the sheet at index 1 is neither the first nor the last.
    QVERIFY(project->sheets().size() >= 3);
    UserDefault *settings = UserDefault::instance();
    settings->_setPreviewDrawingMode(false);

    // On the first and last sheet the command opens an overlay and leaves the preview mode off,
    // though it sends the same event as on an inner sheet. Each round has its own log and so
    // expects one event.
    for (Sheet *cover : {project->sheets().first(), project->sheets().last()}) {
        project->setCurrentSheet(cover);
        EventLog log;
        manager()->onTogglePreviewDrawingMode();
        QVERIFY(!settings->_previewDrawingMode());
        QCOMPARE(log.actions, (QStringList{"TriggerPrintPreview"}));
        StartScreenOverlayContentWidget *shown = window()->overlayHost()->currentContent();
        QVERIFY(shown);
        QCOMPARE(shown->overlayID(), QStringLiteral("signature-cover"));
        QVERIFY(shown->closeButtonVisible());
        QVERIFY(shown->backdropClickEnabled());
        QVERIFY(shown->fullSize());
        auto *preview = qobject_cast<SignatureCoverPreviewOverlayWidget *>(shown->innerWidget());
        QVERIFY(preview);
        QCOMPARE(preview->project(), project);
        QCOMPARE(preview->parentWidget() != nullptr, true);
        QCOMPARE(preview->imageWidget()->objectName(), QStringLiteral("ImageOverlayPixmap"));
        QCOMPARE(preview->descriptionLabel()->objectName(), QStringLiteral("SignatureCoverPreviewDescription"));
        // Closing may delete the widget while the test still waits for it. The guarded pointer
        // turns null then, so the check below doesn't touch a deleted object.
        const QPointer<StartScreenOverlayContentWidget> guard(shown);
        shown->closeOverlay();
        // A hint of the new project may come up meanwhile; the cover preview is what must go.
        QTRY_VERIFY(guard.isNull() || guard->isClosed() || window()->currentOverlayContent() != guard.data());
    }

    // An inner sheet switches the mode itself. Turning it on sends the event and turning it off
    // sends none, so the log stays at one entry while the mode has changed twice.
    project->setCurrentSheet(project->sheets().at(1));
    QSignalSpy modeChanged(settings, &UserDefault::previewDrawingModeChanged);
    EventLog log;
    manager()->onTogglePreviewDrawingMode();
    QVERIFY(settings->_previewDrawingMode());
    QCOMPARE(log.actions, (QStringList{"TriggerPrintPreview"}));
    QTRY_VERIFY(!window()->currentOverlayContent());
    manager()->onTogglePreviewDrawingMode();
    QVERIFY(!settings->_previewDrawingMode());
    QCOMPARE(log.actions, (QStringList{"TriggerPrintPreview"}));
    QCOMPARE(modeChanged.count(), 2);
    // Leaves no project open for the following tests. If a check above fails, this line isn't
    // reached, and cleanupTestCase() closes the project at the end.
    closeAllProjects();
}

void TestSettingsMenu::openGLMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("restartArguments");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QString>("marker");
    QTest::newRow("software") << 2 << -97 << QStringList{"-openglsw"} << true << "forceOpenGLSoftware.bin";
    QTest::newRow("opengl") << 0 << -99 << QStringList{"-opengl"} << true << "forceOpenGL.bin";
    // Mode 1 leaves with a code and a marker like 0 and 2, but its code asks for no relaunch. Mode
    // 3 is the reverse: a relaunch without a marker or arguments.
    QTest::newRow("opengles") << 1 << -98 << QStringList{} << false << "forceOpenGLES.bin";
    QTest::newRow("standard") << 3 << -123456789 << QStringList{} << true << "";
}

void TestSettingsMenu::openGLMode()
{
    QFETCH(int, mode);
    QFETCH(int, exitCode);
    QFETCH(QStringList, restartArguments);
    QFETCH(bool, restart);
    QFETCH(QString, marker);
    // Every probe has its own home, so a marker written by an earlier row can't appear in this
    // list.
    QCOMPARE(probe({}, {QStringLiteral("opengl"), QString::number(mode)}),
             (QStringList{QStringLiteral("exit %1").arg(exitCode), QStringLiteral("events ChangeOpenGLMode"),
                          QStringLiteral("markers ") + marker}));
    // What the program's entry makes of the code.
    const RelaunchRequest relaunch = relaunchRequestForExitCode(exitCode);
    QCOMPARE(relaunch.relaunch, restart);
    QCOMPARE(relaunch.arguments, restartArguments);
}

void TestSettingsMenu::commandsWithoutAMenuEntry_data()
{
    QTest::addColumn<QByteArray>("slot");
    for (const char *slot : {"onSpellCheckerLanguageChanged", "onLanguageChange", "onAppStyleChange",
                             "onAppPerformanceChange", "onOpenGLModeChange"})
        QTest::newRow(slot) << QByteArray(slot);
}

void TestSettingsMenu::commandsWithoutAMenuEntry()
{
    QFETCH(QByteArray, slot);
    // Writes out what earlier tests left pending, so it isn't taken for a change made by this
    // command. The second sync below does the same for anything the command did write.
    QSettings().sync();
    const QByteArray before = settingsFileBytes();
    const QDir markers(ApplicationDirectories::dataDirectory() + QStringLiteral("/opengl"));
    const QStringList markersBefore = markers.entryList(QDir::Files);
    EventLog log;
    // Should a question come up after all, it is answered and recorded, so the test fails on the
    // record instead of waiting for a click.
    QuestionAnswer question(QStringLiteral("Restart Application"));
    // Called by name there is no triggering action, and so no data saying what was chosen; the
    // command must then leave everything as it is. The call returns false if the manager has no
    // such slot without parameters, which catches a renamed one.
    QVERIFY(QMetaObject::invokeMethod(manager(), slot.constData()));
    QSettings().sync();
    QCOMPARE(settingsFileBytes(), before);
    QCOMPARE(markers.entryList(QDir::Files), markersBefore);
    QVERIFY(log.actions.isEmpty());
    QVERIFY(question.asked.isEmpty());
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Set before the branch, so that tests and probes open settings under the same names; the
    // different home alone keeps their files apart.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Written by hand because this choice must be made before Qt Test sees the arguments, which it
    // would take for its own options. mid(1) drops the program's path, so a probe's command is at
    // index 0.
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return runProbe(QCoreApplication::arguments().mid(1));
    TestSettingsMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsmenu.moc"
