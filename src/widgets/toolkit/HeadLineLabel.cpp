/*
 * Both constructors set the same object name, so a style sheet can select these labels.
 */
#include "widgets/toolkit/HeadLineLabel.h"

HeadLineLabel::HeadLineLabel(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("headLineLabel"));
}

HeadLineLabel::HeadLineLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("headLineLabel"));
}
