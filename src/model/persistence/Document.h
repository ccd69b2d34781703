#pragma once

#include "model/persistence/DbFile.h"
#include "model/persistence/Storable.h"
#include "sources/AlbumKey.h"

#include <QList>
#include <QPixmap>
#include <QString>

class AsyncWatcher;
class ImageItem;
class ImageManager;
class Project;
class ThemePack;

// Base of the documents kept in a container file: projects and theme packs. It owns the
// container, the image registry and the owner record of the document's background runners, and
// gives both kinds their life cycle: create, open with recovery from a backup, save, save as.
class Document : public Storable
{
public:
    // A new, empty document without container; the concrete constructor creates one when needed.
    explicit Document(DbFile::DocumentType type);
    // A document over an open container, which it takes over.
    explicit Document(DbFile *dbFile);
    ~Document() override;

    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // Opens a container and builds the document of its stored type; null with a message otherwise.
    static Document *createFromFile(const QString &path, QString *error);
    static Project *toProject(Document *document);
    static ThemePack *toThemePack(Document *document);

    void init() override;

    virtual bool save();
    virtual DbFile *dbFile() const;
    virtual ImageManager *imageManager() const;
    virtual AsyncWatcher *watcher() const;
    virtual QString documentNameWithSaveFlags() const;
    virtual bool canAddToCart() const;
    virtual void setIsDirty(bool dirty);
    virtual QList<AlbumKey> albums() const;
    virtual QList<AlbumKey> localAlbums() const;
    virtual void addAlbum(const AlbumKey &key);
    virtual void removeAlbum(const AlbumKey &key);
    virtual QList<ImageItem *> imageItemsForHashes(const QList<QString> &imageIds) const = 0;
    virtual QString thumbnailImageId() const;
    virtual QPixmap thumbnail(double size) const;
    // Implemented by the concrete documents as their signal of that name.
    virtual void albumsChanged() = 0;
    virtual QString initialDocumentName() const = 0;

    // Loads the stored document, or else the newest backup that reads, without writing the
    // file; a set retry flag reads the document row only.
    bool initFromDb(QString *error, bool retry = false);
    bool createFile(QString *error);
    bool saveAs(const QString &path, QString *error);

    QString documentId() const { return mDocumentId; }
    DbFile::DocumentType documentType() const { return mDocumentType; }
    QString documentName() const { return mDocumentName; }
    bool isDirty() const { return mIsDirty; }

    void setDocumentName(const QString &name);
    void updateAlbumKey(const AlbumKey &key);

protected:
    // A pack gives its template projects new ids together with its own.
    friend class ThemePack;

    // Replaces container, registry and job owner by new ones (the container not yet opened).
    void createDbFileInstance();
    // Deletes job owner, registry and container in that order: no runner may still use the
    // registry or the container when they go.
    void destroy();

    void setDocumentId(const QString &id) { mDocumentId = id; }
    // Whether a document that parsed may be opened (a project whose product is unknown may not).
    virtual bool isOpenable() const { return true; }
    virtual QString notOpenableText() const { return QString(); }
    // The document was read from a backup of the container.
    virtual void didLoadFromBackup() {}
    // A backup of the container is being parsed to find one that reads.
    bool isReadingBackup() const { return mReadingBackup; }
    // The album keys as a file stores them; no change report.
    void replaceAlbumKeys(const QList<AlbumKey> &keys) { mAlbumKeys = keys; }

private:
    QList<AlbumKey> mAlbumKeys;
    DbFile *mDbFile = nullptr;
    ImageManager *mImageManager = nullptr;
    AsyncWatcher *mWatcher = nullptr;
    QString mDocumentId;
    DbFile::DocumentType mDocumentType = DbFile::DocumentTypeNone;
    QString mDocumentName;
    bool mIsDirty = false;
    bool mReadingBackup = false;
};
