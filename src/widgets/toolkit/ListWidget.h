#pragma once

#include <QListWidget>

// A list whose rows are widgets, one widget per row.
class ListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit ListWidget(QWidget* parent = nullptr);

    // Appends a row showing the widget; the list takes it over.
    void addContentWidget(QWidget* widget);
};
