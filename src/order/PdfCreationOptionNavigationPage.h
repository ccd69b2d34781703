#pragma once

#include "order/WizardNavigationPage.h"

#include <QPointer>

class CartDialog;
class CheckBox;
class Project;

// Keeps or declines the automatic optimisation of the images; its next button builds the print
// record with that choice and pushes the next option page or the PDF creation.
class PdfCreationOptionNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    PdfCreationOptionNavigationPage(Project* project, CartDialog* dialog, NavigationWidget* stack,
                                    NavigationPage* previous, bool showBackButton);

    QString title() const override;
    bool backButtonEnabled() const override;

    CheckBox* keepImagesCheckBox() const { return mKeepImagesCheckBox; }

private Q_SLOTS:
    void onNextButtonClicked() override;

private:
    QPointer<Project> mProject;
    CartDialog* mCartDialog = nullptr;
    CheckBox* mKeepImagesCheckBox = nullptr;
    bool mShowBackButton = false;
};
