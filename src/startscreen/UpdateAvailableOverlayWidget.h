#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class BasicUpdateDriver;
class HighlightButton;
class QLabel;

// The update overlay: tells that an update is there and lets the user install a prepared one
// now or close the overlay.
class UpdateAvailableOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit UpdateAvailableOverlayWidget(QWidget *parent);

    // The user pressed the install button.
    bool shouldInstallUpdate() const { return mInstallRequested; }
    // Whether the overlay follows the driver's steps (from the end of its show animation on).
    bool isFollowingUpdate() const { return mFollowing; }
    HighlightButton *installButton() const { return mInstallButton; }
    HighlightButton *closeButton() const { return mCloseButton; }

public Q_SLOTS:
    // The overlay has slid in: from here on it shows the driver's step.
    void onFullyShown();

Q_SIGNALS:
    // Asks the host to close the overlay through its own close path.
    void closeOverlay();

private:
    void showCurrentStep();

    bool mInstallRequested = false;
    bool mFollowing = false;
    QPointer<BasicUpdateDriver> mDriver;
    QLabel *mTitleLabel = nullptr;
    QLabel *mInfoLabel = nullptr;
    HighlightButton *mInstallButton = nullptr;
    HighlightButton *mCloseButton = nullptr;
};
