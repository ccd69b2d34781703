#pragma once

#include "view/actors/SceneActor.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QUrl>

class GraphicsScene;
class ImageItem;
class Item;
class ImageItemContentDragMimeData;
class ImageItemGraphics;
class ItemDragMimeData;
class QGraphicsSceneDragDropEvent;
class ReferenceLineMimeData;
class SheetDragMimeData;
class SheetGraphics;
class TextItemGraphics;

// The drop target of the editor scene. The scene has one for each automatic-layout state and
// shows the one that matches the project. Every drag event over the scene becomes one record of
// what is dragged, what lies under the cursor and what a drop there would do; the record drives
// the feedback outlines and whether the event is accepted.
class DragDropActor : public SceneActor
{
    Q_OBJECT

public:
    // Copied freely; the pointers are guarded because a drop may delete what they show.
    struct DragData {
        QPointer<GraphicsScene> scene;
        QPointer<SheetDragMimeData> sheetMimeData;
        int targetSheetIndex = -1;
        QPointF scenePos;
        QPointer<SheetGraphics> sheetGraphics;
        QPointF sheetPos;
        QPointer<ItemDragMimeData> itemMimeData;
        QPointer<ReferenceLineMimeData> referenceLineMimeData;
        bool referenceLineInside = false;
        double referenceLinePos = 0.0;
        QPointer<TextItemGraphics> targetTextGraphics;
        bool backgroundDrop = false;
        QPointer<ImageItemContentDragMimeData> imageContentMimeData;
        QList<QUrl> urls;
        QStringList imageIds;
        QPointer<ImageItemGraphics> targetImageGraphics;
        QList<QPointer<ImageItem>> imageItemsToAssign;
        QList<QPainterPath> highlightPaths;
        QList<QPainterPath> overlayPaths;
        bool autoLayout = false;

        void calculateHighlightPaths(const DragDropActor* actor);
        void calculateImageItemsToAssign();
        // 0 whole sheet, 1 left page, 2 right page, as the background positions count.
        int backgroundPosition(bool forImage) const;
        // Snaps referenceLinePos to the nearest magnetic line of its orientation; true if it did.
        bool adjustReferenceLinePosition(const DragDropActor* actor);
        // Whether the line would stay: inside the sheet along its axis, or an existing line moved.
        bool isReferenceLineValid(bool* inside, double* position) const;
        QPainterPath scaledPath(const QString& svgFile, const QRectF& rect, double scale) const;

    private:
        void addReferenceLinePaths(const DragDropActor* actor);
        void addPreviewModePaths(const DragDropActor* actor);
        QPainterPath symbolPath(const DragDropActor* actor, ImageItemGraphics* box) const;
    };

    DragDropActor(GraphicsScene* scene, bool autoLayout);
    ~DragDropActor() override;

    bool autoLayout() const { return mAutoLayout; }

    DragData dragData(QGraphicsSceneDragDropEvent* event) const;
    void updateDragData(const DragData& data);
    const DragData& currentDragData() const { return mDragData; }
    QList<QGraphicsItem*> feedbackItems() const { return mFeedbackItems; }
    // Whether a drag event with this record is taken.
    static bool acceptsDrag(const DragData& data);
    void dragLeaveFromScene();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // What a drop with the record does; dropEvent() picks one. Each returns whether the drop was
    // taken, and the model changes go through the undo stack.
    bool handleAutoLayout(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleReferenceLine(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleSheetMove(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleText(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleBackground(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleImageItemContentMove(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleImages(const DragData& data, QGraphicsSceneDragDropEvent* event);
    bool handleItems(const DragData& data, QGraphicsSceneDragDropEvent* event);

public Q_SLOTS:
    void onDragEnded();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // Through the workspace when it shows the project, else straight onto the sheet under the drop.
    bool addItemAt(Item* item, const DragData& data) const;
    // Reports the drop by display mode: the overview and the single-sheet mode have categories.
    void sendDisplayModeEvent(const QString& action, const QString& label = QString()) const;

    void handleDrag(QGraphicsSceneDragDropEvent* event);
    void clearFeedbackItems();

    bool mAutoLayout = false;
    DragData mDragData;
    QList<QGraphicsItem*> mFeedbackItems;
    QMetaObject::Connection mDragFinishedConnection;
};
