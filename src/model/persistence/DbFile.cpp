/*
 * Keeps one document, its backups and its images in a SQLite file and sees that file through
 * creation, opening, saving and replacement. Opening runs through checkFile, which picks the file
 * to work on, then checkOrUpgrade and checkVersion, which repair, convert or refuse it and set the
 * document type. Public methods borrow a connection from a DbFileConnector, and many hand it to an
 * overload taking that connection, so several steps can share one transaction. The execute helpers
 * pass a failure to checkForCorruption, which keeps its reason for user messages and reports a
 * damaged file once. copyOpen builds a tested copy beside the target and renames it into place.
 */
#include "model/persistence/DbFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Cryptography.h"
#include "app/TempFileManager.h"
#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFileConnector.h"

namespace {

// Appended to the full target name, so the part file lies in the target's own folder. The final
// rename needs that, because rename() cannot move a file between file systems.
const QString kPartSuffix = QStringLiteral(".qk-part");
// Second name of the file being replaced until the new one has opened. If the main name is
// missing, this file is put back; if the main name is there, it is surplus and gets deleted.
const QString kPreviousSuffix = QStringLiteral(".qk-previous");
// What SQLite keeps beside a file while a transaction is open or not yet checkpointed.
const QStringList kJournalSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal")};

// Tables in the order they are created; the CREATE statements themselves live in tableDefinition.
const QStringList kTableNames = {
    QStringLiteral("info"), QStringLiteral("document"), QStringLiteral("document_backup"), QStringLiteral("image")};

// In bytes, and compared with "greater than": with pages of 4096 bytes, 256 free pages make
// exactly 1048576 and cause no vacuum, while 257 do.
const quint64 kVacuumThreshold = 1048576;

const int kKeptBackups = 5;

// Newest first; the row id settles backups written within the same second.
const char kBackupsNewestFirst[] =
    "select id, doc_id, doc_type, doc_data from document_backup order by creation_date desc, rowid desc";

// SQLITE_BUSY: another connection holds the lock. SQLITE_LOCKED is left out: it comes from this
// connection's own statements, which waiting does not end.
bool isBusyAnswer(const QSqlError& error)
{
    bool ok = false;
    // The low byte is the primary result code and the higher bits refine it: 517
    // (SQLITE_BUSY_SNAPSHOT) is 0x205, and the mask leaves 5. An empty or non-numeric code leaves
    // ok false and so does not count as busy.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && code == 5;
}

// Formats a value for the log. A blob shows only its size, which keeps document and image bytes
// out of the log; text is cut after 200 characters, so one of 250 shows its first 200 and three
// dots.
QString boundValueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("QByteArray(%1 bytes)").arg(value.toByteArray().size());
    QString text = value.toString();
    if (text.size() > 200)
        text = text.left(200) + QStringLiteral("...");
    return text;
}

// Divides by 1024 * 1024 and keeps one decimal: 1572864 bytes become 1.5MB.
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral("MB");
}

// A missing file counts as 0 bytes, so callers need no error case; logString tests for that 0
// before it divides.
qint64 fileSize(const QString& path)
{
    const QFileInfo fileInfo(path);
    return fileInfo.exists() ? fileInfo.size() : 0;
}

// A copy must be writable by us whatever the mode of the file it came from, or SQLite opens it
// read-only and nothing can be stored in it.
void makeOwnerWritable(const QString& path)
{
    // The bits are added to those already there, so group and other permissions stay as copied.
    // restrictInsideDataFolder, by contrast, sets the exact mode.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

// Backgrounds and stickers are stored enciphered, every other kind of image as it is.
bool isStoredEnciphered(int imageType)
{
    // addImage enciphers and imageData deciphers by this one answer. A change to the list also
    // affects rows already stored, because only img_type tells how the bytes of a row were
    // written.
    return imageType == DbFile::ImageTypeBackground || imageType == DbFile::ImageTypeSticker;
}

// The data folder is the user's alone: so is every container the program places in it,
// whatever the umask or the mode of the file it was copied from.
void restrictInsideDataFolder(const QString& path, const QString& target)
{
    // The slash in the prefix test keeps sibling folders out: for a data folder /a/data, the
    // folder /a/data/x matches and /a/database does not. The place is judged by target but the
    // mode is set on path, since copyOpen calls this while the copy still has its part name.
    const QString data = QDir::cleanPath(ApplicationDirectories::dataDirectory());
    const QString folder = QDir::cleanPath(QFileInfo(target).absolutePath());
    if (data.isEmpty() || (folder != data && !folder.startsWith(data + QLatin1Char('/'))))
        return;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Record, connections and statements

DbFile::DbFile() = default;

DbFile::~DbFile()
{
    close();
}

// Clears what belongs to one file. The face column state must go because the next file may have
// another image table, and the corruption flag because a second damaged file would otherwise go
// unreported. The connection list is left alone, as a worker may still have an entry in it.
void DbFile::resetState()
{
    mFilePath.clear();
    mSourceFilePath.clear();
    mIsTempFile = false;
    mIsReadOnly = false;
    mWasRestored = false;
    mKeepDocumentRowOnSave = false;
    mDocumentType = DocumentTypeNone;
    mCorruptionReported.storeRelease(0);
    mFaceColumnState.storeRelease(FaceColumnsUnprobed);
}

QString DbFile::close()
{
    // Copied first, because resetState() empties mFilePath and the caller is told which file was
    // open. An empty result means none was.
    const QString path = mFilePath;
    if (path.isEmpty())
        return path;
    // Connections a worker still holds after the wait stay listed, so that its own release
    // finds them; everything else is gone now.
    DbFileConnector::closeAllConnections(this);
    resetState();
    return path;
}

// Unlike close(), this keeps the path, the type and the flags, so the object still stands for the
// same file afterwards.
QString DbFile::closePendingConnections()
{
    if (!mFilePath.isEmpty())
        DbFileConnector::closeAllConnections(this);
    return mFilePath;
}

// Both folders are made canonical because the temporary folder is often reached through a symbolic
// link, as /tmp is on macOS, and a comparison of the plain texts would miss it. Only the folder of
// the path is resolved, so a file that does not exist yet can be judged too; if the folder is
// missing as well, its cleaned absolute path is compared.
bool DbFile::isTempFilePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    if (temp.isEmpty())
        return false;
    const QFileInfo fileInfo(path);
    QString folder = QFileInfo(fileInfo.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(fileInfo.absolutePath());
    // The added slash makes /tmp/x match a temporary folder /tmp but keeps /tmpfiles out.
    return folder.compare(temp, Qt::CaseInsensitive) == 0
        || folder.startsWith(temp + QLatin1Char('/'), Qt::CaseInsensitive);
}

// Runs a query the caller has prepared and bound. It does not end a transaction on failure: a
// caller that has one open must roll back when this returns false.
bool DbFile::execute(QSqlQuery& query) const
{
    if (query.exec())
        return true;
    // The text and the bound values are taken now, because preparing the query again further down
    // resets it.
    QString statement = query.executedQuery();
    if (statement.isEmpty())
        statement = query.lastQuery();
    const QVariantList bound = query.boundValues();
    QSqlError error = query.lastError();
    // A statement that could not be prepared reports its reason only from prepare (running it
    // then just says "No query"), so that reason is fetched again for the log and the check.
    if (error.nativeErrorCode().isEmpty() && !query.lastQuery().isEmpty() && !query.prepare(query.lastQuery()))
        error = query.lastError();
    reportFailedStatement(statement, bound, error, QString());
    return false;
}

// Common end of a failed query, with or without waiting; "after" holds the time waited and is
// empty if there was no wait. The last step, checkForCorruption, is what makes the reason
// available to lastSqlErrorText().
void DbFile::reportFailedStatement(const QString& statement, const QVariantList& bound, const QSqlError& error,
                                   const QString& after) const
{
    QStringList values;
    for (const QVariant& value : bound)
        values.append(boundValueText(value));
    {
        // Written as it goes out of scope: before the error's own line.
        QDebug line = qWarning().noquote();
        line << "error executing statement:" << statement << "boundValues" << values.join(QStringLiteral(", "));
        if (!after.isEmpty())
            line << after;
    }
    qWarning() << error;
    checkForCorruption(error);
}

// Repeats the statement until it succeeds, fails for a reason other than a busy lock, or waitMs
// has passed. The time is tested only after a failed attempt, so a wait of 0 still gives one try.
// The values come as a list because each attempt prepares the statement anew and has to bind them
// again.
bool DbFile::executeWhenUnlocked(QSqlQuery& query, const QString& statement,
                                 const QList<QPair<QString, QVariant>>& values, int waitMs) const
{
    const QDeadlineTimer deadline(waitMs);
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 1;; ++attempt) {
        // Prepared anew each time: a statement whose prepare failed would only answer
        // "Parameter count mismatch".
        bool ok = query.prepare(statement);
        if (ok) {
            for (const auto& value : values)
                query.bindValue(value.first, value.second);
            ok = query.exec();
        }
        if (ok) {
            // Success at the first attempt stays silent; the line appears only where a lock really
            // held the statement up.
            if (attempt > 1)
                qInfo().noquote() << "DbFile - waited" << waited.elapsed() << "ms for the lock of" << mFilePath
                                  << "to run:" << statement;
            return true;
        }
        const QSqlError error = query.lastError();
        // A timeout is reported with the busy error itself. The elapsed time in the message tells
        // it apart from a statement that was refused at once.
        if (!isBusyAnswer(error) || deadline.hasExpired()) {
            QVariantList bound;
            for (const auto& value : values)
                bound.append(value.second);
            reportFailedStatement(statement, bound, error,
                                  QStringLiteral("after %1 ms").arg(waited.elapsed()));
            return false;
        }
        // SQLite answers at once where its wait could deadlock; spare the lock a tight loop.
        QThread::msleep(10);
    }
}

// BEGIN IMMEDIATE asks for the write lock at the start. A plain BEGIN asks for it only at the
// first write, which may then be refused after the transaction has already read. Each caller must
// end the transaction with commit() or rollback() on all its paths.
bool DbFile::beginWriting(QSqlDatabase connection, int waitMs) const
{
    QSqlQuery begin(connection);
    return executeWhenUnlocked(begin, QStringLiteral("BEGIN IMMEDIATE"), {}, waitMs);
}

// For statements without bound values, such as CREATE, ALTER and VACUUM. The text is run as it
// stands, so it must be built from fixed parts.
bool DbFile::execute(QSqlDatabase connection, const QString& sql) const
{
    QSqlQuery query(connection);
    if (query.exec(sql))
        return true;
    qWarning().noquote() << "error executing statement:" << sql;
    qWarning() << query.lastError();
    checkForCorruption(query.lastError());
    return false;
}

namespace {
// The reason of the calling thread's last failed statement, for messages to the user.
thread_local QString tLastSqlError;
}

// The text belongs to the calling thread, so it must be asked for on the thread that ran the
// statement. A later success does not clear it; it lasts until the next failure, or until
// setDocumentData() or create() starts.
QString DbFile::lastSqlErrorText()
{
    return tLastSqlError;
}

void DbFile::checkForCorruption(const QSqlError& error) const
{
    tLastSqlError = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // 11 is SQLITE_CORRUPT and 26 is SQLITE_NOTADB. Any other code leaves only its text for
    // lastSqlErrorText().
    const QString code = error.nativeErrorCode();
    if (code != QLatin1String("11") && code != QLatin1String("26"))
        return;
    // The swap returns the old value, so when several threads hit the damage together only one of
    // them writes the report. resetState() arms it again for the next file.
    if (mCorruptionReported.fetchAndStoreOrdered(1) == 1)
        return;
    qCritical() << "database is corrupt:" << mFilePath << error;
    qCritical().noquote() << "corruption report:\n   " << corruptionReport();
}

// Gathers what the file system, the thread and this object can tell. It runs no SQL, because the
// database has just failed and another failing statement would add nothing.
QString DbFile::corruptionReport() const
{
    QStringList lines;
    const QFileInfo fileInfo(mFilePath);
    const bool exists = fileInfo.exists();
    lines << QStringLiteral("file=%1").arg(mFilePath);
    lines << QStringLiteral("exists=%1 size=%2 modified=%3")
                 .arg(exists ? 1 : 0)
                 .arg(exists ? fileInfo.size() : 0)
                 .arg(exists ? fileInfo.lastModified().toString(Qt::ISODate) : QString());
    lines << QStringLiteral("isTempFile=%1 isReadOnly=%2 wasRestored=%3")
                 .arg((mIsTempFile || isTempFilePath(mFilePath)) ? 1 : 0)
                 .arg(mIsReadOnly ? 1 : 0)
                 .arg(mWasRestored ? 1 : 0);
    // Side files are listed only if they exist: a -wal or -journal beside the file points to
    // changes that may not have reached the main file, or to a transaction that was cut off.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QFileInfo side(mFilePath + QLatin1String(suffix));
        if (side.exists())
            lines << QStringLiteral("%1=%2 bytes").arg(QLatin1String(suffix)).arg(side.size());
    }
    const QStorageInfo volume(fileInfo.absolutePath());
    lines << QStringLiteral("volume=%1 fs=%2 mountedOn=%3 available=%4")
                 .arg(QString::fromUtf8(volume.device()), QString::fromUtf8(volume.fileSystemType()),
                      volume.rootPath(), QString::number(volume.bytesAvailable()));
    // The instance is tested first, since without an application object there is no main thread to
    // compare with.
    const bool isMainThread = QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread();
    lines << QStringLiteral("thread=%1 isMainThread=%2 pendingClose=%3")
                 .arg(QString::number(quintptr(QThread::currentThreadId())),
                      isMainThread ? QStringLiteral("true") : QStringLiteral("false"),
                      QString::number(mPendingClose.loadAcquire()));
    // The list may be read only under this mutex, but another thread can hold it while it opens or
    // closes connections. After 50 ms the report goes on without the list instead of hanging.
    if (mConnectionMutex.tryLock(50)) {
        lines << QStringLiteral("connections=%1 [%2]").arg(mConnections.size()).arg(mConnections.join(QStringLiteral(", ")));
        mConnectionMutex.unlock();
    } else {
        lines << QStringLiteral("connections=<lock busy, another thread is opening or closing connections>");
    }
    return lines.join(QStringLiteral("\n    "));
}

