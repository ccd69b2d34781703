// Commands that carry the look of one box to other boxes through the style clipboard.
#include "edit/ActionHandler.h"

#include "controller/DocumentManager.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QThread>

#include <memory>

namespace {

// None is the empty case: eventFor answers it with a null string and targetBoxes with an empty
// list.
enum class Target { None, Selection, Sheet, Project, AllProjects };

// What one paste entry stands for.
struct PasteEntry {
    QAction* action;
    bool style;
    // For text boxes this is the text format; in the image table the same flag stands for the
    // image effects.
    bool format;
    Target target;
};

void sendDetailEvent(const QString& action)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Detailview, action, QString(), -1);
}

QString eventFor(Target target)
{
    switch (target) {
    case Target::Selection:
        return QStringLiteral("PasteImageStyleToSelection");
    case Target::Sheet:
        return QStringLiteral("PasteImageStyleToSheet");
    case Target::Project:
        return QStringLiteral("PasteImageStyleToProject");
    case Target::AllProjects:
        return QStringLiteral("PasteImageStyleToAllProjects");
    case Target::None:
        break;
    }
    return QString();
}

// The boxes of exactly class T the target names; stickers, backgrounds, spine texts and
// embossing boxes never count.
template <class T>
QList<T*> targetBoxes(const DrawingProjectWidgetInfo& record, Target target, const DocumentManager* manager)
{
    const QString name = QLatin1String(T::staticMetaObject.className());
    Project* project = record.project.data();
    switch (target) {
    // Only this target reads the selection; the next two need the record's project, and
    // AllProjects needs the manager instead. Whatever is missing gives an empty list, so callers
    // have a single case to test.
    case Target::Selection:
        return record.selection.selectedItemsOfType<T>();
    case Target::Sheet: {
        Sheet* sheet = project ? project->currentSheet() : nullptr;
        return sheet ? sheet->itemsOfType<T>(name) : QList<T*>();
    }
    case Target::Project:
        return project ? project->itemsOfType<T>(name) : QList<T*>();
    case Target::AllProjects: {
        QList<T*> boxes;
        if (manager) {
            const QList<Project*> projects = manager->openProjects();
            for (Project* open : projects)
                boxes += open->itemsOfType<T>(name);
        }
        return boxes;
    }
    case Target::None:
        break;
    }
    return QList<T*>();
}

// Returns a pointer into the caller's list, valid only while that list lives unchanged. The null
// test on the action matters when the sender is null too: without it, a row without an action
// would match.
const PasteEntry* entryFor(const QList<PasteEntry>& entries, const QObject* sender)
{
    for (const PasteEntry& entry : entries) {
        if (entry.action && entry.action == sender)
            return &entry;
    }
    return nullptr;
}

// Every other box of the list with the source's type number gets its own copy of the style,
// in one undo step of the project; nothing when no other box is there.
template <class T>
void applyToSameTypes(Project* project, T* source, const QString& step)
{
    // The project must not be null. The source is taken out by pointer, so it keeps its own style
    // object; when it belongs to another project, removeAll finds nothing and the list stays
    // whole.
    QList<T*> boxes = project->itemsOfType<T>(QLatin1String(T::staticMetaObject.className()));
    boxes.removeAll(source);
    if (boxes.isEmpty())
        return;
    project->beginMacro(step);
    for (T* box : std::as_const(boxes)) {
        // With a source of type 3 and other boxes of types 3, 5 and 3, two boxes get a copy and
        // the one of type 5 keeps its style.
        if (box->typeNumber() != source->typeNumber())
            continue;
        // Cloned anew for each box, so that no two boxes share one style object; a null clone
        // leaves that box as it was.
        if (auto* copy = Storable::clone<ItemStyle>(source->itemStyle()))
            box->setItemStyle(copy);
    }
    project->endMacro();
}

} // namespace

void ActionHandler::onCopyItemAppearance()
{
    onCopyItemAppearance(true);
}

void ActionHandler::onCopyItemAppearance(bool trackEvent)
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    const unsigned flags = record.selection.flags;
    if (flags & SelectionInfo::SingleImageItem) {
        const QList<ImageItem*> boxes = record.selection.selectedItemsOfType<ImageItem>();
        ImageItem* box = boxes.isEmpty() ? nullptr : boxes.first();
        // Effects are only kept together with a style: a box without one leaves the clipboard.
        if (box && box->itemStyle()) {
            // The clipboard keeps the style's XML only: the box keeps its own style.
            clipboard->clearStyles();
            // Old styles are cleared first, then begin and commit enclose both parts, so the style
            // and effects of one box go onto the clipboard together.
            clipboard->begin();
            clipboard->setImageStyle(box->itemStyle());
            clipboard->setImageEffects(box->imageEffects());
            clipboard->commit();
        }
    } else if (flags & SelectionInfo::SingleTextItem) {
        const QList<TextItem*> boxes = record.selection.selectedItemsOfType<TextItem>();
        TextItem* box = boxes.isEmpty() ? nullptr : boxes.first();
        if (box && !qobject_cast<EmbossingTextItem*>(box) && box->itemStyle()) {
            // Cleared here because the overload called next does not do it. The argument's type,
            // TextItem*, selects that overload and not the one taking a bool.
            clipboard->clearStyles();
            onCopyItemAppearance(box);
        }
    }
    if (trackEvent)
        sendDetailEvent(QStringLiteral("CopyItemStyle"));
}

