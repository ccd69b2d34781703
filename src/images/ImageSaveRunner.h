#pragma once

#include "app/NotifyingRunner.h"
#include "images/ImageSavePayload.h"

class ImageManager;

// Writes a stored image of a document into a folder, never over an existing file.
class ImageSaveRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    ImageSaveRunner(ImageManager *manager, const ImageSavePayload &payload);

    // Stored image ids: 32 lower-case hexadecimal digits, so an id can only name a file.
    static bool isImageId(const QString &imageId);
    // Writes data to a new file at path through a temporary file beside it; false, and nothing
    // left behind, when the file exists (*existed) or the write fails.
    static bool writeNewFile(const QString &path, const QByteArray &data, bool *existed);

Q_SIGNALS:
    void notify(ImageSavePayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void run() override;
    void afterRun() override;

private:
    ImageManager *mManager = nullptr;
    ImageSavePayload mPayload;
};
