/*
 * Declares the Qt main window that ties project widgets, start screen and overlays together.
 * Callers hand it content to show or ask it to start, switch or copy a project, and two of the
 * theme pack requests hand a project back through a callback. The private flow method takes its
 * variations as arguments: a mode, a quit rule, a step to run before hiding and a step for the
 * result. The widgets are held as raw pointers and lent out by getters, while moves, resizes and
 * state changes arrive through the overridden Qt event handlers.
 */
#pragma once

#include "controller/OverlayConfig.h"
#include "platform/PlatformManager.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QUrl>

#include <functional>

class DocumentManager;
class FolvaneBlurEffect;
class GridGraphics;
class ImageDetailOverlayWidget;
class ProgressOverlayWidget;
class Project;
class QStackedWidget;
class StartScreenOverlayContentWidget;
class StartScreenOverlayWidget;
class StartScreenWidget;
class TransparentWidget;

// The application's one window: the project workspaces, the start screen and every overlay.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(DocumentManager *documentManager);
    ~MainWindow() override;

    // Shows content on the overlay host over the blurred window; the returned wrapper closes it.
    StartScreenOverlayContentWidget *showWidgetOverlay(QWidget *content, const QString &overlayID,
                                                      OverlayConfig config);
    // Null when no overlay is shown or it is closing.
    QWidget *currentOverlayContent() const;
    void resetBlurCache();

    // Both image calls take QPointer, so a project or grid deleted in the meantime reads as null
    // instead of dangling; the code behind them has to test both before use.
    void closeOrShowImageOverlay(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url);
    void showImageDetailsForUrl(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url);
    void closeOrShowSettingsPreferencesOverlay();

    void switchToNewProjectMode(bool applicationStart);
    void switchZARNLink(const QUrl &link);
    void startFormatChange();
    void startProductOptionChange();
    void startAddThemePackProject(std::function<void(Project *)> callback);
    void startCopyThemePackProjectToNewFormat(std::function<void(Project *)> callback);
    void startImageFill(Project *project);
    void hideStartScreenWidget();
    void closeStartScreenOverlay();
    bool isStartScreenVisible() const;

    void saveGeomentryAndStates();
    void restoreGeomentryAndStates();
    QRect defaultGeometryOnScreen() const;
    // The default place on an available screen area for a window of at least the minimum size.
    static QRect defaultGeometryInArea(const QRect &available, const QSize &minimum);

    // These getters lend a pointer and pass no ownership. The members start as null, so a call
    // made before the widget exists gives null.
    ProgressOverlayWidget *progressOverlayWidget() const { return mProgressOverlayWidget; }
    bool isProgressOverlayVisible() const;
    QStackedWidget *projectWidgetStack() const { return mProjectWidgetStack; }
    StartScreenWidget *startScreenWidget() const { return mStartScreenWidget; }
    StartScreenOverlayWidget *overlayHost() const { return mStartScreenOverlayWidget; }
    ImageDetailOverlayWidget *imageDetailOverlayWidget() const { return mImageDetailOverlayWidget; }
    FolvaneBlurEffect *blurEffect() const { return mStartBlurEffect; }

    static constexpr int minimumWindowWidth = 1200;
    static constexpr int minimumWindowHeight = 690;

Q_SIGNALS:
    void openStartScreen();

public Q_SLOTS:
    void onDocumentManagerProjectAdded(Project *project);
    void onDocumentManagerWillRemoveProject(Project *project);
    void onDocumentManagerActiveProjectChanged(Project *project);
    void onOpenStartScreen();
    void onCleanupDone();
    void onContentUpdated();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A scoped enum, so a rule can't be mixed up with the int mode that runStartScreenFlow() takes
    // beside it.
    enum class QuitRule { Ask, QuitAtOnce, None };
    // The two functions are taken by value, so a flow holds its own copies even when the caller's
    // variables are gone. A flow started without a link gets an empty QUrl.
    void runStartScreenFlow(int mode, bool updateSettingsMenu, bool resetBlurOnShown, QuitRule quitRule,
                            std::function<void()> beforeHide, std::function<void()> resultRule,
                            const QUrl &link = QUrl());
    // True when the flow may end: the question answered Yes (quit requested) or not needed.
    bool applyQuitRule(QuitRule rule);
    void applyNewProjectResult();
    void closeOverlays();

    DocumentManager *mDocumentManager = nullptr;
    // Held by value, which is why its header is included above while the widget classes are only
    // declared: a pointer member needs no complete type.
    PlatformManager mPlatformManager;
    QStackedWidget *mProjectWidgetStack = nullptr;
    ImageDetailOverlayWidget *mImageDetailOverlayWidget = nullptr;
    StartScreenOverlayWidget *mStartScreenOverlayWidget = nullptr;
    ProgressOverlayWidget *mProgressOverlayWidget = nullptr;
    StartScreenWidget *mStartScreenWidget = nullptr;
    FolvaneBlurEffect *mStartBlurEffect = nullptr;
    TransparentWidget *mEffectWidget = nullptr;
    bool mWasMinimized = false;
};
