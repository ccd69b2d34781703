/*
 * Keeps a list of owned pages whose last entry is the current one, except while a return to the
 * first page slides. The first page is placed directly; later changes call the pages' hooks, then
 * pushTransition or popTransition, which place the arriving page at once or slide both pages.
 * These transitions end in onAnimationFinished, which deletes pages that left, clears the running
 * flag and calls fullyShown. A transition counter ties each queued end to its own transition. The
 * title bar is updated beside each change, and its back request is connected either to this stack
 * or to a parent stack.
 */
#include "widgets/toolkit/NavigationWidget.h"

#include "widgets/toolkit/NavigationPage.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDebug>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <utility>

namespace {
// The same 35 stands in NavigationTitleBar.cpp and as the initial mTitleBarHeight; the three have
// to change together.
constexpr int kTitleBarHeight = 35;
constexpr int kSlideDuration = 400;
}

NavigationWidget::NavigationWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
    mTitleBar = new NavigationTitleBar(QString(), this);
    mTitleBar->move(0, 0);
    mTitleBar->setFixedSize(width(), kTitleBarHeight);
    // The connection is stored so that routeBackRequestTo can replace it; two live connections
    // would pop two stacks on one click.
    mBackConnection = connect(mTitleBar, &NavigationTitleBar::backRequested, this, qOverload<>(&NavigationWidget::pop));

    mOverlay = new TransparentWidget(this);
    mOverlay->setObjectName(QStringLiteral("NavigationWidgetOverlay"));
    mOverlay->hide();
}

NavigationWidget::NavigationWidget(NavigationPage* firstPage, QWidget* parent)
    : NavigationWidget(parent)
{
    push(firstPage, true);
}

NavigationWidget::~NavigationWidget()
{
    // Pages may still reach the stack while they are destroyed: it no longer lists them.
    const QList<NavigationPage*> pages = std::exchange(mPages, {});
    mCurrentPage = nullptr;
    // Deleted here rather than by the QWidget destructor, the pages go while this object's members
    // still exist. Each one drops out of the child list, so it is not deleted again.
    for (NavigationPage* page : pages)
        delete page;
}

void NavigationWidget::push(NavigationPage* next)
{
    push(next, true);
}

// A page refused by the checks is neither reparented nor listed, so its ownership stays as it was.
void NavigationWidget::push(NavigationPage* next, bool animated)
{
    // A page listed twice, here or on another stack, would be deleted twice.
    if (!next || mAnimationRunning || mPages.contains(next))
        return;
    if (next->mStack && next->mStack != this && next->mStack->mPages.contains(next))
        return;
    if (next->parentWidget() != this)
        next->setParent(this);
    if (!next->mStack)
        next->mStack = this;

    // Sized before the hooks run, so that cornerWidget() and prepareForShow() find the page at its
    // final size.
    resizeContents(next);
    QWidget* corner = next->cornerWidget();
    next->prepareForShow();

    const bool wasEmpty = mPages.isEmpty();
    if (wasEmpty) {
        mTitleBar->setBackButtonHidden(backButtonHiddenAtFirstPage());
        next->move(0, mTitleBarHeight);
        mTitleBar->move(0, 0);
        next->show();
        // The first page has no transition and so no onAnimationFinished; the hook is called
        // directly.
        next->fullyShown();
    } else {
        // mCurrentPage is still the page being covered; it changes only after the transition has
        // started.
        mCurrentPage->prepareForHide();
        pushTransition(mCurrentPage, next, animated);
        mTitleBar->setBackButtonHidden(!next->backButtonEnabled());
        // Above the first page, back always pops this stack, also once a parent stack is gone.
        routeBackRequestTo(this);
    }

    mTitleBar->setHeadlineText(next->title());
    mTitleBar->setCornerWidget(corner);
    mCurrentPage = next;
    mPages.append(next);
    mTitleBar->setBackButtonText(tr("Back"));
    // The signals sent from pushTransition came before the append and show the old count; this one
    // shows the new count.
    Q_EMIT pageCountChanged();
}

