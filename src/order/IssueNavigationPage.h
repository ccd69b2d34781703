#pragma once

#include "model/project/ProjectIssues.h"
#include "order/IssueLabel.h"
#include "order/WizardNavigationPage.h"

#include <QPointer>

class CartDialog;
class CheckBox;
class ListWidget;

// The first wizard page when the project check finds anything: errors send the user back to the
// project, warnings must be confirmed before the order goes on.
class IssueNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    IssueNavigationPage(const ProjectIssues& issues, CartDialog* dialog, NavigationWidget* stack,
                        NavigationPage* previous);

    QString title() const override;
    bool backButtonEnabled() const override;
    void refreshIssues();

    ListWidget* issueList() const { return mIssueList; }
    CheckBox* confirmationBox() const { return mCheckBox; }
    QWidget* confirmationRow() const { return mConfirmRow; }

protected Q_SLOTS:
    void onNextButtonClicked() override;

private Q_SLOTS:
    void onReturnToProjectClicked();
    void onCheckBoxChecked();
    void onIssueClicked(IssueItem item);

private:
    static QWidget* createIcon(bool error, QWidget* parent);
    void rejectDialog();

    ProjectIssues mIssues;
    QPointer<CartDialog> mDialog;
    ListWidget* mIssueList = nullptr;
    CheckBox* mCheckBox = nullptr;
    QWidget* mConfirmRow = nullptr;
};
