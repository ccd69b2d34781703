#include "online/GoogleAnalyticsManager.h"

#include "app/UserDefault.h"

GoogleAnalyticsManager::GoogleAnalyticsManager()
    : mEnabled(UserDefault::googleAnalyticsAllowed())
{
}

GoogleAnalyticsManager* GoogleAnalyticsManager::instance()
{
    static GoogleAnalyticsManager* manager = new GoogleAnalyticsManager;
    return manager;
}

void GoogleAnalyticsManager::refreshRights()
{
    const bool allowed = UserDefault::googleAnalyticsAllowed();
    if (allowed == mEnabled)
        return;
    mEnabled = allowed;
}

bool GoogleAnalyticsManager::isEnabled() const
{
    return mEnabled;
}
