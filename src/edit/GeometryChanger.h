#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class Item;
class ItemGraphics;
class Magnetizer;
class Project;
class RootPropertyObserver;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

// Drives one interactive change of one box (move, resize, scale, rotation, shape) from the mouse
// or the arrow keys; the view applies each step to the model, and finish() makes the whole change
// one undo step. Mouse changes snap to the sheet's guide lines, key nudges never do.
class GeometryChanger : public QObject
{
    Q_OBJECT

public:
    GeometryChanger(ItemGraphics* view, QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event);
    // A key-started change; a null initiator means a move.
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
    // Null for key-started changes.
    Magnetizer* magnetizer() const { return mMagnetizer; }

private:
    void begin();
    void watchProjectRemoval();
    void onWillRemoveProject(Project* project);
    void changeGeometry();
    void changeRect();
    void rotate();
    void changeControlPoint();
    unsigned grabbedPointId() const;

    int mAction = 0;
    QPointer<ItemGraphics> mItemView;
    // Guarded: an undo of the box's creation may delete it while the drag runs.
    QPointer<Item> mItem;
    QPointer<RootPropertyObserver> mRoot;
    QPointer<Project> mProject;
    QGraphicsItem* mInitiator = nullptr;
    QPointF mStartScenePos;
    QPointF mCurrentScenePos;
    Qt::KeyboardModifiers mModifiers = Qt::NoModifier;
    QPointF mConstrainedScenePos;
    Magnetizer* mMagnetizer = nullptr;
    bool mFinished = false;
};
