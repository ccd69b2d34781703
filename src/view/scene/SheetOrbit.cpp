#include "view/scene/SheetOrbit.h"

#include "model/page/Sheet.h"
#include "view/actors/ControlActor.h"
#include "view/actors/LookFeelActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

SheetOrbit::SheetOrbit(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    mSheetGraphics = sheet ? sheet->sheetGraphics(scene) : nullptr;
    if (!mSheetGraphics)
        return;
    mSheetGraphics->setOrbit(this);
    mSheetGraphics->setParentItem(this);
    mLookFeelActor = new LookFeelActor(mSheetGraphics, scene, this);
    mSheetGraphics->setParentForLookAndFeelActorItems(nullptr);
    mControlActor = new ControlActor(mSheetGraphics, scene, this);
}

SheetOrbit::~SheetOrbit() = default;

QRectF SheetOrbit::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath SheetOrbit::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}

void SheetOrbit::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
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

ControlActor* SheetOrbit::controlActor() const
{
    return mControlActor;
}

void SheetOrbit::updateSheetDimension()
{
    if (mLookFeelActor)
        mLookFeelActor->onSheetDimensionChanged();
    if (mControlActor)
        mControlActor->onSheetDimensionChanged();
    prepareGeometryChange();
}

void SheetOrbit::setIsDrawingViewScaling(bool scaling)
{
    Q_UNUSED(scaling);
}
