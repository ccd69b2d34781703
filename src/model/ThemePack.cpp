/*
 * Implements a theme pack as a document over a container file. A pack either creates its container
 * or takes an open one, and its version travels as an attribute of its node. The naming and master
 * checks look at the source path of a read-only file, since the file in use is then a working
 * copy.
 */
#include "model/ThemePack.h"

#include "app/ApplicationDefault.h"
#include "model/DbFile.h"

#include <QFileInfo>

ThemePack::ThemePack()
    : PropertyObserver()
    , Document(DbFile::DocumentTypeThemePack)
{
    createDbFileInstance();
}

ThemePack::ThemePack(DbFile* dbFile)
    : PropertyObserver()
    , Document(dbFile)
{
}

ThemePack::~ThemePack()
{
    // Runners, registry and container go before the pack's own members.
    destroy();
}

void ThemePack::setVersion(const Version& version)
{
    mVersion = version;
}

void ThemePack::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    setVersion(Version(element.attribute(QStringLiteral("version"))));
}

void ThemePack::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("version"), mVersion.toString());
}

QList<ImageItem*> ThemePack::imageItemsForHashes(const QList<QString>& imageIds) const
{
    return {};
}

QString ThemePack::initialDocumentName() const
{
    const DbFile* file = dbFile();
    if (!file)
        return tr("New ThemePack");
    // A read-only file is edited through a temporary working copy; the name is the original's.
    if (file->isReadOnly())
        return QFileInfo(file->sourceFilePath()).baseName();
    // Asked after the read-only case, whose working copy is temporary too and would otherwise lose
    // its original name.
    if (file->isTempFile() || DbFile::isTempFilePath(file->filePath()))
        return tr("New ThemePack");
    // baseName() stops at the first dot, so "Summer.v2.ext" gives "Summer".
    return QFileInfo(file->filePath()).baseName();
}

bool ThemePack::isMasterThemePack() const
{
    const DbFile* file = dbFile();
    if (!file)
        return false;
    const QString path = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
    // Only the file name is compared; the folder does not matter.
    return !path.isEmpty() && QFileInfo(path).fileName() == ApplicationDefault::masterThemePackFileName();
}
