/*
 * Folds and unfolds the content below a clickable header. A release on the header or a call to
 * collapse() goes through toggle() to animateHeight(), which runs height, arrow rotation and
 * opacity side by side; triggerAnimation() uses the same path without the fade when the content
 * changes size. The arrow button's check is the only record of the folded state, so it must be set
 * before an animation is built. mAnimating turns away further requests until onAnimationFinished()
 * settles the final height.
 */
#include "widgets/panels/SideBarContainerWidget.h"

#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

constexpr int kAnimationMs = 300;
constexpr double kShownOpacity = 0.99;
constexpr double kHiddenOpacity = 0.01;

} // namespace

SideBarContainerWidget::SideBarContainerWidget(const QString& title, QWidget* parent)
    : NonHideAbleSideBarContainerWidget(parent)
    , mArrowButton(new SvgImageButton(this))
    , mTitleLabel(new ClickLabel(title, this))
    , mHeader(new QWidget(this))
    , mOpacityEffect(new QGraphicsOpacityEffect(this))
    , mAnimationGroup(new QParallelAnimationGroup(this))
{
    mArrowButton->setObjectName(QStringLiteral("SBCTButton"));
    mArrowButton->setCheckable(true);
    // Checked, turned by 90 degrees and a content height of 0 together make up the folded state;
    // these starting values must agree.
    mArrowButton->setChecked(true);
    mArrowButton->setRotation(90.0);
    // Sets the base class's title only; the label already received its text in the initialiser
    // list.
    NonHideAbleSideBarContainerWidget::setTitle(title);
    mTitleLabel->setObjectName(QStringLiteral("SBCTLabel"));
    mTitleLabel->setProperty("isCollapseable", true);

    // The container itself takes the clicks on its header and toggles on release.
    mHeader->setObjectName(QStringLiteral("SBCTContainer"));
    // The attribute covers the children too, so a click on the arrow cannot flip its check without
    // the animation.
    mHeader->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto* headerLayout = new QHBoxLayout(mHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(mArrowButton);
    headerLayout->addWidget(mTitleLabel);

    auto* topLine = new QWidget(this);
    topLine->setObjectName(QStringLiteral("SBCTTopLine"));
    QVBoxLayout* outer = outerLayout();
    outer->insertWidget(0, topLine);
    outer->insertWidget(1, mHeader);
    outer->addStretch(1);

    contentLayout()->setContentsMargins(0, 10, 0, 10);
    mOpacityEffect->setOpacity(kShownOpacity);
    contentWidget()->setGraphicsEffect(mOpacityEffect);
    // Collapsed until a panel expands it.
    contentWidget()->setMinimumHeight(0);
    contentWidget()->setFixedHeight(0);
    setMinimumHeight(0);

    connect(mAnimationGroup, &QParallelAnimationGroup::finished, this, &SideBarContainerWidget::onAnimationFinished);
}

SideBarContainerWidget::~SideBarContainerWidget() = default;

QString SideBarContainerWidget::title() const
{
    return mTitleLabel->text();
}

void SideBarContainerWidget::setTitle(const QString& title)
{
    NonHideAbleSideBarContainerWidget::setTitle(title);
    mTitleLabel->setText(title);
}

bool SideBarContainerWidget::isCollapsed() const
{
    return mArrowButton->isChecked();
}

void SideBarContainerWidget::liftHeightLimit()
{
    // The largest size as the maximum only: as a fixed height it would also become the minimum.
    contentWidget()->setMinimumHeight(0);
    contentWidget()->setMaximumHeight(QWIDGETSIZE_MAX);
}

void SideBarContainerWidget::setIsCollapseable(bool collapseable)
{
    if (collapseable == mIsCollapseable)
        return;
    mIsCollapseable = collapseable;
    mArrowButton->setVisible(collapseable);
    if (!collapseable) {
        // The content starts at a fixed height of 0, so without this a section that may not fold
        // would stay invisible. The arrow's check is left alone, which is why other methods test
        // mIsCollapseable before isCollapsed().
        liftHeightLimit();
        update();
    }
    mTitleLabel->setProperty("isCollapseable", collapseable);
    // The style sheet indents the title of a section that cannot collapse.
    GuiBase::repolish(mTitleLabel);
}

void SideBarContainerWidget::setCustomHeight(double height)
{
    mCustomHeight = height;
    // Called for each animation step through the mCustomHeight property. The fraction is cut off,
    // so 57.8 becomes 57.
    contentWidget()->setFixedHeight(int(height));
}

void SideBarContainerWidget::collapse(bool collapse)
{
    // A request during an animation is dropped, not queued.
    if (mAnimating || !mIsCollapseable)
        return;
    toggle(collapse);
}

void SideBarContainerWidget::toggle(bool collapse)
{
    // Comes first because animateHeight() reads the check to choose the end values of opacity and
    // rotation.
    mArrowButton->setChecked(collapse);
    // The size hint gives the open height whatever the present height is. With a hint of 180,
    // folding runs from 180 to 0 and unfolding from 0 to 180.
    const double full = contentWidget()->sizeHint().height();
    if (collapse)
        animateHeight(full, 0.0, true);
    else
        animateHeight(0.0, full, true);
}

void SideBarContainerWidget::triggerAnimation()
{
    // A folded section keeps its height of 0 until it is opened.
    if (mIsCollapseable && isCollapsed())
        return;
    // Content that now asks for 200 instead of 120 grows from 120 to 200 without a fade; equal
    // heights start nothing.
    animateHeight(contentWidget()->height(), contentWidget()->sizeHint().height(), false);
}

void SideBarContainerWidget::animateHeight(double from, double to, bool withOpacity)
{
    if (mAnimating)
        return;
    if (mAnimationGroup->state() == QAbstractAnimation::Running)
        mAnimationGroup->stop();
    // Deletes the animations of an earlier run, which would otherwise play along with the new
    // ones.
    mAnimationGroup->clear();
    // Leaves before mAnimating is set, as no finished signal would follow to clear it.
    if (from == to)
        return;
    Q_EMIT collapsed(!isCollapsed());

    const bool endsCollapsed = isCollapsed();
    const auto add = [this](QObject* target, const char* property, const QVariant& start, const QVariant& end) {
        auto* animation = new QPropertyAnimation(target, property, mAnimationGroup);
        animation->setDuration(kAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutQuad);
        animation->setStartValue(start);
        animation->setEndValue(end);
        mAnimationGroup->addAnimation(animation);
    };
    if (withOpacity)
        add(mOpacityEffect, "opacity", mOpacityEffect->opacity(), endsCollapsed ? kHiddenOpacity : kShownOpacity);
    // Properties are addressed by name at run time, so this string must match the Q_PROPERTY in
    // the header; the compiler does not check it.
    add(this, "mCustomHeight", from, to);
    add(mArrowButton, "rotation", mArrowButton->rotation(), endsCollapsed ? 90.0 : 0.0);
    mAnimating = true;
    mAnimationGroup->start();
}

// Runs inside the group's own finished signal, so the group is handed to deleteLater() and not
// deleted on the spot.
void SideBarContainerWidget::onAnimationFinished()
{
    mAnimating = false;
    // A fresh group: the finished one goes with its animations.
    mAnimationGroup->deleteLater();
    mAnimationGroup = new QParallelAnimationGroup(this);
    connect(mAnimationGroup, &QParallelAnimationGroup::finished, this, &SideBarContainerWidget::onAnimationFinished);
    // The last step left a fixed height. An open section has to lose it, or content that grows
    // later would be cut off.
    if (mIsCollapseable && isCollapsed())
        contentWidget()->setFixedHeight(0);
    else
        liftHeightLimit();
    Q_EMIT updateSideBar();
}

void SideBarContainerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // An ignored event goes on to the parent widget.
    if (mAnimating || !mIsCollapseable) {
        event->ignore();
        return;
    }
    const QRect headerArea(QPoint(0, 0), mHeader->size());
    if (headerArea.contains(event->position().toPoint())) {
        toggle(!isCollapsed());
        event->accept();
        return;
    }
    NonHideAbleSideBarContainerWidget::mouseReleaseEvent(event);
}
