#pragma once

#include <QGraphicsObject>
#include <QPointer>

class GraphicsScene;
class Layer;

// The view of one layer of a sheet: a container whose children are the views of the layer's items.
class LayerGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = UserType + 5 };

    LayerGraphics(Layer* layer, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LayerGraphics() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Layer* layer() const;

private:
    QPointer<Layer> mLayer;
};
