#include "widgets/toolkit/ProjectLabel.h"

ProjectLabel::ProjectLabel(QWidget* parent)
    : QLabel(parent)
{
}

ProjectLabel::ProjectLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void ProjectLabel::enterEvent(QEnterEvent* event)
{
    Q_EMIT hover(true);
    QLabel::enterEvent(event);
}

void ProjectLabel::leaveEvent(QEvent* event)
{
    Q_EMIT hover(false);
    QLabel::leaveEvent(event);
}
