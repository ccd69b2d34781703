/*
 * Builds a page with two stacked views, the grid at index 0 and a busy indicator at index 1, and
 * switches between them. The page is itself the grid's delegate, so the grid asks it for cells.
 * The stack's current index is the only record of the loading state, so adding or reordering its
 * pages changes what loadingActive() reports.
 */
#include "widgets/toolkit/GridGraphicsNavigationPage.h"

#include "view/scene/ProgressIndicator.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

GridGraphicsNavigationPage::GridGraphicsNavigationPage(NavigationWidget *navigation, NavigationPage *previous)
    : NavigationPage(navigation, previous)
    , mStackedWidget(new QStackedWidget(this))
{
    mGridView = new AutoScrollGraphicsView(this);
    connect(mGridView, &AutoScrollGraphicsView::loadNextItems, this, &GridGraphicsNavigationPage::loadNextItems);
    mGridScene = new QGraphicsScene(this);
    // The page hands itself over while still under construction: gridCount() has no implementation
    // until the subclass exists, so the grid must not be filled from here.
    mGrid = new GridGraphics(mGridView, this);
    mGridView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mGridView->setScene(mGridScene);
    mGridScene->addItem(mGrid);

    auto *busyView = new AutoScrollGraphicsView(this);
    busyView->setScene(new QGraphicsScene(busyView));
    busyView->setAlignment(Qt::AlignCenter);
    auto *background = new QGraphicsRectItem(busyView->sceneRect());
    background->setPen(Qt::NoPen);
    background->setBrush(Qt::transparent);
    busyView->scene()->addItem(background);
    auto *indicator = new ProgressIndicator(background, this);
    indicator->show();

    mStackedWidget->addWidget(mGridView);
    mStackedWidget->addWidget(busyView);
    mStackedWidget->setCurrentIndex(0);
    mContentLayout->addWidget(mStackedWidget, 1);
    mContentLayout->setContentsMargins(0, 0, 0, 0);
}

GridGraphicsNavigationPage::~GridGraphicsNavigationPage() = default;

void GridGraphicsNavigationPage::setLoadingActive(bool active)
{
    // A repeated call with true must stop here, or it would overwrite the scroll position saved
    // when loading began.
    if (active == loadingActive())
        return;
    QScrollBar *vertical = mGridView->verticalScrollBar();
    QScrollBar *horizontal = mGridView->horizontalScrollBar();
    if (active) {
        mScrollPosition = QPoint(horizontal->value(), vertical->value());
        mStackedWidget->setCurrentIndex(1);
        return;
    }
    mStackedWidget->setCurrentIndex(0);
    // Shown again, the view centres on its old centre point and may land a pixel off.
    horizontal->setValue(mScrollPosition.x());
    vertical->setValue(mScrollPosition.y());
}

bool GridGraphicsNavigationPage::loadingActive() const
{
    return mStackedWidget->currentIndex() == 1;
}

void GridGraphicsNavigationPage::resizeEvent(QResizeEvent *event)
{
    if (mAutoResize) {
        // Six gaps and the inset come off before dividing, rounded down so the row still fits:
        // width 1000, spacing 10 and inset 12 give 928 / 6, so 154.
        const int base = int((width() - 6 * mGrid->spacing().x() - mGrid->viewportInsets().x()) / 6);
        mGrid->setPolicy(base, 6, 3, 1, -1);
    }
    NavigationPage::resizeEvent(event);
}
