/*
 * Exercises the DbFile container from creation to save-as and judges the results from outside:
 * through Sql, a connection of its own to the same file, through the raw file bytes, and through
 * the captured log. The executable plays two parts. Run plainly it is the test; started again with
 * --helper it carries out one operation in a child process, which can run as another user or be
 * killed halfway, and prints key=value lines that runAsUser hands back. The log is shared between
 * threads and emptied before each test, and the files live in one temporary folder under names
 * that later rows may reuse.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Cryptography.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/DbFileConnector.h"

#include "TestSupport.h"

namespace {

const char kAppVersion[] = "6.0.3";

// ---- log capture -------------------------------------------------------------------------

QStringList logLines()
{
    // The returned list is built before the lock is let go, so callers can walk through their copy
    // while worker threads go on logging.
    QMutexLocker locker(&sLogMutex);
    return sLog;
}

int logCount(const QString& text)
{
    // Counts log entries, not occurrences: an entry that has the text twice adds one, and a
    // message of several lines, such as the corruption report, is still one entry.
    int count = 0;
    for (const QString& line : logLines())
        count += line.contains(text) ? 1 : 0;
    return count;
}

// Called right before the step whose messages are counted, so that those of the preparation, such
// as the connection made by create(), don't add to the number.
void clearLog()
{
    QMutexLocker locker(&sLogMutex);
    sLog.clear();
}

// ---- a second, independent look at the SQLite file ---------------------------------------

struct Sql {
    // Each object takes a new connection name, fixture-1, fixture-2 and so on, because addDatabase
    // replaces a connection that already has the given name. Two Sql objects can therefore be
    // alive at once, next to the connections of the DbFile under test.
    explicit Sql(const QString& path)
        : name(QStringLiteral("fixture-%1").arg(++sCounter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    // The handle used for closing is a temporary that is gone before removeDatabase runs; a handle
    // still alive there would make Qt warn that the connection is in use. The false keeps the
    // lookup from opening the database again. Tests put an Sql in its own braces where the file
    // must be released before DbFile opens it or its bytes are read.
    ~Sql()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Values are bound by position to the question marks. One call takes one statement, since Qt's
    // SQLite driver refuses text that holds several; infoRowDecides splits its text at the
    // semicolons for that reason.
    bool run(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(name));
        query.prepare(statement);
        for (const QVariant& value : values)
            query.addBindValue(value);
        const bool ok = query.exec();
        if (!ok)
            qWarning() << "fixture statement failed:" << statement << query.lastError();
        return ok;
    }
    // Reads the whole result into memory, so the query is finished on return and holds no read
    // lock that could get in the way of a writer. A statement that fails gives an empty list, just
    // like one that finds nothing.
    QList<QVariantList> rows(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(name));
        query.prepare(statement);
        for (const QVariant& value : values)
            query.addBindValue(value);
        QList<QVariantList> result;
        if (!query.exec())
            return result;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            result.append(row);
        }
        return result;
    }
    // First column of the first row. Without a row the invalid QVariant turns into 0 or an empty
    // string: after "delete from info" the version reads as "", which is what the "empty info" row
    // in infoRowDecides_data expects.
    QVariant value(const QString& statement, const QVariantList& values = {}) const
    {
        const QList<QVariantList> result = rows(statement, values);
        return result.isEmpty() ? QVariant() : result.first().value(0);
    }
    // Sorted, so that a comparison does not depend on the order in which the tables were made;
    // expected lists must be alphabetical too. Indexes have another type in sqlite_master and
    // don't show up here.
    QStringList tables() const
    {
        QStringList names;
        for (const QVariantList& row : rows(QStringLiteral("select name from sqlite_master where type = 'table'")))
            names.append(row.value(0).toString());
        names.sort();
        return names;
    }
    // A table name cannot be bound as a value, so it is put into the text. A missing table gives 0
    // as well, so a count of 0 proves an empty table only where tables() has been checked too.
    int count(const QString& table) const
    {
        return value(QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }

    QString name;
    static int sCounter;
};
int Sql::sCounter = 0;

// Lower-case hex, the form in which the container names its images: addImage is expected to return
// exactly this for the stored bytes.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Documents differ in the number alone, so it tells which save a piece of data came from. Cut at
// the quotation marks, the text has 1.0 as part 1 and the number as part 3, counted from 0;
// restoreBackup reads it back that way.
QByteArray xmlVersion(int n)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?><!DOCTYPE Storable><Project save=\"") + QByteArray::number(n)
        + QByteArrayLiteral("\"/>");
}

// A container made by the program, closed and copied to path.
bool makeContainer(const QString& path, DbFile::DocumentType type, const QString& id, int saves)
{
    // The document ends as xmlVersion(saves), and each save leaves a backup as well, so two saves
    // give the document 2 and the backups 1 and 2. The container is of the current format; tests
    // that need an older or damaged one change it afterwards through Sql.
    DbFile db;
    QString error;
    if (!db.create(type, &error))
        return false;
    for (int i = 1; i <= saves; ++i) {
        if (!db.setDocumentData(id, type, xmlVersion(i)))
            return false;
    }
    // close() returns the path of the temporary file, which is copied only once the container has
    // let go of it. QFile::copy does not overwrite, so a file left at the path by an earlier data
    // row has to go first.
    const QString temp = db.close();
    QFile::remove(path);
    return QFile::copy(temp, path);
}

// ---- the helper side: operations run as an unprivileged user -----------------------------

int runHelper(const QStringList& args)
{
    // The first argument is the command, the second the file it works on. Exit code 0 means that
    // the lines were printed, even if the operation itself was refused; 2 says that the
    // preparation failed and 3 stands for an unknown command or a failed statement. runAsUser
    // returns nothing for codes other than 0.
    QTextStream out(stdout);
    const QString command = args.value(0);
    if (command == QLatin1String("open")) {
        DbFile db;
        QString error;
        const int type = db.open(args.value(1), &error);
        out << "type=" << type << "\n";
        out << "error=" << error << "\n";
        out << "isReadOnly=" << db.isReadOnly() << "\n";
        out << "isTempFile=" << db.isTempFile() << "\n";
        out << "sourceFilePath=" << db.sourceFilePath() << "\n";
        out << "filePath=" << db.filePath() << "\n";
        // The document is read before the save and again after it. A working copy thus shows the
        // opened version first and then 99, while the test compares the bytes of the opened file
        // itself.
        const QString id = db.uniqueDocumentId();
        out << "document=" << QString::fromUtf8(db.documentData(id)) << "\n";
        // A save goes to the working copy, never to the file that was opened.
        out << "saved=" << db.setDocumentData(id, DbFile::DocumentTypeProject, xmlVersion(99)) << "\n";
        out << "reread=" << QString::fromUtf8(db.documentData(id)) << "\n";
        return 0;
    }
    if (command == QLatin1String("save-over")) {
        // Saves a new container over the given path; the test cuts it off at some step.
        DbFile db;
        // The target made by saveAsCutOffLeavesAWholeTarget holds version 1 under the same id, so
        // after the cut a read of "doc" tells which of the two containers is in place: 1 for the
        // old one, 7 for the new one.
        QString error;
        if (!db.create(DbFile::DocumentTypeProject, &error))
            return 2;
        db.setDocumentData(QStringLiteral("doc"), DbFile::DocumentTypeProject, xmlVersion(7));
        out << "result=" << db.copyOpen(args.value(1), &error) << "\n";
        return 0;
    }
    if (command == QLatin1String("die-mid-save")) {
        // Killed with a transaction half written to the file: its journal is left hot.
        const QString name = QStringLiteral("die-mid-save");
        // A plain connection in place of DbFile, as the process has to stop at a chosen point
        // inside a transaction.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(args.value(1));
        if (!db.open())
            return 2;
        // The first insert is committed by itself, since no transaction is open yet. At 4096 bytes
        // a page it takes some 489 pages; the delete frees them and the new image of 1,900,000
        // bytes needs about 464, so it fits into pages the file already has. With 10 pages of
        // cache the changes can't wait in memory: they reach the file before a commit, after
        // SQLite has put the old contents into the journal.
        QSqlQuery query(db);
        // Pages of the file itself are overwritten only once no new page is left to write
        // first: the transaction reuses the pages of a large committed image.
        if (!query.exec(QStringLiteral("insert into image (img_id, img_type, img_width, img_height, img_data) "
                                       "values ('old', 0, 1, 1, randomblob(2000000))"))
            || !query.exec(QStringLiteral("PRAGMA cache_size = 10")) || !db.transaction()
            || !query.exec(QStringLiteral("update document set doc_data = randomblob(1000)"))
            || !query.exec(QStringLiteral("delete from image where img_id = 'old'"))
            || !query.exec(QStringLiteral("insert into image (img_id, img_type, img_width, img_height, img_data) "
                                          "values ('new', 0, 1, 1, randomblob(1900000))")))
            return 3;
        // SIGKILL cannot be caught, so no destructor runs and nothing rolls the transaction back;
        // the half-written file and its journal stay on disk. Text still in the buffer would be
        // lost with the process, hence the flush.
        out.flush();
        ::kill(::getpid(), SIGKILL);
        return 4;
    }
    if (command == QLatin1String("save-as")) {
        DbFile db;
        QString error;
        if (!db.create(DbFile::DocumentTypeProject, &error))
            return 2;
        db.setDocumentData(QStringLiteral("helperdoc"), DbFile::DocumentTypeProject, xmlVersion(42));
        // Taken before the save-as, because a successful one moves the DbFile to the target.
        // Comparing it with the path afterwards shows whether a failed one left the document on
        // its own file.
        const QString source = db.filePath();
        const bool ok = db.copyOpen(args.value(1), &error);
        out << "result=" << ok << "\n";
        // The parent reads one key per line, so a line break inside the message would cut it
        // short. The test looks for the target path followed by "|", which is where the message
        // had its break.
        out << "error=" << error.replace(QLatin1Char('\n'), QLatin1Char('|')) << "\n";
        out << "onSource=" << (db.filePath() == source) << "\n";
        out << "isTempFile=" << db.isTempFile() << "\n";
        out << "document=" << QString::fromUtf8(db.documentData(QStringLiteral("helperdoc"))) << "\n";
        return 0;
    }
    return 3;
}

} // namespace

// Each test function makes its own DbFile; what they share is the folder mDir, the log and the two
// run counters. A slot whose name ends in _data fills the table for the slot of the same name,
// which then runs once for each row.
class TestContainer : public QObject
{
    Q_OBJECT

public:
    // Runs this executable's helper mode as an unprivileged user (or as ourselves when we are
    // not root) with its own home and temporary folder; returns its key=value lines.
    QHash<QString, QString> runAsUser(const QStringList& args)
    {
        // An empty result stands for a helper that failed, so callers compare the values they
        // need: a missing key reads as an empty string and does not match the expected one.
        QHash<QString, QString> result;
        // A new folder for each run, helper-home-1, helper-home-2 and so on, so that working
        // copies or settings of one helper can't influence the next.
        const QString home = mDir->filePath(QStringLiteral("helper-home-%1").arg(++mHelperRuns));
        QDir().mkpath(home + QStringLiteral("/tmp"));
        QDir().mkpath(home + QStringLiteral("/config"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variables lead Qt's home, temporary, settings, data and cache folders into the
        // helper's own folder. The unprivileged user could not count on being allowed to write
        // where the parent's environment points, and working copies need a writable temporary
        // folder.
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        process.setProcessEnvironment(env);
        // Run as root, the folders just made belong to root and have to be given to the helper's
        // user. Otherwise parent and helper are the same user, who owns them already.
        if (::geteuid() == 0) {
            makeReachable(home);
            for (const QString& path : {home, home + QStringLiteral("/tmp"), home + QStringLiteral("/config")})
                ::chown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId);
        }
        // --helper must be the first argument, because main() looks for it in that place before it
        // decides which part to play.
        startAsUnprivilegedUser(process, QCoreApplication::applicationFilePath(),
                                QStringList{QStringLiteral("--helper")} + args);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            qWarning() << "helper failed" << process.exitCode() << process.readAllStandardError();
            return result;
        }
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            // Split at the first equals sign, since values contain more of them: document=<?xml
            // version="1.0"?> must give the key "document" and keep the rest whole. The test for a
            // position above 0 also drops the empty piece after the last line break.
            const int equals = line.indexOf(QLatin1Char('='));
            if (equals > 0)
                result.insert(line.left(equals), line.mid(equals + 1));
        }
        return result;
    }

private Q_SLOTS:
    // The message handler is set here and not ahead of qExec, because QTest installs one of its
    // own when it starts and would replace it.
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QLatin1String(kAppVersion));
        qInstallMessageHandler(captureMessage);
        mDir.reset(new QTemporaryDir(QDir::temp().filePath(QStringLiteral("container-XXXXXX"))));
        QVERIFY(mDir->isValid());
    }

    // Runs before each data row too, not just once per function. That is why
    // legacyContainerConverted can count "upgrade to new structure" without emptying the log
    // itself.
    void init() { clearLog(); }

    // -- format ----------------------------------------------------------------------------

    void newContainerHasTablesAndInfoRow_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("project") << int(DbFile::DocumentTypeProject);
        QTest::newRow("theme pack") << int(DbFile::DocumentTypeThemePack);
    }

    void newContainerHasTablesAndInfoRow()
    {
        QFETCH(int, type);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentType(type), &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(int(db.documentType()), type);
        QVERIFY(db.isTempFile());
        QVERIFY(db.isNewFile());
        QVERIFY(DbFile::isTempFilePath(db.filePath()));

        // A second connection reads the file while the DbFile is still open, so what it sees has
        // been committed and is not merely held by the first connection.
        Sql sql(db.filePath());
        QCOMPARE(sql.tables(), (QStringList{"document", "document_backup", "image", "info"}));
        // SQLite makes an index of its own for a TEXT PRIMARY KEY and stores it without a
        // statement. Leaving out the rows whose sql is null keeps the one the program made.
        QCOMPARE(sql.value("select name from sqlite_master where type = 'index' and tbl_name = 'image' "
                           "and sql is not null").toString(),
                 QStringLiteral("img_refid_index"));
        const QList<QVariantList> info = sql.rows("select version, doc_type from info");
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.first().value(0).toString(), QLatin1String(kAppVersion));
        QCOMPARE(info.first().value(1).toInt(), type);
        // Counts can't be negative, so a sum of 0 means that the three tables are empty. That they
        // exist was checked above, as count() gives 0 for a missing table too.
        QCOMPARE(sql.count("document") + sql.count("document_backup") + sql.count("image"), 0);
        QVERIFY(sql.rows("PRAGMA table_info(image)").size() == 9);
        // The stored schema is the file format other versions read: exactly these statements.
        const QHash<QString, QString> schema{
            {"info", "CREATE TABLE info (version TEXT NOT NULL, doc_type INTEGER NOT NULL)"},
            {"document", "CREATE TABLE document (doc_id TEXT PRIMARY KEY, doc_type INTEGER NOT NULL, doc_data BLOB NOT NULL)"},
            {"document_backup", "CREATE TABLE document_backup (id TEXT PRIMARY KEY, doc_id TEXT, doc_type INTEGER NOT NULL, "
                                "doc_data BLOB NOT NULL, creation_date TEXT)"},
            {"image", "CREATE TABLE image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type INTEGER NOT NULL, img_width "
                      "INTEGER NOT NULL, img_height INTEGER NOT NULL, face_cx REAL, face_cy REAL, face_state INTEGER, "
                      "img_data BLOB NOT NULL)"},
            {"img_refid_index", "CREATE INDEX img_refid_index on image (img_refid)"}};
        // sqlite_master keeps the text of the statement that made the table or index, so even a
        // changed space or column order in a definition fails here.
        for (auto it = schema.cbegin(); it != schema.cend(); ++it)
            QCOMPARE(sql.value("select sql from sqlite_master where name = ?", {it.key()}).toString(), it.value());
        QCOMPARE(db.tableDefinition().size(), 4);
    }

    void createTablesOnCompleteFileLetsTheIndexDecide()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        DbFileConnector connector(&db);
        QVERIFY(connector.isValid());
        // The type passed in differs from the stored one on purpose. Had the call written an info
        // row of its own or changed the existing one, info() could return the theme pack type; the
        // expected answer is still the project.
        QVERIFY(db.createTables(connector.db(), DbFile::DocumentTypeThemePack));
        DbFile::Info info;
        QVERIFY(db.info(connector.db(), &info));
        QCOMPARE(info.docType, int(DbFile::DocumentTypeProject)); // no second info row written first
    }

    // -- statements, connections, corruption -----------------------------------------------

    void failedStatementLogsBoundValues()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        DbFileConnector connector(&db);
        QSqlQuery query(connector.db());
        query.prepare("insert into document (doc_id, doc_data, doc_type) values (:a, :b, :c)");
        // One character more than the log shows of a text: 200 x and then a y. The entry must have
        // the 200 followed by "..." and must not have the full 201, while a blob appears with its
        // size alone.
        const QString longText = QString(200, QLatin1Char('x')) + QLatin1Char('y');
        query.bindValue(":a", longText);
        query.bindValue(":b", QByteArray("12345"));
        query.bindValue(":c", 7);
        QVERIFY(db.execute(query));
        // The first execution succeeds and puts the id into the table. The second breaks the
        // primary key with the same values still bound, which gives a failure that has something
        // to print and is no corruption.
        clearLog();
        QVERIFY(!db.execute(query)); // the same id again
        const QStringList lines = logLines();
        QVERIFY(!lines.isEmpty());
        const QString line = lines.first();
        QVERIFY2(line.startsWith("error executing statement: "), qPrintable(line));
        QVERIFY(line.contains("boundValues"));
        QVERIFY(line.contains(QString(200, QLatin1Char('x')) + QLatin1String("...")));
        QVERIFY(!line.contains(longText));
        QVERIFY(line.contains("QByteArray(5 bytes)"));
        QVERIFY(line.contains(", 7"));
        QCOMPARE(logCount("database is corrupt:"), 0);
    }

    void guiThreadConnectionIsMadeOnce()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        clearLog();
        db.imageExists("a");
        db.imageExists("b");
        db.imageIds(DbFile::ImageTypeImage);
        QCOMPARE(logCount("DbFileConnector::requestDb() - main thread:"), 0); // made by create already
        // Until here the calls shared the connection made by create(), so the count was 0. After
        // this the first imageExists has to make a new one and the second finds it: 1 entry, not
        // 2. The name ends in -0 for the main thread; a worker's must not, as
        // workerConnectionsAreOwnAndDrained checks.
        db.closePendingConnections();
        db.imageExists("a");
        db.imageExists("b");
        QCOMPARE(logCount("DbFileConnector::requestDb() - main thread:"), 1);
        QVERIFY(logLines().filter("main thread:").first().contains(db.filePath() + "-0"));
    }

    void workerConnectionsAreOwnAndDrained()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        const QString id = db.addImage(pngBytes(Qt::red), DbFile::ImageTypeImage, QString());
        QVERIFY(!id.isEmpty());

        // holding tells the main thread that the worker has its connection and has run its query;
        // release lets the worker end. Without the first, the close could begin before there is a
        // connection to wait for.
        QSemaphore holding, release;
        bool workerSaw = false;
        bool workerValid = false;
        QString workerName;
        QScopedPointer<QThread> worker(QThread::create([&] {
            DbFileConnector connector(&db);
            workerValid = connector.isValid();
            workerName = connector.db().connectionName();
            QSqlQuery query(connector.db());
            workerSaw = query.exec("select count(*) from image") && query.next() && query.value(0).toInt() == 1;
            holding.release();
            release.acquire();
        }));
        worker->start();
        QVERIFY(holding.tryAcquire(1, 10000));
        QVERIFY(workerValid);
        QVERIFY(workerSaw);
        QVERIFY(workerName.startsWith(db.filePath() + "-"));
        QVERIFY(!workerName.endsWith("-0"));

        // While the close waits for the worker, a third thread is refused.
        bool lateResult = true;
        // The pause lets the main thread get into closeAllConnections first. The request made
        // meanwhile must return false although the image exists, and lateResult starts as true so
        // that a call that never ran can't pass. Releasing the worker afterwards is what allows
        // the close to return; without it the test would hang.
        QScopedPointer<QThread> late(QThread::create([&] {
            QThread::msleep(300);
            lateResult = db.imageExists(id);
            release.release();
        }));
        clearLog();
        late->start();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(DbFileConnector::closeAllConnections(&db));
        // The late thread frees the worker after 300 ms, so a close that really waited takes about
        // that long. The timer starts a little after the thread does, hence the lower limit of
        // 250.
        QVERIFY(timer.elapsed() >= 250);
        late->wait();
        worker->wait();
        QVERIFY(!lateResult);
        QVERIFY(logCount("connection refused") >= 1);
        QVERIFY(logCount("all connections closed for DbFile:") == 1);

        // Afterwards every thread can work again.
        QVERIFY(db.imageExists(id));
        bool again = false;
        QScopedPointer<QThread> next(QThread::create([&] { again = db.imageExists(id); }));
        next->start();
        next->wait();
        QVERIFY(again);
    }

    void deletedFileIsRefusedOnEveryThread()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        // Uses the container once before the file goes, so that the main thread's connection is
        // already open. On Unix such a connection keeps working on a removed file, so the refusal
        // has to come from looking at the path.
        QVERIFY(db.imageIds(DbFile::ImageTypeImage).isEmpty());
        QVERIFY(QFile::remove(db.filePath()));
        clearLog();
        QVERIFY(!db.imageExists("a"));
        bool workerResult = true;
        QScopedPointer<QThread> worker(QThread::create([&] { workerResult = db.imageExists("a"); }));
        worker->start();
        worker->wait();
        QVERIFY(!workerResult);
        // One refusal for the main thread, which had a connection, and one for the worker, which
        // had none.
        QCOMPARE(logCount("DbFileConnector::requestDb() - file does not exist:"), 2);
    }

    // The codes are text because that is how QSqlError carries the native code. 267 is 256 + 11,
    // an extended code with 11 in its low byte; the whole code counts, so it is not reported. An
    // error without a code is not reported either.
    void corruptionCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("reported");
        QTest::newRow("malformed image") << "11" << true;
        QTest::newRow("not a database") << "26" << true;
        QTest::newRow("busy") << "5" << false;
        QTest::newRow("extended code") << "267" << false;
        QTest::newRow("no code") << "" << false;
    }

    void corruptionCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, reported);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        clearLog();
        const QSqlError sqlError("driver", "database", QSqlError::StatementError, code);
        // The same error twice on one open container: the second call must add neither a message
        // nor a report, so the counts stay at 1 for the two corruption codes and at 0 for the
        // others.
        db.checkForCorruption(sqlError);
        db.checkForCorruption(sqlError);
        QCOMPARE(logCount("database is corrupt:"), reported ? 1 : 0);
        QCOMPARE(logCount("corruption report:"), reported ? 1 : 0);
        QCOMPARE(db.isCorrupted(), reported);
    }

    void corruptionReportForRandomFile()
    {
        const QString path = mDir->filePath("random.tsv");
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        bytes[0] = 'R'; // never the SQLite header
        QVERIFY(writeBytes(path, bytes));

        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), 0);
        QCOMPARE(error, QStringLiteral("The File has not a valid format."));
        QCOMPARE(logCount("database is corrupt:"), 1);
        const QStringList reports = logLines().filter("corruption report:");
        // The report is one message with line breaks in it. It is taken as a single log entry and
        // then split, and the position of each line counts as well as its text.
        QCOMPARE(reports.size(), 1);
        const QStringList lines = reports.first().split('\n');
        QCOMPARE(lines.value(0), QStringLiteral("corruption report:"));
        QCOMPARE(lines.value(1), "    file=" + path);
        QVERIFY(lines.value(2).startsWith("    exists=1 size=4096 modified="));
        QCOMPARE(lines.value(3), QStringLiteral("    isTempFile=1 isReadOnly=0 wasRestored=0"));
        QVERIFY(lines.value(4).startsWith("    volume="));
        QVERIFY(lines.value(5).contains("isMainThread=true pendingClose=0"));
        QVERIFY(lines.value(6).startsWith("    connections=1 [" + path + "-0]"));
        QCOMPARE(lines.size(), 7); // no -wal, -shm or -journal lines

        // A second failure on the same opened container reports nothing more.
        {
            // Fails on the same damaged file, but the container has been reported since it was
            // opened. The braces end the connector's use of the connection before the close()
            // further down.
            DbFileConnector connector(&db);
            DbFile::Info info;
            QVERIFY(!db.info(connector.db(), &info));
        }
        QCOMPARE(logCount("database is corrupt:"), 1);
        QCOMPARE(fileBytes(path), bytes);

        // After closing, the reopened container reports again.
        db.close();
        // The log has not been emptied since the first open, so 2 is the first report plus this
        // one. Closing is what allows a container to be reported again.
        QCOMPARE(int(db.open(path, &error)), 0);
        QCOMPARE(logCount("database is corrupt:"), 2);
        QCOMPARE(fileBytes(path), bytes);
    }

    void isTempFilePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expected");
        // Links in the temporary path are resolved first, so that the rows start from the real
        // folder. The files named below need not exist; the last but one row shares the folder's
        // text but not the folder: with /tmp it would be /tmpx/a.tsv, which a plain comparison of
        // beginnings would accept.
        const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("in temp") << temp + "/a.tsv" << true;
        QTest::newRow("missing subfolder") << temp + "/sub/deeper/a.tsv" << true;
        QTest::newRow("other letter case") << temp.toUpper() + "/a.tsv" << true;
        QTest::newRow("sibling with common prefix") << temp + "x/a.tsv" << false;
        QTest::newRow("elsewhere") << "/usr/share/a.tsv" << false;
    }

    void isTempFilePath()
    {
        QFETCH(QString, path);
        QFETCH(bool, expected);
        QCOMPARE(DbFile::isTempFilePath(path), expected);
    }

    // -- documents and backups -------------------------------------------------------------

    void seventhSaveLeavesSixBackups()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        // Each save writes the document row and a backup of the same content. The seventh pushes
        // out the oldest backup, so versions 2 to 7 remain, the newest being equal to the document
        // itself.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(db.setDocumentData("doc", DbFile::DocumentTypeProject, xmlVersion(i)));
        QCOMPARE(db.documentData("doc"), xmlVersion(7));

        Sql sql(db.filePath());
        QCOMPARE(sql.count("document"), 1);
        QStringList kept;
        for (const QVariantList& row : sql.rows("select doc_data, doc_id, id, creation_date from document_backup")) {
            kept.append(QString::fromUtf8(Cryptography::decrypt(row.value(0).toByteArray())));
            QCOMPARE(row.value(1).toString(), QStringLiteral("doc"));
            QVERIFY(QRegularExpression("^\\{[0-9a-f-]{36}\\}$").match(row.value(2).toString()).hasMatch());
            QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(row.value(3).toString()).hasMatch());
        }
        // The rows were read without an order, so both lists are sorted as text before they are
        // compared.
        kept.sort();
        QStringList expected;
        for (int i = 2; i <= 7; ++i)
            expected.append(QString::fromUtf8(xmlVersion(i)));
        expected.sort();
        QCOMPARE(kept, expected);
        // Stored enciphered, the same bytes in both tables.
        const QByteArray stored = sql.value("select doc_data from document").toByteArray();
        // Comparing stored bytes like this relies on encrypt giving the same result each time for
        // the same input.
        QCOMPARE(stored, Cryptography::encrypt(xmlVersion(7)));
    }

    void failedSaveChangesNothing()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY(db.setDocumentData("doc", DbFile::DocumentTypeProject, xmlVersion(1)));
        clearLog();
        // An empty document id is refused. Both tables must then still have their single row, so
        // the save may not leave a backup behind for a document it did not store.
        QVERIFY(!db.setDocumentData(QString(), DbFile::DocumentTypeProject, xmlVersion(2)));
        QCOMPARE(logCount("bool DbFile::setDocumentData(QSqlDatabase, const QString &, DocumentType, const QByteArray &) "
                          "documentId is empty!"),
                 1);
        Sql sql(db.filePath());
        QCOMPARE(sql.count("document_backup"), 1);
        QCOMPARE(sql.count("document"), 1);
        QCOMPARE(db.documentData("doc"), xmlVersion(1));
    }

    // n counts backwards from the newest backup, which is 1. With the saves 1, 2 and 3, n = 2
    // picks version 2, makes it the document and drops the newer backup 3, leaving 1 and 2. If n
    // is larger than the number of backups, the call returns false and document and backups stay
    // as they were.
    void restoreBackup_data()
    {
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QList<int>>("remainingBackups");
        QTest::addColumn<int>("document");
        QTest::newRow("second of three") << 3 << 2 << true << QList<int>{1, 2} << 2;
        QTest::newRow("newest of three") << 3 << 1 << true << QList<int>{1, 2, 3} << 3;
        QTest::newRow("oldest of three") << 3 << 3 << true << QList<int>{1} << 1;
        QTest::newRow("second of one keeps everything") << 1 << 2 << false << QList<int>{1} << 1;
        QTest::newRow("fourth of three keeps everything") << 3 << 4 << false << QList<int>{1, 2, 3} << 3;
    }

    void restoreBackup()
    {
        QFETCH(int, saves);
        QFETCH(int, n);
        QFETCH(bool, restored);
        QFETCH(QList<int>, remainingBackups);
        QFETCH(int, document);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        for (int i = 1; i <= saves; ++i)
            QVERIFY(db.setDocumentData("doc", DbFile::DocumentTypeProject, xmlVersion(i)));
        QCOMPARE(db.restoreDocumentData(n), restored);
        QCOMPARE(db.wasRestored(), restored);
        // With true as second argument the document row is read as it is, without a backup
        // stepping in, so an unwritten or wrong row can't be covered up by one.
        QCOMPARE(db.documentData("doc", true), xmlVersion(document));
        Sql sql(db.filePath());
        QList<int> remaining;
        // Ordered by rowid the backups come in the order they were written, which is the order of
        // the expected list. The number of the save is the fourth piece of the text when it is cut
        // at the quotation marks.
        for (const QVariantList& row : sql.rows("select doc_data from document_backup order by rowid"))
            remaining.append(QString::fromUtf8(Cryptography::decrypt(row.value(0).toByteArray()))
                                 .section('"', 3, 3)
                                 .toInt());
        QCOMPARE(remaining, remainingBackups);
        QCOMPARE(sql.count("document"), 1);
    }

    // Three ways to lose the document that need different checks: no row at all, a row whose empty
    // blob still satisfies NOT NULL, and bytes that are there but can't be deciphered.
    void unreadableDocumentRestoresNewestBackup_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("row missing") << "delete from document";
        QTest::newRow("empty blob") << "update document set doc_data = x''";
        QTest::newRow("not deciphering") << "update document set doc_data = x'0102'";
    }

    void unreadableDocumentRestoresNewestBackup()
    {
        QFETCH(QString, damage);
        const QString path = mDir->filePath("restore.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 2));
        {
            Sql sql(path);
            QVERIFY(sql.run(damage));
        }
        // Taken after the damage has been done and its connection closed, so a later difference
        // can only come from opening and reading.
        const QByteArray before = fileBytes(path);
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        QVERIFY(!db.wasRestored());
        // The strict read comes first and must give nothing. The ordinary read after it falls back
        // to the newest of the two backups, version 2, and that is what sets wasRestored().
        QCOMPARE(db.documentData("doc", true), QByteArray());
        QCOMPARE(db.documentData("doc"), xmlVersion(2));
        QVERIFY(db.wasRestored());
        // The backup answers in place of the row; the file itself is not written.
        db.close();
        QCOMPARE(fileBytes(path), before);
    }

    void renamedDocumentKeepsItsBackupsAndThumbnail()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY(db.setDocumentData("old", DbFile::DocumentTypeProject, xmlVersion(1)));
        QVERIFY(db.setDocumentData("old", DbFile::DocumentTypeProject, xmlVersion(2)));
        // The thumbnail belongs to the document through the id it was stored with. A rename
        // therefore has three places to change: the document row, its two backups and this
        // reference.
        const QString thumbnail = db.setThumbnail(pngBytes(Qt::blue), "old");
        QVERIFY(!thumbnail.isEmpty());

        QVERIFY(db.updateDocumentId("old", "new"));
        QCOMPARE(db.thumbnailImageId("new"), thumbnail);
        QVERIFY(db.thumbnailImageId("old").isEmpty());
        QCOMPARE(db.documentData("new"), xmlVersion(2));
        Sql sql(db.filePath());
        QCOMPARE(sql.value("select count(*) from document_backup where doc_id = 'old'").toInt(), 0);
        QCOMPARE(sql.value("select count(*) from document_backup where doc_id = 'new'").toInt(), 2);

        // A later restore still finds the document under its new id.
        QVERIFY(sql.run("delete from document"));
        QCOMPARE(db.documentData("new"), xmlVersion(2));
        QVERIFY(db.wasRestored());
    }

    void uniqueDocumentIdFallsBackToBackups()
    {
        const QString path = mDir->filePath("unique.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeThemePack, "pack", 1));
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeThemePack));
        QCOMPARE(db.uniqueDocumentId(), QStringLiteral("pack"));
        {
            // The row is removed by another connection while db stays open. The one save also left
            // a backup row with the same id, so the id can still be found in the file.
            Sql sql(path);
            QVERIFY(sql.run("delete from document"));
        }
        QCOMPARE(db.uniqueDocumentId(), QStringLiteral("pack"));
        db.close();
        QVERIFY(db.uniqueDocumentId().isEmpty());
    }

    // -- images ----------------------------------------------------------------------------

    void imagesStoredOnceByContent()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        const QByteArray bytes = pngBytes(Qt::green, QSize(11, 3));
        const QString id = db.addImage(bytes, DbFile::ImageTypeImage, "ref1");
        QCOMPARE(id, md5(bytes));
        // The id is the hash of the content, so the same bytes give the same row. Type and
        // reference of the first call stay: the image does not become a thumbnail, and "doc" does
        // not get one.
        QCOMPARE(db.addImage(bytes, DbFile::ImageTypeThumbnail, "doc"), id);
        QCOMPARE(db.imageSize(id), QSize(11, 3));
        QCOMPARE(db.imageSize("unknown"), QSize(-1, -1));
        // Starts with a type other than the expected one, so that a call that left it alone would
        // be noticed.
        DbFile::ImageType type = DbFile::ImageTypeSticker;
        QCOMPARE(db.imageData(id, &type), bytes);
        QCOMPARE(int(type), int(DbFile::ImageTypeImage));
        QVERIFY(db.thumbnailImageId("doc").isEmpty());
        Sql sql(db.filePath());
        QCOMPARE(sql.count("image"), 1);

        // A thumbnail stored again under another document id moves there.
        const QByteArray thumb = pngBytes(Qt::yellow);
        // Unlike the image above, these bytes are already a thumbnail when they come in again, so
        // the reference changes from docA to docB. The second row counted below is this thumbnail;
        // the first is the green image.
        const QString thumbId = db.addImage(thumb, DbFile::ImageTypeThumbnail, "docA");
        QCOMPARE(db.addImage(thumb, DbFile::ImageTypeThumbnail, "docB"), thumbId);
        QCOMPARE(db.thumbnailImageId("docB"), thumbId);
        QVERIFY(db.thumbnailImageId("docA").isEmpty());
        QCOMPARE(sql.count("image"), 2);
    }

    void unreadableImagesAreNotStored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not an image") << QByteArray("this is not an image at all");
    }

    void unreadableImagesAreNotStored()
    {
        QFETCH(QByteArray, bytes);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY(db.addImage(bytes, DbFile::ImageTypeImage, QString()).isEmpty());
        Sql sql(db.filePath());
        QCOMPARE(sql.count("image"), 0);
    }

    void imageKindsStoredAsTheyShould_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enciphered");
        QTest::newRow("image") << int(DbFile::ImageTypeImage) << false;
        QTest::newRow("thumbnail") << int(DbFile::ImageTypeThumbnail) << false;
        QTest::newRow("background") << int(DbFile::ImageTypeBackground) << true;
        QTest::newRow("sticker") << int(DbFile::ImageTypeSticker) << true;
        QTest::newRow("external") << int(DbFile::ImageTypeExternal) << false;
    }

    // Whatever the kind, imageData must give back the bytes that went in. Whether they are
    // enciphered shows only in the column itself, which is why it is read through Sql.
    void imageKindsStoredAsTheyShould()
    {
        QFETCH(int, type);
        QFETCH(bool, enciphered);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeThemePack, &error));
        const QByteArray bytes = pngBytes(QColor(10, 20, type * 40));
        const QString id = db.addImage(bytes, DbFile::ImageType(type), "ref");
        QVERIFY(!id.isEmpty());
        QCOMPARE(db.imageData(id), bytes);
        QCOMPARE(db.imageIds(DbFile::ImageType(type)), QStringList{id});
        QVERIFY(db.imageExists(id));
        Sql sql(db.filePath());
        const QByteArray stored = sql.value("select img_data from image where img_id = ?", {id}).toByteArray();
        QCOMPARE(stored, enciphered ? Cryptography::encrypt(bytes) : bytes);
    }

    // Vector images get a fixed size, whatever width and height they state: 3 by 4 becomes 10000
    // by 10000, also with blanks in front of the tag. The last row is a PNG with svg text in its
    // metadata, which a search through the bytes could take for a vector image; it must give its
    // real 9 by 4.
    void imageSizeByKind_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("vector image")
            << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"4\"/>")
            << QSize(10000, 10000);
        QTest::newRow("vector image after blanks")
            << QByteArray("\n  <svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"4\"/>")
            << QSize(10000, 10000);
        QImage tagged(9, 4, QImage::Format_RGB32);
        tagged.fill(Qt::gray);
        tagged.setText("Comment", "<svg width=\"3\"/>");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tagged.save(&buffer, "PNG");
        QTest::newRow("raster image with vector text in its metadata") << png << QSize(9, 4);
    }

    void imageSizeByKind()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QString id;
        QSize found;
        QVERIFY(ImageManager::prepareImageInfo(bytes, &id, &found));
        QCOMPARE(id, md5(bytes));
        QCOMPARE(found, size);
    }

    void thumbnailIsReplaced()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        const QByteArray first = pngBytes(Qt::red);
        const QByteArray second = pngBytes(Qt::cyan);
        const QString firstId = db.setThumbnail(first, "doc");
        QCOMPARE(db.setThumbnail(first, "doc"), firstId); // same bytes: kept as they are
        QCOMPARE(db.imageIds(DbFile::ImageTypeThumbnail), QStringList{firstId});
        // Bytes that are no image leave the old thumbnail in place.
        QVERIFY(db.setThumbnail("not an image", "doc").isEmpty());
        QCOMPARE(db.thumbnailImageId("doc"), firstId);
        QVERIFY(db.imageExists(firstId));
        // The replaced picture has to leave the image table too, and not just lose its reference;
        // otherwise imageIds would list two thumbnails.
        const QString secondId = db.setThumbnail(second, "doc");
        QCOMPARE(db.thumbnailImageId("doc"), secondId);
        QVERIFY(!db.imageExists(firstId));
        QCOMPARE(db.imageIds(DbFile::ImageTypeThumbnail), QStringList{secondId});
    }

    // A thumbnail stays although no set names it. The other kinds are looked up in one set each:
    // external images in the second, the rest in the first. In the third row each id is in the
    // wrong set, so neither image is kept. The kept names must be alphabetical, as the test sorts
    // what it finds.
    void unusedImagesRemoved_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("usedExternal");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("nothing used") << QStringList() << QStringList() << QStringList{"thumbnail"};
        QTest::newRow("image and sticker used")
            << QStringList{"image", "sticker"} << QStringList() << QStringList{"image", "sticker", "thumbnail"};
        QTest::newRow("external used only as external")
            << QStringList{"external"} << QStringList{"background"} << QStringList{"thumbnail"};
        QTest::newRow("external used") << QStringList() << QStringList{"external"} << QStringList{"external", "thumbnail"};
    }

    void unusedImagesRemoved()
    {
        QFETCH(QStringList, used);
        QFETCH(QStringList, usedExternal);
        QFETCH(QStringList, kept);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeThemePack, &error));
        const QHash<QString, DbFile::ImageType> kinds{{"image", DbFile::ImageTypeImage},
                                                       {"thumbnail", DbFile::ImageTypeThumbnail},
                                                       {"background", DbFile::ImageTypeBackground},
                                                       {"sticker", DbFile::ImageTypeSticker},
                                                       {"external", DbFile::ImageTypeExternal}};
        QHash<QString, QString> ids;
        int shade = 0;
        // The shade grows by 30 with each image, from 30 to 150, so the five have different bytes.
        // Equal bytes would get the same id and end up in one row. Which name gets which shade
        // doesn't matter.
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            ids.insert(it.key(), db.addImage(pngBytes(QColor(shade += 30, 0, 0)), it.value(), "doc"));
        auto idsOf = [&](const QStringList& names) {
            QSet<QString> set;
            for (const QString& name : names)
                set.insert(ids.value(name));
            return set;
        };
        db.removeUnusedImages(idsOf(used), idsOf(usedExternal));
        QStringList remaining;
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            if (db.imageExists(it.value()))
                remaining.append(it.key());
        }
        remaining.sort();
        QCOMPARE(remaining, kept);
    }

    void listDeleteRefreshesSizeCache()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        const QString keep = db.addImage(pngBytes(Qt::darkRed, QSize(13, 2)), DbFile::ImageTypeImage, QString());
        const QString drop = db.addImage(pngBytes(Qt::darkBlue), DbFile::ImageTypeImage, QString());
        // The first call returns true because storing the image had put its size into the cache,
        // the second false because the entry is gone. After the list delete it is true again, so
        // the delete fills the cache anew from the images that remain. The unknown id in the list
        // does no harm.
        QVERIFY(ImageManager::removeCachedImageSize(keep));
        QVERIFY(!ImageManager::removeCachedImageSize(keep));
        db.imagesRemove(QStringList{drop, "not-stored"});
        QVERIFY(!db.imageExists(drop));
        QVERIFY(db.imageExists(keep));
        QVERIFY(ImageManager::removeCachedImageSize(keep));
    }

    void faceColumnsAddedOnce()
    {
        const QString path = mDir->filePath("faces.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        const QByteArray bytes = pngBytes(Qt::magenta);
        {
            // The image table as older versions made it.
            Sql sql(path);
            QVERIFY(sql.run("drop table image"));
            QVERIFY(sql.run("create table image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type INTEGER NOT NULL, "
                            "img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, img_data BLOB NOT NULL)"));
            // The values go in by position, which fits the six columns of the table just made.
            QVERIFY(sql.run("insert into image values (?, '', 0, 7, 5, ?)", {md5(bytes), bytes}));
        }
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        const QString id = md5(bytes);
        QCOMPARE(db.faceCenter(id).kind, 0);
        {
            Sql sql(path);
            QCOMPARE(sql.rows("PRAGMA table_info(image)").size(), 6); // reading adds nothing
        }
        clearLog();
        // Kind 1 records a state without a position, kind 2 has a position as well, and 0 is what
        // a photo without a record gives. Storing the first record adds the three missing columns,
        // taking the table from 6 to 9.
        DbFile::FaceCenter scanned;
        scanned.kind = 1;
        scanned.state = 10;
        QVERIFY(db.setFaceCenter(id, scanned));
        QCOMPARE(logCount("DbFile::ensureFaceColumns() - added 3 face columns to"), 1);
        DbFile::FaceCenter read = db.faceCenter(id);
        QCOMPARE(read.kind, 1);
        QCOMPARE(read.state, 10);

        DbFile::FaceCenter known;
        known.kind = 2;
        known.cx = 0.25;
        known.cy = 0.75;
        known.state = 10;
        QVERIFY(db.setFaceCenter(id, known));
        read = db.faceCenter(id);
        QCOMPARE(read.kind, 2);
        QCOMPARE(read.cx, 0.25);
        QCOMPARE(read.cy, 0.75);
        // Refused are a default record and an empty id, then an id that no image has. None of them
        // may add columns again, so the count taken since the log was emptied stays at 1.
        QVERIFY(!db.setFaceCenter(id, DbFile::FaceCenter()));
        QVERIFY(!db.setFaceCenter(QString(), known));
        // No photo of that id: nothing stored, and not reported as stored.
        QVERIFY(!db.setFaceCenter(md5("not stored"), known));
        QCOMPARE(logCount("face columns to"), 1);

        // Reopened, the columns are found and nothing is added again.
        db.close();
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        QVERIFY(db.setFaceCenter(id, scanned));
        QCOMPARE(logCount("face columns to"), 1);
        Sql sql(path);
        QCOMPARE(sql.rows("PRAGMA table_info(image)").size(), 9);
    }

    // The container's writes that read before they write take the write lock first: SQLite
    // would let a reading transaction fail at once on another writer instead of waiting for it.
    void writesWaitForAnotherWriter_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("thumbnail") << "thumbnail";
        QTest::newRow("unused images") << "unused images";
        QTest::newRow("document id") << "document id";
    }

    void writesWaitForAnotherWriter()
    {
        QFETCH(QString, operation);
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY(db.setDocumentData("doc", DbFile::DocumentTypeProject, xmlVersion(1)));
        const QString kept = db.addImage(pngBytes(Qt::darkGreen), DbFile::ImageTypeImage, QString());
        const QString unused = db.addImage(pngBytes(Qt::darkYellow), DbFile::ImageTypeImage, QString());
        QVERIFY(!kept.isEmpty() && !unused.isEmpty());

        ForeignWriter writer(db.filePath(), 100);
        QVERIFY(writer.isLocked());
        bool ok = false;
        // Run by runAcrossForeignWriter, with the result left in ok. The second branch names
        // foreign-write as used because the other connection adds an image with that id: the
        // cleanup comes after that commit and would otherwise delete the row checked for below.
        auto write = [&] {
            if (operation == "thumbnail")
                ok = !db.setThumbnail(pngBytes(Qt::blue), "doc").isEmpty();
            else if (operation == "unused images")
                ok = db.removeUnusedImages({kept, "foreign-write"}, {});
            else
                ok = db.updateDocumentId("doc", "renamed");
        };
        // Held for less than SQLite's one wait, which these writes take.
        QVERIFY2(runAcrossForeignWriter(writer, write, 2000),
                 "the write was settled while another connection held the write lock");
        QVERIFY(ok);

        const QString written = db.filePath();
        db.close();
        Sql sql(written);
        QVERIFY(sql.value("select count(*) from image where img_id = 'foreign-write'").toInt() == 1);
        if (operation == "thumbnail") {
            // The type 1 is the thumbnail, so this finds the blue picture stored by the write
            // under test and checks that it belongs to "doc".
            QCOMPARE(sql.value("select img_refid from image where img_type = 1").toString(), QStringLiteral("doc"));
        } else if (operation == "unused images") {
            QCOMPARE(sql.value("select count(*) from image where img_id = ?", {unused}).toInt(), 0);
            QCOMPARE(sql.value("select count(*) from image where img_id = ?", {kept}).toInt(), 1);
        } else {
            QCOMPARE(sql.value("select doc_id from document").toString(), QStringLiteral("renamed"));
        }
        // Beyond the rows themselves, the file must be sound after two connections have written to
        // it in turn.
        QCOMPARE(sql.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    // Another connection keeps its write transaction open for longer than SQLite waits for a
    // lock at a time, as a registration or other records do while the scans store theirs. A
    // write of a few bytes leaves readers in; one larger than the page cache has spilled to the
    // file and shuts them out too, so even the statement cannot be prepared meanwhile.
    void faceRecordWaitsForAnotherWriter_data()
    {
        // heldBytes is how much the other connection writes before it waits: 100 bytes stay in its
        // cache, while 8 MiB are about four times SQLite's usual default of 2000 KiB. With
        // olderTable the face columns are missing as well, so adding them has to wait for the lock
        // too.
        QTest::addColumn<bool>("olderTable");
        QTest::addColumn<int>("heldBytes");
        QTest::addColumn<int>("kind");
        QTest::newRow("small write") << false << 100 << 2;
        QTest::newRow("write spilled to the file") << false << 8 * 1024 * 1024 << 2;
        QTest::newRow("older table, small write") << true << 100 << 1;
        QTest::newRow("older table, write spilled to the file") << true << 8 * 1024 * 1024 << 2;
    }

    void faceRecordWaitsForAnotherWriter()
    {
        QFETCH(bool, olderTable);
        QFETCH(int, heldBytes);
        QFETCH(int, kind);
        const QString path = mDir->filePath("faces-held.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        const QByteArray bytes = pngBytes(Qt::darkMagenta);
        const QString id = md5(bytes);
        {
            Sql sql(path);
            if (olderTable) {
                QVERIFY(sql.run("drop table image"));
                QVERIFY(sql.run("create table image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type INTEGER "
                                "NOT NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, img_data "
                                "BLOB NOT NULL)"));
            }
            // Names its columns, so that the statement fits both the six columns of the older
            // table and the nine of the current one.
            QVERIFY(sql.run("insert into image (img_id, img_refid, img_type, img_width, img_height, img_data) "
                            "values (?, '', 0, 7, 5, ?)",
                            {id, bytes}));
        }
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        // Asked first, as a scan is queued only for a photo without a record.
        QCOMPARE(db.faceCenter(id).kind, 0);
        DbFile::FaceCenter center;
        center.kind = kind;
        // 0.375 and 0.625 can be stored exactly in binary, so they come back unchanged. Kind 1 has
        // no position to store, and its columns must read as null below instead of 0.
        center.cx = kind == 2 ? 0.375 : 0.0;
        center.cy = kind == 2 ? 0.625 : 0.0;
        center.state = 10;

        ForeignWriter writer(db.filePath(), heldBytes);
        QVERIFY(writer.isLocked());
        clearLog();
        bool saved = false;
        QVERIFY2(runAcrossForeignWriter(writer, [&] { saved = db.setFaceCenter(id, center); }),
                 "the record was settled while another connection held the write lock");
        QVERIFY(saved);
        // Waiting is a normal case and must not appear as an error. The second text is what Qt
        // reports when values are bound to a statement that could not be prepared, as can happen
        // while the writer shuts readers out.
        QCOMPARE(logCount("database is locked"), 0);
        QCOMPARE(logCount("Parameter count mismatch"), 0);

        // What the file holds, read past the program's own connections.
        const QString written = db.filePath();
        db.close();
        Sql sql(written);
        // The photo of this test and the row of the other connection: neither write may have cost
        // the other its own.
        QCOMPARE(sql.count("image"), 2);
        const QList<QVariantList> rows = sql.rows("select face_cx, face_cy, face_state from image where img_id = ?", {id});
        QCOMPARE(rows.size(), 1);
        if (kind == 2) {
            QCOMPARE(rows.first().value(0).toDouble(), 0.375);
            QCOMPARE(rows.first().value(1).toDouble(), 0.625);
        } else {
            QVERIFY(rows.first().value(0).isNull());
            QVERIFY(rows.first().value(1).isNull());
        }
        QCOMPARE(rows.first().value(2).toInt(), 10);
        QCOMPARE(sql.rows("PRAGMA table_info(image)").size(), 9);
        QCOMPARE(sql.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    // -- maintenance -----------------------------------------------------------------------

    void compactionThreshold_data()
    {
        // The limit has to be exceeded, not just reached: 256 pages of 4096 bytes are 1,048,576
        // bytes, exactly one MiB, while 257 make 1,052,672.
        QTest::addColumn<int>("freePages");
        QTest::addColumn<bool>("vacuumed");
        QTest::newRow("exactly one MiB is skipped") << 256 << false;
        QTest::newRow("one page more compacts") << 257 << true;
        QTest::newRow("nothing free") << 0 << false;
    }

    void compactionThreshold()
    {
        QFETCH(int, freePages);
        QFETCH(bool, vacuumed);
        const QString path = mDir->filePath("vacuum.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        QVERIFY(makeFreePages(path, freePages));

        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        QCOMPARE(db.needsVacuum(), vacuumed);
        clearLog();
        const DbFile::VacuumResult result = db.vacuum();
        QCOMPARE(result.path, path);
        // The estimate is the number of free pages times the page size, and it is filled in even
        // when the run is skipped. For 257 pages it is 1.004 MiB, which the log line below shows
        // as 1.0MB.
        QCOMPARE(result.estimatedFreeable, quint64(freePages) * 4096);
        QCOMPARE(result.vacuumed, vacuumed);
        QVERIFY(!result.failed);
        QVERIFY(result.sizeBefore > 0);
        if (vacuumed) {
            QVERIFY(result.sizeBefore - result.sizeAfter >= qint64(freePages) * 4096);
            QVERIFY(QRegularExpression("^\\[VACUUM\\] .*: \\d+\\.\\dMB -> \\d+\\.\\dMB, freed \\d+\\.\\dMB \\(\\d+\\.\\d%\\), "
                                       "estimated freeable: 1\\.0MB, elapsed: \\d+\\.\\ds$")
                        .match(result.logString())
                        .hasMatch());
            QVERIFY(!db.needsVacuum());
        } else {
            QCOMPARE(result.sizeAfter, result.sizeBefore);
            QCOMPARE(result.logString(), "[VACUUM] " + path + ": skipped");
        }
        // The log must have exactly one line for the run, with the same text as the result gives.
        QCOMPARE(logLines().filter("[VACUUM]"), QStringList{result.logString()});
        QCOMPARE(db.documentData("doc"), xmlVersion(1));
    }

    // Sizes are shown in units of 1,048,576 bytes: going from 12 to 3 frees 9, and 9 / 12 is
    // 75.0%. With a size of 0 before, the share is 0.0% instead of a division by zero. A result
    // that is neither compacted nor failed is called skipped.
    void vacuumLogLines_data()
    {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("vacuumed");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("line");
        QTest::newRow("failed") << qint64(10) << qint64(10) << false << true
                                << "[VACUUM] p: failed (DB busy or error)";
        QTest::newRow("compacted") << qint64(12 * 1048576) << qint64(3 * 1048576) << true << false
                                   << "[VACUUM] p: 12.0MB -> 3.0MB, freed 9.0MB (75.0%), estimated freeable: 2.0MB, elapsed: 1.5s";
        QTest::newRow("empty file before") << qint64(0) << qint64(0) << true << false
                                           << "[VACUUM] p: 0.0MB -> 0.0MB, freed 0.0MB (0.0%), estimated freeable: 2.0MB, elapsed: 1.5s";
        QTest::newRow("skipped") << qint64(5) << qint64(5) << false << false << "[VACUUM] p: skipped";
    }

    void vacuumLogLines()
    {
        QFETCH(qint64, before);
        QFETCH(qint64, after);
        QFETCH(bool, vacuumed);
        QFETCH(bool, failed);
        QFETCH(QString, line);
        DbFile::VacuumResult result;
        result.path = "p";
        result.sizeBefore = before;
        result.sizeAfter = after;
        result.estimatedFreeable = 2 * 1048576;
        result.elapsedMs = 1500;
        result.vacuumed = vacuumed;
        result.failed = failed;
        QCOMPARE(result.logString(), line);
    }

    void diskSpace()
    {
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        const qint64 available = db.availableDiskSpace();
        QVERIFY(available > 0);
        QVERIFY(db.hasEnoughDiskSpace(1));
        // The largest possible number can't be available, and it would also show a comparison that
        // wraps around when something is added to it.
        QVERIFY(!db.hasEnoughDiskSpace(std::numeric_limits<qint64>::max()));
    }

    // -- lifecycle -------------------------------------------------------------------------

    void openingTheOpenPathChangesNothing()
    {
        const QString path = mDir->filePath("same.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeThemePack, "pack", 1));
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeThemePack));
        // The file lies in the temporary folder, as mDir does, and still isn't a temporary file to
        // the DbFile. The place alone does not decide that; isTempFilePath is the one that judges
        // a path.
        QVERIFY(!db.isTempFile());
        QVERIFY(!db.isReadOnly());
        clearLog();
        // Opening the path that is already open returns the known type and must leave the
        // connections alone, hence no message about closing them.
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeThemePack));
        QCOMPARE(logCount("all connections closed"), 0);
        QCOMPARE(int(db.open(mDir->filePath("missing.tsv"), &error)), 0);
        QCOMPARE(error, QStringLiteral("File does not exists!"));
    }

    // The test sets the stored version to 1.0 before it drops a table. It stays 1.0 where the info
    // row survives and becomes the program's own where that row has to be made anew. In the info
    // rows the type must be right although the row that held it is gone.
    void repairMissingTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("openedType");
        QTest::addColumn<QString>("version");
        QTest::newRow("image") << "image" << 2 << 2 << "1.0";
        QTest::newRow("document gets the newest backup") << "document" << 2 << 2 << "1.0";
        QTest::newRow("document_backup") << "document_backup" << 1 << 1 << "1.0";
        QTest::newRow("info of a project") << "info" << 1 << 1 << kAppVersion;
        QTest::newRow("info of a theme pack") << "info" << 2 << 2 << kAppVersion;
    }

    void repairMissingTable()
    {
        QFETCH(QString, table);
        QFETCH(int, storedType);
        QFETCH(int, openedType);
        QFETCH(QString, version);
        const QString path = mDir->filePath("repair.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentType(storedType), "doc", 2));
        {
            Sql sql(path);
            QVERIFY(sql.run("update info set version = '1.0'"));
            QVERIFY(sql.run("drop table " + table));
        }
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), openedType);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Also holds when the document table was dropped: the newest backup is version 2. The
        // count at the end shows that the repair wrote it back as a row and did not merely answer
        // from the backup.
        QCOMPARE(db.documentData("doc"), xmlVersion(2));
        db.close();
        Sql sql(path);
        QCOMPARE(sql.tables(), (QStringList{"document", "document_backup", "image", "info"}));
        QCOMPARE(sql.rows("select version from info").size(), 1);
        QCOMPARE(sql.value("select version from info").toString(), version);
        QCOMPARE(sql.count("document"), 1);
    }

    void filesThatAreNotContainersAreLeftAlone_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("zero bytes") << "";
        QTest::newRow("another program's database") << "create table notes (body text)";
    }

    void filesThatAreNotContainersAreLeftAlone()
    {
        QFETCH(QString, content);
        const QString path = mDir->filePath("foreign.tsv");
        QFile::remove(path);
        QVERIFY(writeBytes(path, QByteArray()));
        // SQLite takes a file of zero bytes for an empty database, so the foreign table can be
        // made right in it. The row without content leaves the file at zero bytes.
        if (!content.isEmpty()) {
            Sql sql(path);
            QVERIFY(sql.run(content));
        }
        const QByteArray before = fileBytes(path);
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), 0);
        QCOMPARE(error, QStringLiteral("The File has not a valid format."));
        db.close();
        QCOMPARE(fileBytes(path), before);
    }

    void infoRowDecides_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("storedVersion");
        QTest::newRow("newer version") << "update info set version = '6.1'" << 0
                                       << "This project was created with a newer version. Please update your Application!"
                                       << "6.1";
        QTest::newRow("older version") << "update info set version = '5.9.12'" << 1 << "" << "5.9.12";
        QTest::newRow("equal version") << "update info set version = '6.0.3.0'" << 1 << "" << "6.0.3.0";
        QTest::newRow("empty info") << "delete from info" << 0 << "The File has not a valid format." << "";
        // No type is never an answer without a message.
        QTest::newRow("stored type none") << "update info set doc_type = 0" << 0 << "The File has not a valid format."
                                          << "6.0.3";
        // A kind this version does not know is refused, not opened as something it is not.
        QTest::newRow("unknown stored type") << "update info set doc_type = 7" << 0 << "The File has not a valid format."
                                             << "6.0.3";
        QTest::newRow("negative stored type") << "update info set doc_type = -1" << 0
                                              << "The File has not a valid format." << "6.0.3";
        QTest::newRow("newer version with a table missing")
            << "update info set version = '7.0';drop table image" << 0
            << "This project was created with a newer version. Please update your Application!" << "7.0";
    }

    void infoRowDecides()
    {
        QFETCH(QString, statement);
        QFETCH(int, type);
        QFETCH(QString, error);
        QFETCH(QString, storedVersion);
        const QString path = mDir->filePath("version.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        {
            Sql sql(path);
            for (const QString& part : statement.split(';'))
                QVERIFY(sql.run(part));
        }
        const QByteArray before = fileBytes(path);
        DbFile db;
        QString message;
        QCOMPARE(int(db.open(path, &message)), type);
        QCOMPARE(message, error);
        db.close();
        if (type == 0)
            QCOMPARE(fileBytes(path), before); // a refused file is not repaired either
        Sql sql(path);
        // Holds for accepted files too: opening an older container leaves 5.9.12 in place and does
        // not put in the program's own version.
        QCOMPARE(sql.value("select version from info").toString(), storedVersion);
    }

    void legacyContainerConverted()
    {
        const QByteArray red = pngBytes(Qt::red);
        const QByteArray blue = pngBytes(Qt::blue);
        const QString path = mDir->filePath("legacy.tsv");
        // The old layout keeps everything in one table: kind 0 is the document, enciphered twice,
        // and kind 1 an image under the hash of its bytes. The document stands between the images,
        // so the conversion may not depend on finding it first or last.
        QVERIFY(makeLegacyContainer(path, {{md5(red), 1, red}, {"legacydoc", 0, Cryptography::encrypt(Cryptography::encrypt(xmlVersion(5)))}, {md5(blue), 1, blue}}));

        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(logCount("upgrade to new structure"), 1);
        QCOMPARE(db.documentData("legacydoc"), xmlVersion(5));
        QCOMPARE(db.uniqueDocumentId(), QStringLiteral("legacydoc"));
        QCOMPARE(db.imageData(md5(red)), red);
        QCOMPARE(db.imageData(md5(blue)), blue);
        db.close();

        Sql sql(path);
        QCOMPARE(sql.tables(), (QStringList{"document", "document_backup", "image", "info"}));
        // Version and type joined into one text, here 6.0.3/1: the converted file carries the
        // version of the program that converted it, and the type of a project.
        QCOMPARE(sql.value("select version || '/' || doc_type from info").toString(), QString(kAppVersion) + "/1");
        QCOMPARE(sql.count("image"), 2);
    }

    // -1 is no stored kind but a sign to the test below, which then writes an ordinary image of
    // kind 1 whose id is not the hash of its bytes.
    void legacyContainerThatCannotConvertStaysAsItWas_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<QString>("error");
        QTest::newRow("no document") << 1 << false << "Can't upgrade old project structure!";
        QTest::newRow("unknown kind") << 7 << true << "The File has not a valid format.";
        QTest::newRow("image under a wrong id") << -1 << true << "The File has not a valid format.";
    }

    void legacyContainerThatCannotConvertStaysAsItWas()
    {
        QFETCH(int, kind);
        QFETCH(bool, withDocument);
        QFETCH(QString, error);
        const QByteArray red = pngBytes(Qt::red);
        QList<LegacyRow> rows;
        if (withDocument)
            rows.append({"legacydoc", 0, Cryptography::encrypt(Cryptography::encrypt(xmlVersion(1)))});
        if (kind == -1)
            rows.append({"not-the-hash", 1, red});
        else
            rows.append({md5(red), kind, red});
        const QString path = mDir->filePath("legacy-bad.tsv");
        QVERIFY(makeLegacyContainer(path, rows));
        const QByteArray before = fileBytes(path);

        DbFile db;
        QString message;
        QCOMPARE(int(db.open(path, &message)), 0);
        QCOMPARE(message, error);
        db.close();
        Sql sql(path);
        // The old table must be the only one, so a conversion that was given up halfway leaves no
        // new tables behind; the bytes are compared as well.
        QCOMPARE(sql.tables(), QStringList{"files"});
        QCOMPARE(fileBytes(path), before);
    }

    void readOnlyFileOpensThroughWorkingCopy()
    {
        const QString folder = mDir->filePath("readonly");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/locked.tsv";
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        {
            // Missing image table: the repair must go to the copy as well.
            Sql sql(path);
            QVERIFY(sql.run("drop table image"));
        }
        // The folder is closed to writing along with the file, because SQLite puts its journal
        // next to the database. Root would get past these permissions, which is why the file is
        // opened by the helper.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                  | QFile::ReadGroup | QFile::ExeGroup));
        makeReachable(folder);
        const QByteArray before = fileBytes(path);

        const QHash<QString, QString> out = runAsUser({"open", path});
        QCOMPARE(out.value("type"), QStringLiteral("1"));
        QCOMPARE(out.value("isReadOnly"), QStringLiteral("1"));
        QCOMPARE(out.value("isTempFile"), QStringLiteral("1"));
        QCOMPARE(out.value("sourceFilePath"), path);
        QVERIFY(out.value("filePath") != path);
        QCOMPARE(out.value("document"), QString::fromUtf8(xmlVersion(1)));
        // The save has to succeed although the opened file is read-only. It lands in the working
        // copy, where 99 is read back, while the original keeps its bytes and gets no journal or
        // copy beside it.
        QCOMPARE(out.value("saved"), QStringLiteral("1"));
        QCOMPARE(out.value("reread"), QString::fromUtf8(xmlVersion(99)));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"locked.tsv"});
    }

    void writeProbeLeavesFileUnchanged()
    {
        const QString path = mDir->filePath("probe.tsv");
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        const QByteArray before = fileBytes(path);
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        // Finding out whether the file can be written must not show in it afterwards: same bytes,
        // and no journal left next to it.
        QVERIFY(db.probeWritable());
        db.close();
        QCOMPARE(fileBytes(path), before);
        QVERIFY(!QFileInfo::exists(path + "-journal"));
    }

    void saveAsReplacesExistingTarget_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("leftOverPrevious");
        QTest::newRow("new target") << false << false;
        QTest::newRow("existing target") << true << false;
        QTest::newRow("left-over previous, target missing") << false << true;
        QTest::newRow("left-over previous, target present") << true << true;
    }

    void saveAsReplacesExistingTarget()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, leftOverPrevious);
        // A folder for each row, so that the files of one row can't be taken for leftovers by the
        // next and the listing at the end shows what this save left.
        const QString folder = mDir->filePath(QStringLiteral("saveas-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/target.tsv";
        if (targetExists)
            QVERIFY(makeContainer(target, DbFile::DocumentTypeProject, "other", 1));
        if (leftOverPrevious)
            QVERIFY(makeContainer(target + ".qk-previous", DbFile::DocumentTypeProject, "older", 1));
        // Present in each of the four rows: what an interrupted save wrote in part must be
        // replaced, not used. At the end neither this file nor the previous version may remain
        // beside the target.
        QVERIFY(writeBytes(target + ".qk-part", "stale"));

        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY(db.setDocumentData("doc", DbFile::DocumentTypeProject, xmlVersion(3)));
        const QString source = db.filePath();
        QVERIFY(db.copyOpen(target, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(db.filePath(), target);
        QVERIFY(!db.isTempFile());
        QCOMPARE(int(db.documentType()), int(DbFile::DocumentTypeProject));
        QCOMPARE(db.documentData("doc"), xmlVersion(3));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"target.tsv"});
        QVERIFY(QFileInfo::exists(source)); // the temporary file goes at the next start
        QVERIFY(db.copyOpen(target, &error)); // the open path itself: nothing to do
    }

    // A file cut off in the middle of a save and then left read-only opens at its last save.
    void hotJournalGoesWithTheWorkingCopy()
    {
        const QString folder = mDir->filePath("hot");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/cut-off.tsv";
        const QString journal = path + "-journal";
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        QProcess child;
        // Started directly and not through runAsUser, as the child must still be able to write to
        // the file. The permissions are taken away afterwards.
        child.start(QCoreApplication::applicationFilePath(), {"--helper", "die-mid-save", path});
        QVERIFY(child.waitForFinished(30000));
        // A child that returned by itself, with a failed statement for instance, would count as a
        // normal exit; a crash exit shows that it got as far as killing itself. The journal with
        // content then shows that there is something to roll back.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo(journal).size() > 0);

        for (const QString& file : {path, journal})
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                  | QFile::ReadGroup | QFile::ExeGroup));
        makeReachable(folder);
        const QByteArray before = fileBytes(path);
        const QByteArray journalBefore = fileBytes(journal);

        QHash<QString, QString> out = runAsUser({"open", path});
        QCOMPARE(out.value("type"), QStringLiteral("1"));
        QCOMPARE(out.value("isReadOnly"), QStringLiteral("1"));
        // Version 1 is the last committed document. The file alone may already have pages of the
        // broken transaction, so this answer needs the journal to be applied in the working copy;
        // the originals of both keep their bytes.
        QCOMPARE(out.value("document"), QString::fromUtf8(xmlVersion(1)));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(fileBytes(journal), journalBefore);

        // A journal that cannot be read is not left behind silently.
        QVERIFY(QFile::setPermissions(journal, QFile::Permissions()));
        out = runAsUser({"open", path});
        QCOMPARE(out.value("type"), QStringLiteral("0"));
        QVERIFY2(out.value("error").startsWith(QStringLiteral("The file %1 was left by an interrupted save").arg(path)),
                 qPrintable(out.value("error")));
        QCOMPARE(fileBytes(path), before);
    }

    void unreadableFileSaysSo()
    {
        const QString folder = mDir->filePath("unreadable");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/secret.tsv";
        QVERIFY(makeContainer(path, DbFile::DocumentTypeProject, "doc", 1));
        // No read permission for anyone, the owner included, so the test also works when it is not
        // run as root and the helper is the same user.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        makeReachable(folder);
        const QHash<QString, QString> out = runAsUser({"open", path});
        QCOMPARE(out.value("type"), QStringLiteral("0"));
        QCOMPARE(out.value("error"), QStringLiteral("The file cannot be read: %1").arg(path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }

    void fullTemporaryFolderSaysSo()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString folder = mDir->filePath("full-tmp");
        QVERIFY(QDir().mkpath(folder));
        // A file system of 64 KiB can be filled in a moment and leaves the real temporary folder
        // alone.
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder}), 0);
        const QByteArray savedTemp = qgetenv("TMPDIR");
        // A failing QVERIFY returns from the function at once, so the clean-up sits in a
        // destructor. Being declared before db, it also runs after db has been destroyed and has
        // closed its files, which the unmounting needs.
        struct Restore {
            QString folder;
            QByteArray temp;
            ~Restore()
            {
                qputenv("TMPDIR", temp);
                QProcess::execute(QStringLiteral("umount"), {folder});
            }
        } restore{folder, savedTemp};
        // Made while there is still room, since a folder could not be added once the file system
        // is full.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Tessaravond-0")));
        {
            QFile filler(folder + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // The flush after each block is needed because QFile collects writes in memory:
            // write() alone would report success with no space left. The loop ends at the first
            // block that does not reach the file system.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        qputenv("TMPDIR", QFile::encodeName(folder));

        DbFile db;
        QString error;
        QVERIFY(!db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY2(error.contains(folder), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("full")), qPrintable(error));
    }

    // A save-as cut off at any of its renames or links leaves a whole container at the target.
    void saveAsCutOffLeavesAWholeTarget_data()
    {
        QTest::addColumn<QString>("call");
        // Which of these calls a rename or link ends up in depends on the system's library, so
        // each is tried, four times over: 20 rows. "rename:signal=KILL:when=2" kills the program
        // at its second rename. Where a call is made fewer times than that, the save simply runs
        // to its end.
        for (const char* call : {"rename", "renameat", "renameat2", "link", "linkat"}) {
            for (int n = 1; n <= 4; ++n)
                QTest::newRow(qPrintable(QStringLiteral("%1 #%2").arg(QLatin1String(call)).arg(n)))
                    << QStringLiteral("%1:signal=KILL:when=%2").arg(QLatin1String(call)).arg(n);
        }
    }

    void saveAsCutOffLeavesAWholeTarget()
    {
        QFETCH(QString, call);
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed");
        const QString folder = mDir->filePath(QStringLiteral("cut-%1").arg(++mCutRuns));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/target.tsv";
        QVERIFY(makeContainer(target, DbFile::DocumentTypeProject, "doc", 1));

        QProcess child;
        // strace wants the bare name of the call for trace=, so the part before the first colon is
        // taken, and the full text for inject=. The exit code is not looked at, since a killed
        // save and a finished one are both expected.
        child.start(QStringLiteral("strace"),
                    {"-f", "-o", "/dev/null", "-e", "trace=" + call.section(QLatin1Char(':'), 0, 0), "-e",
                     "inject=" + call, QCoreApplication::applicationFilePath(), "--helper", "save-over", target});
        QVERIFY(child.waitForFinished(30000));

        QVERIFY(QFileInfo::exists(target));
        {
            DbFile db;
            QString error;
            QCOMPARE(int(db.open(target, &error)), int(DbFile::DocumentTypeProject));
            // Read without help from the backups, so the row itself has to be whole: 1 if the cut
            // came before the new container took the place of the old one, 7 if it came after.
            const QByteArray document = db.documentData("doc", true);
            QVERIFY2(document == xmlVersion(1) || document == xmlVersion(7), document.constData());
        }
        // The next save over it goes through and leaves nothing of the cut-off one behind.
        DbFile db;
        QString error;
        QVERIFY(db.create(DbFile::DocumentTypeProject, &error));
        QVERIFY(db.setDocumentData("doc", DbFile::DocumentTypeProject, xmlVersion(8)));
        QVERIFY2(db.copyOpen(target, &error), qPrintable(error));
        QCOMPARE(db.documentData("doc"), xmlVersion(8));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"target.tsv"});
    }

    void missingTargetComesBackFromItsPreviousVersion()
    {
        // Left so by a save of an earlier version cut off between its two renames.
        const QString path = mDir->filePath("only-previous.tsv");
        // Nothing exists at the path itself, just the version set aside. Opening the path must
        // bring that one back under its real name, so that the file beside it is gone afterwards.
        QVERIFY(makeContainer(path + ".qk-previous", DbFile::DocumentTypeProject, "doc", 2));
        DbFile db;
        QString error;
        QCOMPARE(int(db.open(path, &error)), int(DbFile::DocumentTypeProject));
        QCOMPARE(db.documentData("doc"), xmlVersion(2));
        QVERIFY(!QFileInfo::exists(path + ".qk-previous"));
    }

    // The two modes stop the save at different steps. With 0755 the helper can't create a file in
    // the folder. With 1777 it can, but the sticky bit keeps it from replacing a file that belongs
    // to someone else.
    void saveAsFailureKeepsTargetAndDocument_data()
    {
        QTest::addColumn<QString>("folderMode");
        QTest::addColumn<QString>("error");
        QTest::newRow("folder not writable") << "0755" << "Cannot create a copy of the file: ";
        QTest::newRow("target owned by another user in a sticky folder") << "1777"
                                                                         << "Cannot replace the existing file: ";
    }

    void saveAsFailureKeepsTargetAndDocument()
    {
        QFETCH(QString, folderMode);
        QFETCH(QString, error);
        const QString folder = mDir->filePath(QStringLiteral("denied-%1").arg(folderMode));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/target.tsv";
        QVERIFY(makeContainer(target, DbFile::DocumentTypeProject, "other", 1));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // chmod is called directly because QFile's permissions have no sticky bit. The text is
        // read as octal.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), folderMode.toUInt(nullptr, 8)) == 0);
        makeReachable(folder);
        const QByteArray before = fileBytes(target);

        const QHash<QString, QString> out = runAsUser({"save-as", target});
        QCOMPARE(out.value("result"), QStringLiteral("0"));
        QVERIFY2(out.value("error").startsWith(error + target + "|"), qPrintable(out.value("error")));
        // A failed save-as must leave the program where it was: the DbFile is still on its own
        // temporary file and the document 42 can still be read, so the user's work is not lost
        // with the failure.
        QCOMPARE(out.value("onSource"), QStringLiteral("1"));
        QCOMPARE(out.value("isTempFile"), QStringLiteral("1"));
        QCOMPARE(out.value("document"), QString::fromUtf8(xmlVersion(42)));
        QCOMPARE(fileBytes(target), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"target.tsv"});
    }

private:
    // One row of the old files table. The kind is 0 for the document and 1 for an image; other
    // numbers are there to be refused.
    struct LegacyRow {
        QString id;
        int kind;
        QByteArray bytes;
    };

    bool makeLegacyContainer(const QString& path, const QList<LegacyRow>& rows)
    {
        // SQLite would open a file left by an earlier row and find the table already there.
        QFile::remove(path);
        Sql sql(path);
        if (!sql.run("create table files (file_id TEXT PRIMARY KEY, file_type INTEGER, file_name TEXT, file_data BLOB)"))
            return false;
        for (const LegacyRow& row : rows) {
            if (!sql.run("insert into files values (?, ?, ?, ?)", {row.id, row.kind, QStringLiteral("name"), row.bytes}))
                return false;
        }
        return true;
    }

    // Leaves exactly pages free pages (4096 bytes each) in the file.
    bool makeFreePages(const QString& path, int pages)
    {
        // Relies on a new container having no free pages. The size calculation below assumes pages
        // of 4096 bytes, so other sizes are refused.
        if (pages == 0)
            return true;
        Sql sql(path);
        if (sql.value("PRAGMA page_size").toInt() != 4096)
            return false;
        // A blob too large for its row goes on in overflow pages, each with 4 bytes for the link
        // to the next and 4092 for data. Dropping the table also frees the table's own page, hence
        // one page fewer for the blob: 257 pages start with 256 * 4092 = 1,047,552 bytes.
        qint64 blob = qint64(pages - 1) * 4092;
        for (int attempt = 0; attempt < 8; ++attempt) {
            // VACUUM first empties the free list, so that each attempt is counted from zero and
            // not on top of the one before.
            if (!sql.run("VACUUM") || !sql.run("create table filler (b blob)")
                || !sql.run(QStringLiteral("insert into filler values (zeroblob(%1))").arg(blob))
                || !sql.run("drop table filler"))
                return false;
            const int free = sql.value("PRAGMA freelist_count").toInt();
            if (free == pages)
                return true;
            // Corrects the size by the pages that are missing or too many: 2 short adds 8184
            // bytes. The number must be met exactly, since 256 and 257 lie on either side of the
            // limit.
            blob += qint64(pages - free) * 4092;
        }
        return false;
    }

    // Deletes the folder with its contents when the test object goes, at the end of main().
    QScopedPointer<QTemporaryDir> mDir;
    int mHelperRuns = 0;
    int mCutRuns = 0;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set here as well as in initTestCase, because a helper does not run that slot and would
    // otherwise write and compare with an empty version.
    app.setApplicationVersion(QLatin1String(kAppVersion));
    const QStringList args = app.arguments();
    // Checked before QTest sees the arguments, as it would not know --helper. mid(2) leaves out
    // the program and this switch, so the command becomes the first argument of runHelper.
    if (args.value(1) == QLatin1String("--helper")) {
        qInstallMessageHandler(captureMessage);
        return runHelper(args.mid(2));
    }
    TestContainer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_container.moc"
