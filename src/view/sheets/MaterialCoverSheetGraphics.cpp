/*
 * Turns a material cover's print page into a work sheet for the bindery. In the print context
 * paintBackground() covers the base class's background with white, then draws the crop outline,
 * centre ticks, a caption with the chosen materials and a box with a font label for each embossing
 * text. In other contexts the base class's background stays as it is. The pen, brush and font set
 * there carry over into paintEmbossingLabels(), which has to run before the painter is restored.
 */
#include "view/sheets/MaterialCoverSheetGraphics.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/project/Project.h"
#include "view/items/EmbossingTextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Cosmetic, so the line stays one device pixel wide at any print scale.
QPen outlinePen()
{
    QPen pen(QBrush(Qt::black), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

MaterialCoverSheetGraphics::MaterialCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : CoverSheetGraphics(sheet, scene, parent)
{
}

MaterialCoverSheetGraphics::~MaterialCoverSheetGraphics() = default;

MaterialCoverSheet* MaterialCoverSheetGraphics::materialCoverSheet() const
{
    return qobject_cast<MaterialCoverSheet*>(sheet());
}

// Without a project the ids are empty but the labels remain, so the caption keeps its form.
QString MaterialCoverSheetGraphics::productionCaption() const
{
    const Sheet* cover = sheet();
    const Project* project = cover ? cover->project() : nullptr;
    auto id = [project](const char* kind) {
        return project ? project->attribute(kind).text(AttributeValue::kIdKey) : QString();
    };
    const QString gap(19, QLatin1Char(' '));
    // The bindery reads these labels as they stand; they are not translated.
    return QStringLiteral("Material: ") + id(AttributeName::CoverMaterial) + gap + QStringLiteral("Vorsatzpapier: ")
           + id(AttributeName::Endleaf) + gap + QStringLiteral("Praegefarbe: ") + id(AttributeName::EmbossingColor);
}

void MaterialCoverSheetGraphics::paintBackground(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                 QWidget* widget)
{
    CoverSheetGraphics::paintBackground(painter, option, widget);
    const Sheet* cover = sheet();
    const GraphicsScene* scene = graphicsScene();
    if (!painter || !cover || !scene || scene->paintContextType() != PaintContextPrintPdf)
        return;
    const QRectF bounds = boundingRect();
    const QRectF crop = cover->cropBox();

    painter->save();
    painter->fillRect(bounds, Qt::white);
    QPainterPath ring;
    ring.addRect(bounds);
    ring.addRect(crop);
    painter->fillPath(ring, Qt::white);

    painter->setPen(outlinePen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(crop);
    // Short ticks mark the middle, pointing 5 units into the crop box. A crop at (10, 10) of 401
    // by 300 puts them at x = 210, from 10 to 15 at the top and from 310 to 305 at the bottom.
    const double centre = std::trunc(crop.x() + crop.width() / 2.0);
    painter->drawLine(QPointF(centre, std::trunc(crop.y())), QPointF(centre, std::trunc(crop.y() + 5.0)));
    painter->drawLine(QPointF(centre, std::trunc(crop.y() + crop.height())),
                      QPointF(centre, std::trunc(crop.y() + crop.height() - 5.0)));

    // Sixteen points on the printed sheet, whatever its scale.
    const double scale = painter->transform().m11();
    QFont font(QStringLiteral("Arial"));
    // A scale of 2 gives a size of 8. From a scale above 16 the division truncates to 0, which Qt
    // does not accept as a size, hence the lower limit of 1.
    font.setPointSize(qMax(1, scale > 0.0 ? int(16.0 / scale) : 16));
    painter->setFont(font);

    painter->fillRect(QRectF(0.0, 0.0, bounds.width(), crop.y()), QColor(QStringLiteral("#FFF9C7")));
    const int left = int(crop.x());
    // The corners of a QRect are inclusive, so rows 2 to 17 make a height of 16. TextDontClip lets
    // a longer or taller caption run past the rectangle instead of being cut.
    painter->drawText(QRect(QPoint(left, 2), QPoint(left + int(bounds.width()) - 1, 17)),
                      int(Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip), productionCaption());
    paintEmbossingLabels(painter);
    painter->restore();
}

// Relies on its caller having checked the sheet and the scene. Boxes come in scene coordinates and
// are drawn and compared with the crop box unconverted, so the sheet has to lie unscaled at the
// scene's origin.
void MaterialCoverSheetGraphics::paintEmbossingLabels(QPainter* painter) const
{
    Sheet* cover = sheet();
    GraphicsScene* scene = graphicsScene();
    const QRectF crop = cover->cropBox();
    // Measured with the painter's current font, so the caller has to set the font first.
    const QFontMetrics metrics(painter->font());
    const QList<EmbossingTextItem*> texts = cover->findChildren<EmbossingTextItem*>();
    for (EmbossingTextItem* text : texts) {
        QGraphicsItem* view = text->graphicsItem(scene);
        // A text that has no view in this scene gets neither box nor label.
        if (!view)
            continue;
        const QString label = text->embossingFont().text(AttributeValue::kIdKey);
        const QSize size = metrics.boundingRect(label).size();
        const QRectF box = view->sceneBoundingRect();
        painter->drawRect(box);
        const QPointF candidates[] = {QPointF(box.x() + box.width(), box.y()),
                                      QPointF(box.x() + box.width(), box.y() + box.height() + size.height()),
                                      QPointF(box.x(), box.y() + box.height() + size.height()),
                                      QPointF(box.x(), box.y() - size.height())};
        // A place is free when it lies wholly inside the crop box and meets no embossing text's
        // view, the label's own text included. Other items there do not count.
        auto isFree = [&](const QPointF& at) {
            const QRectF place(at, QSizeF(size));
            if (!crop.contains(place))
                return false;
            const QList<QGraphicsItem*> hits = scene->items(place, Qt::IntersectsItemShape);
            for (QGraphicsItem* hit : hits) {
                if (dynamic_cast<EmbossingTextItemGraphics*>(hit))
                    return false;
            }
            return true;
        };
        // A label that fits nowhere stands beside its box, even over another one.
        QPointF at = candidates[0];
        // The order is the preference: the first free place wins.
        for (const QPointF& candidate : candidates) {
            if (isFree(candidate)) {
                at = candidate;
                break;
            }
        }
        painter->drawText(at, label);
    }
}
