#pragma once

#include <QObject>
#include <QPoint>

class MouseTrackerPrivate;

// Follows the mouse over every screen while it lives: each move is reported, and the first left
// or right press once, which is kept from reaching whatever lies under the pointer.
class MouseTracker : public QObject
{
    Q_OBJECT

public:
    explicit MouseTracker(QObject *parent);
    ~MouseTracker() override;

Q_SIGNALS:
    // pos is the global position, in the toolkit's screen coordinates.
    void didTrackMouse(bool isMove, QPoint pos);

private:
    MouseTrackerPrivate *d;
};
