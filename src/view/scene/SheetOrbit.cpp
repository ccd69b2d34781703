/*
 * Ties one sheet's view to the actors around it and decides which of them show. The look and
 * animation actors come with the orbit; the other three are made by their getters on first use and
 * slotted into a fixed stacking order. Signals from the scene, the view, the project and the user
 * defaults lead either to a dimension notice for the actors or to a visibility round, whose
 * results are remembered for actors made later. When the view starts animating in sheet mode, a
 * snapshot is taken first and then stands in for the live sheet.
 */
#include "view/scene/SheetOrbit.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/AnimationActor.h"
#include "view/actors/ControlActor.h"
#include "view/actors/HoverActor.h"
#include "view/actors/LookFeelActor.h"
#include "view/actors/MagnetActor.h"
#include "view/actors/SelectionActor.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QPainter>
#include <QPixmap>

SheetOrbit::SheetOrbit(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    // Without a sheet view the orbit stays an empty shell: no actors, no connections, and the
    // getters return null.
    mSheetGraphics = sheet ? sheet->sheetGraphics(scene) : nullptr;
    if (!mSheetGraphics)
        return;
    mSheetGraphics->setOrbit(this);
    mSheetGraphics->setParentItem(this);
    // Later actors lie above earlier ones.
    mMakingActors = true;
    mLookFeelActor = new LookFeelActor(mSheetGraphics, scene, this);
    mAnimationActor = new AnimationActor(mSheetGraphics, scene, this);
    mMakingActors = false;
    // Without a scene no rule tells whether they show: all are there and shown, as made.
    if (!scene) {
        selectionActor();
        magnetActor();
        controlActor();
    }
    // The actors leave following these two to their orbit.
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &SheetOrbit::notifyActorsOfDimension);
    mSheetGraphics->setParentForLookAndFeelActorItems(nullptr);
    setActorVisibility(false);

    if (!scene)
        return;
    if (DrawingView* view = scene->drawingView())
        connect(view, &DrawingView::animationChanged, this, &SheetOrbit::onAnimationChanged);
    connect(scene, &GraphicsScene::displayModeChanged, this, &SheetOrbit::onDisplayModeChanged);
    if (Project* project = scene->project())
        connect(project, &Project::currentSheetChanged, this, &SheetOrbit::onUpdateActorVisibility);
}

SheetOrbit::~SheetOrbit()
{
    mDying = true;
}

QRectF SheetOrbit::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath SheetOrbit::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}

void SheetOrbit::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

SheetGraphics* SheetOrbit::sheetGraphics() const
{
    return mSheetGraphics;
}

GraphicsScene* SheetOrbit::graphicsScene() const
{
    return mScene;
}

LookFeelActor* SheetOrbit::lookFeelActor() const
{
    return mLookFeelActor;
}

AnimationActor* SheetOrbit::animationActor() const
{
    return mAnimationActor;
}

SelectionActor* SheetOrbit::selectionActor() const
{
    return madeActor(mSelectionActor, SelectionSlot);
}

MagnetActor* SheetOrbit::magnetActor() const
{
    return madeActor(mMagnetActor, MagnetSlot);
}

ControlActor* SheetOrbit::controlActor() const
{
    return madeActor(mControlActor, ControlSlot);
}

// Reads the pointers directly instead of using the getters, so looking for a stacking neighbour
// cannot make another actor. An actor not made yet gives null.
QGraphicsItem* SheetOrbit::actorIn(ActorSlot slot) const
{
    switch (slot) {
    case LookFeelSlot:
        return mLookFeelActor.data();
    case AnimationSlot:
        return mAnimationActor.data();
    case SelectionSlot:
        return mSelectionActor.data();
    case MagnetSlot:
        return mMagnetActor.data();
    case ControlSlot:
        return mControlActor.data();
    }
    return nullptr;
}

