#pragma once

#include <QString>

// Hands out unique temporary file names and removes, at the next start, what was created under them.
class TempFileManager
{
public:
    // A free, unique path made from folder + "/" + pattern (the last run of six or more "X" is
    // replaced, otherwise ".XXXXXX" is appended). An empty folder means the user's private
    // temporary folder. The path is recorded for deletion at the next start; empty on failure,
    // with the reason (naming the folder) in *problem when given.
    static QString createTempFileName(const QString& folder, const QString& pattern, QString* problem = nullptr);

    // Removes the files of the recorded names and clears the record.
    static void deleteLastUsedTempFiles();

private:
    TempFileManager() = delete;
};
