#include "images/ImagePreviewCache.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kSuffix[] = ".jpg";
const int kQuality = 85;

// Ids become file names: only plain hash ids do, never a name that could leave the folder.
bool isPlainId(const QString& imageId)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z]{8,64}$"));
    return plain.match(imageId).hasMatch();
}

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

ImagePreviewCache::ImagePreviewCache(const QString& folder)
    : mFolder(QDir::cleanPath(folder))
{
    // Previews are made beside the painting: a couple of threads is enough.
    mPool.setMaxThreadCount(2);
}

ImagePreviewCache::~ImagePreviewCache()
{
    mPool.waitForDone();
    if (mLockFd >= 0)
        ::close(mLockFd);
}

ImagePreviewCache* ImagePreviewCache::instance()
{
    static ImagePreviewCache cache(defaultFolder());
    return &cache;
}

QString ImagePreviewCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/tessaravond/previews");
}

void ImagePreviewCache::setLimit(qint64 bytes)
{
    QMutexLocker locker(&mMutex);
    mLimit = bytes;
    ensureIndexLocked();
    if (prepareWriteLocked())
        pruneLocked();
}

QString ImagePreviewCache::filePath(const QString& imageId) const
{
    return mFolder + QLatin1Char('/') + imageId + QLatin1String(kSuffix);
}

bool ImagePreviewCache::mayHold(const QString& imageId) const
{
    if (!isPlainId(imageId))
        return false;
    QMutexLocker locker(&mMutex);
    return !mWithout.contains(imageId);
}

void ImagePreviewCache::ensureIndexLocked() const
{
    if (mIndexed)
        return;
    mIndexed = true;
    const QFileInfoList files =
        QDir(mFolder).entryInfoList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QString id = file.completeBaseName();
        if (!isPlainId(id))
            continue;
        mEntries.insert(id, Entry{file.size(), file.lastModified().toMSecsSinceEpoch()});
        mTotal += file.size();
    }
}

bool ImagePreviewCache::prepareWriteLocked()
{
    // The folder may have been deleted meanwhile (its lock with it): made again, and the lock
    // taken again unless another process took it first.
    if (!ensurePrivateDir(mFolder))
        return false;
    const QString lockPath = mFolder + QStringLiteral("/writer.lock");
    const QByteArray native = QFile::encodeName(lockPath);
    struct stat held;
    struct stat onDisk;
    if (mLockFd >= 0 && ::fstat(mLockFd, &held) == 0 && ::stat(native.constData(), &onDisk) == 0
        && held.st_ino == onDisk.st_ino && held.st_dev == onDisk.st_dev) {
        // A holder that has ended leaves the lock to the next who asks.
        if (!mWriter)
            mWriter = ::flock(mLockFd, LOCK_EX | LOCK_NB) == 0;
        return mWriter;
    }
    // The kernel's lock on the open file: it ends with the process, however that ends.
    if (mLockFd >= 0)
        ::close(mLockFd);
    mLockFd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    mWriter = mLockFd >= 0 && ::flock(mLockFd, LOCK_EX | LOCK_NB) == 0;
    return mWriter;
}

bool ImagePreviewCache::isWriter()
{
    QMutexLocker locker(&mMutex);
    return prepareWriteLocked();
}

qint64 ImagePreviewCache::totalBytes() const
{
    QMutexLocker locker(&mMutex);
    ensureIndexLocked();
    return mTotal;
}

void ImagePreviewCache::forgetLocked(const QString& imageId, bool removeFile)
{
    const auto entry = mEntries.constFind(imageId);
    if (entry != mEntries.constEnd()) {
        mTotal -= entry->bytes;
        mEntries.erase(entry);
    }
    if (removeFile && mWriter)
        QFile::remove(filePath(imageId));
}

bool ImagePreviewCache::contains(const QString& imageId) const
{
    QMutexLocker locker(&mMutex);
    ensureIndexLocked();
    return mEntries.contains(imageId);
}

QImage ImagePreviewCache::preview(const QString& imageId)
{
    if (!mayHold(imageId))
        return QImage();
    {
        QMutexLocker locker(&mMutex);
        ensureIndexLocked();
    }
    QFile file(filePath(imageId));
    if (!file.open(QIODevice::ReadOnly)) {
        QMutexLocker locker(&mMutex);
        forgetLocked(imageId, false);
        return QImage();
    }
    const QByteArray bytes = file.readAll();
    QImage image;
    // A cut-off JPEG decodes without error, grey at the bottom: it is checked first.
    if (ImageHelper::isCompleteJpegData(bytes))
        image = QImage::fromData(bytes, "JPEG");
    const bool valid = !image.isNull() && std::max(image.width(), image.height()) == kLongSide;
    QMutexLocker locker(&mMutex);
    if (!valid) {
        file.close();
        forgetLocked(imageId, true);
        return QImage();
    }
    Entry& entry = mEntries[imageId];
    if (entry.bytes != bytes.size()) {
        mTotal += bytes.size() - entry.bytes;
        entry.bytes = bytes.size();
    }
    entry.lastUse = now();
    // The file's time carries the order of use into the next run.
    if (mWriter)
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(entry.lastUse), QFileDevice::FileModificationTime);
    return image;
}

