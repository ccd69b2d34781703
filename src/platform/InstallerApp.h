#pragma once

#include "platform/Installer.h"

#include <memory>

class InstallerDmgCocoa;

// Installs an application bundle in place of the installed one; the program relaunches after.
class InstallerApp : public Installer
{
    Q_OBJECT

public:
    explicit InstallerApp(const QString &itemPath);
    ~InstallerApp() override;

    void start(bool onCallingThread) override;

private:
    std::unique_ptr<InstallerDmgCocoa> mCocoa;
};
