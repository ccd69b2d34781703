#include "view/dragdrop/DragManager.h"

#include "controller/DocumentManager.h"
#include "model/page/ImageItem.h"
#include "model/project/ReferenceLine.h"
#include "view/dragdrop/ImageItemContentDragMimeData.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDrag>
#include <QEvent>
#include <QPixmap>

#include <cmath>

DragManager::DragManager() = default;

DragManager::~DragManager() = default;

DragManager* DragManager::instance()
{
    static DragManager* manager = new DragManager();
    return manager;
}

void DragManager::startImageContentDrag(ImageItemGraphics* box)
{
    ImageItem* item = box ? box->imageItem() : nullptr;
    if (mCurrentDrag || !item)
        return;
    QObject* source = nullptr;
    if (DocumentManager::isInitialized()) {
        if (Project* active = DocumentManager::instance()->activeProject())
            source = DocumentManager::instance()->drawingProjectWidget(active);
    }
    // Without a workspace the editor view the box is shown in is the source.
    if (!source && box->graphicsScene())
        source = box->graphicsScene()->drawingView();
    if (!source)
        return;

    auto* drag = new QDrag(source);
    drag->setMimeData(new ImageItemContentDragMimeData(item));
    const QSizeF size = item->size().scaled(QSizeF(50.0, 50.0), Qt::KeepAspectRatio);
    const QSize pixels(int(std::lround(size.width())), int(std::lround(size.height())));
    if (!pixels.isEmpty())
        setDragPixmap(drag, QPixmap::fromImage(item->image(pixels, QRect())));

    runDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void DragManager::startReferenceLineMove(ReferenceLine* line, QWidget* source)
{
    if (mCurrentDrag || !line || !source)
        return;
    auto* drag = new QDrag(source);
    drag->setMimeData(new ReferenceLineMimeData(line->isHorizontal(), line));
    // The line view itself follows the cursor as drop feedback; the picture stays invisible.
    QPixmap pixmap(2, 2);
    pixmap.fill(Qt::transparent);
    setDragPixmap(drag, pixmap);
    runDrag(drag, Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

void DragManager::runDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction)
{
    mCurrentDrag = drag;
    QCoreApplication::instance()->installEventFilter(this);
    Q_EMIT dragStarted();
    drag->exec(supported, defaultAction);
    QCoreApplication::instance()->removeEventFilter(this);
    mCurrentDrag = nullptr;
    Q_EMIT dragFinished();
    drag->deleteLater();
}

void DragManager::clearDrag()
{
    QCoreApplication::instance()->removeEventFilter(this);
    mCurrentDrag = nullptr;
    Q_EMIT dragFinished();
}

void DragManager::setDragPixmap(QDrag* drag, const QPixmap& pixmap)
{
    if (!drag || pixmap.isNull())
        return;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setColorSpace(QColorSpace());
    drag->setPixmap(QPixmap::fromImage(image));
}

bool DragManager::eventFilter(QObject* watched, QEvent* event)
{
    if (mCurrentDrag && event
        && ((event->type() == QEvent::DeferredDelete && watched == mCurrentDrag.data())
            || event->type() == QEvent::MouseButtonRelease))
        clearDrag();
    return QObject::eventFilter(watched, event);
}