QImage ImagePreviewCache::make(const QString& imageId, const QByteArray& data)
{
    if (!mayHold(imageId) || data.isEmpty())
        return QImage();
    QImage preview;
    const QSize upright = ImageHelper::isSvgImageData(data) ? QSize() : ImageHelper::imageSize(data);
    if (upright.isValid() && std::max(upright.width(), upright.height()) > kLongSide) {
        const QSize target = upright.scaled(QSize(kLongSide, kLongSide), Qt::KeepAspectRatio);
        preview = ImageHelper::scaledImageFromImageData(data, target, QRect());
        if (!preview.isNull() && preview.size() != target)
            preview = preview.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return finish(imageId, preview, upright);
}

QImage ImagePreviewCache::makeFromImage(const QString& imageId, const QImage& upright, const QSize& fullSize)
{
    if (!mayHold(imageId) || upright.isNull() || !fullSize.isValid())
        return QImage();
    {
        QMutexLocker locker(&mMutex);
        ensureIndexLocked();
        if (mEntries.contains(imageId))
            return QImage();
    }
    QImage preview;
    if (std::max(fullSize.width(), fullSize.height()) > kLongSide) {
        const QSize target = fullSize.scaled(QSize(kLongSide, kLongSide), Qt::KeepAspectRatio);
        if (upright.width() < target.width() || upright.height() < target.height())
            return QImage();
        preview = upright.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return finish(imageId, preview, fullSize);
}

QImage ImagePreviewCache::finish(const QString& imageId, QImage preview, const QSize& fullSize)
{
    // A picture at most as large as a preview, or one with transparency a JPEG would lose, is
    // drawn from itself.
    if (preview.isNull() || preview.hasAlphaChannel()) {
        if (fullSize.isValid()) {
            QMutexLocker locker(&mMutex);
            mWithout.insert(imageId);
        }
        return QImage();
    }
    if (preview.format() != QImage::Format_RGB32)
        preview = preview.convertToFormat(QImage::Format_RGB32);
    store(imageId, preview);
    return preview;
}

void ImagePreviewCache::store(const QString& imageId, const QImage& preview)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!preview.save(&buffer, "JPEG", kQuality))
            return;
    }
    QMutexLocker locker(&mMutex);
    ensureIndexLocked();
    if (!prepareWriteLocked())
        return;
    // Written beside and renamed into place: a reader never meets half a file.
    QSaveFile file(filePath(imageId));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    QFile::setPermissions(filePath(imageId), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Entry& entry = mEntries[imageId];
    mTotal += bytes.size() - entry.bytes;
    entry.bytes = bytes.size();
    entry.lastUse = now();
    pruneLocked();
}

void ImagePreviewCache::pruneLocked()
{
    if (mTotal <= mLimit || !mWriter)
        return;
    QList<QPair<qint64, QString>> byUse;
    byUse.reserve(mEntries.size());
    for (auto it = mEntries.cbegin(); it != mEntries.cend(); ++it)
        byUse.append({it->lastUse, it.key()});
    std::sort(byUse.begin(), byUse.end());
    // Down to nine tenths, so the next previews do not prune again at once.
    const qint64 target = mLimit / 10 * 9;
    for (const auto& [lastUse, id] : std::as_const(byUse)) {
        if (mTotal <= target)
            break;
        forgetLocked(id, true);
    }
}

void ImagePreviewCache::makeLater(const QString& imageId, const QByteArray& data)
{
    if (!mayHold(imageId) || data.isEmpty())
        return;
    {
        QMutexLocker locker(&mMutex);
        // Photos waiting in the queue are held whole: beyond a bound the preview waits for a
        // later request instead.
        if (mMaking.contains(imageId) || mQueuedBytes + data.size() > kQueuedBytesLimit)
            return;
        mMaking.insert(imageId);
        mQueuedBytes += data.size();
    }
    mPool.start([this, imageId, data] {
        make(imageId, data);
        QMutexLocker locker(&mMutex);
        mMaking.remove(imageId);
        mQueuedBytes -= data.size();
    });
}

void ImagePreviewCache::waitForDone()
{
    mPool.waitForDone();
}