// Backs the three lazy getters: returns the actor if there is one, otherwise makes it, stacks it
// and sets its visibility. The result is null when there is no sheet view or the orbit is being
// destroyed, so callers have to check it.
template<typename Actor>
Actor* SheetOrbit::madeActor(QPointer<Actor>& actor, ActorSlot slot) const
{
    if (actor || !mSheetGraphics || mDying)
        return actor.data();
    // The getters are const, but a new actor needs the orbit as a mutable parent.
    auto* self = const_cast<SheetOrbit*>(this);
    self->mMakingActors = true;
    auto* made = new Actor(mSheetGraphics, mScene, self);
    self->mMakingActors = false;
    actor = made;
    // In its place among the actors, as if made with the orbit.
    QGraphicsItem* above = nullptr;
    // Finds the nearest existing actor above. With the controls made but no magnet, a new
    // selection actor skips the empty magnet slot and goes below the controls.
    for (int later = slot + 1; later <= ControlSlot && !above; ++later)
        above = actorIn(ActorSlot(later));
    if (!above) {
        // Right above the highest actor below it, under anything given to the orbit since.
        QGraphicsItem* below = nullptr;
        for (int earlier = slot - 1; earlier >= LookFeelSlot && !below; --earlier)
            below = actorIn(ActorSlot(earlier));
        // childItems() is in stacking order. For children view, look, animation, X, made, the
        // animation actor is at index 2, so X at 3 becomes the item to go below. If the new actor
        // already follows at 3, nothing moves; a missing neighbour gives index -1 and is skipped.
        const QList<QGraphicsItem*> children = childItems();
        const qsizetype at = children.indexOf(below);
        if (at >= 0 && at + 1 < children.size() && children.at(at + 1) != made)
            above = children.at(at + 1);
    }
    if (above)
        made->stackBefore(above);
    if (mScene) {
        // As the last visibility round left it.
        const bool shown = slot == SelectionSlot ? mSelectionShown : (slot == MagnetSlot ? mMagnetShown : mControlShown);
        made->setVisible(shown);
    }
    return made;
}

// Runs one visibility round from the display mode, the animation state and the drawing mode. In
// sheet mode at rest, outside the preview drawing mode, selection, magnet and controls all show.
// Once the view animates, the sheet view, look, magnet and controls go, while the selection actor
// stays shown. The effect mode hides the sheet view and the look in either case.
void SheetOrbit::setActorVisibility(bool animating)
{
    if (!mScene)
        return;
    const DisplayMode mode = mScene->displayMode();
    const bool preview = UserDefault::instance()->_previewDrawingMode();
    // Outside the overview the snapshot stands in for the sheet while the view animates.
    const bool hidden = mode != DisplayModeOverview && animating;
    const bool sheetMode = mode == DisplayModeSheet;
    // Stored before any getter runs below, because madeActor() reads these flags to set the
    // visibility of an actor it has just made.
    mSelectionShown = sheetMode && !preview;
    mMagnetShown = !preview && !hidden && (sheetMode || ApplicationDefault::isThemePackVersion());
    mControlShown = sheetMode && !animating && !preview;

    if (mSheetGraphics)
        mSheetGraphics->setVisible(mode != DisplayModeEffect && !hidden);
    if (mLookFeelActor)
        mLookFeelActor->setVisible(mode != DisplayModeEffect && !hidden);
    // An actor not made yet is made shown, or left for later.
    if (SelectionActor* selection = mSelectionShown ? selectionActor() : mSelectionActor.data())
        selection->setVisible(mSelectionShown);
    if (MagnetActor* magnet = mMagnetShown ? magnetActor() : mMagnetActor.data())
        magnet->setVisible(mMagnetShown);
    if (ControlActor* controls = mControlShown ? controlActor() : mControlActor.data())
        controls->setVisible(mControlShown);
    if (SwitchPageDisplayGraphics* switchPage = mScene->switchPageDisplayGraphics()) {
        switchPage->setVisible(sheetMode && !animating && !mScene->editItemGraphics());
        switchPage->adjustGeometry(QSize(-1, -1), 1.0);
    }
    // Uses the pointer, not the getter, so that a round in the overview does not make the controls
    // just to place them.
    if (mControlActor)
        mControlActor->updateSheetPositions();
    mScene->setIsInPreviewMode(preview && !hidden);
}

void SheetOrbit::onUpdateActorVisibility()
{
    setActorVisibility(false);
}

void SheetOrbit::onDisplayModeChanged()
{
    // Reaches just the actors that exist already; the visibility round after it may make more.
    notifyActorsOfDimension();
    setActorVisibility(false);
}

