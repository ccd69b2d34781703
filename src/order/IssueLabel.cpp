#include "order/IssueLabel.h"

IssueLabel::IssueLabel(const ProjectIssues::IssueInfo::IssueListItem& item)
    : ClickLabel(item.text)
    , mItem(item)
{
    qRegisterMetaType<IssueItem>("IssueItem");
    // Issue texts name items and sheets the user typed: never markup.
    setTextFormat(Qt::PlainText);
    setToolTip(tr("Please click on the Label to get to the Page causes the Error"));
    setMouseTracking(true);
    connect(this, &ClickLabel::clicked, this, &IssueLabel::_clicked);
}

void IssueLabel::enterEvent(QEnterEvent* event)
{
    ClickLabel::enterEvent(event);
    setCursor(Qt::PointingHandCursor);
}

void IssueLabel::leaveEvent(QEvent* event)
{
    ClickLabel::leaveEvent(event);
    unsetCursor();
}

void IssueLabel::_clicked()
{
    Q_EMIT issueClicked(mItem);
}
