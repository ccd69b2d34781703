#include "view/actors/LookFeelActor.h"

#include "model/page/Sheet.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

LookFeelActor::LookFeelActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
}

LookFeelActor::~LookFeelActor() = default;

void LookFeelActor::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    SheetGraphics* view = sheetGraphics();
    if (!view)
        return;
    const GraphicsScene* scene = graphicsScene();
    const Sheet* sheet = view->sheet();
    const bool barcode = sheet && sheet->needsToDrawBarcode();
    // The print file gets the barcode step only.
    if (scene && scene->paintContextType() == PaintContextPrintPdf) {
        if (barcode)
            view->paintBarcode(painter, option, widget);
        return;
    }
    view->paintCropBoxBleed(painter, option, widget);
    view->paintLookAndFeel(painter, option, widget);
    if (barcode)
        view->paintBarcode(painter, option, widget);
}
