#pragma once

#include "images/HashPixmapLoadPayload.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "widgets/toolkit/PixmapGridItem.h"

#include <QString>

// A grid cell showing a stored image of its document.
class HashPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    HashPixmapGridItem(int index, GridGraphics *grid, Document *document, const QString &imageId,
                       QGraphicsItem *parent = nullptr);

    QString imageId() const { return mImageId; }
    QPixmap loadPixmap(const QSize &size) override;
    virtual ImageEffectContainer effectContainer() const;

public Q_SLOTS:
    void onDidHashPixmap(const HashPixmapLoadPayload &payload);

private:
    QString mImageId;
    QSize mImageSize;
};
