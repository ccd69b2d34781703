#pragma once

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWaitCondition>

#include "app/Version.h"

class QSqlError;
class QSqlQuery;
class DbFileConnector;

// The SQLite container file of one document (project or theme pack): its document, the
// rolling backups and the images. Every operation may run on any thread: each one takes a
// connection of the calling thread through DbFileConnector. create, open, copyOpen, close
// and closePendingConnections belong to the GUI thread.
class DbFile
{
public:
    enum DocumentType {
        DocumentTypeNone = 0,
        DocumentTypeProject = 1,
        DocumentTypeThemePack = 2
    };

    enum ImageType {
        ImageTypeImage = 0,
        ImageTypeThumbnail = 1,
        ImageTypeBackground = 2,
        ImageTypeSticker = 3,
        ImageTypeExternal = 4
    };

    // The row of table info.
    struct Info {
        Version version;
        qint32 docType = 0;
    };

    struct FaceCenter {
        qint32 kind = 0; // 0 nothing stored, 1 scanned without a face, 2 centre known
        double cx = 0.0;
        double cy = 0.0;
        qint32 state = 0;
    };

    struct VacuumResult {
        QString path;
        qint64 sizeBefore = 0;
        qint64 sizeAfter = 0;
        quint64 estimatedFreeable = 0;
        qint64 elapsedMs = 0;
        bool vacuumed = false;
        bool failed = false;

        QString logString() const;
    };

    DbFile();
    virtual ~DbFile();

    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    const QString& filePath() const { return mFilePath; }
    const QString& sourceFilePath() const { return mSourceFilePath; }
    bool isTempFile() const { return mIsTempFile; }
    bool isReadOnly() const { return mIsReadOnly; }
    bool wasRestored() const { return mWasRestored; }
    DocumentType documentType() const { return mDocumentType; }
    bool isNewFile() const { return mIsTempFile && !mIsReadOnly; }
    bool isWorkingCopy() const { return mIsReadOnly; }
    bool isCorrupted() const { return mCorruptionReported.loadAcquire() != 0; }

    static bool isTempFilePath(const QString& path);

    // Record and statements
    QString close();
    QString closePendingConnections();
    bool execute(QSqlQuery& query) const;
    bool execute(QSqlDatabase connection, const QString& sql) const;
    // How long, in all, a write that must not be lost waits for the container's lock. SQLite
    // waits five seconds at a time and lets its waiters in by chance, so among a stream of other
    // writers one wait can run out while the lock changes hands many times.
    static constexpr int kLockWaitMs = 30000;
    // Runs a statement, prepared anew while another connection holds the lock it needs, until
    // waitMs are over (0: SQLite's one wait); other failures are logged and checked as execute does.
    bool executeWhenUnlocked(QSqlQuery& query, const QString& statement,
                             const QList<QPair<QString, QVariant>>& values = {}, int waitMs = kLockWaitMs) const;
    // BEGIN IMMEDIATE: a transaction that reads before it writes would otherwise fail at once,
    // without waiting, on another writer. waitMs as for executeWhenUnlocked.
    bool beginWriting(QSqlDatabase connection, int waitMs = 0) const;
    void checkForCorruption(const QSqlError& error) const;
    // Why the calling thread's last statement on any container failed (empty when none did).
    static QString lastSqlErrorText();
    QString corruptionReport() const;
    bool isThreadSafe(QSqlDatabase connection) const;

    // File format
    QHash<QString, QString> tableDefinition() const;
    QStringList tableIndexDefinition() const;
    bool createTables(QSqlDatabase connection, DocumentType type);
    bool info(QSqlDatabase connection, Info* info) const;

    // Documents and backups
    QString uniqueDocumentId() const;
    QByteArray documentData(const QString& id, bool noRestore = false);
    bool setDocumentData(const QString& id, DocumentType type, const QByteArray& xml);
    bool setDocumentData(QSqlDatabase connection, const QString& id, DocumentType type, const QByteArray& data);
    bool backupDocumentData(QSqlDatabase connection, const QString& id, DocumentType type, const QByteArray& data);
    bool restoreDocumentData(QSqlDatabase connection, int n);
    bool restoreDocumentData(int n);
    // The stored backups, deciphered, newest first; nothing is written.
    QList<QByteArray> backupDocuments() const;
    // Only the backups of one document, for containers that hold several.
    QList<QByteArray> backupDocuments(const QString& documentId) const;
    // The document was loaded from a backup: marks the file restored and, when the document row
    // held bytes that did not read, keeps them as a backup at the next save.
    void setLoadedFromBackup(bool keepDocumentRow);
    bool updateDocumentId(const QString& oldId, const QString& newId);
    // The same inside the caller's transaction.
    bool updateDocumentId(QSqlDatabase connection, const QString& oldId, const QString& newId);