bool DbFile::isThreadSafe(QSqlDatabase connection) const
{
    // SQLite returns its build options one per row. THREADSAFE=1 (serialized) and THREADSAFE=2
    // (multi-thread) give true; THREADSAFE=0, no such row or a failed query give false.
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("PRAGMA compile_options")))
        return false;
    while (query.next()) {
        const QString option = query.value(0).toString();
        if (option.contains(QLatin1String("THREADSAFE")))
            return option.contains(QLatin1String("=1")) || option.contains(QLatin1String("=2"));
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// File format

QHash<QString, QString> DbFile::tableDefinition() const
{
    // Keyed by name so that a single missing table can be created. The statements lack IF NOT
    // EXISTS and fail on a table that is there, so repair and conversion check first. In info the
    // column order matters too, because info() selects * and reads by position.
    static const QHash<QString, QString> definitions = {
        {QStringLiteral("info"), QStringLiteral("CREATE TABLE info (version TEXT NOT NULL, doc_type INTEGER NOT NULL)")},
        {QStringLiteral("document"),
         QStringLiteral("CREATE TABLE document (doc_id TEXT PRIMARY KEY, doc_type INTEGER NOT NULL, "
                        "doc_data BLOB NOT NULL)")},
        {QStringLiteral("document_backup"),
         QStringLiteral("CREATE TABLE document_backup (id TEXT PRIMARY KEY, doc_id TEXT, doc_type "
                        "INTEGER NOT NULL, doc_data BLOB NOT NULL, creation_date TEXT)")},
        {QStringLiteral("image"),
         QStringLiteral("CREATE TABLE image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type INTEGER "
                        "NOT NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, face_cx "
                        "REAL, face_cy REAL, face_state INTEGER, img_data BLOB NOT NULL)")},
    };
    return definitions;
}

QStringList DbFile::tableIndexDefinition() const
{
    // Serves thumbnailImageId, which searches by img_refid. IF NOT EXISTS lets the statement run
    // on a file that has the index already.
    static const QStringList definitions = {
        QStringLiteral("CREATE INDEX IF NOT EXISTS img_refid_index on image (img_refid)")};
    return definitions;
}

bool DbFile::createTables(QSqlDatabase connection, DocumentType type)
{
    const QHash<QString, QString> definitions = tableDefinition();
    bool result = true;
    for (const QString& table : kTableNames) {
        if (!execute(connection, definitions.value(table))) {
            result = false;
            break;
        }
    }
    if (result)
        result = insertInfo(connection, type);
    // The index decides: on a legacy file the tables may exist already.
    const QStringList indexes = tableIndexDefinition();
    for (const QString& statement : indexes) {
        result = execute(connection, statement);
        if (!result)
            break;
    }
    return result;
}

// False means that the query failed or that the table has no row. The pointer may be null if only
// that answer is wanted.
bool DbFile::info(QSqlDatabase connection, Info* info) const
{
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("select * from info"));
    if (!execute(query) || !query.next())
        return false;
    if (info) {
        info->version = Version(query.value(0).toString());
        info->docType = query.value(1).toInt();
    }
    return true;
}

// Records the version of the running application, which checkVersion compares later. It adds a row
// without looking for an existing one, so it is called only right after the info table was
// created.
bool DbFile::insertInfo(QSqlDatabase connection, int docType)
{
    QSqlQuery insert(connection);
    insert.prepare(QStringLiteral("insert into info (version, doc_type) values (:version, :docType)"));
    insert.bindValue(QStringLiteral(":version"), Version::applicationVersion().toString());
    insert.bindValue(QStringLiteral(":docType"), docType);
    return execute(insert);
}

// ---------------------------------------------------------------------------------------------
// Documents and backups

QString DbFile::uniqueDocumentId() const
{
    // The type is known only after checkVersion has accepted a file; before that there is nothing
    // to search for.
    if (mDocumentType == DocumentTypeNone)
        return QString();
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    const QSqlDatabase connection = connector.db();
    // The document table is asked first, the backups second. A file whose document row is missing
    // or has an empty id can still answer with the id its backups carry.
    for (const char* statement : {"select doc_id from document where doc_type = :docType",
                                  "select doc_id from document_backup where doc_type = :docType"}) {
        QSqlQuery query(connection);
        query.prepare(QLatin1String(statement));
        query.bindValue(QStringLiteral(":docType"), int(mDocumentType));
        if (execute(query) && query.next()) {
            const QString id = query.value(0).toString();
            if (!id.isEmpty())
                return id;
        }
    }
    return QString();
}

// Returns the deciphered document. With noRestore set, an empty result tells the caller that the
// document row itself gave nothing; otherwise it means that the newest backup gave nothing either.
QByteArray DbFile::documentData(const QString& id, bool noRestore)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QByteArray();
    const QSqlDatabase connection = connector.db();

    QSqlQuery query(connection);
    query.prepare(QStringLiteral("select doc_data from document where doc_id = :docId"));
    query.bindValue(QStringLiteral(":docId"), id);
    QByteArray data;
    if (execute(query) && query.next()) {
        const QByteArray stored = query.value(0).toByteArray();
        if (!stored.isEmpty())
            data = Cryptography::decrypt(stored);
    }
    query.finish();
    // Reading never writes: the newest backup answers in place of the empty row, and only the
    // user's next save stores a document again.
    if (data.isEmpty() && !noRestore) {
        // Several documents share a theme pack's backups; only this one's may answer.
        const QList<QByteArray> backups =
            backupDocuments(connection, 1, mDocumentType == DocumentTypeThemePack ? id : QString());
        if (!backups.isEmpty() && !backups.first().isEmpty()) {
            data = backups.first();
            // Set only if the backup really gave data, so a document that is empty in both places
            // is not announced as restored.
            mWasRestored = true;
        }
    }
    return data;
}

