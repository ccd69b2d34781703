#include "model/Project.h"

#include "model/DbFile.h"

#include <QFileInfo>

Project::Project()
    : RootPropertyObserver()
    , Document(DbFile::DocumentTypeProject)
{
    createDbFileInstance();
}

Project::Project(DbFile* dbFile)
    : RootPropertyObserver()
    , Document(dbFile)
{
}

Project::~Project()
{
    // Runners, registry and container go before the project's own members.
    destroy();
}

void Project::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Project::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}

QList<ImageItem*> Project::imageItemsForHashes(const QList<QString>& imageIds) const
{
    return {};
}

QString Project::initialDocumentName() const
{
    const DbFile* file = dbFile();
    if (!file)
        return QString();
    // A read-only file is edited through a working copy; the name is the original's.
    const QString path = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
    return QFileInfo(path).baseName();
}
