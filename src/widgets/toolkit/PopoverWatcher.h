#pragma once

#include <QList>

class PopOverNew;

// Knows every popover that exists, so that the main window can close them all at once.
class PopoverWatcher
{
public:
    static PopoverWatcher* instance();

    // Closes every popover; those deleting themselves on close do not disturb the walk.
    void closeAll();

    // The existing popovers in order of construction.
    QList<PopOverNew*> popovers() const { return mPopovers; }
    void addPopover(PopOverNew* popover);
    // Every occurrence goes.
    void removePopover(PopOverNew* popover);

private:
    PopoverWatcher() = default;

    QList<PopOverNew*> mPopovers;
};