// The limit of -1 means no limit: each backup in the file is read and deciphered, newest first,
// whichever document it belongs to.
QList<QByteArray> DbFile::backupDocuments() const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QList<QByteArray>();
    return backupDocuments(connector.db(), -1);
}

QList<QByteArray> DbFile::backupDocuments(const QString& documentId) const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QList<QByteArray>();
    return backupDocuments(connector.db(), -1, documentId);
}

QList<QByteArray> DbFile::backupDocuments(QSqlDatabase connection, int limit, const QString& documentId) const
{
    QList<QByteArray> documents;
    QSqlQuery backups(connection);
    backups.prepare(QLatin1String(kBackupsNewestFirst));
    if (!execute(backups))
        return documents;
    // Only matching rows count towards the limit. With limit 1 and the rows A, B, B, asking for B
    // passes over A and stops after the first B; a limit in the SQL would have ended at A. An
    // empty documentId matches each row.
    while ((limit < 0 || documents.size() < limit) && backups.next()) {
        if (!documentId.isEmpty() && backups.value(1).toString() != documentId)
            continue;
        const QByteArray stored = backups.value(3).toByteArray();
        // An empty blob still gets an entry, which keeps the positions in step: without a document
        // filter, entry 0 is the backup that restoreDocumentData(1) takes, entry 1 the one for 2.
        documents.append(stored.isEmpty() ? QByteArray() : Cryptography::decrypt(stored));
    }
    return documents;
}

// For a caller that loaded a backup by itself. Nothing is written here; with keepDocumentRow set,
// the next save first copies the present document rows into the backups.
void DbFile::setLoadedFromBackup(bool keepDocumentRow)
{
    mWasRestored = true;
    mKeepDocumentRowOnSave = keepDocumentRow;
}

// Saves in one transaction: first the old rows if they must be kept, then a backup of the new
// content, then the document row. A failure at any step rolls back the earlier ones, so the file
// holds either the whole save or its former state.
bool DbFile::setDocumentData(const QString& id, DocumentType type, const QByteArray& xml)
{
    qInfo().noquote() << QStringLiteral("Saving project with id ") + id;
    // A failure below reports its own reason, not one left by an earlier statement.
    tLastSqlError.clear();
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase connection = connector.db();
    // Enciphered before the write lock is taken, so that other connections wait only for the
    // writes. Backup and document row receive the same bytes.
    const QByteArray enciphered = Cryptography::encrypt(xml);

    if (!beginWriting(connection)) {
        qWarning() << "DbFile::setDocumentData() - failed to begin transaction";
        return false;
    }
    // A row that did not read (perhaps only under another deployment's key) is kept as the
    // backup before this save, so the save replaces nothing that is not kept elsewhere.
    if (mKeepDocumentRowOnSave && !keepDocumentRowAsBackup(connection)) {
        connection.rollback();
        return false;
    }
    // The backup holds the content now being saved, not the one it replaces; older states are
    // there from the saves before. A theme pack version adds no backup here.
    if (!ApplicationDefault::isThemePackVersion() && !backupDocumentData(connection, id, type, enciphered)) {
        connection.rollback();
        return false;
    }
    if (!setDocumentData(connection, id, type, enciphered)) {
        connection.rollback();
        return false;
    }
    // The commit does not go through execute(), so its error is handed to checkForCorruption by
    // hand, or lastSqlErrorText() would have no reason to give. A commit refused as busy leaves
    // the transaction open, hence the rollback.
    if (!connection.commit()) {
        qWarning() << "DbFile::setDocumentData() - failed to commit transaction";
        checkForCorruption(connection.lastError());
        connection.rollback();
        return false;
    }
    // Cleared only after the commit: if the save fails, the next attempt must still keep the
    // unread row.
    mKeepDocumentRowOnSave = false;
    return true;
}

// Copies the stored bytes as they are, without deciphering, since the row may be one that cannot
// be read here. It runs in the caller's transaction and leaves the rollback to the caller. Rows
// with empty data hold nothing worth keeping and are passed over.
bool DbFile::keepDocumentRowAsBackup(QSqlDatabase connection)
{
    QSqlQuery rows(connection);
    rows.prepare(QStringLiteral("select doc_id, doc_type, doc_data from document"));
    if (!execute(rows))
        return false;
    struct Row {
        QString id;
        int type;
        QByteArray data;
    };
    // All rows are collected first, so that the select has ended before the same connection starts
    // to write backups.
    QList<Row> kept;
    while (rows.next()) {
        const QByteArray data = rows.value(2).toByteArray();
        if (!data.isEmpty())
            kept.append(Row{rows.value(0).toString(), rows.value(1).toInt(), data});
    }
    rows.finish();
    for (const Row& row : std::as_const(kept)) {
        if (!backupDocumentData(connection, row.id, DocumentType(row.type), row.data))
            return false;
    }
    return true;
}

// Stores the bytes exactly as given, by update if the id is there and by insert if not. Lookup and
// write belong in one transaction of the caller, or another connection could add the row between
// them.
bool DbFile::setDocumentData(QSqlDatabase connection, const QString& id, DocumentType type, const QByteArray& data)
{
    if (id.isEmpty()) {
        qInfo() << "bool DbFile::setDocumentData(QSqlDatabase, const QString &, DocumentType, const QByteArray &)"
                << "documentId is empty!";
        return false;
    }
    QSqlQuery lookup(connection);
    lookup.prepare(QStringLiteral("select doc_id from document where doc_id = :docId"));
    lookup.bindValue(QStringLiteral(":docId"), id);
    if (!execute(lookup))
        return false;
    const bool exists = lookup.next();
    lookup.finish();

    QSqlQuery write(connection);
    if (exists)
        write.prepare(QStringLiteral("update document set doc_type = :docType, doc_data = :docData where doc_id = :docId"));
    else
        write.prepare(QStringLiteral("insert into document (doc_id, doc_type, doc_data) values (:docId, :docType, :docData)"));
    write.bindValue(QStringLiteral(":docId"), id);
    write.bindValue(QStringLiteral(":docType"), int(type));
    write.bindValue(QStringLiteral(":docData"), data);
    return execute(write);
}

