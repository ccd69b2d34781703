#pragma once

#include <QGraphicsObject>
#include <QPainterPath>
#include <QPointer>

class GraphicsScene;
class Item;
struct PaintContext;

// The view of one model item in one scene. The item's style paints the box and calls back the
// view's content and warning hooks, which the view kinds fill in.
class ItemGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    ItemGraphics(Item* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ItemGraphics() override;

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
