#include "widgets/browser/GooglePhotosPickerWidget.h"

#include "sources/GooglePhotosPickerManager.h"
#include "sources/QrCodeGenerator.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr quint16 kQrSize = 200;
constexpr quint16 kQrBorder = 1;

} // namespace

GooglePhotosPickerWidget::GooglePhotosPickerWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    connectSignals();
    updateUiForPickerUri(QUrl());
}

GooglePhotosPickerWidget::~GooglePhotosPickerWidget()
{
    GooglePhotosPickerManager::instance()->stopPolling();
    qInfo().noquote() << "GooglePhotosPickerWidget destroyed, polling stopped.";
}

void GooglePhotosPickerWidget::setupUi()
{
    auto *layout = new QVBoxLayout(this);
    mInfoLabel = new QLabel(this);
    mInfoLabel->setTextFormat(Qt::RichText);
    mInfoLabel->setWordWrap(true);
    mInfoLabel->setAlignment(Qt::AlignCenter);
    mChooseButton = new SvgImageButton(tr("Choose from Google Photos"), this);
    mChooseButton->setToolTip(tr("Choose your photos from Google Photos to use in this application"));
    mHintLabel = new QLabel(
        tr("<br>Alternatively, scan the QR code with your phone to open the Google Photos Picker there.<br>"), this);
    mHintLabel->setWordWrap(true);
    mHintLabel->setAlignment(Qt::AlignCenter);
    mQrLabel = new QLabel(this);
    mQrLabel->setObjectName(QStringLiteral("qr"));
    mQrLabel->setAlignment(Qt::AlignCenter);
    mQrGenerator = new QrCodeGenerator(this);
    layout->addWidget(mInfoLabel);
    layout->addWidget(mChooseButton);
    layout->addWidget(mHintLabel);
    layout->addWidget(mQrLabel);
    layout->addStretch(1);
}

void GooglePhotosPickerWidget::connectSignals()
{
    connect(mChooseButton, &SvgImageButton::clicked, this, [] {
        const QUrl uri = GooglePhotosPickerManager::instance()->pickerUri();
        if (uri.isValid())
            openPickerPage(uri);
    });
    GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
    connect(picker, &GooglePhotosPickerManager::pickerUriAvailable, this,
            &GooglePhotosPickerWidget::onPickerUriAvailable);
    connect(picker, &GooglePhotosPickerManager::notAuthenticated, this, &GooglePhotosPickerWidget::onNotAuthenticated);
    connect(picker, &GooglePhotosPickerManager::errorOccurred, this, &GooglePhotosPickerWidget::onError);
}

void GooglePhotosPickerWidget::openPickerPage(const QUrl &uri)
{
    // The service's answer names the page; anything but a secure address stays unopened.
    if (uri.scheme() != QLatin1String("https"))
        return;
    QDesktopServices::openUrl(uri);
}

void GooglePhotosPickerWidget::setControlsVisible(bool visible)
{
    mChooseButton->setVisible(visible);
    mHintLabel->setVisible(visible);
    mQrLabel->setVisible(visible);
}

void GooglePhotosPickerWidget::onPickerUriAvailable(QUrl uri)
{
    updateUiForPickerUri(uri);
}

void GooglePhotosPickerWidget::updateUiForPickerUri(const QUrl &uri)
{
    const bool valid = uri.isValid();
    qInfo().noquote() << QStringLiteral("GooglePhotosPickerWidget::updateUiForPickerUri: hasUrl=")
                             + (valid ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", uri=")
                             + uri.toString();
    setControlsVisible(valid);
    if (!valid) {
        mInfoLabel->setText(tr("<i>Waiting for the Picker URL…</i>"));
        mQrLabel->clear();
        return;
    }
    mInfoLabel->setText(tr("<br>Click <i>Choose photos</i> to open the Google Photos Picker. Select the photos you "
                           "want and confirm your choice.<br>"));
    const QImage code = mQrGenerator->generateQr(QString::fromUtf8(uri.toEncoded()), kQrSize, kQrBorder,
                                                 qrcodegen::QrCode::Ecc::MEDIUM);
    mQrLabel->setPixmap(QPixmap::fromImage(code));
    openPickerPage(uri);
}

void GooglePhotosPickerWidget::onNotAuthenticated()
{
    setControlsVisible(false);
    mQrLabel->clear();
}

void GooglePhotosPickerWidget::onError(QString where, int httpStatus, QString message)
{
    QString line = QStringLiteral("GooglePhotosPickerWidget error@%1 %2").arg(where).arg(httpStatus);
    if (!message.isEmpty())
        line += QLatin1Char(' ') + message;
    qWarning().noquote() << line;
    setErrorState(tr("Something went wrong while preparing the Google Photos Picker. Please try again."),
                  QStringLiteral("%1 (HTTP %2)").arg(message.isEmpty() ? where : message).arg(httpStatus));
}

void GooglePhotosPickerWidget::setErrorState(const QString &userText, const QString &details)
{
    if (!details.isEmpty())
        qWarning().noquote() << "Picker error (details):" << details;
    mQrLabel->clear();
    mInfoLabel->setText(QStringLiteral("<span style='color:#a00'>%1</span>").arg(userText.toHtmlEscaped()));
    setControlsVisible(false);
}
