#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QWidget>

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
    // pos is the global position, in the toolkit's screen coordinates, truncated to whole points.
    void didTrackMouse(bool isMove, QPoint pos);

private:
    MouseTrackerPrivate *d;
};

// The popup that holds the pointer grab for a tracker.
class MouseTrackerPrivate : public QWidget
{
public:
    // What one event does: whether it is reported (and as a move), whether it goes on to
    // whatever lies under the pointer, and whether tracking ends with it.
    struct Decision
    {
        bool report;
        bool isMove;
        bool passOn;
        bool disable;
    };

    explicit MouseTrackerPrivate(MouseTracker *tracker);

    static Decision decide(QEvent::Type type, Qt::MouseButton button);
    static QPoint truncated(const QPointF &position);

protected:
    bool event(QEvent *event) override;

private:
    // True when the event is swallowed.
    bool handle(QEvent *event);

    MouseTracker *mTracker;
    bool mActive = false;
};
