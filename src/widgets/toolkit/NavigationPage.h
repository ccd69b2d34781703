#pragma once

#include "widgets/toolkit/ApplicationStyle.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>
#include <QString>
#include <QTime>

class NavigationWidget;
class QPainter;
class QVBoxLayout;

// The base of every page of a navigation stack. The stack is the page's parent and owns it once
// the page is pushed; subclasses put their content into the content layout.
class NavigationPage : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NavigationPage(NavigationWidget* stack, NavigationPage* previousPage = nullptr);
    ~NavigationPage() override;

    NavigationWidget* navigationWidget() const { return mStack; }
    NavigationPage* previousPage() const { return mPreviousPage; }

public Q_SLOTS:
    // The headline shown while the page is current.
    virtual QString title() const;
    virtual void prepareForShow();
    virtual void prepareForHide();
    // A new widget (or null) on every call; the title bar shows it at its right end and owns it.
    virtual QWidget* cornerWidget() const;
    // False hides the stack's back button while the page is current above the first page.
    virtual bool backButtonEnabled() const;
    virtual void fullyShown();
    // Reports the whole seconds since the page was shown or last tracked, then restarts the time.
    virtual void trackTimeElapsed(const QString& text);
    virtual void beforeFullyShown();
    virtual bool allowsPop() const;
    virtual void onNextButtonClicked();
    virtual bool animationIsRunning() const;
    virtual bool showEmptyIndicator() const;
    // Runs instead of a pop at the first page or when allowsPop() refuses.
    virtual void handleCustomPop();
    virtual void drawEmptyIndication(QPainter* painter, const QString& text);
    virtual QString emptyIndicationText() const;
    virtual ApplicationStyle applicationStyle() const;
    virtual bool allowsClose() const;

    void pushNewWidgetToNavigationStack(NavigationPage* widget, bool animated = true);
    void popNavigationStack();
    void returnToFirstPageInStack(bool animated = true);
    void refreshTitle();

protected:
    void paintEvent(QPaintEvent* event) override;

    QVBoxLayout* mContentLayout = nullptr;
    QPointer<NavigationPage> mPreviousPage;
    QTime mShownTime;

private:
    friend class NavigationWidget;

    QPointer<NavigationWidget> mStack;
};
