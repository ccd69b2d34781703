// A container file as it may come from a damaged disk, an older version or another machine:
// written to a file of its own, opened (with its checks, repairs and the legacy conversion), read
// through, opened once more as a document (with the fall-back to its backups) and closed.
// The mutator keeps the file's header and changes bytes inside its pages, so that most inputs
// get past the database header and into the tables the opening code reads and repairs.
#include "FuzzApplication.h"

#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

std::unique_ptr<QTemporaryDir> sFolder;

// The database header: format text, page size and the counters the library checks first.
constexpr size_t kHeaderSize = 100;

size_t pageSizeOf(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize)
        return 0;
    const size_t stored = (size_t(data[16]) << 8) | size_t(data[17]);
    const size_t pageSize = stored == 1 ? 65536 : stored;
    // Powers of two from 512 on are the only valid page sizes.
    return pageSize >= 512 && (pageSize & (pageSize - 1)) == 0 ? pageSize : 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    sFolder = std::make_unique<QTemporaryDir>();
    if (!sFolder->isValid())
        abort();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    const size_t pageSize = pageSizeOf(data, size);
    // Now and then anything goes, header and length included.
    if (pageSize == 0 || random() % 16 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    // Otherwise one page changes in place: the file keeps its length and every page its offset.
    const size_t pages = size / pageSize;
    if (pages == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t page = random() % pages;
    const size_t start = page == 0 ? kHeaderSize : page * pageSize;
    const size_t length = (page + 1) * pageSize - start;
    uint8_t* region = data + start;
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(length));
    if (!copy)
        return size;
    std::memcpy(copy, region, length);
    const size_t changed = LLVMFuzzerMutate(copy, length, length);
    std::memcpy(region, copy, changed);
    std::free(copy);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = sFolder->filePath(QStringLiteral("input.tessaravond"));
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(side));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            abort();
    }

    {
        DbFile container;
        QString error;
        const DbFile::DocumentType type = container.open(path, &error);
        if (type != DbFile::DocumentTypeNone) {
            const QString id = container.uniqueDocumentId();
            (void)container.documentData(id);
            (void)container.backupDocuments();
            for (const QString& imageId : container.imageIds(DbFile::ImageTypeImage)) {
                (void)container.imageSize(imageId);
                (void)container.imageData(imageId);
            }
            (void)container.thumbnailImageId(id);
            (void)container.faceCenter(QStringLiteral("0123456789abcdef0123456789abcdef"));
        }
        container.close();
    }
    // As the user opens it: the document, or else the newest backup that reads.
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(path, &error));
    return 0;
}