void ActionHandler::onCopyItemAppearance(TextItem* item)
{
    if (!item || qobject_cast<EmbossingTextItem*>(item) || !item->itemStyle())
        return;
    // The clipboard belongs to the GUI thread; a box restyled elsewhere is not a copy.
    if (QThread::currentThread() != thread())
        return;
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(item->itemStyle());
    clipboard->commit();
}

void ActionHandler::onPasteImageStyleOrEffects()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !record.project || !record.clipboard)
        return;
    // One row for each paste action: the action, whether it wants the style, whether it wants the
    // effects, and which boxes it aims at. A new action connected to this slot needs a row here,
    // or the slot returns without pasting. The list must stay in scope while entry is in use.
    const QList<PasteEntry> entries = {
        {mPasteImageStyleEffectsToSelectionAction, true, true, Target::Selection},
        {mPasteImageStyleEffectsToSheetAction, true, true, Target::Sheet},
        {mPasteImageStyleEffectsToProjectAction, true, true, Target::Project},
        {mPasteImageEffectsToSelectionAction, false, true, Target::Selection},
        {mPasteImageEffectsToSheetAction, false, true, Target::Sheet},
        {mPasteImageEffectsToProjectAction, false, true, Target::Project},
        {mPasteImageStyleToSelectionAction, true, false, Target::Selection},
        {mPasteImageStyleToSheetAction, true, false, Target::Sheet},
        {mPasteImageStyleToProjectAction, true, false, Target::Project},
        {mPasteImageStyleToAllProjectsAction, true, false, Target::AllProjects},
    };
    const PasteEntry* entry = entryFor(entries, sender());
    if (!entry)
        return;
    // What the entry asks for is cut down to what the clipboard holds: the style-and-effects
    // action, with a style but no effects on the clipboard, pastes the style alone in a plain
    // style step.
    const bool style = entry->style && record.clipboard->hasImageStyle();
    const bool effects = entry->format && record.clipboard->imageEffects().count() > 0;
    if (!style && !effects)
        return;
    if (entry->target == Target::AllProjects)
        sendDetailEvent(eventFor(entry->target));
    const QList<ImageItem*> boxes = targetBoxes<ImageItem>(record, entry->target, mDocumentManager);
    if (entry->target != Target::AllProjects)
        sendDetailEvent(eventFor(entry->target));
    // The event has gone out by now, so a paste that finds no matching box is still counted.
    if (boxes.isEmpty())
        return;
    // Each helper opens a macro of its own; the outer one joins the two into a single undo step.
    if (style && effects) {
        record.project->beginMacro(tr("Image style and effects changed"));
        pasteImageEffects(record, boxes);
        pasteImageStyle(record, boxes);
        record.project->endMacro();
    } else if (effects) {
        pasteImageEffects(record, boxes);
    } else {
        pasteImageStyle(record, boxes);
    }
}

void ActionHandler::pasteImageEffects(const DrawingProjectWidgetInfo& record, const QList<ImageItem*>& boxes)
{
    if (!record.project || !record.clipboard || boxes.isEmpty() || record.clipboard->imageEffects().count() == 0)
        return;
    const ImageEffectContainer effects(record.clipboard->imageEffects());
    record.project->beginMacro(tr("Image effects changed"));
    for (ImageItem* box : boxes)
        box->setImageEffects(effects);
    record.project->endMacro();
}

void ActionHandler::pasteImageStyle(const DrawingProjectWidgetInfo& record, const QList<ImageItem*>& boxes)
{
    if (!record.project || !record.clipboard || boxes.isEmpty() || !record.clipboard->hasImageStyle())
        return;
    record.project->beginMacro(tr("Image style changed"));
    for (ImageItem* box : boxes) {
        // createImageStyle is called once per box to give each a style of its own; if it returns
        // null, that box keeps its look.
        if (ItemStyle* style = record.clipboard->createImageStyle())
            box->setItemStyle(style);
    }
    record.project->endMacro();
}

