#pragma once

#include <QString>

// A file with its MD5 id and size (the print files of orders).
struct FileHashInfo {
    QString filePath;
    bool encrypted = false;
    qint64 size = 0;
    QString hash;

    // Fills size and hash from the file; false when it is missing (nothing changes), empty or
    // unreadable.
    bool calculateHashAndSize();
    // Removes the file; false when it is missing or cannot be removed.
    bool deleteFile();
};
