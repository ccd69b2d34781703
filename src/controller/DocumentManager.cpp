#include "controller/DocumentManager.h"

#include "edit/ActionHandler.h"
#include "edit/AddItemUndoCommand.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "app/RecentProjectsManager.h"
#include "app/TempFileManager.h"
#include "app/UserDefault.h"
#include "model/persistence/Document.h"
#include "model/page/LineItem.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QThread>
#include <QTimer>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

DocumentManager *DocumentManager::sInstance = nullptr;

namespace {

QString todaysLogFilePath()
{
    return ApplicationDirectories::logDirectory() + QLatin1Char('/')
           + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");
}

QFile *openLogFile(const QString &path)
{
    auto *file = new QFile(path);
    // The log names the user's files: for the user's eyes only.
    openPrivateFile(*file, QIODevice::WriteOnly | QIODevice::Append);
    return file;
}

// Carries a line logged on another thread to the GUI thread: the application object does not
// handle this event type, and deleting the delivered event hands the line over there.
class DeferredLogEvent : public QEvent
{
public:
    DeferredLogEvent(DocumentManager *manager, const QString &line)
        : QEvent(QEvent::None)
        , mManager(manager)
        , mLine(line)
    {
    }
    ~DeferredLogEvent() override
    {
        if (mManager)
            mManager->logMessage(mLine);
    }

private:
    QPointer<DocumentManager> mManager;
    QString mLine;
};

} // namespace

DocumentManager::DocumentManager()
    : QObject(nullptr)
{
    // By signature: only the single-instance application object has these two signals.
    QCoreApplication *application = QCoreApplication::instance();
    const QMetaObject *meta = application ? application->metaObject() : nullptr;
    if (meta && meta->indexOfSignal("messageReceived(QString)") >= 0
        && meta->indexOfSignal("fileOpenRequest(QString)") >= 0) {
        connect(application, SIGNAL(messageReceived(QString)), this,
                SLOT(handleApplicationArguments(QString)));
        connect(application, SIGNAL(fileOpenRequest(QString)), this,
                SLOT(handleFileOpenRequest(QString)));
    }

    mMainWindow = new MainWindow();
    GuiBase::applyStyleSheet(mMainWindow->centralWidget());
    // The Edit menu exists from the start; its entries also live on the window, so their keys
    // work wherever the window has focus.
    if (QMenu *edit = actionHandler()->editMenu()) {
        mMainWindow->menuBar()->addMenu(edit);
        mMainWindow->addActions(edit->actions());
    }

    mLogFile = openLogFile(todaysLogFilePath());
    // Started by the first pending line and not restarted while it runs, so a steady stream of
    // lines still reaches the file once a second.
    mLogTimer = new QTimer(this);
    mLogTimer->setInterval(1000);
    mLogTimer->setSingleShot(true);
    connect(mLogTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    connect(this, &DocumentManager::restartLogTimer, this, &DocumentManager::onRestartLogTimer,
            Qt::QueuedConnection);
}

DocumentManager::~DocumentManager()
{
    delete mRecentProjectsMenu.data();
    delete mItemClipboardWidget.data();
    if (sInstance == this)
        sInstance = nullptr;
    delete mMainWindow.data();
    delete mLogFile;
}

int DocumentManager::run(const QString &fileArguments, const QString &exportPath)
{
    if (isInitialized())
        return 0;
    DocumentManager *manager = instance();
    manager->mExportConfigsPath = exportPath;
    manager->handleApplicationArguments(fileArguments);
    // Files created under the temporary names of the previous run (unsaved containers, working
    // copies) go once per start.
    TempFileManager::deleteLastUsedTempFiles();
    // The window waits for the catalogue, which exists once the product update run has ended.
    ProductManager *products = ProductManager::instance();
    connect(products, &ProductManager::productUpdateFinished, manager, &DocumentManager::onProductUpdateFinished,
            Qt::QueuedConnection);
    products->triggerProductUpdate();
    const int exitCode = QCoreApplication::exec();
    // Lines of the last second of the run still belong in the file.
    manager->onLogTimerTimeOut();
    return exitCode;
}

void DocumentManager::onProductUpdateFinished()
{
    ProductManager *products = ProductManager::instance();
    connect(products, &ProductManager::productWebviewConfigLoaded, this,
            &DocumentManager::onProductWebviewConfigLoaded, Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    products->triggerProductWebviewUpdate();
}

void DocumentManager::onProductWebviewConfigLoaded()
{
    if (mMainWindow)
        mMainWindow->show();
}

QString DocumentManager::serializeApplicationArguments(const QList<QString> &arguments)
{
    QStringList collected;
    bool armed = false;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (!armed) {
            armed = true; // the program path
            continue;
        }
        collected << argument;
    }
    return collected.join(QLatin1Char('|'));
}

bool DocumentManager::closeAllDocuments()
{
    // Closing with the save questions comes with the documents; until then only an empty
    // workspace can be left without losing work.
    return mProjects.isEmpty();
}

bool DocumentManager::relaunchHostApp(int code)
{
    if (mRelaunching)
        return false;
    mRelaunching = true;
    bool relaunched = false;
    if (QFileInfo::exists(QCoreApplication::applicationFilePath()) && closeAllDocuments()) {
        UserDefault::setIgnoreSingleApplication(true);
        // What was logged so far still belongs in the file.
        onLogTimerTimeOut();
        setLoggingEnabled(false);
        QCoreApplication::exit(code);
        relaunched = true;
    }
    mRelaunching = false;
    return relaunched;
}

void DocumentManager::handleApplicationArguments(const QString &arguments)
{
    if (arguments.isEmpty())
        return;
    const QStringList paths = arguments.split(QLatin1Char('|'));
    for (const QString &path : paths)
        handleFileOpenRequest(path);
}

void DocumentManager::handleFileOpenRequest(const QString &path)
{
    qInfo().noquote() << "DocumentManager: file open request from outside: " + path;
    if (!QFileInfo::exists(path)) {
        qWarning().noquote() << "DocumentManager: file of the open request does not exist: " + path;
        return;
    }
    // Opening comes with the documents; until then every request waits in the queue.
    if (!mFileOpenQueue.contains(path))
        mFileOpenQueue << path;
}

void DocumentManager::logMessage(const QString &line)
{
    if (!mLoggingEnabled)
        return;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        mPendingLogLines << line;
        onRestartLogTimer();
    } else {
        QCoreApplication::postEvent(QCoreApplication::instance(), new DeferredLogEvent(this, line));
    }
}

