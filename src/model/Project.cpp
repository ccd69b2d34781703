#include "model/Project.h"

#include "model/ImageItem.h"

#include "model/DbFile.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"

#include <QFileInfo>

Project::Project(ThemePack* pack)
    : RootPropertyObserver()
    , Document(DbFile::DocumentTypeProject)
    , mOwningThemePack(pack)
{
    if (!pack)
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

ProjectDesignStyle* Project::projectDesignStyle() const
{
    return findChild<ProjectDesignStyle*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<ImageItem*> Project::imageItemsForHashes(const QList<QString>& imageIds) const
{
    return {};
}

void Project::updateOptimizeImageInPdf(const QString& imageId, bool optimize)
{
    for (ImageItem* item : imageItemsForHashes({imageId}))
        item->setOptimizeImageInPdf(optimize);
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

void Project::setupCustomObservations()
{
    setupUndoStack();
    // The sheets are the project's direct children in the order they were attached.
    for (Sheet* sheet : findChildren<Sheet*>(QString(), Qt::FindDirectChildrenOnly))
        sheet->setupCustomObservations();
}

bool Project::isItemReadOnly() const
{
    // Only advent-calendar products make items read-only; their kind comes with the catalogue.
    return false;
}

ThemePack* Project::usedThemePack() const
{
    // No template project is in use until the theme-pack manager resolves one.
    return nullptr;
}

void Project::setAutoLayoutActive(bool active)
{
    if (active == mAutoLayoutActive)
        return;
    const bool previous = mAutoLayoutActive;
    mAutoLayoutActive = active;
    emitFakePropertyChange(this, PropertyKeys::autoLayoutActive, previous, active);
}
