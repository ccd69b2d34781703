// The commands that put new boxes, stickers and sheets into a project or take sheets out of it,
// and the routines every new or pasted item or sheet goes through.

#include "edit/ActionHandler.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QDebug>
#include <QKeySequence>
#include <QMessageBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <type_traits>

namespace {

// Puts a scene position in force for the life of the scope; one already in force stays, and the
// flag returns to its former value on every way out.
class ContextPosScope
{
public:
    // Remembers the flag before raising it, so scopes can nest: an inner scope that finds the flag
    // already true puts true back, and only the outermost one returns it to false.
    explicit ContextPosScope(bool& flag)
        : mFlag(flag)
        , mFormer(flag)
    {
        mFlag = true;
    }
    ~ContextPosScope() { mFlag = mFormer; }
    ContextPosScope(const ContextPosScope&) = delete;
    ContextPosScope& operator=(const ContextPosScope&) = delete;

private:
    // Held by reference, so the flag must outlive the scope. Only the flag is restored; the
    // position that goes with it keeps its last value and counts only while the flag is set.
    bool& mFlag;
    const bool mFormer;
};

void sendEvent(GoogleAnalyticsManager::EventCategory category, const QString& action)
{
    GoogleAnalyticsManager::instance()->sendEvent(category, action, QString(), -1);
}

// Embossing boxes of the sheet on every layer, in groups too.
QList<EmbossingTextItem*> embossingsOf(const Sheet* sheet)
{
    return sheet ? sheet->itemsOfType<EmbossingTextItem>() : QList<EmbossingTextItem*>();
}

// The new rectangle of an item moved so that its centre lands on centre.
QPointF centredAt(const Item* item, const QPointF& centre)
{
    // Returns the top-left corner, not a rectangle: a 40 x 20 item to be centred on (100, 50) gets
    // (80, 40).
    return centre - QPointF(item->size().width() / 2.0, item->size().height() / 2.0);
}

// The sheet's view in the editor scene, held by its orbit there; null when it is not shown.
SheetGraphics* sheetViewIn(const GraphicsScene* scene, Sheet* sheet)
{
    if (!scene || !sheet)
        return nullptr;
    const SheetOrbit* orbit = scene->orbit(sheet);
    return orbit ? orbit->sheetGraphics() : nullptr;
}

// The name of the modifier that adds sheets to a selection, as the platform writes it.
QString multiSelectModifierName()
{
    // A lone modifier comes out with a trailing plus on some platforms, such as "Ctrl+". The plus
    // is cut off because the name is put into a sentence that writes its own.
    QString name = QKeySequence(Qt::CTRL).toString(QKeySequence::NativeText);
    if (name.endsWith(QLatin1Char('+')))
        name.chop(1);
    return name;
}

} // namespace