void DocumentManager::onRestartLogTimer()
{
    if (mLogTimer && !mLogTimer->isActive() && !mPendingLogLines.isEmpty())
        mLogTimer->start();
}

void DocumentManager::onLogTimerTimeOut()
{
    if (!mLogFile)
        return;
    const QString path = todaysLogFilePath();
    if (path != mLogFile->fileName()) {
        mLogFile->close();
        delete mLogFile;
        mLogFile = openLogFile(path);
    }
    writePendingLogLines();
    // Lines kept back by a file that could not be opened try again in a second.
    onRestartLogTimer();
}

void DocumentManager::onLogTimerCleanup()
{
    if (!mLogFile)
        return;
    writePendingLogLines();
    mLogFile->close();
    delete mLogFile;
    mLogFile = nullptr;
}

void DocumentManager::writePendingLogLines()
{
    // A file that could not be opened keeps the lines pending.
    if (!mLogFile->isOpen())
        return;
    while (!mPendingLogLines.isEmpty())
        mLogFile->write(mPendingLogLines.takeFirst().toUtf8());
    mLogFile->flush();
}

DocumentManager *DocumentManager::instance()
{
    if (!sInstance) {
        // Registered only after construction, so isInitialized() stays false inside it.
        auto *manager = new DocumentManager();
        sInstance = manager;
    }
    return sInstance;
}

bool DocumentManager::isInitialized()
{
    return sInstance != nullptr;
}

bool DocumentManager::useHighDpiPixmaps()
{
    return devicePixmapRatio() > 1.0;
}

double DocumentManager::devicePixmapRatio()
{
    if (isInitialized()) {
        if (QWidget *window = sInstance->pixelRatioWindow())
            return window->devicePixelRatioF();
    }
    auto *guiApp = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!guiApp)
        return 1.0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty() && screens.first())
        return screens.first()->devicePixelRatio();
    return guiApp->devicePixelRatio();
}

