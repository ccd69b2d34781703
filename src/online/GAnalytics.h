/*
 * Declares a client usable from QML as well as C++, with its settings as properties and its
 * reporting calls as slots. The reporting slots build a hit and append it to a queue in the
 * private object, whose timer does the sending, so the thread needs a running event loop. A
 * tracking id should be set before the first hit, as each hit takes a copy of it when it is built.
 */
#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDataStream;

// The usage-analytics client: screen views, events, exceptions and session hits queued with
// their time and posted one at a time to the collect endpoint. A failed hit is kept and tried
// again at the next tick; one older than four hours is dropped at its turn.
class GAnalytics : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString trackingID READ trackingID WRITE setTrackingID NOTIFY trackingIDChanged)
    Q_PROPERTY(int sendInterval READ sendInterval WRITE setSendInterval NOTIFY sendIntervalChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)

public:
    // The numbers are compared, so they must keep ascending: a message is written when its level
    // is at least the one set.
    enum LogLevel { Debug = 0, Info = 1, Error = 2, None = 3 };
    Q_ENUM(LogLevel)

    static constexpr qint64 kMaxHitAgeMs = 14400001;

    explicit GAnalytics(QObject *parent = nullptr);
    // Sets the tracking id before any hit can be made.
    explicit GAnalytics(const QString &trackingId, QObject *parent = nullptr);
    ~GAnalytics() override;

    LogLevel logLevel() const;
    void setLogLevel(LogLevel level);
    QString viewportSize() const;
    void setViewportSize(const QString &size);
    QString language() const;
    void setLanguage(const QString &language);
    QString trackingID() const;
    void setTrackingID(const QString &trackingId);
    int sendInterval() const;
    void setSendInterval(int milliseconds);
    bool isSending() const;
    void setUserID(const QString &userId);
    // Hits waiting, head first.
    int queuedHitCount() const;

    // Called by the QML engine before it sets the properties; takes over the engine's network
    // manager if there is one.
    void classBegin() override;
    void componentComplete() override;

    // The collect endpoint; tests point it at a server of their own.
    static QString collectUrl();

Q_SIGNALS:
    void logLevelChanged();
    void viewportSizeChanged();
    void languageChanged();
    void trackingIDChanged();
    void sendIntervalChanged();
    // Goes to false after a failed post too, so it doesn't prove that the queue is empty;
    // queuedHitCount tells that.
    void isSendingChanged(bool isSending);

public Q_SLOTS:
    void sendScreenView(const QString &screenName, const QVariantMap &customValues);
    void sendScreenView(const QString &screenName);
    void sendAppView(const QString &screenName, const QVariantMap &customValues);
    void sendAppView(const QString &screenName);
    void sendEvent(const QString &category, const QString &action, const QString &label, const QVariant &value,
                   const QVariantMap &customValues);
    void sendEvent(const QString &category, const QString &action, const QString &label, const QVariant &value);
    void sendEvent(const QString &category, const QString &action, const QString &label);
    void sendEvent(const QString &category, const QString &action);
    void sendException(const QString &exceptionDescription, bool exceptionFatal, const QVariantMap &customValues);
    void sendException(const QString &exceptionDescription, bool exceptionFatal);
    void sendException(const QString &exceptionDescription);
    void startSession();
    // Queues the closing event and asks for a send right away; with doSync the post blocks the
    // caller.
    void endSession(bool doSync);
    void endSession();

private:
    class Private;
    // Deleted by QObject as a child of this object.
    Private *d = nullptr;

    // The stream operators work on the private queue directly, hence friends.
    friend QDataStream &operator<<(QDataStream &out, const GAnalytics &analytics);
    friend QDataStream &operator>>(QDataStream &in, GAnalytics &analytics);
};

QDataStream &operator<<(QDataStream &out, const GAnalytics &analytics);
QDataStream &operator>>(QDataStream &in, GAnalytics &analytics);
