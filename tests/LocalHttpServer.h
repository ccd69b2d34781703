#pragma once

// An HTTP server on 127.0.0.1 with its own thread, for tests whose code under test blocks the
// thread it runs on, and for benchmarks. Answers requests of any method from a route table (404
// for the rest). A route's key is "METHOD target", "METHOD path", the whole target or the path
// without its query, tried in that order, or else "*" when there is one. A route holds a sequence
// of answers used one a request, the last one repeating. An answer can be held until released,
// never come, drop the connection, stall mid-body, be a made body of any size or one without a
// length. Every request is logged with its method, path, query, headers and body. With setTls()
// it speaks https only, under a certificate that makeTestCertificates() signs with a CA made for
// the test; with setKeepAlive() connections serve many requests. Requests are bounded in count,
// size and time.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

class LocalHttpServer : public QThread
{
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // whole lines, each ending in "\r\n"
        bool hold = false;       // answered once release() is called
        bool silent = false;     // never answered
        qint64 stallAfter = -1;  // when set, the head and this many bytes of the body, then nothing
        qint64 filler = 0;       // a body of this many bytes made as it is sent, in place of body
        bool noLength = false;   // no Content-Length: the body ends when the connection does
        bool drop = false;       // the connection is closed without an answer
    };

    struct Request {
        QByteArray method;
        QString path;
        QString query;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QString route() const { return QString::fromLatin1(method) + QLatin1Char(' ') + path; }
        bool hasHeader(const char* name) const { return headers.contains(QByteArray(name).toLower()); }
        QByteArray header(const char* name) const { return headers.value(QByteArray(name).toLower()); }
    };

    static constexpr int kMaxRequests = 64;
    // A test server is bounded; a benchmark peer may serve more.
    void setMaxRequests(int count) { mMaxRequests = count; }
    // Answers without "Connection: close" and keeps the connection for further requests; call
    // before startServing().
    void setKeepAlive(bool keep) { mKeepAlive = keep; }
    // Request bodies are counted and dropped, never kept (the log holds them empty), so that a
    // peer can take uploads of any size; call before startServing().
    void setDiscardBodies(bool discard) { mDiscardBodies = discard; }
    // Requests whose body is longer are refused by closing the connection; call before
    // startServing().
    void setMaxBody(qint64 bytes) { mMaxBody = bytes; }
    // A connection is closed this long after it came; call before startServing().
    void setSocketLifetime(int milliseconds) { mSocketLifetimeMs = milliseconds; }
    static constexpr int kSocketLifetimeMs = 20000;
    static constexpr qint64 kMaxBody = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxHead = 65536;

    ~LocalHttpServer() override { stopServing(); }

    // Certificates for 127.0.0.1 made in folder with the openssl tool: "ca.pem", and for the
    // server "srv.pem" and "srv.key" signed by it. False when the tool failed.
    static bool makeTestCertificates(const QString& folder)
    {
        const auto run = [&folder](const QStringList& arguments) {
            QProcess process;
            process.setWorkingDirectory(folder);
            process.start(QStringLiteral("openssl"), arguments);
            return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                   && process.exitCode() == 0;
        };
        QFile extensions(folder + QStringLiteral("/ext.cnf"));
        if (!extensions.open(QIODevice::WriteOnly) || extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0)
            return false;
        extensions.close();
        return run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                    "-subj", "/CN=Test CA"})
               && run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                       "/CN=127.0.0.1"})
               && run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                       "srv.pem", "-days", "2", "-extfile", "ext.cnf"});
    }

    // Serves https with the certificate and key files; call before startServing().
    bool setTls(const QString& certificatePath, const QString& keyPath)
    {
        QFile keyFile(keyPath);
        const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificatePath);
        if (chain.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificateChain(chain);
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        mTls = configuration;
        mUseTls = !configuration.privateKey().isNull();
        return mUseTls;
    }

    // Starts the thread and listens; false when no port could be had.
    bool startServing()
    {
        start();
        QMutexLocker locker(&mMutex);
        while (mPort < 0)
            mReady.wait(&mMutex);
        return mPort > 0;
    }

    void stopServing()
    {
        if (isRunning()) {
            quit();
            wait();
        }
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(mUseTls ? QStringLiteral("https") : QStringLiteral("http")).arg(port()).arg(path);
    }
    int port() const
    {
        QMutexLocker locker(&mMutex);
        return mPort;
    }

    void setRoute(const QString& key, const Route& route) { setAnswers(key, QList<Route>{route}); }
    // The answers to the next requests of key, one each; the last one stays.
    void setAnswers(const QString& key, const QList<Route>& answers)
    {
        QMutexLocker locker(&mMutex);
        mRoutes.insert(key, answers);
        mUsed.remove(key);
        // A new held route waits for its own release.
        for (const Route& route : answers) {
            if (route.hold)
                mReleased = false;
        }
    }
    // Takes every request and answers none while set.
    void setSilent(bool silent)
    {
        QMutexLocker locker(&mMutex);
        mSilent = silent;
    }
    // Forgets the log, the routes and the silence.
    void reset()
    {
        clearLog();
        QMutexLocker locker(&mMutex);
        mRoutes.clear();
        mUsed.clear();
        mSilent = false;
    }
    void clearLog()
    {
        QMutexLocker locker(&mMutex);
        mRequests.clear();
        mRequestLog.clear();
        mHeldCount = 0;
    }
    QStringList requests() const
    {
        QMutexLocker locker(&mMutex);
        return mRequests;
    }
    int requestCount(const QString& path) const { return requests().count(path); }
    QList<Request> requestLog() const
    {
        QMutexLocker locker(&mMutex);
        return mRequestLog;
    }

    // Answers the held requests and every later one of held routes.
    void release()
    {
        {
            QMutexLocker locker(&mMutex);
            mReleased = true;
        }
        releaseHeld();
    }
    // Answers the requests held now; later ones of held routes are held again.
    void releaseHeld() { QMetaObject::invokeMethod(mHolder, [this] { answerHeld(); }, Qt::QueuedConnection); }
    // How many requests were held since the log was cleared.
    int heldCount() const
    {
        QMutexLocker locker(&mMutex);
        return mHeldCount;
    }

