#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class StartScreenWebviewPage;

// The one object the start page's scripts see on the web channel ("folvane"): their calls go to
// the page, the page's requests go to them.
class StartScreenWebChannelBridge : public QObject
{
    Q_OBJECT

public:
    StartScreenWebChannelBridge(StartScreenWebviewPage *page, QObject *parent);

Q_SIGNALS:
    void navigateBack();
    void switchToMarketingType(QString marketingType);
    void requestAutoFillScreen();
    void requestCreateProject();

public Q_SLOTS:
    void createProject(QString json);
    void createProjectWithAuto(QString json);
    void switchToProjects();
    void didNavigate(int layer);
    void didNavigateToMarketingType(QString marketingType);
    void modalDialogClosed();

private:
    bool servesStartPage() const;

    QPointer<StartScreenWebviewPage> mPage;
};
