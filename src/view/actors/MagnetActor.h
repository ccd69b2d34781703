#pragma once

#include "app/DataTypes.h"
#include "view/actors/SheetActor.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>

class MagnetDefinition;
class QTimer;

// Draws over its sheet the snap lines hit while an item of the sheet is moved or resized and, in
// grid snapping mode, the cells of the sheet's magnetic grid: while a change runs, for a moment
// after the grid or the snapping settings change, or always when the user asked for it.
class MagnetActor : public SheetActor
{
    Q_OBJECT

public:
    MagnetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~MagnetActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The current snap result of a geometry change; null when the change ends. What is needed is
    // copied: the definition belongs to the change.
    void setMagnetDefinition(MagnetDefinition* definition);
    // The lines drawn now, in the sheet view's coordinates: none, the first snap's, or both.
    QList<QLineF> snapLines() const;

    // The grid cells wholly inside rect; without a rect, inside the part's area and its bleed.
    QPainterPath painterPathForPosition(DataTypes::BackgroundPosition position, QRectF rect) const;
    QPainterPath leftGridPath() const { return mLeftGridPath; }
    QPainterPath rightGridPath() const { return mRightGridPath; }
    bool isGridTemporarilyShown() const { return mGridTemporarilyShown; }

private Q_SLOTS:
    void onMagnetsChanged();
    void onTimerTimeout();

private:
    void paintPath(QPainter* painter, const QPainterPath& path, DataTypes::BackgroundPosition position,
                   double deviceScale, bool showGrid) const;
    QTimer* hideTimer();

    QPainterPath mLeftGridPath;
    QPainterPath mRightGridPath;
    bool mHasFirstLine = false;
    bool mHasSecondLine = false;
    QLineF mFirstLine;
    QLineF mSecondLine;
    bool mGridTemporarilyShown = false;
    QTimer* mHideTimer = nullptr;
    bool mGridAlwaysOn = false;
};
