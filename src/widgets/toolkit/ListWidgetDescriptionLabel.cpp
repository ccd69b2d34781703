/*
 * Both constructors only forward to QLabel; the type is what style rules match.
 */
#include "widgets/toolkit/ListWidgetDescriptionLabel.h"

ListWidgetDescriptionLabel::ListWidgetDescriptionLabel(QWidget* parent)
    : QLabel(parent)
{
}

ListWidgetDescriptionLabel::ListWidgetDescriptionLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}
