#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include "app/AsyncPayload.h"

class Document;

// A request to write one stored image of a document into a folder as "<id>.jpg".
class ImageSavePayload : public AsyncPayload
{
public:
    ImageSavePayload();
    ImageSavePayload(QObject *receiver, const char *slot);
    ImageSavePayload(const ImageSavePayload &other) = default;
    ImageSavePayload &operator=(const ImageSavePayload &other) = default;

    // The bytes are in the file: written now, or the file was there already.
    bool success() const override;

    Document *document = nullptr;
    QString imageId;
    QByteArray data;
    QString folder;
    bool saved = false;
};

Q_DECLARE_METATYPE(ImageSavePayload)
