#include "app/ApplicationDefault.h"
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DesignNavigator.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/TitleBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

QStringList sLogLines;
QtMessageHandler sPreviousHandler = nullptr;

void collectLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    sLogLines << message;
    if (sPreviousHandler)
        sPreviousHandler(type, context, message);
}

DocumentManager *manager()
{
    return DocumentManager::instance();
}

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

Product *firstProduct()
{
    return ProductManager::instance()->products().first();
}

Project *newProject()
{
    QString error;
    Project *project = Project::projectFromProduct(firstProduct(), false, &error);
    if (!project) {
        qWarning() << "no project:" << error;
        return nullptr;
    }
    // A new project starts changed; the cases start from one without changes.
    project->setIsDirty(false);
    return project;
}

// A project saved under the home folder, which lies outside the temporary folder.
Project *savedProject(const QString &name)
{
    Project *project = newProject();
    if (!project)
        return nullptr;
    const QString folder = QDir::homePath() + QStringLiteral("/saved");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QLatin1Char('.') + ApplicationDefault::projectFileExtenstion();
    QString error;
    if (!project->saveAs(path, &error)) {
        qWarning() << "not saved:" << error;
        delete project;
        return nullptr;
    }
    project->setIsDirty(false);
    return project;
}

// Answers the next modal message box with the button.
void answerNextBox(QMessageBox::StandardButton button, QString *seenText = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, seenText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seenText)
            *seenText = box->text() + QLatin1Char('|') + box->informativeText() + QLatin1Char('|') + box->detailedText();
        timer->stop();
        timer->deleteLater();
        box->button(button)->click();
    });
    timer->start();
}

QStringList linesStartingWith(const QString &prefix)
{
    QStringList lines;
    for (const QString &line : std::as_const(sLogLines)) {
        if (line.startsWith(prefix))
            lines << line;
    }
    return lines;
}

} // namespace

// The set of open documents and the one active project.
class TestDocManagerDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void defaultNamesAreNumbered();
    void successorOfADestroyedProject_data();
    void successorOfADestroyedProject();
    void lastProjectGoneBringsTheStartScreen_data();
    void lastProjectGoneBringsTheStartScreen();
    void sameFileIsOpenedOnce_data();
    void sameFileIsOpenedOnce();
    void refusedDocumentsChangeNothing_data();
    void refusedDocumentsChangeNothing();
    void projectWhileThemePackIsOpen_data();
    void projectWhileThemePackIsOpen();
    void themePackBringsItsProjects();
    void startEvents_data();
    void startEvents();
    void recentListTakesSavedProjectsOnly();
    void recentEntryOfAReadOnlyProject();
    void readOnlyChild();
    void dirtyFlagOfTheActiveProject();
    void activationMovesWorkspaceAndSelector();
    void handlersAreConnectedOnce();
    void destroyIsLoggedInOrder();
    void indexOutsideTheListIsIgnored_data();
    void indexOutsideTheListIsIgnored();
    void closeAllLeavesChangedProjectsOpen();
    void selectorOutlivesADeletedWorkspace();
    void removingFromAPackThatIsNotOpen();
    // Destroys the main window: the last case.
    void windowDestroyedWithProjectsOpen();
};

void TestDocManagerDocuments::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    sPreviousHandler = qInstallMessageHandler(collectLines);
    QVERIFY(mainWindow());
}