bool DbFile::backupDocumentData(QSqlDatabase connection, const QString& id, DocumentType type, const QByteArray& data)
{
    qInfo().noquote() << QStringLiteral("Backup project with id ") + id;
    // Pruning comes before the insert and counts the backups of all documents in the file
    // together. With eight rows the newest five stay, and the new one makes six until the next
    // backup prunes again.
    QSqlQuery prune(connection);
    prune.prepare(QStringLiteral("delete from document_backup where id not in (select id from document_backup "
                                 "order by creation_date desc, rowid desc limit :kept)"));
    prune.bindValue(QStringLiteral(":kept"), kKeptBackups);
    if (!execute(prune))
        return false;

    QSqlQuery insert(connection);
    insert.prepare(QStringLiteral("insert into document_backup (id, doc_id, doc_type, doc_data, creation_date) "
                                  "values (:id, :docId, :docType, :docData, :creationDate)"));
    // A document has several backups, so doc_id repeats and each row needs a key of its own.
    // restoreDocumentData deletes by this key.
    insert.bindValue(QStringLiteral(":id"), QUuid::createUuid().toString(QUuid::WithBraces));
    insert.bindValue(QStringLiteral(":docId"), id);
    insert.bindValue(QStringLiteral(":docType"), int(type));
    insert.bindValue(QStringLiteral(":docData"), data);
    // Year first and padded with zeros, so the order of the texts is the order in time. Pruning
    // and kBackupsNewestFirst sort this column as text and depend on that.
    insert.bindValue(QStringLiteral(":creationDate"),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    return execute(insert);
}

// n counts from 1 for the newest backup. With n = 3 the two newer backups are deleted and the
// third becomes the document while also staying a backup. The bytes are moved as stored, without
// deciphering. It begins its own transaction and SQLite does not nest them, so the caller must not
// have one open.
bool DbFile::restoreDocumentData(QSqlDatabase connection, int n)
{
    if (n < 1)
        return false;
    QSqlQuery backups(connection);
    backups.prepare(QLatin1String(kBackupsNewestFirst));
    if (!execute(backups))
        return false;

    // Ids of the backups passed on the way to number n. They are only noted here and deleted once
    // number n has been found.
    QStringList newer;
    QString docId;
    int docType = 0;
    QByteArray docData;
    bool found = false;
    int counter = 1;
    while (backups.next()) {
        if (counter == n) {
            docId = backups.value(1).toString();
            docType = backups.value(2).toInt();
            docData = backups.value(3).toByteArray();
            found = true;
            break;
        }
        newer.append(backups.value(0).toString());
        ++counter;
    }
    backups.finish();
    // Without the asked-for backup nothing is given up: the newer backups and the document row
    // stay as they are.
    if (!found)
        return false;

    if (!beginWriting(connection)) {
        qWarning() << "DbFile::restoreDocumentData() - failed to begin transaction";
        return false;
    }
    bool ok = true;
    for (const QString& backupId : std::as_const(newer)) {
        QSqlQuery remove(connection);
        remove.prepare(QStringLiteral("delete from document_backup where id = :id"));
        remove.bindValue(QStringLiteral(":id"), backupId);
        if (!execute(remove)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        QSqlQuery clear(connection);
        // Every document row goes, whatever its id, so that the restored one is the only document
        // in the file.
        clear.prepare(QStringLiteral("delete from document"));
        ok = execute(clear);
    }
    if (ok) {
        QSqlQuery insert(connection);
        insert.prepare(QStringLiteral("insert into document (doc_id, doc_type, doc_data) values (:docId, :docType, :docData)"));
        insert.bindValue(QStringLiteral(":docId"), docId);
        insert.bindValue(QStringLiteral(":docType"), docType);
        insert.bindValue(QStringLiteral(":docData"), docData);
        ok = execute(insert);
    }
    if (ok && !connection.commit()) {
        qWarning() << "DbFile::restoreDocumentData() - failed to commit transaction";
        ok = false;
    }
    if (!ok) {
        connection.rollback();
        return false;
    }
    // Set after the commit, so a restore that was rolled back leaves the flag as it was.
    mWasRestored = true;
    return true;
}

bool DbFile::restoreDocumentData(int n)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    return restoreDocumentData(connector.db(), n);
}

bool DbFile::updateDocumentId(const QString& oldId, const QString& newId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase connection = connector.db();
    if (!beginWriting(connection)) {
        qWarning() << "DbFile::updateDocumentId() - failed to begin transaction";
        return false;
    }
    bool ok = updateDocumentId(connection, oldId, newId);
    if (ok && !connection.commit()) {
        qWarning() << "DbFile::updateDocumentId() - failed to commit transaction";
        ok = false;
    }
    if (!ok)
        connection.rollback();
    return ok;
}

// An oldId that matches no row is no failure: the updates change nothing and the result is true. A
// newId that another document row already uses breaks the primary key; this then returns false and
// the public overload rolls everything back.
bool DbFile::updateDocumentId(QSqlDatabase connection, const QString& oldId, const QString& newId)
{
    // The thumbnail is tied to the document by img_refid. It is found under the old id here and
    // moved to the new one at the end, or thumbnailImageId(newId) would find nothing.
    const QString thumbnailId = thumbnailImageId(connection, oldId);
    // The backups follow the document, or a later restore would bring it back under the old id.
    for (const char* statement : {"update document set doc_id = :newId where doc_id = :oldId",
                                  "update document_backup set doc_id = :newId where doc_id = :oldId"}) {
        QSqlQuery update(connection);
        update.prepare(QLatin1String(statement));
        update.bindValue(QStringLiteral(":newId"), newId);
        update.bindValue(QStringLiteral(":oldId"), oldId);
        if (!execute(update))
            return false;
    }
    if (!thumbnailId.isEmpty())
        updateImageRefId(connection, thumbnailId, newId);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Images

QString DbFile::addImage(const QByteArray& data, ImageType type, const QString& refId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    return addImage(connector.db(), data, type, refId);
}

QString DbFile::addImage(QSqlDatabase connection, const QByteArray& data, ImageType type, const QString& refId)
{
    // ImageManager works out both the id and the pixel size from the data. Without an id the row
    // could not be addressed, so nothing is stored and the empty result reports it.
    QString id;
    QSize size;
    if (!ImageManager::prepareImageInfo(data, &id, &size) || id.isEmpty())
        return QString();
    return addImage(connection, data, id, size, type, refId);
}

// An image is stored once per id. If the id is there already, its row is kept, the given bytes are
// ignored and the id is returned as for a new image. An empty result means failure.
QString DbFile::addImage(QSqlDatabase connection, const QByteArray& data, const QString& id, const QSize& size,
                         ImageType type, const QString& refId)
{
    if (id.isEmpty())
        return QString();
    QSqlQuery lookup(connection);
    lookup.prepare(QStringLiteral("select img_refid, img_type from image where img_id = :imageId"));
    lookup.bindValue(QStringLiteral(":imageId"), id);
    if (!execute(lookup))
        return QString();
    if (lookup.next()) {
        const QString storedRefId = lookup.value(0).toString();
        const int storedType = lookup.value(1).toInt();
        lookup.finish();
        // Only a row already stored as a thumbnail moves to the new reference. If the same picture
        // is in the file as a photo, the row keeps its type and its reference.
        if (type == ImageTypeThumbnail && storedType == ImageTypeThumbnail && storedRefId != refId)
            updateImageRefId(connection, id, refId);
        return id;
    }
    lookup.finish();

    QSqlQuery insert(connection);
    // The face columns are not named, so a new image starts with NULL in them, which faceCenter
    // reads as no record. It also lets the insert work on an image table that lacks those columns.
    insert.prepare(QStringLiteral("insert into image (img_id, img_refid, img_type, img_width, img_height, img_data) "
                                  "values (:imageId, :refid, :imageType, :width, :height, :data)"));
    insert.bindValue(QStringLiteral(":imageId"), id);
    insert.bindValue(QStringLiteral(":refid"), refId);
    insert.bindValue(QStringLiteral(":imageType"), int(type));
    insert.bindValue(QStringLiteral(":width"), size.width());
    insert.bindValue(QStringLiteral(":height"), size.height());
    insert.bindValue(QStringLiteral(":data"), isStoredEnciphered(type) ? Cryptography::encrypt(data) : data);
    return execute(insert) ? id : QString();
}

// The type is optional and is written only on success. After an empty result the caller's variable
// still has its old value and says nothing about the image.
QByteArray DbFile::imageData(const QString& id, ImageType* type) const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QByteArray();
    QSqlQuery query(connector.db());
    query.prepare(QStringLiteral("select img_data, img_type from image where img_id = :imageId"));
    query.bindValue(QStringLiteral(":imageId"), id);
    if (!execute(query) || !query.next())
        return QByteArray();
    QByteArray data = query.value(0).toByteArray();
    if (data.isEmpty())
        return QByteArray();
    // The type in the row decides about deciphering, because it is the one under which addImage
    // wrote the bytes.
    const int storedType = query.value(1).toInt();
    if (isStoredEnciphered(storedType))
        data = Cryptography::decrypt(data);
    if (type)
        *type = ImageType(storedType);
    return data;
}

QSize DbFile::imageSize(const QString& id) const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QSize();
    QSqlQuery query(connector.db());
    query.prepare(QStringLiteral("select img_width, img_height from image where img_id = :imageId"));
    query.bindValue(QStringLiteral(":imageId"), id);
    // A default QSize is also -1 by -1, so no connection, a failed query and an unknown id all
    // look the same to the caller: isValid() is false.
    if (!execute(query) || !query.next())
        return QSize(-1, -1);
    return QSize(query.value(0).toInt(), query.value(1).toInt());
}

// False also covers a missing connection and a failed query, so it does not prove that the image
// is gone.
bool DbFile::imageExists(const QString& id) const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlQuery query(connector.db());
    query.prepare(QStringLiteral("select img_id from image where img_id = :imageId"));
    query.bindValue(QStringLiteral(":imageId"), id);
    return execute(query) && query.next();
}

QStringList DbFile::imageIds(ImageType type) const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QStringList();
    QSqlQuery query(connector.db());
    query.prepare(QStringLiteral("select img_id from image where img_type = :imageType"));
    query.bindValue(QStringLiteral(":imageType"), int(type));
    QStringList ids;
    if (execute(query)) {
        while (query.next())
            ids.append(query.value(0).toString());
    }
    return ids;
}

QString DbFile::thumbnailImageId(const QString& refId) const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    return thumbnailImageId(connector.db(), refId);
}

// Takes the connection so that setThumbnail and updateDocumentId can ask within their own
// transaction and see changes they have not committed yet.
QString DbFile::thumbnailImageId(QSqlDatabase connection, const QString& refId) const
{
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("select img_id from image where img_refid = :thumbnailRefId"));
    query.bindValue(QStringLiteral(":thumbnailRefId"), refId);
    if (execute(query) && query.next())
        return query.value(0).toString();
    return QString();
}

QString DbFile::setThumbnail(const QByteArray& data, const QString& refId)
{
    // Measured before the write lock is taken, so it is held only for the writes.
    QString id;
    QSize size;
    if (!ImageManager::prepareImageInfo(data, &id, &size) || id.isEmpty())
        return QString();
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    QSqlDatabase connection = connector.db();
    // The old thumbnail goes only once the new one is stored, in the same transaction.
    if (!beginWriting(connection)) {
        qWarning() << "DbFile::setThumbnail() - failed to begin transaction";
        return QString();
    }
    // Asked before the new image goes in. Afterwards both thumbnails carry the same refId, and the
    // query could return either of them.
    const QString current = thumbnailImageId(connection, refId);
    const QString added = addImage(connection, data, id, size, ImageTypeThumbnail, refId);
    bool ok = !added.isEmpty();
    // Both ids are equal if the same picture is set again: addImage then returned the row that was
    // there, and deleting it would remove the only thumbnail.
    if (ok && !current.isEmpty() && current != added) {
        QSqlQuery remove(connection);
        remove.prepare(QStringLiteral("delete from image where img_id = :imageId"));
        remove.bindValue(QStringLiteral(":imageId"), current);
        ok = execute(remove);
    }
    if (ok && !connection.commit()) {
        qWarning() << "DbFile::setThumbnail() - failed to commit transaction";
        ok = false;
    }
    if (!ok) {
        connection.rollback();
        return QString();
    }
    return added;
}

void DbFile::updateImageRefId(QSqlDatabase connection, const QString& id, const QString& refId)
{
    QSqlQuery update(connection);
    update.prepare(QStringLiteral("update image set img_refid = :imageRefId where img_id = :imageId"));
    update.bindValue(QStringLiteral(":imageRefId"), refId);
    update.bindValue(QStringLiteral(":imageId"), id);
    execute(update);
}

void DbFile::imageRemove(const QString& id)
{
    if (id.isEmpty())
        return;
    DbFileConnector connector(this);
    if (!connector.isValid())
        return;
    imageRemove(connector.db(), id);
}

