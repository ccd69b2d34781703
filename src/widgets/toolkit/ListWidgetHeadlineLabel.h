#pragma once

#include <QLabel>

// The caption line of a list row, selected by the style sheet.
class ListWidgetHeadlineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ListWidgetHeadlineLabel(QWidget* parent = nullptr);
    explicit ListWidgetHeadlineLabel(const QString& text, QWidget* parent = nullptr);
};
