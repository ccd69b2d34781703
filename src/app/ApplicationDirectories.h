#pragma once

#include <QString>

// Where the program's folders lie. Stateless; every call builds a fresh path, and the folders
// marked so below are created when missing (a failure is only logged; the caller's file
// operation fails later).
class ApplicationDirectories
{
public:
    ApplicationDirectories() = delete;

    // <executable folder>/../Resources/ (created)
    static QString resourceDirectory();
    // Per-user data folder, without final separator (not created)
    static QString dataDirectory();
    // Creates the data folder when missing and makes it the user's alone (0700); the shared
    // data folder a nameless program would be given is left as it is.
    static bool ensurePrivateDataDirectory();
    static QString documentsDirectory();
    static QString imageDirectory();
    static QString desktopDirectory();
    // Where a first save and a preview PDF are proposed: the Desktop folder when it exists, else
    // the Documents folder, else home.
    static QString defaultSaveDirectory();

    static QString logDirectory();
    static QString dictionariesDirectory();
    static QString webviewDirectory();
    static QString webviewStartDirectory();
    static QString licenseDirectory();
    static QString productGroupImagesDirectory(const QString &group);
    static QString productImagesDirectory(const QString &group, const QString &product);
    static QString themePackDirectoryResource();
    // Tests only: a folder (with final separator) in place of the resource theme-pack folder;
    // an empty text restores it.
    static void overrideThemePackDirectoryResource(const QString &path);
    static QString themePackDirectoryUser();
    static QString cartDirectory();
    static QString pdfOutputDeveloperDirectory();
    static QString externalAppImageDirectory();
    static QString applicationClipboardDirectory();
    static QString developerFile(const QString &name);
};