void DbFile::imageRemove(QSqlDatabase connection, const QString& id)
{
    if (id.isEmpty())
        return;
    QSqlQuery remove(connection);
    remove.prepare(QStringLiteral("delete from image where img_id = :imageId"));
    remove.bindValue(QStringLiteral(":imageId"), id);
    execute(remove);
}

void DbFile::imagesRemove(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    DbFileConnector connector(this);
    if (!connector.isValid())
        return;
    imagesRemove(connector.db(), ids);
}

void DbFile::imagesRemove(QSqlDatabase connection, const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    QVariantList values;
    for (const QString& id : ids)
        values.append(id);
    QSqlQuery remove(connection);
    remove.prepare(QStringLiteral("delete from image where img_id = :imageId"));
    // A list bound to the placeholder makes execBatch() run the statement once for each id.
    remove.bindValue(QStringLiteral(":imageId"), values);
    remove.execBatch();
    remove.finish();
    updateImageSizeCache(connection);
}

// External images are checked against usedExternalIds; photos, backgrounds and stickers against
// usedIds. Other types, thumbnails among them, are not looked at and stay whatever the sets hold.
bool DbFile::removeUnusedImages(const QSet<QString>& usedIds, const QSet<QString>& usedExternalIds)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase connection = connector.db();
    // All or nothing: an interrupted removal must not leave some images of a set gone.
    if (!beginWriting(connection)) {
        qWarning() << "DbFile::removeUnusedImages() - failed to begin transaction";
        return false;
    }
    bool ok = true;
    // A failed query clears ok and returns an empty set. Since the delete below asks for ok, a
    // list that is known only in part removes nothing.
    auto idsOfType = [&](ImageType type) {
        QSqlQuery query(connection);
        query.prepare(QStringLiteral("select img_id from image where img_type = :imageType"));
        query.bindValue(QStringLiteral(":imageType"), int(type));
        QSet<QString> ids;
        if (execute(query)) {
            while (query.next())
                ids.insert(query.value(0).toString());
        } else {
            ok = false;
        }
        return ids;
    };

    // Set difference: with a and b stored as external images and only a in usedExternalIds, b is
    // left over and is deleted.
    QSet<QString> unused = idsOfType(ImageTypeExternal) - usedExternalIds;
    for (ImageType type : {ImageTypeImage, ImageTypeBackground, ImageTypeSticker})
        unused |= idsOfType(type) - usedIds;
    if (ok && !unused.isEmpty()) {
        QVariantList values;
        for (const QString& id : std::as_const(unused))
            values.append(id);
        QSqlQuery remove(connection);
        remove.prepare(QStringLiteral("delete from image where img_id = :imageId"));
        remove.bindValue(QStringLiteral(":imageId"), values);
        ok = remove.execBatch();
        // The batch does not pass through execute(), so its error has to be handed on here.
        if (!ok)
            checkForCorruption(remove.lastError());
        remove.finish();
    }
    if (ok && !connection.commit()) {
        qWarning() << "DbFile::removeUnusedImages() - failed to commit transaction";
        ok = false;
    }
    if (!ok) {
        connection.rollback();
        return false;
    }
    return true;
}

// Passes the size of each stored image to ImageManager. The sizes come from the width and height
// columns, so no image data is loaded or decoded.
void DbFile::updateImageSizeCache(QSqlDatabase connection) const
{
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("select img_width, img_height, img_id from image"));
    if (!execute(query))
        return;
    while (query.next())
        ImageManager::addCachedImageSize(query.value(2).toString(), QSize(query.value(0).toInt(), query.value(1).toInt()));
}

QSet<QString> DbFile::imageColumnNames(QSqlDatabase connection, bool* ok) const
{
    QSet<QString> names;
    QSqlQuery query(connection);
    const bool ran = executeWhenUnlocked(query, QStringLiteral("PRAGMA table_info(image)"));
    if (ran) {
        while (query.next())
            names.insert(query.value(1).toString());
    }
    if (ok)
        *ok = ran;
    return names;
}

int DbFile::probeFaceColumns(QSqlDatabase connection) const
{
    bool ok = false;
    const QSet<QString> names = imageColumnNames(connection, &ok);
    if (!ok)
        return FaceColumnsUnprobed;
    // face_state answers for all three columns: a new table gets them together, and
    // ensureFaceColumns adds face_state last within one transaction.
    return names.contains(QStringLiteral("face_state")) ? FaceColumnsPresent : FaceColumnsAbsent;
}

int DbFile::cachedFaceColumnState(QSqlDatabase connection) const
{
    const int state = mFaceColumnState.loadAcquire();
    if (state != FaceColumnsUnprobed)
        return state;
    const int probed = probeFaceColumns(connection);
    // A probe that failed is not stored. Remembering it as "absent" would hide the columns until
    // the file is opened again; this way the next call asks once more.
    if (probed == FaceColumnsUnprobed)
        return probed;
    // Stores the result only while nothing else has. If ensureFaceColumns added the columns during
    // this probe, the outdated "absent" must not replace its "present"; the load afterwards
    // returns whichever value won.
    mFaceColumnState.testAndSetOrdered(FaceColumnsUnprobed, probed);
    return mFaceColumnState.loadAcquire();
}

bool DbFile::ensureFaceColumns(QSqlDatabase connection)
{
    // The quick way out, without mutex or write lock, for all calls after the columns were once
    // found.
    if (cachedFaceColumnState(connection) == FaceColumnsPresent)
        return true;

    // Threads sharing this object queue here; other connections are held off by the write lock
    // taken next. A thread that had to wait finds the columns already there, adds none and still
    // returns true.
    QMutexLocker locker(&mFaceColumnMutex);
    // Looked for and added under the write lock, in one transaction: the file gets all three
    // columns or, should it fail or be cut off, keeps the table as it was.
    if (!beginWriting(connection, kLockWaitMs)) {
        qWarning() << "DbFile::ensureFaceColumns() - failed to begin transaction";
        return false;
    }
    bool ok = false;
    const QSet<QString> names = imageColumnNames(connection, &ok);
    int added = 0;
    for (const char* definition : {"face_cx REAL", "face_cy REAL", "face_state INTEGER"}) {
        // The word before the first space is the column name: "face_cx REAL" is looked up as
        // face_cx. SQLite has no "if not exists" for columns, so those present must be passed
        // over. After one failure ok stays false and the rest are passed over too.
        const QString text = QLatin1String(definition);
        if (!ok || names.contains(text.section(QLatin1Char(' '), 0, 0)))
            continue;
        ok = execute(connection, QStringLiteral("ALTER TABLE image ADD COLUMN %1").arg(text));
        added += ok ? 1 : 0;
    }
    // A commit can be refused as busy while another connection is still reading. Run through
    // executeWhenUnlocked it waits for that reader, where connection.commit() would give up after
    // one attempt.
    QSqlQuery commit(connection);
    if (!ok || !executeWhenUnlocked(commit, QStringLiteral("COMMIT"))) {
        connection.rollback();
        added = 0;
    }
    // The table itself decides, not the steps above: if this attempt failed but another process
    // has added the columns, the answer is still true. If they are missing, the state returns to
    // unprobed, so a later call tries again.
    const bool present = probeFaceColumns(connection) == FaceColumnsPresent;
    mFaceColumnState.storeRelease(present ? FaceColumnsPresent : FaceColumnsUnprobed);
    if (present) {
        if (added > 0)
            qInfo() << "DbFile::ensureFaceColumns() - added" << added << "face columns to" << mFilePath;
        return true;
    }
    qWarning() << "DbFile::ensureFaceColumns() - could not add face columns to" << mFilePath;
    return false;
}

// The result keeps its default values if the columns, the image or its face_state are missing, or
// if the query fails. Otherwise kind is 1 for a state without a position and 2 for a state with cx
// and cy.
DbFile::FaceCenter DbFile::faceCenter(const QString& id) const
{
    FaceCenter center;
    if (id.isEmpty())
        return center;
    DbFileConnector connector(this);
    if (!connector.isValid())
        return center;
    QSqlDatabase connection = connector.db();
    // Reading never alters the table: without the columns nothing was stored.
    if (cachedFaceColumnState(connection) != FaceColumnsPresent)
        return center;
    QSqlQuery query(connection);
    if (!executeWhenUnlocked(query, QStringLiteral("select face_cx, face_cy, face_state from image where img_id = :imageId"),
                             {{QStringLiteral(":imageId"), id}})
        || !query.next() || query.value(2).isNull())
        return center;
    center.state = query.value(2).toInt();
    // Both coordinates are needed. If one is NULL the other is not passed on, and cx and cy keep
    // their defaults.
    if (query.value(0).isNull() || query.value(1).isNull()) {
        center.kind = 1;
    } else {
        center.kind = 2;
        center.cx = query.value(0).toDouble();
        center.cy = query.value(1).toDouble();
    }
    return center;
}

