// Cut, copy, paste, delete, undo and redo of the edit action handler.

#include "edit/ActionHandler.h"

#include "controller/DocumentManager.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/InputValidatingTextItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace {

// Steps of at least this many child commands are announced before they run.
constexpr int kLargeStepChildren = 200;

// The usage event of a context-menu edit command: in overview and sheet display only.
void sendContextEvent(const DrawingProjectWidgetInfo& record, const QString& action)
{
    // Overview is tested first and so wins if both flags are set. In any other display the method
    // returns before category is read, as it has no value then.
    GoogleAnalyticsManager::EventCategory category;
    if (record.display.flags & DisplayInfo::OverviewDisplay)
        category = GoogleAnalyticsManager::Overview;
    else if (record.display.flags & DisplayInfo::SheetDisplay)
        category = GoogleAnalyticsManager::Detailview;
    else
        return;
    GoogleAnalyticsManager::instance()->sendEvent(category, action, QString(), -1);
}

// Whether the box is one whose content Delete clears before it removes the box.
bool clearsFirst(Item* item)
{
    // An empty box has nothing to clear, so Delete removes it straight away.
    if (!item || !item->hasContent())
        return false;
    // Stickers are image items too, but they are excluded here: a sticker is removed at once and
    // not emptied first.
    if (qobject_cast<ImageItem*>(item))
        return !qobject_cast<StickerItem*>(item);
    return qobject_cast<TextItem*>(item) != nullptr;
}

// Whether the active project's workspace runs a long operation.
bool workspaceIsBusy(DocumentManager* manager)
{
    // Without a manager the answer is "not busy", so text editing goes on working. A missing
    // workspace gives the same answer.
    if (!manager)
        return false;
    DrawingProjectWidget* workspace = manager->drawingProjectWidget(manager->activeProject());
    return workspace && workspace->isLongRunningProcess();
}

} // namespace

void ActionHandler::onCopyAction()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    sendContextEvent(record, QStringLiteral("ContextMenuCopy"));
    onCopy();
}

void ActionHandler::onCutAction()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    sendContextEvent(record, QStringLiteral("ContextMenuCut"));
    onCut();
}

void ActionHandler::onPasteAction()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    sendContextEvent(record, QStringLiteral("ContextMenuPaste"));
    onPaste();
}

// Passes false for isCut, so filled boxes are emptied first and stay on the sheet, unlike in a
// cut.
void ActionHandler::onDeleteAction()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    sendContextEvent(record, QStringLiteral("ContextMenuDelete"));
    onDelete(false);
}

// Copies what standardActionModes names: sheets (1), items (2) or the selected text (3). The
// application clipboard is filled between begin() and commit(). Without a workspace widget the
// text of a separate editor goes to the system clipboard directly.
void ActionHandler::onCopy()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget) {
        // A text edited in an editor view of its own still copies to the system clipboard.
        if (workspaceIsBusy(mDocumentManager))
            return;
        TextItemGraphics* text = editedTextItemGraphics();
        const QTextDocumentFragment fragment = text ? text->textCursor().selection() : QTextDocumentFragment();
        // An empty selection returns before the clipboard is touched, so what was copied earlier
        // is kept.
        if (fragment.isEmpty())
            return;
        // setMimeData takes ownership of the object, so it must not be deleted here.
        auto* data = new QMimeData();
        data->setText(fragment.toPlainText());
        data->setHtml(fragment.toHtml());
        QApplication::clipboard()->setMimeData(data);
        return;
    }
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    switch (standardActionModes(record).copyMode) {
    case 1:
        clipboard->begin();
        clipboard->setSheets(record.selection.objectsOfType<Sheet>());
        clipboard->commit();
        break;
    case 2: {
        QList<Item*> items = record.selection.selectedItems();
        // Sorted from the lowest to the highest z value, so the copies can be handed on in
        // stacking order. The screenshots are taken after sorting because they are matched to the
        // items by position: the third picture belongs to the third item.
        std::stable_sort(items.begin(), items.end(), &Item::zValueSorterAsc);
        QList<QPixmap> screenshots;
        screenshots.reserve(items.size());
        for (Item* item : std::as_const(items))
            screenshots.append(QPixmap::fromImage(item->screenShot(true)));
        clipboard->begin();
        clipboard->setItems(items, screenshots);
        clipboard->commit();
        break;
    }
    case 3: {
        const QTextDocumentFragment fragment = record.editing.textCursor().selection();
        // Tested before begin(), so an empty text selection does not replace the clipboard's
        // contents.
        if (fragment.isEmpty())
            break;
        const QString html = fragment.toHtml();
        clipboard->begin();
        clipboard->setText(fragment.toPlainText());
        clipboard->setHtml(html);
        // The same HTML is stored a second time as application HTML. That is what pasteText looks
        // for to recognise the program's own text and keep its formatting.
        clipboard->setApplicationHtml(html);
        clipboard->commit();
        break;
    }
    default:
        break;
    }
}

