#pragma once

#include "view/items/CustomGraphicsRectItem.h"

#include <QPointer>
#include <QPropertyAnimation>

class GridGraphics;

// A pulsing placeholder in a grid slot after the last cell, standing for content still being
// fetched: a light rounded square whose opacity swings between 0 and a peak for as long as the
// placeholder lives.
class GridContainerLoadingGraphics : public CustomGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(double mGradientPos READ gradientPos WRITE setGradientPos)

public:
    explicit GridContainerLoadingGraphics(GridGraphics *grid);
    ~GridContainerLoadingGraphics() override;

    double gradientPos() const { return mGradientPos; }
    double lowValue() const { return mLow; }
    double highValue() const { return mHigh; }
    QPropertyAnimation *animation() const { return mAnimation; }

    void setCustomRect(const QRectF &rect) override;
    void setCustomPos(const QPointF &pos) override;
    virtual void setGradientPos(double value);
    void startAnimation();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public Q_SLOTS:
    void onAnimationFinsihed();
    void onApplicationStyleChanged();

private:
    double mGradientPos = 0;
    double mLow = 0;
    double mHigh = 0.8;
    GridGraphics *mGrid = nullptr;
    QPointer<QPropertyAnimation> mAnimation;
};
