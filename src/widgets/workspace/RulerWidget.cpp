/*
 * Paints one ruler strip and handles reference lines dragged out of and onto it. A paint maps the
 * current sheet's crop box into the strip, derives the pixels per millimetre from it, then picks
 * the label spacing, the subdivisions and the tick lengths in that order. The scale is kept in
 * mScale, which drawMeterText reads, so it has to be set before any label is drawn. A left press
 * hands over to DragManager to create a line, and a line dropped on a strip is removed from the
 * project.
 */
#include "widgets/workspace/RulerWidget.h"

#include "app/Utilities.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/Ruler.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

struct RulerLook {
    QColor background{48, 48, 48};
    QColor ticks{97, 97, 97};
    QColor labels{Qt::white};
    QFont font;
    RulerLook()
    {
        // DejaVu Sans stands in where the label face is not installed.
        font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
        font.setPointSizeF(_platformFontSize(8.0));
        font.setWeight(QFont::Light);
        font.setItalic(false);
    }
};

const RulerLook& look()
{
    // Built on the first call rather than at program start, because a QFont needs the application
    // object; the strips share this one instance.
    static const RulerLook shared;
    return shared;
}

QPen rulerPen(const QColor& color)
{
    // Width 0 makes a cosmetic pen, one pixel wide whatever transform the painter has.
    return QPen(QBrush(color), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

GraphicsScene* sceneOf(const Ruler* ruler)
{
    DrawingProjectWidget* workspace = ruler ? ruler->workspace() : nullptr;
    return workspace ? workspace->graphicsScene() : nullptr;
}

// The drag's reference-line data when it carries a line that exists; null otherwise.
ReferenceLine* draggedLine(const QMimeData* data)
{
    const auto* lineData = qobject_cast<const ReferenceLineMimeData*>(data);
    return lineData ? lineData->referenceLine() : nullptr;
}

} // namespace

RulerWidget::RulerWidget(Ruler* ruler, RulerType type, QWidget* parent)
    : QWidget(parent)
    , mRuler(ruler)
    , mType(type)
{
    hide();
    setMouseTracking(true);
    setAcceptDrops(true);
    // The corner meets both conditions and becomes a fixed 15 by 15 square; the other two types
    // stay free to stretch in one direction.
    if (type != RulerTypeVertical)
        setFixedHeight(kThickness);
    if (type != RulerTypeHorizontal)
        setFixedWidth(kThickness);
}

double RulerWidget::majorStep(double scale)
{
    // The negated comparison also refuses NaN, for which no candidate below would pass, so the
    // loop would never end.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return 0.0;
    // At 3 pixels per millimetre this is about 11.7, so 1, 2, 5 and 10 fail and 20 is returned:
    // labels 60 pixels apart.
    const double least = 35.0 / scale;
    // 1, 2, 5, 10, 20, 50, … on without end, so very small scales still get few labels.
    double decade = 1.0;
    while (true) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (factor * decade >= least)
                return factor * decade;
        }
        decade *= 10.0;
    }
}

int RulerWidget::subdivisions(double pixelsPerStep)
{
    // With labels at least 35 pixels apart, as majorStep places them, four parts are 8.75 pixels
    // or wider, five at least 8 and ten at least 5.
    if (pixelsPerStep < 40.0)
        return 4;
    if (pixelsPerStep < 50.0)
        return 5;
    return 10;
}

double RulerWidget::minorTickFraction(int parts, bool fiveStep, int i)
{
    constexpr double kLong = 1.0 / 3.0;
    constexpr double kShort = 0.2;
    switch (parts) {
    case 4:
        return i == 2 ? kLong : kShort;
    case 10:
        // With a step of 50 the ten parts are 5 mm each, so the even ticks fall on whole tens and
        // are the long ones; with 10 or 20 only the middle tick is.
        if (fiveStep)
            return i % 2 == 0 ? kLong : kShort;
        return i == 5 ? kLong : kShort;
    default:
        return kShort;
    }
}

