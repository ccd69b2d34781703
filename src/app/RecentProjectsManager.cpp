/*
 * Keeps an in-memory list of recent-project entries in step with the paths stored in UserDefault.
 * Filling the list opens the project behind a path, copies its details into an entry and closes it
 * again; a path that fails to load is dropped from the stored list too. A refresh reuses the
 * entries it already has, and updating a project moves it to the front of both lists. Entries are
 * looked up by file path, except that open projects are matched to them by document id.
 */
#include "app/RecentProjectsManager.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace {
// The views show the most recent few; the stored list itself has no limit.
constexpr int kShownProjects = 5;
}

RecentProjectsManager* RecentProjectsManager::instance()
{
    // Lives for the whole run, never destroyed.
    static RecentProjectsManager* sInstance = new RecentProjectsManager();
    return sInstance;
}

RecentProjectsManager::RecentProjectsManager()
    : QObject(nullptr)
{
}

RecentProjectsManager::~RecentProjectsManager() = default;

int RecentProjectsManager::indexOfPath(const QString& path) const
{
    for (int i = 0; i < mRecentProjects.size(); ++i) {
        if (isSameFilePath(mRecentProjects.at(i).path, path))
            return i;
    }
    return -1;
}

// The caller owns the returned project and must delete it, as loadProjectAndAppend does. Null
// means the file could not be read or holds another kind of document, which is freed here.
Project* RecentProjectsManager::loadProject(const QString& path) const
{
    QString error;
    Document* document = Document::createFromFile(path, &error);
    if (!document) {
        qWarning() << "RecentProjectsManager: Failed to load project from path:" << path << "Error:" << error;
        return nullptr;
    }
    if (document->documentType() != DbFile::DocumentTypeProject) {
        qWarning() << "RecentProjectsManager: Loaded document is not a project:" << path;
        delete document;
        return nullptr;
    }
    return Document::toProject(document);
}

// A null project gives a default-made entry.
RecentProjectInfo RecentProjectsManager::createRecentProjectInfo(Project* project) const
{
    RecentProjectInfo info;
    if (!project)
        return info;
    const DbFile* file = project->dbFile();
    QString path = file ? file->filePath() : QString();
    // A read-only file is opened through a working copy; the entry opens the user's file.
    if (file && file->isReadOnly() && !file->sourceFilePath().isEmpty())
        path = file->sourceFilePath();
    qInfo() << "RecentProjectsManager: Creating RecentProjectInfo for project:" << path;

    info.path = path;
    info.documentId = project->documentId();
    info.documentName = project->documentName();
    // Taken from the path chosen above, so a read-only project shows the date of the user's file
    // and not that of its working copy.
    info.lastModified = QFileInfo(path).lastModified();
    info.thumbnail = project->thumbnail(0);
    if (info.thumbnail.isNull())
        qWarning() << "RecentProjectsManager: No thumbnail available for project:" << path;
    return info;
}

// Appends at the end, so calling it in stored order keeps the list's order. A failed load also
// forgets the stored path, which keeps later rebuilds from trying it again.
bool RecentProjectsManager::loadProjectAndAppend(const QString& path)
{
    Project* project = loadProject(path);
    if (!project) {
        UserDefault::removeRecentOpenedProject(path);
        qWarning() << "RecentProjectsManager: Removed invalid project path:" << path;
        return false;
    }
    mRecentProjects.append(createRecentProjectInfo(project));
    delete project;
    return true;
}

void RecentProjectsManager::rebuild()
{
    mRecentProjects.clear();
    // The loop runs over this local list, so a failed load can remove its stored path meanwhile.
    // If five paths come back and one fails, four entries remain; no further path is fetched to
    // fill the gap.
    const QStringList paths = UserDefault::recentOpenedProjects(kShownProjects, 0);
    for (const QString& path : paths)
        loadProjectAndAppend(path);
}

