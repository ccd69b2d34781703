#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class Item;
class ItemGraphics;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

// Drives one interactive change of one box (move, resize, scale, rotation) from the mouse or the
// arrow keys; the view applies each step to the model, and finish() makes the whole change one
// undo step.
class GeometryChanger : public QObject
{
    Q_OBJECT

public:
    GeometryChanger(ItemGraphics* view, QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event);
    GeometryChanger(ItemGraphics* view, QGraphicsItem* initiator, const QPointF& scenePos);
    ~GeometryChanger() override;

    void handleMouseMove(QGraphicsSceneMouseEvent* event);
    // True only for Escape, which puts the box back where the change began.
    bool handleKeyPress(QKeyEvent* event);
    // Closes the recorded changes into one undo step and deletes the changer.
    void finish();

    QGraphicsItem* initiator() const { return mInitiator; }
    int action() const { return mAction; }
    QPointF startScenePos() const { return mStartScenePos; }
    QPointF currentScenePos() const { return mCurrentScenePos; }
    Qt::KeyboardModifiers modifiers() const { return mModifiers; }
    // The Shift-held move's target on its dominant axis; (0, 0) while not constrained.
    QPointF constrainedScenePos() const { return mConstrainedScenePos; }
    ItemGraphics* itemGraphics() const;

private:
    void begin();
    void changeGeometry();
    void rotate();
    unsigned grabbedPointId() const;

    int mAction = 0;
    QPointer<ItemGraphics> mItemView;
    QPointer<Item> mItem;
    QGraphicsItem* mInitiator = nullptr;
    QPointF mStartScenePos;
    QPointF mCurrentScenePos;
    Qt::KeyboardModifiers mModifiers = Qt::NoModifier;
    QPointF mConstrainedScenePos;
    bool mFinished = false;
};
