#include "sources/ServiceRequest.h"

#include <QDebug>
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
    static const QRegularExpression pattern(QStringLiteral(
        "((?:access_token|refresh_token|oauth_token|oauth_signature|oauth_token_secret|oauth_verifier|client_secret|code)"
        "[\"']?\\s*[=:]\\s*[\"']?)[^&\\s\"',}]*"));
    QString cleaned = text;
    cleaned.replace(pattern, QStringLiteral("\\1..."));
    // A bearer header quoted in an error text.
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)\\S+"));
    cleaned.replace(bearer, QStringLiteral("\\1..."));
    return cleaned;
}
