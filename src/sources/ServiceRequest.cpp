/*
 * Turns settings and tokens into service addresses, runs a GET and sorts what comes back into an
 * outcome a client can act on. execute fetches the body, hands it to parseJson and lets the
 * caller's callback judge the parsed result. Reply bodies and error texts pass through
 * withoutCredentials on their way to the debug log. Only Setting holds changeable state, behind
 * its mutex.
 */
#include "sources/ServiceRequest.h"

#include "platform/DeploymentSettings.h"
#include "sources/Network.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkRequest>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Long bodies are cut for the log.
constexpr int kLoggedBodyLimit = 2000;

} // namespace

QString ServiceRequest::baseAddress(const QString& setting)
{
    QString address = setting.trimmed();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QStringLiteral("https://"));
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

bool ServiceRequest::isOnBase(const QUrl& address, const QString& base)
{
    const QUrl home(base);
    // A port left out counts as 443 on both sides, so an https address with an explicit :443
    // matches a base without one. The path is not compared.
    return address.isValid() && !address.host().isEmpty() && address.scheme() == home.scheme()
           && address.host() == home.host() && address.port(443) == home.port(443);
}

QVariant ServiceRequest::parseJson(const QByteArray& body, const char* failureLine)
{
    if (body.isEmpty())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << failureLine << withoutCredentials(QString::fromUtf8(body.left(kLoggedBodyLimit)));
        return QVariant();
    }
    return document.toVariant();
}

QString ServiceRequest::withoutCredentials(const QString& text)
{
    // Group 1 keeps the name, separator and opening quote; the value runs up to the next &, space,
    // quote, comma or brace. So "access_token":"abc","id":7 is logged as
    // "access_token":"...","id":7.
    static const QRegularExpression pattern(QStringLiteral(
        "((?:access_token|refresh_token|oauth_token|oauth_signature|oauth_token_secret|oauth_verifier|client_secret|code|token)"
        "[\"']?\\s*[=:]\\s*[\"']?)[^&\\s\"',}]*"));
    QString cleaned = text;
    cleaned.replace(pattern, QStringLiteral("\\1..."));
    // A bearer header quoted in an error text.
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)\\S+"));
    cleaned.replace(bearer, QStringLiteral("\\1..."));
    return cleaned;
}

QUrl ServiceRequest::withToken(const QString& address, const QString& token, const QUrlQuery& query)
{
    QUrl url(address);
    QUrlQuery full;
    full.addQueryItem(QStringLiteral("access_token"), token);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        full.addQueryItem(item.first, item.second);
    // Replaces a query the address already carries; items to keep must come in through the query
    // argument.
    url.setQuery(full);
    return url;
}

QString ServiceRequest::nameOrFileName(const QString& name, const QUrl& address)
{
    return name.isEmpty() ? QFileInfo(address.path(QUrl::FullyDecoded)).fileName() : name;
}

QString ServiceRequest::nextPageOf(const QVariantMap& reply)
{
    return reply.value(QStringLiteral("paging")).toMap().value(QStringLiteral("next")).toString();
}

void ServiceRequest::logNetworkError(const char* line, QNetworkReply::NetworkError error, const QString& text)
{
    qDebug().noquote() << line << QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error))
                       << withoutCredentials(text);
}

ServiceRequest::Outcome ServiceRequest::execute(const QUrl& url, QVariant* reply, const char* errorLine,
                                                const char* parseFailureLine,
                                                const std::function<bool(const QVariant&, bool)>& rejected)
{
    if (url.isEmpty())
        return Outcome::NotLoggedIn;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    const QByteArray body = Network::syncGet(QNetworkRequest(url), &error, &errorText);
    // Parsed before the error is looked at, because a service may explain a refused token in the
    // body of a failed request.
    const QVariant parsed = parseJson(body, parseFailureLine);
    if (error != QNetworkReply::NoError) {
        logNetworkError(errorLine, error, errorText);
        return parsed.isValid() && rejected(parsed, true) ? Outcome::NotLoggedIn : Outcome::NetworkProblem;
    }
    // A failed request has returned above and leaves reply untouched. From here on reply is
    // written even when the outcome is not Answer: invalid for an unreadable body, the parsed body
    // for a refused token.
    if (reply)
        *reply = parsed;
    if (!parsed.isValid())
        return Outcome::NetworkProblem;
    return rejected(parsed, false) ? Outcome::NotLoggedIn : Outcome::Answer;
}

QString ServiceRequest::Setting::value() const
{
    QMutexLocker locker(&mMutex);
    // An empty replacement counts as none, so a test cannot use one to simulate an empty setting.
    return mValue.isEmpty() ? DeploymentSettings::value(mKey) : mValue;
}

void ServiceRequest::Setting::set(const QString& value)
{
    QMutexLocker locker(&mMutex);
    mValue = value;
}
