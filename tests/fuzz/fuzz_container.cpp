// A container file as it may come from a damaged disk or another machine: written to a file of
// its own, opened, read a little and closed.
#include "FuzzApplication.h"

#include "model/DbFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> sFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    sFolder = std::make_unique<QTemporaryDir>();
    if (!sFolder->isValid())
        abort();
    return 0;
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

    DbFile container;
    QString error;
    const DbFile::DocumentType type = container.open(path, &error);
    if (type != DbFile::DocumentTypeNone) {
        const QString id = container.uniqueDocumentId();
        (void)container.documentData(id);
        for (const QString& imageId : container.imageIds(DbFile::ImageTypeImage)) {
            (void)container.imageSize(imageId);
            (void)container.imageData(imageId);
        }
        (void)container.thumbnailImageId(id);
        (void)container.faceCenter(QStringLiteral("0123456789abcdef0123456789abcdef"));
    }
    container.close();
    return 0;
}