void NavigationWidget::pop()
{
    pop(true);
}

void NavigationWidget::pop(bool animated)
{
    if (mAnimationRunning)
        return;

    // indexOf() gives -1 when there is no current page and 0 for the first page; neither has a
    // page to go back to. With pages A, B, C and C current, the index is 2, B arrives and C leaves
    // the list.
    const int index = int(mPages.indexOf(mCurrentPage));
    if (index <= 0) {
        if (mCurrentPage)
            mCurrentPage->handleCustomPop();
    } else if (!mCurrentPage->allowsPop()) {
        mCurrentPage->handleCustomPop();
    } else {
        NavigationPage* leaving = mCurrentPage;
        NavigationPage* arriving = mPages.at(index - 1);
        leaving->prepareForHide();
        arriving->prepareForShow();
        popTransition(leaving, arriving, animated);
        mTitleBar->setHeadlineText(arriving->title());
        mTitleBar->setCornerWidget(arriving->cornerWidget());
        mPages.removeAt(index);
        // A sliding page must live until the slide ends, so onAnimationFinished deletes it.
        if (animated)
            mPageToDelete = leaving;
        else
            delete leaving;
        mCurrentPage = arriving;
        mTitleBar->setBackButtonText(tr("Back"));
        // backButtonHiddenAtFirstPage() reads the list and the current page, so both are updated
        // before this point.
        if (arriving == mPages.first())
            mTitleBar->setBackButtonHidden(backButtonHiddenAtFirstPage());
        else
            mTitleBar->setBackButtonHidden(!arriving->backButtonEnabled());
        // popTransition queues no end when it does not animate, so the transition is completed
        // here, once the arriving page is current.
        if (!animated)
            onAnimationFinished();
    }

    // Also reached when the page handled the pop itself; either way a title bar hidden by
    // setTitleBarVisible(false) comes back.
    mTitleBar->show();
    mTitleBarHeight = kTitleBarHeight;
    refresh();
}

void NavigationWidget::returnToFirstPageInStack()
{
    returnToFirstPageInStack(true);
}

// Also works during a slide: popTransition raises the counter, so the replaced slide's end is
// ignored, and a page waiting in mPageToDelete goes at the new end.
void NavigationWidget::returnToFirstPageInStack(bool animated)
{
    if (mPages.isEmpty() || mCurrentPage == mPages.first())
        return;

    NavigationPage* first = mPages.first();
    QWidget* corner = first->cornerWidget();
    first->prepareForShow();
    mCurrentPage->prepareForHide();

    if (!animated) {
        // onAnimationFinished reads both the flag and the current page, so they are set before it
        // is called.
        mReturnToFirstPending = true;
        mCurrentPage = first;
        popTransition(first, first, false);
        onAnimationFinished();
    } else {
        // The current page is the one that slides out, so it changes only after this call. The
        // slide's end is queued and cannot run before the flag is set below.
        popTransition(mCurrentPage, first, true);
    }

    mTitleBar->setBackButtonText(mCurrentPage->title());
    mTitleBar->setHeadlineText(first->title());
    mTitleBar->setCornerWidget(corner);

    if (animated) {
        mReturnToFirstPending = true;
        mCurrentPage = first;
    }
    mTitleBar->setBackButtonHidden(true);
}

void NavigationWidget::setTitle(const QString& title)
{
    mTitleBar->setHeadlineText(title);
}

void NavigationWidget::setTitleBarVisible(bool on)
{
    mTitleBar->setVisible(on);
    mTitleBarHeight = on ? kTitleBarHeight : 0;
    refresh();
}

void NavigationWidget::setHandleParentNavigation(bool on, NavigationWidget* parentWidget)
{
    // Only stored here: the button is rerouted when the first page is next pushed or popped to.
    mHandleParentNavigation = on;
    mParentStack = parentWidget;
    if (on && parentWidget)
        mTitleBar->setBackButtonText(tr("Back"));
}

