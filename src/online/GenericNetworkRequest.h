#pragma once

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

// The handle of one pending fetch of the generic loader: it emits exactly one of its signals and
// then deletes itself. An empty error text means success.
class GenericNetworkRequest : public QObject
{
    Q_OBJECT

public:
    explicit GenericNetworkRequest(QObject *parent = nullptr);

Q_SIGNALS:
    void done(QByteArray data, QString error);
    void donePixmap(QPixmap pixmap, QString error);
};
