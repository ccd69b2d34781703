#pragma once

#include <QMutex>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <functional>

// What the photo-service clients share around their requests: where a service is reached,
// which addresses a token may go to, reading replies, and keeping credentials out of logs.
namespace ServiceRequest {

// The base address of a service from a setting: https unless another scheme is given, no
// trailing slash.
QString baseAddress(const QString& setting);
// Whether an address lies on the service's base (scheme, host and port), so that a token sent
// there stays with the service.
bool isOnBase(const QUrl& address, const QString& base);
// The reply as a variant; invalid for an empty body or one that is no JSON (then logged as
// failureLine followed by the body, without credentials and cut short).
QVariant parseJson(const QByteArray& body, const char* failureLine);
// The text with the values of tokens, signatures, secrets and codes replaced.
QString withoutCredentials(const QString& text);
// The address with a query of "access_token" first, then the given items in their order.
QUrl withToken(const QString& address, const QString& token, const QUrlQuery& query);
// A photo's name, or the decoded file name of its address when it has none.
QString nameOrFileName(const QString& name, const QUrl& address);
// "next" inside "paging" of a Graph reply.
QString nextPageOf(const QVariantMap& reply);
// The debug line of a failed request: its code by name and its text without credentials.
void logNetworkError(const char* line, QNetworkReply::NetworkError error, const QString& text);

enum class Outcome { Answer, NotLoggedIn, NetworkProblem };
// One GET of a service address (empty: not logged in): the parsed answer in reply, or why there
// is none. rejected tells from the parsed body, of a failed request too, whether the service
// refused the token; each service has its own fields for that.
Outcome execute(const QUrl& url, QVariant* reply, const char* errorLine, const char* parseFailureLine,
                const std::function<bool(const QVariant& body, bool requestFailed)>& rejected);

// A service address from a deployment setting that a test may replace; any thread.
class Setting
{
public:
    explicit Setting(const QString& key)
        : mKey(key)
    {
    }
    // The replacement, else the deployment's value, as it stands.
    QString value() const;
    // value() as a base address.
    QString address() const { return baseAddress(value()); }
    // An empty text restores the deployment's value.
    void set(const QString& value);

private:
    mutable QMutex mMutex;
    const QString mKey;
    QString mValue;
};

} // namespace ServiceRequest
