#pragma once

#include "view/scene/DisplayMode.h"

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointer>

class QPropertyAnimation;
class QSvgRenderer;

// A small spinning busy indicator drawn from an SVG, centred on its parent item and kept at
// its own size whatever the zoom. Shown and hidden on the GUI thread only.
class ProgressIndicator : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setCustomRotation)

public:
    ProgressIndicator(QGraphicsItem* parentItem, QObject* parent = nullptr);
    // Sized for the mode; one made shown joins its item's scene placed and visible (one change of
    // the scene instead of a hide and a show) and spins at once.
    ProgressIndicator(QGraphicsItem* parentItem, QObject* parent, DisplayMode mode, bool shown);
    ~ProgressIndicator() override;

    // The scale an indicator takes in a display mode, and the picture it paints at its own size
    // around its origin: a box still without one paints the same in its place.
    static double scaleFor(DisplayMode mode);
    static QRectF indicatorRect();
    static void paintPicture(QPainter* painter);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setCustomRotation(double rotation);
    bool isShown() const { return mShown; }
    bool isSpinning() const;

    // Posted to the GUI thread's event loop whatever thread asks.
    void show();
    void hide();
    void directShow();
    void recalculatePosition();

public Q_SLOTS:
    void onDisplayModeChanged(DisplayMode mode);
    void directHide();

private Q_SLOTS:
    void onDisplayIndicator(bool show);

private:
    static void paintPicture(QPainter* painter, QSvgRenderer* renderer);
    void disposeAnimation();
    void startSpin();
    void placeOn(const QGraphicsItem* parent);
    bool onGuiThread() const;

    QSvgRenderer* mRenderer = nullptr;
    QPointer<QPropertyAnimation> mAnimation;
    bool mShown = false;
};