LineItem *DocumentManager::addLineItem(const QPointF &from, const QPointF &to)
{
    auto *line = new LineItem();
    const bool fromFirst = from.x() <= to.x();
    const QPointF start = fromFirst ? from : to;
    const QPointF end = fromFirst ? to : from;
    const QLineF drawn(start, end);
    const double angle = drawn.angleTo(QLineF(start, start + QPointF(50.0, 0.0)));
    line->init(start, QSizeF(drawn.length(), 20.0));
    // The line runs through the middle of its box.
    line->setPos(line->pos() - QPointF(0.0, 10.0));
    const QPointF origin = line->rotationOrigin();
    line->setRotationOrigin(QPointF(0.0, 0.5));
    line->setRotation(angle);
    line->setRotationOrigin(origin);
    return line;
}

QWidget *DocumentManager::pixelRatioWindow() const
{
    return mMainWindow.data();
}

void DocumentManager::onDirtyFlagChanged(Document *document)
{
    if (!document)
        return;
    if (Project *project = Document::toProject(document); project && mProjects.contains(project))
        Q_EMIT projectNameChanged(project);
    actionHandler()->updateEditMenu();
    Q_EMIT dirtyFlagChanged(document);
}

Project *DocumentManager::activeProject() const
{
    return mActiveProject.data();
}

void DocumentManager::setActiveProject(Project *project)
{
    if (mActiveProject.data() == project)
        return;
    if (mActiveProject)
        disconnect(mActiveProject.data(), &RootPropertyObserver::undoRedoChanged, this,
                   &DocumentManager::onUndoRedoChanged);
    mActiveProject = project;
    if (project)
        connect(project, &RootPropertyObserver::undoRedoChanged, this, &DocumentManager::onUndoRedoChanged,
                Qt::UniqueConnection);
    actionHandler()->updateEditMenu();
    Q_EMIT activeProjectChanged(project);
}

void DocumentManager::onUndoRedoChanged()
{
    // A long operation that closes its undo macro ends its progress display here.
    if (Project *project = mActiveProject.data())
        Q_EMIT project->longRunningProcessFinished();
    actionHandler()->onUndoRedoChanged();
}

void DocumentManager::onUndo()
{
    actionHandler()->undoRedoHelper(true);
}

void DocumentManager::onRedo()
{
    actionHandler()->undoRedoHelper(false);
}

void DocumentManager::showNoLayoutFoundHint()
{
    if (!UserDefault::showNoLayoutFoundHint())
        return;
    qInfo() << "No Layout found" << tr("For your new image no layout was found. Please note that automatic layouting is only for max 6 Images.");
}

void DocumentManager::onAddToFavoriteClicked()
{
    if (!activeProject()) {
        qDebug() << "onAddToFavoriteClicked: no active project";
        return;
    }
    if (!UserDefault::showAddToFavoritesHint())
        return;
    qInfo() << tr("Favorites") << tr("Markieren Sie Ihre Lieblingsbilder als Favoriten")
            << tr("Bessere Bildübersicht durch Filterung nach Favoriten-Bilder")
            << tr("Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner");
}

// ---- Recent projects and the file dialogs ----

void DocumentManager::recreateRecentProjectsMenu()
{
    // The manager keeps the submenu; the menu bar shows it.
    if (!mRecentProjectsMenu)
        mRecentProjectsMenu = new QMenu(tr("Recent Projects"));
    mRecentProjectsMenu->clear();
    RecentProjectsManager *recent = RecentProjectsManager::instance();
    const QList<RecentProjectInfo> entries = recent->recentProjects();
    for (const RecentProjectInfo &entry : entries) {
        QAction *action = mRecentProjectsMenu->addAction(recent->menuItemText(entry));
        action->setData(entry.path);
    }
}