void TestDocManagerDocuments::cleanup()
{
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    // Whatever a case left open goes, changed or not.
    if (ThemePack *pack = manager()->themePack()) {
        pack->setIsDirty(false);
        manager()->destroyDocument(pack, false);
    }
    for (Project *project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    if (!mainWindow())
        return;
    mainWindow()->hideStartScreenWidget();
    QTRY_VERIFY(!mainWindow()->isStartScreenVisible());
    sLogLines.clear();
}

void TestDocManagerDocuments::defaultNamesAreNumbered()
{
    Project *first = newProject();
    Project *second = newProject();
    QVERIFY(first && second);
    const QString base = first->documentName();
    QVERIFY(!base.isEmpty());
    QVERIFY(manager()->addDocument(first, false));
    QVERIFY(manager()->addDocument(second, false));
    QCOMPARE(first->documentName(), base);
    QCOMPARE(second->documentName(), base + QStringLiteral(" 1"));

    manager()->destroyDocument(first, false);
    Project *third = newProject();
    QVERIFY(manager()->addDocument(third, false));
    QCOMPARE(third->documentName(), base);

    // A saved project is named after its file and never numbered, even when that name is taken.
    Project *saved = savedProject(base);
    QVERIFY(saved);
    const QString savedName = saved->documentName();
    QVERIFY(manager()->addDocument(saved, false));
    QCOMPARE(saved->documentName(), savedName);
}

void TestDocManagerDocuments::successorOfADestroyedProject_data()
{
    QTest::addColumn<int>("destroyed");
    QTest::addColumn<int>("active");
    QTest::newRow("first of three: the second") << 0 << 1;
    QTest::newRow("second of three: the first") << 1 << 0;
    QTest::newRow("last of three: the second") << 2 << 1;
}

void TestDocManagerDocuments::successorOfADestroyedProject()
{
    QFETCH(int, destroyed);
    QFETCH(int, active);
    QList<Project *> projects;
    for (int i = 0; i < 3; ++i) {
        projects << newProject();
        QVERIFY(manager()->addDocument(projects.last(), false));
    }
    manager()->setActiveProject(projects.at(destroyed));
    manager()->destroyDocument(projects.at(destroyed), false);
    QCOMPARE(manager()->openProjects().size(), 2);
    QCOMPARE(manager()->activeProject(), projects.at(active));
    QVERIFY(manager()->projectSelector()->isVisibleTo(manager()->projectWidget(projects.at(active))));
    QVERIFY(!mainWindow()->isStartScreenVisible());
}

void TestDocManagerDocuments::lastProjectGoneBringsTheStartScreen_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<bool>("shuttingDown");
    QTest::addColumn<bool>("startScreen");
    QTest::newRow("ordinary edition") << 0 << false << true;
    QTest::newRow("theme-pack edition") << 1 << false << false;
    QTest::newRow("shutting down") << 0 << true << false;
}

void TestDocManagerDocuments::lastProjectGoneBringsTheStartScreen()
{
    QFETCH(int, edition);
    QFETCH(bool, shuttingDown);
    QFETCH(bool, startScreen);
    ApplicationDefault::overrideThemePackEditions(edition, -1);
    Project *only = newProject();
    QVERIFY(manager()->addDocument(only, false));
    QVERIFY(!mainWindow()->isStartScreenVisible());
    QSignalSpy active(manager(), &DocumentManager::activeProjectChanged);
    if (shuttingDown)
        QVERIFY(manager()->onCloseAll(true));
    else
        manager()->destroyDocument(only, false);
    QVERIFY(manager()->openProjects().isEmpty());
    QVERIFY(!manager()->activeProject());
    QCOMPARE(active.size(), 1);
    QVERIFY(!manager()->projectSelector()->isVisible());
    QCOMPARE(manager()->projectSelector()->parentWidget(), mainWindow());
    QCOMPARE(mainWindow()->isStartScreenVisible(), startScreen);
}

void TestDocManagerDocuments::sameFileIsOpenedOnce_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("same path") << QStringLiteral("same");
    QTest::newRow("through ./") << QStringLiteral("dot");
    QTest::newRow("doubled slashes") << QStringLiteral("slashes");
    QTest::newRow("symbolic link") << QStringLiteral("link");
}

