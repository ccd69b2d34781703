/*
 * Keeps start-up flags as marker files in the data directory, where the existence of a file is the
 * value and its content is not read here. The single-application and crash flags share
 * setFlagFile(), while the OpenGL choice has a folder of its own that is rebuilt on each change.
 */
#include "app/UserDefault.h"

#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "platform/PlatformFunctions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

// ---------------------------------------------------------------------------------------------
// Marker files and graphics mode
// ---------------------------------------------------------------------------------------------
namespace {

const char* const kSingleApplicationMarker = "singleApplication.bin";
const char* const kCrashedMarker = "crashed.bin";
const char* const kOpenGLFolder = "opengl";
// The index is the mode number that setOpenGLMode() takes, so the order must stay: 0, 1, 2.
const char* const kOpenGLMarkers[] = {"forceOpenGL.bin", "forceOpenGLES.bin", "forceOpenGLSoftware.bin"};

QString markerPath(const char* name)
{
    return ApplicationDirectories::dataDirectory() + QLatin1Char('/') + QLatin1String(name);
}

void writeMarker(const QString& path, const char* content)
{
    // The directory has to exist before the open, which creates the file but not its folder.
    ApplicationDirectories::ensurePrivateDataDirectory();
    QFile file(path);
    if (openPrivateFile(file, QIODevice::WriteOnly | QIODevice::Text))
        file.write(content);
}

void setFlagFile(const char* name, bool present)
{
    const QString path = markerPath(name);
    if (present) {
        // A marker that is already there is left untouched, so repeated calls cost one look at the
        // disk.
        if (!QFileInfo::exists(path))
            writeMarker(path, "asd");
    } else if (QFileInfo::exists(path)) {
        QFile::remove(path);
    }
}

} // namespace

bool UserDefault::ignoreSingleApplication()
{
    const QString path = markerPath(kSingleApplicationMarker);
    qDebug().noquote() << path;
    return QFileInfo::exists(path);
}

void UserDefault::setIgnoreSingleApplication(bool ignore)
{
    setFlagFile(kSingleApplicationMarker, ignore);
}

bool UserDefault::folvaneCrashed()
{
    return QFileInfo::exists(markerPath(kCrashedMarker));
}

void UserDefault::setFolvaneCrashed(bool crashed)
{
    setFlagFile(kCrashedMarker, crashed);
}

int UserDefault::openGLMode(bool fromToolkit)
{
    if (fromToolkit) {
        if (QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL))
            return 0;
        if (QCoreApplication::testAttribute(Qt::AA_UseOpenGLES))
            return 1;
        if (QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL))
            return 2;
        return 3;
    }
    // At start the ES and software markers leave the toolkit's default, as their options do.
    return checkOpenGLFileExistsWithoutQt(QLatin1String(kOpenGLMarkers[0])) ? 0 : 3;
}

void UserDefault::setOpenGLMode(int mode)
{
    // Removing the whole folder first means a marker from an earlier choice can't remain beside
    // the new one.
    const QString folder = markerPath(kOpenGLFolder);
    if (QFileInfo::exists(folder))
        removeDirRecursive(folder);
    ApplicationDirectories::ensurePrivateDataDirectory();
    ensurePrivateDir(folder);
    // The cast folds both range checks into one: -1 becomes a huge unsigned number and fails like
    // 3 does. Such modes leave the folder empty, which stands for no forced choice.
    if (static_cast<unsigned>(mode) < 3)
        writeMarker(folder + QLatin1Char('/') + QLatin1String(kOpenGLMarkers[mode]), "force");
}
