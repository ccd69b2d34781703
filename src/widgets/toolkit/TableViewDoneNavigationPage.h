#pragma once

#include "widgets/toolkit/TableViewNavigationPage.h"

class HighlightButton;

// A table page with a "done" button in the title bar that returns to the first page.
class TableViewDoneNavigationPage : public TableViewNavigationPage
{
    Q_OBJECT

public:
    TableViewDoneNavigationPage(TableViewDelegate* delegate, NavigationWidget* navigation,
                                NavigationPage* previous = nullptr);
    ~TableViewDoneNavigationPage() override;

    // The button last handed out, null once the title bar deleted it.
    HighlightButton* doneButton() const { return mDoneButton; }

public Q_SLOTS:
    // A new button on every call; the title bar owns it.
    QWidget* cornerWidget() const override;
    // Derived pages call this one at their end.
    virtual void onDoneButtonClicked();
    void onDoneButtonDelete();

private:
    mutable HighlightButton* mDoneButton = nullptr;
};
