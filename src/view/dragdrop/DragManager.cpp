/*
 * Starts drags through one shared manager. The start methods choose the mime data, the allowed
 * actions and the source widget, then hand over to runDrag(), which blocks in the toolkit's drag
 * loop until the drag ends. While it runs, mCurrentDrag is set and an application-wide event
 * filter watches for the end, so the state can be cleared before the loop returns. Listeners
 * follow along through dragStarted and dragFinished.
 */
#include "view/dragdrop/DragManager.h"

#include "controller/DocumentManager.h"
#include "model/page/ImageItem.h"
#include "model/project/ReferenceLine.h"
#include "view/dragdrop/GridSortMimeData.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "view/dragdrop/ImageItemContentDragMimeData.h"
#include "view/dragdrop/ItemDragMimeData.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/dragdrop/SheetDragMimeData.h"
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

namespace {

// Reference line drags show the line itself in the scene, not a picture under the cursor.
QPixmap transparentPixmap()
{
    // A real but invisible pixmap is needed: setDragPixmap() skips a null one, and the toolkit
    // could then show its default picture.
    QPixmap pixmap(2, 2);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

DragManager::DragManager() = default;

DragManager::~DragManager() = default;

DragManager* DragManager::instance()
{
    // Created on the first call and not deleted, so no destructor runs during static teardown,
    // when the application object may be gone.
    static DragManager* manager = new DragManager();
    return manager;
}

// Gives null when there is no document manager yet or no active project, so callers need a
// fallback or must accept a refused drag.
QObject* DragManager::workspaceSource()
{
    if (!DocumentManager::isInitialized())
        return nullptr;
    Project* active = DocumentManager::instance()->activeProject();
    return active ? DocumentManager::instance()->drawingProjectWidget(active) : nullptr;
}

void DragManager::runDrag(QObject* source, QMimeData* data, const QPixmap& pixmap, Qt::DropActions supported,
                          Qt::DropAction defaultAction)
{
    // Without a source the toolkit refuses the drag and disposes of it at once.
    auto* drag = new QDrag(source);
    // The drag takes ownership of the mime data, so the start methods don't delete what they
    // create.
    drag->setMimeData(data);
    setDragPixmap(drag, pixmap);

    // Set before the signal and the loop, because the guards in the start methods and
    // eventFilter() both rely on it.
    mCurrentDrag = drag;
    QCoreApplication::instance()->installEventFilter(this);
    // A separate guard is needed, since clearDrag() can null mCurrentDrag while the drag object
    // still exists.
    const QPointer<QDrag> guard(drag);
    Q_EMIT dragStarted();
    // A receiver of the start may already have disposed of the drag. Otherwise the toolkit
    // disposes of it once the loop has returned.
    if (guard)
        guard->exec(supported, defaultAction);
    // Does no harm if clearDrag() has already removed the filter during the loop.
    QCoreApplication::instance()->removeEventFilter(this);
    mCurrentDrag = nullptr;
    Q_EMIT dragFinished();
}

void DragManager::startSheetDrag(const QList<Sheet*>& sheets, const QPixmap& pixmap)
{
    if (mCurrentDrag)
        return;
    runDrag(workspaceSource(), new SheetDragMimeData(sheets), pixmap, Qt::CopyAction | Qt::MoveAction,
            Qt::MoveAction);
}

void DragManager::startItemDrag(const QList<ItemClipBoardItem*>& entries, const QPixmap& pixmap)
{
    runDrag(workspaceSource(), new ItemDragMimeData(entries), pixmap, Qt::CopyAction, Qt::CopyAction);
}

void DragManager::startImageContentDrag(ImageItemGraphics* box)
{
    ImageItem* item = box ? box->imageItem() : nullptr;
    if (mCurrentDrag || !item)
        return;
    QObject* source = workspaceSource();
    // Without a workspace the editor view the box is shown in is the source.
    if (!source && box->graphicsScene())
        source = box->graphicsScene()->drawingView();
    if (!source)
        return;

    // Fits the preview into 50 by 50: an item of 300 by 200 becomes 50 by 33. A very flat one of
    // 1000 by 5 rounds to a height of 0, so no image is rendered and the drag goes without a
    // pixmap.
    const QSizeF size = item->size().scaled(QSizeF(50.0, 50.0), Qt::KeepAspectRatio);
    const QSize pixels(int(std::lround(size.width())), int(std::lround(size.height())));
    QPixmap pixmap;
    if (!pixels.isEmpty())
        pixmap = QPixmap::fromImage(item->image(pixels, QRect()));
    runDrag(source, new ImageItemContentDragMimeData(item), pixmap, Qt::CopyAction | Qt::MoveAction,
            Qt::MoveAction);
}

void DragManager::startAlbumImageDrag(const QList<ImageDragInformation>& photos, const QPixmap& pixmap,
                                      QWidget* source)
{
    if (mCurrentDrag)
        return;
    runDrag(source, new ImageDragMimeData(photos), pixmap, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void DragManager::startGridSortDrag(const QList<int>& indices, const QPixmap& pixmap, QWidget* source)
{
    if (mCurrentDrag)
        return;
    runDrag(source, new GridSortMimeData(indices), pixmap, Qt::MoveAction, Qt::MoveAction);
}

void DragManager::startCreateReferenceLine(bool horizontal, QWidget* source)
{
    if (mCurrentDrag)
        return;
    // The null line marks a drag that has no existing line behind it.
    runDrag(source, new ReferenceLineMimeData(horizontal, nullptr), transparentPixmap(), Qt::CopyAction,
            Qt::CopyAction);
}

void DragManager::startReferenceLineMove(ReferenceLine* line, QWidget* source)
{
    if (mCurrentDrag || !line)
        return;
    runDrag(source, new ReferenceLineMimeData(line->isHorizontal(), line), transparentPixmap(),
            Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

// Ends the bookkeeping only; the drag object itself is neither cancelled nor deleted here.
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
    // Removes the colour space tag without converting the pixel values.
    image.setColorSpace(QColorSpace());
    drag->setPixmap(QPixmap::fromImage(image));
}

// Treats the drag as over when its deferred deletion arrives or when any object gets a mouse
// release. The base class result lets the event travel on to its receiver.
bool DragManager::eventFilter(QObject* watched, QEvent* event)
{
    if (mCurrentDrag && event
        && ((event->type() == QEvent::DeferredDelete && watched == mCurrentDrag.data())
            || event->type() == QEvent::MouseButtonRelease))
        clearDrag();
    return QObject::eventFilter(watched, event);
}
