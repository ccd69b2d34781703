#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class EmbossingTextItem;
class Item;
class Project;
class Sheet;

// The check before a project is ordered: a snapshot of the findings, each one kind of issue with
// its title and the sheets (with their items) where it occurs. Kinds below 6 are errors.
class ProjectIssues
{
public:
    enum Issues {
        InvalidPageCount = 0,
        TextOverflow = 1,
        EmbossingInCropOrSpine = 2,
        EmbossingEmpty = 3,
        EmbossingOverlap = 4,
        ImageLoadingError = 5,
        EmptySpineBox = 7,
        EmptyTextBox = 8,
        LowResolution = 9,
        EmptyImageBox = 10,
        NoContent = 11,
        CalendarWithoutGrid = 12,
        CalendarFromPastYear = 13,
        ImageUsedTwice = 14,
        EmptySheet = 15,
        ImageBoxInCropping = 16
    };

    struct IssueInfo {
        struct IssueListItem {
            QString text;
            Sheet* sheet = nullptr;
            bool wordWrap = false;
            QList<Item*> items;
        };

        Issues issue = InvalidPageCount;
        QString title;
        QList<IssueListItem> listItems;
    };

    // Runs every check at once; a null project has no findings.
    explicit ProjectIssues(Project* project);

    const QList<IssueInfo>& issues() const { return mIssues; }
    // The project the findings are about.
    Project* project() const { return mProject; }
    bool hasErrors() const;

    void validate();
    void addIssue(Issues issue, Item* item, Sheet* sheet);
    // The upper of the first two texts that overlap, or null.
    EmbossingTextItem* checkEmbossingItemOverlap(QList<EmbossingTextItem*>& items) const;
    QString issueSheetText(const IssueInfo& info, const Sheet* sheet) const;

private:
    Project* mProject = nullptr;
    QList<IssueInfo> mIssues;
};

Q_DECLARE_METATYPE(ProjectIssues::IssueInfo::IssueListItem)
