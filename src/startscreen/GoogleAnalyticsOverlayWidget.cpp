#include "startscreen/GoogleAnalyticsOverlayWidget.h"

#include "widgets/toolkit/HighlightButton.h"

#include <QCheckBox>
#include <QVBoxLayout>

GoogleAnalyticsOverlayWidget::GoogleAnalyticsOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    setObjectName(QStringLiteral("GoogleAnalyticsOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    mAgreeBox = new QCheckBox(tr("I agree with data Protection."), this);
    mAgreeBox->setObjectName(QStringLiteral("GoogleAnalyticsOverlayAgreeBox"));
    mNextButton = new HighlightButton(tr("Next"), this);
    mNextButton->setObjectName(QStringLiteral("GoogleAnalyticsOverlayNextButton"));
    layout->addWidget(mAgreeBox);
    layout->addWidget(mNextButton, 0, Qt::AlignRight);
    connect(mNextButton, &QPushButton::clicked, this, &GoogleAnalyticsOverlayWidget::onNextButtonClicked);
}

bool GoogleAnalyticsOverlayWidget::enableGoogleAnalytics() const
{
    return mAgreeBox->isChecked();
}
