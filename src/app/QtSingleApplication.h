#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>

class QtLocalPeer;
class QWidget;

// The program's application object: a widget application that knows whether another instance of the
// same user runs, can hand that instance a message, and turns file-open events into a signal.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString &id, int &argc, char **argv);
    QtSingleApplication(int &argc, char **argv, bool GUIenabled = true);
    ~QtSingleApplication() override;

    bool isRunning();
    QString id() const;
    // Why this start runs without the single-instance guarantee; empty when it has it.
    QString singleInstanceProblem() const;

    void setActivationWindow(QWidget *aw, bool activateOnMessage = true);
    QWidget *activationWindow() const;

    bool event(QEvent *e) override;
    bool notify(QObject *receiver, QEvent *e) override;
    // Recorded only; event delivery does not look at it.
    void setNotifyFilterActive(bool active);

public Q_SLOTS:
    bool sendMessage(const QString &message, int timeout = 5000);
    void activateWindow();

Q_SIGNALS:
    void messageReceived(const QString &message);
    void fileOpenRequest(const QString &file);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void sysInit(const QString &appId = QString());
    void onPeerMessage(const QString &message);
    void releaseHeldMessages();

    QtLocalPeer *mPeer = nullptr;
    QPointer<QWidget> mActivationWindow;
    bool mNotifyFilterActive = false;
    // Messages of other instances that came before anything listened (the splash screen is
    // painted before the manager that handles them exists); handed on once something does.
    QStringList mHeldMessages;
};
