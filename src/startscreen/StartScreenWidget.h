#pragma once

#include "sources/LinkInformation.h"
#include "widgets/toolkit/NavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class Document;
class QParallelAnimationGroup;
class QVBoxLayout;

// The screen that slides over the workspace for the flows that make, change or fill a project.
class StartScreenWidget : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setCurrentPos)

public:
    enum StartScreenWidgetMode {
        ApplicationStartMode = 0,
        NewProjectMode = 1,
        FormatChangeMode = 2,
        CopyThemePackProjectMode = 3,
        ImageFillMode = 4,
        AddThemePackProjectMode = 5,
        NewsPageMode = 6,
        NewsLinkMode = 7,
        ProductOptionChangeMode = 8,
    };
    Q_ENUM(StartScreenWidgetMode)

    explicit StartScreenWidget(QWidget *parent = nullptr);
    ~StartScreenWidget() override;

    QPoint currentPos() const { return mCurrentPos; }
    void setCurrentPos(const QPoint &pos);

    // Slides to (0, 0), then runs the callback and builds the mode's first page. Nothing at all
    // when it already stands there.
    void showWidget(StartScreenWidgetMode mode, std::function<void()> callback);
    // Drops the running flow's end, slides just below the parent, then runs the callback and
    // resets itself. No slide when it already lies there.
    void hideWidget(std::function<void()> callback);
    // Keeps the callback as the flow's end, run once by finish; a finish that came while the
    // screen slid in runs it at once.
    void start(std::function<void()> callback);
    void setCurrentMode(StartScreenWidgetMode mode);
    StartScreenWidgetMode currentMode() const { return mMode; }
    void setZARNLink(const QUrl &url);
    QUrl pendingLink() const { return mPendingLink; }

    void finish(Document *document);
    void finish(const QList<LinkInformation> &links);
    void finish(const QString &filePath);
    // A link clicked on the news page; it ends no flow.
    void finish(const QUrl &url);
    // The news page could not show its page: the news screen goes away, or the web start page
    // takes the place of a news page that is the flow's only page.
    void skipNewsPage(NavigationPage *news);

    bool success() const;
    Document *resultDocument() const { return mResultDocument; }
    QString resultFilePath() const { return mResultFilePath; }
    QList<LinkInformation> resultLinks() const { return mResultLinks; }
    bool isAnimating() const { return mAnimation != nullptr; }
    // The stack of the current flow and its current page; null when none is built.
    NavigationWidget *navigationWidget() const;
    NavigationPage *currentPage() const;

public Q_SLOTS:
    void cleanup();
    // The start-up analytics, then a silent update check from the event loop.
    void finishStartup();

Q_SIGNALS:
    void newsScreenLinkClicked(const QUrl &url);
    // In the news screen mode: its page could not be shown.
    void newsPageSkipped();

private:
    void startAnimation(bool show, std::function<void()> callback);
    void showFirstPage();
    void buildNavigationWidget();
    NavigationPage *createFirstPage(bool *endAtOnce);
    void runApplicationStartChecks();
    void showConsentOverlay();
    void removeNavigationWidget();
    void stopAnimation();
    void runFinishCallback();

    QPointer<NavigationWidget> mNavigationWidget;
    QPointer<QVBoxLayout> mLayout;
    Document *mResultDocument = nullptr;
    QString mResultFilePath;
    QUrl mPendingLink;
    QList<LinkInformation> mResultLinks;
    QPoint mCurrentPos;
    std::function<void()> mFinishCallback;
    QParallelAnimationGroup *mAnimation = nullptr;
    // The running slide goes in; an end asked for meanwhile waits for the flow's start.
    bool mSlidingIn = false;
    bool mFinishPending = false;
    StartScreenWidgetMode mMode = ApplicationStartMode;
};