// A cut is a copy followed by a delete, in that order, since the copy reads the selection that the
// delete takes away. Passing true to onDelete makes it remove filled boxes outright where a plain
// Delete would only empty them.
void ActionHandler::onCut()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget) {
        if (workspaceIsBusy(mDocumentManager))
            return;
        TextItemGraphics* text = editedTextItemGraphics();
        if (!text || !text->textCursor().hasSelection())
            return;
        onCopy();
        QTextCursor cursor = text->textCursor();
        cursor.removeSelectedText();
        // The cursor edited here is a local copy, so it is written back to move the visible caret
        // to where the text was removed.
        text->setTextCursor(cursor);
        return;
    }
    if (standardActionModes(record).cutMode == 0)
        return;
    onCopy();
    onDelete(true);
}

void ActionHandler::onPaste()
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    if (!record.widget || !project)
        return;
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    switch (standardActionModes(record).pasteMode) {
    case 1: {
        const QList<Sheet*> sheets = clipboard->createSheets();
        // Until insertSheets is called the new sheets belong to this method, which is why the path
        // without a valid index deletes them.
        if (sheets.isEmpty())
            return;
        const int index = indexForAddingSheets(record);
        if (index < 0) {
            qDeleteAll(sheets);
            return;
        }
        QList<Item*> boxes;
        for (Sheet* sheet : sheets)
            boxes += sheet->itemsOfType<Item>();
        // The pictures are stored in the project before the sheets go in, so the boxes already
        // refer to stored images when they appear. The result counts the boxes left empty, and the
        // user is told after the insertion.
        const int emptied = project->storePastedImages(clipboard->imageRawList(), boxes);
        project->insertSheets(index, sheets);
        if (emptied > 0)
            tellPhotosNotStored(emptied);
        if (record.scene)
            record.scene->selectItems(sheets);
        return;
    }
    case 2: {
        if (project->isItemReadOnly())
            return;
        bool atPosition = false;
        QPointF position;
        // Sheet and position are settled before any item is created, so leaving here has nothing
        // to free.
        Sheet* sheet = currentPasteSheet(record, &atPosition, &position);
        if (!sheet)
            return;
        int refused = 0;
        const QList<Item*> items = clipboard->createItems(&refused);
        // The message comes before the test for an empty list, so the user learns of refused items
        // even if none can be pasted.
        if (refused > 0)
            showInformation(tr("Paste"), tr("A sheet holds at most %1 items: %2 copied items were not pasted.")
                                             .arg(ApplicationClipboard::kMaxPastedItems)
                                             .arg(refused));
        if (items.isEmpty())
            return;
        const bool autoLayout = project->autoLayoutActive();
        // With automatic layout on, this macro joins the adding of the items and the new
        // arrangement into one undo step. There is no return between here and endMacro, and none
        // may be added without closing it. The text reads "item added" for one item and "3 items
        // added" for three.
        if (autoLayout)
            sheet->beginMacro(items.size() < 2 ? tr("item added") : tr("%1 items added").arg(items.size()));
        const int emptied = project->storePastedImages(clipboard->imageRawList(), items);
        // addItems deletes what the sheet refuses; the guards tell which items are left.
        QList<QPointer<Item>> guards;
        for (Item* item : items)
            guards.append(item);
        addItems(record, items, sheet, atPosition, position, false, false, !autoLayout);
        if (autoLayout) {
            int type = -1;
            bool sameType = true;
            bool added = false;
            for (const QPointer<Item>& item : std::as_const(guards)) {
                // Items that were deleted or did not end up on this sheet have no say in the
                // choice of layout. From addItems on, the raw pointers in items must not be used.
                if (!item || item->sheet() != sheet)
                    continue;
                const int itemType = sheet->themepackTypeForItem(item.data());
                if (added && itemType != type)
                    sameType = false;
                type = itemType;
                added = true;
            }
            // The type is passed on when all added items share it and it is one of these four
            // values. Two items of type 2 call applyAutoLayout(2, ...); one of type 2 and one of
            // type 4 clear sameType and get the general layout. The general call also runs when
            // nothing was added.
            if (added && sameType && (type == 2 || type == 4 || type == 256 || type == 512))
                sheet->applyAutoLayout(type, AssetInformationList());
            else
                sheet->applyAutoLayout();
            sheet->endMacro();
        }
        if (emptied > 0)
            tellPhotosNotStored(emptied);
        return;
    }
    case 3:
        pasteText(record);
        return;
    default:
        return;
    }
}

