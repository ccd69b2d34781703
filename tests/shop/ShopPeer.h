#pragma once

// The local peer as the shop's API, its storage and the update server. Routes are
// "METHOD /path" (query left off); each holds a sequence of answers used one per request, the
// last one repeating. Answers are JSON unless they name their own headers. Every request is
// logged whole.

#include "LocalHttpServer.h"

#include <QList>
#include <QString>
#include <QStringList>

class ShopPeer
{
public:
    using Answer = LocalHttpServer::Route;
    using Request = LocalHttpServer::Request;

    static constexpr int kMaxRequests = 200;
    static constexpr int kSocketLifetimeMs = 30000;

    ShopPeer()
    {
        mServer.setMaxRequests(kMaxRequests);
        mServer.setSocketLifetime(kSocketLifetimeMs);
        mServer.setRoute(QStringLiteral("*"), json({404, QByteArray("not here")}));
    }

    bool startServing() { return mServer.startServing(); }
    void stopServing() { mServer.stopServing(); }
    QString url(const QString& path) const { return mServer.url(path); }
    int port() const { return mServer.port(); }

    void setRoute(const QString& route, const QList<Answer>& answers)
    {
        QList<Answer> typed;
        for (const Answer& answer : answers)
            typed << json(answer);
        mServer.setAnswers(route, typed);
    }
    void setRoute(const QString& route, int status, const QByteArray& body = QByteArray())
    {
        setRoute(route, QList<Answer>{Answer{status, body}});
    }

    QList<Request> requests() const { return mServer.requestLog(); }
    QStringList routes() const
    {
        QStringList result;
        for (const Request& request : requests())
            result << request.route();
        return result;
    }
    int count(const QString& route) const { return int(routes().count(route)); }
    void clearLog() { mServer.clearLog(); }

    // Answers the requests held now; later held answers wait for the next call.
    void release() { mServer.releaseHeld(); }
    int heldCount() const { return mServer.heldCount(); }

private:
    static Answer json(Answer answer)
    {
        if (answer.extraHeaders.isEmpty())
            answer.extraHeaders = "Content-Type: application/json\r\n";
        return answer;
    }

    LocalHttpServer mServer;
};
