#include "view/actors/SheetActor.h"

#include "app/UserDefault.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

SheetActor::SheetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
    , mSheetGraphics(sheetView)
{
    // What an actor covers depends on the preview drawing mode and the display mode. An orbit
    // passes both on to the actors it makes: one connection per sheet instead of two per actor.
    const auto* orbit = qobject_cast<const SheetOrbit*>(parent ? parent->toGraphicsObject() : nullptr);
    if (orbit && orbit->isMakingActors())
        return;
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &SheetActor::onSheetDimensionChanged);
    if (scene)
        connect(scene, &GraphicsScene::displayModeChanged, this, &SheetActor::onSheetDimensionChanged);
}

SheetActor::~SheetActor() = default;

QRectF SheetActor::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath SheetActor::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}

GraphicsScene* SheetActor::graphicsScene() const
{
    return mScene;
}

SheetGraphics* SheetActor::sheetGraphics() const
{
    return mSheetGraphics;
}

void SheetActor::onSheetDimensionChanged()
{
    prepareGeometryChange();
    update();
}
