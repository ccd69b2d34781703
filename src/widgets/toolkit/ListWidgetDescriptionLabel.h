#pragma once

#include <QLabel>

// The description line of a list row, selected by the style sheet.
class ListWidgetDescriptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ListWidgetDescriptionLabel(QWidget* parent = nullptr);
    explicit ListWidgetDescriptionLabel(const QString& text, QWidget* parent = nullptr);
};