    // Images
    QString addImage(const QByteArray& data, ImageType type, const QString& refId);
    QString addImage(QSqlDatabase connection, const QByteArray& data, ImageType type, const QString& refId);
    // With the id and pixel size the caller has already worked out from the bytes.
    QString addImage(QSqlDatabase connection, const QByteArray& data, const QString& id, const QSize& size,
                     ImageType type, const QString& refId);
    QByteArray imageData(const QString& id, ImageType* type = nullptr) const;
    QSize imageSize(const QString& id) const;
    bool imageExists(const QString& id) const;
    QStringList imageIds(ImageType type) const;
    QString thumbnailImageId(const QString& refId) const;
    QString thumbnailImageId(QSqlDatabase connection, const QString& refId) const;
    QString setThumbnail(const QByteArray& data, const QString& refId);
    void updateImageRefId(QSqlDatabase connection, const QString& id, const QString& refId);
    void imageRemove(const QString& id);
    void imageRemove(QSqlDatabase connection, const QString& id);
    void imagesRemove(const QStringList& ids);
    void imagesRemove(QSqlDatabase connection, const QStringList& ids);
    // In one transaction; false (and nothing removed) when it fails.
    bool removeUnusedImages(const QSet<QString>& usedIds, const QSet<QString>& usedExternalIds);
    void updateImageSizeCache(QSqlDatabase connection) const;
    QSet<QString> imageColumnNames(QSqlDatabase connection, bool* ok = nullptr) const;
    int probeFaceColumns(QSqlDatabase connection) const;
    bool ensureFaceColumns(QSqlDatabase connection);
    FaceCenter faceCenter(const QString& id) const;
    bool setFaceCenter(const QString& id, const FaceCenter& center);

    // Maintenance
    VacuumResult vacuum();
    VacuumResult vacuum(QSqlDatabase connection);
    bool needsVacuum() const;
    quint64 estimatedReclaimableBytes(QSqlDatabase connection) const;
    qint64 availableDiskSpace() const;
    bool hasEnoughDiskSpace(qint64 bytes) const;

    // Lifecycle
    bool create(DocumentType type, QString* error);
    DocumentType open(const QString& path, QString* error);
    bool copyOpen(const QString& path, QString* error);
    bool probeWritable();
    // After the document read without error: the ".qk-previous" of a cut-off save-as is
    // removed; a ".qk-part" is kept and named in the log.
    void tidyAfterOpen();
    // The id of the document stored at path, read through a read-only connection of its own:
    // nothing is upgraded, restored or written. Empty when the file does not read as a
    // container.
    static QString peekDocumentId(const QString& path);

private:
    // Logs a statement that failed with its bound values (and after, when given) and checks the
    // error for a damaged file.
    void reportFailedStatement(const QString& statement, const QVariantList& bound, const QSqlError& error,
                               const QString& after) const;
    friend class DbFileConnector;

    enum FaceColumnState { FaceColumnsUnprobed = 0, FaceColumnsAbsent = 1, FaceColumnsPresent = 2 };

    bool checkFile(const QString& path, bool newFile, QString* error);
    void restoreLeftOverPrevious(const QString& path);
    static bool keepPrevious(const QString& target, const QString& previous, QString* reason);
    static bool renameOver(const QString& from, const QString& to, QString* reason = nullptr);
    bool checkOrUpgrade(QSqlDatabase connection, DocumentType type, QString* error, bool secondPass);
    bool upgradeLegacyFiles(QSqlDatabase connection, QStringList tables, QString* error);
    bool checkVersion(QSqlDatabase connection, QString* error);
    bool insertInfo(QSqlDatabase connection, int docType);
    bool tableNames(QSqlDatabase connection, QStringList* names) const;
    QList<QByteArray> backupDocuments(QSqlDatabase connection, int limit,
                                      const QString& documentId = QString()) const;
    bool keepDocumentRowAsBackup(QSqlDatabase connection);
    int cachedFaceColumnState(QSqlDatabase connection) const;
    void resetState();

    QString mFilePath;
    QString mSourceFilePath;
    bool mIsTempFile = false;
    bool mIsReadOnly = false;
    bool mWasRestored = false;
    bool mKeepDocumentRowOnSave = false;
    DocumentType mDocumentType = DocumentTypeNone;

    // Connection bookkeeping, changed by connectors that see the file as const.
    mutable QMutex mConnectionMutex;
    mutable QWaitCondition mConnectionReleased;
    mutable QStringList mConnections;
    mutable QAtomicInt mPendingClose;

    mutable QAtomicInt mCorruptionReported;
    mutable QAtomicInt mFaceColumnState;
    mutable QMutex mFaceColumnMutex;
};
