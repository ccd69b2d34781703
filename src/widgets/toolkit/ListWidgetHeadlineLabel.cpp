/*
 * Adds only its own type to QLabel, for style rules to match.
 */
#include "widgets/toolkit/ListWidgetHeadlineLabel.h"

ListWidgetHeadlineLabel::ListWidgetHeadlineLabel(QWidget* parent)
    : QLabel(parent)
{
}

ListWidgetHeadlineLabel::ListWidgetHeadlineLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}
