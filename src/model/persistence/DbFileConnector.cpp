/*
 * Gives out SQLite connections named after the container's path and the calling thread's number,
 * and takes them back. The constructor calls requestDb, db() looks the connection up by name, and
 * the destructor calls closeDb, which ends a worker's connection but leaves the GUI thread's
 * registered. The names in use are kept in the DbFile's mConnections under its mutex.
 * closeAllConnections raises mPendingClose to turn new requests away, waits on that list until the
 * workers have left it, then closes what belongs to the GUI thread.
 */
#include "model/persistence/DbFileConnector.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include "app/Utilities.h"
#include "model/persistence/DbFile.h"

namespace {

// Thread number 0 marks the GUI thread, so its names end in "-0". The hyphen matters: thread 10
// gives a name ending in "-10", whose last two characters are "10", and it still counts as a
// worker.
bool isWorkerConnectionName(const QString& name)
{
    return !name.endsWith(QLatin1String("-0"));
}

bool hasWorkerConnection(const QStringList& names)
{
    for (const QString& name : names) {
        if (isWorkerConnectionName(name))
            return true;
    }
    return false;
}

} // namespace

DbFileConnector::DbFileConnector(const DbFile* file, bool newFile)
    : mNewFile(newFile)
    , mFile(file)
{
    // A refused request throws nothing. It leaves mConnectionName empty, so db() returns an
    // invalid connection and isValid() returns false.
    requestDb();
}

DbFileConnector::~DbFileConnector()
{
    closeDb();
}

void DbFileConnector::requestDb()
{
    if (!mFile)
        return;
    const QString path = mFile->mFilePath;

    // A new container has no file yet, since SQLite creates it on opening, so only existing
    // containers are checked.
    if (!mNewFile && (path.isEmpty() || !QFileInfo::exists(path))) {
        qWarning() << "DbFileConnector::requestDb() - file does not exist:" << path;
        return;
    }
    if (mFile->mPendingClose.loadAcquire()) {
        qWarning() << "DbFileConnector::requestDb() - connection refused, DbFile is closing:" << path;
        return;
    }

    const int threadNumber = _threadId();
    const QString name = QStringLiteral("%1-%2").arg(path).arg(threadNumber);

    // The GUI connection outlives its connectors, so later ones on that thread just adopt the
    // name, without taking the lock or opening anything.
    if (threadNumber == 0 && QSqlDatabase::contains(name)) {
        mThreadNumber = threadNumber;
        mConnectionName = name;
        return;
    }

    QMutexLocker locker(&mFile->mConnectionMutex);
    // Asked again because closing may have begun after the first check. A request that passes here
    // holds the lock until its name is in mConnections, so closeAllConnections is bound to see it
    // and wait.
    if (mFile->mPendingClose.loadAcquire()) {
        qWarning() << "DbFileConnector::requestDb() - connection refused (under lock), DbFile is closing:" << path;
        return;
    }
    // Set only once the request can no longer be refused: closeDb goes by a number other than 0 to
    // know that there is a worker connection to end.
    mThreadNumber = threadNumber;
    mConnectionName = name;

    if (threadNumber == 0) {
        qInfo() << "DbFileConnector::requestDb() - main thread:" << name;
    } else {
        if (QSqlDatabase::contains(name))
            qWarning() << "DbFileConnector::requestDb() - SQL connection already exists:" << name;
        if (mFile->mConnections.contains(name))
            qWarning() << "DbFileConnector::requestDb() - DBF connection already exists:" << name;
    }

    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    if (connection.isValid()) {
        if (mNewFile) {
            connection.setDatabaseName(path);
        } else {
            // An existing container only: should its file vanish (deleted while open), SQLite
            // would otherwise create an empty one of its name and the next write would fail on it.
            connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            // SQLite parses this name as a URI, so the path has to be encoded: a "#" in a file
            // name becomes "%23" and a "?" becomes "%3F". Left raw, either would cut the path
            // short.
            connection.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)
                                       + QStringLiteral("?mode=rw"));
        }
        connection.open();
        // The name is listed even when open() failed, because addDatabase has registered it and it
        // must still be removed on closing.
        if (!mFile->mConnections.contains(name))
            mFile->mConnections.append(name);
        // A connection that did not open cannot answer the pragma; isValid reports it instead.
        if (threadNumber == 0 && connection.isOpen() && !mFile->isThreadSafe(connection))
            qFatal("DbFileConnector::requestDb() - not thread safe: %s", qPrintable(name));
    } else {
        qWarning() << "DbFileConnector::requestDb() - invalid connection:" << name;
    }
}

