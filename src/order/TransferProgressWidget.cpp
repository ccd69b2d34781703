/*
 * Lays out the upload page and switches it between waiting and working. setCanStart shows the
 * start button and hides the bar; setProcessing does the reverse and turns a progress record into
 * bar value, byte line and headline. No transfer happens here: a click only emits start, and the
 * owner reports back through these two methods.
 */
#include "order/TransferProgressWidget.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "online/NewsPageLoader.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWebEngineProfile>

TransferProgressWidget::TransferProgressWidget(const QMap<TransferProgressWidget::TextValue, QString>& texts,
                                               QWidget* parent)
    : QWidget(parent)
    , mTexts(texts)
{
    mWebView = new CustomWebEngineView(this);
    // The view is the parent of the page, so the page is destroyed with it. The profile is the
    // shared default one and is not owned here.
    mWebView->setPage(new FolvaneWebEnginePage(QWebEngineProfile::defaultProfile(), mWebView));
    mWebView->setContentsMargins(0, 0, 0, 0);
    // The choice between news page and fallback is made once, at construction; news that becomes
    // available later does not change a widget already built.
    mWebView->load(NewsPageLoader::instance()->newsPageUploadAvailable()
                       ? QUrl(ApplicationDefault::newsPageUrlUploadPage())
                       : ApplicationDefault::uploadWebviewUrl());
    mWebView->setStyleSheet(QStringLiteral("background:transparent"));
    mWebView->setAttribute(Qt::WA_TranslucentBackground);
    mWebView->setFixedHeight(284);

    mProgressBar = new QProgressBar(this);
    mProgressBar->setObjectName(QStringLiteral("uploadProgress"));
    mProgressBar->setAttribute(Qt::WA_TranslucentBackground);
    mProgressBar->setFixedHeight(5);
    mProgressBar->setTextVisible(false);
    // A hidden widget takes no room in the layout, so the bar's 5 pixels are used only while it is
    // shown.
    mProgressBar->hide();

    // value() returns an empty string for a missing key, so a caller that passes no
    // StartButtonText gets a button without a label.
    mStartButton = new HighlightButton(mTexts.value(StartButtonText), this);
    mStartButton->setObjectName(QStringLiteral("uploadPageStartButton"));

    auto* headline = new TransparentWidget(this);
    auto* headlineLayout = new QVBoxLayout(headline);
    headlineLayout->setContentsMargins(0, 0, 0, 0);
    mHeadlineLabel = new QLabel(tr("Transfer Project Data to Online Cart"), headline);
    mHeadlineLabel->setObjectName(QStringLiteral("uploadPageHeadlineLabel"));
    // Plain text keeps a status message passed to setProcessing from being read as markup.
    mHeadlineLabel->setTextFormat(Qt::PlainText);
    mProgressLabel = new QLabel(headline);
    mProgressLabel->setObjectName(QStringLiteral("uploadPageHeadlineProgressLabel"));
    mProgressLabel->setTextFormat(Qt::PlainText);
    headlineLayout->addWidget(mHeadlineLabel);
    headlineLayout->addWidget(mProgressLabel);

    auto* patience = new QLabel(
        tr("This Progress takes a while. Do not urn off your machine and connect your notebook to power supply"), this);
    auto* ready = new QLabel(tr("Your Data is ready for upload. Please notice that address and payment data has moved "
                                "to online cart. After Upload your will be redirected to the shopping cart"),
                             this);
    for (QLabel* label : {patience, ready}) {
        label->setObjectName(QStringLiteral("uploadPageDescriptionLabel"));
        label->setWordWrap(true);
    }

    auto* content = new TransparentWidget(this);
    content->setObjectName(QStringLiteral("uploadPageContentWidget"));
    content->setFixedHeight(175);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(10, 10, 10, 0);
    grid->setSpacing(10);
    // The grid belongs to content, so the widgets created under other parents are moved there
    // before they are placed.
    headline->setParent(content);
    ready->setParent(content);
    patience->setParent(content);
    mStartButton->setParent(content);
    grid->addWidget(headline, 1, 0, 1, 3, Qt::AlignTop);
    grid->addWidget(ready, 2, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(patience, 3, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(mStartButton, 3, 2, Qt::AlignBottom);
    // The empty last row takes the spare height, which keeps the rows above it together at the top
    // of the fixed 175 pixels.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), 4, 0, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(mWebView);
    layout->addWidget(mProgressBar);
    layout->addWidget(content);
    layout->addStretch();

    connect(mStartButton, &QAbstractButton::clicked, this, &TransferProgressWidget::start);
}

// Serves as the first state and as the way back after a failed attempt, so it also restores the
// headline and clears the byte line that setProcessing had filled.
void TransferProgressWidget::setCanStart()
{
    mStartButton->show();
    mProgressBar->hide();
    mHeadlineLabel->setText(tr("Transfer Project Data to Online Cart"));
    mProgressLabel->clear();
}

void TransferProgressWidget::setProcessing(const Uploader::Progress& progress, const QString& text)
{
    // An ignored record changes nothing, not even the headline passed with it.
    if (progress.ignore)
        return;
    // isHidden tells whether the bar itself was hidden, so the test also works while the page
    // around it is not on screen.
    if (mProgressBar->isHidden())
        mProgressBar->show();
    if (!mStartButton->isHidden())
        mStartButton->hide();

    // A fraction within 0 to 1 survives the clamp unchanged and is shown as a percentage: 0.42
    // sets the bar to 42, and 0.999 is cut to 99. Anything outside, such as -1, becomes 0 or 1, no
    // longer matches, and gives the bar the range 0 to 0, which Qt draws as a busy indicator.
    const double clamped = qBound(0.0, progress.fraction, 1.0);
    if (clamped == progress.fraction) {
        // After a busy phase the maximum is still 0, so the range is restored before the value is
        // read as a percentage.
        if (mProgressBar->maximum() != 100)
            mProgressBar->setMaximum(100);
        mProgressBar->setValue(int(progress.fraction * 100));
    } else if (mProgressBar->maximum() != 0) {
        mProgressBar->setMaximum(0);
        mProgressBar->setValue(0);
    }
    // A negative fraction would give a negative byte count, which must not be converted to an
    // unsigned number; it is shown as 0 sent.
    const double sent = double(progress.bytesTotal) * progress.fraction;
    mProgressLabel->setText(LocalisationUtilities::humanReadableByteProgress(sent > 0 ? quint64(sent) : 0,
                                                                             progress.bytesTotal,
                                                                             progress.bytesPerSecond));
    mHeadlineLabel->setText(text);
}
