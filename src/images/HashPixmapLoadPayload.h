#pragma once

#include "app/AsyncPayload.h"
#include "images/ImageCacheKey.h"

#include <QImage>
#include <QMetaType>
#include <QPixmap>

// A request to decode a stored image of a document for display.
class HashPixmapLoadPayload : public AsyncPayload
{
public:
    HashPixmapLoadPayload();
    HashPixmapLoadPayload(QObject *receiver, const char *slot);
    HashPixmapLoadPayload(const HashPixmapLoadPayload &other) = default;
    HashPixmapLoadPayload &operator=(const HashPixmapLoadPayload &other) = default;

    // A cancelled load counts as handled: receivers test isCancelled() before using the pixmap.
    bool success() const override;

    ImageCacheKey key() const { return mKey; }
    void setKey(const ImageCacheKey &key) { mKey = key; }

    ImageCacheKey mKey;
    QImage mImage;
    bool mImageMissing = false;
    int mErrorCount = 0;
    QPixmap mPixmap;
    bool mOutdated = false;
};

Q_DECLARE_METATYPE(HashPixmapLoadPayload)

// Meta-type id of the payload; a cancelled load may hand it over from a pool thread.
extern const int hasPixmapPayloadTypeId;
