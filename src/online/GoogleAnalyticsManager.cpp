/*
 * Passes usage reports on to an analytics client that exists only after consent was given. The
 * single instance reads the consent when it is made, and refreshRights later creates the client or
 * lets it wind down. Reports are signalled inside the program first and reach the client only
 * while reporting is enabled; after cleanup both stop for good.
 */
#include "online/GoogleAnalyticsManager.h"

#include "app/UserDefault.h"
#include "online/GAnalytics.h"
#include "platform/DeploymentSettings.h"

#include <QDebug>

namespace {

const QString kApplicationView = QStringLiteral("MainApplication");

} // namespace

GoogleAnalyticsManager::GoogleAnalyticsManager()
    : mEnabled(UserDefault::googleAnalyticsAllowed())
    , mTrackingId(DeploymentSettings::value(DeploymentSettings::AnalyticsTrackingIdKey))
{
    // Without consent no identity is read or made and nothing is sent.
    if (mEnabled)
        createTracker(true);
}

// Without the user id from UserDefault, the client keeps whatever id its own constructor found in
// the settings. The session start is queued before the first view, so it is sent first.
void GoogleAnalyticsManager::createTracker(bool withUserId)
{
    mTracker = new GAnalytics(mTrackingId, this);
    if (withUserId)
        mTracker->setUserID(UserDefault::googleAnalyticsUniqueId());
    mTracker->startSession();
    mTracker->sendAppView(kApplicationView);
}

GoogleAnalyticsManager* GoogleAnalyticsManager::instance()
{
    static GoogleAnalyticsManager* manager = new GoogleAnalyticsManager;
    return manager;
}

void GoogleAnalyticsManager::refreshRights()
{
    // After shutdown this is false whatever the consent says, so no client can be made again.
    const bool allowed = !mShutDown && UserDefault::googleAnalyticsAllowed();
    if (allowed == mEnabled)
        return;
    mEnabled = allowed;
    if (!allowed && mTracker) {
        // The hits made before the withdrawal and the session end still go out; then the client.
        GAnalytics* tracker = mTracker;
        // Cleared at once, so new reports no longer reach the old client and a renewed consent
        // makes a new one.
        mTracker.clear();
        // Connected before the session is ended, so no change is missed. deleteLater is needed
        // because the signal comes from inside the client's own code.
        connect(tracker, &GAnalytics::isSendingChanged, tracker, [tracker](bool sending) {
            if (!sending)
                tracker->deleteLater();
        });
        tracker->endSession(false);
        return;
    }
    if (allowed && !mTracker)
        createTracker(false);
}

GAnalytics* GoogleAnalyticsManager::tracker() const
{
    return mTracker.data();
}

bool GoogleAnalyticsManager::isEnabled() const
{
    return mEnabled;
}

void GoogleAnalyticsManager::cleanup()
{
    if (mTracker && mEnabled && !mShutDown)
        mTracker->endSession(true);
    mShutDown = true;
    mEnabled = false;
}

void GoogleAnalyticsManager::sendEvent(const EventCategory& category, const QString& action, const QString& label,
                                       int value) const
{
    if (mShutDown)
        return;
    // The method is const but the signal is not, hence the cast.
    Q_EMIT const_cast<GoogleAnalyticsManager*>(this)->eventRecorded(category, action, label, value);
    // A value of -1 becomes an invalid variant and is left out of the hit, while 0 is sent.
    if (mEnabled && mTracker)
        mTracker->sendEvent(categoryString(category), action, label, value < 0 ? QVariant() : QVariant(value));
}

void GoogleAnalyticsManager::sendScreenView(const QString& screen) const
{
    qInfo().noquote() << "screenname: " + screen;
    if (mShutDown)
        return;
    Q_EMIT const_cast<GoogleAnalyticsManager*>(this)->screenViewRecorded(screen);
    if (mEnabled && mTracker)
        mTracker->sendScreenView(screen);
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
    // Reached by a number outside the enumeration, cast to the type.
    return QStringLiteral("Uncategorized");
}
