/*
 * Lays out the bottom bar as one row: the left and middle buttons sit packed at the left edge, and
 * a stretch pushes the next button to the right edge. The bar and its buttons share one fixed
 * height.
 */
#include "order/WizardNavigationToolBar.h"

#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QHBoxLayout>

namespace {
constexpr int kBarHeight = 36;
}

WizardNavigationToolBar::WizardNavigationToolBar(QWidget* parent)
    : StyleAbleWidget(parent)
{
    // The first texts are placeholders; the pages set translated ones.
    leftButton = new HighlightButton(QStringLiteral("Cart"), this);
    nextButton = new RedShapedProgressButton(HighlightArrowButton::ArrowRight, QStringLiteral("Next"), this);
    middleButton = new RedShapedProgressButton(HighlightArrowButton::NoArrow, QString(), this);
    // The casts give the braced list a single element type; the different pointer types alone
    // could not be deduced.
    for (QWidget* widget : {static_cast<QWidget*>(leftButton), static_cast<QWidget*>(nextButton),
                            static_cast<QWidget*>(middleButton), static_cast<QWidget*>(this)})
        widget->setFixedHeight(kBarHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(middleButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(nextButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Hidden widgets take no space in the row, so a page can show them later without rearranging
    // it.
    leftButton->hide();
    middleButton->hide();
}

WizardNavigationToolBar::~WizardNavigationToolBar() = default;