void ActionHandler::showInformation(const QString& title, const QString& text)
{
    // Without a document manager the box has no parent and opens as a window of its own. exec()
    // runs a nested event loop until the box is closed, so callers finish their work on the
    // project first.
    QWidget* parent = DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

// Filters items in place and owns what it rejects: dropped items are deleted here and must not be
// touched afterwards. The return value is the text to show the user, empty when there is nothing
// to explain. A list without embossings passes untouched unless the sheet is a cover.
QString ActionHandler::constrainPasteItems(const DrawingProjectWidgetInfo& record, Sheet* sheet,
                                           QList<Item*>& items) const
{
    if (items.isEmpty() || !sheet)
        return QString();
    QList<EmbossingTextItem*> onSpine;
    QList<EmbossingTextItem*> others;
    for (Item* item : std::as_const(items)) {
        if (auto* embossing = qobject_cast<EmbossingTextItem*>(item))
            (embossing->isOnSpine() ? onSpine : others).append(embossing);
    }
    // Of several spine embossings in the list only the last can be kept; the others fail both
    // conditions in the loop below.
    EmbossingTextItem* spineCandidate = onSpine.isEmpty() ? nullptr : onSpine.last();
    const bool hasEmbossings = spineCandidate || !others.isEmpty();
    auto* cover = qobject_cast<MaterialCoverSheet*>(sheet);
    if (!hasEmbossings && !cover)
        return QString();

    // The limit comes from the project's embossing attribute. Without a project it is 0, which
    // refuses every embossing that is not on the spine.
    Project* project = record.project ? record.project.data() : sheet->project();
    const int maximum = project ? project->attribute(AttributeName::EmbossingBox)
                                      .value(AttributeValue::kMaxBoxCountKey)
                                      .toInt()
                                : 0;
    QList<Item*> kept;
    if (cover && hasEmbossings) {
        int existing = 0;
        bool spineTaken = false;
        // The spine embossing is tracked apart and does not use up the maximum, which limits the
        // other embossings alone.
        for (const EmbossingTextItem* embossing : embossingsOf(cover)) {
            if (embossing->isOnSpine())
                spineTaken = true;
            else
                ++existing;
        }
        int accepted = 0;
        // Walks the list in its given order, so the earlier boxes win the free places. With a
        // maximum of 3 and 2 on the cover, the first new box passes (2 + 0 < 3) and the second is
        // refused (2 + 1 < 3 fails). Anything that is not an embossing is left out of a cover.
        for (Item* item : std::as_const(items)) {
            auto* embossing = qobject_cast<EmbossingTextItem*>(item);
            if (!embossing)
                continue;
            if (embossing == spineCandidate) {
                if (!spineTaken)
                    kept.append(item);
            } else if (!embossing->isOnSpine() && existing + accepted < maximum) {
                ++accepted;
                kept.append(item);
            }
        }
    }
    // kept is filled only from items, so equal sizes mean that nothing was refused.
    if (kept.size() == items.size())
        return QString();
    for (Item* item : std::as_const(items)) {
        if (!kept.contains(item))
            delete item;
    }
    // From here on the caller sees only the survivors. spineCandidate may have been deleted just
    // above, so below it is compared as an address and never dereferenced.
    items = kept;
    // A second spine embossing is simply not wanted; it needs no explanation.
    if (spineCandidate && !kept.contains(spineCandidate))
        return QString();
    return tr("You can only add a maximum of %1 embossings to your product").arg(maximum);
}

// Takes ownership of the given items: each one ends up in the sheet's current layer or is deleted.
// keepPositions overrides all placing; otherwise atPosition wins over fitToView. With ownUndoStep
// false no macro is opened, and grouping the additions into one undo step is up to the caller.
void ActionHandler::addItems(const DrawingProjectWidgetInfo& record, const QList<Item*>& given, Sheet* sheet,
                             bool atPosition, const QPointF& position, bool fitToView, bool keepPositions,
                             bool ownUndoStep) const
{
    // Nulls and repeated pointers are removed first, because a pointer listed twice would be
    // deleted twice on refusal or appended twice on success.
    QList<Item*> items;
    for (Item* item : given) {
        if (item && !items.contains(item))
            items.append(item);
    }
    Layer* layer = sheet ? sheet->currentLayer() : nullptr;
    Project* project = sheet ? sheet->project() : nullptr;
    // Without a layer or a project, or with read-only items, the whole list is given up without a
    // message. The items have no other owner yet, so they are deleted here.
    if (!layer || !project || project->isItemReadOnly()) {
        qDeleteAll(items);
        return;
    }

    // Must run before the joint rectangle is taken, so that refused items do not influence where
    // the others land. The message waits until the end, when the accepted items are already in the
    // layer.
    const QString message = constrainPasteItems(record, sheet, items);
    GraphicsScene* scene = record.scene.data();
    if (!items.isEmpty()) {
        const QRectF joint = sheet->boundingRectForItems(items);
        if (!keepPositions) {
            auto moveAll = [&items](const QPointF& delta) {
                for (Item* item : std::as_const(items))
                    item->setPos(item->pos() + delta);
            };
            DrawingView* view = scene ? scene->drawingView() : nullptr;
            if (atPosition) {
                // One common delta keeps the arrangement of the items among themselves. A joint
                // rectangle centred on (20, 20) and a target of (100, 50) move every item by (80,
                // 30).
                moveAll(position - joint.center());
            } else if (fitToView && !sheet->useCustomCascadePosition() && view && view->zoomScale() > 1.0) {
                // In a view enlarged beyond 1.0 the new items should appear in the part being
                // looked at. If the sheet has no view in the scene, the items stay where they are.
                SheetGraphics* sheetView = sheetViewIn(scene, sheet);
                if (sheetView) {
                    // The viewport is taken to scene coordinates and then into those of the sheet
                    // view. Only its vertical centre is used; horizontally the items go to the
                    // middle of the sheet.
                    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
                    const QPointF centre(sheet->boundingRect().width() / 2.0,
                                         sheetView->mapRectFromScene(visible).center().y());
                    // Here each item is centred by itself, so the arrangement among several items
                    // is not kept. The cascading delta is asked for the centred rectangle, not for
                    // the item's old place, and is added on top.
                    for (Item* item : std::as_const(items)) {
                        const QRectF placed(centredAt(item, centre), item->size());
                        item->setPos(placed.topLeft() + sheet->cascadingDeltaForNewItemsRect(placed));
                    }
                }
            } else {
                // The grid adjustment works on a copy, so that the difference to joint gives the
                // move. If the grid is not consulted or reports no adjustment, the sheet's
                // cascading offset is used instead.
                QRectF onGrid = joint;
                if (fitToView && !sheet->useCustomCascadePosition() && sheet->adjustNewItemRectPosToGrids(&onGrid))
                    moveAll(onGrid.topLeft() - joint.topLeft());
                else
                    moveAll(sheet->cascadingDeltaForNewItemsRect(joint));
            }
        }
        // Runs once the positions are final and before the items join the layer; onToggleItemType
        // keeps the same order.
        for (Item* item : std::as_const(items))
            item->applySheetChanges(sheet);
        // Ending a running edit comes before beginMacro, so that anything it writes to the project
        // stays out of this undo step.
        if (scene)
            scene->unsetEditingItemGraphics();

        const QString text = items.size() < 2 ? tr("item added") : tr("%1 items added").arg(items.size());
        if (ownUndoStep)
            project->beginMacro(text);
        for (Item* item : std::as_const(items)) {
            qInfo() << "added item" << item->metaObject()->className();
            // The item joins the layer first and sets up its observations second, as in the other
            // commands here that append items.
            layer->appendItem(item);
            item->setupCustomObservations();
        }
        if (ownUndoStep)
            project->endMacro();
        // Selecting waits until the items are part of the layer.
        if (scene)
            scene->selectItems(items);
    }
    // Shown even when some items were accepted: the user then sees those added and learns why the
    // rest are missing.
    if (!message.isEmpty())
        showInformation(tr("Item can't be added"), message);
}

// Finds the place for new sheets, or a negative value when there is none. A context position in
// the overview comes first, then the last selected sheet, then the project's choice for no sheet
// at all.
int ActionHandler::indexForAddingSheets(const DrawingProjectWidgetInfo& record) const
{
    Project* project = record.project.data();
    if (!project)
        return -1;
    int index = -1;
    if (mHasContextPos && (record.display.flags & DisplayInfo::OverviewDisplay) && record.overview)
        index = record.overview->moveSheetIndexForScenePos(mContextPos);
    // Negative here means that the position gave no answer, either because none is in force or
    // because the overview found no place for it.
    if (index < 0) {
        const QList<Sheet*> selected = (record.selection.flags & SelectionInfo::SheetsSelected)
                                           ? record.selection.objectsOfType<Sheet>()
                                           : QList<Sheet*>();
        index = project->indexForAddingSheet(selected.isEmpty() ? nullptr : selected.last(), false);
    }
    // Clamping a refusal would turn it into a place where no sheet may go.
    if (index < 0 || ApplicationDefault::isMasterThemePackVersion())
        return index;
    // Keeps the place within the range the project allows for sheets: with a range of 1 to 5, an
    // index of 0 becomes 1 and 7 becomes 5. The master theme pack version has already returned its
    // index unclamped.
    const QPair<int, int> range = project->sheetMoveRange();
    return std::max(range.first, std::min(index, range.second));
}

// Creates a box of type T on the sheet that currentPasteSheet names and hands it to addItems.
// Returns true only if the box is still alive and has a parent afterwards.
template <typename T>
bool ActionHandler::addNewBox()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return false;
    bool atPosition = false;
    QPointF position;
    Sheet* sheet = currentPasteSheet(record, &atPosition, &position);
    if (!sheet)
        return false;
    // Created only after the sheet is known, so the early returns above have nothing to free.
    auto* box = new T();
    const QRectF rect = sheet->rectForNewItem();
    // A line takes the width of the sheet's proposed rectangle but a fixed height of 20; other
    // boxes take the whole rectangle.
    if constexpr (std::is_same_v<T, LineItem>)
        box->init(rect.topLeft(), QSizeF(rect.width(), 20.0));
    else
        box->init(rect.topLeft(), rect.size());
    // Only plain text boxes pick up a copied text style. If the clipboard cannot create one, the
    // box keeps the style it was built with.
    if constexpr (std::is_same_v<T, TextItem>) {
        ApplicationClipboard* clipboard = ApplicationClipboard::instance();
        if (clipboard->hasTextStyle()) {
            if (ItemStyle* style = clipboard->createTextStyle())
                box->setItemStyle(style);
        }
    }
    Project* project = sheet->project();
    box->updateProjectDesignStyle(project ? project->designStyle() : nullptr);
    // addItems may delete the box, for instance an embossing over the maximum. The QPointer turns
    // null in that case, where the raw pointer would dangle.
    QPointer<Item> guard(box);
    addItems(record, {box}, sheet, atPosition, position, true, false, true);
    return guard && guard->parent();
}

