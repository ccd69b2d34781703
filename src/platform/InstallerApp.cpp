#include "platform/InstallerApp.h"

#include "platform/InstallerDmgCocoa.h"

#include <QThreadPool>

InstallerApp::InstallerApp(const QString &itemPath)
    : Installer(itemPath)
    , mCocoa(std::make_unique<InstallerDmgCocoa>(this))
{
    setRelaunchFlag(true);
}

InstallerApp::~InstallerApp() = default;

void InstallerApp::start(bool onCallingThread)
{
    const InstallerDmgCocoa::Job job = mCocoa->prepareJob();
    InstallerDmgCocoa *cocoa = mCocoa.get();
    if (onCallingThread) {
        cocoa->_installApp(job);
        return;
    }
    // A pooled thread: nothing of it is left to delete, and the pool is waited for at exit.
    QThreadPool::globalInstance()->start([cocoa, job] { cocoa->_installApp(job); });
}
