#include "widgets/toolkit/PopoverWatcher.h"

#include "widgets/toolkit/PopOverNew.h"

#include <QPointer>

PopoverWatcher* PopoverWatcher::instance()
{
    // Never destroyed: popovers may still unregister while the application shuts down.
    static auto* watcher = new PopoverWatcher;
    return watcher;
}

void PopoverWatcher::closeAll()
{
    // Guarded copies: closing one popover may delete another (a popover inside a popover).
    QList<QPointer<PopOverNew>> popovers;
    popovers.reserve(mPopovers.size());
    for (PopOverNew* popover : std::as_const(mPopovers))
        popovers.append(popover);
    for (const QPointer<PopOverNew>& popover : std::as_const(popovers)) {
        if (popover)
            popover->close();
    }
}

void PopoverWatcher::addPopover(PopOverNew* popover)
{
    mPopovers.append(popover);
}

void PopoverWatcher::removePopover(PopOverNew* popover)
{
    mPopovers.removeAll(popover);
}
