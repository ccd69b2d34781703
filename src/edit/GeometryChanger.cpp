#include "edit/GeometryChanger.h"

#include "controller/DocumentManager.h"
#include "edit/GeometryChangeAction.h"
#include "edit/Magnetizer.h"
#include "edit/RectExtended.h"
#include "model/page/Item.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "text/ShapePath.h"
#include "view/actors/ControlPointPicker.h"
#include "view/actors/RectPointPicker.h"
#include "view/items/ItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>

#include <cmath>

GeometryChanger::GeometryChanger(ItemGraphics* view, QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event)
    : mItemView(view)
    , mItem(view ? view->item() : nullptr)
    , mInitiator(initiator)
{
    if (event) {
        // A drag starts on its first move: measure it from where the button went down, so the
        // box does not lag the pointer by that first step.
        mStartScenePos = (event->buttons() & Qt::LeftButton) ? event->buttonDownScenePos(Qt::LeftButton)
                                                             : event->scenePos();
        mCurrentScenePos = event->scenePos();
        mModifiers = event->modifiers();
    }
    // The guide lines are gathered once, before the box starts to move.
    if (view)
        mMagnetizer = new Magnetizer(view);
    begin();
}

GeometryChanger::GeometryChanger(ItemGraphics* view, QGraphicsItem* initiator, const QPointF& scenePos)
    : mItemView(view)
    , mItem(view ? view->item() : nullptr)
    , mInitiator(initiator)
    , mStartScenePos(scenePos)
    , mCurrentScenePos(scenePos)
{
    begin();
}

GeometryChanger::~GeometryChanger()
{
    // A changer dropped without finish() still closes what it opened.
    if (!mFinished && mRoot)
        mRoot->endChanges();
    delete mMagnetizer;
}

ItemGraphics* GeometryChanger::itemGraphics() const
{
    return mItemView;
}

void GeometryChanger::begin()
{
    if (!mItemView)
        return;
    mAction = mItemView->geometryChangeAction(this);
    if (mItem) {
        // The change is closed on the tree it was opened on, even when the box is gone by then.
        mRoot = mItem->rootPropertyObserver();
        mProject = mItem->project();
    }
    mItemView->beginGeometryChanges(this);
    watchProjectRemoval();
}

void GeometryChanger::watchProjectRemoval()
{
    // The manager only exists in the running application; without it no project goes away.
    if (!mProject || !DocumentManager::isInitialized())
        return;
    connect(DocumentManager::instance(), &DocumentManager::willRemoveProject, this,
            &GeometryChanger::onWillRemoveProject);
}

void GeometryChanger::onWillRemoveProject(Project* project)
{
    if (!project || project != mProject)
        return;
    // Through the view, so that its slot and the scene forget the change too.
    if (mItemView && mItemView->geometryChanger() == this)
        mItemView->finishGeometryChanges();
    else
        finish();
}

void GeometryChanger::handleMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (!mItemView || !event)
        return;
    mModifiers = event->modifiers();
    mAction = mItemView->geometryChangeAction(this);
    mCurrentScenePos = event->scenePos();
    mConstrainedScenePos = QPointF();
    if (mAction == GeometryChangeMove && (mModifiers & Qt::ShiftModifier)) {
        const QPointF diff = mCurrentScenePos - mStartScenePos;
        if (qAbs(diff.x()) > qAbs(diff.y()))
            mConstrainedScenePos = QPointF(mCurrentScenePos.x(), mStartScenePos.y());
        else
            mConstrainedScenePos = QPointF(mStartScenePos.x(), mCurrentScenePos.y());
    }
    changeGeometry();
}

