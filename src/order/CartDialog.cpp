#include "order/CartDialog.h"

#include "app/ApplicationDefault.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/project/ProjectIssues.h"
#include "order/CartViewNavigationPage.h"
#include "order/CheckCartNavigationPage.h"
#include "order/IssueNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfCreationOptionNavigationPage.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEngineProfile>

CartDialog::CartDialog(Project* project, Mode mode, QWidget* parent)
    : QDialog(parent)
    , mProject(project)
    , mMode(mode)
{
    setObjectName(QStringLiteral("CartDialog"));
    setFixedSize(800, 600);
    setWindowModality(Qt::ApplicationModal);

    mStack = new NavigationWidget(this);
    mStack->setElidedTextWidth(120);

    NavigationPage* first = nullptr;
    if (mode == AddProject) {
        const ProjectIssues issues(project);
        if (!issues.issues().isEmpty())
            first = new IssueNavigationPage(issues, this, mStack, nullptr);
        else if (project && project->product() && project->product()->canApplyAutoEnhancement())
            first = new PdfCreationOptionNavigationPage(project, this, mStack, nullptr, false);
        else
            first = new PdfCreationNavigationPage(PdfCreationNavigationPage::defaultRenderInfo(project), this, mStack,
                                                  nullptr);
    } else {
        auto* cartPage = new CartViewNavigationPage(this, mStack, nullptr);
        first = new CheckCartNavigationPage(this, cartPage, mStack, nullptr);
    }
    mStack->push(first, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mStack);
    auto* view = new CustomWebEngineView(this);
    view->setPage(new FolvaneWebEnginePage(QWebEngineProfile::defaultProfile(), view));
    view->hide();
    view->load(ApplicationDefault::uploadWebviewUrl());
    mUploadView = view;
    layout->addWidget(view);

    connect(this, &CartDialog::shown, this, &CartDialog::onShown, Qt::QueuedConnection);
}

void CartDialog::onShown()
{
    GuiBase::setFixedSizedModalDialog(this);
}

void CartDialog::keyPressEvent(QKeyEvent* event)
{
    // No key ends or advances the wizard.
    Q_UNUSED(event);
}

void CartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Q_EMIT shown();
}

void CartDialog::closeEvent(QCloseEvent* event)
{
    for (NavigationPage* page : findChildren<NavigationPage*>()) {
        if (!page->allowsClose()) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}
