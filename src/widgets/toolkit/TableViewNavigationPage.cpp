/*
 * Stacks a table and a busy view with a progress indicator, of which one shows at a time.
 * setLoadingActive() switches between them and leaves the table's rows alone. The table takes no
 * mouse input from construction until fullyShown().
 */
#include "widgets/toolkit/TableViewNavigationPage.h"

#include "view/scene/ProgressIndicator.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/TableView.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QStackedWidget>
#include <QVBoxLayout>

TableViewNavigationPage::TableViewNavigationPage(TableViewDelegate* delegate, NavigationWidget* navigation,
                                                 NavigationPage* previous)
    : NavigationPage(navigation, previous)
    , mStackedWidget(new QStackedWidget(this))
{
    // Constructing the table only stores the delegate and asks it for nothing, so the delegate may
    // itself still be under construction.
    mTableView = new TableView(delegate, this);
    mTableView->setSelectionMode(QAbstractItemView::NoSelection);
    mTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->setSpacing(0);

    auto* busyView = new AutoScrollGraphicsView(this);
    busyView->setScene(new QGraphicsScene(busyView));
    busyView->setAlignment(Qt::AlignCenter);
    auto* background = new QGraphicsRectItem(busyView->sceneRect());
    background->setPen(Qt::NoPen);
    background->setBrush(Qt::transparent);
    // The scene takes ownership of the rectangle, which draws nothing visible and carries the
    // indicator.
    busyView->scene()->addItem(background);
    auto* indicator = new ProgressIndicator(background, this);
    indicator->show();

    // The order of these two calls fixes the indexes setLoadingActive() relies on: 0 for the
    // table, 1 for the busy view.
    mStackedWidget->addWidget(mTableView);
    mStackedWidget->addWidget(busyView);
    mStackedWidget->setCurrentIndex(0);
    mContentLayout->addWidget(mStackedWidget);

    // Not clickable while the page slides in.
    mTableView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

TableViewNavigationPage::~TableViewNavigationPage() = default;

void TableViewNavigationPage::setLoadingActive(bool active)
{
    mStackedWidget->setCurrentIndex(active ? 1 : 0);
}

void TableViewNavigationPage::fullyShown()
{
    // The attribute covers child widgets as well, so the cells too get mouse events only from here
    // on.
    mTableView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    NavigationPage::fullyShown();
}
