#include "startscreen/StartScreenWebChannelBridge.h"

#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"

StartScreenWebChannelBridge::StartScreenWebChannelBridge(StartScreenWebviewPage *page, QObject *parent)
    : QObject(parent)
    , mPage(page)
{
    connect(page, &StartScreenWebviewPage::navigateBack, this, &StartScreenWebChannelBridge::navigateBack);
    connect(page, &StartScreenWebviewPage::switchToMarketingType, this,
            &StartScreenWebChannelBridge::switchToMarketingType);
    connect(page, &StartScreenWebviewPage::requestAutoFillScreen, this,
            &StartScreenWebChannelBridge::requestAutoFillScreen);
    connect(page, &StartScreenWebviewPage::requestCreateProject, this,
            &StartScreenWebChannelBridge::requestCreateProject);
}

void StartScreenWebChannelBridge::createProject(QString json)
{
    if (mPage)
        mPage->createProject(json);
}

void StartScreenWebChannelBridge::createProjectWithAuto(QString json)
{
    if (mPage)
        mPage->createProjectWithAuto(json);
}

void StartScreenWebChannelBridge::switchToProjects()
{
    if (mPage)
        mPage->switchToProjects();
}

void StartScreenWebChannelBridge::didNavigate(int layer)
{
    if (mPage)
        mPage->didNavigate(layer);
}

void StartScreenWebChannelBridge::didNavigateToMarketingType(QString marketingType)
{
    if (mPage)
        mPage->didNavigateToMarketingType(marketingType);
}

void StartScreenWebChannelBridge::modalDialogClosed()
{
    if (mPage)
        mPage->modalDialogClosed();
}
