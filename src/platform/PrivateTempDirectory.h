#pragma once

#include <QString>

// A folder of the user's own inside the system temporary folder (mode 0700, owned by the user,
// not a link), so that temporary names and the containers made there cannot be read or
// planted by other users.
class PrivateTempDirectory
{
public:
    // Creates the folder when missing and checks it every time; empty when it cannot be made
    // safe, with the reason in *error when given.
    static QString path(QString* error = nullptr);
    // The desktop's runtime folder of the user (XDG_RUNTIME_DIR) when it is the user's own with
    // mode 0700; empty otherwise, with the reason in *error when given.
    static QString runtimePath(QString* error = nullptr);

private:
    PrivateTempDirectory() = delete;
    static QString checkedFolder(const QString& folder, bool fixMode, QString* error);
};
