#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class CartItem;
class QNetworkAccessManager;

// Client of the shop's e-commerce API. Every user makes its own instance; they share only the
// stored bearer token. The ...Sync operations block and run only on job threads.
class PrestaHandler : public QObject
{
    Q_OBJECT
public:
    explicit PrestaHandler(QObject* parent = nullptr);
    ~PrestaHandler() override;

    // Guards the stored bearer token; held only for each single read or write of it.
    static QRecursiveMutex* accessLock();

    // url with the query item utm_source=folvane after its own items.
    static QString addUtmSourceFolvaneToUrlString(const QString& url);

    // Where API requests go instead of the deployment's host (empty: the deployment's). The base
    // ends in "/pbxapi/folvane/", so the signed path stays the same.
    static void setApiBase(const QString& base);
    static QString apiBase();

    // Asks the update server for a maintenance notice; checkMaintenanceFinished follows.
    void checkMaintenance();

    bool createTokenSync();
    QNetworkRequest createAuthorizedNetworkrequest(const QString& url) const;
    QVariantMap getUploadInfosSync(const QString& projectId, const QString& checksum, qint64 size, bool isThumbnail,
                                   const QString& name, bool isRetry);
    bool markFileAsUploadedSync(const QString& projectId, const QString& fileId, bool isThumbnail, bool isRetry);

    // Cart synchronisation on a thread of its own; commitOrderFinished follows.
    void commitOrder();
    // Drops the items the shop reports ordered; checkCartItemsFinished follows.
    void checkCartItems();
    // Validates nothing: validateOrderFinished(true, false, "") inside the call.
    void validateOrder();

    // Wire forms, shared with the tests.
    static QString sessionDateText(const QDateTime& time);
    static QByteArray textToSign(const QString& dateText);
    static QByteArray sessionSignature(const QString& dateText, const QByteArray& key);
    static QByteArray sessionAuthorization(const QString& dateText, const QByteArray& key, const QByteArray& keyId);
    static QByteArray jsonBody(const QVariant& value);
    static bool truthValue(const QVariant& value);
    static QString textValue(const QVariant& value);
    // An id from a reply as one path segment.
    static QString pathSegment(const QString& id);

Q_SIGNALS:
    void checkMaintenanceFinished(bool isMaintenanceActive, QString message);
    void validateOrderFinished(bool success, bool showError, QString error);
    void commitOrderFinished(bool success, bool showError, QString error);
    void commitOrderStatusChanged(QString status);
    void checkCartItemsFinished(bool success, bool showError);

private Q_SLOTS:
    void onReplyFinished(QNetworkReply* r);

private:
    enum class Outcome { Success, AuthenticationRequired, Failure };
    struct Answer {
        Outcome outcome = Outcome::Failure;
        QByteArray body;
        QString errorText;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
    };

    // A job instance works for the client that started it; the cart is touched only in slices
    // on the GUI thread, guarded by that client.
    PrestaHandler(const QPointer<PrestaHandler>& origin, const QPointer<QObject>& guard);
    bool gui(const std::function<void()>& step);
    void reportStatus(const QString& status);

    // With refuseRedirects a redirect answer is a failure, for requests that must reach this address.
    Answer send(const QByteArray& verb, const QString& path, const QByteArray* jsonPayload,
                bool refuseRedirects = false) const;
    static Outcome outcomeOf(QNetworkReply::NetworkError error);
    // After an authentication failure: a new token and one repetition, never a second.
    bool repeatAfterRefresh(bool isRetry, const std::function<bool()>& repeat);
    static QVariantMap parseObject(const QByteArray& body, bool* ok);
    // The reply's "data" object; empty when "data" is missing or not an object.
    static QVariantMap payload(const QVariantMap& reply);

    // Job steps, on the job instance.
    void syncCart(bool isRetry, bool checkOnly);
    void parseCartReply(const QByteArray& reply, bool isCommit);
    void syncProjects(const QVariantList& remoteProjects, bool isCommit);
    bool addRemoteProjectToCart(CartItem* item, bool isRetry);
    bool createRemoteProject(CartItem* item, bool isRetry);
    bool parseCreateProjectReply(const QByteArray& reply, CartItem* item);
    bool removeRemoteProjectFromCart(const QString& cartId, const QString& projectId, bool isRetry);
    void sendStatisticValues();
    void finishSync(bool success, bool showError, const QString& error);
    void checkJob();
    void commitJob();
    // Runs step on a job instance on a low-priority thread of its own; completion on this thread.
    void startJob(void (PrestaHandler::*step)(), const std::function<void()>& completion);

    QString mBaseUrl;
    QNetworkAccessManager* mNetworkManager = nullptr;
    QPointer<QNetworkReply> mMaintenanceReply;
    QPointer<PrestaHandler> mOrigin;
    QPointer<QObject> mGuard;
    bool mOriginGone = false;
};