void ActionHandler::tellPhotosNotStored(int boxes)
{
    showInformation(tr("Paste"), tr("The photos of %n pasted boxes could not be stored; the boxes were pasted empty.",
                                    nullptr, boxes));
}

// Turns the clipboard into a fragment and its plain text. The program's own HTML keeps its
// formatting; foreign HTML is reduced to plain text; plain text is the last resort. The text is
// then checked, if the item validates its input, and inserted.
void ActionHandler::pasteText(const DrawingProjectWidgetInfo& record)
{
    TextItemGraphics* text = record.editing.editTextItemGraphics();
    QTextDocument* document = text ? text->document() : nullptr;
    if (!document)
        return;
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    const bool ownHtml = clipboard->hasApplicationHtml();
    QTextDocumentFragment fragment;
    QString plain;
    if (ownHtml) {
        // Read against the edited document, which serves none of the resources HTML may name.
        const QString html = clipboard->hasHtml() ? clipboard->html() : clipboard->applicationHtml();
        fragment = QTextDocumentFragment::fromHtml(replaceEmojii(html), document);
        plain = fragment.toPlainText();
    } else if (clipboard->hasHtml()) {
        // Going through plain text drops foreign fonts, colours and sizes, so the pasted text fits
        // in with what surrounds it.
        plain = replaceEmojii(QTextDocumentFragment::fromHtml(clipboard->html(), document).toPlainText());
        fragment = QTextDocumentFragment::fromPlainText(plain);
    } else if (!clipboard->text().isNull()) {
        plain = replaceEmojii(clipboard->text());
        fragment = QTextDocumentFragment::fromPlainText(plain);
    } else {
        return;
    }
    if (auto* validated = qobject_cast<InputValidatingTextItemGraphics*>(text)) {
        // The check runs on the plain text before the document is touched, so refused input leaves
        // text and selection as they were.
        if (!validated->checkInputAndTriggerAnimationIfInvalid(plain))
            return;
    }
    QTextCursor cursor = text->textCursor();
    // With nothing selected there is no replaced text whose look could be kept, and the program's
    // own HTML brings its own look.
    if (!cursor.hasSelection() || ownHtml) {
        cursor.insertFragment(fragment);
        text->setTextCursor(cursor);
        return;
    }
    // Plain text over a selection takes the look of the text it replaces.
    const QTextCharFormat look = cursor.charFormat();
    // Format and start are read before the insertion, because insertFragment replaces the
    // selection and moves the cursor. If the selection began at 4 and three characters are pasted,
    // the range 4 to 7 is selected again and given the old format.
    const int start = cursor.selectionStart();
    cursor.insertFragment(fragment);
    cursor.setPosition(start);
    cursor.setPosition(start + int(plain.size()), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(look);
    // Moving without KeepAnchor drops the selection, so the caret ends up in front of the pasted
    // text.
    cursor.setPosition(start);
    text->setTextCursor(cursor);
}

// Deletes sheets, text or items according to the selection. For items a plain Delete works in two
// stages: if any selected box has content, the contents are cleared and the boxes stay; once there
// is nothing to clear, the next Delete removes the boxes. A cut and a project with automatic
// layout remove the items at once.
void ActionHandler::onDelete(bool isCut)
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    GraphicsScene* scene = record.scene.data();
    if (!record.widget || !project || project->isItemReadOnly())
        return;
    // A running move or resize and, further down, open editing are ended first, so neither keeps
    // working on an item that is about to be removed.
    if (scene)
        scene->unsetGeometryChangeItemGraphics();
    switch (standardActionModes(record).selectAllMode) {
    case 1:
        onRemoveSheet(true);
        return;
    case 3:
        if (TextItemGraphics* text = record.editing.editTextItemGraphics()) {
            QTextCursor cursor = text->textCursor();
            cursor.removeSelectedText();
            text->setTextCursor(cursor);
        }
        return;
    case 2:
        break;
    default:
        return;
    }
    const unsigned selection = record.selection.flags;
    if (selection & SelectionInfo::HasReferenceLines)
        return;
    if (scene)
        scene->unsetEditingItemGraphics();

    QList<Item*> withContent;
    // A cut leaves this list empty, which sends it to the removal branch below.
    if (!isCut) {
        for (ImageItem* image : record.selection.objectsOfType<ImageItem>()) {
            if (clearsFirst(image))
                withContent.append(image);
        }
        for (TextItem* text : record.selection.objectsOfType<TextItem>()) {
            if (clearsFirst(text) && !withContent.contains(text))
                withContent.append(text);
        }
        // Groups are searched one level deep: a filled child is cleared in place, while the group
        // itself remains. The contains() test keeps a box that was already found from being
        // cleared twice.
        for (ItemGroup* group : record.selection.objectsOfType<ItemGroup>()) {
            for (Item* child : group->items()) {
                if (clearsFirst(child) && !withContent.contains(child))
                    withContent.append(child);
            }
        }
    }

    const QList<Item*> selected = record.selection.selectedItems();
    // With one filled and one empty box selected the list holds one entry, so this branch is
    // skipped: the filled box is cleared and the empty one stays until the next Delete.
    if (withContent.isEmpty() || project->autoLayoutActive()) {
        if (project->autoLayoutActive()) {
            Sheet* current = project->currentSheet();
            if (!current || selected.isEmpty())
                return;
            project->beginMacro(QStringLiteral("Auto Layout"));
            current->removeItemsAndApplyAutoLayout(selected);
            project->endMacro();
        } else if (selection & SelectionInfo::SingleSelection) {
            Item* item = record.selection.singleSelectItem();
            // An item without a layer cannot be removed this way and is passed over.
            if (Layer* layer = item ? item->layer() : nullptr)
                layer->removeItem(item);
        } else if ((selection & SelectionInfo::MultiSelection) && !selected.isEmpty()) {
            project->beginMacro(tr("%1 items removed").arg(selected.size()));
            for (Item* item : selected) {
                if (Layer* layer = item->layer())
                    layer->removeItem(item);
            }
            project->endMacro();
        }
        return;
    }
    project->beginMacro(tr("Items removed"));
    for (Item* item : std::as_const(withContent))
        item->clearContents();
    project->endMacro();
}

