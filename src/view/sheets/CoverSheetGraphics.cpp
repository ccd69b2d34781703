/*
 * Paints what a book cover needs on top of its design. paintCropBoxBleed() blackens the half that
 * cannot be printed, and paintLookAndFeel() runs three steps in order: hinge grooves, edge
 * warning, coating. The private steps use coverSheet() without a null check and rely on
 * paintLookAndFeel() having made it. The coating comes last, so its texture also tints the grooves
 * and the warning.
 */
#include "view/sheets/CoverSheetGraphics.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/page/CoverSheet.h"
#include "view/scene/GraphicsScene.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

CoverSheetGraphics::CoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

CoverSheetGraphics::~CoverSheetGraphics() = default;

// Null without a sheet or when the sheet is of another class.
CoverSheet* CoverSheetGraphics::coverSheet() const
{
    return qobject_cast<CoverSheet*>(sheet());
}

// Both variants end at the crop's right edge. On a sheet 306 wide with a crop from 3 to 303, the
// plain one runs from 153 for 150. With the bleed shown it runs from 156 for 147, leaving a strip
// as wide as the bleed clear beside the middle.
QRectF CoverSheetGraphics::unprintableRect() const
{
    const Sheet* cover = sheet();
    if (!cover || cover->type() == Sheet::CoverSheet)
        return QRectF();
    const QRectF crop = cover->cropBox();
    const double sheetHalf = cover->size().width() / 2.0;
    if (shouldPaintCropBoxBleed())
        return QRectF(crop.x() + sheetHalf, crop.y(), crop.width() / 2.0 - crop.x(), crop.height());
    return QRectF(sheetHalf, crop.y(), crop.width() / 2.0, crop.height());
}

// The black half goes over what the base class painted. The hatch and the explanation appear only
// in the editor outside the preview; elsewhere the half is plain black.
void CoverSheetGraphics::paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                           QWidget* widget)
{
    SheetGraphics::paintCropBoxBleed(painter, option, widget);
    const QRectF half = unprintableRect();
    if (!painter || half.isNull())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(half, Qt::black);
    if (isEditorOutsidePreview()) {
        paintUnprintableHatch(painter, half);
        paintUnprintableText(painter, half, tr("Due production reasons this page can't be printed."), Qt::white);
    }
    painter->restore();
}

void CoverSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    // Covers have no first-page hint.
    if (!painter || !coverSheet())
        return;
    const bool soft = productType() == Product::SoftCoverBook;
    paintHingeGrooves(painter, soft);
    paintEdgeWarning(painter, soft);
    paintCoating(painter);
}

// The grooves lie directly on either side of the spine. With the sheet's middle at 200, a spine of
// 20 and grooves of 8, the left picture covers 182 to 190 and the right one 210 to 218. Soft
// covers show them at a fifth of the opacity.
void CoverSheetGraphics::paintHingeGrooves(QPainter* painter, bool soft) const
{
    const CoverSheet* cover = coverSheet();
    const double groove = cover->additionalSpineWidth();
    if (!(groove > 0.0))
        return;
    const double spine = cover->spineWidth();
    const QRectF crop = cover->cropBox();
    // Cut to whole units: a groove of 4.7 is drawn 4 wide, and one below 1 makes the size empty,
    // so nothing is drawn.
    const QSize size(int(groove), int(crop.height()));
    QPixmap left = cachedPixmapFromFile(QStringLiteral(":/images/SplineGapLeft.png"));
    QPixmap right = cachedPixmapFromFile(QStringLiteral(":/images/SplineGapRight.png"));
    if (left.isNull() || right.isNull() || size.isEmpty())
        return;
    // Scaling yields new pixmaps, so the cached pictures keep their own size.
    left = left.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    right = right.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // One picture pixel is one millimetre, whatever picture the cache chose.
    left.setDevicePixelRatio(1.0);
    right.setDevicePixelRatio(1.0);
    const double middle = cover->size().width() / 2.0;
    const double top = std::trunc(crop.y());
    painter->save();
    painter->setOpacity(soft ? 0.2 : 1.0);
    painter->drawPixmap(QPointF(std::trunc(middle - groove - spine / 2.0), top), left);
    painter->drawPixmap(QPointF(std::trunc(middle + spine / 2.0), top), right);
    painter->restore();
}

// Shown only while editing the whole sheet, not in the preview or in thumbnails. The top bleed
// gives the band's width for all four edges.
void CoverSheetGraphics::paintEdgeWarning(QPainter* painter, bool soft) const
{
    const GraphicsScene* scene = graphicsScene();
    if (!scene || scene->paintContextType() != PaintContextEditor || scene->displayMode() != DisplayModeSheet
        || UserDefault::instance()->_previewDrawingMode())
        return;
    const QRectF bounds = boundingRect();
    const double band = coverSheet()->cropBox().y();
    const QString text = tr("Edge region will be bend!");
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(soft ? 3.0 : 5.0));
    const int flags = int(Qt::AlignHCenter | Qt::AlignVCenter);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setFont(font);
    painter->setPen(QPen(QBrush(QColor(QStringLiteral("#6B6B6B"))), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRectF top(0.0, 0.0, bounds.width(), band);
    painter->drawText(top, flags, text);
    painter->drawText(top.translated(0.0, bounds.height() - band), flags, text);
    // The side bands read upwards: the text turned a quarter left about each band's centre.
    const QRectF upright(-bounds.height() / 2.0, -band / 2.0, bounds.height(), band);
    for (const double centreX : {band / 2.0, bounds.width() - band / 2.0}) {
        painter->save();
        painter->translate(centreX, bounds.height() / 2.0);
        painter->rotate(-90.0);
        painter->drawText(upright, flags, text);
        painter->restore();
    }
    painter->restore();
}

void CoverSheetGraphics::paintCoating(QPainter* painter) const
{
    const GraphicsScene* scene = graphicsScene();
    // Thumbnails get the coating from the cover's own thumbnail step.
    if (!scene || scene->paintContextType() != PaintContextEditor)
        return;
    const CoverSheet* cover = coverSheet();
    const QString path = cover->coatingTexturePath();
    if (path.isEmpty())
        return;
    const QPixmap coating = cachedPixmapFromFile(path);
    if (coating.isNull())
        return;
    // The sheet view coats the bleed as well, other display modes just the crop box; the whole
    // texture is stretched to fit either.
    const QRectF target = scene->displayMode() == DisplayModeSheet ? boundingRect() : cover->cropBox();
    painter->save();
    // Multiplied, the texture lies over the design without hiding it.
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->drawPixmap(target, coating, QRectF(coating.rect()));
    painter->restore();
}
