#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QPixmap>
#include <QString>

// One entry of the recent-projects list: what the menu and the start screen show of a project
// without keeping it open.
struct RecentProjectInfo
{
    QString path;          // container file path, as the container reports it
    QString documentId;
    QString documentName;
    QPixmap thumbnail;     // stored size; null when the project has none
    QDateTime lastModified;
};

Q_DECLARE_METATYPE(RecentProjectInfo)
