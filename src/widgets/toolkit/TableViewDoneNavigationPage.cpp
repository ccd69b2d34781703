/*
 * Makes the "done" button for the title bar and returns to the first page when it is clicked. Each
 * cornerWidget() call creates a button and remembers it in mDoneButton, and the button's destroyed
 * signal clears that pointer again.
 */
#include "widgets/toolkit/TableViewDoneNavigationPage.h"

#include "widgets/toolkit/HighlightButton.h"

TableViewDoneNavigationPage::TableViewDoneNavigationPage(TableViewDelegate* delegate, NavigationWidget* navigation,
                                                         NavigationPage* previous)
    : TableViewNavigationPage(delegate, navigation, previous)
{
}

TableViewDoneNavigationPage::~TableViewDoneNavigationPage() = default;

QWidget* TableViewDoneNavigationPage::cornerWidget() const
{
    auto* self = const_cast<TableViewDoneNavigationPage*>(this);
    auto* button = new HighlightButton(tr("done"));
    button->setToolTip(tr("Adds the selected album as a favourite \n and returns to the favourite page"));
    mDoneButton = button;
    connect(button, &QObject::destroyed, self, &TableViewDoneNavigationPage::onDoneButtonDelete);
    connect(button, &HighlightButton::clicked, self, &TableViewDoneNavigationPage::onDoneButtonClicked);
    return button;
}

void TableViewDoneNavigationPage::onDoneButtonClicked()
{
    returnToFirstPageInStack(true);
}

// By the time destroyed is emitted the sender is no longer a HighlightButton, so only its address
// is compared. A direct call has no sender and clears the pointer too.
void TableViewDoneNavigationPage::onDoneButtonDelete()
{
    // An older button going must not make the page forget the current one.
    if (!sender() || sender() == mDoneButton)
        mDoneButton = nullptr;
}
