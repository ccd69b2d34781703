#include "platform/Unarchiver.h"

#include "platform/UnarchiverDmg.h"

#include <QFileInfo>

Unarchiver::Unarchiver(const QString &path)
    : mArchivePath(path)
{
}

void Unarchiver::emitFinished(bool hasError)
{
    Q_EMIT finished(this, hasError);
}

Unarchiver *Unarchiver::createUnarchiver(const QString &path)
{
    if (QFileInfo(path).suffix().toLower() == QLatin1String("dmg"))
        return new UnarchiverDmg(path);
    return nullptr;
}
