/*
 * Carries a document through its life between memory and its container: creating, opening, saving
 * and reporting changes. createFromFile opens the container, picks the concrete class by the
 * stored type and lets initFromDb parse the document row or, failing that, a backup. createFile
 * starts an empty container with a new id, and saveAs switches to a copy before it calls save.
 * Changes pass through setIsDirty, which tells the DocumentManager on its own thread; only a
 * successful save clears the flag.
 */
#include "model/persistence/Document.h"

#include "app/ApplicationDefault.h"
#include "app/AsyncWatcher.h"
#include "app/Utilities.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "images/ImageCacheKey.h"
#include "images/ImageManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {

QString invalidFormatText()
{
    return QObject::tr("The document has not a valid format.");
}

} // namespace

Document::Document(DbFile::DocumentType type)
    : mDocumentType(type)
{
}

// The container must already be open, because the document's id and type are read from it here.
Document::Document(DbFile *dbFile)
    : mDbFile(dbFile)
{
    mImageManager = new ImageManager(this);
    mWatcher = new AsyncWatcher;
    if (mDbFile) {
        mDocumentId = mDbFile->uniqueDocumentId();
        mDocumentType = mDbFile->documentType();
    }
}

Document::~Document()
{
    destroy();
}

void Document::createDbFileInstance()
{
    // Frees the previous set first, so calling this on a document that already has a container
    // leaks nothing.
    destroy();
    mDbFile = new DbFile;
    mImageManager = new ImageManager(this);
    mWatcher = new AsyncWatcher;
}

void Document::destroy()
{
    delete mWatcher;
    // Each pointer is nulled after its delete, so destroy can run again, as it does when the
    // destructor follows createDbFileInstance.
    mWatcher = nullptr;
    delete mImageManager;
    mImageManager = nullptr;
    delete mDbFile;
    mDbFile = nullptr;
}

Document *Document::createFromFile(const QString &path, QString *error)
{
    QString localError;
    if (!error)
        error = &localError;

    auto *dbFile = new DbFile;
    // DocumentTypeNone stands for failure. A message set by open is kept, and the general format
    // text is used only when there is none.
    const DbFile::DocumentType type = dbFile->open(path, error);
    Document *document = nullptr;
    if (type == DbFile::DocumentTypeThemePack) {
        document = new ThemePack(dbFile);
    } else if (type == DbFile::DocumentTypeProject) {
        document = new Project(dbFile);
    } else {
        if (error->isEmpty()) {
            qInfo() << "createFromFile docType is undefined";
            *error = invalidFormatText();
        }
        // No document has taken the container over yet, so it is deleted here. Further down,
        // deleting the document deletes the container with it.
        delete dbFile;
        return nullptr;
    }

    if (document->initFromDb(error, false)) {
        // Runs only after the document has been read, as it removes a leftover file that is not
        // needed once this one has proved readable.
        dbFile->tidyAfterOpen();
        return document;
    }
    delete document;
    return nullptr;
}

Project *Document::toProject(Document *document)
{
    // Gives null for a theme pack as well as for a null document.
    return dynamic_cast<Project *>(document);
}

ThemePack *Document::toThemePack(Document *document)
{
    return dynamic_cast<ThemePack *>(document);
}