void ActionHandler::onDeleteItemUnderCursorAction()
{
    // Works on the stored context record instead of a new info(), so it acts on what was recorded
    // for the context menu, even if the selection has changed since.
    const DrawingProjectWidgetInfo& record = mContextInfo;
    Project* project = record.project.data();
    if (!record.widget || !project || !(record.display.flags & DisplayInfo::OverviewDisplay))
        return;
    const QList<QObject*> selected = record.selection.objectsOfType<QObject>();
    // The first selected object must be the sheet, as it is the one that removes the boxes and
    // arranges the rest anew.
    Sheet* sheet = selected.isEmpty() ? nullptr : qobject_cast<Sheet*>(selected.first());
    if (!sheet)
        return;
    QList<Item*> boxes = record.selection.objectsOfType<Item>(QStringLiteral("ImageItem"));
    boxes += record.selection.objectsOfType<Item>(QStringLiteral("TextItem"));
    if (boxes.isEmpty())
        return;
    project->beginMacro(QStringLiteral("Auto Layout"));
    sheet->removeItemsAndApplyAutoLayout(boxes);
    project->endMacro();
}

void ActionHandler::onGoToDetails()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !record.overview || !(record.display.flags & DisplayInfo::OverviewDisplay))
        return;
    const QList<QObject*> selected = record.selection.objectsOfType<QObject>();
    if (Sheet* sheet = selected.isEmpty() ? nullptr : qobject_cast<Sheet*>(selected.first()))
        record.overview->displaySheet(sheet);
}