void ActionHandler::onPasteTextStyleOrFormat()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !record.project || !record.clipboard)
        return;
    const QList<PasteEntry> entries = {
        {mPasteTextStyleFormatToSelectionAction, true, true, Target::Selection},
        {mPasteTextStyleFormatToSheetAction, true, true, Target::Sheet},
        {mPasteTextStyleFormatToProjectAction, true, true, Target::Project},
        {mPasteTextFormatToSelectionAction, false, true, Target::Selection},
        {mPasteTextFormatToSheetAction, false, true, Target::Sheet},
        {mPasteTextFormatToProjectAction, false, true, Target::Project},
        {mPasteTextStyleToSelectionAction, true, false, Target::Selection},
        {mPasteTextStyleToSheetAction, true, false, Target::Sheet},
        {mPasteTextStyleToProjectAction, true, false, Target::Project},
        {mPasteTextStyleToAllProjectsAction, true, false, Target::AllProjects},
    };
    const PasteEntry* entry = entryFor(entries, sender());
    if (!entry)
        return;
    // The format is only ever held together with the style.
    const bool held = record.clipboard->hasTextStyle();
    // Both flags hang on the same fact, so with no text style on the clipboard every entry ends at
    // the test below; otherwise the entry alone decides which parts are asked for.
    const bool style = entry->style && held;
    const bool format = entry->format && held;
    if (!style && !format)
        return;
    const QList<TextItem*> boxes = targetBoxes<TextItem>(record, entry->target, mDocumentManager);
    if (boxes.isEmpty())
        return;
    if (style && format) {
        record.project->beginMacro(tr("Text style and format changed"));
        pasteTextStyle(record, boxes);
        pasteTextFormat(record, boxes);
        record.project->endMacro();
    } else if (style) {
        pasteTextStyle(record, boxes);
    } else {
        pasteTextFormat(record, boxes);
    }
}

void ActionHandler::pasteTextStyle(const DrawingProjectWidgetInfo& record, const QList<TextItem*>& boxes)
{
    if (!record.project || !record.clipboard || boxes.isEmpty() || !record.clipboard->hasTextStyle())
        return;
    // Setting a text box's style puts it on the clipboard again: read the pasted look first.
    QList<ItemStyle*> styles;
    // One style is made per box up front, in the order of boxes: with three boxes, three are read
    // before the first setItemStyle can replace the clipboard's content. Created inside the loop
    // below, the second box's style would come from what the first box had just put there.
    for (int i = 0; i < boxes.size(); ++i)
        styles << record.clipboard->createTextStyle();
    record.project->beginMacro(tr("Text style changed"));
    for (int i = 0; i < boxes.size(); ++i) {
        // A null style keeps its place in the list, so the indices of both lists stay aligned and
        // just that box is passed over.
        if (styles.at(i))
            boxes.at(i)->setItemStyle(styles.at(i));
    }
    record.project->endMacro();
}

void ActionHandler::pasteTextFormat(const DrawingProjectWidgetInfo&, const QList<TextItem*>&)
{
}

void ActionHandler::onApplyImageToSameTypes()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !(record.selection.flags & SelectionInfo::SingleImageItem) || !mDocumentManager)
        return;
    const QList<ImageItem*> selected = record.selection.selectedItemsOfType<ImageItem>();
    ImageItem* source = selected.isEmpty() ? nullptr : selected.first();
    if (!source || !source->itemStyle())
        return;
    // Each project goes through its own call and records its own undo step, if it has other image
    // boxes; there is no single step that spans them all.
    const QList<Project*> projects = mDocumentManager->openProjects();
    for (Project* project : projects)
        applyToSameTypes<ImageItem>(project, source, tr("multi Style Change"));
}

void ActionHandler::onApplyTextStyleToSameTypes()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !record.project || !(record.selection.flags & SelectionInfo::SingleTextItem))
        return;
    const QList<TextItem*> selected = record.selection.selectedItemsOfType<TextItem>();
    TextItem* source = selected.isEmpty() ? nullptr : selected.first();
    // A source with type number -1 is refused; otherwise the comparison in applyToSameTypes would
    // match every other text box numbered -1 as well.
    if (!source || source->typeNumber() == -1 || !source->itemStyle())
        return;
    // Limited to the record's own project, whereas the image version goes through all open ones.
    applyToSameTypes<TextItem>(record.project.data(), source, tr("multi Style Change"));
}

QString ActionHandler::replaceEmojii(const QString& text) const
{
    // Works on a copy, as the argument is const; remove then takes out every match, not just the
    // first.
    QString stripped = text;
    // An empty pattern would match everywhere and remove nothing; keep the text as it is.
    if (!mEmojiRegex.pattern().isEmpty())
        stripped.remove(mEmojiRegex);
    return stripped;
}
