#pragma once

#include <QGraphicsPathItem>
#include <QPointer>

class GraphicsScene;
class ReferenceLine;
class SheetGraphics;

// One guide line over the current sheet: a wide invisible band to grab it by, with a one-pixel
// line through its middle. Dragging it starts a move drag of its line.
class ReferenceLineGraphics : public QGraphicsPathItem
{
public:
    static constexpr double kBandWidth = 10.0;
    static constexpr double kBandLength = 200000.0;

    ReferenceLineGraphics(ReferenceLine* line, GraphicsScene* scene, QGraphicsItem* parent);
    ~ReferenceLineGraphics() override;

    void setupShape();
    ReferenceLine* referenceLine() const { return mLine; }
    // True while this view's move drag runs: the view is still on the call stack then.
    bool isInMoveDrag() const { return mInMoveDrag; }

    QPointF calculateScenePos(SheetGraphics* sheetView) const;
    static QPointF calculateScenePos(ReferenceLine* line, SheetGraphics* sheetView);
    static QPointF calculateScenePos(double pos, bool horizontal, SheetGraphics* sheetView);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPointer<ReferenceLine> mLine;
    QPointer<GraphicsScene> mScene;
    bool mInMoveDrag = false;
};
