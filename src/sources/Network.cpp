#include "sources/Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <atomic>

namespace {

std::atomic_int sTransferTimeout{60000};

} // namespace

int Network::defaultTransferTimeout()
{
    return sTransferTimeout.load();
}

void Network::setDefaultTransferTimeout(int milliseconds)
{
    sTransferTimeout.store(qMax(1, milliseconds));
}

QByteArray Network::syncGet(const QUrl &url, QNetworkReply::NetworkError *error, QString *errorText)
{
    return syncGet(QNetworkRequest(url), error, errorText);
}

QByteArray Network::syncGet(const QNetworkRequest &request, QNetworkReply::NetworkError *error, QString *errorText)
{
    QByteArray body;
    QNetworkAccessManager manager;
    manager.setObjectName(QStringLiteral("syncGet"));
    // Never from https down to http; a request may still ask for stricter.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QEventLoop loop;

    QNetworkRequest timed(request);
    if (timed.transferTimeout() <= 0)
        timed.setTransferTimeout(defaultTransferTimeout());

    QNetworkReply *reply = manager.get(timed);
    if (!reply) {
        if (error)
            *error = QNetworkReply::UnknownNetworkError;
        return body;
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    if (error)
        *error = reply->error();
    if (errorText)
        *errorText = reply->errorString();
    body = reply->readAll();
    reply->close();
    reply->deleteLater();
    return body;
}
