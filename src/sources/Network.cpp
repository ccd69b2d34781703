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
    return send("GET", request, nullptr, error, errorText);
}

QByteArray Network::syncPost(const QNetworkRequest &request, const QByteArray &body,
                             QNetworkReply::NetworkError *error, QString *errorText)
{
    return send("POST", request, &body, error, errorText);
}

QByteArray Network::syncPatch(const QNetworkRequest &request, const QByteArray &body,
                              QNetworkReply::NetworkError *error, QString *errorText)
{
    return send("PATCH", request, &body, error, errorText);
}

QByteArray Network::syncPut(const QNetworkRequest &request, const QByteArray &body,
                            QNetworkReply::NetworkError *error, QString *errorText)
{
    return send("PUT", request, &body, error, errorText);
}

QByteArray Network::syncDelete(const QNetworkRequest &request, QNetworkReply::NetworkError *error, QString *errorText)
{
    return send("DELETE", request, nullptr, error, errorText);
}

QByteArray Network::send(const char *verb, const QNetworkRequest &request, const QByteArray *body,
                         QNetworkReply::NetworkError *error, QString *errorText)
{
    QByteArray result;
    const QByteArray method(verb);
    QNetworkAccessManager manager;
    manager.setObjectName(QStringLiteral("sync") + QString::fromLatin1(method.left(1))
                          + QString::fromLatin1(method.mid(1)).toLower());
    manager.setAutoDeleteReplies(false);
    // Never from https down to http; a request may still ask for stricter.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QEventLoop loop;

    QNetworkRequest timed(request);
    if (timed.transferTimeout() <= 0)
        timed.setTransferTimeout(defaultTransferTimeout());

    QNetworkReply *reply = nullptr;
    if (method == "GET")
        reply = manager.get(timed);
    else if (method == "POST")
        reply = manager.post(timed, *body);
    else if (method == "PUT")
        reply = manager.put(timed, *body);
    else if (method == "DELETE")
        reply = manager.deleteResource(timed);
    else
        reply = manager.sendCustomRequest(timed, method, *body);
    if (!reply) {
        if (error)
            *error = QNetworkReply::UnknownNetworkError;
        return result;
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    if (error)
        *error = reply->error();
    if (errorText)
        *errorText = reply->errorString();
    result = reply->readAll();
    reply->close();
    reply->deleteLater();
    return result;
}
