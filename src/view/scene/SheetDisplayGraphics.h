#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>
#include <QPointer>

class SheetOrbit;

// The root of the single-sheet mode: it holds the orbit of the project's current sheet, fitted
// into the viewport.
class SheetDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    static constexpr double kViewportInsetX = 50.0;
    static constexpr double kViewportInsetY = 50.0;

    explicit SheetDisplayGraphics(GraphicsScene* scene);
    ~SheetDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
    // Forgets the held orbit without touching it; the scene is about to delete it.
    void clearOrbit();

    SheetOrbit* orbit() const;

private:
    QPointer<SheetOrbit> mOrbit;
};
