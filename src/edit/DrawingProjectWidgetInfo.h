#pragma once

#include "edit/DisplayInfo.h"
#include "edit/EditingInfo.h"
#include "edit/SelectionInfo.h"

#include <QPointer>

class ApplicationClipboard;
class DrawingProjectWidget;
class GraphicsScene;
class OverviewDisplayGraphics;
class Project;
class ToolBar;

// The snapshot of one project workspace that edit commands and panels decide from. A value
// that owns nothing and is made afresh for every decision.
struct DrawingProjectWidgetInfo {
    // Forgets what was taken from the widget; the records below stay.
    void clear();
    // Takes everything anew from the widget; without one only the widget's parts are cleared.
    void refresh();

    QPointer<DrawingProjectWidget> widget;
    QPointer<ToolBar> toolBar;
    QPointer<Project> project;
    QPointer<GraphicsScene> scene;
    QPointer<OverviewDisplayGraphics> overview;
    DisplayInfo display;
    ApplicationClipboard* clipboard = nullptr;
    SelectionInfo selection;
    EditingInfo editing;
};
