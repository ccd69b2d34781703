#pragma once

#include "app/AsyncPayload.h"
#include "images/Link.h"

#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSize>
#include <QUrl>

// A request to load and scale the image behind a photo-source link for display.
class LinkPixmapLoadPayload : public AsyncPayload
{
public:
    LinkPixmapLoadPayload();
    LinkPixmapLoadPayload(QObject *receiver, const char *slot);
    LinkPixmapLoadPayload(const LinkPixmapLoadPayload &other) = default;
    LinkPixmapLoadPayload &operator=(const LinkPixmapLoadPayload &other) = default;

    bool success() const override;

    QUrl mUrl;
    QSize mSize = QSize(-1, -1);
    Qt::AspectRatioMode mAspectMode = Qt::KeepAspectRatio;
    Link mLink;
    QImage mImage;
    QPixmap mPixmap;
    bool mOutdated = false;
    // An embedded or reduced rendition may serve.
    bool mUseThumbnail = false;
    // Pre-caching: delivered even when cancelled, kept out of the receiver's request table.
    bool mCacheOnly = false;
    // Pre-caching of cells not shown yet, on idle cores only.
    bool mAhead = false;
};

Q_DECLARE_METATYPE(LinkPixmapLoadPayload)
