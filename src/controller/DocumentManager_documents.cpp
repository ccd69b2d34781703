#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/RecentProjectsManager.h"
#include "app/Utilities.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"

#include <QMessageBox>

bool DocumentManager::findActiveDocumentAndMakeActive(const QString &path)
{
    if (mThemePack && mThemePack->dbFile() && isSameFilePath(mThemePack->dbFile()->filePath(), path))
        return true;
    for (Project *project : std::as_const(mProjects)) {
        if (project->dbFile() && isSameFilePath(project->dbFile()->filePath(), path)) {
            setActiveProject(project);
            return true;
        }
    }
    return false;
}

bool DocumentManager::checkThemePackOpen(bool ask)
{
    if (!mThemePack)
        return false;
    if (!ask)
        return true;
    QMessageBox box(mMainWindow.data());
    box.setText(tr("Document Open Request"));
    box.setInformativeText(tr("Do you want to close the opened ThemePack?"));
    box.setDetailedText(tr("No other Document can be opened while a ThemePack is open."));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::Discard);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    // Closing the pack comes with the close command; until then the pack stays open.
    return mThemePack != nullptr;
}

void DocumentManager::updateRecentDocuments(Document *document)
{
    if (ApplicationDefault::isThemePackVersion() || ApplicationDefault::isMasterThemePackVersion() || !document
        || mThemePack)
        return;
    DbFile *file = document->dbFile();
    if (!file)
        return;
    QString path;
    if (file->isReadOnly())
        path = file->sourceFilePath();
    else if (!file->isNewFile() && !DbFile::isTempFilePath(file->filePath()))
        path = file->filePath();
    Project *project = Document::toProject(document);
    if (path.isEmpty() || !project)
        return;
    RecentProjectsManager::instance()->updateRecentProject(path, project);
    recreateRecentProjectsMenu();
}
