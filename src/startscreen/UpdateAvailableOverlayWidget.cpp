/*
 * Shows the update that was current when the widget was built and records whether the user wants
 * it installed. The constructor lays out texts and buttons, and showCurrentStep fills them, first
 * at construction and again from onFullyShown. Both buttons emit closeOverlay; shouldInstallUpdate
 * tells afterwards which one was pressed.
 */
#include "startscreen/UpdateAvailableOverlayWidget.h"

#include "platform/BasicUpdateDriver.h"
#include "platform/Updater.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The driver is fetched once, here, and held in a QPointer, which turns null if the driver is
// deleted while the overlay is still open.
UpdateAvailableOverlayWidget::UpdateAvailableOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
    , mDriver(Updater::instance()->currentUpdate())
{
    setObjectName(QStringLiteral("UpdateAvailableOverlayWidget"));
    setMaximumWidth(445);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QVBoxLayout();
    inner->setContentsMargins(20, 0, 20, 20);
    inner->setSpacing(0);
    mTitleLabel = new QLabel(this);
    mTitleLabel->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetTitleLabel"));
    mTitleLabel->setAlignment(Qt::AlignCenter);
    inner->addWidget(mTitleLabel);
    inner->addSpacing(5);
    mInfoLabel = new QLabel(this);
    mInfoLabel->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetInfoLabel"));
    mInfoLabel->setAlignment(Qt::AlignCenter);
    mInfoLabel->setWordWrap(true);
    inner->addWidget(mInfoLabel, 1);
    inner->addSpacing(10);
    outer->addLayout(inner);

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(3);
    mCloseButton = new HighlightButton(QString(), this);
    mCloseButton->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetCancelButton"));
    mInstallButton = new HighlightButton(QString(), this);
    mInstallButton->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetInstallButton"));
    buttons->addWidget(mCloseButton);
    buttons->addWidget(mInstallButton);
    outer->addLayout(buttons);

    connect(mInstallButton, &QAbstractButton::clicked, this, [this] {
        // Set before the signal, because a directly connected receiver may read
        // shouldInstallUpdate while closeOverlay is still being emitted.
        mInstallRequested = true;
        Q_EMIT closeOverlay();
    });
    connect(mCloseButton, &QAbstractButton::clicked, this, &UpdateAvailableOverlayWidget::closeOverlay);
    showCurrentStep();
}

void UpdateAvailableOverlayWidget::onFullyShown()
{
    mFollowing = true;
    // The driver may have reached another step since construction, so the install button's
    // visibility is worked out again.
    showCurrentStep();
}

void UpdateAvailableOverlayWidget::showCurrentStep()
{
    mTitleLabel->setText(tr("Update available"));
    mInfoLabel->setText(tr("There is an update available. You will get notified."));
    mCloseButton->setText(tr("Close"));
    mInstallButton->setText(tr("Install Update"));
    // Only a prepared update can be installed now.
    const bool installable = mDriver && !mDriver->isFinished()
                             && mDriver->currentStep() == BasicUpdateDriver::ExtractingFinished;
    // Without a driver, after it has finished, or at a step other than ExtractingFinished, the
    // close button is the sole choice.
    mInstallButton->setVisible(installable);
}
