/*
 * Turns the editor scene's display mode into one bit, so mode 2 gives 4; modes outside 0 to 3
 * leave 0.
 */
#include "edit/DisplayInfo.h"

#include "view/scene/GraphicsScene.h"

bool _isValidScene(const GraphicsScene* scene)
{
    return scene && scene->paintContextType() == PaintContextEditor;
}

void DisplayInfo::refresh()
{
    flags = 0;
    if (!_isValidScene(scene))
        return;
    const int mode = int(scene->displayMode());
    if (mode >= 0 && mode <= 3)
        flags = 1u << unsigned(mode);
}
