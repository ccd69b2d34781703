#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QList>
#include <QObject>
#include <QPointF>

class Sheet;

// The root of the overview: every sheet of the project as a preview in a grid.
class OverviewDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit OverviewDisplayGraphics(GraphicsScene* scene);
    ~OverviewDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;

    // The scene calls these as the project's sheet list changes; the previews come with their views.
    void createPreviewSheetGraphics(const QList<Sheet*>& sheets);
    void removePreviewSheetGraphics(const QList<Sheet*>& sheets);
    void refreshSheetIndices();

    // The index at which sheets dropped at the scene position would be inserted; -1 while the
    // grid has not been laid out.
    int moveSheetIndexForScenePos(const QPointF& scenePos) const;

Q_SIGNALS:
    void displaySheet(Sheet* s);
};
