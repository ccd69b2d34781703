/*
 * Keeps one view for each guide line of the current sheet in step with the project. Project,
 * settings, drag and zoom signals lead to onCalculateReferenceLines(), which drops views whose
 * line has gone, adds views for new lines and places all of them again. Removed views pass through
 * retire() into a second list and are deleted from a timer. The views report selection changes
 * back to the actor, which then deselects the others.
 */
#include "view/actors/ReferenceLineActor.h"

#include "app/UserDefault.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QTimer>

ReferenceLineActor::ReferenceLineActor(GraphicsScene* scene)
    : SceneActor(scene)
{
    setupConnections();
}

ReferenceLineActor::~ReferenceLineActor() = default;

void ReferenceLineActor::setupConnections()
{
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    if (Project* project = scene->project())
        connect(project, &PropertyObserver::propertyDidChange, this, &ReferenceLineActor::onPropertyDidChange);
    UserDefault* settings = UserDefault::instance();
    connect(settings, &UserDefault::rulerActiveChanged, this, &ReferenceLineActor::onCalculateReferenceLines);
    connect(settings, &UserDefault::previewDrawingModeChanged, this, &ReferenceLineActor::onCalculateReferenceLines);
    connect(DragManager::instance(), &DragManager::dragFinished, this, &ReferenceLineActor::onCalculateReferenceLines);
    if (DrawingView* view = scene->drawingView())
        connect(view, &DrawingView::zoomChanged, this, &ReferenceLineActor::onCalculateReferenceLines);
}

// The actor serves as parent and coordinate frame; the lines are painted by its child views.
void ReferenceLineActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void ReferenceLineActor::onCalculateReferenceLines()
{
    GraphicsScene* scene = graphicsScene();
    Project* project = scene ? scene->project() : nullptr;
    // Outside the single-sheet display, and in preview drawing mode, the views are removed
    // altogether and built again later.
    if (!scene || !project || scene->displayMode() != DisplayModeSheet
        || UserDefault::instance()->_previewDrawingMode()) {
        clearReferenceLines();
        return;
    }
    // Before the single-sheet root's first layout there is no sheet to place lines on.
    SheetGraphics* sheetView = scene->currentSheetGraphics();
    Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    if (!sheet) {
        clearReferenceLines();
        return;
    }
    const QList<ReferenceLine*> lines = project->referenceLines(sheet->type());

    // Runs from the back, so that removing an entry leaves the indexes still to be visited
    // unchanged. A view whose guarded line pointer has become null is dropped too.
    for (int i = int(mViews.size()) - 1; i >= 0; --i) {
        ReferenceLineGraphics* view = mViews.at(i);
        if (!view->referenceLine() || !lines.contains(view->referenceLine())) {
            mViews.removeAt(i);
            retire(view);
        }
    }
    for (ReferenceLine* line : lines) {
        // Views of lines that remain are kept rather than rebuilt, so their selection and a
        // running drag survive the recalculation.
        const bool shown = std::any_of(mViews.cbegin(), mViews.cend(),
                                       [line](const ReferenceLineGraphics* view) { return view->referenceLine() == line; });
        if (!shown)
            mViews.append(new ReferenceLineGraphics(line, scene, this));
    }
    for (ReferenceLineGraphics* view : std::as_const(mViews)) {
        // calculateScenePos() answers in scene coordinates, while setPos() expects those of the
        // parent, which is this actor.
        view->setPos(mapFromScene(view->calculateScenePos(sheetView)));
        // The view hidden for its move drag comes back where the drop put its line.
        if (!view->isVisible()) {
            view->show();
            view->setSelected(true);
        }
    }
}

void ReferenceLineActor::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant, QVariant)
{
    GraphicsScene* scene = graphicsScene();
    if (scene && observer == scene->project() && key == PropertyKeys::referenceLines)
        onCalculateReferenceLines();
}

void ReferenceLineActor::clearReferenceLines()
{
    // The member list is emptied first, because retiring a view deselects it and that can call
    // back into this actor.
    const QList<ReferenceLineGraphics*> views = mViews;
    mViews.clear();
    for (ReferenceLineGraphics* view : views)
        retire(view);
}

void ReferenceLineActor::clearReferenceLinesSelection()
{
    for (ReferenceLineGraphics* view : std::as_const(mViews))
        view->setSelected(false);
}

void ReferenceLineActor::referenceLineSelectionChanged(ReferenceLineGraphics* view, bool selected)
{
    // Deselecting the others below calls back here with selected false, and this check ends that
    // chain.
    if (!selected || !view)
        return;
    for (ReferenceLineGraphics* other : std::as_const(mViews)) {
        if (other != view)
            other->setSelected(false);
    }
}

void ReferenceLineActor::retire(ReferenceLineGraphics* view)
{
    if (!view)
        return;
    view->setSelected(false);
    view->hide();
    mRetired.append(view);
    if (!mDeletionQueued) {
        // One queued call serves every view retired before it runs.
        mDeletionQueued = true;
        QTimer::singleShot(0, this, &ReferenceLineActor::deleteRetiredViews);
    }
}

void ReferenceLineActor::deleteRetiredViews()
{
    // Flag and list are reset before the loop, so that a view retired while another is being
    // deleted queues a new call and is not lost.
    mDeletionQueued = false;
    const QList<ReferenceLineGraphics*> retired = mRetired;
    mRetired.clear();
    for (ReferenceLineGraphics* view : retired) {
        // Still inside its own drag loop: it goes once that has returned.
        if (view->isInMoveDrag())
            mRetired.append(view);
        else
            delete view;
    }
    // Views still in their drag are tried again after 10 milliseconds, as often as needed, until
    // their move handler has returned.
    if (!mRetired.isEmpty()) {
        mDeletionQueued = true;
        QTimer::singleShot(10, this, &ReferenceLineActor::deleteRetiredViews);
    }
}
