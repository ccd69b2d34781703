/*
 * Redirects addresses that begin with the deployment's update base onto a replaceable base shared
 * by the whole process.
 */
#include "app/UpdateServerRequest.h"

#include "app/ApplicationDefault.h"

#include <QUrl>

namespace {

QString sRequestBase;

} // namespace

void UpdateServerRequest::setRequestBase(const QString& base)
{
    sRequestBase = base;
}

QString UpdateServerRequest::requestBase()
{
    return sRequestBase.isEmpty() ? ApplicationDefault::updateServerBase() : sRequestBase;
}

QNetworkRequest UpdateServerRequest::forAddress(const QString& address)
{
    const QString server = ApplicationDefault::updateServerBase();
    QString url = address;
    // With server "S/" and base "T/", "S/a" becomes "T/a", while "U/a" stays.
    if (url.startsWith(server))
        url = requestBase() + url.mid(server.size());
    return QNetworkRequest{QUrl(url)};
}
