/*
 * Shows a blurred still picture of another widget. Becoming visible triggers a grab of the covered
 * widget, the blur is applied through a temporary graphics scene, and the result is cached for
 * painting. Later changes in the covered widget appear only after another reset.
 */
#include "widgets/toolkit/FolvaneBlurEffect.h"

#include <QDebug>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

FolvaneBlurEffect::FolvaneBlurEffect(QWidget* coveredWidget, QWidget* parent)
    : StyleAbleWidget(parent)
    , mCoveredWidget(coveredWidget)
{
}

void FolvaneBlurEffect::setVisible(bool visible)
{
    // The base call comes first because resetCacheImage gives up while the layer is not visible.
    StyleAbleWidget::setVisible(visible);
    if (visible)
        resetCacheImage();
}

void FolvaneBlurEffect::resetCacheImage()
{
    // Cleared before the check, so a hidden layer, or one whose covered widget is gone, keeps no
    // old picture.
    mCacheImage = QPixmap();
    if (!isVisible() || !mCoveredWidget)
        return;
    qDebug() << "FolvaneBlurEffect::resetCacheImage" << mCoveredWidget->objectName();
    const QPixmap snapshot = mCoveredWidget->grab(mCoveredWidget->rect());
    mCacheImage = applyEffectToImage(snapshot, 0);
    update();
}

QPixmap FolvaneBlurEffect::applyEffectToImage(QPixmap image, int extent)
{
    if (image.isNull())
        return QPixmap();

    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(image);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(15);
    blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    // The item owns the effect, the scene the item.
    item->setGraphicsEffect(blur);
    scene.addItem(item);

    // A 400x300 image with an extent of 20 gives a 420x320 result; an extent of 0 keeps the size.
    QPixmap result(image.size() + QSize(extent, extent));
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter);
    return result;
}

void FolvaneBlurEffect::paintEvent(QPaintEvent* event)
{
    if (!mCacheImage.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(QRect(0, 0, width(), height()), mCacheImage);
    }
    // Called last, so whatever the base class paints lies over the blurred picture.
    StyleAbleWidget::paintEvent(event);
}
