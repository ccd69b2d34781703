#pragma once

#include "view/actors/GraphicsObject.h"

#include <QPointer>

class GraphicsScene;
class SheetGraphics;

// Base of the actors that cover one sheet view and follow its size.
class SheetActor : public GraphicsObject
{
    Q_OBJECT

public:
    SheetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SheetActor() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    GraphicsScene* graphicsScene() const;
    SheetGraphics* sheetGraphics() const;

public Q_SLOTS:
    virtual void onSheetDimensionChanged();

private:
    QPointer<GraphicsScene> mScene;
    QPointer<SheetGraphics> mSheetGraphics;
};
