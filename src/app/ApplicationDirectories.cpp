/*
 * Builds the program's folder paths from three roots: the Resources folder next to the
 * executable's own, the application data folder and the user's folders. Resource paths pass
 * through resourceDirectory, which ensures that root at each call, unless the theme pack override,
 * the one piece of state here, replaces it. Folders below the data root go through createdPrivate,
 * so asking for a path can change the disk.
 */
#include "app/ApplicationDirectories.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/Utilities.h"
#include "platform/PlatformPaths.h"

namespace {

// Hands the path back unchanged, so a folder can be ensured and used in one expression; a final
// slash is kept or left out as the caller wrote it.
QString created(const QString &path)
{
    ensureDir(path);
    return path;
}

// A folder of the data folder: it holds the log, which names the user's files, and more.
QString createdPrivate(const QString &path)
{
    ApplicationDirectories::ensurePrivateDataDirectory();
    ensurePrivateDir(path);
    return path;
}

} // namespace

QString ApplicationDirectories::resourceDirectory()
{
    return created(PlatformPaths::executableDirectory() + QStringLiteral("/..") + QStringLiteral("/")
                   + QStringLiteral("Resources") + QStringLiteral("/"));
}

QString ApplicationDirectories::dataDirectory()
{
    return PlatformPaths::applicationDataLocation();
}

bool ApplicationDirectories::ensurePrivateDataDirectory()
{
    const QString data = QDir::cleanPath(dataDirectory());
    // The generic data location is shared with other programs, so when the data folder is that
    // very folder it is only created and not passed to ensurePrivateDir. Both sides are cleaned
    // first, as a final slash would otherwise make equal folders differ.
    if (data == QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
        return QDir().mkpath(data);
    return ensurePrivateDir(data);
}

QString ApplicationDirectories::documentsDirectory()
{
    return PlatformPaths::userFolder(QStandardPaths::DocumentsLocation);
}

QString ApplicationDirectories::imageDirectory()
{
    return PlatformPaths::userFolder(QStandardPaths::PicturesLocation);
}

QString ApplicationDirectories::desktopDirectory()
{
    return PlatformPaths::userFolder(QStandardPaths::DesktopLocation);
}

QString ApplicationDirectories::defaultSaveDirectory()
{
    // A folder the user has: a missing Desktop would leave the dialog in a folder that is not there.
    for (const QString &folder : {desktopDirectory(), documentsDirectory()}) {
        // Tried in order, Desktop before Documents; isDir also turns away a plain file of that
        // name. With neither present the home folder is the answer.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString ApplicationDirectories::logDirectory()
{
    return createdPrivate(dataDirectory() + QStringLiteral("/logs"));
}

QString ApplicationDirectories::dictionariesDirectory()
{
    return created(resourceDirectory() + QStringLiteral("dictionaries/"));
}

QString ApplicationDirectories::webviewDirectory()
{
    return resourceDirectory() + QStringLiteral("webviews/");
}

QString ApplicationDirectories::webviewStartDirectory()
{
    return resourceDirectory() + QStringLiteral("webview_start/");
}

QString ApplicationDirectories::licenseDirectory()
{
    return resourceDirectory() + QStringLiteral("license/");
}

QString ApplicationDirectories::productGroupImagesDirectory(const QString &group)
{
    return resourceDirectory() + QStringLiteral("webview_start/") + QStringLiteral("assets/")
        + QStringLiteral("product_images/") + group + QStringLiteral("/");
}

// The product is put in lower case but the group is used as given: "Cards" and "A5" end in
// "Cards/a5/". Neither folder is created here.
QString ApplicationDirectories::productImagesDirectory(const QString &group, const QString &product)
{
    return productGroupImagesDirectory(group) + product.toLower() + QStringLiteral("/");
}

namespace {
QString sThemePackDirectoryResourceOverride;
}

QString ApplicationDirectories::themePackDirectoryResource()
{
    if (!sThemePackDirectoryResourceOverride.isEmpty())
        return sThemePackDirectoryResourceOverride;
    return resourceDirectory() + QStringLiteral("themepacks/");
}

// The path must end in a slash, as file names are appended directly; an empty one restores the
// built-in folder.
void ApplicationDirectories::overrideThemePackDirectoryResource(const QString &path)
{
    sThemePackDirectoryResourceOverride = path;
}

QString ApplicationDirectories::themePackDirectoryUser()
{
    return createdPrivate(dataDirectory() + QStringLiteral("/themepacks/"));
}

QString ApplicationDirectories::cartDirectory()
{
    return createdPrivate(dataDirectory() + QStringLiteral("/cart"));
}

QString ApplicationDirectories::pdfOutputDeveloperDirectory()
{
    return createdPrivate(dataDirectory() + QStringLiteral("/Folvane PDFs"));
}

QString ApplicationDirectories::externalAppImageDirectory()
{
    return createdPrivate(dataDirectory() + QStringLiteral("/externalappimage"));
}

QString ApplicationDirectories::applicationClipboardDirectory()
{
    return createdPrivate(dataDirectory() + QStringLiteral("/applicationclipboard"));
}

QString ApplicationDirectories::developerFile(const QString &name)
{
    // The ".." steps out of the Desktop, so the folder lies beside it. Only the folder is ensured,
    // not the named file.
    const QString folder = desktopDirectory() + QStringLiteral("/") + QStringLiteral("../_zarn");
    ensureDir(folder);
    return folder + QStringLiteral("/") + name;
}
