#pragma once

#include "view/actors/SheetActor.h"

#include <QLineF>
#include <QList>

class MagnetDefinition;

// Draws over its sheet the snap lines hit while an item of the sheet is moved or resized.
class MagnetActor : public SheetActor
{
    Q_OBJECT

public:
    MagnetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~MagnetActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The current snap result of a geometry change; null when the change ends. Only the lines
    // are copied: the definition belongs to the change.
    void setMagnetDefinition(MagnetDefinition* definition);
    // The lines drawn now, in the sheet view's coordinates: none, the first snap's, or both.
    QList<QLineF> snapLines() const;

private:
    bool mHasFirstLine = false;
    bool mHasSecondLine = false;
    QLineF mFirstLine;
    QLineF mSecondLine;
};
