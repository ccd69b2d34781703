#include "edit/SelectionInfo.h"

#include "edit/DisplayInfo.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/LineItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/styles/ItemStyle.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"

SelectionInfo::SelectionInfo(GraphicsScene* scene)
    : scene(scene)
{
}

void SelectionInfo::clear()
{
    flags = 0;
    objects.clear();
    views.clear();
}

void SelectionInfo::refresh()
{
    clear();
    if (!_isValidScene(scene))
        return;
    QString firstClass;
    QString firstStyleClass;
    switch (scene->displayMode()) {
    case DisplayModeSheet: {
        // Sheet display: the selected boxes are the selection.
        flags |= ItemsSelected;
        const QList<QGraphicsItem*> selected = scene->selectedItems();
        for (QGraphicsItem* graphics : selected) {
            auto* view = qobject_cast<ItemGraphics*>(graphics->toGraphicsObject());
            Item* item = view ? view->item() : nullptr;
            if (!item)
                continue;
            const QString className = QLatin1String(item->metaObject()->className());
            const QString styleClass = item->itemStyle() ? QLatin1String(item->itemStyle()->metaObject()->className())
                                                         : QString();
            if (objects.isEmpty()) {
                firstClass = className;
                firstStyleClass = styleClass;
                flags |= SameClass | SameStyleClass;
            } else {
                if ((flags & SameClass) && className != firstClass)
                    flags &= ~unsigned(SameClass);
                if ((flags & SameStyleClass) && styleClass != firstStyleClass)
                    flags &= ~unsigned(SameStyleClass);
            }
            objects.append(item);
            views.append(view);
        }
        break;
    }
    case DisplayModeOverview:
    case DisplayModeNone:
        // Sheet selection comes with the overview's sheet orbits; until then the project stands.
        flags |= ProjectSelected;
        objects.append(scene->project());
        break;
    default:
        break;
    }
    if (objects.size() == 1)
        flags |= SingleSelection;
    else if (objects.size() > 1)
        flags |= MultiSelection;
    if (flags & SingleSelection) {
        flags &= ~unsigned(SameClass | SameStyleClass);
        flags |= SameClass;
        if (flags & ItemsSelected)
            flags |= SameStyleClass;
    }
    if ((flags & ItemsSelected) && (flags & SameClass) && firstSelectedItem()) {
        if (!selectedItemsOfType<ImageItem>().isEmpty())
            flags |= HasImageItems;
        if (!selectedItemsOfType<TextItem>().isEmpty())
            flags |= HasTextItems;
        if (!selectedItemsOfType<LineItem>().isEmpty())
            flags |= HasLineItems;
        if (!selectedItemsOfType<StickerItem>().isEmpty())
            flags |= HasStickerItems;
        if (!selectedItemsOfType<ItemGroup>().isEmpty())
            flags |= HasItemGroups;
        if (!selectedItemsOfType<EmbossingTextItem>().isEmpty())
            flags |= HasEmbossingItems;
        if (flags & SingleSelection) {
            const bool content = firstSelectedItem()->hasContent();
            if (content)
                flags |= SingleItemHasContent;
            if (flags & HasTextItems)
                flags |= SingleTextItem;
            if (flags & HasImageItems)
                flags |= SingleImageItem;
            if ((flags & HasImageItems) && content)
                flags |= ImageWithContent;
        }
        if ((flags & HasImageItems) && !(flags & ImageWithContent)) {
            for (const ImageItem* image : selectedItemsOfType<ImageItem>()) {
                if (image->hasContent()) {
                    flags |= ImageWithContent;
                    break;
                }
            }
        }
    }
}

Item* SelectionInfo::singleSelectItem() const
{
    return objects.size() == 1 ? qobject_cast<Item*>(objects.first().data()) : nullptr;
}

Item* SelectionInfo::firstSelectedItem(const QString& className) const
{
    if (objects.isEmpty())
        return nullptr;
    auto* item = qobject_cast<Item*>(objects.first().data());
    if (!item || (!className.isEmpty() && className != QLatin1String(item->metaObject()->className())))
        return nullptr;
    return item;
}

QList<ItemStyle*> SelectionInfo::itemStyles() const
{
    QList<ItemStyle*> styles;
    for (Item* item : selectedItems())
        styles.append(item->itemStyle());
    return styles;
}
