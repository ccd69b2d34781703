/*
 * Shows a picture, or a pulsing grey rounded rectangle while one is awaited. animateImage starts
 * the pulse, and applyPixmap or clearImageAnimation ends it. mPulsing decides what paintEvent
 * draws and whether onAnimationFinsihed starts another run; each run moves the opacity one way,
 * and the slot then picks the next target.
 */
#include "widgets/toolkit/AnimationLabel.h"

#include "controller/DocumentManager.h"
#include "widgets/toolkit/AnimationContentLabel.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>

namespace {

double endOpacityForCurrentStyle()
{
    // The default style is dark: a fainter pulse shows there.
    return ApplicationStyleLoader::instance()->currentApplicationStyle().isDefault ? 0.3 : 0.8;
}

} // namespace

AnimationLabel::AnimationLabel(QWidget* parent, Qt::WindowFlags)
    : TransparentWidget(parent)
{
    auto* inner = new TransparentWidget(this);
    auto* innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    mContentLabel = new AnimationContentLabel(inner);
    mContentLabel->setObjectName(QStringLiteral("AnimationContentLabel"));
    mContentLabel->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(mContentLabel, 0, Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);

    // The property is looked up by this string at run time, so a renamed property has to be
    // renamed here as well.
    mAnimation = new QPropertyAnimation(this, "mOpacity", this);
    mAnimation->setStartValue(0.0);
    mAnimation->setEndValue(0.8);
    // One loop per start, so that finished arrives after every run and the slot can turn the
    // direction round.
    mAnimation->setLoopCount(1);
    mAnimation->setDuration(900);
    mAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(mAnimation, &QAbstractAnimation::finished, this, &AnimationLabel::onAnimationFinsihed);

    mEndOpacity = endOpacityForCurrentStyle();
    connect(DocumentManager::instance(), &DocumentManager::applicationStyleChanged, this,
            &AnimationLabel::onApplicationStyleChanged);
}

AnimationLabel::~AnimationLabel()
{
    clearImageAnimation();
}

void AnimationLabel::animateImage()
{
    mPulsing = true;
    setOpacity(0);
    if (mAnimation->state() == QAbstractAnimation::Running)
        mAnimation->stop();
    mAnimation->start();
    update();
}

void AnimationLabel::clearImageAnimation()
{
    // With the flag down, onAnimationFinsihed returns instead of starting another run, and
    // paintEvent goes back to the base class.
    mPulsing = false;
    setOpacity(1.0);
    mAnimation->stop();
    update();
}

void AnimationLabel::applyPixmap(const QPixmap& pixmap)
{
    // Comes before the comparison below, so the pulse ends even when the same picture is applied
    // again. Equal cache keys mean the same pixmap contents, and then the content label is left
    // alone; a null pixmap is always passed on and so clears the old picture.
    clearImageAnimation();
    const QPixmap shown = mContentLabel->pixmap();
    if (!shown.isNull() && !pixmap.isNull() && shown.cacheKey() == pixmap.cacheKey())
        return;
    mContentLabel->setPixmap(pixmap);
    mContentLabel->update();
    update();
}

double AnimationLabel::opacity() const
{
    return mOpacity;
}

void AnimationLabel::setOpacity(double opacity)
{
    mOpacity = opacity;
    update();
}

void AnimationLabel::onAnimationFinsihed()
{
    if (!mPulsing)
        return;
    // Up from the start opacity, then back down, for as long as the photo is loading.
    mAnimation->setStartValue(mOpacity);
    // From mStartOpacity the next run climbs to mEndOpacity; from any other value it returns to
    // mStartOpacity.
    mAnimation->setEndValue(mOpacity == mStartOpacity ? mEndOpacity : mStartOpacity);
    mAnimation->start();
}

void AnimationLabel::onApplicationStyleChanged()
{
    // A run in progress keeps the end value it was given; the new one counts from the next climb
    // that onAnimationFinsihed sets up.
    mEndOpacity = endOpacityForCurrentStyle();
}

void AnimationLabel::paintEvent(QPaintEvent* event)
{
    if (!mPulsing) {
        TransparentWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(mOpacity);
    painter.setBrush(QColor(QStringLiteral("#E4E4E4")));
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
}
