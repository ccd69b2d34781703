#include "view/scene/ProgressIndicator.h"

#include "images/ImageHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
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
        const QCoreApplication* application = QCoreApplication::instance();
        if (!indicator || !application || QThread::currentThread() != application->thread())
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

constexpr double kOverviewScale = 0.1875;
constexpr double kSheetScale = 0.25;
const QString kIndicatorSvg = QStringLiteral(":/images/progress_indicator.svg");

} // namespace

ProgressIndicator::ProgressIndicator(QGraphicsItem* parentItem, QObject* parent)
    : QObject(nullptr)
    , QGraphicsRectItem(nullptr)
    , mRenderer(ImageHelper::cachedSvgRendererFromFile(kIndicatorSvg))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setScale(kOverviewScale);
    setVisible(false);
    setPen(Qt::NoPen);
    // Joins its box's scene already hidden and set up: one change of the scene, not five.
    setParentItem(parentItem);
    // Render scenes may build their boxes on a worker; the indicator still lives on the GUI thread.
    if (QCoreApplication* application = QCoreApplication::instance(); application && thread() != application->thread()) {
        moveToThread(application->thread());
        if (mRenderer && !mRenderer->parent() && mRenderer->thread() == QThread::currentThread())
            mRenderer->moveToThread(application->thread());
    }
    if (parent && parent->thread() == thread())
        setParent(parent);
}

ProgressIndicator::~ProgressIndicator()
{
    disposeAnimation();
}

QRectF ProgressIndicator::boundingRect() const
{
    return QRectF(-64.0, -64.0, 128.0, 128.0);
}

void ProgressIndicator::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter)
        return;
    QGraphicsRectItem::paint(painter, option, widget);
    if (!mRenderer || !mRenderer->isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Every loading box spins the same picture: each angle is rendered once per size.
    QSvgRenderer* renderer = mRenderer;
    const QRectF bounds = boundingRect();
    ImageHelper::drawCachedRendering(painter, kIndicatorSvg, QPointF(), bounds,
                                     [renderer, bounds](QPainter* target) { renderer->render(target, bounds); });
    painter->restore();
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
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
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
    if (!mAnimation) {
        mAnimation = new QPropertyAnimation(this, "rotation", this);
        mAnimation->setDuration(600);
        mAnimation->setStartValue(0);
        mAnimation->setEndValue(360);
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
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    const QPointF target = parent->boundingRect().center() - boundingRect().center();
    const auto same = [](double a, double b) {
        return std::abs(a - b) <= 1e-12 * std::max({1.0, std::abs(a), std::abs(b)});
    };
    if (!same(target.x(), pos().x()) || !same(target.y(), pos().y()))
        setPos(target);
}
