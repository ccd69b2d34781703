/*
 * Shows a data protection panel with a consent box below it, starting from the stored setting, and
 * lets the button say whether it leads on or quits. A toggle of the box updates the row's look and
 * the button's text. The click is only passed on as a signal, so a listener has to read
 * enableGoogleAnalytics() and act on it; nothing here writes the choice back to the settings.
 */
#include "startscreen/GoogleAnalyticsOverlayWidget.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/GoogleAnalyticsDataProtectionWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

GoogleAnalyticsOverlayWidget::GoogleAnalyticsOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    setObjectName(QStringLiteral("GoogleAnalyticsOverlayWidget"));

    mConfirmRow = new TransparentWidget(this);
    mConfirmRow->setObjectName(QStringLiteral("confirmBackgroundGoogle"));
    auto *row = new QHBoxLayout(mConfirmRow);
    mAgreeBox = new CheckBox(mConfirmRow);
    mAgreeBox->setObjectName(QStringLiteral("googleCheckBox"));
    row->addWidget(mAgreeBox, 0, Qt::AlignLeft);
    mAgreeLabel = new ClickLabel(tr("I agree with data Protection."), mConfirmRow);
    row->addWidget(mAgreeLabel, 0, Qt::AlignCenter);
    row->addStretch();
    connect(mAgreeLabel, &ClickLabel::clicked, mAgreeBox, &QAbstractButton::toggle);

    const bool allowed = UserDefault::googleAnalyticsAllowed();
    // The state is set before toggled is connected, because onAgreeToggled() uses mNextButton,
    // which does not exist yet.
    mAgreeBox->setChecked(allowed);
    mConfirmRow->setProperty("checked", allowed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new GoogleAnalyticsDataProtectionWidget(this), 1);
    layout->addSpacing(10);
    layout->addWidget(mConfirmRow, 0, Qt::AlignBottom);
    layout->addSpacing(10);
    mNextButton = new HighlightButton(tr("Quit Application"), this);
    mNextButton->setObjectName(QStringLiteral("DataProtectionNextButton"));
    mNextButton->setMinimumWidth(100);
    layout->addWidget(mNextButton, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addSpacing(10);

    connect(mAgreeBox, &QAbstractButton::toggled, this, &GoogleAnalyticsOverlayWidget::onAgreeToggled,
            Qt::DirectConnection);
    // Called once by hand, since the slot has seen no toggle for the initial state and the button
    // would otherwise keep "Quit Application" with the box checked.
    onAgreeToggled(allowed);
    connect(mNextButton, &QPushButton::clicked, this, &GoogleAnalyticsOverlayWidget::onNextButtonClicked);
}

void GoogleAnalyticsOverlayWidget::onAgreeToggled(bool checked)
{
    mConfirmRow->setProperty("checked", checked);
    // Qt does not evaluate style sheet selectors again when a dynamic property changes, so the row
    // has to be repolished.
    GuiBase::repolish(mConfirmRow);
    mNextButton->setText(checked ? tr("Next") : tr("Quit Application"));
}

bool GoogleAnalyticsOverlayWidget::enableGoogleAnalytics() const
{
    return mAgreeBox->isChecked();
}
