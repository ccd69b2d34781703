#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>

// The root of the image-effect editing mode.
class EffectDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit EffectDisplayGraphics(GraphicsScene* scene);
    ~EffectDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
};
