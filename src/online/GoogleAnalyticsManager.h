#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class GAnalytics;

// The one place through which usage is reported; honours the user's consent.
class GoogleAnalyticsManager : public QObject
{
    Q_OBJECT
public:
    enum EventCategory {
        App = 0,
        Project = 1,
        Image = 2,
        Cart = 3,
        Text = 4,
        Wizard = 5,
        Detailview = 6,
        Overview = 7,
        SideBar = 8,
        Effect = 9
    };

    static GoogleAnalyticsManager* instance();

    // Reports one usage event; a negative value means no value. Nothing leaves the machine
    // without the user's consent.
    void sendEvent(const EventCategory& category, const QString& action, const QString& label, int value) const;
    QString categoryString(const EventCategory& category) const;
    // Reports that a screen was shown, under the same consent as the events.
    void sendScreenView(const QString& screen) const;

    // Re-reads the consent and applies a change.
    void refreshRights();
    bool isEnabled() const;
    // At shutdown: ends the session with a blocking send, then nothing is reported any more,
    // whatever the consent says.
    void cleanup();
    // The analytics client while consent is given (and while it winds down after a withdrawal).
    GAnalytics* tracker() const;

Q_SIGNALS:
    // Every event handed to sendEvent, whether or not it may leave the machine.
    void eventRecorded(GoogleAnalyticsManager::EventCategory category, QString action, QString label, int value);
    // Every screen handed to sendScreenView.
    void screenViewRecorded(QString screen);

private:
    GoogleAnalyticsManager();
    void createTracker(bool withUserId);

    bool mEnabled = false;
    QPointer<GAnalytics> mTracker;
    QString mTrackingId;
    bool mShutDown = false;
};
