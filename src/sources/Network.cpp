/*
 * Turns Qt's asynchronous HTTP into blocking calls. Each verb hands run() a function that issues
 * the request on the calling thread's manager; run() then waits in a local event loop while
 * collecting the body, and settles the error before deleting the reply. NetworkAbort lets another
 * thread end that wait: the reply is attached before waiting and detached before deletion, with a
 * mutex guarding the pointer. Asynchronous users can take manager() themselves and limit a reply
 * with bound().
 */
#include "sources/Network.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

#include <atomic>

namespace {

const char *const kCutProperty = "networkCutAtBound";

// A server that accepts the connection and then stays silent must not hold up the start.
std::atomic_int sTransferTimeout{15000};

// Each call stands alone, as when every call had a manager of its own: a cookie one service
// sets is never sent with a later request.
class NoCookies : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

} // namespace

void Network::Abort::abort()
{
    QMutexLocker locker(&mMutex);
    // Nothing resets the flag: an object once aborted also ends later calls it is given to.
    mAborted = true;
    // The reply belongs to the thread that waits in run(), so the call is queued for that thread's
    // event loop and not made from here.
    if (mReply)
        QMetaObject::invokeMethod(mReply, &QNetworkReply::abort, Qt::QueuedConnection);
}

bool Network::Abort::isAborted() const
{
    QMutexLocker locker(&mMutex);
    return mAborted;
}

