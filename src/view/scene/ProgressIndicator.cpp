#include "view/scene/ProgressIndicator.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// Carries one show or hide request to the GUI thread. The request is carried out when the
// event is disposed of there, after delivery, so requests keep the order they were posted in.
class IndicatorRequestEvent : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }

    IndicatorRequestEvent(ProgressIndicator* indicator, bool show)
        : QEvent(eventType())
        , mIndicator(indicator)
        , mShow(show)
    {
    }

    ~IndicatorRequestEvent() override
    {
        ProgressIndicator* indicator = mIndicator.data();
        if (!indicator || !isOnGuiThread())
            return;
        if (mShow)
            indicator->directShow();
        else
            indicator->directHide();
    }

private:
    QPointer<ProgressIndicator> mIndicator;
    bool mShow = false;
};

// The spin of one indicator. Its owner is its only target: the angle is handed over directly
// instead of through the property system, which on every start looks the property up, reads it
// and files the animation in a process-wide table, and on every frame writes it by meta-call.
class SpinAnimation : public QPropertyAnimation
{
public:
    explicit SpinAnimation(ProgressIndicator* indicator)
        : QPropertyAnimation(indicator)
        , mIndicator(indicator)
    {
    }

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override
    {
        QVariantAnimation::updateState(newState, oldState);
    }

    void updateCurrentValue(const QVariant& value) override
    {
        // As a property animation: nothing is written while stopped (setting the key values).
        if (state() != QAbstractAnimation::Stopped)
            mIndicator->setCustomRotation(value.toDouble());
    }

private:
    ProgressIndicator* mIndicator;
};

constexpr double kOverviewScale = 0.1875;
constexpr double kSheetScale = 0.25;
const QString kIndicatorSvg = QStringLiteral(":/images/progress_indicator.svg");

} // namespace

ProgressIndicator::ProgressIndicator(QGraphicsItem* parentItem, QObject* parent)
    : ProgressIndicator(parentItem, parent, DisplayModeOverview, false)
{
}

ProgressIndicator::ProgressIndicator(QGraphicsItem* parentItem, QObject* parent, DisplayMode mode, bool shown)
    : QObject(nullptr)
    , QGraphicsRectItem(nullptr)
    , mRenderer(ImageHelper::cachedSvgRendererFromFile(kIndicatorSvg))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setScale(scaleFor(mode));
    setPen(Qt::NoPen);
    // Only the GUI thread shows at once; elsewhere the show is posted once the indicator is set up.
    const bool showNow = shown && onGuiThread();
    if (showNow) {
        mShown = true;
        placeOn(parentItem);
    } else {
        setVisible(false);
    }
    // Joins its item's scene set up: one change of the scene, not five.
    setParentItem(parentItem);
    // Render scenes may build their boxes on a worker; the indicator still lives on the GUI thread.
    if (QCoreApplication* application = QCoreApplication::instance(); application && thread() != application->thread()) {
        moveToThread(application->thread());
        if (mRenderer && !mRenderer->parent() && mRenderer->thread() == QThread::currentThread())
            mRenderer->moveToThread(application->thread());
    }
    if (parent && parent->thread() == thread())
        setParent(parent);
    if (showNow)
        startSpin();
    else if (shown)
        directShow();
}

ProgressIndicator::~ProgressIndicator()
{
    disposeAnimation();
}

double ProgressIndicator::scaleFor(DisplayMode mode)
{
    return mode == DisplayModeSheet ? kSheetScale : kOverviewScale;
}

QRectF ProgressIndicator::indicatorRect()
{
    return QRectF(-64.0, -64.0, 128.0, 128.0);
}

QRectF ProgressIndicator::boundingRect() const
{
    return indicatorRect();
}

