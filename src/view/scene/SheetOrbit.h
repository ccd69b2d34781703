#pragma once

#include "view/actors/GraphicsObject.h"

#include <QPointer>

class AnimationActor;
class ControlActor;
class GraphicsScene;
class LookFeelActor;
class MagnetActor;
class SelectionActor;
class Sheet;
class SheetGraphics;

// One sheet in the editor scene: the sheet's view and the actors that work on it. The display
// roots place and scale the orbit, not the bare sheet view. The scene owns its orbits.
class SheetOrbit : public GraphicsObject
{
    Q_OBJECT

public:
    SheetOrbit(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SheetOrbit() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    SheetGraphics* sheetGraphics() const;
    GraphicsScene* graphicsScene() const;
    LookFeelActor* lookFeelActor() const;
    AnimationActor* animationActor() const;
    // These three are made when first shown or asked for: the overview shows none of them.
    SelectionActor* selectionActor() const;
    MagnetActor* magnetActor() const;
    ControlActor* controlActor() const;

    // Shows the parts that belong to the display mode, the animation state and the drawing mode.
    void setActorVisibility(bool animating);
    // Called by the sheet view when the sheet's size or shape changes.
    void updateSheetDimension();
    void setIsDrawingViewScaling(bool scaling);
    // While the orbit makes its own actors, which leave the mode signals to it.
    bool isMakingActors() const { return mMakingActors; }

private Q_SLOTS:
    void onUpdateActorVisibility();
    void onDisplayModeChanged();
    // What each actor covers follows the sheet view, the drawing mode and the display mode.
    void notifyActorsOfDimension();
    void onAnimationChanged(bool animating);

private:
    void renderSnapshot();
    // Where the actors stack, from the lowest.
    enum ActorSlot { LookFeelSlot, AnimationSlot, SelectionSlot, MagnetSlot, ControlSlot };
    template<typename Actor>
    Actor* madeActor(QPointer<Actor>& actor, ActorSlot slot) const;
    QGraphicsItem* actorIn(ActorSlot slot) const;

    QPointer<GraphicsScene> mScene;
    QPointer<SheetGraphics> mSheetGraphics;
    QPointer<LookFeelActor> mLookFeelActor;
    mutable QPointer<SelectionActor> mSelectionActor;
    mutable QPointer<MagnetActor> mMagnetActor;
    mutable QPointer<ControlActor> mControlActor;
    QPointer<AnimationActor> mAnimationActor;
    bool mMakingActors = false;
    // Gone with the orbit: no actor is made while its children are deleted.
    bool mDying = false;
    // What the last visibility round showed of the actors made when needed.
    bool mSelectionShown = false;
    bool mMagnetShown = false;
    bool mControlShown = false;
};
