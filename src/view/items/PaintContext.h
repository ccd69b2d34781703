#pragma once

#include "images/ImageManager.h"
#include "model/page/Item.h"
#include "model/styles/ItemStyle.h"
#include "model/project/Project.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/ItemGraphicsEffect.h"
#include "view/scene/GraphicsScene.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

// What one paint pass of an item view hands to the item's style and back to the view's hooks.
// Built on the stack for each paint.
struct PaintContext {
    PaintContext(ItemGraphics* view, QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
        : PaintContext(view, painter, option, widget,
                       view && view->item() ? view->item()->parentObserver() : nullptr)
    {
    }

    // The same with the item's parent observer already at hand, as the view's paint has it.
    PaintContext(ItemGraphics* view, QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                 const QObject* knownParentObserver)
        : painter(painter)
        , option(option)
        , widget(widget)
        , item(view ? view->item() : nullptr)
        , itemStyle(item ? item->itemStyle() : nullptr)
        , itemGraphics(view)
        , scene(view ? view->graphicsScene() : nullptr)
    {
        contextType = scene ? int(scene->paintContextType()) : int(PaintContextEditor);
        project = item ? item->project() : nullptr;
        hasImageManager = project && project->imageManager();
        observedParent = item ? knownParentObserver : nullptr;
        imageView = qobject_cast<const ImageItemGraphics*>(view) != nullptr;
        if (itemStyle)
            shape = itemStyle->shape(item);
        if (shape.isEmpty() && view)
            shape = view->shape();
        const ItemGraphicsEffect* effect = view ? view->itemGraphicsEffect() : nullptr;
        if (effect && effect->isEnabled()) {
            effectRendersSource = effect->isRenderingSource();
            if (!effectRendersSource) {
                effectImage = effect->shadowImage();
                hasEffectImage = !effectImage.isNull();
                effectOffset = effect->sourceOffset();
            }
        }
    }

    // The view may be gone and the item may have left its project while a paint was queued.
    // The project is looked up once per paint: the styles ask this several times for each box.
    // While the item keeps the parent it had when the paint began, that parent needs no new cast.
    bool canPaint() const
    {
        if (!itemGraphics || !item || !hasImageManager)
            return false;
        const QObject* parent = item->parent();
        return parent && (parent == observedParent || item->parentObserver());
    }

    QPainter* painter = nullptr;
    const QStyleOptionGraphicsItem* option = nullptr;
    QWidget* widget = nullptr;
    Item* item = nullptr;
    ItemStyle* itemStyle = nullptr;
    QPointer<ItemGraphics> itemGraphics;
    int contextType = PaintContextEditor;
    QPainterPath shape;
    // The item's project when the paint began; the views' hooks read its registry from here.
    Project* project = nullptr;
    bool hasImageManager = false;
    // The item's parent observer when the paint began.
    const QObject* observedParent = nullptr;
    // The view is an image view (or one of its kinds).
    bool imageView = false;
    bool effectRendersSource = false;
    bool hasEffectImage = false;
    GraphicsScene* scene = nullptr;
    QImage effectImage;
    QPoint effectOffset;
};
