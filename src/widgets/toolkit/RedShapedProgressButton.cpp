#include "widgets/toolkit/RedShapedProgressButton.h"

#include "images/ImageHelper.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>

namespace {

const QString kSpinnerPicture = QStringLiteral(":/images/progress_indicator.svg");
const QString kArrowName = QStringLiteral("HighlightArrowButtonIndicator");

} // namespace

RedShapedProgressButton::RedShapedProgressButton(ImagePosition position, QWidget* parent)
    : HighlightArrowButton(position, parent)
{
    init();
}

RedShapedProgressButton::RedShapedProgressButton(ImagePosition position, const QString& text, QWidget* parent)
    : HighlightArrowButton(position, text, parent)
{
    init();
}

RedShapedProgressButton::RedShapedProgressButton(ImagePosition position, const QIcon& icon, const QString& text,
                                                 QWidget* parent)
    : HighlightArrowButton(position, icon, text, parent)
{
    init();
}

void RedShapedProgressButton::init()
{
    mRotationAnimation = new QPropertyAnimation(this, QByteArrayLiteral("rotation"), this);
    mRotationAnimation->setDuration(600);
    mRotationAnimation->setStartValue(0);
    mRotationAnimation->setEndValue(360);
    mRotationAnimation->setLoopCount(-1);
}

void RedShapedProgressButton::setRotation(double rotation)
{
    mRotation = rotation;
    update();
}

void RedShapedProgressButton::setProgressRunning(bool on)
{
    const bool changed = on != mProgressRunning;
    mProgressRunning = on;
    if (on) {
        mRotationAnimation->start();
    } else {
        mRotationAnimation->stop();
        mRotation = 0;
    }
    if (changed)
        showArrow(!on);
    update();
}

void RedShapedProgressButton::showArrow(bool visible)
{
    auto* arrow = findChild<QWidget*>(kArrowName, Qt::FindDirectChildrenOnly);
    if (!arrow)
        return;
    if (!visible) {
        mArrowHidden = !arrow->isHidden();
        arrow->hide();
    } else if (mArrowHidden) {
        mArrowHidden = false;
        arrow->show();
    }
}

bool RedShapedProgressButton::event(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && mProgressRunning && isEnabled())
        setProgressRunning(false);
    return HighlightArrowButton::event(event);
}

void RedShapedProgressButton::paintEvent(QPaintEvent* event)
{
    if (!mProgressRunning) {
        HighlightArrowButton::paintEvent(event);
        return;
    }

    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Looked up per paint: the cache may drop its renderers, and a held pointer would dangle.
    QSvgRenderer* spinner = ImageHelper::cachedSvgRendererFromFile(kSpinnerPicture);
    if (!spinner)
        return;
    const double s = std::min(width(), height()) - 12;
    painter.translate(width() / 2.0 - s / 2.0, height() / 2.0 - s / 2.0);
    painter.translate(s / 2.0, s / 2.0);
    painter.rotate(mRotation);
    painter.translate(-s / 2.0, -s / 2.0);
    spinner->render(&painter, QRectF(0, 0, s, s));
}