bool DbFile::setFaceCenter(const QString& id, const FaceCenter& center)
{
    // Kind 0 carries no finding, so there is nothing to store and the table is not altered for it.
    if (id.isEmpty() || center.kind == 0)
        return false;
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase connection = connector.db();
    if (!ensureFaceColumns(connection))
        return false;
    // A kind other than 2 stores NULL for both coordinates, which also wipes an earlier position.
    // faceCenter then reads the row back as kind 1.
    const bool known = center.kind == 2;
    QSqlQuery update(connection);
    if (!executeWhenUnlocked(
            update, QStringLiteral("update image set face_cx = :cx, face_cy = :cy, face_state = :state where img_id = :imageId"),
            {{QStringLiteral(":cx"), known ? QVariant(center.cx) : QVariant(QMetaType(QMetaType::Double))},
             {QStringLiteral(":cy"), known ? QVariant(center.cy) : QVariant(QMetaType(QMetaType::Double))},
             {QStringLiteral(":state"), center.state},
             {QStringLiteral(":imageId"), id}}))
        return false;
    // A photo no longer stored keeps no record: that is no success.
    if (update.numRowsAffected() != 1) {
        qWarning() << "DbFile::setFaceCenter() - no image" << id << "in" << mFilePath;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Maintenance

QString DbFile::VacuumResult::logString() const
{
    if (failed)
        return QStringLiteral("[VACUUM] %1: failed (DB busy or error)").arg(path);
    if (vacuumed) {
        // For example 20971520 bytes before and 15728640 after give "20.0MB -> 15.0MB, freed 5.0MB
        // (25.0%)". A size of 0 before gives 0 percent instead of a division by zero.
        const qint64 freed = sizeBefore - sizeAfter;
        const double percent = sizeBefore > 0 ? 100.0 * double(freed) / double(sizeBefore) : 0.0;
        // All values go in through a single arg() call. With chained calls, a "%2" inside the path
        // would be taken for a placeholder.
        return QStringLiteral("[VACUUM] %1: %2 -> %3, freed %4 (%5%), estimated freeable: %6, elapsed: %7s")
            .arg(path, megabytes(sizeBefore), megabytes(sizeAfter), megabytes(freed), QString::number(percent, 'f', 1),
                 megabytes(qint64(estimatedFreeable)), QString::number(double(elapsedMs) / 1000.0, 'f', 1));
    }
    return QStringLiteral("[VACUUM] %1: skipped").arg(path);
}

DbFile::VacuumResult DbFile::vacuum()
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return VacuumResult();
    return vacuum(connector.db());
}

// Measures and logs in each case but rewrites the file only above the threshold. Below it neither
// vacuumed nor failed is set, which logString shows as skipped.
DbFile::VacuumResult DbFile::vacuum(QSqlDatabase connection)
{
    VacuumResult result;
    result.path = mFilePath;
    result.sizeBefore = fileSize(mFilePath);
    QElapsedTimer timer;
    timer.start();
    result.estimatedFreeable = estimatedReclaimableBytes(connection);
    if (result.estimatedFreeable > kVacuumThreshold) {
        // SQLite refuses VACUUM inside a transaction, so the caller must have committed or rolled
        // back before.
        result.vacuumed = execute(connection, QStringLiteral("VACUUM"));
        result.failed = !result.vacuumed;
    }
    result.elapsedMs = timer.elapsed();
    result.sizeAfter = fileSize(mFilePath);
    qInfo().noquote() << result.logString();
    return result;
}

bool DbFile::needsVacuum() const
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    // Same estimate and same limit as vacuum(), so a true answer means that vacuum() would try to
    // shrink the file, as long as nothing changes in between.
    return estimatedReclaimableBytes(connector.db()) > kVacuumThreshold;
}

// Free pages times page size: 300 free pages of 4096 bytes give 1228800. VACUUM also packs partly
// filled pages, so it can free more than this. A failed query gives 0, which leads to no vacuum.
quint64 DbFile::estimatedReclaimableBytes(QSqlDatabase connection) const
{
    QSqlQuery freePages(connection);
    freePages.prepare(QStringLiteral("PRAGMA freelist_count"));
    if (!execute(freePages) || !freePages.next())
        return 0;
    const quint64 count = freePages.value(0).toULongLong();
    QSqlQuery pageSize(connection);
    pageSize.prepare(QStringLiteral("PRAGMA page_size"));
    if (!execute(pageSize) || !pageSize.next())
        return 0;
    return count * pageSize.value(0).toULongLong();
}

qint64 DbFile::availableDiskSpace() const
{
    const QStorageInfo volume(QFileInfo(mFilePath).absolutePath());
    // -1 stands for "unknown", to be told apart from a full volume with 0 bytes.
    if (!volume.isValid() || !volume.isReady())
        return -1;
    return volume.bytesAvailable();
}

bool DbFile::hasEnoughDiskSpace(qint64 bytes) const
{
    // Unknown space is -1 and so smaller than any request of 0 or more: the answer is then false.
    return availableDiskSpace() >= bytes;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

bool DbFile::create(DocumentType type, QString* error)
{
    // The object serves one file at a time. Closing the present one also resets the flags, so it
    // must come before any of them is set for the new file.
    if (!mFilePath.isEmpty())
        close();
    QString problem;
    const QString name = TempFileManager::createTempFileName(QString(), QString(), &problem);
    if (name.isEmpty()) {
        if (error)
            *error = QObject::tr("Cannot create a file in the temporary folder:\n%1").arg(problem);
        return false;
    }
    mIsTempFile = true;
    // Emptied so that the text used in the message below can only come from a statement of this
    // attempt.
    tLastSqlError.clear();
    bool ok = checkFile(name, true, error);
    if (ok) {
        DbFileConnector connector(this, true);
        ok = connector.isValid();
        // A message set by an earlier step is more exact and is not overwritten. Callers should
        // therefore pass an empty string, as any text already in it would keep these messages out.
        if (!ok && error && error->isEmpty())
            *error = QObject::tr("Cannot create the file: %1\n%2").arg(name, connector.db().lastError().text());
        if (ok) {
            QSqlDatabase connection = connector.db();
            // The check runs on the new tables as well, because checkVersion is what sets
            // mDocumentType, from the info row that createTables has just written.
            ok = createTables(connection, type) && checkOrUpgrade(connection, type, error, false);
            // A full or unwritable temporary folder shows in the statement that failed.
            if (!ok && error && error->isEmpty() && !tLastSqlError.isEmpty())
                *error = QObject::tr("Cannot create the file: %1\n%2").arg(name, tLastSqlError);
        }
    }
    if (ok && mDocumentType != DocumentTypeNone)
        return true;
    if (error && error->isEmpty())
        *error = QObject::tr("The File has not a valid format.");
    return false;
}

// Settles which file mFilePath names: the path itself if it is new or writable, otherwise a
// temporary copy, with mSourceFilePath remembering the user's path. A left-over previous version
// is put back first, since without that the existence test would turn the file away.
bool DbFile::checkFile(const QString& path, bool newFile, QString* error)
{
    if (newFile) {
        if (path.isEmpty()) {
            if (error)
                *error = QObject::tr("File does not exists!");
            return false;
        }
        mFilePath = path;
        return true;
    }
    if (!path.isEmpty())
        restoreLeftOverPrevious(path);
    const QFileInfo fileInfo(path);
    if (path.isEmpty() || !fileInfo.exists()) {
        if (error)
            *error = QObject::tr("File does not exists!");
        return false;
    }
    // Opening a named pipe or a device would wait for a writer for ever; a folder is no project.
    // isFile() looks through links.
    if (!fileInfo.isFile()) {
        if (error)
            *error = QObject::tr("The file cannot be read: %1\n%2").arg(path, QObject::tr("It is not a regular file."));
        return false;
    }
    {
        // Opening the file shows whether it can really be read, which the permission bits alone
        // may not, and it supplies the reason for the message.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QObject::tr("The file cannot be read: %1\n%2").arg(path, probe.errorString());
            return false;
        }
    }
    // Describes the file the user chose. It stays true while the work goes on in a copy that can
    // be written.
    mIsReadOnly = !fileInfo.isWritable();
    if (!mIsReadOnly) {
        mFilePath = path;
        return true;
    }
    // Never write to a file that was not ours to write: work on a copy of it. A journal left
    // beside it by an interrupted save goes with it, so that SQLite rolls the copy back.
    QStringList journals;
    for (const QString& suffix : kJournalSuffixes) {
        const QString journal = path + suffix;
        if (!QFileInfo::exists(journal))
            continue;
        QFile probe(journal);
        // A copy without its journal could contain half a transaction, with nothing to tell SQLite
        // to roll it back. A journal that cannot be read therefore refuses the file, and it does
        // so before anything is copied.
        if (!probe.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QObject::tr("The file %1 was left by an interrupted save and cannot be opened without "
                                     "write access to it:\n%2")
                             .arg(path, probe.errorString());
            return false;
        }
        journals.append(suffix);
    }
    QString problem;
    const QString copy = TempFileManager::createTempFileName(QString(), QString(), &problem);
    if (copy.isEmpty()) {
        if (error)
            *error = QObject::tr("Cannot create a working copy of %1 in the temporary folder:\n%2").arg(path, problem);
        return false;
    }
    mFilePath = copy;
    mIsTempFile = true;
    mSourceFilePath = path;
    auto copyFile = [&](const QString& from, const QString& to) {
        // QFile::copy() does not overwrite, so a file already at that name has to go first.
        QFile::remove(to);
        QFile file(from);
        if (file.copy(to)) {
            makeOwnerWritable(to);
            return true;
        }
        if (error)
            *error = QObject::tr("Cannot create a working copy of %1 in the temporary folder:\n%2")
                         .arg(path, file.errorString());
        return false;
    };
    if (!copyFile(path, copy))
        return false;
    for (const QString& suffix : std::as_const(journals)) {
        // SQLite finds a journal by name alone, so the copy's journal must be called like the copy
        // plus the same suffix.
        if (!copyFile(path + suffix, copy + suffix))
            return false;
        UserDefault::saveRequestedTempFile(copy + suffix);
    }
    return true;
}

void DbFile::restoreLeftOverPrevious(const QString& path)
{
    // A save cut off by an older version of the program may have left the user's file only
    // under its ".qk-previous" name.
    const QString previous = path + kPreviousSuffix;
    // Acts only if the main name is missing and the previous one exists. If both are there, the
    // main file is the current one and stays. The outcome is only logged; checkFile learns it from
    // its own existence test right after.
    if (QFileInfo::exists(path) || !QFileInfo::exists(previous))
        return;
    if (QFile::rename(previous, path))
        qInfo() << "DbFile: restored left over previous version of" << path;
    else
        qWarning() << "DbFile::copyOpen() - cannot restore left over previous version" << previous;
}

