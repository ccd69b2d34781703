#include "app/QtSingleApplication.h"

#include "app/QtLocalPeer.h"

#include <QFileOpenEvent>
#include <QMetaMethod>
#include <QWidget>

#include <utility>

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv)
{
    sysInit(appId);
}

QtSingleApplication::QtSingleApplication(int &argc, char **argv, bool GUIenabled)
    : QApplication(argc, argv)
{
    Q_UNUSED(GUIenabled)
    sysInit();
}

QtSingleApplication::~QtSingleApplication()
{
    disconnect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::onPeerMessage);
}

void QtSingleApplication::sysInit(const QString &appId)
{
    mNotifyFilterActive = false;
    mActivationWindow = nullptr;
    mPeer = new QtLocalPeer(this, appId);
    connect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::onPeerMessage);
}

void QtSingleApplication::onPeerMessage(const QString &message)
{
    if (!mHeldMessages.isEmpty() || !isSignalConnected(QMetaMethod::fromSignal(&QtSingleApplication::messageReceived))) {
        mHeldMessages.append(message);
        return;
    }
    Q_EMIT messageReceived(message);
}

void QtSingleApplication::connectNotify(const QMetaMethod &signal)
{
    QApplication::connectNotify(signal);
    // Queued: the connection is complete, and the connecting code done, before they arrive.
    if (signal == QMetaMethod::fromSignal(&QtSingleApplication::messageReceived) && !mHeldMessages.isEmpty())
        QMetaObject::invokeMethod(this, &QtSingleApplication::releaseHeldMessages, Qt::QueuedConnection);
}

void QtSingleApplication::releaseHeldMessages()
{
    const QStringList held = std::exchange(mHeldMessages, {});
    for (const QString &message : held)
        Q_EMIT messageReceived(message);
}

bool QtSingleApplication::isRunning()
{
    return mPeer->isClient();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return mPeer->sendMessage(message, timeout);
}

QString QtSingleApplication::singleInstanceProblem() const
{
    return mPeer->problem();
}

QString QtSingleApplication::id() const
{
    return mPeer->applicationId();
}

void QtSingleApplication::setActivationWindow(QWidget *aw, bool activateOnMessage)
{
    mActivationWindow = aw;
    if (activateOnMessage)
        connect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow,
                Qt::UniqueConnection);
    else
        disconnect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
}

QWidget *QtSingleApplication::activationWindow() const
{
    return mActivationWindow;
}

void QtSingleApplication::activateWindow()
{
    if (!mActivationWindow)
        return;
    mActivationWindow->setWindowState(mActivationWindow->windowState() & ~Qt::WindowMinimized);
    mActivationWindow->raise();
    mActivationWindow->activateWindow();
}

bool QtSingleApplication::event(QEvent *e)
{
    if (e->type() == QEvent::FileOpen) {
        Q_EMIT fileOpenRequest(static_cast<QFileOpenEvent *>(e)->file());
        return true;
    }
    return QApplication::event(e);
}

bool QtSingleApplication::notify(QObject *receiver, QEvent *e)
{
    return QApplication::notify(receiver, e);
}

void QtSingleApplication::setNotifyFilterActive(bool active)
{
    mNotifyFilterActive = active;
}