QString DocumentManager::requestDialogFileName(bool save, bool projects, bool themePacks, QWidget *parent) const
{
    const QString projectFilter = tr("Project Files (*.%1)").arg(ApplicationDefault::projectFileExtenstion());
    const QString themePackFilter = tr("ThemePack Files (*.%1)").arg(ApplicationDefault::themePackFileExtension());

    QString word;
    QString filter;
    if (projects && themePacks) {
        word = tr("Document");
        filter = themePackFilter + QStringLiteral(";;") + projectFilter;
    } else if (themePacks) {
        word = tr("ThemePack");
        filter = themePackFilter;
    } else {
        word = tr("Project");
        filter = projectFilter;
    }

    const QString folder = UserDefault::lastSaveOpenFolder();
    if (save)
        return QFileDialog::getSaveFileName(parent, tr("Save %1 As").arg(word), folder, filter);
    return QFileDialog::getOpenFileName(parent, tr("Open %1 File").arg(word), folder, filter);
}

QMenu *DocumentManager::recentProjectsMenu() const
{
    return mRecentProjectsMenu.data();
}

void DocumentManager::onFormatChange()
{
    Q_EMIT formatChangeRequested(activeProject());
}

ActionHandler* DocumentManager::actionHandler()
{
    if (!mActionHandler)
        mActionHandler = new ActionHandler(this);
    return mActionHandler;
}

void DocumentManager::setTextStyleToClipboard(TextItem* item)
{
    actionHandler()->onCopyItemAppearance(item);
}

// ---- Workspace services of the drawing scene ----

DrawingProjectWidget* DocumentManager::drawingProjectWidget(Project* project) const
{
    if (!project || !mMainWindow)
        return nullptr;
    const QList<DrawingProjectWidget*> widgets = mMainWindow->findChildren<DrawingProjectWidget*>();
    for (DrawingProjectWidget* widget : widgets) {
        if (widget->project() == project)
            return widget;
    }
    return nullptr;
}

ItemClipboardWidget* DocumentManager::itemClipboardWidget()
{
    // No parent: the workspaces take turns hosting it.
    if (!mItemClipboardWidget)
        mItemClipboardWidget = new ItemClipboardWidget(nullptr);
    return mItemClipboardWidget;
}

bool DocumentManager::addItem(Item* item, const QPointF& scenePos)
{
    if (!item)
        return false;
    // The handler owns the item from here on and deletes it when no sheet takes it.
    QPointer<Item> guard(item);
    actionHandler()->addItem(item, scenePos);
    return guard && guard->parent();
}

void DocumentManager::addItemToClipboardWidget(const QList<Item*>& items)
{
    if (items.isEmpty())
        return;
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App,
                                                  QStringLiteral("AddObjectToClipboard"), QString(), -1);
    // The column keeps no entries yet; what was offered is logged.
    for (const Item* item : items) {
        if (item)
            qInfo() << "DocumentManager::addItemToClipboardWidget:" << item->metaObject()->className();
    }
}

void DocumentManager::emitTabChangeRequested(DataTypes::ActivatedTab tab)
{
    Q_EMIT onSideBarTabChangeRequested(tab);
}

void DocumentManager::onChangeThemePackSheet(DataTypes::Location side)
{
    Project* project = activeProject();
    if (!project || !project->currentSheet())
        return;
    GoogleAnalyticsManager::instance()->sendEvent(
        GoogleAnalyticsManager::Detailview,
        side != DataTypes::LocationLeft ? QStringLiteral("OpenChangeThemePackDouble")
                                        : QStringLiteral("OpenChangeThemePackLeft"),
        QString(), -1);
    const DrawingProjectWidget* workspace = drawingProjectWidget(project);
    if (GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr)
        scene->setEditingItemGraphics(nullptr, QPointF(0.0, 0.0), false);
}

void DocumentManager::showOutstandingHint(bool embossing)
{
    // Logged until the main window shows overlay hints.
    if (embossing) {
        qInfo() << tr("Object at invalid position") << tr("Please change the position of the object. ")
                << tr("Place the embossing boxes in the designated areas.");
    } else {
        qInfo() << tr("Object too close to the final format") << tr("Please change the position of the object. ")
                << tr("Move it further into the trimming area (dark gray area) or increase the distance to the edge. ")
                << tr("Otherwise, when cropping a project with narrow margins, it can lead to undesirable results.");
    }
}