void TestDocManagerDocuments::sameFileIsOpenedOnce()
{
    QFETCH(QString, form);
    Project *saved = savedProject(QStringLiteral("twice"));
    QVERIFY(saved);
    const QString path = saved->dbFile()->filePath();
    QVERIFY(manager()->addDocument(saved, false));
    Project *other = newProject();
    QVERIFY(manager()->addDocument(other, false));
    QCOMPARE(manager()->activeProject(), other);

    const QFileInfo info(path);
    QString alias = path;
    if (form == QLatin1String("dot"))
        alias = info.absolutePath() + QStringLiteral("/./") + info.fileName();
    else if (form == QLatin1String("slashes"))
        alias = info.absolutePath() + QStringLiteral("//") + info.fileName();
    else if (form == QLatin1String("link")) {
        alias = QDir::homePath() + QStringLiteral("/link.") + info.suffix();
        QFile::remove(alias);
        QVERIFY(QFile::link(path, alias));
    }
    QString error;
    Document *again = Document::createFromFile(alias, &error);
    QVERIFY2(again, qPrintable(error));
    QVERIFY(manager()->findActiveDocumentAndMakeActive(alias));
    manager()->setActiveProject(other);
    QVERIFY(!manager()->addDocument(again, false));
    delete again;
    QCOMPARE(manager()->openProjects(), (QList<Project *>{saved, other}));
    QCOMPARE(manager()->activeProject(), saved);
}

void TestDocManagerDocuments::refusedDocumentsChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    const QString prefix = QStringLiteral("bool DocumentManager::addDocument(Document *, bool) ");
    QTest::newRow("theme pack while a project is active")
        << QStringLiteral("pack") << prefix + QStringLiteral("ThemePack want's to be opened and projects are open, discard!!");
    QTest::newRow("into a theme pack that is not open")
        << QStringLiteral("intoPack")
        << prefix + QStringLiteral("Project want's to be added to ThemePack but no ThemePack is open, discard!!");
}

void TestDocManagerDocuments::refusedDocumentsChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    Project *open = newProject();
    QVERIFY(manager()->addDocument(open, false));
    const QString openName = open->documentName();
    NavigationWidget *navigator = manager()->activeAlbumNavigator();
    QVERIFY(navigator);
    const int recent = int(RecentProjectsManager::instance()->recentProjects().size());
    sLogLines.clear();

    Document *refused = nullptr;
    QString error;
    if (kind == QLatin1String("pack")) {
        auto *pack = new ThemePack;
        QVERIFY(pack->createFile(&error));
        refused = pack;
    } else {
        refused = newProject();
    }
    QSignalSpy added(manager(), &DocumentManager::projectAdded);
    QVERIFY(!manager()->addDocument(refused, kind == QLatin1String("intoPack")));
    QVERIFY2(sLogLines.contains(line), qPrintable(sLogLines.join(QLatin1Char('\n'))));
    QCOMPARE(added.size(), 0);
    QCOMPARE(manager()->openProjects(), QList<Project *>{open});
    QCOMPARE(manager()->activeProject(), open);
    QVERIFY(!manager()->themePack());
    QCOMPARE(manager()->activeAlbumNavigator(), navigator);
    QCOMPARE(open->documentName(), openName);
    QCOMPARE(int(RecentProjectsManager::instance()->recentProjects().size()), recent);
    if (Project *project = Document::toProject(refused))
        QVERIFY(!manager()->projectWidget(project));
    delete refused;
}

void TestDocManagerDocuments::projectWhileThemePackIsOpen_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("discard keeps the pack") << int(QMessageBox::Discard) << false;
    QTest::newRow("yes closes the pack") << int(QMessageBox::Yes) << true;
}

void TestDocManagerDocuments::projectWhileThemePackIsOpen()
{
    QFETCH(int, button);
    QFETCH(bool, opens);
    auto *pack = new ThemePack;
    QString error;
    QVERIFY(pack->createFile(&error));
    pack->setIsDirty(false);
    QVERIFY(manager()->addDocument(pack, false));
    QCOMPARE(manager()->themePack(), pack);
    QPointer<AlbumOverviewNavigator> packRoot =
        qobject_cast<AlbumOverviewNavigator *>(manager()->activeAlbumNavigator()->currentPage());
    QVERIFY(packRoot);

    Project *project = newProject();
    QString seen;
    answerNextBox(QMessageBox::StandardButton(button), &seen);
    QCOMPARE(manager()->addDocument(project, false), opens);
    QCOMPARE(seen, QStringLiteral("Document Open Request|Do you want to close the opened ThemePack?|"
                                  "No other Document can be opened while a ThemePack is open."));
    if (opens) {
        QVERIFY(!manager()->themePack());
        QVERIFY(!packRoot);
        QCOMPARE(manager()->openProjects(), QList<Project *>{project});
        QCOMPARE(manager()->activeProject(), project);
    } else {
        QCOMPARE(manager()->themePack(), pack);
        QVERIFY(packRoot);
        QVERIFY(manager()->openProjects().isEmpty());
        delete project;
    }
}

