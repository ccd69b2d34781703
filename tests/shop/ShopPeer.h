#pragma once

// An HTTP peer on 127.0.0.1 with its own thread that stands in for the shop's API, its storage and
// the update server. Routes are "METHOD /path" (query left off); each holds a sequence of answers
// used one per request, the last one repeating. Every request is logged whole.

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWaitCondition>

class ShopPeer : public QThread
{
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hold = false;   // answered once release() is called
        bool silent = false; // accepted, never answered
        bool drop = false;   // the connection is closed without an answer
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

    static constexpr int kMaxRequests = 200;
    static constexpr qint64 kMaxBody = 64 * 1024 * 1024;

    ~ShopPeer() override { stopServing(); }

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

    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }
    int port() const
    {
        QMutexLocker locker(&mMutex);
        return mPort;
    }

    void setRoute(const QString& route, const QList<Answer>& answers)
    {
        QMutexLocker locker(&mMutex);
        mRoutes.insert(route, answers);
        mUsed.remove(route);
    }
    void setRoute(const QString& route, int status, const QByteArray& body = QByteArray())
    {
        setRoute(route, QList<Answer>{Answer{status, body}});
    }

    QList<Request> requests() const
    {
        QMutexLocker locker(&mMutex);
        return mRequests;
    }
    QStringList routes() const
    {
        QStringList result;
        for (const Request& request : requests())
            result << request.route();
        return result;
    }
    int count(const QString& route) const { return int(routes().count(route)); }
    void clearLog()
    {
        QMutexLocker locker(&mMutex);
        mRequests.clear();
        mHeldCount = 0;
    }

    void release()
    {
        QMetaObject::invokeMethod(mHolder, [this] {
            const auto held = mHeld;
            mHeld.clear();
            for (const auto& entry : held) {
                if (entry.first)
                    answer(entry.first, entry.second);
            }
        }, Qt::QueuedConnection);
    }
    int heldCount() const
    {
        QMutexLocker locker(&mMutex);
        return mHeldCount;
    }

protected:
    void run() override
    {
        QTcpServer server;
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
        QObject::connect(&server, &QTcpServer::newConnection, &holder, [this, &server, &holder] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(&holder);
                QTimer::singleShot(30000, socket, [socket] { socket->abort(); });
                QObject::connect(socket, &QTcpSocket::readyRead, &holder, [this, socket] { onReadyRead(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        exec();
        mHolder = nullptr;
    }

private:
    void onReadyRead(QTcpSocket* socket)
    {
        QByteArray& buffer = mBuffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer.size() > 65536)
                socket->abort();
            return;
        }
        Request request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        request.path = target.path(QUrl::FullyEncoded);
        request.query = target.query(QUrl::FullyEncoded);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qint64 length = request.header("content-length").toLongLong();
        if (length > kMaxBody) {
            socket->abort();
            return;
        }
        if (buffer.size() - (end + 4) < length)
            return;
        request.body = buffer.mid(end + 4, length);
        mBuffers.remove(socket);

        Answer reply{404, QByteArray("not here")};
        {
            QMutexLocker locker(&mMutex);
            if (mRequests.size() >= kMaxRequests) {
                socket->abort();
                return;
            }
            mRequests << request;
            const QString route = request.route();
            if (mRoutes.contains(route)) {
                const QList<Answer>& answers = mRoutes[route];
                const int used = mUsed.value(route);
                reply = answers.value(qMin(used, int(answers.size()) - 1));
                mUsed[route] = used + 1;
            }
            if (reply.hold)
                ++mHeldCount;
        }
        if (reply.silent)
            return;
        if (reply.drop) {
            socket->abort();
            return;
        }
        if (reply.hold) {
            mHeld.append({socket, reply});
            return;
        }
        answer(socket, reply);
    }

    static void answer(QTcpSocket* socket, const Answer& reply)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Length: "
                      + QByteArray::number(reply.body.size()) + "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                      + reply.body);
        socket->disconnectFromHost();
    }

    mutable QMutex mMutex;
    QWaitCondition mReady;
    int mPort = -1;
    QHash<QString, QList<Answer>> mRoutes;
    QHash<QString, int> mUsed;
    QList<Request> mRequests;
    int mHeldCount = 0;
    QObject* mHolder = nullptr;
    QHash<QTcpSocket*, QByteArray> mBuffers;
    QList<QPair<QPointer<QTcpSocket>, Answer>> mHeld;
};
