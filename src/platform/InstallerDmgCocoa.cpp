#include "platform/InstallerDmgCocoa.h"

#include "app/Utilities.h"
#include "platform/InstallerApp.h"
#include "platform/InstallerInternals.h"

#include <QDebug>
#include <QMetaObject>

InstallerDmgCocoa::InstallerDmgCocoa(InstallerApp *owner)
    : installer(owner)
{
}

InstallerDmgCocoa::Job InstallerDmgCocoa::prepareJob() const
{
    return Job{installer->itemPath(), applicationDirBundlePath()};
}

void InstallerDmgCocoa::_installApp(const Job &job)
{
    const InstallerInternals::Host host = InstallerInternals::hostForBundle(job.installationPath);
    InstallerInternals internals;
    QString error;
    const bool result = internals.performInstallationToURL(job.installationPath, job.newBundle, host,
                                                           QStringLiteral("test"), {}, &error);
    if (!error.isEmpty())
        qInfo().noquote() << error;
    qDebug() << "Result is" << (result ? 1 : 0);
    QMetaObject::invokeMethod(
        installer, [this, result] { result ? _notifyDelegateOfSuccess() : _notifyDelegateOfFailure(); },
        Qt::QueuedConnection);
}

void InstallerDmgCocoa::_notifyDelegateOfSuccess()
{
    installer->emitFinished(false);
}

void InstallerDmgCocoa::_notifyDelegateOfFailure()
{
    installer->emitFinished(true);
}
