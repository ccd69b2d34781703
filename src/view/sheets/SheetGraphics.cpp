#include "view/sheets/SheetGraphics.h"

#include "app/ApplicationDefault.h"
#include "model/Sheet.h"
#include "view/scene/GraphicsScene.h"

#include <QDebug>
#include <QPainter>

SheetGraphics::SheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
    , mSheet(sheet)
{
    setFlag(ItemClipsToShape, true);
    setFlag(ItemClipsChildrenToShape, true);
}

SheetGraphics::~SheetGraphics()
{
    if (mSheet)
        mSheet->removeGraphicsItem(this);
}

QRectF SheetGraphics::boundingRect() const
{
    return mSheet ? mSheet->boundingRect() : QRectF();
}

QRectF SheetGraphics::boundingRectThumbnail() const
{
    return mSheet ? mSheet->cropBox() : QRectF();
}

QPainterPath SheetGraphics::shape() const
{
    QPainterPath path;
    if (!mSheet)
        return path;
    const PaintContextType context = mScene ? mScene->paintContextType() : PaintContextEditor;
    const bool wholeSheet = context == PaintContextPrintPdf
                            || (context == PaintContextEditor && mScene && mScene->displayMode() == DisplayModeSheet);
    path.addRect(wholeSheet ? boundingRect() : mSheet->cropBox());
    return path;
}

void SheetGraphics::setParentForLookAndFeelActorItems(LookFeelActor* actor)
{
    if (!mScene || mScene->paintContextType() != PaintContextPrintPdf)
        update();
}

void SheetGraphics::paintBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!mSheet)
        return;
    if (!mScene || mScene->paintContextType() != PaintContextPrintPdf)
        painter->fillPath(shape(), Qt::white);
    if (mSheet->backgroundColorMode() == Sheet::SingleBackgroundMode) {
        painter->fillRect(mSheet->backgroundRect(DataTypes::FullPage), mSheet->backgroundColor(DataTypes::FullPage));
        return;
    }
    for (DataTypes::BackgroundPosition position : {DataTypes::RightPage, DataTypes::LeftPage}) {
        if (mSheet->hasBackground(position))
            painter->fillRect(mSheet->backgroundRect(position), mSheet->backgroundColor(position));
    }
}

void SheetGraphics::paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
}

void SheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
}

void SheetGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    paintBackground(painter, option, widget);
}

Sheet* SheetGraphics::sheet() const
{
    return mSheet;
}

GraphicsScene* SheetGraphics::graphicsScene() const
{
    return mScene;
}

double SheetGraphics::deviceScale() const
{
    if (!mScene)
        return 1.0;
    switch (int(mScene->paintContextType())) {
    case PaintContextEditor:
        // The editor's zoom comes from the sheet's orbit, which render scenes never have.
        return 1.0;
    case PaintContextPrintPdf:
        return ApplicationDefault::pdfPrintDpi() / 25.4;
    case PaintContextGrid:
        return scale();
    case PaintContextPreviewPdf:
    case PaintContextThumbnail:
    case 5:
    case PaintContextThemePackThumbnail:
        return mDeviceScale;
    default:
        break;
    }
    qDebug() << "missing device scale mapping for context type" << int(mScene->paintContextType());
    return 1.0;
}
