#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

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

} // namespace ServiceRequest
