#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class NavigationPage;
class NavigationTitleBar;
class QParallelAnimationGroup;
class TransparentWidget;

// The animated page stack: one page at a time below a title bar; pushed pages slide in from the
// right, popped pages slide out to the right. The stack owns every page pushed onto it.
class NavigationWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NavigationWidget(QWidget* parent = nullptr);
    // No default parent: a page alone is taken as the parent, not as the first page.
    NavigationWidget(NavigationPage* firstPage, QWidget* parent);
    ~NavigationWidget() override;

    bool animationIsRunning() const { return mAnimationRunning; }
    int count() const { return int(mPages.size()); }
    NavigationPage* currentPage() const { return mCurrentPage; }
    NavigationTitleBar* titleBar() const { return mTitleBar; }

Q_SIGNALS:
    void pageCountChanged();

public Q_SLOTS:
    // Ignored for a null page and while a slide runs.
    void push(NavigationPage* next, bool animated);
    void push(NavigationPage* next);
    // Ignored while a slide runs; at the first page, or when the page refuses, the page's
    // handleCustomPop() runs instead.
    void pop(bool animated);
    void pop();
    // Deletes every page above the first once the first page is current again.
    void returnToFirstPageInStack(bool animated);
    void returnToFirstPageInStack();
    void setTitle(const QString& title);
    // The height applies from the next placement of a page.
    void setTitleBarVisible(bool on);
    // Lets the back button pop the parent stack while this stack shows its first page.
    void setHandleParentNavigation(bool on, NavigationWidget* parentWidget);
    void refresh();
    void refreshTitle();
    void setElidedTextWidth(int width);
    void setBackButtonHidden(bool hidden);
    void setBackButtonToolTip(const QString& text);
    void setOverlayVisible(bool visible);
    void setOverlayContent(QWidget* content);

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void onAnimationFinished();

private:
    void resizeContents(NavigationPage* page);
    void pushTransition(NavigationPage* from, NavigationPage* to, bool animated);
    void popTransition(NavigationPage* from, NavigationPage* to, bool animated);
    void startSlide(NavigationPage* from, const QPoint& fromEnd, NavigationPage* to, const QPoint& toStart);
    // Whether the back button stays hidden at the first page; may route it to the parent stack.
    bool backButtonHiddenAtFirstPage();
    void routeBackRequestTo(NavigationWidget* stack);

    QPointer<QParallelAnimationGroup> mAnimationGroup;
    QList<NavigationPage*> mPages;
    NavigationTitleBar* mTitleBar = nullptr;
    NavigationPage* mCurrentPage = nullptr;
    QPointer<NavigationPage> mPageToDelete;
    bool mReturnToFirstPending = false;
    bool mAnimationRunning = false;
    QPointer<NavigationWidget> mParentStack;
    int mTitleBarHeight = 35;
    bool mHandleParentNavigation = false;
    TransparentWidget* mOverlay = nullptr;
    QMetaObject::Connection mBackConnection;
    // Counts transitions, so that the end of a superseded one is ignored.
    quint64 mTransition = 0;
};
