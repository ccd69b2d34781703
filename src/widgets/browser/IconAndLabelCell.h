#pragma once

#include "widgets/toolkit/TableViewCell.h"

class ListWidgetHeadlineLabel;
class QLabel;

// A row with a fixed picture and a headline.
class IconAndLabelCell : public TableViewCell
{
    Q_OBJECT

public:
    IconAndLabelCell(const QString& iconPath, const QString& text, TableView* table);

    QString text() const;
    QString iconPath() const { return mIconPath; }

private:
    QString mIconPath;
    QLabel* mIcon = nullptr;
    ListWidgetHeadlineLabel* mLabel = nullptr;
};
