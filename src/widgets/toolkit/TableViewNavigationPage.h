#pragma once

#include "widgets/toolkit/NavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"

class QStackedWidget;
class TableView;
class TableViewDelegate;

// A navigation page holding a table, with a busy page to show in its place while loading.
class TableViewNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    TableViewNavigationPage(TableViewDelegate* delegate, NavigationWidget* navigation,
                            NavigationPage* previous = nullptr);
    ~TableViewNavigationPage() override;

    void setLoadingActive(bool active);

public Q_SLOTS:
    void fullyShown() override;

protected:
    TableView* mTableView = nullptr;
    QStackedWidget* mStackedWidget = nullptr;
};
