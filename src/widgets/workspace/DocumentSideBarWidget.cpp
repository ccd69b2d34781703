/*
 * Finds the navigators for the tab host: images and backgrounds come from the document manager,
 * details from the workspace. Each is looked up anew on every call and is null while the manager
 * or workspace does not exist.
 */
#include "widgets/workspace/DocumentSideBarWidget.h"

#include "controller/DocumentManager.h"
#include "widgets/workspace/DrawingProjectWidget.h"

DocumentSideBarWidget::DocumentSideBarWidget(DrawingProjectWidget* workspace, QWidget* parent)
    : ToolbarNavigationWidget(workspace, true, parent)
{
}

NavigationWidget* DocumentSideBarWidget::obtainImageNavigator() const
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->activeAlbumNavigator() : nullptr;
}

NavigationWidget* DocumentSideBarWidget::obtainDetailNavigator() const
{
    return workspace() ? workspace()->obtainDetailNavigator() : nullptr;
}

NavigationWidget* DocumentSideBarWidget::obtainBackgroundNavigator() const
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->activeBackgroundNavigator() : nullptr;
}
