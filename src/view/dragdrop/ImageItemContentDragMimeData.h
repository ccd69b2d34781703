#pragma once

#include <QMimeData>
#include <QPointer>

class ImageItem;

// In-process data of a drag of an image box's picture: the box itself, not serialised bytes.
class ImageItemContentDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit ImageItemContentDragMimeData(ImageItem* item);
    ~ImageItemContentDragMimeData() override;

    QStringList formats() const override;
    ImageItem* imageItem() const { return mImageItem; }

private:
    QPointer<ImageItem> mImageItem;
};