bool Document::initFromDb(QString *error, bool retry)
{
    QString localError;
    if (!error)
        error = &localError;

    DbFile *file = dbFile();
    if (!file) {
        qInfo() << "initFromDb data is empty";
        *error = invalidFormatText();
        return false;
    }

    // Opening only reads: the document row first, then the backups newest first, each parsed
    // in memory. The file is written by the user's next save and by nothing else.
    const QByteArray stored = file->documentData(mDocumentId, true);
    bool anyData = !stored.isEmpty();
    // An empty row is not parsed at all; it goes straight on to the backups.
    bool loaded = anyData && initFromData(stored, Storable::SaveModeDocument);
    if (loaded && !isOpenable()) {
        // Refused as it stands: a backup would only hide why, and the file stays untouched.
        *error = notOpenableText();
        return false;
    }
    if (!loaded && !retry) {
        // A theme pack's container keeps the backups of the pack and of its template projects
        // side by side: only this document's own may stand in for it.
        const QList<QByteArray> backups = file->documentType() == DbFile::DocumentTypeThemePack
                                              ? file->backupDocuments(mDocumentId)
                                              : file->backupDocuments();
        for (const QByteArray &backup : backups) {
            if (backup.isEmpty())
                continue;
            anyData = true;
            // The flag covers just this one parse, so that overrides asking isReadingBackup() can
            // tell a trial read from the real document row.
            mReadingBackup = true;
            const bool parsed = initFromData(backup, Storable::SaveModeDocument);
            mReadingBackup = false;
            // Both conditions must hold: a backup that parses but may not be opened is passed over
            // and the next older one is tried.
            if (parsed && isOpenable()) {
                // True when the row held bytes that did not parse, so they are kept as a backup at
                // the next save; an empty row has nothing to keep.
                file->setLoadedFromBackup(!stored.isEmpty());
                didLoadFromBackup();
                loaded = true;
                break;
            }
        }
    }

    if (loaded) {
        setDocumentName(initialDocumentName());
        if (ApplicationDefault::isThemePackVersion()) {
            // Tested on whichever copy was loaded, without trying further backups. Version 0.0.71
            // itself passes, and a project passes because the cast gives null.
            const ThemePack *pack = toThemePack(this);
            if (pack && pack->version() < Version("0.0.71")) {
                *error = QObject::tr("Old ThemePack can not be loaded.");
                return false;
            }
        }
        return true;
    }

    // anyData affects only this log line, separating content that could not be read from a
    // container that held none. The user sees the same message for both.
    qInfo() << (anyData ? "initFromDb restore failed" : "initFromDb data is empty");
    *error = invalidFormatText();
    return false;
}

bool Document::createFile(QString *error)
{
    QString localError;
    if (!error)
        error = &localError;

    if (!mDbFile)
        createDbFileInstance();
    if (!mDbFile->create(mDocumentType, error))
        return false;
    // Comes after create has succeeded, so a failed creation leaves the id and the dirty flag as
    // they were.
    init();
    setDocumentName(initialDocumentName());
    return true;
}

void Document::init()
{
    mDocumentId = createGuid(false);
    setIsDirty(true);
}

bool Document::save()
{
    DbFile *file = dbFile();
    const QString path = file ? file->filePath() : QString();
    qInfo().noquote() << QStringLiteral("Saving project ") + path;

    QByteArray data;
    saveToData(data, Storable::SaveModeDocument);
    const bool saved = file && file->setDocumentData(mDocumentId, mDocumentType, data);
    // The flag is cleared only once the container has accepted the data. After a failure the
    // document still counts as changed and can be saved again.
    if (saved)
        setIsDirty(false);
    else
        qWarning().noquote() << "Document::save() - could not write the document data to" << path;
    return saved;
}

bool Document::saveAs(const QString &path, QString *error)
{
    QString localError;
    if (!error)
        error = &localError;

    DbFile *file = dbFile();
    const QString oldPath = file ? file->filePath() : QString();
    if (file && file->copyOpen(path, error)) {
        setDocumentName(initialDocumentName());
        // save() writes through the same DbFile, which copyOpen has already moved to the copy, so
        // the current in-memory state goes there.
        if (save())
            return true;
        // The copy holds the last saved state and the document stays dirty; the user learns why.
        QString cause = DbFile::lastSqlErrorText();
        // The SQL error text belongs to the calling thread's last statement, so it is fetched
        // right after the failed save, before another statement can replace it. It is empty when
        // no statement failed.
        if (cause.isEmpty())
            cause = QObject::tr("The document data could not be written.");
        *error = QObject::tr("Cannot save the file: %1\n%2").arg(path, cause);
        return false;
    }
    qWarning().noquote() << "Document::saveAs() - could not copy" << oldPath << "to" << path << "-"
                         << *error;
    return false;
}

DbFile *Document::dbFile() const
{
    return mDbFile;
}

ImageManager *Document::imageManager() const
{
    return mImageManager;
}

AsyncWatcher *Document::watcher() const
{
    return mWatcher;
}