void TestDocManagerDocuments::themePackBringsItsProjects()
{
    auto *pack = new ThemePack;
    QString error;
    QVERIFY(pack->createFile(&error));
    Project *source = newProject();
    Project *firstTemplate = pack->appendProject(source);
    Project *secondTemplate = pack->appendProject(source);
    delete source;
    QVERIFY(firstTemplate && secondTemplate);
    pack->setIsDirty(false);
    const int recent = int(RecentProjectsManager::instance()->recentProjects().size());
    QSignalSpy added(manager(), &DocumentManager::projectAdded);

    QVERIFY(manager()->addDocument(pack, false));
    QCOMPARE(manager()->themePack(), pack);
    const QList<Project *> templates = pack->ensureProjects();
    QCOMPARE(manager()->openProjects(), templates);
    QCOMPARE(added.size(), templates.size());
    QCOMPARE(manager()->activeProject(), templates.first());
    QCOMPARE(manager()->activeDocument(), static_cast<Document *>(pack));
    QCOMPARE(int(RecentProjectsManager::instance()->recentProjects().size()), recent);
    auto *root = qobject_cast<AlbumOverviewNavigator *>(manager()->activeAlbumNavigator()->currentPage());
    QVERIFY(root);
    QCOMPARE(root->document(), static_cast<Document *>(pack));
    auto *design = qobject_cast<DesignNavigator *>(manager()->activeBackgroundNavigator()->currentPage());
    QVERIFY(design);
    QVERIFY(!design->project());

    // A template project of another pack, or one already open, does not join.
    ThemePack other;
    QVERIFY(other.createFile(&error));
    Project *alien = other.appendProject(templates.first());
    QVERIFY(alien);
    sLogLines.clear();
    QVERIFY(!manager()->addDocument(alien, true));
    QVERIFY(sLogLines.contains(QStringLiteral(
        "bool DocumentManager::addDocument(Document *, bool) Project is not assigned to ThemePack, discard!!")));

    // A new template project of the open pack joins it, without a recent entry.
    Project *joined = pack->appendProject(templates.first());
    QVERIFY(joined);
    QVERIFY(manager()->addDocument(joined, true));
    QCOMPARE(manager()->openProjects().last(), joined);
    QCOMPARE(manager()->activeProject(), joined);
    QCOMPARE(int(RecentProjectsManager::instance()->recentProjects().size()), recent);
    // Added again: already there, so nothing changes.
    QVERIFY(manager()->addDocument(joined, true));
    QCOMPARE(manager()->openProjects().count(joined), 1);

    // Closing the pack takes its templates along without deleting them.
    QPointer<Project> kept(templates.first());
    manager()->destroyDocument(pack, false);
    QVERIFY(!manager()->themePack());
    QVERIFY(manager()->openProjects().isEmpty());
    QVERIFY(!kept);
}

void TestDocManagerDocuments::startEvents_data()
{
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("label");
    QTest::newRow("unsaved with three auto-fill links") << 3 << false << "StartedWithAutofill" << "3";
    QTest::newRow("unsaved") << 0 << false << "StartedWithAutoLayout" << "";
    QTest::newRow("saved") << 0 << true << "Open" << "";
}

