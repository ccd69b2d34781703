#pragma once

#include "order/PdfRenderInfo.h"
#include "order/WizardNavigationPage.h"

#include <QPointer>

class CartDialog;
class CheckBox;
class Project;

// Offers to share the project through a link from the shop; the choice goes into the print record.
class SharedProjectOptionNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    SharedProjectOptionNavigationPage(const PdfRenderInfo& info, Project* project, CartDialog* dialog, NavigationWidget* stack,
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