bool GeometryChanger::handleKeyPress(QKeyEvent* event)
{
    if (!event)
        return false;
    if (event->key() == Qt::Key_Escape) {
        if (mItem && mRoot)
            mRoot->restoreChanges();
        return true;
    }
    if (!mItemView)
        return false;
    mModifiers = event->modifiers();
    mAction = mItemView->geometryChangeAction(this);
    double step = (mAction == GeometryChangeMove && (mModifiers & Qt::ShiftModifier)) ? 10.0 : 1.0;
    if (const SheetGraphics* sheet = mItemView->sheetGraphics())
        step *= sheet->deviceScale();
    switch (event->key()) {
    case Qt::Key_Left:
        mCurrentScenePos.rx() -= step;
        break;
    case Qt::Key_Right:
        mCurrentScenePos.rx() += step;
        break;
    case Qt::Key_Up:
        mCurrentScenePos.ry() -= step;
        break;
    case Qt::Key_Down:
        mCurrentScenePos.ry() += step;
        break;
    default:
        break;
    }
    changeGeometry();
    return false;
}

void GeometryChanger::finish()
{
    if (mFinished)
        return;
    mFinished = true;
    if (mRoot)
        mRoot->endChanges();
    if (mItemView)
        mItemView->notifyMagnetActor(nullptr);
    mItemView = nullptr;
    mInitiator = nullptr;
    delete mMagnetizer;
    mMagnetizer = nullptr;
    delete this;
}

unsigned GeometryChanger::grabbedPointId() const
{
    if (mAction == GeometryChangeMove)
        return RectExtended::Center;
    const auto* handle = mInitiator && mInitiator->type() == RectPointPicker::Type
        ? dynamic_cast<const RectPointPicker*>(mInitiator)
        : nullptr;
    return handle ? handle->pointId() : 0;
}

void GeometryChanger::changeGeometry()
{
    // A box that went during the drag is not touched again.
    if (!mItemView || !mItem)
        return;
    switch (mAction) {
    case GeometryChangeResize:
    case GeometryChangeScale:
    case GeometryChangeMove:
        changeRect();
        break;
    case GeometryChangeRotate:
        rotate();
        break;
    case GeometryChangeControlPoint:
        changeControlPoint();
        break;
    default:
        break;
    }
}

void GeometryChanger::changeRect()
{
    // Every step starts again from the geometry the change began with.
    if (mRoot)
        mRoot->restoreChanges();
    const unsigned pointId = grabbedPointId();
    const QRectF oldRect = mItemView->geometryChangeRect(this);
    RectExtended rect(oldRect, mItemView->geometryChangeConstraints(this));
    const unsigned result = rect.change(unsigned(mAction), pointId, mItemView->geometryChangeVector(this));
    // A step that ran into a constraint keeps the lines of the last step that snapped.
    if (result == 0 && mMagnetizer)
        mItemView->notifyMagnetActor(mMagnetizer->calculateMagnets(&rect, pointId, unsigned(mAction)));
    if (QRectF(rect) != oldRect)
        mItemView->applyGeometryChange(this, rect, oldRect);
}

void GeometryChanger::rotate()
{
    const QPointF center = mItemView->mapToScene(mItemView->boundingRect().center());
    const QLineF pointer(mCurrentScenePos, center);
    const QLineF upright(center - QPointF(0.0, 20.0), center);
    // std::round takes halves away from zero.
    double angle = std::round(pointer.angleTo(upright));
    if ((mModifiers & Qt::ShiftModifier) && std::fmod(angle, 45.0) != 0.0)
        angle = std::ceil(angle / 45.0) * 45.0;
    // Just left of straight up rounds to 360: the box stands upright, which is 0.
    if (angle >= 360.0)
        angle -= 360.0;
    mItem->setRotation(angle);
}

void GeometryChanger::changeControlPoint()
{
    const auto* handle = mInitiator && mInitiator->type() == ControlPointPicker::Type
        ? dynamic_cast<const ControlPointPicker*>(mInitiator)
        : nullptr;
    if (!handle)
        return;
    ItemStyle* style = mItem->itemStyle();
    ShapePath* shape = style ? style->shapePath() : nullptr;
    if (!shape)
        return;
    const unsigned index = handle->pointIndex();
    const QPointF point = shape->validateControlPoint(index, mItemView->mapFromScene(mCurrentScenePos));
    shape->updateControlPoint(index, point);
}
