#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>

#include "app/AsyncPayload.h"
#include "images/ImageCacheKey.h"
#include "model/persistence/DbFile.h"
#include "model/ImageEffects/ImageEffectContainer.h"

class Document;
class ImageEffect;
class ImageManager;

// A request to register a photo into a document and prepare its first preview.
class ImageRegisterPayload : public AsyncPayload
{
public:
    ImageRegisterPayload();
    ImageRegisterPayload(QObject *receiver, const char *slot);
    ImageRegisterPayload(const ImageRegisterPayload &other) = default;
    ImageRegisterPayload &operator=(const ImageRegisterPayload &other) = default;

    // An image id came back.
    bool success() const override;

    QUrl url;
    QString flickrId;
    DbFile::ImageType imageType = DbFile::ImageTypeImage;
    QString refId;
    ImageEffectContainer effects;
    // Not owned; while the job runs it points at the job's own copy.
    ImageEffect *effect = nullptr;
    Document *sourceDocument = nullptr;
    ImageManager *imageManager = nullptr;
    bool adoptImageSize = false;
    QString imageId;
    QString linkHash;
    QSize imageSize = QSize(-1, -1);
    QString requestId;
    ImageCacheKey key;
    QImage image;
    DbFile::FaceCenter faceCenter;
    bool detectFaces = true;
};

Q_DECLARE_METATYPE(ImageRegisterPayload)
