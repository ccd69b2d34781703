#pragma once

// The screen tests activate workspaces of their own, which the document manager did not add, so
// it answers by offering the start screen as when no book is open. Closed as adding a book closes
// it, the screen no longer holds the menus and their keys.

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"

#include <QTest>

inline bool closeOfferedStartScreen()
{
    auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    if (!window)
        return false;
    window->closeStartScreenOverlay();
    return QTest::qWaitFor([window] { return !window->isStartScreenVisible(); }, 3000);
}
