#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>

// The overlay root with the previous and next sheet arrows of the single-sheet mode.
class SwitchPageDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit SwitchPageDisplayGraphics(GraphicsScene* scene);
    ~SwitchPageDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
};