void TestDocManagerDocuments::startEvents()
{
    QFETCH(int, links);
    QFETCH(bool, saved);
    QFETCH(QString, action);
    QFETCH(QString, label);
    Project *project = saved ? savedProject(QStringLiteral("events")) : newProject();
    QVERIFY(project);
    QList<LinkInformation> list;
    for (int i = 0; i < links; ++i) {
        LinkInformation link;
        link.highRes = QUrl::fromLocalFile(QStringLiteral("/photos/%1.jpg").arg(i));
        list << link;
    }
    if (links)
        project->setAutoFillList(list);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QVERIFY(manager()->addDocument(project, false));
    QList<QList<QVariant>> projectEvents;
    for (const QList<QVariant> &event : std::as_const(events)) {
        if (event.at(0).value<GoogleAnalyticsManager::EventCategory>() == GoogleAnalyticsManager::Project)
            projectEvents << event;
    }
    QCOMPARE(projectEvents.size(), 1);
    QCOMPARE(projectEvents.first().at(1).toString(), action);
    QCOMPARE(projectEvents.first().at(2).toString(), label);
    QCOMPARE(projectEvents.first().at(3).toInt(), -1);
    QVERIFY(sLogLines.contains(QStringLiteral("opening project ") + project->dbFile()->filePath()));
    QVERIFY(sLogLines.contains(QStringLiteral("opening product ") + project->product()->title()));
}

void TestDocManagerDocuments::recentListTakesSavedProjectsOnly()
{
    auto paths = [] {
        QStringList result;
        for (const RecentProjectInfo &entry : RecentProjectsManager::instance()->recentProjects())
            result << QFileInfo(entry.path).canonicalFilePath();
        return result;
    };
    Project *unsaved = newProject();
    QVERIFY(manager()->addDocument(unsaved, false));
    QVERIFY(!paths().contains(QFileInfo(unsaved->dbFile()->filePath()).canonicalFilePath()));

    Project *saved = savedProject(QStringLiteral("recent"));
    QVERIFY(manager()->addDocument(saved, false));
    const QString savedPath = QFileInfo(saved->dbFile()->filePath()).canonicalFilePath();
    QVERIFY(!savedPath.isEmpty());
    QCOMPARE(paths().value(0), savedPath);
    QVERIFY(manager()->recentProjectsMenu());
}

void TestDocManagerDocuments::recentEntryOfAReadOnlyProject()
{
    // Root writes anywhere: the write-protected file is opened by an unprivileged child.
    if (geteuid() != 0)
        QSKIP("needs root to start the unprivileged child");
    QTemporaryDir root(QStringLiteral("/tmp/tessaravond-readonly-XXXXXX"));
    QVERIFY(root.isValid());
    QFile::setPermissions(root.path(), QFileDevice::Permissions(0x7777));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.filePath(QString::fromLatin1(name).toLower());
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
        environment.insert(QString::fromLatin1(name), folder);
    }
    Project *project = newProject();
    QVERIFY(project);
    const QString folder = root.filePath(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/protected.") + ApplicationDefault::projectFileExtenstion();
    QString error;
    QVERIFY2(project->saveAs(path, &error), qPrintable(error));
    delete project;
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
    const QByteArray before = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    environment.insert(QStringLiteral("TESSARAVOND_READONLY_CHILD"), path);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("readOnlyChild")});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitCode() == 0 && output.contains(QStringLiteral("PASS   : TestDocManagerDocuments::readOnlyChild()")),
             qPrintable(output.right(3000)));
    // Opening never writes the protected file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
}

void TestDocManagerDocuments::readOnlyChild()
{
    const QString path = qEnvironmentVariable("TESSARAVOND_READONLY_CHILD");
    if (path.isEmpty())
        QSKIP("runs only as the unprivileged child of recentEntryOfAReadOnlyProject");
    QString error;
    Document *document = Document::createFromFile(path, &error);
    QVERIFY2(document, qPrintable(error));
    QVERIFY(document->dbFile()->isReadOnly());
    QCOMPARE(document->dbFile()->sourceFilePath(), path);
    QVERIFY(manager()->addDocument(document, false));
    const QList<RecentProjectInfo> entries = RecentProjectsManager::instance()->recentProjects();
    QVERIFY(!entries.isEmpty());
    QCOMPARE(entries.first().path, path);
}

