#include "view/actors/LookFeelActor.h"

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
    // The print file gets the barcode only, which the sheet view draws once sheets know theirs.
    if (scene && scene->paintContextType() == PaintContextPrintPdf)
        return;
    view->paintCropBoxBleed(painter, option, widget);
    view->paintLookAndFeel(painter, option, widget);
}