void Network::Abort::attach(QNetworkReply *reply)
{
    QMutexLocker locker(&mMutex);
    mReply = reply;
    // An abort() that came before the reply existed is made up for here; the queued call runs once
    // the loop starts.
    if (mAborted)
        QMetaObject::invokeMethod(mReply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void Network::Abort::detach()
{
    // Under the lock, so that abort() never posts to a reply being deleted.
    QMutexLocker locker(&mMutex);
    mReply = nullptr;
}

Network::ErrorKind Network::classify(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
        return ErrorKind::Ok;
    case QNetworkReply::AuthenticationRequiredError:
        return ErrorKind::NotLoggedIn;
    case QNetworkReply::ContentAccessDenied:
        return ErrorKind::Denied;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return ErrorKind::Gone;
    default:
        return ErrorKind::Failed;
    }
}

int Network::defaultTransferTimeout()
{
    return sTransferTimeout.load();
}

void Network::setDefaultTransferTimeout(int milliseconds)
{
    // Zero would switch Qt's time-out off, so 0 and negative values become 1 millisecond.
    sTransferTimeout.store(qMax(1, milliseconds));
}

QString Network::replyTooLongText(qint64 limit)
{
    return QStringLiteral("The reply is longer than %1 bytes").arg(limit);
}

bool Network::isOverLimit(const QNetworkReply *reply, qint64 received, qint64 limit)
{
    if (received > limit)
        return true;
    // A reply of exactly the limit passes. With a limit of 100, an announced length of 101 is over
    // before a byte is read; without the header only the received bytes count.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && announced.toLongLong() > limit;
}

void Network::bound(QNetworkReply *reply, qint64 limit)
{
    // Looks at the bytes still unread, so what a handler has already taken out no longer counts
    // toward the limit.
    const auto check = [reply, limit] {
        if (!wasCut(reply) && isOverLimit(reply, reply->bytesAvailable(), limit)) {
            qWarning().noquote() << replyTooLongText(limit) << reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
            // Marked before abort(), which can emit finished() before it returns, so that a finish
            // handler already sees wasCut() as true.
            reply->setProperty(kCutProperty, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
}

bool Network::wasCut(const QNetworkReply *reply)
{
    return reply && reply->property(kCutProperty).toBool();
}

QNetworkAccessManager &Network::manager()
{
    // The pointer clears itself when the manager is destroyed, and a later call on that thread
    // then makes a new one.
    thread_local QPointer<QNetworkAccessManager> current;
    if (!current) {
        auto *made = new QNetworkAccessManager;
        made->setObjectName(QStringLiteral("Network"));
        made->setAutoDeleteReplies(false);
        // Never from https down to http; a request may still ask for stricter.
        made->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        made->setCookieJar(new NoCookies(made));
        QThread *thread = QThread::currentThread();
        const QCoreApplication *application = QCoreApplication::instance();
        // The manager goes with its thread. Outside the main thread, finished() is emitted by the
        // ending thread, which still carries out deferred deletions afterwards.
        if (application && application->thread() == thread) {
            // Gone while the application object still stands: the manager's own clean-up needs it.
            static QPointer<QNetworkAccessManager> mainThreadManager;
            mainThreadManager = made;
            // A post routine is a plain function pointer, so the lambda captures nothing and finds
            // the manager through the static, which is null if the manager has already gone.
            qAddPostRoutine([] { delete mainThreadManager.data(); });
        } else
            QObject::connect(thread, &QThread::finished, made, &QObject::deleteLater, Qt::DirectConnection);
        current = made;
    }
    return *current;
}

QByteArray Network::syncGet(const QUrl &url, QNetworkReply::NetworkError *error, QString *errorText)
{
    return syncGet(QNetworkRequest(url), error, errorText);
}

QByteArray Network::syncGet(const QNetworkRequest &request, QNetworkReply::NetworkError *error, QString *errorText,
                            const Options &options)
{
    return run(request, [](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.get(timed);
    }, error, errorText, options);
}

QByteArray Network::syncPost(const QNetworkRequest &request, const QByteArray &body, QNetworkReply::NetworkError *error,
                             QString *errorText, const Options &options)
{
    return run(request, [&body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.post(timed, body);
    }, error, errorText, options);
}

QByteArray Network::syncPatch(const QNetworkRequest &request, const QByteArray &body, QNetworkReply::NetworkError *error,
                              QString *errorText, const Options &options)
{
    return run(request, [&body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.sendCustomRequest(timed, QByteArrayLiteral("PATCH"), body);
    }, error, errorText, options);
}

QByteArray Network::syncPut(const QNetworkRequest &request, const QByteArray &body, QNetworkReply::NetworkError *error,
                            QString *errorText, const Options &options)
{
    return run(request, [&body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.put(timed, body);
    }, error, errorText, options);
}

QByteArray Network::syncPut(const QNetworkRequest &request, QIODevice *body, QNetworkReply::NetworkError *error,
                            QString *errorText, const Options &options)
{
    return run(request, [body](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.put(timed, body);
    }, error, errorText, options);
}

QByteArray Network::syncDelete(const QNetworkRequest &request, QNetworkReply::NetworkError *error, QString *errorText,
                               const Options &options)
{
    return run(request, [](QNetworkAccessManager &manager, const QNetworkRequest &timed) {
        return manager.deleteResource(timed);
    }, error, errorText, options);
}

QByteArray Network::run(const QNetworkRequest &request,
                        const std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)> &issue,
                        QNetworkReply::NetworkError *error, QString *errorText, const Options &options)
{
    QByteArray body;
    QNetworkRequest timed(request);
    // A request cannot opt out of the time-out: 0 or less is replaced by the default.
    if (timed.transferTimeout() <= 0)
        timed.setTransferTimeout(defaultTransferTimeout());
    // With the manual policy a redirect ends without an error, which is why the target attribute
    // is checked further down.
    if (options.refuseRedirects)
        timed.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = issue(manager(), timed);
    if (!reply) {
        if (error)
            *error = QNetworkReply::UnknownNetworkError;
        return body;
    }
    QEventLoop loop;
    bool tooLong = false;
    // Read as it comes, so that the bound holds for what is kept, not only for what is announced.
    const auto take = [&] {
        // Aborting can bring further signals, and one more call follows the loop; neither may add
        // to a body already given up.
        if (tooLong)
            return;
        // Counts what is kept plus what waits: 6 MiB in body and 3 MiB unread make 9 MiB, over the
        // default 8 MiB, and the reply is cut before those 3 are read.
        if (isOverLimit(reply, body.size() + reply->bytesAvailable(), options.maxReplyBytes)) {
            tooLong = true;
            reply->abort();
            return;
        }
        body += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    if (options.uploadProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, options.uploadProgress);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (options.abort)
        options.abort->attach(reply);
    // A reply that has already finished will not emit finished() again, and exec() would then wait
    // for ever. While the loop runs, this thread's other events are handled as well.
    if (!reply->isFinished())
        loop.exec();
    if (options.abort)
        options.abort->detach();
    // Picks up bytes that came without a further readyRead, including the whole body of a reply
    // finished before the loop.
    take();

    // Checked first, since the reply's own error would only say that it was cancelled. The part
    // already read is thrown away.
    if (tooLong) {
        body.clear();
        if (error)
            *error = QNetworkReply::UnknownContentError;
        if (errorText)
            *errorText = replyTooLongText(options.maxReplyBytes);
    } else if (options.refuseRedirects && reply->error() == QNetworkReply::NoError
               && reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
        if (error)
            *error = QNetworkReply::InsecureRedirectError;
        if (errorText)
            *errorText = QStringLiteral("Redirect refused");
    } else {
        if (error)
            *error = reply->error();
        if (errorText)
            *errorText = reply->errorString();
    }
    reply->close();
    delete reply;
    return body;
}