void DbFile::tidyAfterOpen()
{
    // Beside a working copy there are no leftovers; they lie beside the user's file, so that path
    // is taken. A newly created file has no source path yet, and nothing is done.
    const QString path = mIsTempFile ? mSourceFilePath : mFilePath;
    // Without the main file, the previous one may be the only version left and must not be
    // deleted.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The previous file is the state the save-as replaced, or a second name of this very file.
    const QString previous = path + kPreviousSuffix;
    if (QFileInfo::exists(previous)) {
        if (QFile::remove(previous))
            qInfo() << "DbFile: removed" << previous << "left by a cut-off save";
        else
            qWarning() << "DbFile: cannot remove" << previous << "left by a cut-off save";
    }
    // It may hold the only copy of what that save was writing.
    const QString part = path + kPartSuffix;
    if (QFileInfo::exists(part))
        qWarning() << "DbFile:" << part << "was left by a cut-off save and is kept";
}

// Appends to the list, which should be empty on entry. False means the query failed; a database
// without tables gives true and adds nothing.
bool DbFile::tableNames(QSqlDatabase connection, QStringList* names) const
{
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("select name from sqlite_master where type = 'table'"));
    if (!execute(query))
        return false;
    while (query.next())
        names->append(query.value(0).toString());
    return true;
}

// A file with all tables goes straight to checkVersion. Otherwise it is refused if unknown or
// newer, converted if it has the legacy "files" table, or else repaired by creating what is
// missing. After a repair the method calls itself once with secondPass set; that pass does not
// call itself again, so the recursion ends.
bool DbFile::checkOrUpgrade(QSqlDatabase connection, DocumentType type, QString* error, bool secondPass)
{
    QStringList tables;
    if (!tableNames(connection, &tables))
        return false;
    const QHash<QString, QString> definitions = tableDefinition();

    bool complete = true;
    for (const QString& table : kTableNames)
        complete = complete && tables.contains(table);
    if (complete)
        return checkVersion(connection, error);

    // A file without any of our tables (empty, or another program's database) is not ours to
    // repair; it is left exactly as it is.
    bool known = tables.contains(QStringLiteral("files"));
    for (const QString& table : kTableNames)
        known = known || tables.contains(table);
    if (!known)
        return false;

    // A file of a newer version is refused before anything is repaired or converted in it.
    if (tables.contains(QStringLiteral("info"))) {
        Info stored;
        // checkVersion makes the same comparison and sets the message, which keeps the wording in
        // one place. A file whose info row cannot be read is not refused here and goes on to the
        // repair.
        if (info(connection, &stored) && stored.version > Version::applicationVersion())
            return checkVersion(connection, error);
    }

    // The legacy conversion creates what it misses itself, inside its own transaction.
    if (tables.contains(QStringLiteral("files")))
        return upgradeLegacyFiles(connection, tables, error);

    // Created before the document table is looked at, because restoreDocumentData reads the
    // backups from it. If it was missing, it is empty, and the restore then finds nothing to bring
    // back.
    if (!tables.contains(QStringLiteral("document_backup"))) {
        execute(connection, definitions.value(QStringLiteral("document_backup")));
        tables.append(QStringLiteral("document_backup"));
    }

    if (secondPass) {
        const QString message = QObject::tr("Invalid project structure!");
        if (error)
            *error = message;
        qInfo().noquote() << message;
        return false;
    }

    if (!tables.contains(QStringLiteral("image")))
        execute(connection, definitions.value(QStringLiteral("image")));
    if (!tables.contains(QStringLiteral("document"))) {
        if (execute(connection, definitions.value(QStringLiteral("document"))))
            restoreDocumentData(connection, 1);
    }
    // Follows the document repair on purpose: the kind can then come from a row that was just
    // brought back from a backup. Without any document row the file counts as a project.
    if (!tables.contains(QStringLiteral("info"))) {
        if (execute(connection, definitions.value(QStringLiteral("info")))) {
            // A damaged theme pack must not come back as a project: take the kind of the
            // document that is there.
            int docType = DocumentTypeProject;
            QSqlQuery stored(connection);
            stored.prepare(QStringLiteral("select doc_type from document"));
            if (execute(stored) && stored.next())
                docType = stored.value(0).toInt();
            stored.finish();
            insertInfo(connection, docType);
        }
    }
    return checkOrUpgrade(connection, type, error, true);
}

// Moves the entries of the legacy "files" table into document and image and drops the old table,
// all in one transaction. The tables argument is the list of those the file has now.
bool DbFile::upgradeLegacyFiles(QSqlDatabase connection, QStringList tables, QString* error)
{
    qInfo() << "upgrade to new structure";
    const QHash<QString, QString> definitions = tableDefinition();

    // All or nothing: a failed conversion leaves the legacy file as it was.
    if (!connection.transaction()) {
        qWarning() << "DbFile::checkOrUpgrade() - failed to begin transaction";
        return false;
    }
    // SQLite rolls back schema changes too, so tables created and rows moved up to this point
    // disappear together.
    auto fail = [&]() {
        connection.rollback();
        return false;
    };

    // Only the missing tables are created, so the outcome does not depend on which of them the
    // legacy file already has.
    bool infoCreated = false;
    for (const QString& table : kTableNames) {
        if (tables.contains(table))
            continue;
        if (!execute(connection, definitions.value(table)))
            return fail();
        infoCreated = infoCreated || table == QLatin1String("info");
    }
    // An info table that was there already keeps its row; a second one must not be added beside
    // it.
    if (infoCreated && !insertInfo(connection, DocumentTypeProject))
        return fail();
    for (const QString& statement : tableIndexDefinition()) {
        if (!execute(connection, statement))
            return fail();
    }

    int countImages = 0;
    bool documentSeen = false;
    {
        QSqlQuery files(connection);
        files.prepare(QStringLiteral("select * from files"));
        if (!execute(files))
            return fail();
        while (files.next()) {
            // Read by position: field 0 is the entry's id, field 1 its kind (0 for the document, 1
            // for an image) and field 3 its bytes.
            const QString entryId = files.value(0).toString();
            const int kind = files.value(1).toInt();
            const QByteArray bytes = files.value(3).toByteArray();
            if (kind == 1) {
                // addImage works the id out from the bytes. If it differs from the entry's id,
                // anything that refers to the image by the old id would no longer find it, so the
                // conversion stops. An image that is already in the table returns its id and
                // passes.
                if (addImage(connection, bytes, ImageTypeImage, QString()) != entryId)
                    return fail();
                ++countImages;
            } else if (kind == 0) {
                if (!setDocumentData(connection, entryId, DocumentTypeProject, Cryptography::decrypt(bytes)))
                    return fail();
                documentSeen = true;
            } else {
                // The "files" table is dropped at the end, so an entry of unknown kind would be
                // lost with it. The conversion gives up instead.
                qInfo() << "unspecified file to upgrade";
                return fail();
            }
        }
        // SQLite refuses to drop a table while a statement is still reading it, so the select must
        // end before the DROP below.
        files.finish();
    }
    if (!documentSeen) {
        const QString message = QObject::tr("Can't upgrade old project structure!");
        if (error)
            *error = message;
        qInfo().noquote() << message;
        return fail();
    }
    qDebug() << "upgraded finished with countImages:" << countImages;
    if (!execute(connection, QStringLiteral("DROP TABLE files;")))
        return fail();
    if (!connection.commit()) {
        qWarning() << "DbFile::checkOrUpgrade() - failed to commit transaction";
        return fail();
    }
    // The pages of the dropped table are free now and can be given back. It follows the commit
    // because it cannot run inside the transaction; its result is not needed, as a file that was
    // not shrunk is merely larger.
    vacuum(connection);
    return checkVersion(connection, error);
}

// The last gate for each file that is opened or created. Files of the same or an older version
// pass. mDocumentType gets a real type nowhere else, and only after both tests, so a type other
// than DocumentTypeNone stands for an accepted file.
bool DbFile::checkVersion(QSqlDatabase connection, QString* error)
{
    Info stored;
    if (!info(connection, &stored))
        return false;
    if (stored.version > Version::applicationVersion()) {
        const QString message = QObject::tr("This project was created with a newer version. Please update your Application!");
        if (error)
            *error = message;
        qInfo().noquote() << message;
        return false;
    }
    // A kind of document this version does not know is no document it can open.
    if (stored.docType != DocumentTypeProject && stored.docType != DocumentTypeThemePack) {
        const QString message = QObject::tr("The File has not a valid format.");
        if (error)
            *error = message;
        qInfo().noquote() << message << "document type" << stored.docType;
        return false;
    }
    mDocumentType = DocumentType(stored.docType);
    return true;
}

DbFile::DocumentType DbFile::open(const QString& path, QString* error)
{
    DocumentType type = DocumentTypeNone;
    // Asking for the file that is already open returns its known type without touching it. The
    // paths are compared as text, so another spelling of the same path closes the file and opens
    // it again.
    if (!path.isEmpty() && path == mFilePath) {
        type = mDocumentType;
    } else {
        if (!mFilePath.isEmpty())
            close();
        bool ok = checkFile(path, false, error);
        if (ok) {
            DbFileConnector connector(this);
            ok = connector.isValid();
            if (!ok && error && error->isEmpty())
                *error = QObject::tr("Cannot open the file: %1\n%2").arg(path, connector.db().lastError().text());
            ok = ok && checkOrUpgrade(connector.db(), mDocumentType, error, false);
        }
        if (ok)
            type = mDocumentType;
    }
    // No failure goes without a message.
    if (type == DocumentTypeNone && error && error->isEmpty())
        *error = QObject::tr("The File has not a valid format.");
    return type;
}