void ActionHandler::onAddTextItem()
{
    addNewBox<TextItem>();
    // Counts the use of the command: the result of addNewBox is not looked at, so a refused box is
    // reported too.
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("AddTextItem"));
}

void ActionHandler::onAddLineItem()
{
    addNewBox<LineItem>();
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("AddLineItem"));
}

void ActionHandler::onAddImageItem()
{
    addNewBox<ImageItem>();
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("AddImageItem"));
}

void ActionHandler::onAddEmbossingTextItem()
{
    // Neither the sheet type nor the number of boxes is checked here; constrainPasteItems does
    // that on the way through addItems.
    addNewBox<EmbossingTextItem>();
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("onAddEmbossingTextItem"));
}

// Takes ownership of the item and deletes it if no sheet is found.
void ActionHandler::addItem(Item* item, const QPointF& scenePos)
{
    if (!item)
        return;
    const DrawingProjectWidgetInfo record = info();
    Sheet* sheet = nullptr;
    bool atPosition = false;
    QPointF position;
    // The scene position (0, 0) stands for no position given. addItems is then told to keep the
    // item's own place and ignores atPosition and position.
    const bool keepPosition = scenePos == QPointF(0.0, 0.0);
    if (record.widget) {
        if (keepPosition) {
            // A drawn line carries its place already: a stale right-click position must not
            // send it to another sheet.
            sheet = currentPasteSheet(record, &atPosition, &position);
        } else {
            // The position is written before the flag puts it in force. The scope closes right
            // after the sheet lookup, so the flag has its former value again before addItems runs.
            mContextPos = scenePos;
            ContextPosScope scope(mHasContextPos);
            sheet = currentPasteSheet(record, &atPosition, &position);
        }
    }
    if (!sheet) {
        qInfo() << "ActionHandler::addItem: no sheet takes the item at" << scenePos;
        delete item;
        return;
    }
    addItems(record, {item}, sheet, atPosition, position, true, keepPosition, true);
}