QString Document::documentNameWithSaveFlags() const
{
    QString name = mDocumentName;
    DbFile *file = dbFile();
    // The marks are added in this order: a changed, read-only document "Trip" is shown as "Trip
    // (ReadOnly) *" in the untranslated text. mDocumentName itself stays unmarked.
    if (file && file->isReadOnly())
        name = QObject::tr("%1 (ReadOnly)").arg(name);
    if (mIsDirty)
        name = QObject::tr("%1 *").arg(name);
    return name;
}

bool Document::canAddToCart() const
{
    return false;
}

void Document::setIsDirty(bool dirty)
{
    // Only a real change goes further, so repeated edits of a dirty document do not notify the
    // manager each time.
    if (mIsDirty == dirty)
        return;
    mIsDirty = dirty;
    // Only a running manager hears of it: a model object or a test never creates the manager
    // and its window this way.
    if (!DocumentManager::isInitialized())
        return;
    DocumentManager *manager = DocumentManager::instance();
    // On the manager's thread the call is direct, so the manager has reacted before setIsDirty
    // returns. From another thread it is queued and reads the flag's value at the time it runs.
    if (QThread::currentThread() == manager->thread()) {
        manager->onDirtyFlagChanged(this);
        return;
    }
    // The manager lives on the GUI thread; a document deleted before the call arrives is left out.
    const QPointer<QObject> alive(dynamic_cast<QObject *>(this));
    QMetaObject::invokeMethod(
        manager,
        [manager, alive, this] {
            if (alive)
                manager->onDirtyFlagChanged(this);
        },
        Qt::QueuedConnection);
}

QList<AlbumKey> Document::albums() const
{
    return mAlbumKeys;
}

QList<AlbumKey> Document::localAlbums() const
{
    QList<AlbumKey> local;
    for (const AlbumKey &key : mAlbumKeys) {
        if (!key.isLazyLoadSource())
            local.append(key);
    }
    return local;
}

void Document::addAlbum(const AlbumKey &key)
{
    // A key already in the list changes nothing: no dirty flag, no report.
    if (mAlbumKeys.contains(key))
        return;
    mAlbumKeys.append(key);
    // Keeps the list ordered by lastUsedName. std::sort is not stable, so albums with equal names
    // may change places.
    std::sort(mAlbumKeys.begin(), mAlbumKeys.end(), [](const AlbumKey &a, const AlbumKey &b) {
        return a.lastUsedName < b.lastUsedName;
    });
    setIsDirty(true);
    albumsChanged();
}

void Document::removeAlbum(const AlbumKey &key)
{
    if (!mAlbumKeys.contains(key))
        return;
    mAlbumKeys.removeAll(key);
    setIsDirty(true);
    albumsChanged();
}

// Finds the entry by its key member alone and replaces the whole record. The document is not
// marked dirty, albumsChanged is not called and the list is not sorted again, so a changed
// lastUsedName affects the order only at the next addAlbum. An unknown key is ignored.
void Document::updateAlbumKey(const AlbumKey &key)
{
    for (AlbumKey &stored : mAlbumKeys) {
        if (stored.key == key.key) {
            stored = key;
            return;
        }
    }
}

QString Document::thumbnailImageId() const
{
    DbFile *file = dbFile();
    return file ? file->thumbnailImageId(mDocumentId) : QString();
}

QPixmap Document::thumbnail(double size) const
{
    const QString id = thumbnailImageId();
    ImageManager *manager = imageManager();
    if (id.isEmpty() || !manager)
        return QPixmap();

    // A size of zero or less leaves (-1, -1) in the cache key, meaning that no target size was
    // worked out.
    QSize requested(-1, -1);
    if (size > 0) {
        const int side = int(size);
        // Fits the image into a square: for size 200, an image of 4000 x 3000 gives 200 x 150 and
        // one of 3000 x 4000 gives 150 x 200.
        requested = manager->imageSize(id).scaled(QSize(side, side), Qt::KeepAspectRatio);
    }
    return QPixmap::fromImage(manager->displayImage(ImageCacheKey(id, requested)));
}

// Changes the name only. It does not mark the document dirty, which lets opening and saving set it
// freely.
void Document::setDocumentName(const QString &name)
{
    mDocumentName = name;
}