void NavigationWidget::refresh()
{
    // Each nested stack refreshes its own nested stacks.
    const QList<NavigationWidget*> stacks = findChildren<NavigationWidget*>();
    for (NavigationWidget* stack : stacks) {
        // findChildren() also returns deeper stacks. With this stack holding B and B holding C,
        // C's nearest stack is B, so C is skipped here and refreshed once, by B.
        QWidget* ancestor = stack->parentWidget();
        while (ancestor && !qobject_cast<NavigationWidget*>(ancestor))
            ancestor = ancestor->parentWidget();
        if (ancestor == this)
            stack->refresh();
    }
}

void NavigationWidget::refreshTitle()
{
    if (mCurrentPage)
        mTitleBar->setHeadlineText(mCurrentPage->title());
}

void NavigationWidget::setElidedTextWidth(int width)
{
    mTitleBar->setElideWidth(width);
}

void NavigationWidget::setBackButtonHidden(bool hidden)
{
    mTitleBar->setBackButtonHidden(hidden);
}

void NavigationWidget::setBackButtonToolTip(const QString& text)
{
    mTitleBar->setBackButtonToolTip(text);
}

void NavigationWidget::setOverlayVisible(bool visible)
{
    mOverlay->setVisible(visible);
    // Removes and deletes an effect that was put on the page while the overlay was shown.
    if (!visible && mCurrentPage)
        mCurrentPage->setGraphicsEffect(nullptr);
    resizeContents(mCurrentPage);
}

void NavigationWidget::setOverlayContent(QWidget* content)
{
    // A copy, because each delete shortens the overlay's own child list. The old layout is among
    // the children and must go, since a widget accepts only one layout.
    const QObjectList children = mOverlay->children();
    for (QObject* child : children) {
        if (child != content)
            delete child;
    }
    auto* layout = new QVBoxLayout(mOverlay);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content, 0, Qt::AlignCenter);
}

void NavigationWidget::resizeEvent(QResizeEvent* event)
{
    StyleAbleWidget::resizeEvent(event);
    resizeContents(mCurrentPage);
}

void NavigationWidget::onAnimationFinished()
{
    if (mPageToDelete)
        delete mPageToDelete.data();
    mPageToDelete = nullptr;

    if (mReturnToFirstPending) {
        qDebug() << "onAnimationFinished delete";
        // The surviving page is taken out first and put back at the end: A, B, C with A current
        // deletes C, then B, and leaves A.
        mPages.removeOne(mCurrentPage);
        while (!mPages.isEmpty()) {
            NavigationPage* page = mPages.takeLast();
            if (page != mCurrentPage) {
                qDebug() << "delete object" << page;
                delete page;
            }
        }
        if (mCurrentPage)
            mPages.append(mCurrentPage);
        mReturnToFirstPending = false;
    }

    mAnimationGroup = nullptr;
    // Cleared before fullyShown(), so that a page may push or pop from that hook.
    mAnimationRunning = false;
    if (mCurrentPage)
        mCurrentPage->fullyShown();
    Q_EMIT pageCountChanged();
}

void NavigationWidget::resizeContents(NavigationPage* page)
{
    if (!page)
        return;
    page->move(0, mTitleBarHeight);
    // A stack 20 high under a 35 high bar gives the page height 0, not -15.
    page->setFixedSize(width(), qMax(0, height() - mTitleBarHeight));
    mOverlay->setFixedSize(width(), height());
    mTitleBar->move(0, 0);
    mTitleBar->setFixedSize(page->width(), mTitleBarHeight);
    mTitleBar->raise();
    page->raise();
    // Raised last, the overlay lies above both the page and the title bar.
    mOverlay->raise();
}

