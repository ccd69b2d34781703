#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "controller/MainWindow.h"

#include "app/DataTypes.h"
#include "sources/LinkInformation.h"

class ActionHandler;
class Document;
class DrawingProjectWidget;
class ImageEnhancement;
class Item;
class ItemClipboardWidget;
class LineItem;
class Project;
class ImageManager;
class ThemePack;
class TextItem;
class QFile;
class QMenu;
class QTimer;
class QWidget;

// Owner of the open documents and the main window (process-wide singleton).
class DocumentManager : public QObject
{
    Q_OBJECT

public:
    ~DocumentManager() override;

    static DocumentManager *instance();
    // True once the singleton exists (after its constructor has returned).
    static bool isInitialized();

    // Start and run
    // Creates the manager, hands it the "|"-joined file arguments and the configuration-export path,
    // starts the product update run, shows the main window once the catalogue is built and runs the
    // event loop; returns its exit code (0 when already running).
    static int run(const QString &fileArguments, const QString &exportPath);
    // The file arguments after the program path joined by "|"; options ("-...") are skipped.
    static QString serializeApplicationArguments(const QList<QString> &arguments);
    // Leaves the event loop with a restart code after all documents are closed; not re-entrant.
    bool relaunchHostApp(int code);
    QString exportConfigsPath() const { return mExportConfigsPath; }
    // Paths of file-open requests received before the start was complete.
    QStringList fileOpenQueue() const { return mFileOpenQueue; }

    // Log file
    bool loggingEnabled() const { return mLoggingEnabled; }
    void setLoggingEnabled(bool enabled) { mLoggingEnabled = enabled; }
    // Takes a finished log line from any thread; written in order once a second.
    void logMessage(const QString &line);
    // Writes what is pending and closes the log file.
    void onLogTimerCleanup();

    // Whether "@2x" pixmap variants should be preferred.
    static bool useHighDpiPixmaps();
    // Pixel ratio of the main window, else of the first screen, else of the application.
    static double devicePixmapRatio();

    // Recent projects and the file dialogs
    // Refills the Recent Projects submenu from the recent-projects list.
    void recreateRecentProjectsMenu();
    QMenu *recentProjectsMenu() const;
    // The chosen path, empty when the user cancels.
    QString requestDialogFileName(bool save, bool projects, bool themePacks, QWidget *parent) const;
    // The open projects in opening order.
    QList<Project *> openProjects() const { return mProjects; }
    // The theme pack open for editing; null when none is.
    ThemePack *themePack() const { return mThemePack; }
    // The image registry that link loads and image exports run under; none until the hidden
    // auxiliary project of the workspace exists.
    ImageManager *linkLoadImageManager() const { return nullptr; }
    QWidget *mainWindow() const { return mMainWindow.data(); }
    // The project the user works on; null when none is.
    Project *activeProject() const;
    // Announces a new active project (null allowed) once per change.
    void setActiveProject(Project *project);

    // The line tool: a line item from one sheet point to the other (length and angle become its
    // width and rotation, height 20). The edit-action handler places it once the workspace has
    // one; until then the new, unparented line belongs to the caller.
    static LineItem *addLineItem(const QPointF &from, const QPointF &to);

    // Starts the format change of the active project (a discontinued product's way out).
    void onFormatChange();

    // The one edit-action handler, a child of the manager made by its constructor.
    ActionHandler* actionHandler();
    // The workspace widget of a project; null when the project has none.
    DrawingProjectWidget* drawingProjectWidget(Project* project) const;
    // The item clipboard panel that the active workspace hosts; made on first use.
    ItemClipboardWidget* itemClipboardWidget();
    // The current automatic-enhancement parameters; null when there are none.
    ImageEnhancement* imageEnhancement() const { return mImageEnhancement; }
    // Hands the item to the edit-action handler, which places it on the sheet under the scene
    // position as one undo step; (0, 0) keeps the item's own position. The item is owned from
    // here on: true when a sheet took it, else it is already deleted.
    bool addItem(Item* item, const QPointF& scenePos);
    // Stores copies of the items in the item clipboard column.
    void addItemToClipboardWidget(const QList<Item*>& items);
    // Asks the workspace's side bar to show the tab.
    void emitTabChangeRequested(DataTypes::ActivatedTab tab);
    // Starts the theme-pack layout change of the active project's current sheet for a side.
    void onChangeThemePackSheet(DataTypes::Location side);
    // The hint that explains why a box is marked as lying outside its allowed area.
    void showOutstandingHint(bool embossing);
    // Remembers the look of a text box for new text boxes.
    void setTextStyleToClipboard(TextItem* item);
    // The hint after automatic layout found no layout, when the user still wants it; logged
    // until the main window shows overlay hints.
    void showNoLayoutFoundHint();
    // The hint after the user marked a photo as favourite, until it is turned off; logged until
    // the main window shows overlay hints.
    void onAddToFavoriteClicked();

    // A document's unsaved-changes flag changed: refresh what shows it and announce it.
    void onDirtyFlagChanged(Document *document);

Q_SIGNALS:
    void restartLogTimer();
    void projectNameChanged(Project *project);
    void dirtyFlagChanged(Document *document);
    void activeProjectChanged(Project *project);
    // Before a project goes: what still works on its items ends first.
    void willRemoveProject(Project *project);
    // After another application style was stored and applied to the main window.
    void applicationStyleChanged();
    void onSideBarTabChangeRequested(DataTypes::ActivatedTab tab);
    // A photo of an album was double-clicked.
    void indexDoubleClicked(LinkInformation info);
    // The format change of the project was asked for.
    void formatChangeRequested(Project* project);

public Q_SLOTS:
    void onLogTimerTimeOut();
    // Any index change of the active project's undo stack.
    void onUndoRedoChanged();
    void onRestartLogTimer();
    // One step back or forward through the edit-action handler (the tool bar's buttons and
    // focused combo boxes); nothing without the active project's workspace.
    void onUndo();
    void onRedo();

private Q_SLOTS:
    void handleApplicationArguments(const QString &arguments);
    void handleFileOpenRequest(const QString &path);
    // First start stage: the catalogue is built.
    void onProductUpdateFinished();
    // Second start stage: the start page's presentation settings are in (or given up).
    void onProductWebviewConfigLoaded();

private:
    DocumentManager();
    bool closeAllDocuments();
    // Writes the pending lines in order into the open log file and flushes it.
    void writePendingLogLines();

    // The window whose pixel ratio counts; null until the main window exists.
    QWidget *pixelRatioWindow() const;

    QPointer<MainWindow> mMainWindow;
    ActionHandler* mActionHandler = nullptr;
    QPointer<ItemClipboardWidget> mItemClipboardWidget;
    ImageEnhancement* mImageEnhancement = nullptr;
    QString mExportConfigsPath;
    QStringList mFileOpenQueue;
    bool mStartCompleted = false;
    bool mRelaunching = false;

    QFile *mLogFile = nullptr;
    QStringList mPendingLogLines;
    QTimer *mLogTimer = nullptr;
    bool mLoggingEnabled = true;
    QList<Project *> mProjects;
    QPointer<Project> mActiveProject;
    ThemePack *mThemePack = nullptr;
    QPointer<QMenu> mRecentProjectsMenu;

    static DocumentManager *sInstance;
};
