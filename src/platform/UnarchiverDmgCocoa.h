#pragma once

#include <QString>

class UnarchiverDmg;

// The system side of disk-image unpacking. Here an image is an ISO 9660 or UDF file that
// the archive tool extracts into a fresh folder under the user's private mount root; that folder
// plays the mounted volume and is removed on every path.
class UnarchiverDmgCocoa
{
public:
    struct Job {
        QString archivePath;
        QString tool;
        QString mountRoot;
    };

    explicit UnarchiverDmgCocoa(UnarchiverDmg *unarchiver);

    Job prepareJob() const;
    // Runs on the unpacking thread; touches nothing of the owner but the notification.
    void _extractDMG(const Job &job);
    void _notifyDelegateOfSuccess();
    void _notifyDelegateOfFailure();

private:
    void report(bool success);

    UnarchiverDmg *unarchiver = nullptr;
};
