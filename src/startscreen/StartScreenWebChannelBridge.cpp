/*
 * Relays between the start page's scripts and StartScreenWebviewPage. Signals of the page are
 * re-emitted under the same names for the scripts to connect to. Calls from the scripts arrive in
 * the slots, which pass them on unparsed once servesStartPage has agreed.
 */
#include "startscreen/StartScreenWebChannelBridge.h"

#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"

#include <QDebug>

StartScreenWebChannelBridge::StartScreenWebChannelBridge(StartScreenWebviewPage *page, QObject *parent)
    : QObject(parent)
    , mPage(page)
{
    // Signal to signal: the bridge adds nothing, but the scripts see this object and not the page
    // widget.
    connect(page, &StartScreenWebviewPage::navigateBack, this, &StartScreenWebChannelBridge::navigateBack);
    connect(page, &StartScreenWebviewPage::switchToMarketingType, this,
            &StartScreenWebChannelBridge::switchToMarketingType);
    connect(page, &StartScreenWebviewPage::requestAutoFillScreen, this,
            &StartScreenWebChannelBridge::requestAutoFillScreen);
    connect(page, &StartScreenWebviewPage::requestCreateProject, this,
            &StartScreenWebChannelBridge::requestCreateProject);
}

// Asked anew for every call, because the view can change its address between two calls.
bool StartScreenWebChannelBridge::servesStartPage() const
{
    // The pointer clears itself when the page is deleted; calls that still arrive are then dropped
    // without a warning.
    if (!mPage)
        return false;
    // The view may show another page (a video, a page loaded by script) with the channel still attached.
    if (!mPage->showsStartPage()) {
        qWarning().noquote() << QStringLiteral("StartScreenWebChannelBridge: call from outside the start page ignored");
        return false;
    }
    return true;
}

void StartScreenWebChannelBridge::createProject(QString json)
{
    if (servesStartPage())
        mPage->createProject(json);
}

void StartScreenWebChannelBridge::createProjectWithAuto(QString json)
{
    if (servesStartPage())
        mPage->createProjectWithAuto(json);
}

void StartScreenWebChannelBridge::switchToProjects()
{
    if (servesStartPage())
        mPage->switchToProjects();
}

void StartScreenWebChannelBridge::didNavigate(int layer)
{
    if (servesStartPage())
        mPage->didNavigate(layer);
}

void StartScreenWebChannelBridge::didNavigateToMarketingType(QString marketingType)
{
    if (servesStartPage())
        mPage->didNavigateToMarketingType(marketingType);
}

void StartScreenWebChannelBridge::modalDialogClosed()
{
    if (servesStartPage())
        mPage->modalDialogClosed();
}
