#pragma once

// Small helpers several test programs share: file bytes, a PNG to store, and a step run as an
// unprivileged user.

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <memory>

#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

// Log lines a test looks at. captureMessage, installed as the message handler, keeps every line
// (a fatal one is printed and aborts); pool threads log too, so reads of sLog take sLogMutex.
inline QStringList sLog;
inline QMutex sLogMutex;

inline void captureMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "FATAL: %s\n", qPrintable(message));
        abort();
    }
    QMutexLocker locker(&sLogMutex);
    sLog.append(message);
}

// The whole file, or nothing when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs fn with the standard error output going to a file, and returns what was written.
template <typename Fn>
QByteArray captureStandardError(Fn fn)
{
    QTemporaryFile capture;
    capture.open();
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    fn();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return fileBytes(capture.fileName());
}

// Replaces the file's content; true when every byte was written.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The first column of the first row that sql (with one ":id" placeholder) gives for id, read
// through a connection of our own to the container at path; empty when there is none.
inline QByteArray storedValue(const QString& path, const QString& sql, const QString& id)
{
    QByteArray data;
    const QString name = QStringLiteral("test_support_stored_value");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            query.bindValue(QStringLiteral(":id"), id);
            if (query.exec() && query.next())
                data = query.value(0).toByteArray();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return data;
}

// A PNG of one colour.
inline QByteArray pngBytes(const QColor& color, const QSize& size = QSize(7, 5))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose left half has one colour and right half another, so that flips and shifts show.
inline QByteArray halvesPng(const QSize& size, const QColor& left = Qt::red, const QColor& right = Qt::blue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(right);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Root ignores file modes, so a step that must meet them runs as this user and group.
constexpr uid_t kUnprivilegedId = 65534;

// Lets the unprivileged user reach path: each of our own folders on the way gets search
// permission for others.
inline void makeReachable(const QString& path)
{
    QDir dir(QFileInfo(path).absoluteFilePath());
    while (!dir.isRoot()) {
        struct stat info;
        const QByteArray local = QFile::encodeName(dir.absolutePath());
        if (::stat(local.constData(), &info) == 0 && !(info.st_mode & S_IXOTH) && info.st_uid == ::geteuid())
            ::chmod(local.constData(), (info.st_mode & 07777) | S_IXOTH);
        if (!dir.cdUp())
            break;
    }
}

// Where this process loaded the program's core library from, or an empty text.
inline QString loadedCoreLibrary()
{
    QString found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString name = QFile::decodeName(info->dlpi_name);
            if (!name.contains(QLatin1String("libtessaravond_core")))
                return 0;
            *static_cast<QString*>(data) = name;
            return 1;
        },
        &found);
    return found;
}

// Starts program as the unprivileged user when we are root, as ourselves otherwise.
inline void startAsUnprivilegedUser(QProcess& process, const QString& program, const QStringList& arguments)
{
    if (::geteuid() != 0) {
        process.start(program, arguments);
        return;
    }
    // The build folder may sit in a private temporary folder; the child must reach the program
    // and the library it loads.
    makeReachable(QFileInfo(program).absolutePath());
    const QString library = loadedCoreLibrary();
    if (!library.isEmpty())
        makeReachable(QFileInfo(library).absolutePath());
    const QString id = QString::number(kUnprivilegedId);
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                              QStringLiteral("--clear-groups"), program}
                      + arguments);
}

// Every thread's stack of a process that hangs, read with gdb, so a run that timed out says where
// it stood. Empty when gdb is missing; gdb's own complaint when it may not attach.
inline QString threadStacks(qint64 pid)
{
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                                      QStringLiteral("-nx"), QStringLiteral("-ex"), QStringLiteral("thread apply all bt 40")});
    if (!gdb.waitForStarted(10000))
        return QString();
    if (!gdb.waitForFinished(180000))
        gdb.kill();
    return QString::fromLocal8Bit(gdb.readAll());
}

// The main thread's part of threadStacks: gdb numbers it 1 and lists it last.
inline QString mainThreadStack(const QString& stacks)
{
    const int start = stacks.indexOf(QRegularExpression(QStringLiteral("^Thread 1 "), QRegularExpression::MultilineOption));
    if (start < 0)
        return QString();
    const int end = stacks.indexOf(QStringLiteral("\n\n"), start);
    return stacks.mid(start, end < 0 ? -1 : end - start);
}