void NavigationWidget::pushTransition(NavigationPage* from, NavigationPage* to, bool animated)
{
    qInfo() << "push from " << from->metaObject()->className() << "to " << to->metaObject()->className();
    const quint64 transition = ++mTransition;

    to->move(width(), mTitleBarHeight);
    to->show();
    resizeContents(to);
    to->beforeFullyShown();
    Q_EMIT pageCountChanged();

    if (!animated) {
        to->move(0, mTitleBarHeight);
        QMetaObject::invokeMethod(
            this,
            [this, transition] {
                // Queued, so push() has already listed the page and made it current when this
                // runs; a newer transition makes it a no-op.
                if (transition == mTransition)
                    onAnimationFinished();
            },
            Qt::QueuedConnection);
        to->fullyShown();
        Q_EMIT pageCountChanged();
        return;
    }
    // resizeContents left the arriving page at x 0; the start value moves it out again. At width
    // 400 it goes from 400 to 0 while the leaving page goes from 0 to -400. Adding from->x() keeps
    // the two edge to edge when the leaving page starts elsewhere.
    startSlide(from, QPoint(-width(), mTitleBarHeight), to, QPoint(width() + from->x(), mTitleBarHeight));
}

void NavigationWidget::popTransition(NavigationPage* from, NavigationPage* to, bool animated)
{
    qInfo() << "pop from " << from->metaObject()->className() << "to " << to->metaObject()->className();
    ++mTransition;

    to->move(-width(), mTitleBarHeight);
    to->show();
    resizeContents(to);
    Q_EMIT pageCountChanged();

    // The caller has to call onAnimationFinished itself on this path.
    if (!animated) {
        to->move(0, mTitleBarHeight);
        return;
    }
    startSlide(from, QPoint(width(), mTitleBarHeight), to, QPoint(from->x() - width(), mTitleBarHeight));
}

void NavigationWidget::startSlide(NavigationPage* from, const QPoint& fromEnd, NavigationPage* to, const QPoint& toStart)
{
    mAnimationRunning = true;
    const quint64 transition = mTransition;

    // The arriving page owns the slide.
    auto* group = new QParallelAnimationGroup(to);
    auto* arriving = new QPropertyAnimation(to, "pos", to);
    arriving->setDuration(kSlideDuration);
    arriving->setEasingCurve(QEasingCurve::OutCubic);
    arriving->setStartValue(toStart);
    arriving->setEndValue(QPoint(0, mTitleBarHeight));
    auto* leaving = new QPropertyAnimation(from, "pos", to);
    // The same duration and curve as the arriving page, so no gap opens between the two.
    leaving->setDuration(kSlideDuration);
    leaving->setEasingCurve(QEasingCurve::OutCubic);
    leaving->setStartValue(QPoint(from->x(), mTitleBarHeight));
    leaving->setEndValue(fromEnd);
    group->addAnimation(arriving);
    group->addAnimation(leaving);
    mAnimationGroup = group;

    // The end of a slide that another transition replaced changes nothing.
    connect(
        group, &QAbstractAnimation::finished, this,
        [this, transition] {
            if (transition == mTransition)
                onAnimationFinished();
        },
        Qt::QueuedConnection);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool NavigationWidget::backButtonHiddenAtFirstPage()
{
    if (mPages.size() >= 2 && mCurrentPage != mPages.first())
        return false;
    NavigationWidget* parent = mParentStack.data();
    // The parent counts only if it has a page to go back to. isVisibleTo() ignores whether the
    // parent itself is on screen.
    if (mHandleParentNavigation && parent && parent->mPages.size() >= 2
        && parent->mCurrentPage != parent->mPages.first() && parent->mTitleBar->isVisibleTo(parent)) {
        routeBackRequestTo(parent);
        mTitleBar->setBackButtonText(tr("Back"));
        return false;
    }
    return true;
}

void NavigationWidget::routeBackRequestTo(NavigationWidget* stack)
{
    disconnect(mBackConnection);
    mBackConnection = connect(mTitleBar, &NavigationTitleBar::backRequested, stack, qOverload<>(&NavigationWidget::pop));
}
