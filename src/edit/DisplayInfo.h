#pragma once

#include <QPointer>

class GraphicsScene;

// Whether the scene is there and is the editor's; every record below treats any other as absent.
bool _isValidScene(const GraphicsScene* scene);

// The display mode of the editor scene as one flag; 0 without an editor scene.
struct DisplayInfo {
    enum DisplayFlag : unsigned {
        OverviewDisplay = 1,
        SheetDisplay = 2,
        EffectDisplay = 4,
        FourthDisplay = 8
    };

    void refresh();

    unsigned flags = 0;
    QPointer<GraphicsScene> scene;
};