// While text is being edited, undo and redo act on the text stack alone and leave the project's
// steps untouched, even if there is no text stack. Otherwise small steps run directly, and steps
// with at least kLargeStepChildren children are announced and run from the event loop. The effect
// display allows neither.
void ActionHandler::undoRedoHelper(bool undo)
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    if (!record.widget || !project || (record.display.flags & DisplayInfo::EffectDisplay))
        return;
    // A step replayed into a running drag would be overwritten when the drag ends.
    if (record.scene)
        record.scene->unsetGeometryChangeItemGraphics();
    if (record.editing.flags & EditingInfo::EditingText) {
        if (QUndoStack* text = project->textUndoStack()) {
            if (undo)
                text->undo();
            else
                text->redo();
        }
        return;
    }
    QUndoStack* stack = project->undoStack();
    if (!stack)
        return;
    // The stack's index names the step that redo would run, and the one before it is the step to
    // undo. At index 3 of 5, undo looks at command 2 and redo at command 3. At index 0 undo gets
    // -1, so step stays null and the plain call follows, which does nothing.
    const int index = undo ? stack->index() - 1 : stack->index();
    const QUndoCommand* step = (index >= 0 && index < stack->count()) ? stack->command(index) : nullptr;
    if (!step || step->childCount() < kLargeStepChildren) {
        if (undo)
            stack->undo();
        else
            stack->redo();
        return;
    }
    // A large step runs on this thread too, since the boxes it brings back make their views and
    // children here; it waits until the event loop has painted the announcement.
    Q_EMIT project->longRunningProcessStarted(tr("Please be patient..."));
    // The project or its workspace may be closed before the timer fires, so the lambda holds
    // guarded pointers and not the raw ones.
    QPointer<Project> guard(project);
    QPointer<DrawingProjectWidget> workspace(record.widget);
    QTimer::singleShot(0, this, [guard, workspace, undo] {
        if (!guard)
            return;
        // Painted at once with repaint(), because the step that follows blocks this thread and a
        // merely scheduled update would not show until it is over.
        if (workspace && workspace->drawingView())
            workspace->drawingView()->viewport()->repaint();
        // The stack is fetched again, as the one seen before the wait belongs to an earlier turn
        // of the event loop.
        QUndoStack* pending = guard->undoStack();
        const int before = pending ? pending->index() : -1;
        if (pending) {
            if (undo)
                pending->undo();
            else
                pending->redo();
        }
        // Without a change of index nobody else ends the announcement.
        if (guard && (!pending || pending->index() == before))
            Q_EMIT guard->longRunningProcessFinished();
    });
}

void ActionHandler::onUndo()
{
    undoRedoHelper(true);
}

void ActionHandler::onRedo()
{
    undoRedoHelper(false);
}
