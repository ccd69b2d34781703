/*
 * Remembers window layouts, the last used folders, and the lists of recent projects, external
 * applications and temporary files. The project and application lists are cleaned on reading:
 * entries that no longer exist or that repeat a path are dropped, and the shorter list is stored.
 * Adding to either list first cleans it, then removes the path and puts it in front, so the newest
 * entry comes first. Several getters therefore also write settings.
 */
#include "app/UserDefault.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"

#include <QFileInfo>
#include <QSet>
#include <QSettings>

namespace {

// Removes every entry that names the same file as path.
void removePath(QStringList& list, const QString& path)
{
    // Entries are compared by key rather than by text, so different spellings that share a key are
    // all removed.
    const QString pathKey = filePathKey(path);
    list.removeIf([&pathKey](const QString& entry) { return filePathKey(entry) == pathKey; });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Window and folders

QByteArray UserDefault::geometry()
{
    // Opaque bytes for the window to restore; empty when nothing was saved yet.
    return value(QStringLiteral("geometry")).toByteArray();
}

void UserDefault::saveGeometry(const QByteArray& geometry)
{
    write(QStringLiteral("geometry"), geometry);
}

QByteArray UserDefault::state()
{
    return value(QStringLiteral("state")).toByteArray();
}

void UserDefault::saveState(const QByteArray& state)
{
    write(QStringLiteral("state"), state);
}

QByteArray UserDefault::facebookDialogGeometry()
{
    return value(QStringLiteral("facebookDialogGeometry")).toByteArray();
}

void UserDefault::setFacebookDialogGeometry(const QByteArray& geometry)
{
    write(QStringLiteral("facebookDialogGeometry"), geometry);
}

QString UserDefault::lastSaveOpenFolder()
{
    const QString folder = value(QStringLiteral("lastSaveLocation")).toString();
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        return folder;
    // The fallback is stored as well, so a folder that was only away for a while, such as one on a
    // removable drive, is not returned to by itself.
    const QString fallback = ApplicationDirectories::defaultSaveDirectory();
    setLastSaveOpenFolder(fallback);
    return fallback;
}

void UserDefault::setLastSaveOpenFolder(const QString& folder)
{
    write(QStringLiteral("lastSaveLocation"), folder);
}

QString UserDefault::lastLocalImageFolder()
{
    const QString folder = value(QStringLiteral("lastLocalImageFolder")).toString();
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        return folder;
    // Same rule as lastSaveOpenFolder(), with the image directory as fallback and a key of its
    // own.
    const QString fallback = ApplicationDirectories::imageDirectory();
    setLastLocalImageFolder(fallback);
    return fallback;
}

void UserDefault::setLastLocalImageFolder(const QString& folder)
{
    write(QStringLiteral("lastLocalImageFolder"), folder);
}

// Keeps the entries that exist, the first of each path key; writes the list back when it shrank.
QStringList UserDefault::cleanedPathList(const QString& key, bool* changed)
{
    const QStringList stored = value(key).toStringList();
    QStringList kept;
    QSet<QString> keys;
    for (const QString& entry : stored) {
        // The resolved path is what gets tested and kept. It can be empty, which drops the entry.
        const QString path = resolveLongFileName(entry);
        const QString pathKey = filePathKey(path);
        if (!path.isEmpty() && QFileInfo::exists(path) && !keys.contains(pathKey)) {
            keys.insert(pathKey);
            kept.append(path);
        }
    }
    // Comparing sizes is enough because entries are only ever left out: 5 stored with one missing
    // and one repeated leaves 3, and the list is written. A path that merely resolved to another
    // spelling does not cause a write.
    const bool dropped = kept.size() != stored.size();
    if (dropped)
        write(key, kept);
    if (changed)
        *changed = dropped;
    return kept;
}

QStringList UserDefault::recentOpenedProjects(int end, int start)
{
    if (ApplicationDefault::isMasterThemePackVersion())
        return QStringList();
    const QStringList kept = cleanedPathList(QStringLiteral("recentOpenedProjects"), nullptr);
    // The end is exclusive and -1 means up to the last entry. With 8 projects, end 5 and start 2
    // give mid(2, 3), the entries at 2, 3 and 4. A start at or past the stop gives an empty list.
    const int stop = (end == -1 || end > kept.size()) ? int(kept.size()) : end;
    start = qMax(start, 0);
    if (start >= stop)
        return QStringList();
    return kept.mid(start, stop - start);
}

void UserDefault::addRecentOpenedProject(const QString& path)
{
    if (ApplicationDefault::isMasterThemePackVersion())
        return;
    // The whole list is fetched, not a range, since it is written back below and entries left out
    // here would be lost.
    QStringList list = recentOpenedProjects(-1, 0);
    removePath(list, path);
    list.prepend(path);
    // Opening or saving a project also makes its directory the next one offered by
    // lastSaveOpenFolder().
    setLastSaveOpenFolder(QFileInfo(path).absolutePath());
    write(QStringLiteral("recentOpenedProjects"), list);
}

void UserDefault::removeRecentOpenedProject(const QString& path)
{
    if (ApplicationDefault::isMasterThemePackVersion())
        return;
    QStringList list = recentOpenedProjects(-1, 0);
    removePath(list, path);
    write(QStringLiteral("recentOpenedProjects"), list);
}

QStringList UserDefault::lastUsedTempFiles()
{
    // Returned as stored, without the cleaning of the other lists, so a path may no longer exist
    // or may appear twice.
    return value(QStringLiteral("lastUsedTempFiles")).toStringList();
}

void UserDefault::saveRequestedTempFile(const QString& path)
{
    QStringList files = lastUsedTempFiles();
    files.append(path);
    write(QStringLiteral("lastUsedTempFiles"), files);
}

void UserDefault::deleteLastUsedTempFiles()
{
    // Forgets the recorded paths only; the files themselves are not touched here. The sync brings
    // the removal to disk at once.
    QSettings& settings = store();
    settings.remove(QStringLiteral("lastUsedTempFiles"));
    settings.sync();
}

QStringList UserDefault::externalApplications()
{
    return cleanedPathList(QStringLiteral("externalApplications"), nullptr);
}

void UserDefault::addExternalApplication(const QString& path)
{
    // Removing before prepending moves a known application to the front instead of listing it
    // twice.
    QStringList list = externalApplications();
    removePath(list, path);
    list.prepend(path);
    write(QStringLiteral("externalApplications"), list);
}

void UserDefault::removeExternalApplications()
{
    write(QStringLiteral("externalApplications"), QStringList());
}

QString UserDefault::dropboxPath()
{
    // Empty when no path was set.
    return value(QStringLiteral("dropboxPath"), QString()).toString();
}

void UserDefault::setDropboxPath(const QString& path)
{
    write(QStringLiteral("dropboxPath"), path);
}
