#include "view/items/EmbossingTextItemGraphics.h"

#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "view/scene/GraphicsScene.h"

#include <QTransform>

EmbossingTextItemGraphics::EmbossingTextItemGraphics(EmbossingTextItem* item, GraphicsScene* scene,
                                                     QGraphicsItem* parent)
    : InputValidatingTextItemGraphics(item, scene, parent)
{
}

EmbossingTextItemGraphics::~EmbossingTextItemGraphics() = default;

EmbossingTextItem* EmbossingTextItemGraphics::embossingTextItem() const
{
    return qobject_cast<EmbossingTextItem*>(textItem());
}

void EmbossingTextItemGraphics::checkItemIsOutstanding()
{
    EmbossingTextItem* item = embossingTextItem();
    const auto* cover = item ? qobject_cast<const MaterialCoverSheet*>(item->sheet()) : nullptr;
    if (!cover)
        return;
    bool outstanding = false;
    const QRectF own = idealTextRect();
    // A text on the spine, or no text at all, stands nowhere wrong.
    if (!item->isOnSpine() && !own.isNull()) {
        QTransform toSheet;
        const QPointF position = item->absolutePosition();
        toSheet.translate(position.x(), position.y());
        toSheet.rotate(item->rotation());
        const QRectF text = toSheet.mapRect(own);
        outstanding = true;
        for (const QRectF& allowed : cover->allowedEmbossingRects()) {
            if (allowed.contains(text)) {
                outstanding = false;
                break;
            }
        }
    }
    item->setIsOutstanding(outstanding);
}

void EmbossingTextItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    InputValidatingTextItemGraphics::paint(painter, option, widget);
    const GraphicsScene* scene = graphicsScene();
    if (scene && scene->paintContextType() == PaintContextEditor)
        checkItemIsOutstanding();
}
