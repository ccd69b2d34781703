#pragma once

// For tests of the Details column in the real main window: the boxes to click on a sheet of their
// own, and the workspace's Details page beside its view, where the side bar's tab shows it.

#include "edit/AddItemsSupport.h"
#include "widgets/toolkit/NavigationWidget.h"

// Empties the workspace's third sheet, puts the items on it (the sheet owns them from then on)
// and shows it alone at full size, with an empty undo stack.
inline Sheet* showItemsAlone(AddWorkspace& workspace, const QList<Item*>& items)
{
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.project->lockUndoStack();
    for (Item* item : items)
        sheet->currentLayer()->appendItem(item);
    workspace.project->unlockUndoStack();
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    workspace.undo()->clear();
    return sheet;
}

// The view at the left of the main window, the Details page at its right; whether the window
// became the active one.
inline bool placeDetailsBeside(AddWorkspace& workspace)
{
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    workspace.widget->setGeometry(0, 0, 980, 900);
    NavigationWidget* details = workspace.widget->obtainDetailNavigator();
    details->setParent(mainWindow);
    details->setGeometry(990, 0, 310, 900);
    details->show();
    mainWindow->activateWindow();
    return QTest::qWaitForWindowActive(mainWindow);
}
