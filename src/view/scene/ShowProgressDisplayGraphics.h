#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>

// The overlay root shown while a long-running project process works.
class ShowProgressDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit ShowProgressDisplayGraphics(GraphicsScene* scene);
    ~ShowProgressDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
};
