#include "platform/MouseTracker.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

// A popup spread over the virtual desktop. While it is open the toolkit hands it every pointer
// event, inside the program's windows or not (the pointer is grabbed where the display server
// allows it). Its visible shape is empty: without a compositor a translucent window shows
// black, and the screen under it must stay what the user sees and what gets sampled.
class MouseTrackerPrivate : public QWidget
{
public:
    explicit MouseTrackerPrivate(MouseTracker *tracker)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
        , mTracker(tracker)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setMouseTracking(true);
        QRect desktop;
        for (QScreen *screen : QGuiApplication::screens())
            desktop = desktop.united(screen->geometry());
        setGeometry(desktop.isValid() ? desktop : QRect(0, 0, 1, 1));
        // A region outside the window leaves nothing of it visible; an empty one would clear the mask.
        setMask(QRegion(-1, -1, 1, 1));
        show();
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!mPressed)
            Q_EMIT mTracker->didTrackMouse(true, event->globalPosition().toPoint());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (mPressed || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
            return;
        // One press is reported; then the grab ends and nothing more is reported.
        mPressed = true;
        hide();
        Q_EMIT mTracker->didTrackMouse(false, event->globalPosition().toPoint());
    }

    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }

private:
    MouseTracker *mTracker;
    bool mPressed = false;
};

MouseTracker::MouseTracker(QObject *parent)
    : QObject(parent)
    , d(new MouseTrackerPrivate(this))
{
}

MouseTracker::~MouseTracker()
{
    delete d;
}