void RecentProjectsManager::refreshWithoutLoading()
{
    // Copied before the clear, because the old entries are the source for the new list.
    const QList<RecentProjectInfo> previous = mRecentProjects;
    mRecentProjects.clear();

    bool loadedAny = false;
    const QStringList paths = UserDefault::recentOpenedProjects(kShownProjects, 0);
    for (const QString& path : paths) {
        // A known path keeps its old entry, date and name included, without opening the file; just
        // the paths not seen before are loaded. With A and B known and C, A, B stored, C alone is
        // opened and the result is C, A, B.
        auto known = std::find_if(previous.cbegin(), previous.cend(), [&path](const RecentProjectInfo& info) {
            return isSameFilePath(info.path, path);
        });
        if (known != previous.cend())
            mRecentProjects.append(*known);
        else if (loadProjectAndAppend(path))
            loadedAny = true;
    }

    // Without a document manager there is neither a menu to rebuild nor an open project.
    if (!DocumentManager::isInitialized())
        return;
    DocumentManager* manager = DocumentManager::instance();
    if (loadedAny)
        manager->recreateRecentProjectsMenu();

    // Open projects may have changed since their entry was made; show their current thumbnail.
    const QList<Project*> openProjects = manager->openProjects();
    for (Project* project : openProjects) {
        for (RecentProjectInfo& info : mRecentProjects) {
            // Matched by document id, not by path, so the entry is found even where the open
            // project's file path differs from the listed one.
            if (info.documentId == project->documentId()) {
                info.thumbnail = project->thumbnail(0);
                break;
            }
        }
    }
}

void RecentProjectsManager::updateRecentProject(const QString& path, Project* project)
{
    if (!project)
        return;
    // The old entry goes first, so the project is not listed twice: updating C in A, B, C gives C,
    // A, B. The new entry is made from the project already open, without loading the file.
    const int index = indexOfPath(path);
    if (index >= 0)
        mRecentProjects.removeAt(index);
    mRecentProjects.prepend(createRecentProjectInfo(project));
    UserDefault::addRecentOpenedProject(path);
}

bool RecentProjectsManager::hasDupplicateDocumentName(const RecentProjectInfo& entry) const
{
    const auto count = std::count_if(mRecentProjects.cbegin(), mRecentProjects.cend(),
                                     [&entry](const RecentProjectInfo& info) {
                                         return info.documentName == entry.documentName;
                                     });
    // The entry is itself in the list and counts once, so a clash begins at two.
    return count > 1;
}

QString RecentProjectsManager::menuItemText(const RecentProjectInfo& entry) const
{
    // Two projects named Plan read "Plan (path)" with their own paths, while a single one stays
    // "Plan". The path is filled into the suffix before it is joined on, so a "%1" within a
    // document name is left alone.
    if (hasDupplicateDocumentName(entry))
        return entry.documentName + QStringLiteral(" (%1)").arg(entry.path);
    return entry.documentName;
}

bool RecentProjectsManager::ensureProjectPathForOpening(QString& path)
{
    if (path.isEmpty()) {
        qWarning() << "RecentProjectsManager: Path is empty.";
        return false;
    }
    if (QFile::exists(path))
        return true;

    qWarning() << "RecentProjectsManager: File does not exist at path:" << path;
    const int index = indexOfPath(path);
    // A path that is not listed changes neither the stored list nor the menu, but the user is
    // still asked about it.
    if (index >= 0) {
        mRecentProjects.removeAt(index);
        UserDefault::removeRecentOpenedProject(path);
        qInfo() << "RecentProjectsManager: Removed non-existing project path:" << path;
        DocumentManager::instance()->recreateRecentProjectsMenu();
    }

    QMessageBox question(QMessageBox::Question, tr("Search Source File"),
                         tr("The project is no longer available on disk! Would you like to search for it?"),
                         QMessageBox::Yes | QMessageBox::No, nullptr);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes) {
        qInfo() << "RecentProjectsManager: User chose not to locate the file.";
        return false;
    }

    DocumentManager* manager = DocumentManager::instance();
    const QString chosen = manager->requestDialogFileName(false, true, false, manager->mainWindow());
    if (chosen.isEmpty() || !QFile::exists(chosen)) {
        qWarning() << "RecentProjectsManager: User did not select a valid file.";
        return false;
    }
    qInfo() << "RecentProjectsManager: User selected new file path:" << chosen;
    // Written on success alone: after a false return the caller's path is unchanged. The chosen
    // file is not added to the recent list here.
    path = chosen;
    return true;
}
