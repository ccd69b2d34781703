#include "view/scene/ProgressIndicator.h"

#include "images/ImageHelper.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QThread>

#include <cmath>

namespace {

constexpr double kOverviewScale = 0.1875;
constexpr double kSheetScale = 0.25;
const QString kIndicatorSvg = QStringLiteral(":/images/progress_indicator.svg");

} // namespace

ProgressIndicator::ProgressIndicator(QGraphicsItem* parentItem, QObject* parent)
    : QObject(nullptr)
    , QGraphicsRectItem(parentItem)
    , mRenderer(ImageHelper::cachedSvgRendererFromFile(kIndicatorSvg))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setScale(kOverviewScale);
    setVisible(false);
    setPen(Qt::NoPen);
    // Render scenes may build their boxes on a worker; the indicator still lives on the GUI thread.
    if (QCoreApplication* application = QCoreApplication::instance(); application && thread() != application->thread())
        moveToThread(application->thread());
    if (parent && parent->thread() == thread())
        setParent(parent);
}

ProgressIndicator::~ProgressIndicator()
{
    disposeAnimation();
}

QRectF ProgressIndicator::boundingRect() const
{
    const QSizeF size = mRenderer && mRenderer->isValid() ? mRenderer->viewBoxF().size() : QSizeF(64.0, 64.0);
    return QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), size);
}

void ProgressIndicator::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!painter || !mRenderer || !mRenderer->isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    mRenderer->render(painter, boundingRect());
    painter->restore();
}

void ProgressIndicator::setCustomRotation(double rotation)
{
    setRotation(rotation);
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
    QMetaObject::invokeMethod(this, "onDisplayIndicator", Qt::QueuedConnection, Q_ARG(bool, true));
}

void ProgressIndicator::hide()
{
    QMetaObject::invokeMethod(this, "onDisplayIndicator", Qt::QueuedConnection, Q_ARG(bool, false));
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
        // Whole degrees: the angle advances in integer steps.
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
    if (!qFuzzyCompare(target.x() + 1.0, pos().x() + 1.0) || !qFuzzyCompare(target.y() + 1.0, pos().y() + 1.0))
        setPos(target);
}
