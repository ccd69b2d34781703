#pragma once

#include "model/project/ProjectIssues.h"
#include "widgets/toolkit/ClickLabel.h"

using IssueItem = ProjectIssues::IssueInfo::IssueListItem;

// One entry of the issue report; a click reports the entry so its sheet can be shown.
class IssueLabel : public ClickLabel
{
    Q_OBJECT

public:
    explicit IssueLabel(const ProjectIssues::IssueInfo::IssueListItem& item);

    IssueItem item() const { return mItem; }

Q_SIGNALS:
    void issueClicked(IssueItem item);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private Q_SLOTS:
    void _clicked();

private:
    IssueItem mItem;
};
