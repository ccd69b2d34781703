/*
 * Shows a pixmap and offers itself as a drop target for one image file. Enter, move and drop all
 * ask droppedImage, so the feedback during a drag follows the same rule as the drop. A drop only
 * emits the file's URL; the label's picture changes when someone calls setThumbnail.
 */
#include "widgets/panels/ThumbnailLabel.h"

#include "app/Utilities.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>

ThumbnailLabel::ThumbnailLabel(QWidget* parent)
    : QLabel(parent)
{
    setAcceptDrops(true);
}

void ThumbnailLabel::setThumbnail(QPixmap pixmap)
{
    if (pixmap.isNull())
        pixmap = cachedPixmapFromFile(QStringLiteral(":/images/drop_thumbnail.png"));
    setPixmap(pixmap);
}

bool ThumbnailLabel::droppedImage(const QMimeData* data, QUrl* url)
{
    if (!data || !data->hasUrls())
        return false;
    // Only the first file counts; anything but a readable local image is refused.
    const QUrl first = data->urls().value(0);
    // An empty URL list yields a default QUrl above, which is not a local file and is refused here
    // too.
    if (!first.isLocalFile() || QImageReader::imageFormat(first.toLocalFile()).isEmpty())
        return false;
    // Written only on success; the drag handlers pass no pointer because they need just the
    // answer.
    if (url)
        *url = first;
    return true;
}

void ThumbnailLabel::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedImage(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ThumbnailLabel::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedImage(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ThumbnailLabel::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void ThumbnailLabel::dropEvent(QDropEvent* event)
{
    QUrl url;
    if (!droppedImage(event->mimeData(), &url)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT onPixmapUrlDropped(url);
}
