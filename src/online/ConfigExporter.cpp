#include "online/ConfigExporter.h"

#include <QDebug>
#include <QDir>

ConfigExporter::ConfigExporter(const QString& path)
    : mPath(path)
{
}

bool ConfigExporter::exportConfigs()
{
    if (!QDir().mkpath(mPath)) {
        qWarning().noquote() << "ConfigExporter: cannot make the export folder " + mPath;
        return false;
    }
    qInfo().noquote() << "ConfigExporter: export folder " + QDir(mPath).absolutePath();
    return true;
}