// Puts the built program into a bundle of its own under bundleDir, whose deployment file names a
// closed port on 127.0.0.1 for every server, so a start sends nothing off the machine and ends its
// update run at once. Answers the program's path, or an empty text when the bundle cannot be made.
inline QString makeLocalProgramBundle(const QString& builtProgram, const QString& bundleDir)
{
    const QDir bundle(bundleDir);
    if (!QFile::exists(builtProgram) || !bundle.mkpath(QStringLiteral("bin")) || !bundle.mkpath(QStringLiteral("Resources")))
        return QString();
    const QString program = bundle.filePath(QStringLiteral("bin/") + QFileInfo(builtProgram).fileName());
    // A hard link keeps the bundle cheap; another file system needs a copy.
    if (::link(QFile::encodeName(builtProgram).constData(), QFile::encodeName(program).constData()) != 0
        && !QFile::copy(builtProgram, program))
        return QString();
    if (!writeBytes(bundle.filePath(QStringLiteral("Resources/deployment.ini")),
                    "[servers]\nupdateServer = 127.0.0.1:1\nwebsite = 127.0.0.1:1\n"
                    "ecommerceApiHost = 127.0.0.1:1\n"))
        return QString();
    return program;
}

// Another program's connection to the container; what its transaction left open is rolled back
// when the object goes.
class ForeignConnection
{
public:
    ForeignConnection(const QString& name, const QString& path)
        : mName(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(path);
        db.open();
    }
    ~ForeignConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(mName);
            QSqlQuery(db).exec(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(mName);
    }
    ForeignConnection(const ForeignConnection&) = delete;
    ForeignConnection& operator=(const ForeignConnection&) = delete;

protected:
    QSqlDatabase db() const { return QSqlDatabase::database(mName); }

private:
    QString mName;
};

// Another program reading the container inside a transaction: a write can begin but not commit.
class ForeignReadLock : public ForeignConnection
{
public:
    explicit ForeignReadLock(const QString& path)
        : ForeignConnection(QStringLiteral("test-foreign-read-lock"), path)
    {
        QSqlQuery query(db());
        mLocked = db().isOpen() && query.exec(QStringLiteral("begin"))
            && query.exec(QStringLiteral("select count(*) from image")) && query.next();
    }
    bool isLocked() const { return mLocked; }

private:
    bool mLocked = false;
};

// Another writer of the container inside an open transaction: it holds the write lock. Having
// written more than its page cache holds (about 2 MB), it has spilled to the file, which shuts
// readers out as well.
class ForeignWriter : public ForeignConnection
{
public:
    ForeignWriter(const QString& path, int writtenBytes)
        : ForeignConnection(QStringLiteral("test-foreign-write-lock"), path)
    {
        QSqlQuery query(db());
        mLocked = db().isOpen() && query.exec(QStringLiteral("BEGIN IMMEDIATE"))
            && query.prepare(QStringLiteral("insert into image (img_id, img_type, img_width, img_height, img_data) "
                                            "values ('foreign-write', 0, 1, 1, randomblob(?))"));
        if (mLocked) {
            query.addBindValue(writtenBytes);
            mLocked = query.exec();
        }
    }
    bool isLocked() const { return mLocked; }

    // Commits its row and frees the lock.
    bool release()
    {
        QSqlQuery query(db());
        mLocked = mLocked && !query.exec(QStringLiteral("COMMIT"));
        return !mLocked;
    }

private:
    bool mLocked = false;
};

// Runs work on a thread of its own while lock stays taken for heldMs from when the thread starts
// (by default longer than SQLite waits for a lock at a time, five seconds), then releases it and
// waits for the work to end. False when the work was over before the lock was released, the
// release failed, or the work did not start or end in time.
template <typename Fn>
bool runAcrossForeignWriter(ForeignWriter& lock, Fn work, qint64 heldMs = 7000)
{
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        started = true;
        work();
        done = true;
    }));
    thread->start();
    const bool began = QTest::qWaitFor([&] { return started.load(); }, 60000);
    QElapsedTimer held;
    held.start();
    const bool waited = QTest::qWaitFor([&] { return done.load() || held.elapsed() >= heldMs; }, 60000) && !done;
    const bool released = lock.release();
    const bool ended = QTest::qWaitFor([&] { return done.load(); }, 120000);
    thread->wait();
    return began && waited && released && ended;
}

// Answers the next modal dialog of type T from a timer, while the code under test waits in it.
template <class T>
class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(std::function<void(T*)> answer)
        : mAnswer(std::move(answer))
    {
        mTimer.setInterval(20);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] {
            auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            mTimer.stop();
            mAnswered = true;
            mAnswer(modal);
        });
        mTimer.start();
    }

    bool answered() const { return mAnswered; }

private:
    std::function<void(T*)> mAnswer;
    QTimer mTimer;
    bool mAnswered = false;
};
