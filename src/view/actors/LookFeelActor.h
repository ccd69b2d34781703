#pragma once

#include "view/actors/GuardedPixmapCache.h"
#include "view/actors/SheetActor.h"

#include <QByteArray>
#include <QSize>

class QPaintDevice;
class QTransform;

// Paints a sheet's look (bleed, materials, binding, barcode) above its items by calling the sheet
// view's look-and-feel paint steps. Off-screen scenes that repeat the same picture take it from
// one process-wide cache of rendered looks.
class LookFeelActor : public SheetActor
{
    Q_OBJECT

public:
    LookFeelActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LookFeelActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Everything that changes the rendered look of the view's sheet at this device size.
    static QByteArray cacheKeyBytes(const SheetGraphics* sheetView, const QSize& deviceSize);
    static quint32 cacheKey(const SheetGraphics* sheetView, const QSize& deviceSize);
    // The area of the sheet view the cached look covers.
    static QRectF cachedSheetRect(const SheetGraphics* sheetView);

    static GuardedPixmapCache mCache;

private:
    void paintDirect(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    void paintCached(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    void renderLook(QPaintDevice* device, const QTransform& world, const QStyleOptionGraphicsItem* option,
                    QWidget* widget);
};
