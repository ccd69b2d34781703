#pragma once

#include <QDataStream>
#include <QDateTime>
#include <QUrlQuery>

// One analytics hit waiting to be sent, with the time it was made.
struct QueuedHit {
    QUrlQuery query;
    QDateTime time;
    // Tells the hit a reply carried from every other, also from an equal one queued later.
    quint64 serial = 0;
};

inline QDataStream &operator<<(QDataStream &out, const QueuedHit &hit)
{
    return out << hit.query.query(QUrl::PrettyDecoded) << hit.time;
}

inline QDataStream &operator>>(QDataStream &in, QueuedHit &hit)
{
    QString query;
    in >> query >> hit.time;
    hit.query = QUrlQuery(query);
    return in;
}
