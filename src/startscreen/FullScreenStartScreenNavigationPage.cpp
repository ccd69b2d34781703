#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FullScreenStartScreenNavigationPage::FullScreenStartScreenNavigationPage(StartScreenWidget* startScreen,
                                                                         NavigationWidget* stack,
                                                                         NavigationPage* previous)
    : NavigationPage(stack, previous)
    , mStartScreen(startScreen)
{
    mToolBar = new TransparentWidget(this);
    mToolBar->setObjectName(QStringLiteral("FullScreenStartScreenNavigationToolBar"));
    auto* bar = new QHBoxLayout(mToolBar);
    bar->setContentsMargins(10, 5, 10, 10);
    mLeftButton = new FlatImageButton(mToolBar);
    mLeftButton->setObjectName(QStringLiteral("FullScreenStartScreenLeftButton"));
    mLeftButton->hide();
    mMiddleButton = new FlatImageButton(mToolBar);
    mMiddleButton->setObjectName(QStringLiteral("FullScreenStartScreenMiddleButton"));
    mMiddleButton->hide();
    mRightButton = new FlatImageButton(tr("Next"), mToolBar);
    mRightButton->setObjectName(QStringLiteral("FullScreenStartScreenRightButton"));
    bar->addWidget(mLeftButton);
    bar->addStretch(1);
    bar->addWidget(mMiddleButton);
    bar->addStretch(1);
    bar->addWidget(mRightButton);
    mContentLayout->addWidget(mToolBar);

    connect(mLeftButton, &QPushButton::clicked, this, [this] { onLeftButtonClicked(); });
    connect(mMiddleButton, &QPushButton::clicked, this, [this] { onMiddleButtonClicked(); });
    connect(mRightButton, &QPushButton::clicked, this, [this] { onRightButtonClicked(); });
}

void FullScreenStartScreenNavigationPage::onLeftButtonClicked()
{
}

void FullScreenStartScreenNavigationPage::onMiddleButtonClicked()
{
}

void FullScreenStartScreenNavigationPage::onRightButtonClicked()
{
}