protected:
    void run() override
    {
        QTcpServer plainServer;
        QSslServer tlsServer;
        tlsServer.setSslConfiguration(mTls);
        QTcpServer& server = mUseTls ? static_cast<QTcpServer&>(tlsServer) : plainServer;
        QObject holder;
        mHolder = &holder;
        const bool listening = server.listen(QHostAddress::LocalHost, 0);
        {
            QMutexLocker locker(&mMutex);
            mPort = listening ? server.serverPort() : 0;
        }
        mReady.wakeAll();
        if (!listening)
            return;
        const auto take = [this, &server, &holder] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(&holder);
                QTimer::singleShot(mSocketLifetimeMs, socket, [socket] { socket->abort(); });
                QObject::connect(socket, &QTcpSocket::readyRead, &holder, [this, socket] { onReadyRead(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, &holder, [this, socket] {
                    mBuffers.remove(socket);
                    mSkip.remove(socket);
                    mPending.remove(socket);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Bytes that came with the handshake are already waiting.
                if (socket->bytesAvailable() > 0)
                    onReadyRead(socket);
            }
        };
        QObject::connect(&server, &QTcpServer::newConnection, &holder, take);
        // An encrypted connection is handed over only once its handshake is done.
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &holder, take);
        exec();
        mHolder = nullptr;
    }

private:
    void onReadyRead(QTcpSocket* socket)
    {
        QByteArray incoming = socket->readAll();
        if (mSkip.value(socket) > 0) {
            qint64& skip = mSkip[socket];
            const qint64 dropped = qMin<qint64>(skip, incoming.size());
            skip -= dropped;
            incoming.remove(0, dropped);
            if (skip > 0)
                return;
            if (mPending.contains(socket) && !answerOrHold(socket, mPending.take(socket)))
                return;
        }
        mBuffers[socket] += incoming;
        // A kept connection may bring several requests in one read.
        while (takeRequest(socket)) {
        }
    }

    bool takeRequest(QTcpSocket* socket)
    {
        QByteArray& buffer = mBuffers[socket];
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0 || headerEnd > kMaxHead) {
            if (buffer.size() > kMaxHead)
                socket->abort();
            return false;
        }
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qint64 length = request.headers.value("content-length", "0").toLongLong();
        if (length < 0 || (!mDiscardBodies && length > mMaxBody)) {
            socket->abort();
            return false;
        }
        // A dropped body is counted off as it comes; the answer waits for its last byte.
        const qint64 kept = mDiscardBodies ? qMin<qint64>(length, buffer.size() - headerEnd - 4) : length;
        if (buffer.size() < headerEnd + 4 + kept)
            return false;
        if (!mDiscardBodies)
            request.body = buffer.mid(headerEnd + 4, length);
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.remove(0, headerEnd + 4 + kept);
        mSkip[socket] = length - kept;
        const QString path = QString::fromLatin1(requestLine.value(1));
        request.method = requestLine.value(0);
        request.path = path.section(QLatin1Char('?'), 0, 0);
        request.query = path.section(QLatin1Char('?'), 1);
        Route route{404, QByteArray("not here")};
        bool released = false;
        {
            QMutexLocker locker(&mMutex);
            if (mRequests.size() >= mMaxRequests) {
                socket->abort();
                return false;
            }
            mRequests << path;
            mRequestLog << request;
            const QString method = QString::fromLatin1(request.method) + QLatin1Char(' ');
            for (const QString& key : {method + path, method + request.path, path, request.path, QStringLiteral("*")}) {
                const auto found = mRoutes.constFind(key);
                if (found == mRoutes.constEnd() || found->isEmpty())
                    continue;
                const int used = mUsed.value(key);
                route = found->at(qMin(used, int(found->size()) - 1));
                mUsed[key] = used + 1;
                break;
            }
            if (mSilent)
                route.silent = true;
            released = mReleased;
            if (route.hold && !released && !route.silent)
                ++mHeldCount;
        }
        if (route.hold && released)
            route.hold = false;
        if (mSkip.value(socket) > 0) {
            mPending.insert(socket, route);
            return false;
        }
        return answerOrHold(socket, route);
    }

    // False when the connection takes no further request now.
    bool answerOrHold(QTcpSocket* socket, const Route& route)
    {
        if (route.silent)
            return false;
        if (route.drop) {
            socket->abort();
            return false;
        }
        if (route.hold) {
            mHeld.append({socket, route});
            return false;
        }
        answer(socket, route);
        return mKeepAlive;
    }

    void answerHeld()
    {
        const QList<QPair<QPointer<QTcpSocket>, Route>> held = mHeld;
        mHeld.clear();
        for (const auto& entry : held) {
            if (entry.first)
                answer(entry.first, entry.second);
        }
    }

    void answer(QTcpSocket* socket, const Route& route) const
    {
        const bool stall = route.stallAfter >= 0;
        const qint64 length = route.filler > 0 ? route.filler : route.body.size();
        const bool keep = mKeepAlive && !route.noLength && route.filler == 0;
        socket->write("HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n"
                      + (route.noLength ? QByteArray() : "Content-Length: " + QByteArray::number(length) + "\r\n")
                      + (keep ? QByteArray() : QByteArray("Connection: close\r\n")) + route.extraHeaders + "\r\n"
                      + (route.filler > 0 ? QByteArray() : stall ? route.body.left(route.stallAfter) : route.body));
        if (route.filler > 0) {
            // Sent as the socket drains, so a large body never sits in the server's memory.
            auto* left = new qint64(stall ? qMin(route.stallAfter, route.filler) : route.filler);
            const auto more = [socket, left, stall] {
                static const QByteArray chunk(256 * 1024, 'x');
                if (*left <= 0 || socket->bytesToWrite() > 4 * chunk.size())
                    return;
                const qint64 now = qMin<qint64>(*left, chunk.size());
                *left -= now;
                socket->write(chunk.constData(), now);
                if (*left == 0 && !stall)
                    socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            QObject::connect(socket, &QObject::destroyed, [left] { delete left; });
            more();
            return;
        }
        if (!keep && !stall)
            socket->disconnectFromHost();
    }

    QSslConfiguration mTls;
    bool mUseTls = false;
    bool mKeepAlive = false;
    bool mDiscardBodies = false;
    int mMaxRequests = kMaxRequests;
    qint64 mMaxBody = kMaxBody;
    int mSocketLifetimeMs = kSocketLifetimeMs;
    mutable QMutex mMutex;
    QWaitCondition mReady;
    int mPort = -1;
    QHash<QString, QList<Route>> mRoutes;
    QHash<QString, int> mUsed;
    QStringList mRequests;
    QList<Request> mRequestLog;
    int mHeldCount = 0;
    bool mSilent = false;
    bool mReleased = false;
    QObject* mHolder = nullptr;
    // Server thread only.
    QHash<QTcpSocket*, QByteArray> mBuffers;
    QHash<QTcpSocket*, qint64> mSkip;
    QHash<QTcpSocket*, Route> mPending;
    QList<QPair<QPointer<QTcpSocket>, Route>> mHeld;
};
