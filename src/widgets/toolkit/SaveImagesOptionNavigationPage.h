#pragma once

#include "order/WizardNavigationPage.h"

#include <QPointer>

class CheckBox;
class FlatImageButton;
class QLabel;
class QLineEdit;
class SaveImagesDialog;

// The first page of the photo export: the folder to export into, chosen with a folder chooser,
// and whether it becomes a photo source of the project afterwards.
class SaveImagesOptionNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    SaveImagesOptionNavigationPage(SaveImagesDialog* dialog, NavigationWidget* stack, NavigationPage* previous = nullptr);
    ~SaveImagesOptionNavigationPage() override;

public Q_SLOTS:
    void onButtonClicked();
    // Tells why the path cannot be used and allows "Next" only when it can.
    void updatePathStatus();

protected Q_SLOTS:
    void onNextButtonClicked() override;

private:
    QString path() const;

    QPointer<SaveImagesDialog> mDialog;
    QLineEdit* mPathEdit = nullptr;
    FlatImageButton* mChooseButton = nullptr;
    CheckBox* mSourceCheckBox = nullptr;
    QLabel* mStatusLabel = nullptr;
};
