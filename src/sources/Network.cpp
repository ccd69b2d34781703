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
    return run("syncGet", request, [](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.get(timed);
    }, error, errorText);
}

QByteArray Network::syncPost(const QNetworkRequest &request, const QByteArray &body, QNetworkReply::NetworkError *error,
                             QString *errorText)
{
    return run("syncPost", request, [&body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.post(timed, body);
    }, error, errorText);
}

QByteArray Network::syncPatch(const QNetworkRequest &request, const QByteArray &body, QNetworkReply::NetworkError *error,
                              QString *errorText)
{
    return run("syncPatch", request, [&body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.sendCustomRequest(timed, QByteArrayLiteral("PATCH"), body);
    }, error, errorText);
}

QByteArray Network::syncPut(const QNetworkRequest &request, const QByteArray &body, QNetworkReply::NetworkError *error,
                            QString *errorText)
{
    return run("syncPut", request, [&body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.put(timed, body);
    }, error, errorText);
}

QByteArray Network::syncDelete(const QNetworkRequest &request, QNetworkReply::NetworkError *error, QString *errorText)
{
    return run("syncDelete", request, [](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.deleteResource(timed);
    }, error, errorText);
}

QByteArray Network::run(const char *name, const QNetworkRequest &request,
                        const std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)> &issue,
                        QNetworkReply::NetworkError *error, QString *errorText)
{
    QByteArray body;
    QNetworkAccessManager manager;
    manager.setObjectName(QString::fromLatin1(name));
    manager.setAutoDeleteReplies(false);
    // Never from https down to http; a request may still ask for stricter.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QEventLoop loop;

    QNetworkRequest timed(request);
    if (timed.transferTimeout() <= 0)
        timed.setTransferTimeout(defaultTransferTimeout());

    QNetworkReply *reply = issue(manager, timed);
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
