/*
 * Serves one fixed HTTP answer from a thread that runs its own event loop. The constructor starts
 * the thread and waits for its port, run() listens and answers until the destructor ends the loop.
 */
#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdlib>

// An HTTP server on 127.0.0.1 with a thread of its own that answers every request with one body.
class BenchHttpServer : public QThread
{
public:
    explicit BenchHttpServer(const QByteArray& body)
        : mBody(body)
    {
        moveToThread(this);
        start();
        // Zero means not listening yet, so port() is valid once the constructor returns.
        while (mPort.loadAcquire() == 0)
            QThread::msleep(1);
    }
    ~BenchHttpServer() override
    {
        quit();
        // The thread must have left run() before its members go.
        wait();
    }
    int port() const { return mPort.loadAcquire(); }

protected:
    void run() override
    {
        // Created here so that its sockets and handlers belong to this thread's loop.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0))
            std::abort();
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(mBody.size())
                                  + "\r\nConnection: close\r\n\r\n" + mBody;
        QObject::connect(&server, &QTcpServer::newConnection, [&server, answer] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write(answer);
                    // Closes only after the pending bytes are written, so the answer is not cut
                    // short.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        mPort.storeRelease(server.serverPort());
        exec();
    }

private:
    const QByteArray mBody;
    QAtomicInt mPort{0};
};
