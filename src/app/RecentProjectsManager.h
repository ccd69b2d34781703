#pragma once

#include "app/RecentProjectInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class Project;

// The entries of the recent-projects menu and of the start screen, made from the first stored
// recent paths. Every entry is a plain value: the project opened to build it is closed again.
class RecentProjectsManager : public QObject
{
    Q_OBJECT

public:
    static RecentProjectsManager* instance();
    ~RecentProjectsManager() override;

    // Most recent first; read directly by the menu builder and the start screen.
    QList<RecentProjectInfo> recentProjects() const { return mRecentProjects; }

    void rebuild();
    void refreshWithoutLoading();
    void updateRecentProject(const QString& path, Project* project);

    Project* loadProject(const QString& path) const;
    bool loadProjectAndAppend(const QString& path);
    RecentProjectInfo createRecentProjectInfo(Project* project) const;

    bool hasDupplicateDocumentName(const RecentProjectInfo& entry) const;
    QString menuItemText(const RecentProjectInfo& entry) const;

    // Checks a path before it is opened; for a file that has gone, offers to locate it and then
    // replaces the path with the one the user picked.
    bool ensureProjectPathForOpening(QString& path);

private:
    RecentProjectsManager();
    Q_DISABLE_COPY(RecentProjectsManager)

    int indexOfPath(const QString& path) const;

    QList<RecentProjectInfo> mRecentProjects;
};
