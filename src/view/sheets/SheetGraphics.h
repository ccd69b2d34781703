#pragma once

#include "view/actors/GraphicsObject.h"

#include <QPointer>

class GraphicsScene;
class LookFeelActor;
class Sheet;

// The view of a sheet; its children are the views of the sheet's layers. Everything outside its
// shape (the crop box in render scenes) is clipped away.
class SheetGraphics : public GraphicsObject
{
    Q_OBJECT

public:
    enum { Type = UserType + 4 };

    SheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SheetGraphics() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    // The part of the sheet thumbnails show: the trimmed page.
    virtual QRectF boundingRectThumbnail() const;
    QPainterPath shape() const override;
    virtual void setParentForLookAndFeelActorItems(LookFeelActor* actor);
    virtual void paintBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The page numbers of the sheet in the project's page-number style; the foreground layer's
    // view calls it, so that the numbers lie above the items.
    virtual void paintPagination(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);

    Sheet* sheet() const;
    GraphicsScene* graphicsScene() const;

    // Device pixels per millimetre in the scene's paint context.
    double deviceScale() const;
    // Written by off-screen renderers before rendering: target device width / rendered width.
    void setDeviceScale(double scale) { mDeviceScale = scale; }

private:
    QPointer<GraphicsScene> mScene;
    QPointer<Sheet> mSheet;
    double mDeviceScale = 1.0;
};
