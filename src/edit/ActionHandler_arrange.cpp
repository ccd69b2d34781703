// Stacking order and grouping of the selected boxes.
#include "edit/ActionHandler.h"

#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"

#include <QAction>
#include <QDebug>

#include <algorithm>

void ActionHandler::onChangeItemZValue()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !(record.selection.flags & SelectionInfo::ItemsSelected))
        return;
    // One slot serves four actions and tells them apart by the sender's address. The test for null
    // keeps a direct call from matching an action pointer that is itself null.
    QObject* action = sender();
    const bool toFront = action && action == mBringToFrontAction.data();
    const bool forward = action && action == mBringForwardAction.data();
    const bool backward = action && action == mSendBackwardAction.data();
    const bool toBack = action && action == mSendToBackAction.data();
    if (!toFront && !forward && !backward && !toBack)
        return;

    QList<Item*> items = record.selection.selectedItems();
    if (items.isEmpty())
        return;
    // Stacking values are compared between siblings, so a selection spread over several parents is
    // refused as a whole before anything moves.
    Item* parent = items.first()->parentItem();
    for (Item* item : std::as_const(items)) {
        if (item->parentItem() != parent) {
            qDebug() << "paranoia check failed!";
            return;
        }
    }
    // One step: the item nearest the target moves first, so that no two moved items swap
    // places. All the way: the farthest moves first, so that the selection keeps its own order.
    if (items.size() > 1)
        std::sort(items.begin(), items.end(), (forward || toBack) ? Item::zValueSorterDesc : Item::zValueSorterAsc);

    bool changed = false;
    // A selected item that could not step further bounds the next one, which would otherwise
    // jump over it and turn the selection's order around.
    int bound = 0;
    bool bounded = false;
    for (Item* item : std::as_const(items)) {
        Sheet* sheet = item->sheet();
        if (!sheet)
            continue;
        // Read anew for each item, because an earlier setZValue in this loop may have shifted its
        // siblings.
        const int z = item->zValue();
        const int maximum = sheet->maxZValueForItem(item);
        const int minimum = sheet->minZValueForItem(item);
        int target = z;
        if (toFront)
            target = maximum;
        else if (forward)
            target = z + 1 < maximum ? z + 1 : maximum;
        else if (backward)
            target = z - 1 >= minimum ? z - 1 : minimum;
        else
            target = minimum;
        // With items at 3 and 4 and a maximum of 4, moving forward leaves the upper one at 4 and
        // sets the bound to 3. The lower one aims for 4, is cut to 3 and stays. Backward mirrors
        // this. The outer max and min keep an item from being pushed against the chosen direction.
        if (bounded && forward)
            target = std::max(z, std::min(target, bound));
        else if (bounded && backward)
            target = std::min(z, std::max(target, bound));
        // Set even for an item that does not move, since that is the one the next must not pass.
        bounded = true;
        bound = forward ? target - 1 : target + 1;
        if (target == z)
            continue;
        // The macro opens at the first real change, so a selection already at its limit leaves no
        // empty undo step. changed also tells the code after the loop whether there is a macro to
        // close.
        if (!changed) {
            if (record.scene)
                record.scene->unsetEditingItemGraphics();
            if (record.project)
                record.project->beginMacro(tr("Item zValue changed"));
            changed = true;
        }
        item->setZValue(target);
    }
    if (changed && record.project)
        record.project->endMacro();
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("ChangeZOrder"),
                                                  QString(), -1);
}

void ActionHandler::onGroupItems()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    // Grouping is left entirely to the scene, which gets no item list from here and no macro
    // opened around the call.
    if (record.scene)
        record.scene->onGroupItems();
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("GroupItems"),
                                                  QString(), -1);
}

void ActionHandler::onUnGroupItems()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    // As with grouping, the scene does the work; the event is sent even if there is no scene.
    if (record.scene)
        record.scene->onUnGroupItems();
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("UnGroupItems"),
                                                  QString(), -1);
}
