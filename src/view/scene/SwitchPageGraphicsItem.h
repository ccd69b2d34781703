#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>

class GraphicsScene;
class QPropertyAnimation;

// One tall strip at an edge of the single-sheet view with a chevron; its dark background fades in
// while the pointer rests on it. The click itself is taken by the scene.
class SwitchPageGraphicsItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double mOpacity READ backgroundOpacity WRITE setOpacity)

public:
    static constexpr double kWidth = 45.0;
    static constexpr double kHoverOpacity = 0.6;
    static constexpr int kFadeDuration = 200;
    static constexpr int kFadeInDelay = 100;
    static constexpr int kFadeOutDelay = 1000;

    SwitchPageGraphicsItem(GraphicsScene* scene, bool isNext, QGraphicsItem* parent);
    ~SwitchPageGraphicsItem() override;

    QRectF boundingRect() const override;
    // Only the background's opacity: the chevron always stays fully visible.
    virtual void setOpacity(double opacity);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setSize(const QSizeF& size);
    void setHovering(bool hovering);
    bool isHovering() const { return mHovering; }
    bool isNext() const { return mIsNext; }
    double backgroundOpacity() const { return mOpacity; }
    QSizeF size() const { return mSize; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void startFade(QPropertyAnimation* animation, double to);

    QPointer<GraphicsScene> mScene;
    bool mIsNext = false;
    QSizeF mSize = QSizeF(-1.0, -1.0);
    bool mHovering = false;
    QPixmap mPixmap;
    double mOpacity = 0.0;
    QPropertyAnimation* mFadeIn = nullptr;
    QPropertyAnimation* mFadeOut = nullptr;
};
