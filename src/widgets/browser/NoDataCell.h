#pragma once

#include "widgets/toolkit/TableViewCell.h"

class QLabel;

// A row that says a list has nothing to show; as tall as a short list so the text sits apart.
class NoDataCell : public TableViewCell
{
    Q_OBJECT

public:
    NoDataCell(const QString& text, TableView* table);

    QSize sizeHint() const override;
    QString text() const;

private:
    QLabel* mLabel = nullptr;
};
