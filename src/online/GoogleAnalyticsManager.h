#pragma once

#include <QObject>

// The one place through which usage is reported; honours the user's consent.
class GoogleAnalyticsManager : public QObject
{
    Q_OBJECT
public:
    static GoogleAnalyticsManager* instance();

    // Re-reads the consent and applies a change.
    void refreshRights();
    bool isEnabled() const;

private:
    GoogleAnalyticsManager();

    bool mEnabled = false;
};
