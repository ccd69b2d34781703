#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QMessageBox>

class CheckBox;
class QLabel;
class WizardNavigationToolBar;

// A page of the order and export wizards: a navigation page with a tool bar at its bottom whose
// next button calls onNextButtonClicked(). Derived pages insert their content above the bar, at
// index 0 of the content layout.
class WizardNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    explicit WizardNavigationPage(NavigationWidget* stack, NavigationPage* previous = nullptr);
    ~WizardNavigationPage() override;

    WizardNavigationToolBar* toolBar = nullptr;

    // A modal message without parent whose text is shown as plain text: texts from the shop or
    // from item titles never carry markup.
    static void showPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text);

    // A text-less check box with a label that toggles it, centred in a row named "aeWidget".
    static CheckBox* createOptionCheckBox(const QString& text, QWidget* parent, QWidget** row);

protected:
    // The content of an option page above the tool bar: picture, title, descriptions (word-wrapped),
    // a stretch and the check-box row; the bar offers only "Next".
    void insertOptionContent(const QString& picturePath, QLabel* title, const QList<QLabel*>& descriptions, QWidget* row);
    // Sets or clears the flag in the record's flags as the box says.
    static void applyOptionFlag(int& flags, int flag, bool on);

protected Q_SLOTS:
    // Nothing here: a page that does not override it ignores its next button.
    void onNextButtonClicked() override;
};
