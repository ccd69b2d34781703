#pragma once

#include "view/actors/GraphicsObject.h"
#include "view/actors/HoverGraphics.h"

#include <QPainterPath>
#include <QPointer>

class GraphicsScene;
class Item;
struct PaintContext;

// The view of one model item in one scene. The item's style paints the box and calls back the
// view's content and warning hooks, which the view kinds fill in.
class ItemGraphics : public GraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    // Shared by every text kind, groups and calendar views: tell them apart with qobject_cast.
    enum { Type = UserType + 1 };

    ItemGraphics(Item* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ItemGraphics() override;

    int type() const override { return Type; }
    Item* item() const;
    GraphicsScene* graphicsScene() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual void paintContent(const PaintContext& context);
    virtual void paintWarning(const PaintContext& context) const;

private:
    QPointer<GraphicsScene> mScene;
    QPointer<Item> mItem;
};
