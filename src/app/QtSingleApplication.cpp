#include "app/QtSingleApplication.h"

#include "app/QtLocalPeer.h"

#include <QFileOpenEvent>
#include <QWidget>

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
    disconnect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

void QtSingleApplication::sysInit(const QString &appId)
{
    mNotifyFilterActive = false;
    mActivationWindow = nullptr;
    mPeer = new QtLocalPeer(this, appId);
    connect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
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