void ProgressIndicator::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter)
        return;
    // The rectangle item draws nothing without a pen, a brush or a selection: every loading box
    // paints its indicator, so the base is asked only when it would draw.
    if (pen().style() != Qt::NoPen || brush().style() != Qt::NoBrush
        || (option && option->state.testFlag(QStyle::State_Selected)))
        QGraphicsRectItem::paint(painter, option, widget);
    paintPicture(painter, mRenderer);
}

void ProgressIndicator::paintPicture(QPainter* painter)
{
    paintPicture(painter, ImageHelper::cachedSvgRendererFromFile(kIndicatorSvg));
}

void ProgressIndicator::paintPicture(QPainter* painter, QSvgRenderer* renderer)
{
    if (!painter || !renderer || !renderer->isValid())
        return;
    // Only the two hints change here (the rendering puts back what it changes): turning back
    // those that were off is cheaper than a saved painter state.
    const QPainter::RenderHints added = (QPainter::Antialiasing | QPainter::SmoothPixmapTransform) & ~painter->renderHints();
    if (added)
        painter->setRenderHints(added, true);
    // Every loading box spins the same picture: each angle is rendered once per size.
    const QRectF bounds = indicatorRect();
    ImageHelper::drawCachedRendering(painter, kIndicatorSvg, QPointF(), bounds,
                                     [&renderer, &bounds](QPainter* target) { renderer->render(target, bounds); });
    if (added)
        painter->setRenderHints(added, false);
}

void ProgressIndicator::setCustomRotation(double rotation)
{
    // The spin advances in whole degrees; the animation itself interpolates in the property's
    // own type, fractions included.
    setRotation(std::trunc(rotation));
}

bool ProgressIndicator::isSpinning() const
{
    return mAnimation && mAnimation->state() == QAbstractAnimation::Running;
}

bool ProgressIndicator::onGuiThread() const
{
    return isOnGuiThread();
}

void ProgressIndicator::show()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new IndicatorRequestEvent(this, true));
}

void ProgressIndicator::hide()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new IndicatorRequestEvent(this, false));
}

void ProgressIndicator::onDisplayIndicator(bool show)
{
    if (show)
        directShow();
    else
        directHide();
}

void ProgressIndicator::directShow()
{
    if (!onGuiThread()) {
        show();
        return;
    }
    if (mShown)
        return;
    mShown = true;
    recalculatePosition();
    setVisible(true);
    startSpin();
}

void ProgressIndicator::startSpin()
{
    if (!mAnimation) {
        mAnimation = new SpinAnimation(this);
        mAnimation->setDuration(600);
        // Both ends at once, in the property's own type: one interval to work out and nothing to
        // convert when the spin starts.
        mAnimation->setKeyValues({{0.0, 0.0}, {1.0, 360.0}});
        mAnimation->setLoopCount(-1);
    }
    mAnimation->start();
}

void ProgressIndicator::directHide()
{
    if (!onGuiThread()) {
        hide();
        return;
    }
    if (!mShown)
        return;
    mShown = false;
    setVisible(false);
    disposeAnimation();
}

void ProgressIndicator::disposeAnimation()
{
    if (!mAnimation)
        return;
    mAnimation->stop();
    mAnimation->deleteLater();
    mAnimation = nullptr;
}

void ProgressIndicator::onDisplayModeChanged(DisplayMode mode)
{
    disposeAnimation();
    if (mode == DisplayModeOverview)
        setScale(kOverviewScale);
    else if (mode == DisplayModeSheet)
        setScale(kSheetScale);
}

void ProgressIndicator::recalculatePosition()
{
    placeOn(parentItem());
}

void ProgressIndicator::placeOn(const QGraphicsItem* parent)
{
    if (!parent)
        return;
    const QPointF target = parent->boundingRect().center() - boundingRect().center();
    const auto same = [](double a, double b) {
        return std::abs(a - b) <= 1e-12 * std::max({1.0, std::abs(a), std::abs(b)});
    };
    if (!same(target.x(), pos().x()) || !same(target.y(), pos().y()))
        setPos(target);
}
