/*
 * Builds a bar of fixed height with its buttons and an extra area in one row, and hides the left
 * and middle buttons at first.
 */
#include "startscreen/FullScreenStartScreenNavigationToolBar.h"

#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QHBoxLayout>

namespace {
constexpr int barHeight = 36;
}

FullScreenStartScreenNavigationToolBar::FullScreenStartScreenNavigationToolBar(QWidget *parent)
    : StyleAbleWidget(parent)
{
    mLeftButton = new FlatImageButton(QStringLiteral("Left"), this);
    mLeftButton->setObjectName(QStringLiteral("FullScreenStartScreenLeftButton"));
    mRightButton = new HighlightArrowButton(HighlightArrowButton::ArrowRight, tr("Next"), this);
    mRightButton->setObjectName(QStringLiteral("FullScreenStartScreenRightButton"));
    mMiddleButton = new HighlightButton(this);
    mMiddleButton->setObjectName(QStringLiteral("FullScreenStartScreenMiddleButton"));

    mLeftButton->setFixedHeight(barHeight);
    mRightButton->setFixedHeight(barHeight);
    mMiddleButton->setFixedHeight(barHeight);
    setFixedHeight(barHeight);

    // A widget of its own carries mExtraLayout, so controls a page adds there stay together
    // between the middle and the right button.
    auto *extra = new TransparentWidget(this);
    extra->setObjectName(QStringLiteral("FullScreenStartScreenNavigationToolBarExtraWidget"));
    extra->setFixedHeight(barHeight);
    mExtraLayout = new QHBoxLayout(extra);
    mExtraLayout->setContentsMargins(0, 0, 0, 0);

    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    mLayout->addWidget(mLeftButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The middle button alone has a stretch factor, so it takes the spare width and is centred in
    // what its neighbours leave, not in the whole bar.
    mLayout->addWidget(mMiddleButton, 1, Qt::AlignHCenter | Qt::AlignVCenter);
    mLayout->addWidget(extra, 0, Qt::AlignRight | Qt::AlignVCenter);
    mLayout->addSpacing(10);
    mLayout->addWidget(mRightButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Hidden widgets take no room in the layout; showing one gives it its place back.
    mMiddleButton->hide();
    mLeftButton->hide();
    mRightButton->show();
}
