#pragma once

#include <QString>

class InstallerApp;

// The system side of installing a bundle: the in-place swap with the installed tree.
class InstallerDmgCocoa
{
public:
    struct Job {
        QString newBundle;
        QString installationPath;
    };

    explicit InstallerDmgCocoa(InstallerApp *installer);

    Job prepareJob() const;
    // Runs on the installing thread; touches nothing of the owner but the notification.
    void _installApp(const Job &job);
    void _notifyDelegateOfSuccess();
    void _notifyDelegateOfFailure();

private:
    InstallerApp *installer = nullptr;
};
