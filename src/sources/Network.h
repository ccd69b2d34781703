#pragma once

#include <QByteArray>
#include <QMutex>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

// Ends a blocking call from any thread; the call returns with OperationCanceledError.
class NetworkAbort
{
public:
    void abort();
    bool isAborted() const;

private:
    friend class Network;
    void attach(QNetworkReply *reply);
    void detach();

    mutable QMutex mMutex;
    bool mAborted = false;
    QNetworkReply *mReply = nullptr;
};

struct NetworkOptions {
    qint64 maxReplyBytes = 8LL * 1024 * 1024; // Network::kAnswerLimit
    // Bytes of the body sent so far and in all; called on the calling thread.
    std::function<void(qint64 sent, qint64 total)> uploadProgress;
    NetworkAbort *abort = nullptr;
    // A redirect answer fails with InsecureRedirectError instead of being followed.
    bool refuseRedirects = false;
};

// Blocking HTTP for code that already runs off the GUI thread, or that must have the answer
// before it goes on. Each thread has one network manager, made on first use and kept for the
// thread's life, so connections to a host are reused from call to call.
class Network
{
public:
    // Reply bounds by kind: a longer reply fails with UnknownContentError and the text of
    // replyTooLongText().
    static constexpr qint64 kAnswerLimit = 8LL * 1024 * 1024;   // shop, service and feed answers
    static constexpr qint64 kPageLimit = 32LL * 1024 * 1024;    // pages shown or read whole
    static constexpr qint64 kPhotoLimit = 512LL * 1024 * 1024;  // a photo fetched from a service

    using Abort = NetworkAbort;
    using Options = NetworkOptions;

    // The kinds of failure that clients handle apart; every other error is Failed.
    enum class ErrorKind {
        Ok,
        NotLoggedIn, // 401: the credentials are missing or no longer taken
        Denied,      // 403: the credentials are taken but not for this
        Gone,        // 404 or 410: the server does not know the resource
        Failed,
    };
    static ErrorKind classify(QNetworkReply::NetworkError error);

    // The body (also of a failed transfer), the reply's error code (0 on success) and its text.
    // Either out-parameter may be null.
    static QByteArray syncGet(const QUrl &url, QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr);
    static QByteArray syncGet(const QNetworkRequest &request, QNetworkReply::NetworkError *error = nullptr,
                              QString *errorText = nullptr, const Options &options = Options());

    static QByteArray syncPost(const QNetworkRequest &request, const QByteArray &body,
                               QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr,
                               const Options &options = Options());
    static QByteArray syncPatch(const QNetworkRequest &request, const QByteArray &body,
                                QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr,
                                const Options &options = Options());
    static QByteArray syncPut(const QNetworkRequest &request, const QByteArray &body,
                              QNetworkReply::NetworkError *error = nullptr, QString *errorText = nullptr,
                              const Options &options = Options());
    // The body is read from the open device as it is sent; the device must outlive the call.
    static QByteArray syncPut(const QNetworkRequest &request, QIODevice *body, QNetworkReply::NetworkError *error,
                              QString *errorText, const Options &options = Options());
    static QByteArray syncDelete(const QNetworkRequest &request, QNetworkReply::NetworkError *error = nullptr,
                                 QString *errorText = nullptr, const Options &options = Options());

    // The one transfer time-out of every client: a transfer that receives nothing for this long
    // is aborted, so no caller waits for ever. Used when the request sets none of its own.
    // Milliseconds.
    static int defaultTransferTimeout();
    static void setDefaultTransferTimeout(int milliseconds);

    // The error text of a reply cut at its bound.
    static QString replyTooLongText(qint64 limit);
    // Whether the announced length or the bytes read so far pass the bound; a reply that does is
    // to be aborted by its reader.
    static bool isOverLimit(const QNetworkReply *reply, qint64 received, qint64 limit);

    // For an asynchronous reply: aborted as soon as its announced length or the bytes waiting in
    // it pass the bound; wasCut() then tells the finish handler why.
    static void bound(QNetworkReply *reply, qint64 limit);
    static bool wasCut(const QNetworkReply *reply);

    // The calling thread's manager.
    static QNetworkAccessManager &manager();

private:
    Network() = delete;
    static QByteArray run(const QNetworkRequest &request,
                          const std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)> &issue,
                          QNetworkReply::NetworkError *error, QString *errorText, const Options &options);
};
