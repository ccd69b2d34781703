#pragma once

#include <QGraphicsObject>
#include <QPointer>

class GraphicsScene;
class ItemGroup;

// The view of an item group: its children are the members' views, and it takes their events,
// so that the group is selected and moved as one box.
class ItemGroupGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = UserType + 1 };

    ItemGroupGraphics(ItemGroup* group, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ItemGroupGraphics() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool canDoSpecialContentMove() const { return true; }

    ItemGroup* group() const;

private:
    QPointer<ItemGroup> mGroup;
};