void TestDocManagerDocuments::dirtyFlagOfTheActiveProject()
{
    Project *other = newProject();
    Project *active = newProject();
    QVERIFY(manager()->addDocument(other, false));
    QVERIFY(manager()->addDocument(active, false));
    QList<Project *> names;
    connect(manager(), &DocumentManager::projectNameChanged, this, [&names](Project *project) { names << project; });
    QSignalSpy dirty(manager(), &DocumentManager::dirtyFlagChanged);
    active->setIsDirty(true);
    QVERIFY(mainWindow()->isWindowModified());
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.last(), active);
    active->setIsDirty(false);
    QVERIFY(!mainWindow()->isWindowModified());
    QCOMPARE(names.size(), 2);
    QCOMPARE(dirty.size(), 2);
    // Another project's flag leaves the window's mark alone.
    other->setIsDirty(true);
    QVERIFY(!mainWindow()->isWindowModified());
    QCOMPARE(names, (QList<Project *>{active, active, other}));
    disconnect(manager(), &DocumentManager::projectNameChanged, this, nullptr);
}

void TestDocManagerDocuments::activationMovesWorkspaceAndSelector()
{
    Project *a = newProject();
    Project *b = newProject();
    QVERIFY(manager()->addDocument(a, false));
    QVERIFY(manager()->addDocument(b, false));
    manager()->setActiveProject(a);
    DrawingProjectWidget *aWidget = manager()->projectWidget(a);
    DrawingProjectWidget *bWidget = manager()->projectWidget(b);
    QVERIFY(aWidget && bWidget);
    QVERIFY(aWidget->isActive() && !bWidget->isActive());

    UserDefault::instance()->_setPreviewDrawingMode(true);
    QSignalSpy changed(manager(), &DocumentManager::activeProjectChanged);
    manager()->setActiveProject(b);
    QVERIFY(!aWidget->isActive());
    QVERIFY(bWidget->isActive());
    QVERIFY(!UserDefault::instance()->_previewDrawingMode());
    QCOMPARE(manager()->projectSelector()->parentWidget(), bWidget->titleBar());
    QVERIFY(manager()->projectSelector()->isVisibleTo(bWidget));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(mainWindow()->projectWidgetStack()->currentWidget(), bWidget);
    // Again the same project: nothing happens.
    manager()->setActiveProject(b);
    QCOMPARE(changed.size(), 1);
}

void TestDocManagerDocuments::handlersAreConnectedOnce()
{
    Project *a = newProject();
    Project *b = newProject();
    QVERIFY(manager()->addDocument(a, false));
    QVERIFY(manager()->addDocument(b, false));
    for (Project *project : {a, b, a, b})
        manager()->setActiveProject(project);
    // Every undo-index change of the active project ends one long operation, once.
    QSignalSpy finished(b, &Project::longRunningProcessFinished);
    Q_EMIT b->undoRedoChanged();
    QCOMPARE(finished.size(), 1);
}

void TestDocManagerDocuments::destroyIsLoggedInOrder()
{
    Project *saved = savedProject(QStringLiteral("destroyed"));
    QVERIFY(saved);
    const QString path = saved->dbFile()->filePath();
    QVERIFY(manager()->addDocument(saved, false));
    QSignalSpy removing(manager(), &DocumentManager::willRemoveProject);
    sLogLines.clear();
    manager()->destroyDocument(saved, false);
    QCOMPARE(removing.size(), 1);
    const QStringList expected{
        QStringLiteral("[DESTROY] begin destroyDocument, isThemePack: false"),
        QStringLiteral("[DESTROY] %1 willRemoveProject, isTempFile: false isThemePack: false").arg(path),
        QStringLiteral("[DESTROY] %1 delete ProjectWidget + destroyNavigators").arg(path),
        QStringLiteral("[DESTROY] %1 closeDatabase").arg(path),
        QStringLiteral("[DESTROY] %1 delete Project").arg(path),
        QStringLiteral("[DESTROY] setActiveProject"),
        QStringLiteral("[DESTROY] destroyDocument finished"),
    };
    QCOMPARE(linesStartingWith(QStringLiteral("[DESTROY]")), expected);
    // The file is released and still opens.
    QString error;
    Document *reopened = Document::createFromFile(path, &error);
    QVERIFY2(reopened, qPrintable(error));
    delete reopened;
}

