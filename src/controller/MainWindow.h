#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

class GridGraphics;
class Project;

// The application's one main window; its workspace and overlays come later.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Shows the overlay that tells the user to grant a permission in the system settings, or
    // closes it when it is shown. Until the window has overlays only the request is kept.
    void closeOrShowSettingsPreferencesOverlay();
    bool isSettingsPreferencesOverlayShown() const { return mSettingsPreferencesOverlayShown; }
    // Opens the full-size preview of a photo shown in a grid, or closes it when it is open.
    // Until the window has its preview only the request is kept.
    void closeOrShowImageOverlay(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url);
    bool isImageOverlayShown() const { return mImageOverlayShown; }
    QUrl imageOverlayUrl() const { return mImageOverlayUrl; }

    // Slides the start screen in; with applicationStart for the first screen of a run. The
    // start screen's pages come with the start screen; until then only its state is kept.
    void switchToNewProjectMode(bool applicationStart);
    void hideStartScreen() { mStartScreenVisible = false; }
    bool isStartScreenVisible() const { return mStartScreenVisible; }
    // The overlay panel shown over the window; none until the window has its overlay host.
    QWidget *currentOverlayContent() const { return nullptr; }
    bool isProgressOverlayVisible() const { return false; }

private:
    bool mSettingsPreferencesOverlayShown = false;
    bool mImageOverlayShown = false;
    QUrl mImageOverlayUrl;
    bool mStartScreenVisible = false;
};
