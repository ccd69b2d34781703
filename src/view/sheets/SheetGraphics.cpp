#include "view/sheets/SheetGraphics.h"

#include "app/ApplicationDefault.h"
#include "model/page/Pagination.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "view/scene/GraphicsScene.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// The outline of the text placed in rect by the alignment flags, each flag on its own.
QPainterPath textDrawPath(const QRectF& rect, const QString& text, const QFont& font, Qt::Alignment alignment)
{
    QPainterPath path;
    path.addText(QPointF(0.0, 0.0), font, text);
    const QRectF bounds = QFontMetricsF(font).boundingRect(text);
    path.translate(-bounds.topLeft());
    path.translate(rect.topLeft());
    QPointF shift(0.0, 0.0);
    if (alignment & Qt::AlignHCenter)
        shift.rx() += (rect.width() - bounds.width()) / 2.0;
    if (alignment & Qt::AlignRight)
        shift.rx() += rect.width() - bounds.width();
    if (alignment & Qt::AlignVCenter)
        shift.ry() += (rect.height() - bounds.height()) / 2.0;
    if (alignment & Qt::AlignBottom)
        shift.ry() += rect.height() - bounds.height();
    path.translate(shift);
    return path;
}

// Small sizes in millimetres give coarse glyph outlines: the number is built twenty times larger
// and scaled down in place.
void paintPageNumber(QPainter* painter, const QRectF& rect, const QString& text, Qt::Alignment alignment)
{
    QFont large = painter->font();
    large.setPointSizeF(large.pointSizeF() * 20.0);
    const QPointF corner = textDrawPath(rect, text, painter->font(), alignment).boundingRect().topLeft();
    QPainterPath path = textDrawPath(rect, text, large, alignment);
    path.translate(-path.boundingRect().topLeft());
    painter->save();
    painter->translate(corner);
    painter->scale(0.05, 0.05);
    painter->fillPath(path, QBrush(painter->pen().color(), Qt::SolidPattern));
    painter->restore();
}

QPen pageNumberPen(const QColor& color)
{
    QPen pen(QBrush(color, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

} // namespace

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
    case PaintContextUnused:
    case PaintContextThemePackThumbnail:
        return mDeviceScale;
    default:
        break;
    }
    qDebug() << "missing device scale mapping for context type" << int(mScene->paintContextType());
    return 1.0;
}

void SheetGraphics::paintPagination(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mSheet)
        return;
    int left = -1;
    int right = -1;
    const Pagination* pagination = mSheet->hasToDrawPagination(&left, &right);
    const Project* project = mSheet->project();
    const Product* product = project ? project->product() : nullptr;
    QRectF leftRect;
    QRectF rightRect;
    if (!pagination || !product || !product->paginationRects(&leftRect, &rightRect))
        return;

    double k = 1.0;
    const PaintContextType context = mScene ? mScene->paintContextType() : PaintContextEditor;
    if (context == PaintContextPrintPdf)
        k = ApplicationDefault::fontDpiPlatform() / ApplicationDefault::pdfPrintDpi();
    else if (context == PaintContextPreviewPdf)
        k = ApplicationDefault::fontDpiPlatform() / ApplicationDefault::pdfPreviewDpi();
    const QTextCharFormat format = pagination->format();
    const double pointSize = k * format.fontPointSize() * ApplicationDefault::fontPointScale();
    // A format without a size gives nothing to draw.
    if (!(pointSize > 0.0))
        return;
    QFont font = format.font();
    font.setPointSizeF(pointSize);

    const Qt::Alignment alignment = pagination->position();
    QString pattern = QStringLiteral("%1");
    if (pagination->paginationType() == 1)
        pattern = QStringLiteral("- %1 -");
    else if (pagination->paginationType() == 2)
        pattern = QStringLiteral("[ %1 ]");
    const Product::ProductType kind = product->productType();
    const bool layFlat = kind == Product::RealPhoto || kind == Product::RealPhotoPlus || kind == Product::FlatBook
                         || kind == Product::FlatBookPlus || kind == Product::SignatureFlat
                         || kind == Product::CubeFlat;
    const bool barcode = mSheet->needsToDrawBarcode();

    painter->save();
    painter->setFont(font);
    // A number is left out where the barcode sits.
    if (right > 0 && !(alignment == (Qt::AlignRight | Qt::AlignBottom) && layFlat && barcode)) {
        painter->save();
        painter->setPen(pageNumberPen(mSheet->rightPaginationColor()));
        paintPageNumber(painter, rightRect, pattern.arg(right), alignment);
        painter->restore();
    }
    if (left > 0) {
        Qt::Alignment mirrored = alignment & ~Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignRight)
            mirrored |= Qt::AlignLeft;
        else if (alignment & Qt::AlignLeft)
            mirrored |= Qt::AlignRight;
        else
            mirrored |= alignment & Qt::AlignHorizontal_Mask;
        if (!(mirrored == (Qt::AlignLeft | Qt::AlignBottom) && !layFlat && barcode)) {
            painter->save();
            painter->setPen(pageNumberPen(mSheet->leftPaginationColor()));
            paintPageNumber(painter, leftRect, pattern.arg(left), mirrored);
            painter->restore();
        }
    }
    painter->restore();
}
