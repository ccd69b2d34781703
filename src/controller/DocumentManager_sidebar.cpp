/*
 * Looks up the album and background navigators under the open ThemePack when there is one,
 * otherwise under the active project.
 */
#include "controller/DocumentManager.h"

#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"

NavigationWidget *DocumentManager::activeAlbumNavigator() const
{
    return mAlbumNavigators.value(mThemePack ? static_cast<Document *>(mThemePack) : activeProject());
}

NavigationWidget *DocumentManager::activeBackgroundNavigator() const
{
    return mDesignNavigators.value(mThemePack ? static_cast<Document *>(mThemePack) : activeProject());
}