// Finds the document id of a file without making it this object's file: it uses a connection of
// its own and changes no member. An empty result covers a file that cannot be read as well as one
// without a document.
QString DbFile::peekDocumentId(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    // Connection names are shared by the whole process, and adding one that exists would replace
    // the other connection. The counter gives each call its own: dbfile_peek_0, then
    // dbfile_peek_1.
    static QAtomicInt counter;
    const QString name = QStringLiteral("dbfile_peek_%1").arg(counter.fetchAndAddRelaxed(1));
    QString id;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Read-only: a hot journal is not rolled back and an older layout is not converted, so
        // a file that is somebody else's stays exactly as it is.
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        connection.setDatabaseName(path);
        if (connection.open()) {
            QStringList tables;
            {
                QSqlQuery query(connection);
                if (query.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
                    while (query.next())
                        tables.append(query.value(0).toString());
                }
            }
            // Returns the first field of the first row. A failed query and an empty table both
            // give an empty string, which the steps below take as "not found". An invalid value
            // means there is nothing to bind.
            auto firstValue = [&connection](const QString& sql, const QVariant& bound = QVariant()) {
                QSqlQuery query(connection);
                query.prepare(sql);
                if (bound.isValid())
                    query.bindValue(0, bound);
                return query.exec() && query.next() ? query.value(0).toString() : QString();
            };
            if (tables.contains(QStringLiteral("document"))) {
                // The type in info narrows the search to documents of the file's own kind. Without
                // it, the first document row has to do.
                const QString type = tables.contains(QStringLiteral("info"))
                                         ? firstValue(QStringLiteral("select doc_type from info"))
                                         : QString();
                id = type.isEmpty() ? firstValue(QStringLiteral("select doc_id from document"))
                                    : firstValue(QStringLiteral("select doc_id from document where doc_type = ?"),
                                                 type.toInt());
                // Falls back to the backups as uniqueDocumentId does, so both find an id in a file
                // whose document row is gone.
                if (id.isEmpty() && tables.contains(QStringLiteral("document_backup")) && !type.isEmpty())
                    id = firstValue(QStringLiteral("select doc_id from document_backup where doc_type = ?"),
                                    type.toInt());
            } else if (tables.contains(QStringLiteral("files"))) {
                // The older layout keeps the document as the entry of kind 0; converting the
                // file gives the document that entry's id.
                QSqlQuery query(connection);
                if (query.exec(QStringLiteral("select * from files"))) {
                    while (id.isEmpty() && query.next()) {
                        if (query.value(1).toInt() == 0)
                            id = query.value(0).toString();
                    }
                }
            }
        }
        connection.close();
    }
    // Qt wants no connection or query object of this name left when it is removed. That is why
    // they all live in the block above.
    QSqlDatabase::removeDatabase(name);
    return id;
}

// Tests by an actual write, since permission bits do not show everything that can prevent one. The
// table is made inside a transaction that is rolled back, so the file ends as it began.
bool DbFile::probeWritable()
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase connection = connector.db();
    if (!connection.transaction()) {
        qWarning() << "DbFile::probeWritable() - failed to begin transaction" << connection.lastError();
        return false;
    }
    // In its rollback journal mode SQLite also creates a journal beside the file for this write,
    // so the folder is tested along with the file. The drop covers a table of that name already in
    // the file; the rollback brings it back.
    const bool written = execute(connection, QStringLiteral("drop table if exists write_probe"))
        && execute(connection, QStringLiteral("create table write_probe (id integer primary key)"));
    const bool rolledBack = connection.rollback();
    if (!rolledBack)
        qWarning() << "DbFile::probeWritable() - failed to roll back transaction" << connection.lastError();
    // A failed rollback counts as a failed probe, because the file may then not be back in its
    // former state.
    return written && rolledBack;
}

// Continues the work in a copy at target: copy to the part name, open and test it there, keep the
// old target under its second name, rename the part over the target, open the result. If a step
// fails, fail() clears up and reopens the source. A target that is the open file already needs
// nothing.
bool DbFile::copyOpen(const QString& target, QString* error)
{
    if (target == mFilePath)
        return true;

    // Noted now because close() resets them. fail() puts them back after reopening the source, as
    // open() works them out afresh and would, for instance, take a writable temporary file for one
    // of the user's own.
    const QString source = mFilePath;
    const QString sourceFilePath = mSourceFilePath;
    const bool isTempFile = mIsTempFile;
    const bool isReadOnly = mIsReadOnly;
    const bool wasRestored = mWasRestored;
    const bool keepDocumentRow = mKeepDocumentRowOnSave;
    const QString part = target + kPartSuffix;
    const QString previous = target + kPreviousSuffix;

    if (QFileInfo::exists(part))
        QFile::remove(part);
    if (QFileInfo::exists(previous)) {
        // With the target present, the previous file is surplus from an earlier save. Without it,
        // it is the only version left and gets its name back.
        if (QFileInfo::exists(target))
            QFile::remove(previous);
        else
            restoreLeftOverPrevious(target);
    }

    // A worker still writing would make the copy inconsistent; the document stays as it is.
    if (!DbFileConnector::closeAllConnections(this)) {
        if (error)
            *error = QObject::tr("Cannot create a copy of the file: %1\n%2")
                         .arg(target, QObject::tr("The file is still in use."));
        return false;
    }
    close();

    // These tell fail() how far the work got: targetExisted once the target was looked for, placed
    // once the new file has its name, restore once an old version has to be put back over it.
    bool restore = false;
    bool placed = false;
    bool targetExisted = false;
    auto fail = [&]() {
        // Comes first, so that no connection still uses a file that is about to be removed or
        // replaced.
        close();
        QFile::remove(part);
        if (restore) {
            // One rename puts the previous file back over the new one.
            if (!renameOver(previous, target))
                qWarning() << "DbFile::copyOpen() - cannot restore previous version of" << target << "it is left as"
                           << previous;
        } else if (placed && !targetExisted) {
            // Only our own copy is there; no file of the user is lost by removing it.
            QFile::remove(target);
        }
        // Here the target is still the user's old file, so the second name made by keepPrevious is
        // no longer needed.
        if (!restore && targetExisted)
            QFile::remove(previous);
        // A string of its own, so that a problem with reopening does not replace the reason the
        // save failed.
        QString localError;
        if (open(source, &localError) == DocumentTypeNone) {
            qWarning() << "DbFile::copyOpen() - cannot reopen source file" << source << localError;
        } else {
            mSourceFilePath = sourceFilePath;
            mIsTempFile = isTempFile;
            mIsReadOnly = isReadOnly;
            mWasRestored = wasRestored;
            mKeepDocumentRowOnSave = keepDocumentRow;
        }
        return false;
    };

    // Copied only now that the connections are closed, so no statement of this object can change
    // the file during the copy.
    QFile sourceFile(source);
    if (!sourceFile.copy(part)) {
        if (error)
            *error = QObject::tr("Cannot create a copy of the file: %1\n%2").arg(target, sourceFile.errorString());
        return fail();
    }
    makeOwnerWritable(part);
    // Done while the copy still has its part name. The rename keeps the mode, so the file never
    // appears under its final name with wider permissions.
    restrictInsideDataFolder(part, target);

    // Opening the part file runs the full check and any conversion on the copy. A copy that cannot
    // be used is found here, before the user's existing file is touched.
    if (open(part, error) == DocumentTypeNone)
        return fail();
    // Only a probe of the copy itself tells whether the target folder takes writes; an open that
    // fell back to a working copy elsewhere would answer for the wrong folder.
    const bool writable = mFilePath == part && probeWritable();
    // The connections must be gone before the rename, because SQLite derives the names of its
    // journals from the file name it opened.
    close();
    if (!writable) {
        if (error && error->isEmpty())
            *error = QObject::tr("The folder cannot be used for saving:\n%1").arg(QFileInfo(target).absolutePath());
        return fail();
    }

    // The target path never goes missing: the previous file is kept under a second name (a
    // hard link, or a copy where links are not possible) and the new one replaces it in one
    // rename.
    targetExisted = QFileInfo::exists(target);
    if (targetExisted) {
        QString reason;
        if (!keepPrevious(target, previous, &reason)) {
            if (error)
                *error = QObject::tr("Cannot replace the existing file: %1\n%2").arg(target, reason);
            return fail();
        }
    }
    QString reason;
    if (!renameOver(part, target, &reason)) {
        if (error && targetExisted)
            *error = QObject::tr("Cannot replace the existing file: %1\n%2").arg(target, reason);
        else if (error)
            *error = QObject::tr("Cannot create the file: %1\n%2").arg(target, reason);
        return fail();
    }
    placed = true;

    if (open(target, error) != DocumentTypeNone) {
        // Kept until this point, because only a successful open shows that the new file can take
        // the old one's place.
        QFile::remove(previous);
        // close() cleared the flag, but the copy contains the same unread document row, so its
        // first save must still keep that row as a backup.
        mKeepDocumentRowOnSave = keepDocumentRow;
        return true;
    }
    // If a file was there before, fail() renames it back over the new one. If not, it removes the
    // new file, which is then only our own copy.
    restore = targetExisted;
    return fail();
}

bool DbFile::keepPrevious(const QString& target, const QString& previous, QString* reason)
{
    // Neither link() nor QFile::copy() replaces an existing file, so an old one under this name
    // would make both ways fail.
    QFile::remove(previous);
    const QByteArray from = QFile::encodeName(target);
    const QByteArray to = QFile::encodeName(previous);
    // A hard link is a second name for the same data and costs no copying. When the new file is
    // renamed over target, the old data lives on under previous. FAT, for one, has no hard links,
    // and the full copy below takes over.
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    QFile existing(target);
    if (existing.copy(previous))
        return true;
    if (reason)
        *reason = existing.errorString();
    return false;
}

// rename() replaces an existing target in one step, so the path leads to either the old file or
// the new one at any moment; QFile::rename() would refuse. Both names must be on one file system,
// which holds here because they differ only by a suffix.
bool DbFile::renameOver(const QString& from, const QString& to, QString* reason)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::rename(source.constData(), target.constData()) == 0)
        return true;
    // Read straight after the failed call, before other library calls can change errno.
    if (reason)
        *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
