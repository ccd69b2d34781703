/*
 * Rebuilds a workspace snapshot in one pass: the widget's parts come first, because the display,
 * selection and editing records are then all refreshed against the scene just read.
 */
#include "edit/DrawingProjectWidgetInfo.h"

#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"

void DrawingProjectWidgetInfo::clear()
{
    toolBar = nullptr;
    project = nullptr;
    scene = nullptr;
    overview = nullptr;
}

void DrawingProjectWidgetInfo::refresh()
{
    clear();
    if (!widget)
        return;
    toolBar = widget->toolBar();
    project = widget->project();
    scene = widget->graphicsScene();
    overview = scene ? scene->overviewDisplayGraphics() : nullptr;

    display = DisplayInfo();
    display.scene = scene;
    display.refresh();

    clipboard = ApplicationClipboard::instance();
    clipboard->refresh();

    // Filled in a local and then copied over, so the refresh does not start from the previous
    // selection's state.
    SelectionInfo freshSelection(scene);
    freshSelection.refresh();
    selection = freshSelection;

    EditingInfo freshEditing;
    freshEditing.scene = scene;
    freshEditing.refresh();
    editing = freshEditing;
}
