/*
 * Shows how a canvas print folds round its frame. The project's frame thickness and the sheet's
 * bleed together give the frame's edge, which both shape() and paintLookAndFeel() use: the first
 * cuts a square of that size from each corner, the second draws the edge as a rectangle. When the
 * bleed is shown, labels are added in the border bands inside the crop box and, for a printed back
 * side, in the bleed outside it.
 */
#include "view/sheets/CanvasSheetGraphics.h"

#include "app/ApplicationDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace {

// Draws text into (0, 0, size) after moving the origin to origin and turning by angle. Text
// taller than its band is drawn smaller: it would spill over the neighbouring band's label.
void drawTurned(QPainter* painter, const QPointF& origin, double angle, const QSizeF& size, const QString& text,
                const QTextOption& option)
{
    // The rectangle is divided by the same factor that shrinks the painter, so it still fills the
    // band. Text 10 high in a band of 200 by 5 gives factor 0.5 and a rectangle of 400 by 10,
    // which comes out as 200 by 5 again.
    painter->save();
    painter->translate(origin);
    if (angle != 0.0)
        painter->rotate(angle);
    const double height = QFontMetricsF(painter->font(), painter->device()).height();
    const double factor = height > size.height() && size.height() > 0.0 ? size.height() / height : 1.0;
    painter->scale(factor, factor);
    painter->drawText(QRectF(QPointF(0.0, 0.0), size / factor), text, option);
    painter->restore();
}

} // namespace

CanvasSheetGraphics::CanvasSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

CanvasSheetGraphics::~CanvasSheetGraphics() = default;

// The attribute is stored as text and has to be a bare number: "20" gives 20, while "20 mm" does
// not parse and counts as 0.
double CanvasSheetGraphics::frameThickness() const
{
    const Project* project = sheet() ? sheet()->project() : nullptr;
    if (!project)
        return 0.0;
    bool ok = false;
    const double thickness =
        project->attribute(AttributeName::FrameThickness).text(AttributeValue::kFrameWidthKey).toDouble(&ok);
    return ok ? thickness : 0.0;
}

bool CanvasSheetGraphics::hasBackSide() const
{
    const Project* project = sheet() ? sheet()->project() : nullptr;
    return project && project->attribute(AttributeName::CanvasBackSide).hasBackSide();
}

// Takes the left bleed for all sides: a thickness of 20 and a bleed of 3 give 23.
double CanvasSheetGraphics::frameEdge() const
{
    return sheet() ? frameThickness() + sheet()->cropBox().x() : 0.0;
}

// The print file keeps the full outline, corners included.
QPainterPath CanvasSheetGraphics::shape() const
{
    QPainterPath path = SheetGraphics::shape();
    const GraphicsScene* scene = graphicsScene();
    if (!scene || scene->paintContextType() == PaintContextPrintPdf || !sheet())
        return path;
    const double s = frameEdge();
    if (!(s > 0.0))
        return path;
    const QRectF bounds = boundingRect();
    QPainterPath corners;
    corners.addRect(QRectF(bounds.left(), bounds.top(), s, s));
    corners.addRect(QRectF(bounds.right() - s, bounds.top(), s, s));
    corners.addRect(QRectF(bounds.left(), bounds.bottom() - s, s, s));
    corners.addRect(QRectF(bounds.right() - s, bounds.bottom() - s, s, s));
    return path.subtracted(corners);
}

void CanvasSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    if (!painter || !sheet())
        return;
    const QRectF bounds = boundingRect();
    const QRectF crop = sheet()->cropBox();
    const double t = frameThickness();
    const double s = t + crop.x();

    painter->save();
    // This pen also colours the labels below, since text is drawn with the current pen.
    painter->setPen(ApplicationDefault::cropBoxBleedPen());
    painter->setBrush(Qt::NoBrush);
    // Placed from (0, 0) with only the size taken from the bounds, so the bounding rectangle has
    // to start at the origin. Bounds of 306 by 206 with s = 23 give a rectangle of 260 by 160.
    painter->drawRect(QRectF(s, s, bounds.width() - 2.0 * s, bounds.height() - 2.0 * s));

    if (shouldPaintCropBoxBleed()) {
        QTextOption textOption(Qt::AlignHCenter | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        const QString label = QCoreApplication::translate("CanvasSheetGraphics", "%1mm Canvas Border Frame")
                                  .arg(int(t));
        drawTurned(painter, crop.topLeft(), 0.0, QSizeF(crop.width(), t), label, textOption);
        drawTurned(painter, QPointF(crop.x(), crop.bottom() - t), 0.0, QSizeF(crop.width(), t), label, textOption);
        // Turned by -90 about the lower left corner, the text runs upwards and its band extends to
        // the right; turned by 90 about the upper right corner, it runs downwards and the band
        // extends to the left. Both bands thus stay inside the crop box.
        drawTurned(painter, crop.bottomLeft(), -90.0, QSizeF(crop.height(), t), label, textOption);
        drawTurned(painter, crop.topRight(), 90.0, QSizeF(crop.height(), t), label, textOption);

        if (hasBackSide()) {
            const QString back = QCoreApplication::translate("CanvasSheetGraphics", "Back Side");
            // The top bleed serves as the band's width on all four sides. The side labels start
            // from the sheet's outer edges, so they fill the bleed and end at the crop box.
            const double band = crop.y();
            drawTurned(painter, QPointF(crop.x(), 0.0), 0.0, QSizeF(crop.width(), band), back, textOption);
            drawTurned(painter, QPointF(crop.x(), crop.bottom()), 0.0, QSizeF(crop.width(), band), back, textOption);
            drawTurned(painter, QPointF(0.0, crop.bottom()), -90.0, QSizeF(crop.height(), band), back, textOption);
            drawTurned(painter, QPointF(bounds.width(), crop.y()), 90.0, QSizeF(crop.height(), band), back,
                       textOption);
        }
    }
    painter->restore();
}
