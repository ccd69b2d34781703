#include "widgets/toolkit/NavigationTitleBar.h"

#include "widgets/toolkit/HeadLineLabel.h"
#include "widgets/toolkit/HighlightArrowButton.h"

#include <QFontMetrics>
#include <QHBoxLayout>

namespace {
constexpr int kTitleBarHeight = 35;
}

NavigationTitleBar::NavigationTitleBar(const QString& headline, QWidget* parent)
    : StyleAbleWidget(parent)
    , mHeadlineText(headline)
{
    setAutoFillBackground(true);

    // A first page shows no back button: its arrow waits until the button shows.
    mBackButton = new HighlightArrowButton(HighlightArrowButton::ArrowLeft, tr("back"),
                                           HighlightArrowButton::ArrowWhenShown, this);
    mBackButtonText = mBackButton->text();
    mHeadlineLabel = new HeadLineLabel(headline, this);

    setFixedSize(parent ? parent->width() : 0, kTitleBarHeight);
    connect(mBackButton, &HighlightArrowButton::clicked, this, &NavigationTitleBar::backRequested);

    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mBackButton, 0, Qt::AlignLeft);
    mLayout->addWidget(mHeadlineLabel, 1, Qt::AlignHCenter);
}

void NavigationTitleBar::setHeadlineText(const QString& text)
{
    mHeadlineText = text;
    mHeadlineLabel->setText(text);
}

void NavigationTitleBar::setBackButtonText(const QString& text)
{
    mBackButtonText = text;
    // The style sheet may set the button's font.
    mBackButton->ensurePolished();
    const QString elided = mBackButton->fontMetrics().elidedText(text, Qt::ElideRight, mElideWidth);
    mBackButton->setText(elided);
    if (!mToolTipSetFromOutside)
        mBackButton->setToolTip(elided == text ? QString() : text);
}

void NavigationTitleBar::setBackButtonToolTip(const QString& text)
{
    mBackButton->setToolTip(text);
    mToolTipSetFromOutside = true;
}

void NavigationTitleBar::setBackButtonHidden(bool hidden)
{
    mBackButton->setHidden(hidden);
}

void NavigationTitleBar::setCornerWidget(QWidget* widget)
{
    if (mCornerWidget) {
        mLayout->removeWidget(mCornerWidget);
        mCornerWidget->hide();
        // The old widget may be the button whose click is changing the page.
        mCornerWidget->deleteLater();
    }
    mCornerWidget = widget;
    if (widget) {
        // A new parent hides the widget; keep it hidden only when its page hid it.
        const bool hiddenByPage = widget->testAttribute(Qt::WA_WState_ExplicitShowHide)
                                  && widget->testAttribute(Qt::WA_WState_Hidden);
        if (widget->parentWidget() != this)
            widget->setParent(this);
        mLayout->addWidget(widget, 0, Qt::AlignRight);
        if (!hiddenByPage)
            widget->show();
    }
}

void NavigationTitleBar::setElideWidth(int width)
{
    mElideWidth = width;
}
