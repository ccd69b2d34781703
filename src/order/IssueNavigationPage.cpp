#include "order/IssueNavigationPage.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "order/CartDialog.h"
#include "order/NextOrderPage.h"
#include "order/PdfRenderInfo.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/panels/HighlightContainerWidget.h"
#include "widgets/toolkit/BoldLabel.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/ListWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Kinds below this one stop the order; the others are warnings.
constexpr int kFirstWarningKind = 6;

} // namespace

IssueNavigationPage::IssueNavigationPage(const ProjectIssues& issues, CartDialog* dialog, NavigationWidget* stack,
                                         NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mIssues(issues)
    , mDialog(dialog)
{
    mIssueList = new ListWidget(this);
    mIssueList->setSelectionMode(QAbstractItemView::NoSelection);
    mIssueList->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mIssueList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    if (mIssues.hasErrors()) {
        auto* legend = new QWidget(this);
        legend->setObjectName(QStringLiteral("highlightWidget"));
        auto* layout = new QHBoxLayout(legend);
        layout->setContentsMargins(10, 10, 10, 10);
        auto* errorText = new BoldLabel(tr("Your project has Errors. A project with errors cant be ordered. Please go back "
                                           "to your project and correct the errors."),
                                        legend);
        auto* warningText = new BoldLabel(
            tr("A Warning descripes some minor issues. They can be ignored if you want to."), legend);
        for (BoldLabel* label : {errorText, warningText})
            label->setWordWrap(true);
        layout->addWidget(createIcon(true, legend), 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(errorText, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        layout->addWidget(createIcon(false, legend), 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(warningText, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        mContentLayout->insertWidget(0, legend);
        toolBar->nextButton->setText(tr("Return to project"));
        toolBar->leftButton->hide();
    } else {
        mConfirmRow = new QWidget(this);
        mConfirmRow->setObjectName(QStringLiteral("confirmBackground"));
        mConfirmRow->setProperty("checked", false);
        mCheckBox = new CheckBox(tr("I have checked the project for possible errors and i want to order it."), mConfirmRow);
        mCheckBox->setObjectName(QStringLiteral("agbCheckBox"));
        mCheckBox->setChecked(false);
        auto* layout = new QHBoxLayout(mConfirmRow);
        layout->setContentsMargins(10, 12, 10, 12);
        layout->addWidget(mCheckBox, 0, Qt::AlignCenter);
        mContentLayout->insertWidget(0, mConfirmRow);
        toolBar->nextButton->setEnabled(false);
        toolBar->nextButton->setText(tr("Add to cart"));
        toolBar->leftButton->setText(tr("Return to project"));
        toolBar->leftButton->show();
        connect(toolBar->leftButton, &QAbstractButton::clicked, this, &IssueNavigationPage::onReturnToProjectClicked);
        connect(mCheckBox, &QAbstractButton::toggled, this, &IssueNavigationPage::onCheckBoxChecked);
    }
    mContentLayout->setSpacing(0);
    mContentLayout->insertWidget(0, mIssueList);
    refreshIssues();
}

QWidget* IssueNavigationPage::createIcon(bool error, QWidget* parent)
{
    auto* icon = new SvgImageButton(parent);
    icon->setObjectName(error ? QStringLiteral("error_icon") : QStringLiteral("warning_icon"));
    icon->setEnabled(false);
    return icon;
}

QString IssueNavigationPage::title() const
{
    return tr("Error report");
}

bool IssueNavigationPage::backButtonEnabled() const
{
    return false;
}

void IssueNavigationPage::refreshIssues()
{
    for (const ProjectIssues::IssueInfo& info : mIssues.issues()) {
        auto* container = new HighlightContainerWidget(info.title, nullptr, Qt::AlignLeft,
                                                       createIcon(int(info.issue) < kFirstWarningKind, nullptr));
        const bool alternate = info.listItems.size() >= 2;
        for (qsizetype i = 0; i < info.listItems.size(); ++i) {
            const ProjectIssues::IssueInfo::IssueListItem& entry = info.listItems.at(i);
            auto* label = new IssueLabel(entry);
            if (alternate) {
                label->setFixedHeight(30);
                if (i % 2 == 0)
                    label->setObjectName(QStringLiteral("GrayBackground"));
            }
            if (entry.wordWrap)
                label->setWordWrap(true);
            container->addWigetToVLayout(label, Qt::Alignment());
            connect(label, &IssueLabel::issueClicked, this, &IssueNavigationPage::onIssueClicked);
        }
        container->layout()->setSpacing(0);
        mIssueList->addContentWidget(container);
    }
}

void IssueNavigationPage::onCheckBoxChecked()
{
    if (!mCheckBox)
        return;
    toolBar->nextButton->setEnabled(mCheckBox->isChecked() && !mIssues.hasErrors());
    mConfirmRow->setProperty("checked", mCheckBox->isChecked());
    GuiBase::repolish(mConfirmRow);
}

void IssueNavigationPage::rejectDialog()
{
    if (mDialog)
        mDialog->reject();
}

void IssueNavigationPage::onNextButtonClicked()
{
    if (mIssues.hasErrors()) {
        rejectDialog();
        return;
    }
    Project* project = mIssues.project();
    if (!project)
        return;
    NavigationPage* next = nextOrderPage(OrderStep::Issues, project, PdfRenderInfo(), mDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
}

void IssueNavigationPage::onReturnToProjectClicked()
{
    rejectDialog();
}

void IssueNavigationPage::onIssueClicked(IssueItem item)
{
    // The copy of the findings is never refreshed: a sheet removed meanwhile is not shown.
    Project* project = mIssues.project();
    if (item.sheet && project && project->sheets().contains(item.sheet)) {
        if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
            handler->displaySheet(item.sheet, item.items);
    }
    rejectDialog();
}
