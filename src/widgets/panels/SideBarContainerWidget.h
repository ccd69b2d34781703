/*
 * Declares a panel section whose content height is a Qt property, so that a property animation can
 * drive it. The public slots start an animation, and updateSideBar() is emitted once it has
 * finished and the final height is set.
 */
#pragma once

#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"

class ClickLabel;
class QGraphicsOpacityEffect;
class QParallelAnimationGroup;
class SvgImageButton;

// A titled panel section whose content collapses and expands with an animation; the arrow
// button's check means collapsed.
class SideBarContainerWidget : public NonHideAbleSideBarContainerWidget
{
    Q_OBJECT
    Q_PROPERTY(double mCustomHeight READ customHeight WRITE setCustomHeight)

public:
    explicit SideBarContainerWidget(const QString& title, QWidget* parent = nullptr);
    ~SideBarContainerWidget() override;

    QString title() const;
    void setTitle(const QString& title) override;
    bool isCollapsed() const;
    bool isCollapseable() const { return mIsCollapseable; }
    void setIsCollapseable(bool collapseable);
    bool isAnimating() const { return mAnimating; }

    double customHeight() const { return mCustomHeight; }
    // Fixes the content at this height; it stays fixed until an animation ends or the section is
    // made non-collapsible.
    void setCustomHeight(double height);

    // Replaced after each finished run, so callers should fetch it anew and not keep the pointer.
    QParallelAnimationGroup* animationGroup() const { return mAnimationGroup; }
    SvgImageButton* arrowButton() const { return mArrowButton; }
    ClickLabel* titleLabel() const { return mTitleLabel; }
    QWidget* header() const { return mHeader; }

Q_SIGNALS:
    void collapsed(bool collapsed);
    void updateSideBar();

public Q_SLOTS:
    void collapse(bool collapse);
    void triggerAnimation();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private Q_SLOTS:
    void onAnimationFinished();

private:
    void toggle(bool collapse);
    void liftHeightLimit();
    void animateHeight(double from, double to, bool withOpacity);

    SvgImageButton* mArrowButton = nullptr;
    ClickLabel* mTitleLabel = nullptr;
    QWidget* mHeader = nullptr;
    double mCustomHeight = 0.0;
    // True from the start of an animation until its end; clicks and new animations are refused
    // meanwhile.
    bool mAnimating = false;
    bool mIsCollapseable = true;
    QGraphicsOpacityEffect* mOpacityEffect = nullptr;
    QParallelAnimationGroup* mAnimationGroup = nullptr;
};
