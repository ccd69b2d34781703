#include "app/UpdateServerRequest.h"

#include "app/ApplicationDefault.h"

#include <QUrl>

namespace {

QString sRequestBase;
// A server that accepts the connection and then stays silent must not hold up the start.
int sTransferTimeout = 15000;

} // namespace

void UpdateServerRequest::setRequestBase(const QString& base)
{
    sRequestBase = base;
}

QString UpdateServerRequest::requestBase()
{
    return sRequestBase.isEmpty() ? ApplicationDefault::updateServerBase() : sRequestBase;
}

void UpdateServerRequest::setTransferTimeout(int milliseconds)
{
    sTransferTimeout = milliseconds;
}

int UpdateServerRequest::transferTimeout()
{
    return sTransferTimeout;
}

QNetworkRequest UpdateServerRequest::forAddress(const QString& address)
{
    const QString server = ApplicationDefault::updateServerBase();
    QString url = address;
    if (url.startsWith(server))
        url = requestBase() + url.mid(server.size());
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(sTransferTimeout);
    return request;
}
