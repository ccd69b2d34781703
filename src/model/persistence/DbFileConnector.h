#pragma once

#include <QSqlDatabase>
#include <QString>

class DbFile;

// Hands the calling thread its own connection to a container: a database connection may only
// be used by the thread that made it. The GUI thread's connection lives until the container
// closes; a worker thread's lives as long as its connector.
class DbFileConnector
{
public:
    DbFileConnector(const DbFile* file, bool newFile = false);
    ~DbFileConnector();

    DbFileConnector(const DbFileConnector&) = delete;
    DbFileConnector& operator=(const DbFileConnector&) = delete;

    void requestDb();
    void closeDb();
    QSqlDatabase db() const;
    bool isValid() const;

    // Refuses new connections, waits for the worker connections to end and closes the rest.
    // False when a worker still held its connection after the wait: that one is left to its
    // owner, which closes it when its operation ends.
    static bool closeAllConnections(const DbFile* file);
    static void _closeConnectionImplementation(const QString& name);

private:
    int mThreadNumber = 0;
    bool mNewFile = false;
    const DbFile* mFile = nullptr;
    QString mConnectionName;
};
