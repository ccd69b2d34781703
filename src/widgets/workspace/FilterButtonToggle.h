#pragma once

#include <QList>
#include <QWidget>

class FlatImageButton;

// A row of seven exclusive buttons choosing how many image boxes a layout must have: all, one
// to five, or six and more.
class FilterButtonToggle : public QWidget
{
    Q_OBJECT

public:
    explicit FilterButtonToggle(QWidget* parent = nullptr);

    // Checks button index and announces it; other values are ignored.
    void setFilter(int index);
    QList<FlatImageButton*> buttons() const { return mButtons; }

Q_SIGNALS:
    void filterSelected(int index);

private:
    void onButtonClicked(int index);

    QList<FlatImageButton*> mButtons;
};
