#pragma once

#include <QGraphicsObject>
#include <QPointer>

class GraphicsScene;
class Sheet;

// The view of a sheet; its children are the views of the sheet's layers.
class SheetGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = UserType + 4 };

    SheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SheetGraphics() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Sheet* sheet() const;

private:
    QPointer<Sheet> mSheet;
};