void ActionHandler::onAddSticker(QString stickerImageHash, ThemePack* stickerImageThemePack, QPointF dropScenePos)
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    mContextPos = dropScenePos;
    ContextPosScope scope(mHasContextPos);
    bool atPosition = false;
    QPointF position;
    Sheet* sheet = currentPasteSheet(record, &atPosition, &position);
    // Checked before the sticker is created, so a sheet that takes no stickers leaves nothing to
    // clean up.
    if (!sheet || !sheet->canAddStickers())
        return;
    auto* sticker = new StickerItem();
    const QRectF rect = sheet->rectForNewItem();
    sticker->init(rect.topLeft(), rect.size());
    Project* project = sheet->project();
    sticker->assignSticker(project, stickerImageThemePack, stickerImageHash);
    sticker->updateProjectDesignStyle(project ? project->designStyle() : nullptr);
    addItems(record, {sticker}, sheet, atPosition, position, true, false, true);
}

void ActionHandler::onAddEmbossingSpineTextItem()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("onAddEmbossingSpineTextItem"));
    // The cast yields null both for no sheet and for a sheet that is not a cover; layer and
    // project then become null too, and one test below covers all these cases.
    auto* cover = qobject_cast<MaterialCoverSheet*>(currentPasteSheet(record));
    Layer* layer = cover ? cover->currentLayer() : nullptr;
    Project* project = cover ? cover->project() : nullptr;
    GraphicsScene* scene = record.scene.data();
    if (!layer || !project)
        return;
    // Keeps the cover at one spine embossing: if there is one already, it is selected and nothing
    // is added. constrainPasteItems holds pasted items to the same rule.
    for (EmbossingTextItem* embossing : embossingsOf(cover)) {
        if (embossing->isOnSpine()) {
            if (scene)
                scene->selectItems(QList<Item*>{embossing});
            return;
        }
    }
    if (scene)
        scene->unsetEditingItemGraphics();
    // Goes past addItems and its limit, which does not count the spine embossing anyway. Appending
    // the box and moving it to the spine share one macro, so they form a single undo step.
    project->beginMacro(tr("Spine Embossing added"));
    auto* embossing = new EmbossingTextItem();
    const QRectF rect = cover->rectForNewItem();
    embossing->init(rect.topLeft(), rect.size());
    layer->appendItem(embossing);
    embossing->setupCustomObservations();
    embossing->updateIsOnSpine(true);
    project->endMacro();
    if (scene)
        scene->selectItems(QList<Item*>{embossing});
}

