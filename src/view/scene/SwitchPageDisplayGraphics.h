#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>

class SwitchPageGraphicsItem;

// The overlay root with the previous and next sheet arrows of the single-sheet mode, kept at the
// edges of whatever part of the scene is visible.
class SwitchPageDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit SwitchPageDisplayGraphics(GraphicsScene* scene);
    ~SwitchPageDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
    // Only the strips take hits: the root spans the whole visible area above every item.
    QPainterPath shape() const override;

    SwitchPageGraphicsItem* nextSheetItem() const { return mNext; }
    SwitchPageGraphicsItem* previousSheetItem() const { return mPrevious; }
    // The strips' places in the scene, whether they are shown or not.
    QRectF nextSheetSceneRect() const;
    QRectF previousSheetSceneRect() const;

private Q_SLOTS:
    void onVisibleAreaChanged();

private:
    SwitchPageGraphicsItem* mNext = nullptr;
    SwitchPageGraphicsItem* mPrevious = nullptr;
};
