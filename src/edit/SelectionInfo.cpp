/*
 * Turns the scene's current selection into model objects, their views and a set of flag bits.
 * refresh() clears the old state, fills the lists according to the display mode, and then derives
 * the remaining flags in an order that matters: the size of the list gives SingleSelection, which
 * feeds SingleSheet, which in turn decides whether the overview has a reference sheet.
 * ClassComparison writes its two bits into the same flags while the lists are being filled. The
 * accessors read the stored lists and not the scene, so their answers are as old as the last
 * refresh().
 */
#include "edit/SelectionInfo.h"

#include "edit/DisplayInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "model/styles/ItemStyle.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QCursor>

namespace {

// Gives the name of the object's most derived meta-object class, so comparing it is an exact match
// that a subclass fails. Null gives an empty string.
QString classNameOf(const QObject* object)
{
    return object ? QLatin1String(object->metaObject()->className()) : QString();
}

// Compares each further object of the selection with the first one, while the bit still holds.
struct ClassComparison {
    explicit ClassComparison(unsigned& flags)
        : flags(flags)
    {
    }

    // Refers to SelectionInfo::flags itself, so add() changes the result directly.
    unsigned& flags;
    bool first = true;
    QString className;
    QString styleClassName;

    void add(const QString& objectClass, const QString& styleClass, bool withStyle)
    {
        // The first object only sets the standard and raises the bits. Without a style, as for
        // sheets, SameStyleClass is never raised.
        if (first) {
            first = false;
            className = objectClass;
            styleClassName = styleClass;
            flags |= SelectionInfo::SameClass;
            if (withStyle)
                flags |= SelectionInfo::SameStyleClass;
            return;
        }
        // A cleared bit never comes back: for text, image, text the second object clears
        // SameClass, and the third, though equal to the first, leaves it cleared.
        if ((flags & SelectionInfo::SameClass) && objectClass != className)
            flags &= ~unsigned(SelectionInfo::SameClass);
        if (withStyle && (flags & SelectionInfo::SameStyleClass) && styleClass != styleClassName)
            flags &= ~unsigned(SelectionInfo::SameStyleClass);
    }
};

} // namespace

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
    // Because clear() has already run, an unusable scene leaves an empty selection with flags 0
    // instead of the previous one.
    if (!_isValidScene(scene))
        return;
    Project* project = scene->project();
    const int mode = int(scene->displayMode());
    // Bound to the member flags, so it has to come after clear(), and its bits are already in
    // place when the later steps read them.
    ClassComparison comparison(flags);

    if (mode == DisplayModeOverview || mode == DisplayModeNone) {
        const QList<SheetOrbit*> orbits = scene->selectedSheetOrbits();
        for (SheetOrbit* orbit : orbits) {
            Sheet* sheet = orbit->sheetGraphics() ? orbit->sheetGraphics()->sheet() : nullptr;
            if (!sheet)
                continue;
            objects.append(sheet);
            views.append(orbit);
            comparison.add(sheet->className(), QString(), false);
        }
        // Without a selected sheet the project itself becomes the selection. This is settled
        // before the box under the pointer is added, so that box cannot pass for a selected sheet.
        if (objects.isEmpty()) {
            flags |= ProjectSelected;
            objects.append(project);
        } else {
            flags |= SheetsSelected;
        }
        // The box under the pointer joins, so that its own commands are offered from the overview.
        // A pointer outside the view (over a menu or the side bar) is over none of its boxes:
        // the scene goes on beyond what is shown. Nor is it over a view not shown (a workspace
        // still being activated), where the hit test would only cost time.
        DrawingView* view = scene->drawingView();
        const QPoint pointer = view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint();
        if (view && view->isVisible() && view->viewport()->rect().contains(pointer)) {
            const QPointF scenePos = view->mapToScene(pointer);
            if (ItemGraphics* hit = scene->hitTestItemGraphics(scenePos)) {
                const QString hitClass = classNameOf(hit->item());
                if (hitClass == QLatin1String("TextItem") || hitClass == QLatin1String("ImageItem")) {
                    objects.append(hit->item());
                    views.append(hit);
                }
            }
        }
    } else if (mode == DisplayModeSheet) {
        const QList<QGraphicsItem*> selected = scene->selectedItems();
        for (QGraphicsItem* graphics : selected) {
            // A selected guide line is shown in the Details column like a box.
            if (auto* guide = dynamic_cast<ReferenceLineGraphics*>(graphics)) {
                if (ReferenceLine* line = guide->referenceLine()) {
                    // The null view keeps both lists at the same index in this mode.
                    objects.append(line);
                    views.append(nullptr);
                }
                continue;
            }
            // toGraphicsObject() returns null for a plain graphics item and qobject_cast passes
            // null on, so anything that is not an ItemGraphics with an item is skipped below.
            auto* view = qobject_cast<ItemGraphics*>(graphics->toGraphicsObject());
            Item* item = view ? view->item() : nullptr;
            if (!item)
                continue;
            objects.append(item);
            views.append(view);
            // Items without a style pass an empty style class, so two of them count as having the
            // same one.
            comparison.add(classNameOf(item), classNameOf(item->itemStyle()), true);
        }
        // With nothing selected on the sheet, the sheet being shown is the selection, and the
        // sheet flags further down apply to it.
        if (objects.isEmpty()) {
            Sheet* current = project ? project->currentSheet() : nullptr;
            flags |= SheetsSelected;
            if (current) {
                objects.append(current);
                views.append(scene->orbit(current));
            }
        } else {
            flags |= ItemsSelected;
        }
    } else if (mode == DisplayModeEffect) {
        // The image being edited counts as the selected item, whatever is selected in the scene.
        // Without one, the project is added as the selected object.
        flags |= ItemsSelected;
        EffectDisplayGraphics* effectDisplay = scene->effectDisplayGraphics();
        ImageItem* edited = effectDisplay ? effectDisplay->imageItem() : nullptr;
        if (edited) {
            QGraphicsItem* graphics = edited->graphicsItem(scene);
            objects.append(edited);
            views.append(graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr);
        } else {
            flags |= ProjectSelected;
            objects.append(project);
        }
    } else {
        return;
    }

    // An empty list, as in sheet mode without a current sheet, gets neither bit.
    if (objects.size() == 1)
        flags |= SingleSelection;
    else if (objects.size() > 1)
        flags |= MultiSelection;

    if (project && (project->hasFixedSheetOrder()
                    || (project->product() && project->product()->productType() == Product::CubeFlat)))
        flags |= FixedSheetOrder;

    // A single object trivially matches itself. The bits are set anew here because not every
    // branch above ran the comparison: a lone guide line, the current sheet and the edited image
    // reach this point without it.
    if (flags & SingleSelection) {
        flags &= ~unsigned(SameClass | SameStyleClass);
        flags |= SameClass;
        if (flags & ItemsSelected)
            flags |= SameStyleClass;
    }

    // No class name is passed, so classes derived from Sheet are included.
    const QList<Sheet*> sheets = objectsOfType<Sheet>();
    if (project) {
        if (project->canAddSheets({}, -1, false))
            flags |= CanAddSheets;
        // Removing and moving depend on the selected sheets, while adding is checked above
        // whatever is selected.
        if (flags & SheetsSelected) {
            if (flags & SingleSelection)
                flags |= SingleSheet;
            if (project->canRemoveSheets(sheets))
                flags |= CanRemoveSheets;
            if (project->canChangeIndicesOfSheets(sheets))
                flags |= CanMoveSheets;
        }
    }

    // The content flags are worked out only for a selection of one class. A null first item here
    // means that the first object is no box, for example a guide line.
    if ((flags & ItemsSelected) && (flags & SameClass)) {
        if (!firstSelectedItem()) {
            if (!selectedItemsOfType<ReferenceLine>().isEmpty())
                flags |= HasReferenceLines;
        } else {
            const auto setWhen = [this](bool condition, SelectionFlag flag) {
                if (condition)
                    flags |= flag;
            };
            // selectedItemsOfType() matches the exact class name, so an object of a class derived
            // from ImageItem would not raise HasImageItems. The same holds for the lines below.
            setWhen(!selectedItemsOfType<ImageItem>().isEmpty(), HasImageItems);
            setWhen(!selectedItemsOfType<TextItem>().isEmpty(), HasTextItems);
            setWhen(!selectedItemsOfType<LineItem>().isEmpty(), HasLineItems);
            setWhen(!selectedItemsOfType<StickerItem>().isEmpty(), HasStickerItems);
            setWhen(!selectedItemsOfType<ItemGroup>().isEmpty(), HasItemGroups);
            setWhen(!selectedItemsOfType<EmbossingTextItem>().isEmpty(), HasEmbossingItems);
            if (flags & SingleSelection) {
                flags &= ~unsigned(SingleItemHasContent | SingleImageItem | SingleTextItem | ImageWithContent);
                const bool content = firstSelectedItem()->hasContent();
                setWhen(content, SingleItemHasContent);
                setWhen(flags & HasTextItems, SingleTextItem);
                setWhen(flags & HasImageItems, SingleImageItem);
                setWhen((flags & HasImageItems) && content, ImageWithContent);
            }
            // For several images one with content is enough, so the search stops at the first.
            // Three images of which only the second is filled still give ImageWithContent.
            if ((flags & HasImageItems) && !(flags & ImageWithContent)) {
                const QList<ImageItem*> images = selectedItemsOfType<ImageItem>();
                for (const ImageItem* image : images) {
                    if (image->hasContent()) {
                        flags |= ImageWithContent;
                        break;
                    }
                }
            }
        }
    }

    // The sheet that the last two flags describe: the current one in sheet mode, the only selected
    // one in the overview. In other modes it stays null and both flags stay off.
    Sheet* referenceSheet = nullptr;
    if (mode == DisplayModeSheet) {
        const QList<Item*> items = selectedItems();
        // Assumed true until an item of another class turns up; a selection without items never
        // gets the bit.
        if (!items.isEmpty())
            flags |= OnlyImageOrStickerItems;
        for (const Item* item : items) {
            const QString itemClass = classNameOf(item);
            if (itemClass != QLatin1String("ImageItem") && itemClass != QLatin1String("StickerItem")) {
                flags &= ~unsigned(OnlyImageOrStickerItems);
                break;
            }
            if (item->hasContent())
                flags |= ImageOrStickerWithContent;
        }
        // The loop may have raised the content bit before it met another class. For a filled image
        // followed by a text box, the first pass sets it, the second ends the loop, and it is
        // withdrawn here.
        if (!(flags & OnlyImageOrStickerItems))
            flags &= ~unsigned(ImageOrStickerWithContent);
        referenceSheet = project ? project->currentSheet() : nullptr;
    } else if (mode == DisplayModeOverview && (flags & SingleSheet)) {
        referenceSheet = singleSelectSheet();
    }
    if (referenceSheet) {
        if (referenceSheet->canAddStickers())
            flags |= SheetAcceptsItems;
        if (qobject_cast<MaterialCoverSheet*>(referenceSheet))
            flags |= MaterialCoverShown;
    }
}

Item* SelectionInfo::singleSelectItem() const
{
    // The size counts stored entries, dead ones too: two entries of which one has died still give
    // null, not the survivor.
    return objects.size() == 1 ? qobject_cast<Item*>(objects.first().data()) : nullptr;
}

Sheet* SelectionInfo::singleSelectSheet() const
{
    return objects.size() == 1 ? qobject_cast<Sheet*>(objects.first().data()) : nullptr;
}

Item* SelectionInfo::firstSelectedItem(const QString& className) const
{
    if (objects.isEmpty())
        return nullptr;
    // Only the first entry is tried. If it is a sheet or has died, the result is null even when
    // later entries are items.
    auto* item = qobject_cast<Item*>(objects.first().data());
    if (!item || (!className.isEmpty() && className != classNameOf(item)))
        return nullptr;
    return item;
}

QList<ItemStyle*> SelectionInfo::itemStyles() const
{
    // Holds one entry per selected item, in the same order. Shared styles are repeated and a null
    // style is not filtered out.
    QList<ItemStyle*> styles;
    const QList<Item*> items = selectedItems();
    for (Item* item : items)
        styles.append(item->itemStyle());
    return styles;
}
