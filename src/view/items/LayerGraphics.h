#pragma once

#include "model/persistence/PropertyObserver.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QVariant>

class GraphicsScene;
class Layer;
class SheetGraphics;

// The view of one layer of a sheet: a container whose children are the views of the layer's items.
// The foreground layer also paints the sheet's page numbers.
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
    SheetGraphics* sheetGraphics() const;

public Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);

private:
    QPointer<Layer> mLayer;
};