void SheetOrbit::notifyActorsOfDimension()
{
    // In stacking order, the order in which the actors once heard the signals themselves.
    const QList<QPointer<SheetActor>> actors = {mLookFeelActor.data(), mAnimationActor.data(), mSelectionActor.data(),
                                                mMagnetActor.data(), mControlActor.data()};
    // Each guarded pointer is read only when its turn comes, so an actor deleted by an earlier
    // call is skipped.
    for (SheetActor* actor : actors) {
        if (actor)
            actor->onSheetDimensionChanged();
    }
}

void SheetOrbit::onAnimationChanged(bool animating)
{
    if (!mScene)
        return;
    // Outside the sheet mode no snapshot stands in, so hiding the animation actor is enough and no
    // visibility round is run.
    if (mScene->displayMode() != DisplayModeSheet) {
        if (mAnimationActor)
            mAnimationActor->hide();
        return;
    }
    const Project* project = mScene->project();
    const Sheet* sheet = mSheetGraphics ? mSheetGraphics->sheet() : nullptr;
    // Other orbits hear the same view signal; only the one of the current sheet reacts.
    if (!project || !sheet || project->currentSheet() != sheet)
        return;
    const DrawingView* view = mScene->drawingView();
    // Under an edit zoom the snapshot would be taken rotated and enlarged: the last one stays.
    if (animating && view && view->editZoomScale() == 1.0)
        renderSnapshot();
    if (mAnimationActor)
        mAnimationActor->setVisible(animating);
    setActorVisibility(animating);
}

// Renders the sheet's part of the view into a pixmap for the animation actor. What would spoil the
// picture is hidden meanwhile and put back afterwards, and the scene's snapshot flag covers the
// whole time.
void SheetOrbit::renderSnapshot()
{
    DrawingView* view = mScene->drawingView();
    if (!view || !mAnimationActor)
        return;
    SwitchPageDisplayGraphics* switchPage = mScene->switchPageDisplayGraphics();
    mScene->setIsRenderingSnapshot(true);
    if (switchPage)
        switchPage->hide();

    // Grown outwards to whole units: an extent from 10.4 to 110.6 becomes 10 to 111, giving a
    // pixmap 101 wide.
    const QRectF target = QRectF(mapRectToScene(boundingRect()).toAlignedRect());
    QPixmap pixmap(target.size().toSize());
    // An empty target gives a null pixmap; the last snapshot then stays, but the steps after this
    // block still run.
    if (!pixmap.isNull()) {
        pixmap.fill(QColor(0x71, 0x71, 0x71));
        // Frames and hover marks belong to the live sheet, not to its stand-in.
        HoverActor* hover = mScene->hoverActor();
        const bool selectionShown = mSelectionActor && mSelectionActor->isVisible();
        const bool hoverShown = hover && hover->isVisible();
        if (mSelectionActor)
            mSelectionActor->hide();
        if (hover)
            hover->hide();
        {
            // The inner scope ends the painter before the pixmap is handed on.
            QPainter painter(&pixmap);
            painter.setRenderHints(view->renderHints());
            // The source rectangle of render() is in viewport coordinates, hence the mapping from
            // the scene.
            view->render(&painter, QRectF(pixmap.rect()), view->mapFromScene(target).boundingRect(),
                         Qt::KeepAspectRatio);
        }
        if (mSelectionActor)
            mSelectionActor->setVisible(selectionShown);
        if (hover)
            hover->setVisible(hoverShown);
        mAnimationActor->setPixmap(pixmap);
    }

    // Only undoes the hiding above; when an animation is starting, the visibility round in
    // onAnimationChanged() hides it again.
    if (switchPage && mScene->displayMode() == DisplayModeSheet)
        switchPage->show();
    mScene->setIsRenderingSnapshot(false);
}

void SheetOrbit::updateSheetDimension()
{
    // The orbit's bounds are those of the sheet view, so the scene has to be told of a geometry
    // change here too.
    prepareGeometryChange();
    notifyActorsOfDimension();
}

void SheetOrbit::setIsDrawingViewScaling(bool scaling)
{
    Q_UNUSED(scaling);
}
