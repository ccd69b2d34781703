#include "controller/MainWindow.h"

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QDebug>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tessaravond"));
    resize(1200, 800);
    // The application style sheet is set on this widget and reaches every child from there.
    auto *central = new StyleAbleWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
}

void MainWindow::closeOrShowSettingsPreferencesOverlay()
{
    mSettingsPreferencesOverlayShown = !mSettingsPreferencesOverlayShown;
    qInfo() << "settings preferences overlay" << (mSettingsPreferencesOverlayShown ? "shown" : "closed");
}

void MainWindow::closeOrShowImageOverlay(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url)
{
    Q_UNUSED(project);
    Q_UNUSED(grid);
    mImageOverlayShown = !mImageOverlayShown;
    mImageOverlayUrl = mImageOverlayShown ? url : QUrl();
    qInfo() << "image overlay" << (mImageOverlayShown ? "shown" : "closed");
}

void MainWindow::switchToNewProjectMode(bool applicationStart)
{
    mStartScreenVisible = true;
    qInfo() << "start screen shown" << (applicationStart ? "for the start" : "for a new project");
}
