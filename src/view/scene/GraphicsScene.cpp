#include "view/scene/GraphicsScene.h"

GraphicsScene::GraphicsScene(PaintContextType type, QObject* parent)
    : QGraphicsScene(parent)
    , mPaintContextType(type)
{
}

GraphicsScene::~GraphicsScene() = default;
