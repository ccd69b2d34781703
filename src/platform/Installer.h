#pragma once

#include <QObject>
#include <QString>

// Installs what an update unpacked, on a thread of its own, and reports once on the GUI thread.
class Installer : public QObject
{
    Q_OBJECT

public:
    explicit Installer(const QString &itemPath);

    QString itemPath() const { return mItemPath; }
    // True when the program is to be relaunched after a successful installation.
    bool relaunchFlag() const { return mRelaunch; }
    // With onCallingThread false the work runs on a new thread.
    virtual void start(bool onCallingThread) = 0;
    void emitFinished(bool hasError);

    // The installer for the bundle found in folder, at its top or one level down; null without.
    static Installer *createInstaller(const QString &folder);

Q_SIGNALS:
    void finished(Installer *installer, bool hasError);

protected:
    void setRelaunchFlag(bool relaunch) { mRelaunch = relaunch; }

private:
    QString mItemPath;
    bool mRelaunch = false;
};
