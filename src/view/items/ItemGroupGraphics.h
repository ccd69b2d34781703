#pragma once

#include "view/items/ItemGraphics.h"

#include <QList>
#include <QPointer>

class GraphicsScene;
class ItemGroup;

// The view of an item group: its children are the members' views, and it takes their events,
// so that the group is selected, moved and resized as one box. Resizing scales every member.
class ItemGroupGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    ItemGroupGraphics(ItemGroup* group, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ItemGroupGraphics() override;

    ItemGroup* group() const;
    QList<ItemGraphics*> childItemGraphics() const;
    // The first member (in child order, not the topmost) under the scene position.
    ItemGraphics* childAt(const QPointF& scenePos) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool canDoSpecialContentMove() const override;
    int geometryChangeAction(GeometryChanger* changer) const override;
    void applyGeometryChange(GeometryChanger* changer, const QRectF& newRect, const QRectF& oldRect) override;
    void clearItemEffectCache() override;

private:
    QPointer<ItemGroup> mGroup;
};
