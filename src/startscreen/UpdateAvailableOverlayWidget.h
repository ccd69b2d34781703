#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class BasicUpdateDriver;
class HighlightButton;
class QLabel;
class QProgressBar;

// The update overlay: follows the current update's steps with their texts and progress, and lets
// the user install a prepared update now or later, or restart after the installation.
class UpdateAvailableOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit UpdateAvailableOverlayWidget(QWidget *parent);

    // The user pressed the install (or restart) button.
    bool shouldInstallUpdate() const { return mInstallRequested; }
    QLabel *titleLabel() const { return mTitleLabel; }
    QLabel *infoLabel() const { return mInfoLabel; }
    QLabel *statusLabel() const { return mStatusLabel; }
    QProgressBar *progressBar() const { return mProgressBar; }
    HighlightButton *installButton() const { return mInstallButton; }
    HighlightButton *closeButton() const { return mCloseButton; }

public Q_SLOTS:
    // The overlay has slid in: from here on it follows the driver.
    void onFullyShown();

Q_SIGNALS:
    // Asks the host to close the overlay through its own close path.
    void closeOverlay();

private Q_SLOTS:
    void onUpdateStateChanged();
    void onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

private:
    bool mInstallRequested = false;
    QPointer<BasicUpdateDriver> mDriver;
    QLabel *mTitleLabel = nullptr;
    QLabel *mInfoLabel = nullptr;
    QLabel *mStatusLabel = nullptr;
    QProgressBar *mProgressBar = nullptr;
    HighlightButton *mInstallButton = nullptr;
    HighlightButton *mCloseButton = nullptr;
};
