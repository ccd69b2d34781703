#pragma once

#include "widgets/toolkit/TableViewCell.h"

class ListWidgetHeadlineLabel;
class QLabel;
class StyleAbleWidget;

// A row with an icon the style sheet gives by the cell's object name, and a headline.
class StyleableIconAndLabelCell : public TableViewCell
{
    Q_OBJECT

public:
    StyleableIconAndLabelCell(const QString& text, TableView* table);

    QString text() const;
    // The icon takes the object name with "Icon" appended, so the sheets can address it.
    void setIconObjectName(const QString& name);

    // The row both icon cells share: the icon at the cell's pixmap size, then the headline.
    static void layOutRow(TableViewCell* cell, QWidget* icon, QLabel* label, const QString& text);

private:
    StyleAbleWidget* mIcon = nullptr;
    ListWidgetHeadlineLabel* mLabel = nullptr;
};
