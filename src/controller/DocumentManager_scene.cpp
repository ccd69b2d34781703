#include "controller/DocumentManager.h"

#include "app/UserDefault.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/LineItem.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"

#include <QDebug>
#include <QLineF>
#include <QPixmap>
#include <QPointer>

void DocumentManager::onSceneDisplayModeChanged()
{
    DrawingProjectWidget* workspace = drawingProjectWidget(activeProject());
    if (!workspace)
        return;
    workspace->onSceneDisplayModeChanged();
    updateMenus();
}

void DocumentManager::onSceneSelectionChanged()
{
    // Cleared first and in every case, so the next selection change queues a new call.
    mSelectionChangeQueued = false;
    DrawingProjectWidget* workspace = drawingProjectWidget(activeProject());
    GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
    if (!scene)
        return;
    const QList<ItemGraphics*> selected = scene->selectedItemGraphics();
    // Clicking beside a text box being edited must not end its editing.
    if (scene->editItemGraphics() && selected.isEmpty())
        return;
    scene->onSceneSelectionChanged(selected);
    workspace->onSceneSelectionChanged(selected);
    updateMenus();
}

void DocumentManager::onSceneEditingItemChanged()
{
    if (activeProject())
        updateMenus();
}

void DocumentManager::onContentOfItemsChanged()
{
    if (activeProject())
        updateMenus();
}

bool DocumentManager::addItem(Item* item, const QPointF& scenePos)
{
    if (!item)
        return false;
    // The handler owns the item from here on and deletes it when no sheet takes it.
    QPointer<Item> guard(item);
    actionHandler()->addItem(item, scenePos);
    return guard && guard->parent();
}

LineItem* DocumentManager::lineItemForDrawnLine(const QPointF& from, const QPointF& to)
{
    auto* line = new LineItem();
    const bool fromFirst = from.x() <= to.x();
    const QPointF start = fromFirst ? from : to;
    const QPointF end = fromFirst ? to : from;
    const QLineF drawn(start, end);
    const double angle = drawn.angleTo(QLineF(start, start + QPointF(50.0, 0.0)));
    line->init(start, QSizeF(drawn.length(), 20.0));
    // The line runs through the middle of its box.
    line->setPos(line->pos() - QPointF(0.0, 10.0));
    const QPointF origin = line->rotationOrigin();
    line->setRotationOrigin(QPointF(0.0, 0.5));
    line->setRotation(angle);
    line->setRotationOrigin(origin);
    return line;
}

LineItem* DocumentManager::addLineItem(const QPointF& from, const QPointF& to)
{
    LineItem* line = lineItemForDrawnLine(from, to);
    // (0, 0) keeps the line where it was drawn; the handler deletes it when no sheet takes it.
    QPointer<LineItem> placed(line);
    if (!instance()->addItem(line, QPointF(0.0, 0.0)))
        return nullptr;
    return placed.data();
}

void DocumentManager::setLastStyleToClipboard()
{
    actionHandler()->onCopyItemAppearance(false);
}

void DocumentManager::setTextStyleToClipboard(TextItem* item)
{
    actionHandler()->onCopyItemAppearance(item);
}

void DocumentManager::addItemToClipboardWidget(const QList<Item*>& items)
{
    QList<Item*> copies;
    QList<QPixmap> pixmaps;
    QList<ImageRaw> imageData;
    for (Item* item : items) {
        if (!item)
            continue;
        Item* copy = Storable::clone<Item>(item);
        if (!copy)
            continue;
        copies.append(copy);
        pixmaps.append(QPixmap::fromImage(item->screenShot(true)));
        auto* image = qobject_cast<ImageItem*>(item);
        if (image && image->hasContent() && image->project())
            imageData.append(image->project()->imageRawDataList({image}));
    }
    if (copies.isEmpty())
        return;
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                  QStringLiteral("AddObjectToClipboard"), QString(), -1);
    itemClipboardWidget()->addItem(copies, pixmaps, imageData);
    // What was just kept should be seen.
    if (!UserDefault::itemClipboardActive())
        onItemClipboardActiveChanged();
}

ImageManager* DocumentManager::linkLoadImageManager() const
{
    if (!mStartCompleted)
        return nullptr;
    if (!mLinkLoadDocument) {
        const QList<Product*> products = ProductManager::instance()->products();
        if (products.isEmpty())
            return nullptr;
        QString error;
        // Never shown, added to the open documents or saved: it only holds an image manager.
        mLinkLoadDocument = Project::projectFromProduct(products.last(), true, &error);
        if (!mLinkLoadDocument) {
            qDebug().noquote() << "can not create dummy document for linkLoadImageManager()" << error;
            return nullptr;
        }
    }
    return mLinkLoadDocument->imageManager();
}
