#include "platform/InstallerApp.h"

#include "platform/InstallerDmgCocoa.h"

#include <QThread>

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
    QThread *thread = QThread::create([cocoa, job] { cocoa->_installApp(job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
