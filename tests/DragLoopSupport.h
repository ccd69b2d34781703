#pragma once

// Input for a drag's own loop in screen tests.

#include "view/dragdrop/DragManager.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

// Runs each step its delay in milliseconds after the next drag has started, that is inside the
// drag's loop. Timed from the press instead, a slow build may reach the loop after the moves and
// the release were sent, and the drag waits for input that never comes. The steps go with context.
inline void inNextDragLoop(QObject* context, std::vector<std::pair<int, std::function<void()>>> steps)
{
    QObject::connect(
        DragManager::instance(), &DragManager::dragStarted, context,
        [context, steps = std::move(steps)] {
            for (const auto& [delay, step] : steps)
                QTimer::singleShot(delay, context, step);
        },
        Qt::SingleShotConnection);
}
