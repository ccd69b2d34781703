#include "view/dragdrop/DragDropActor.h"

#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QGraphicsSceneDragDropEvent>

DragDropActor::DragDropActor(GraphicsScene* scene, bool autoLayout)
    : SceneActor(scene)
    , mAutoLayout(autoLayout)
{
    setAcceptDrops(true);
}

DragDropActor::~DragDropActor() = default;

bool DragDropActor::acceptsReferenceLineMove(QGraphicsSceneDragDropEvent* event) const
{
    const auto* data = qobject_cast<const ReferenceLineMimeData*>(event->mimeData());
    GraphicsScene* scene = graphicsScene();
    return data && data->referenceLine() && scene && scene->displayMode() == DisplayModeSheet
           && scene->currentSheetGraphics();
}

void DragDropActor::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!acceptsReferenceLineMove(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DragDropActor::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    dragEnterEvent(event);
}

void DragDropActor::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!acceptsReferenceLineMove(event)) {
        event->ignore();
        return;
    }
    const auto* data = qobject_cast<const ReferenceLineMimeData*>(event->mimeData());
    ReferenceLine* line = data->referenceLine();
    GraphicsScene* scene = graphicsScene();
    SheetGraphics* sheetView = scene->currentSheetGraphics();
    Sheet* sheet = sheetView->sheet();
    Project* project = scene->project();
    DragManager::instance()->clearDrag();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (!sheet || !project)
        return;
    // Along the line's axis only: a horizontal line keeps to the sheet's height.
    const QPointF sheetPos = sheetView->mapFromScene(event->scenePos());
    const QRectF bounds = sheet->boundingRect();
    const bool horizontal = line->isHorizontal();
    const double coordinate = horizontal ? sheetPos.y() : sheetPos.x();
    const double low = horizontal ? bounds.top() : bounds.left();
    const double high = horizontal ? bounds.top() + bounds.height() : bounds.left() + bounds.width();
    if (coordinate >= low && coordinate <= high) {
        line->setPos(coordinate);
        return;
    }
    // Dragged off the sheet: the line goes. The project only unlists it, so it is ours to delete.
    project->removeReferenceLine(line);
    line->deleteLater();
}