void DbFileConnector::closeDb()
{
    // Number 0 covers the GUI thread, a refused request and a connector already closed, so a
    // second call does nothing.
    if (mThreadNumber == 0 || !mFile)
        return;
    {
        QMutexLocker locker(&mFile->mConnectionMutex);
        _closeConnectionImplementation(mConnectionName);
        mFile->mConnections.removeAll(mConnectionName);
    }
    // Wakes closeAllConnections, which otherwise looks at the list again only when its 100 ms wait
    // runs out.
    mFile->mConnectionReleased.wakeAll();
    mThreadNumber = 0;
    mConnectionName.clear();
}

QSqlDatabase DbFileConnector::db() const
{
    if (mConnectionName.isEmpty())
        return QSqlDatabase();
    // The true argument makes Qt open the connection if it is registered but closed.
    return QSqlDatabase::database(mConnectionName, true);
}

bool DbFileConnector::isValid() const
{
    if (!mConnectionName.isEmpty() && QSqlDatabase::contains(mConnectionName)) {
        // Passing false keeps this a pure query: the connection is not opened just by asking about
        // it.
        const QSqlDatabase connection = QSqlDatabase::database(mConnectionName, false);
        if (connection.isValid() && connection.isOpen())
            return true;
    }
    qWarning() << "DbFileConnector::isValid() - invalid connection:" << mConnectionName;
    return false;
}

bool DbFileConnector::closeAllConnections(const DbFile* file)
{
    if (!file)
        return true;
    // Raised before the lock is taken, so that requests are already refused while this call is
    // still waiting for the mutex.
    file->mPendingClose.storeRelease(1);
    QMutexLocker locker(&file->mConnectionMutex);

    bool drained = true;
    int waits = 0;
    while (hasWorkerConnection(file->mConnections)) {
        // At most 300 waits of 100 ms, about 30 seconds. Every wake-up counts as one wait, so the
        // limit can come sooner when many workers finish one after another.
        if (waits >= 300) {
            qWarning() << "DbFileConnector::closeAllConnections() - timeout waiting for worker connections to drain for DbFile:"
                       << file->mFilePath;
            drained = false;
            break;
        }
        // The wait releases the mutex while it sleeps. Workers need it in closeDb to take their
        // names off the list.
        file->mConnectionReleased.wait(&file->mConnectionMutex, 100);
        ++waits;
    }

    // A worker still inside its operation keeps its connection: closing it from here would pull
    // the connection from under that thread. Its own closeDb removes it when it is done.
    QStringList stillInUse;
    for (const QString& name : std::as_const(file->mConnections)) {
        if (isWorkerConnectionName(name)) {
            qWarning() << "DbFileConnector::closeAllConnections() - connection still in use, left to its thread:" << name;
            stillInUse.append(name);
        } else {
            _closeConnectionImplementation(name);
        }
    }
    file->mConnections = stillInUse;
    // Requests are admitted again from here on; with the flag left at 1, this DbFile could not get
    // another connection.
    file->mPendingClose.storeRelease(0);
    qInfo() << "DbFileConnector::closeAllConnections() - all connections closed for DbFile:" << file->mFilePath;
    return drained;
}

void DbFileConnector::_closeConnectionImplementation(const QString& name)
{
    if (QSqlDatabase::contains(name)) {
        {
            // The handle lives in its own block so that it is gone before removeDatabase, which Qt
            // requires: a remaining QSqlDatabase copy would count as the connection still being in
            // use.
            QSqlDatabase connection = QSqlDatabase::database(name, false);
            connection.close();
        }
        QSqlDatabase::removeDatabase(name);
    } else {
        qWarning() << "DbFileConnector::closeDb() - connection does not exist:" << name;
    }
}
