#pragma once

#include <QMainWindow>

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

private:
    bool mSettingsPreferencesOverlayShown = false;
};
