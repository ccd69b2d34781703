#include "edit/GeometryChanger.h"

#include "edit/GeometryChangeAction.h"
#include "edit/RectExtended.h"
#include "model/page/Item.h"
#include "view/items/ItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QtMath>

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
    if (!mFinished && mItem)
        mItem->endChanges();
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
    mItemView->beginGeometryChanges(this);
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
        if (mItem)
            mItem->restoreChanges();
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
    if (mItem)
        mItem->endChanges();
    if (mItemView)
        mItemView->notifyMagnetActor(nullptr);
    mItemView = nullptr;
    mInitiator = nullptr;
    delete this;
}

unsigned GeometryChanger::grabbedPointId() const
{
    if (mAction == GeometryChangeMove)
        return RectExtended::Center;
    // The corner and edge handles name their point; until they exist nothing is grabbed.
    return 0;
}

void GeometryChanger::changeGeometry()
{
    if (!mItemView || !mItem)
        return;
    switch (mAction) {
    case GeometryChangeResize:
    case GeometryChangeScale:
    case GeometryChangeMove: {
        // Every step starts again from the geometry the change began with.
        mItem->restoreChanges();
        const unsigned pointId = grabbedPointId();
        const QRectF oldRect = mItemView->geometryChangeRect(this);
        RectExtended rect(oldRect, mItemView->geometryChangeConstraints(this));
        rect.change(unsigned(mAction), pointId, mItemView->geometryChangeVector(this));
        if (QRectF(rect) != oldRect)
            mItemView->applyGeometryChange(this, rect, oldRect);
        break;
    }
    case GeometryChangeRotate:
        rotate();
        break;
    default:
        break;
    }
}

void GeometryChanger::rotate()
{
    const QPointF center = mItemView->mapToScene(mItemView->boundingRect().center());
    const QLineF pointer(mCurrentScenePos, center);
    const QLineF upright(center - QPointF(0.0, 20.0), center);
    double angle = std::round(pointer.angleTo(upright));
    if ((mModifiers & Qt::ShiftModifier) && std::fmod(angle, 45.0) != 0.0)
        angle = std::ceil(angle / 45.0) * 45.0;
    mItem->setRotation(angle);
}
