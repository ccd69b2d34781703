#pragma once

// Recent projects made on disk for the recent-projects page's tests.

#include "TestSupport.h"
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace RecentPageSupport {

// A project container at path with a thumbnail of one colour, named after the file up to its last dot.
inline bool writeProject(const QString &path, const QColor &colour = Qt::darkCyan)
{
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), true, &error));
    if (!project)
        return false;
    project->setDocumentName(QFileInfo(path).completeBaseName());
    if (project->dbFile()->setThumbnail(pngBytes(colour, QSize(160, 120)), project->documentId()).isEmpty())
        return false;
    return project->saveAs(path, &error);
}

// Makes the files (relative to dir) and stores them as the recent list, the first most recent.
inline bool storeRecent(const QDir &dir, const QStringList &names)
{
    for (const QString &stored : UserDefault::recentOpenedProjects(-1, 0))
        UserDefault::removeRecentOpenedProject(stored);
    for (const QString &name : names) {
        if (!QFile::exists(dir.filePath(name)) && !writeProject(dir.filePath(name)))
            return false;
    }
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        UserDefault::addRecentOpenedProject(dir.filePath(*it));
    RecentProjectsManager::instance()->rebuild();
    return true;
}

} // namespace RecentPageSupport
