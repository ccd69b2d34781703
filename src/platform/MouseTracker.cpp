#include "platform/MouseTracker.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

// A popup spread over the virtual desktop. While it is open the toolkit hands it every pointer
// event, inside the program's windows or not (the pointer is grabbed where the display server
// allows it). Its visible shape is empty: without a compositor a translucent window shows
// black, and the screen under it must stay what the user sees and what gets sampled.
MouseTrackerPrivate::MouseTrackerPrivate(MouseTracker *tracker)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , mTracker(tracker)
{
    setObjectName(QStringLiteral("MouseTrackerPopup"));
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
    // Where the pointer cannot be grabbed nothing outside our windows would arrive: track nothing.
    mActive = windowHandle() && windowHandle()->setMouseGrabEnabled(true);
    if (!mActive)
        qWarning() << "failed to create event tap !!";
}

MouseTrackerPrivate::Decision MouseTrackerPrivate::decide(QEvent::Type type, Qt::MouseButton button)
{
    switch (type) {
    case QEvent::MouseMove:
        return {true, true, true, false};
    case QEvent::MouseButtonPress:
        if (button == Qt::LeftButton || button == Qt::RightButton)
            return {true, false, false, true};
        return {false, false, true, false};
    default:
        return {false, false, true, false};
    }
}

QPoint MouseTrackerPrivate::truncated(const QPointF &position)
{
    return QPoint(int(std::trunc(position.x())), int(std::trunc(position.y())));
}

bool MouseTrackerPrivate::handle(QEvent *event)
{
    Qt::MouseButton button = Qt::NoButton;
    QPointF position;
    const bool mouse = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
                       || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (mouse) {
        auto *mouseEvent = static_cast<QMouseEvent *>(event);
        button = mouseEvent->button();
        position = mouseEvent->globalPosition();
    }
    const Decision decision = decide(event->type(), button);
    if (!mActive)
        return false;
    if (decision.report)
        Q_EMIT mTracker->didTrackMouse(decision.isMove, truncated(position));
    if (decision.disable) {
        // One press is reported; then the grab ends and nothing more is reported.
        mActive = false;
        if (windowHandle())
            windowHandle()->setMouseGrabEnabled(false);
        hide();
    }
    return !decision.passOn;
}

bool MouseTrackerPrivate::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (handle(event)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            event->ignore();
            return false;
        }
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

MouseTracker::MouseTracker(QObject *parent)
    : QObject(parent)
    , d(new MouseTrackerPrivate(this))
{
}

// The popup goes with the tracker, and with it the pointer grab, clicked or not.
MouseTracker::~MouseTracker()
{
    if (d->windowHandle())
        d->windowHandle()->setMouseGrabEnabled(false);
    delete d;
}
