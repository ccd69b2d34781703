#pragma once

#include "view/dragdrop/ImageDragInformation.h"

#include <QList>
#include <QMimeData>

// In-process data of a drag of photos from the photo browser.
class ImageDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit ImageDragMimeData(const QList<ImageDragInformation>& photos);
    ~ImageDragMimeData() override;

    QStringList formats() const override;
    QList<ImageDragInformation> photos() const { return mPhotos; }

private:
    QList<ImageDragInformation> mPhotos;
};