// Swaps a text box for an image box or the reverse. Only a box on the current layer of the current
// sheet is accepted, because the replacement is appended to that layer.
void ActionHandler::onToggleItemType(Item* item)
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    if (!record.widget || !item || !project)
        return;
    Sheet* current = project->currentSheet();
    Layer* layer = item->layer();
    if (!current || !layer || layer != current->currentLayer())
        return;
    // The box is taken out of whatever holds it: a group or the layer itself.
    auto* container = qobject_cast<Item*>(item->parent());
    if (!container)
        return;
    const bool wasText = qobject_cast<TextItem*>(item) != nullptr;
    if (!wasText && !qobject_cast<ImageItem*>(item))
        return;

    // Only position and size are carried over. The text or photo stays with the old item and does
    // not reach the new one.
    Item* replacement = nullptr;
    if (wasText) {
        replacement = new ImageItem();
        replacement->init(item->pos(), item->size());
    } else {
        auto* text = new TextItem();
        text->init(item->pos(), item->size());
        text->updateProjectDesignStyle(project->designStyle());
        // The project's design style is applied first, so the starting values set here come last.
        // The format is read, changed in one property and written back, which keeps its other
        // properties.
        if (DefaultTextItemStyle* style = text->textItemStyle()) {
            QTextCharFormat format = style->format();
            format.setProperty(QTextFormat::FontPointSize, 10.0);
            style->setFormat(format);
            style->setAlignment(Qt::AlignHCenter);
            style->setVAlignment(Qt::AlignVCenter);
            style->setHorizontalMargin(6.0);
            style->setVerticalMargin(6.0);
        }
        replacement = text;
    }
    replacement->applySheetChanges(current);
    GraphicsScene* scene = record.scene.data();
    // Both the text editing and the geometry handles may belong to the box about to be removed, so
    // both are ended while it is still in place.
    if (scene) {
        scene->unsetEditingItemGraphics();
        scene->unsetGeometryChangeItemGraphics();
    }
    project->beginMacro(wasText ? tr("TextItem changed to ImageItem") : tr("ImageItem changed to TextItem"));
    layer->appendItem(replacement);
    replacement->setupCustomObservations();
    container->removeItem(item);
    project->endMacro();
    if (scene)
        scene->selectItems(QList<Item*>{replacement});
}

