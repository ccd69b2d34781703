/*
 * Runs the automatic filling of a new project and ends the start screen according to its outcome.
 * The filling widget reports through onFinished: success passes the project on, failure finishes
 * with no document, and a cancel keeps the page open. Only the cancel enables the right button,
 * which then leads back to the first page of the stack.
 */
#include "startscreen/StartScreenAutoFillPage.h"

#include "model/project/Project.h"
#include "startscreen/AutoFillWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QPointer>
#include <QVBoxLayout>

StartScreenAutoFillPage::StartScreenAutoFillPage(StartScreenWidget* startScreen, Project* project,
                                                 NavigationWidget* navigation, NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, navigation, previous)
    , mProject(project)
{
    setObjectName(QStringLiteral("StartScreenAutoFillPage"));
    mAutoFillWidget = new AutoFillWidget(project, this);
    mContentLayout->insertWidget(0, mAutoFillWidget, 1);
    mContentLayout->setSpacing(0);
    connect(mAutoFillWidget, &AutoFillWidget::finished, this, &StartScreenAutoFillPage::onFinished);

    leftButton()->hide();
    middleButton()->hide();
    rightButton()->setEnabled(false);
    rightButton()->setText(tr("Ready"));
}

StartScreenAutoFillPage::~StartScreenAutoFillPage() = default;

QString StartScreenAutoFillPage::title() const
{
    return tr("StartScreenAutoFillPageTitle");
}

void StartScreenAutoFillPage::prepareForShow()
{
    FullScreenStartScreenNavigationPage::prepareForShow();
    // The image picker hid it.
    if (NavigationWidget* stack = navigationWidget())
        stack->setTitleBarVisible(true);
}

void StartScreenAutoFillPage::prepareForHide()
{
    FullScreenStartScreenNavigationPage::prepareForHide();
    // The filling widget is not a page of the stack, so it learns of the hiding only through this
    // call.
    mAutoFillWidget->prepareForHide();
}

QWidget* StartScreenAutoFillPage::cornerWidget() const
{
    return nullptr;
}

bool StartScreenAutoFillPage::backButtonEnabled() const
{
    return true;
}

void StartScreenAutoFillPage::onRightButtonClicked()
{
    returnToFirstPageInStack(true);
}

void StartScreenAutoFillPage::resizeEvent(QResizeEvent* event)
{
    FullScreenStartScreenNavigationPage::resizeEvent(event);
}

void StartScreenAutoFillPage::onFinished(bool success, bool wasCancelled)
{
    // Guarded pointers, because finishing may tear down this page and others while the function is
    // still running.
    QPointer<StartScreenWidget> startScreen(startScreenWidget());
    if (success) {
        QPointer<Project> project(mProject);
        // Announced before finish, so the picker page knows of the hand-over by the time it is
        // destroyed and does not discard the project.
        if (project)
            Q_EMIT projectHandedOver(project.data());
        if (startScreen)
            startScreen->finish(project.data());
        // Tested again, since the project may have gone during finish.
        if (project)
            project->refreshUsedImages();
        return;
    }
    if (!wasCancelled) {
        // The cast selects the document overload; finish also takes paths and link lists.
        if (startScreen)
            startScreen->finish(static_cast<Document*>(nullptr));
        return;
    }
    rightButton()->setText(tr("Back to product selection"));
    rightButton()->setEnabled(true);
}
