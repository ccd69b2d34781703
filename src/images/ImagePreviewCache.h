#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThreadPool>

// Small JPEG copies of photos for views and thumbnails, kept on disk for the user across runs
// and projects: a 12-MP photo shown in a 100-px box then costs the decode of a 512-px file
// instead of its whole original. One file per image id in a private folder under the user's
// cache folder; the least recently used go first once the folder outgrows its limit. Only the
// process holding the folder's lock writes it; others use what is there. Thread-safe.
class ImagePreviewCache
{
public:
    static constexpr int kLongSide = 512;
    static constexpr qint64 kDefaultLimit = 500LL * 1024 * 1024;
    // Photo bytes makeLater keeps queued at the most.
    static constexpr qint64 kQueuedBytesLimit = 256LL * 1024 * 1024;

    explicit ImagePreviewCache(const QString& folder);
    ~ImagePreviewCache();

    // The process-wide cache in the default folder.
    static ImagePreviewCache* instance();
    // "<XDG cache folder>/tessaravond/previews".
    static QString defaultFolder();

    QString folder() const { return mFolder; }
    // Pruning starts above this many bytes of previews.
    void setLimit(qint64 bytes);

    // False for ids that never get a preview here: placeholders, malformed ids, photos found
    // smaller than a preview, vector and transparent pictures.
    bool mayHold(const QString& imageId) const;
    // Whether a preview of the id is in the folder, as far as this process knows.
    bool contains(const QString& imageId) const;
    // The stored preview, upright, its long side kLongSide; null when there is none. A file that
    // is cut off or no image is removed.
    QImage preview(const QString& imageId);
    // Makes the preview from the photo's bytes, stores it and hands it back; null when the photo
    // gets none (then mayHold turns false for it) or is unreadable.
    QImage make(const QString& imageId, const QByteArray& data);
    // The same from a picture of the photo already decoded upright, at least as large as the
    // preview (fullSize is the photo's); null, and nothing stored, when it is smaller or the
    // preview is there already.
    QImage makeFromImage(const QString& imageId, const QImage& upright, const QSize& fullSize);
    // The same on the cache's pool, at most once at a time per id.
    void makeLater(const QString& imageId, const QByteArray& data);
    // Waits for the pool's work (tests, shutdown).
    void waitForDone();

    // Bytes of previews the cache knows in its folder.
    qint64 totalBytes() const;
    // Whether this process may write the folder.
    bool isWriter();

private:
    struct Entry {
        qint64 bytes = 0;
        qint64 lastUse = 0;
    };

    QString filePath(const QString& imageId) const;
    // Stores the preview unless it is none (then the id is marked as getting none when the
    // photo's size tells so).
    QImage finish(const QString& imageId, QImage preview, const QSize& fullSize);
    // Reads the folder once; the caller holds mMutex.
    void ensureIndexLocked() const;
    // Creates the folder again when it went away, and takes or keeps the write lock.
    bool prepareWriteLocked();
    void store(const QString& imageId, const QImage& preview);
    void pruneLocked();
    void forgetLocked(const QString& imageId, bool removeFile);

    const QString mFolder;
    qint64 mLimit = kDefaultLimit;
    mutable QMutex mMutex;
    // The folder's contents, read at first need.
    mutable bool mIndexed = false;
    mutable QHash<QString, Entry> mEntries;
    mutable qint64 mTotal = 0;
    QSet<QString> mWithout;
    QSet<QString> mMaking;
    qint64 mQueuedBytes = 0;
    // The open lock file whose lock this process holds, -1 for none.
    int mLockFd = -1;
    bool mWriter = false;
    QThreadPool mPool;
};