QRect RulerWidget::mappedCropBoxRect(QRectF* cropBox) const
{
    GraphicsScene* scene = sceneOf(mRuler);
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    SheetGraphics* sheetView = scene ? scene->currentSheetGraphics() : nullptr;
    Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    // cropBox is left untouched here, so paintEvent's rectangle stays empty.
    if (!view || !sheet)
        return QRect();
    const QRectF crop = sheet->cropBox();
    if (cropBox)
        *cropBox = crop;
    // The strip and the viewport are separate widgets, so a point goes from sheet to scene to
    // viewport to screen and back into this widget, rounded to whole pixels.
    auto toRuler = [&](const QPointF& onSheet) {
        const QPoint inView = view->mapFromScene(sheetView->mapToScene(onSheet));
        return mapFromGlobal(view->viewport()->mapToGlobal(inView));
    };
    const QPoint topLeft = toRuler(crop.topLeft());
    const QPoint bottomRight = toRuler(crop.bottomRight());
    // Width and height are the distances between the mapped corners, so that the tick at the
    // crop box's far edge lands on that edge.
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())).normalized();
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    GraphicsScene* scene = sceneOf(mRuler);
    // While anything animates the rulers keep what they showed; the end repaints them.
    if ((scene && scene->isAnimationRunning()) || ApplicationClipboard::instance()->animationIsRunning())
        return;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), look().background);
    if (mType == RulerTypeCorner)
        return;

    painter.setPen(rulerPen(look().ticks));
    painter.setFont(look().font);

    QRectF crop;
    const QRect mapped = mappedCropBoxRect(&crop);
    // An empty crop box would put a zero under the divisions that give mScale.
    if (mapped.isEmpty() || crop.isEmpty())
        return;

    const bool horizontal = mType == RulerTypeHorizontal;
    const double length = horizontal ? crop.width() : crop.height();
    mScale = horizontal ? mapped.width() / crop.width() : mapped.height() / crop.height();
    // The origin moves to the crop box's edge, so 0 mm sits there and a position is just
    // millimetres times mScale.
    if (horizontal)
        painter.translate(mapped.left(), 0);
    else
        painter.translate(0, mapped.top());

    const double step = majorStep(mScale);
    if (!(step > 0.0))
        return;
    // Takes off the power of ten: 50 gives 5, 20 gives 2. The small addend keeps a logarithm just
    // short of a whole number from landing one decade too low.
    const double leading = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const bool fiveStep = std::abs(leading - 5.0) < 1e-6;
    const int parts = subdivisions(mScale * step);
    const double breadth = kThickness;

    // Counted in whole steps, so the positions do not drift by repeated addition.
    const qint64 count = qint64(std::floor(length / step + 1e-9));
    // The last step is included: 210 mm at a step of 20 gives a count of 10, so the labels run
    // from 0 to 200.
    for (qint64 n = 0; n <= count; ++n) {
        const double v = double(n) * step;
        const double at = v * mScale;
        if (horizontal)
            painter.drawLine(QPointF(at, breadth), QPointF(at, 0.0));
        else
            painter.drawLine(QPointF(breadth, at), QPointF(0.0, at));
        // Steps are whole millimetres, 1 at the least, so the cast drops no fraction.
        drawMeterText(&painter, v, int(v));
        for (int i = 1; i < parts; ++i) {
            const double minor = (v + i * step / parts) * mScale;
            // Ticks start at the edge at 15 and reach inwards: a long one to 10, a short one to
            // 12, while labelled lines go to 0.
            const double reach = breadth * (1.0 - minorTickFraction(parts, fiveStep, i));
            if (horizontal)
                painter.drawLine(QPointF(minor, breadth), QPointF(minor, reach));
            else
                painter.drawLine(QPointF(breadth, minor), QPointF(reach, minor));
        }
    }
}

void RulerWidget::drawMeterText(QPainter* painter, double value, int label) const
{
    const double pos = value * mScale;
    // Neither the label pen nor the rotation may carry over to the ticks drawn after this label.
    painter->save();
    painter->setPen(rulerPen(look().labels));
    const QString text = QString::number(label);
    const int flags = Qt::AlignCenter;
    const QRectF bounds = painter->boundingRect(QRectF(), flags, text);
    if (mType == RulerTypeVertical) {
        // Turned to run along the ruler, read from below, starting just under its mark: a number
        // of several digits stays one word.
        painter->translate(-1.0, pos);
        painter->rotate(-90.0);
        // After the turn x runs up the strip, so negative x lies below the mark: a text 18 pixels
        // wide covers pos + 1 to pos + 19.
        painter->drawText(QRectF(QPointF(-bounds.width() - 1.0, 0.0), bounds.size()), flags, text);
    } else {
        painter->drawText(QRectF(QPointF(pos + 1.0, -1.0), bounds.size()), flags, text);
    }
    painter->restore();
}

void RulerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mType == RulerTypeCorner) {
        QWidget::mousePressEvent(event);
        return;
    }
    DragManager::instance()->startCreateReferenceLine(mType == RulerTypeHorizontal, this);
}

// Shared by enter and move events. Qt delivers a drop only where the preceding move was accepted,
// which keeps drags without a line out of dropEvent.
void RulerWidget::acceptLineDrag(QDropEvent* event) const
{
    if (draggedLine(event->mimeData())) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void RulerWidget::dragEnterEvent(QDragEnterEvent* event)
{
    acceptLineDrag(event);
}

void RulerWidget::dragMoveEvent(QDragMoveEvent* event)
{
    acceptLineDrag(event);
}

void RulerWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void RulerWidget::dropEvent(QDropEvent* event)
{
    ReferenceLine* line = draggedLine(event->mimeData());
    DrawingProjectWidget* workspace = mRuler ? mRuler->workspace() : nullptr;
    Project* project = workspace ? workspace->project() : nullptr;
    if (line && project) {
        project->removeReferenceLine(line);
        // The project only unlists the line; the drag still holds it until the drop returns.
        line->deleteLater();
    }
    event->setDropAction(Qt::LinkAction);
    event->accept();
}
