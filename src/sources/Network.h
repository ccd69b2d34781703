#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

class QNetworkRequest;
class QUrl;

// Blocking HTTP for code that already runs off the GUI thread, or that must have the answer
// before it goes on. Every call has its own network manager and event loop on the calling thread.
class Network
{
public:
    // The body (also of a failed transfer), the reply's error code (0 on success) and its text.
    // Either out-parameter may be null.
    static QByteArray syncGet(const QUrl &url, QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr);
    static QByteArray syncGet(const QNetworkRequest &request, QNetworkReply::NetworkError *error = nullptr,
                              QString *errorText = nullptr);

    // The request's headers are sent as given: no content type is added.
    static QByteArray syncPost(const QNetworkRequest &request, const QByteArray &body,
                               QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr);
    static QByteArray syncPatch(const QNetworkRequest &request, const QByteArray &body,
                                QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr);
    static QByteArray syncPut(const QNetworkRequest &request, const QByteArray &body,
                              QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr);
    static QByteArray syncDelete(const QNetworkRequest &request, QNetworkReply::NetworkError *error = nullptr,
                                 QString *errorText = nullptr);

    // A transfer that receives nothing for this long is aborted, so a caller on a pool thread never
    // waits for ever; used when the request sets no time-out of its own. Milliseconds.
    static int defaultTransferTimeout();
    static void setDefaultTransferTimeout(int milliseconds);

private:
    Network() = delete;
    static QByteArray send(const char *verb, const QNetworkRequest &request, const QByteArray *body,
                           QNetworkReply::NetworkError *error, QString *errorText);
};
