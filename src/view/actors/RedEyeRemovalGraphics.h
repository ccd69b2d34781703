#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QPointF>

class QGraphicsSceneMouseEvent;
class RedEye;
class RedEyeRemovalPicker;

// One red-eye area over the effect preview: an ellipse that moves the area and four corner
// handles that resize it. The area's rectangle is relative to the parent preview's size.
class RedEyeRemovalGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    RedEyeRemovalGraphics(RedEye* eye, QGraphicsItem* parent);
    ~RedEyeRemovalGraphics() override;

    RedEye* redEye() const { return mEye; }
    QList<RedEyeRemovalPicker*> pickers() const { return mPickers; }

    // Re-places the ellipse and its handles from the area's rectangle.
    void triggerGeometryChange();
    // One drag step, delta in this item's coordinates; point id 16 moves the whole area.
    void changeRect(unsigned pointId, QPointF delta);
    void handlePickerMouseMove(unsigned pointId, QGraphicsSceneMouseEvent* event);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    void selectionChanged();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QSizeF parentSize() const;

    RedEye* mEye = nullptr;
    QList<RedEyeRemovalPicker*> mPickers;
};
