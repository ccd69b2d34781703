#include "online/GoogleAnalyticsManager.h"

#include "app/UserDefault.h"

#include <QDebug>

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
    const bool allowed = !mShutDown && UserDefault::googleAnalyticsAllowed();
    if (allowed == mEnabled)
        return;
    mEnabled = allowed;
}

bool GoogleAnalyticsManager::isEnabled() const
{
    return mEnabled;
}

void GoogleAnalyticsManager::cleanup()
{
    mShutDown = true;
    mEnabled = false;
}

void GoogleAnalyticsManager::sendEvent(const EventCategory& category, const QString& action, const QString& label,
                                       int value) const
{
    if (mShutDown)
        return;
    // No analytics client exists yet, so an event is only noted in the debug log.
    qDebug().noquote() << "analytics event:" << categoryString(category) << action << label << value
                       << (mEnabled ? "(allowed)" : "(not allowed)");
    Q_EMIT const_cast<GoogleAnalyticsManager*>(this)->eventRecorded(category, action, label, value);
}

void GoogleAnalyticsManager::sendScreenView(const QString& screen) const
{
    if (mShutDown)
        return;
    qDebug().noquote() << "analytics screen view:" << screen << (mEnabled ? "(allowed)" : "(not allowed)");
    Q_EMIT const_cast<GoogleAnalyticsManager*>(this)->screenViewRecorded(screen);
}

QString GoogleAnalyticsManager::categoryString(const EventCategory& category) const
{
    switch (category) {
    case App:
        return QStringLiteral("App");
    case Project:
        return QStringLiteral("Project");
    case Image:
        return QStringLiteral("Image");
    case Cart:
        return QStringLiteral("Cart");
    case Text:
        return QStringLiteral("Text");
    case Wizard:
        return QStringLiteral("Wizard");
    case Detailview:
        return QStringLiteral("Detailview");
    case Overview:
        return QStringLiteral("Overview");
    case SideBar:
        return QStringLiteral("SideBar");
    case Effect:
        return QStringLiteral("Effect");
    }
    return QStringLiteral("Uncategorized");
}
