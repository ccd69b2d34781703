#pragma once

#include "view/scene/DisplayMode.h"
#include "view/scene/PaintContextType.h"

#include <QGraphicsScene>

// The scene in which sheets and items are shown. A scene of any context but the editor's is an
// off-screen render scene holding only the views being painted.
class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    GraphicsScene(PaintContextType type, QObject* parent = nullptr);
    ~GraphicsScene() override;

    PaintContextType paintContextType() const { return mPaintContextType; }
    DisplayMode displayMode() const { return mDisplayMode; }
    // Whether item views skip their effects (stencils, shadows) for now. Nothing in the scene
    // asks for that yet.
    bool isItemEffectPaintingDisabled() const { return false; }

private:
    PaintContextType mPaintContextType;
    DisplayMode mDisplayMode = DisplayModeOverview;
};