void TestDocManagerDocuments::indexOutsideTheListIsIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("active");
    QTest::newRow("-1") << -1 << 1;
    QTest::newRow("the count") << 2 << 1;
    QTest::newRow("first") << 0 << 0;
}

void TestDocManagerDocuments::indexOutsideTheListIsIgnored()
{
    QFETCH(int, index);
    QFETCH(int, active);
    QList<Project *> projects{newProject(), newProject()};
    for (Project *project : projects)
        QVERIFY(manager()->addDocument(project, false));
    manager()->onActiveateProject(index);
    QCOMPARE(manager()->activeProject(), projects.at(active));
}

void TestDocManagerDocuments::closeAllLeavesChangedProjectsOpen()
{
    Project *unchanged = newProject();
    Project *changed = newProject();
    QVERIFY(manager()->addDocument(unchanged, false));
    QVERIFY(manager()->addDocument(changed, false));
    changed->setIsDirty(true);
    // The changed project, the last one, is asked first; Cancel keeps everything open.
    answerNextBox(QMessageBox::Cancel);
    QVERIFY(!manager()->onCloseAll(true));
    QCOMPARE(manager()->openProjects(), (QList<Project *>{unchanged, changed}));
    QVERIFY(!manager()->isShuttingDown());
    changed->setIsDirty(false);
    QVERIFY(manager()->onCloseAll(false));
    QVERIFY(manager()->openProjects().isEmpty());
}

void TestDocManagerDocuments::selectorOutlivesADeletedWorkspace()
{
    // A workspace made and deleted outside the set while its project is active must not take
    // the manager's selector with it.
    Project *project = newProject();
    auto *workspace = new DrawingProjectWidget(project, mainWindow());
    manager()->setActiveProject(project);
    QCOMPARE(manager()->projectSelector()->parentWidget(), workspace->titleBar());
    QPointer<ProjectSelector> selector(manager()->projectSelector());
    delete workspace;
    QVERIFY(selector);
    QVERIFY(!selector->parentWidget());
    manager()->setActiveProject(nullptr);
    QVERIFY(selector->isHidden());
    delete project;
}

void TestDocManagerDocuments::removingFromAPackThatIsNotOpen()
{
    Project *project = newProject();
    QVERIFY(manager()->addDocument(project, false));
    sLogLines.clear();
    manager()->destroyDocument(project, true);
    QVERIFY(sLogLines.contains(QStringLiteral(
        "void DocumentManager::destroyDocument(Document *, bool) Project want's to be removed from ThemePack, "
        "but no Project is given, or no ThemePack is open, discard!!")));
    QVERIFY(linesStartingWith(QStringLiteral("[DESTROY]")).isEmpty());
    QCOMPARE(manager()->openProjects(), QList<Project *>{project});
    QCOMPARE(manager()->activeProject(), project);
}

// The window goes with two projects open and a selection change still queued: the queued call
// finds no workspace instead of the deleted one.
void TestDocManagerDocuments::windowDestroyedWithProjectsOpen()
{
    Project *first = newProject();
    Project *second = newProject();
    QVERIFY(first && second);
    QVERIFY(manager()->addDocument(first, false));
    QVERIFY(manager()->addDocument(second, false));
    QPointer<DrawingProjectWidget> firstWorkspace = manager()->projectWidget(first);
    QPointer<DrawingProjectWidget> secondWorkspace = manager()->projectWidget(second);
    QVERIFY(firstWorkspace && secondWorkspace);
    QVERIFY(manager()->activeProject());
    QTimer::singleShot(0, manager(), [] { manager()->invokeOnSceneSelectionChanged(); });
    manager()->invokeOnSceneSelectionChanged();

    delete mainWindow();
    QVERIFY(firstWorkspace.isNull() && secondWorkspace.isNull());
    QCOMPARE(manager()->projectWidget(first), nullptr);
    QCOMPARE(manager()->drawingProjectWidget(second), nullptr);
    // The queued calls run now, against no workspace.
    QTest::qWait(50);
    QCOMPARE(manager()->openProjects().size(), 2);
}

QTEST_MAIN(TestDocManagerDocuments)
#include "tst_docmanager_documents.moc"
