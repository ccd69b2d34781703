#include "startscreen/UpdateAvailableOverlayWidget.h"

#include "app/ApplicationDefault.h"
#include "app/Version.h"
#include "platform/BasicUpdateDriver.h"
#include "platform/Updater.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kMaximumWidth = 445;
const QString kApplicationName = QStringLiteral("Tessaravond");

// The translated descriptions name the support address where they have a place for it.
QString withSupportAddress(const QString &text)
{
    return text.contains(QLatin1String("%1")) ? text.arg(ApplicationDefault::supportMailAddress()) : text;
}
}

UpdateAvailableOverlayWidget::UpdateAvailableOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
    , mDriver(Updater::instance()->currentUpdate())
{
    setObjectName(QStringLiteral("UpdateAvailableOverlayWidget"));
    setMaximumWidth(kMaximumWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *header = new EmptyHelpWidget(this);
    header->setObjectName(QStringLiteral("UdpateOverlayHeader"));
    outer->addWidget(header);

    auto *inner = new QVBoxLayout();
    inner->setContentsMargins(20, 0, 20, 20);
    inner->setSpacing(0);
    auto makeLabel = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    mTitleLabel = makeLabel("UpdateAvailableOverlayWidgetTitleLabel");
    mInfoLabel = makeLabel("UpdateAvailableOverlayWidgetInfoLabel");
    mInfoLabel->setWordWrap(true);
    mStatusLabel = makeLabel("UpdateAvailableOverlayWidgetInfoLabel");
    mStatusLabel->setWordWrap(true);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setRange(0, 0);
    mProgressBar->setTextVisible(false);
    mProgressBar->setFixedHeight(4);
    inner->addWidget(mTitleLabel);
    inner->addSpacing(5);
    inner->addWidget(mInfoLabel, 1);
    inner->addSpacing(10);
    inner->addWidget(mStatusLabel);
    inner->addSpacing(10);
    inner->addWidget(mProgressBar);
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
        mInstallRequested = true;
        Q_EMIT closeOverlay();
    });
    connect(mCloseButton, &QAbstractButton::clicked, this, &UpdateAvailableOverlayWidget::closeOverlay);
}

void UpdateAvailableOverlayWidget::onFullyShown()
{
    onUpdateStateChanged();
    if (!mDriver)
        return;
    connect(mDriver.data(), &BasicUpdateDriver::updateStepChanged, this,
            &UpdateAvailableOverlayWidget::onUpdateStateChanged, Qt::QueuedConnection);
    connect(mDriver.data(), &BasicUpdateDriver::downloadProgress, this,
            &UpdateAvailableOverlayWidget::onDownloadProgress, Qt::QueuedConnection);
}

void UpdateAvailableOverlayWidget::onUpdateStateChanged()
{
    mTitleLabel->setText(tr("Update available"));
    mCloseButton->setText(tr("Close"));
    mInstallButton->setText(tr("Install Update"));
    mInstallButton->hide();
    mTitleLabel->show();
    mInfoLabel->show();
    mCloseButton->show();
    mInfoLabel->setText(tr("There is an update available. You will get notified."));

    // A driver gone since keeps the last state shown, with "Close" as the way out.
    const int step = mDriver ? int(mDriver->currentStep()) : int(BasicUpdateDriver::NotDefined);
    switch (step) {
    case BasicUpdateDriver::Checking:
        mTitleLabel->hide();
        mInfoLabel->hide();
        mStatusLabel->setText(tr("Checking for new Update. Please be patient."));
        mProgressBar->show();
        mProgressBar->setMaximum(0);
        break;
    case BasicUpdateDriver::Downloading:
        mStatusLabel->setText(tr("Downloading Update..."));
        mProgressBar->show();
        mProgressBar->setMaximum(100);
        mProgressBar->setValue(50);
        break;
    case BasicUpdateDriver::MD5Check:
        mStatusLabel->setText(tr("Verifying Update"));
        mProgressBar->show();
        mProgressBar->setMaximum(0);
        break;
    case BasicUpdateDriver::Extracting:
        mStatusLabel->setText(tr("Extracting Update"));
        mProgressBar->show();
        mProgressBar->setMaximum(0);
        break;
    case BasicUpdateDriver::ExtractingFinished:
        mInfoLabel->hide();
        mStatusLabel->setText(tr("Extracting Finished"));
        mProgressBar->hide();
        mInstallButton->show();
        mCloseButton->setText(tr("Install later"));
        break;
    case BasicUpdateDriver::Installing:
        mStatusLabel->setText(tr("Installing Update"));
        mProgressBar->show();
        mProgressBar->setMaximum(0);
        break;
    case BasicUpdateDriver::InstallerFinished:
        mTitleLabel->setText(tr("Update successfull"));
        mInfoLabel->setText(withSupportAddress(tr("Update success description")));
        mStatusLabel->clear();
        mProgressBar->hide();
        mInstallButton->setText(tr("Restart software"));
        mInstallButton->show();
        mCloseButton->hide();
        break;
    case BasicUpdateDriver::UpdateFailed:
        mTitleLabel->setText(tr("Update failed"));
        mInfoLabel->setText(withSupportAddress(tr("Udpate failed description")));
        mStatusLabel->setText(mDriver->updateError());
        mProgressBar->hide();
        break;
    case BasicUpdateDriver::NoUpdateAvailable:
        mTitleLabel->setText(tr("No Update available"));
        mInfoLabel->hide();
        mStatusLabel->setText(tr("%1 %2 is currently the newest version available.")
                                  .arg(kApplicationName, Version::applicationVersion().toString()));
        mProgressBar->hide();
        break;
    default:
        break;
    }

    adjustSize();
    if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(parentWidget()))
        content->adjustSize();
}

void UpdateAvailableOverlayWidget::onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (bytesTotal <= 0)
        return;
    if (mProgressBar->maximum() != 100)
        mProgressBar->setMaximum(100);
    mProgressBar->setValue(int(std::floor(double(bytesReceived) / double(bytesTotal) * 100.0)));
}