// A negative index means that the place is to be worked out; any other index is used as given,
// without the clamping in indexForAddingSheets.
void ActionHandler::onAddSheet(int index)
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    if (!record.widget || !project)
        return;
    // The number of sheets travels in the data of the triggering action. A direct call, an action
    // without data or a value below 2 all give 1.
    const auto* action = qobject_cast<const QAction*>(sender());
    int count = action ? action->data().toInt() : 1;
    if (count < 2)
        count = 1;
    if (index < 0)
        index = indexForAddingSheets(record);
    // Still negative means that no place was found. Returning before beginMacro avoids an empty
    // undo step.
    if (index < 0)
        return;
    sendEvent(GoogleAnalyticsManager::Overview, QStringLiteral("SheetAdd"));
    // The undo text shows twice the count passed to insertDefaultSheetsAt: a count of 3 reads "6
    // Sheets added".
    project->beginMacro(QObject::tr("%1 Sheets added").arg(count * 2));
    const QList<Sheet*> inserted = project->insertDefaultSheetsAt(index, count);
    if ((record.display.flags & DisplayInfo::OverviewDisplay) && !inserted.isEmpty() && record.scene)
        record.scene->selectItems(inserted);
    project->endMacro();
}

void ActionHandler::onRemoveSheet(bool isFromContextMenu)
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    if (!record.widget || !project)
        return;
    // The selected sheets are meant first. Only the single-sheet display falls back on the current
    // sheet; in other displays an empty selection ends the command.
    QList<Sheet*> sheets = record.selection.objectsOfType<Sheet>();
    if (sheets.isEmpty() && (record.display.flags & DisplayInfo::SheetDisplay) && project->currentSheet())
        sheets.append(project->currentSheet());
    if (sheets.isEmpty())
        return;
    const Product* product = project->product();
    const int step = product ? product->pageCountStep() : 1;

    if (project->canRemoveSheets(sheets)) {
        // The question is asked only for products whose page count changes in steps of 2 or more;
        // otherwise the sheets go at once.
        if (step >= 2 && !ApplicationDefault::isMasterThemePackVersion()) {
            QWidget* parent = DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
            const QString question = sheets.size() == 1 ? tr("Do you really want to remove the selected sheet?")
                                                        : tr("Do you really want to remove the selected sheets?");
            const auto answer = QMessageBox::question(parent, tr("Remove Sheet"), question,
                                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer != QMessageBox::Yes)
                return;
        }
        sendEvent(GoogleAnalyticsManager::Overview,
                  isFromContextMenu ? QStringLiteral("SheetDeleteContextMenu") : QStringLiteral("SheetDelete"));
        // Done only after the user has agreed, so answering No leaves a running edit untouched.
        if (record.scene)
            record.scene->unsetEditingItemGraphics();
        project->removeSheets(sheets);
        return;
    }

    // From here the refusal is explained. Later reasons replace earlier ones: first the step size,
    // then the minimum page count, and last a sheet that can never be removed.
    QString reason = tr("Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + "
                        "Mausklick können Sie mehrere Doppelseiten auswählen.")
                         .arg(step)
                         .arg(multiSelectModifierName());
    // Counts pages, not sheets: 26 pages less 4 selected leave 22, which is too few for a minimum
    // of 24.
    const int remaining = Project::pageCount(project->sheets()) - Project::pageCount(sheets);
    if ((product && remaining < product->pageCountMin())
        || (product && product->productType() == Product::CardFolded))
        reason = tr("The minimum number of pages may not be exceeded. Please select less pages.");
    // The first cover, first-page or last-page sheet in the list settles the reason, since
    // selecting fewer or more sheets would not help while it is included.
    for (const Sheet* sheet : std::as_const(sheets)) {
        const Sheet::Type type = sheet->type();
        if (type == Sheet::CoverSheet || type == Sheet::FirstAndLast || type == Sheet::BackCoverSheet) {
            reason = tr("The Cover can not be removed.");
            break;
        }
        if (type == Sheet::FirstPage || type == Sheet::LastPage) {
            reason = tr("The first or last page can not be removed.");
            break;
        }
    }
    showInformation(tr("Sheet cant be removed"), reason);
}

