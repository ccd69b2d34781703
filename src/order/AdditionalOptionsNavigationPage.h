#pragma once

#include "order/PdfRenderInfo.h"
#include "order/WizardNavigationPage.h"

#include <QPointer>

class CartDialog;
class CheckBox;
class Project;

// Offers a gift box for the photo book; the choice goes into the print record it hands on.
class AdditionalOptionsNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    AdditionalOptionsNavigationPage(const PdfRenderInfo& info, Project* project, CartDialog* dialog, NavigationWidget* stack,
         NavigationPage* previous);

    QString title() const override;

    CheckBox* checkBox() const { return mCheckBox; }
    PdfRenderInfo renderInfo() const { return mRenderInfo; }

private Q_SLOTS:
    void onNextButtonClicked() override;

private:
    CheckBox* createCheckBox(const QString& text, QWidget** row) const;

    QPointer<Project> mProject;
    CartDialog* mDialog = nullptr;
    CheckBox* mCheckBox = nullptr;
    PdfRenderInfo mRenderInfo;
};
