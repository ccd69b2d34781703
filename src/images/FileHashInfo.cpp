/*
 * Measures and deletes the file named by filePath.
 */
#include "images/FileHashInfo.h"

#include <QFile>
#include <QFileInfo>

#include "app/Utilities.h"

bool FileHashInfo::calculateHashAndSize()
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return false;
    size = info.size();
    hash = md5hashForFile(filePath);
    // An empty file gives false, though size and hash were already overwritten.
    return size != 0 && !hash.isEmpty();
}

bool FileHashInfo::deleteFile()
{
    if (!QFile::exists(filePath))
        return false;
    return QFile::remove(filePath);
}