void ActionHandler::onSelectAll()
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    GraphicsScene* scene = record.scene.data();
    if (!record.widget || !project || !scene)
        return;
    // The mode decides what "all" means: 1 takes the sheets of the project, 2 the items of the
    // current layer, 3 the text being edited. Any other mode does nothing.
    switch (standardActionModes(record).selectAllMode) {
    case 1:
        scene->selectItems(project->sheets());
        break;
    case 2: {
        const Sheet* current = project->currentSheet();
        if (Layer* layer = current ? current->currentLayer() : nullptr)
            scene->selectItems(layer->items());
        break;
    }
    case 3: {
        TextItemGraphics* text = record.editing.editTextItemGraphics();
        QTextDocument* document = text ? text->document() : nullptr;
        if (!document || document->isEmpty())
            break;
        // A QTextCursor made from the document is independent of the one on screen, so the
        // selection shows only once it is handed back to the text item.
        QTextCursor cursor(document);
        cursor.select(QTextCursor::Document);
        text->setTextCursor(cursor);
        break;
    }
    default:
        break;
    }
}

void ActionHandler::onAddToItemClipoard()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !mDocumentManager || !(record.selection.flags & SelectionInfo::ItemsSelected))
        return;
    mDocumentManager->addItemToClipboardWidget(record.selection.selectedItems());
}

// Puts the one copied photo into every selected image box. The bytes are stored in the project
// first, and the boxes change only if that worked.
void ActionHandler::onPasteImageContent()
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project;
    if (!record.widget || !project || !record.clipboard || !record.clipboard->hasSingleImage()
        || !(record.selection.flags & SelectionInfo::HasImageItems))
        return;
    const QList<ImageItem*> boxes = record.selection.selectedItemsOfType<ImageItem>();
    const QList<ImageRaw> raws = record.clipboard->imageRawList();
    if (boxes.isEmpty() || raws.isEmpty())
        return;
    ImageRaw raw = raws.first();
    // A single copied image box lends its colour correction to the photo.
    QList<Item*> copies;
    // Points to an effect of the copied box and is not cloned here, so copies must live until the
    // last registerImageRaw call. Both ways out below therefore free copies at their end.
    ImageEffect* correction = nullptr;
    if (record.clipboard->hasSingleImageItem()) {
        copies = record.clipboard->createItems();
        if (copies.size() == 1) {
            if (auto* copied = qobject_cast<ImageItem*>(copies.first()))
                correction = copied->imageCorrectionEffect();
        }
    }
    if (record.scene)
        record.scene->unsetEditingItemGraphics();
    // The boxes take the id the container stored the bytes under, never the copied claim: a
    // box must not point at a photo the container does not hold.
    const QString stored = project->setImageRawDataList({raw}).value(raw.imageHash);
    // The lookup uses the hash the photo came with; a missing entry gives an empty string, which
    // counts as failure. No macro is open yet, so no empty undo step remains.
    if (stored.isEmpty()) {
        qDeleteAll(copies);
        showInformation(tr("Paste Image content"), tr("The photo could not be stored; no box was changed."));
        return;
    }
    // Replaced only after the lookup above, which needs the old hash as its key.
    raw.imageHash = stored;
    project->beginMacro(tr("Image assigned"));
    for (ImageItem* box : boxes)
        box->registerImageRaw(raw, correction);
    project->endMacro();
    qDeleteAll(copies);
}
