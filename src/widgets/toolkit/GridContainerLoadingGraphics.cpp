/*
 * Draws a rounded square whose opacity is driven by a property animation on mGradientPos. Each
 * swing runs once; when it finishes, onAnimationFinsihed sets up the next one in the other
 * direction, so the pulse goes on until the destructor stops it. A style change just stores a new
 * peak, which the next upward swing picks up.
 */
#include "widgets/toolkit/GridContainerLoadingGraphics.h"

#include "controller/DocumentManager.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace {

// The default style is dark: a fainter pulse shows there.
double peakForCurrentStyle()
{
    return ApplicationStyleLoader::instance()->currentApplicationStyle().isDefault ? 0.3 : 0.8;
}

} // namespace

GridContainerLoadingGraphics::GridContainerLoadingGraphics(GridGraphics *grid)
    : CustomGraphicsRectItem(grid)
    , mGrid(grid)
{
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    // Read before the first swing, so that it already peaks where the style wants.
    mHigh = peakForCurrentStyle();
    mAnimation = new QPropertyAnimation(this, "mGradientPos", this);
    // A single loop makes finished arrive after every swing, which is where the direction turns
    // and a changed mHigh is read.
    mAnimation->setLoopCount(1);
    mAnimation->setDuration(900);
    mAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(mAnimation, &QAbstractAnimation::finished, this, &GridContainerLoadingGraphics::onAnimationFinsihed);
    // Grids are built once the controller runs; one made without it never asks for it.
    if (DocumentManager::isInitialized())
        connect(DocumentManager::instance(), &DocumentManager::applicationStyleChanged, this,
                &GridContainerLoadingGraphics::onApplicationStyleChanged);
    startAnimation();
}

GridContainerLoadingGraphics::~GridContainerLoadingGraphics()
{
    // Stopped before the members go, so no further step writes mGradientPos through the dying
    // item.
    if (mAnimation)
        mAnimation->stop();
}

void GridContainerLoadingGraphics::setCustomRect(const QRectF &rect)
{
    CustomGraphicsRectItem::setCustomRect(rect);
    setRect(rect);
}

void GridContainerLoadingGraphics::setCustomPos(const QPointF &pos)
{
    CustomGraphicsRectItem::setCustomPos(pos);
    setPos(pos);
}

void GridContainerLoadingGraphics::setGradientPos(double value)
{
    mGradientPos = value;
    update();
}

void GridContainerLoadingGraphics::startAnimation()
{
    if (!mAnimation)
        return;
    // Starting a running animation does nothing, so it is stopped first to begin again from mLow.
    if (mAnimation->state() != QAbstractAnimation::Stopped)
        mAnimation->stop();
    mAnimation->setStartValue(mLow);
    mAnimation->setEndValue(mHigh);
    mAnimation->start();
}

void GridContainerLoadingGraphics::onAnimationFinsihed()
{
    if (!mAnimation)
        return;
    // Starting from the present value avoids a jump when the peak has changed: at 0.8 with mHigh
    // now 0.3, the pulse first falls to 0 and then rises to 0.3.
    mAnimation->setStartValue(mGradientPos);
    mAnimation->setEndValue(mGradientPos == mLow ? mHigh : mLow);
    mAnimation->start();
}

void GridContainerLoadingGraphics::onApplicationStyleChanged()
{
    mHigh = peakForCurrentStyle();
}

void GridContainerLoadingGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const QRectF area = rect();
    // The square takes 0.8 of the shorter side: a slot of 200 x 100 gives 80 x 80, centred on
    // (100, 50).
    const double side = std::min(0.8 * area.width(), 0.8 * area.height());
    if (side <= 0)
        return;
    QRectF square(0, 0, side, side);
    square.moveCenter(area.center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(mGradientPos);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#E4E4E4")));
    painter->drawRoundedRect(square, 10, 10);
    painter->restore();
}
