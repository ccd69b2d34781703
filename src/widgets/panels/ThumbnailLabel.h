#pragma once

#include <QLabel>
#include <QUrl>

class QMimeData;

// The theme pack's thumbnail field: shows the thumbnail, or the drop placeholder without one, and
// takes a dropped image file.
class ThumbnailLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ThumbnailLabel(QWidget* parent = nullptr);

    // A null pixmap shows the placeholder.
    void setThumbnail(QPixmap pixmap);
    // Whether the drag or drop offers a local file that reads as an image; the first such file.
    static bool droppedImage(const QMimeData* data, QUrl* url = nullptr);

Q_SIGNALS:
    void onPixmapUrlDropped(QUrl pixmapUrl);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
