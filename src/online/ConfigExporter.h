#pragma once

#include <QString>

// Writes the server-side configuration files built from the catalogue into a folder.
class ConfigExporter
{
public:
    explicit ConfigExporter(const QString& path);

    // True when the folder exists or was made. The configuration files themselves come with
    // the catalogue's export writers; until then the folder is all that is made.
    bool exportConfigs();

private:
    QString mPath;
};
