/*
 * Builds the Edit menu once, keeps its entries in step with the active project and makes the
 * context menu from the same actions. A refresh takes a record from info(), switches the top-level
 * entries off and turns on what display, selection, editing state and clipboard permit. The stored
 * context position steers the paste target, so it has to be set before the refresh and dropped
 * after the context menu ends. Because both menus share their actions, a command has one enabled
 * state and one slot for both. Some entries exist only in the theme pack edition, and their
 * pointers are null elsewhere.
 */
#include "edit/ActionHandler.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "platform/ExternalApplicationManager.h"
#include "text/SpellChecker.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/ToolBar.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUndoStack>

// The menu has to exist before the connections are made, since aboutToShow is a signal of
// mEditMenu and the clipboard slot refreshes its actions. The watcher is a child of the handler
// and goes with it; the handler itself is a child of the document manager.
ActionHandler::ActionHandler(DocumentManager* manager)
    : QObject(manager)
    , mDocumentManager(manager)
{
    setupEditMenu();
    connect(ApplicationClipboard::instance(), &ApplicationClipboard::clipboardChanged, this,
            &ActionHandler::onClipboardChanged);
    connect(mEditMenu.data(), &QMenu::aboutToShow, this, &ActionHandler::onMenuEditWillShow);

    mExternalWatcher = new QFileSystemWatcher(this);
    connect(mExternalWatcher, &QFileSystemWatcher::fileChanged, this, &ActionHandler::onExternalFileChanged);

    // A build without the pattern pastes text unfiltered.
    QFile pattern(QStringLiteral(":/emoticons/regex.txt"));
    if (pattern.open(QIODevice::ReadOnly)) {
        mEmojiRegex = QRegularExpression(QString::fromUtf8(pattern.readAll()),
                                         QRegularExpression::UseUnicodePropertiesOption);
    }
}

// The menus are not deleted: the menu bar shows the Edit menu until the application ends.
ActionHandler::~ActionHandler()
{
    // The timers of open external edits have no parent.
    for (const QPointer<QTimer>& timer : std::as_const(mExternalTimers))
        delete timer.data();
}

// The menu refresh, the undo state and the context menu all start from this record, so a null
// widget is the one switch that turns them off: updateEditMenu() and standardActionModes() then
// offer nothing, updateUndoRedo() finds no stack and showContextMenu() returns early.
DrawingProjectWidgetInfo ActionHandler::info() const
{
    DrawingProjectWidgetInfo record;
    if (mDocumentManager)
        record.widget = mDocumentManager->drawingProjectWidget(mDocumentManager->activeProject());
    // A project's long operation keeps every command away until it ends.
    if (record.widget && record.widget->isLongRunningProcess())
        record.widget = nullptr;
    // Has to come after the widget is settled, so that a busy project is recorded as one without a
    // workspace.
    record.refresh();
    return record;
}

namespace {

// Adds an action with its text to the menu and connects it; the menu owns it.
template <typename Slot>
QAction* addEntry(QMenu* menu, const QString& text, ActionHandler* handler, Slot slot)
{
    QAction* action = menu->addAction(text);
    // The handler is the receiver, so Qt drops the connection when either the action or the
    // handler is destroyed. Entries such as the external programs can therefore be deleted and
    // made again without leaving connections behind.
    QObject::connect(action, &QAction::triggered, handler, slot);
    return action;
}

// A submenu that lives on its own; added to the menu without giving it away.
QMenu* addOwnMenu(QMenu* menu, const QString& title)
{
    // Created without a parent, and QMenu::addMenu() takes no ownership of a menu passed to it, so
    // deleting the Edit menu would leave this one alive.
    auto* submenu = new Menu(title);
    menu->addMenu(submenu);
    return submenu;
}

// Here the parent menu creates and owns the submenu, in contrast to addOwnMenu(), so the returned
// pointer is valid only as long as the parent lives.
QMenu* addChildMenu(QMenu* menu, const QString& title)
{
    QMenu* submenu = menu->addMenu(title);
    GuiBase::applyNativeStyle(submenu);
    return submenu;
}

} // namespace

// The order of the calls is the order on screen, for the context menu too, since that one walks
// the same list of actions. A new top-level entry needs a matching step in the update methods:
// disableActions() hides whatever it isn't told to keep, so an entry that no update shows again
// stays away.
void ActionHandler::setupEditMenu()
{
    const bool themePackEdition = ApplicationDefault::isThemePackVersion();
    QMenu* menu = new Menu(tr("Edit"));
    mEditMenu = menu;
    GuiBase::applyNativeStyle(menu);

    mGoToDetailsAction = addEntry(menu, tr("Go to Details"), this, &ActionHandler::onGoToDetails);
    menu->addSeparator();
    mAutoCorrectMenu = addChildMenu(menu, tr("Auto Correct"));
    // This submenu only stores the spelling suggestions. showContextMenu() fills it and puts its
    // actions at the top of the context menu, while the submenu itself stays hidden, so
    // contextMenuActionHelper() passes over it.
    mAutoCorrectMenu->menuAction()->setVisible(false);
    mAutoCorrectMenu->menuAction()->setEnabled(false);
    mUndoAction = addEntry(menu, tr("Undo"), this, &ActionHandler::onUndo);
    // A standard key brings the platform's whole list of bindings, so one command can have several
    // shortcuts. The other standard keys below work the same way.
    mUndoAction->setShortcuts(QKeySequence::Undo);
    mRedoAction = addEntry(menu, tr("Redo"), this, &ActionHandler::onRedo);
    mRedoAction->setShortcuts(QKeySequence::Redo);
    menu->addSeparator();
    mCutAction = addEntry(menu, tr("Cut"), this, &ActionHandler::onCutAction);
    mCutAction->setShortcuts(QKeySequence::Cut);
    mCopyAction = addEntry(menu, tr("Copy"), this, &ActionHandler::onCopyAction);
    mCopyAction->setShortcuts(QKeySequence::Copy);
    mPasteAction = addEntry(menu, tr("Paste"), this, &ActionHandler::onPasteAction);
    mPasteAction->setShortcuts(QKeySequence::Paste);
    mDeleteAction = addEntry(menu, tr("Delete"), this, &ActionHandler::onDeleteAction);
    // Either key deletes. A disabled action doesn't answer its shortcut, so the enabled state set
    // by an update matters even while the menu is closed.
    mDeleteAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    mDeleteItemUnderCursorAction
        = addEntry(menu, tr("Delete Item under Cursor"), this, &ActionHandler::onDeleteItemUnderCursorAction);
    menu->addSeparator();
    mSelectAllAction = addEntry(menu, tr("Select All"), this, &ActionHandler::onSelectAll);
    mSelectAllAction->setShortcuts(QKeySequence::SelectAll);
    menu->addSeparator();
    mAddToGlobalClipboardAction
        = addEntry(menu, tr("Add To Global Clipboard"), this, &ActionHandler::onAddToItemClipoard);
    menu->addSeparator();
    // The slot is overloaded, and the template parameter of addEntry() can't pick a version from
    // the bare name. qOverload with an empty list names the one without arguments, which also
    // drops the checked flag that triggered() sends.
    const auto copyAppearance = qOverload<>(&ActionHandler::onCopyItemAppearance);
    mCopyImageStyleAction = addEntry(menu, tr("Copy Image style / effect"), this, copyAppearance);
    mCopyTextStyleAction = addEntry(menu, tr("Copy Text style / format"), this, copyAppearance);
    mPasteImageContentAction = addEntry(menu, tr("Paste Image content"), this, &ActionHandler::onPasteImageContent);
    // Outside this edition the pointers stay null. The helpers show(), setEnabled() and
    // setVisible() test for that, so update code may pass such an entry without asking for the
    // edition; a direct call on the pointer may not.
    if (themePackEdition) {
        mApplyTextStyleToSameTypesAction = addEntry(menu, QStringLiteral("applyTextStyleToSameTypes"), this,
                                                    &ActionHandler::onApplyTextStyleToSameTypes);
        mApplyImageStyleToSameTypesAction = addEntry(menu, QStringLiteral("Apply Image Style To Same Types"), this,
                                                     &ActionHandler::onApplyImageToSameTypes);
    }
    menu->addSeparator();

    const auto pasteImage = &ActionHandler::onPasteImageStyleOrEffects;
    mPasteImageStyleEffectsMenu = addChildMenu(menu, tr("Paste Image style / effects"));
    mPasteImageStyleEffectsMenuAction = mPasteImageStyleEffectsMenu->menuAction();
    // Keep this entry first in its submenu. enablePasteStyles() finds the entry for the selection
    // by position, as the first action, and enables it by a stricter rule than the wider targets
    // after it. The other paste submenus depend on the same order.
    mPasteImageStyleEffectsToSelectionAction
        = addEntry(mPasteImageStyleEffectsMenu, tr("Apply to selection"), this, pasteImage);
    mPasteImageStyleEffectsToSheetAction = addEntry(mPasteImageStyleEffectsMenu, tr("Apply to sheet"), this, pasteImage);
    mPasteImageStyleEffectsToProjectAction
        = addEntry(mPasteImageStyleEffectsMenu, tr("Apply to project"), this, pasteImage);
    mPasteImageEffectsMenu = addChildMenu(menu, tr("Paste Image effects"));
    mPasteImageEffectsMenuAction = mPasteImageEffectsMenu->menuAction();
    mPasteImageEffectsToSelectionAction = addEntry(mPasteImageEffectsMenu, tr("Apply to selection"), this, pasteImage);
    mPasteImageEffectsToSheetAction = addEntry(mPasteImageEffectsMenu, tr("Apply to sheet"), this, pasteImage);
    mPasteImageEffectsToProjectAction = addEntry(mPasteImageEffectsMenu, tr("Apply to project"), this, pasteImage);
    mPasteImageStyleMenu = addChildMenu(menu, tr("Paste Image style"));
    mPasteImageStyleMenuAction = mPasteImageStyleMenu->menuAction();
    mPasteImageStyleToSelectionAction = addEntry(mPasteImageStyleMenu, tr("Apply to selection"), this, pasteImage);
    mPasteImageStyleToSheetAction = addEntry(mPasteImageStyleMenu, tr("Apply to sheet"), this, pasteImage);
    mPasteImageStyleToProjectAction = addEntry(mPasteImageStyleMenu, tr("Apply to project"), this, pasteImage);
    if (themePackEdition) {
        mPasteImageStyleToAllProjectsAction
            = addEntry(mPasteImageStyleMenu, QStringLiteral("Apply to all projects"), this, pasteImage);
    }
    menu->addSeparator();

    const auto pasteText = &ActionHandler::onPasteTextStyleOrFormat;
    mPasteTextStyleFormatMenu = addChildMenu(menu, tr("Paste Text style / format"));
    mPasteTextStyleFormatMenuAction = mPasteTextStyleFormatMenu->menuAction();
    mPasteTextStyleFormatToSelectionAction
        = addEntry(mPasteTextStyleFormatMenu, tr("Apply to selection"), this, pasteText);
    mPasteTextStyleFormatToSheetAction = addEntry(mPasteTextStyleFormatMenu, tr("Apply to sheet"), this, pasteText);
    mPasteTextStyleFormatToProjectAction = addEntry(mPasteTextStyleFormatMenu, tr("Apply to project"), this, pasteText);
    mPasteTextFormatMenu = addChildMenu(menu, tr("Paste Text format"));
    mPasteTextFormatMenuAction = mPasteTextFormatMenu->menuAction();
    mPasteTextFormatToSelectionAction = addEntry(mPasteTextFormatMenu, tr("Apply to selection"), this, pasteText);
    mPasteTextFormatToSheetAction = addEntry(mPasteTextFormatMenu, tr("Apply to sheet"), this, pasteText);
    mPasteTextFormatToProjectAction = addEntry(mPasteTextFormatMenu, tr("Apply to project"), this, pasteText);
    mPasteTextStyleMenu = addChildMenu(menu, tr("Paste Text style"));
    mPasteTextStyleMenuAction = mPasteTextStyleMenu->menuAction();
    mPasteTextStyleToSelectionAction = addEntry(mPasteTextStyleMenu, tr("Apply to selection"), this, pasteText);
    mPasteTextStyleToSheetAction = addEntry(mPasteTextStyleMenu, tr("Apply to sheet"), this, pasteText);
    mPasteTextStyleToProjectAction = addEntry(mPasteTextStyleMenu, tr("Apply to project"), this, pasteText);
    mPasteTextStyleToAllProjectsAction
        = addEntry(mPasteTextStyleMenu, QStringLiteral("Apply to all projects"), this, pasteText);
    // Made in both editions, unlike its image counterpart, and hidden here in the normal one. That
    // lasts: disableActions() touches only the top level, and enablePasteStyles() changes just the
    // enabled state of the entries inside a submenu.
    mPasteTextStyleToAllProjectsAction->setVisible(themePackEdition);
    menu->addSeparator();

    mChangeToEffectModeAction = addEntry(menu, tr("Change to effect mode"), this, &ActionHandler::onShowEffectsAction);
    mShowDetailsAction = addEntry(menu, tr("Show details"), this, &ActionHandler::onShowDetails);
    mReferenceLineFixationAction = menu->addAction(referenceLineFixedText());
    // Flips the stored setting and leaves the entry's text alone. The label catches up when
    // updateEditMenu() next asks referenceLineFixedText().
    connect(mReferenceLineFixationAction.data(), &QAction::triggered, this, [] {
        UserDefault* settings = UserDefault::instance();
        settings->_setReferenceLineFixed(!settings->_referenceLineFixed());
    });
    mEditContentAction = addEntry(menu, tr("Edit Content"), this, &ActionHandler::onChangeToEditMode);

    mAdjustContentMenu = addOwnMenu(menu, tr("Adjust Content"));
    mAdjustContentMenuAction = mAdjustContentMenu->menuAction();
    // Leads to the same slot as the top-level Edit Content entry. updateItemEntries() offers one
    // or the other: this one when only images or stickers are selected, the top-level one for the
    // remaining cases.
    mEditImageContentAction
        = addEntry(mAdjustContentMenu, tr("Edit Image Content"), this, &ActionHandler::onChangeToEditMode);
    mFitImageToFrameAction
        = addEntry(mAdjustContentMenu, tr("Fit Image to Frame"), this, &ActionHandler::onFitImageToFrame);
    mFitImageToFrameAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    mFitFrameToImageAction
        = addEntry(mAdjustContentMenu, tr("Fit Frame to Image"), this, &ActionHandler::onFitFrameToImage);
    mFitFrameToImageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    mAdjustContentMenu->addSeparator();
    mFlipHorizontallyAction
        = addEntry(mAdjustContentMenu, tr("Flip Image Horizontally"), this, &ActionHandler::onImageFlipHorizontally);
    mFlipVerticallyAction
        = addEntry(mAdjustContentMenu, tr("Flip Image Vertically"), this, &ActionHandler::onImageFlipVertically);
    mRotate90Action = addEntry(mAdjustContentMenu, tr("Image rotate 90"), this, &ActionHandler::onImageRotate90Degrees);

    mClearContentAction = addEntry(menu, tr("Clear content"), this, &ActionHandler::onClearContents);
    mClearContentAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));

    const auto deleteBackground = &ActionHandler::onDeleteBackground;
    // Delete, effect and layout each come in two forms: a submenu for double, left and right page,
    // and a single entry after it. enableBackgroundActions() offers one form at a time, depending
    // on the edition and on whether the product's sheets have a single page.
    mDeleteBackgroundMenu = addOwnMenu(menu, tr("Delete this Background"));
    mDeleteBackgroundMenuAction = mDeleteBackgroundMenu->menuAction();
    mDeleteBackgroundDoubleAction = addEntry(mDeleteBackgroundMenu, tr("This Double page"), this, deleteBackground);
    mDeleteBackgroundLeftAction = addEntry(mDeleteBackgroundMenu, tr("This Left page"), this, deleteBackground);
    mDeleteBackgroundRightAction = addEntry(mDeleteBackgroundMenu, tr("This Right page"), this, deleteBackground);
    mDeleteBackgroundAction = addEntry(menu, tr("Delete this Background"), this, deleteBackground);

    const auto backgroundEffect = qOverload<>(&ActionHandler::onDefineBackgroundEffect);
    mBackgroundEffectMenu = addOwnMenu(menu, tr("Define Background Effects"));
    mBackgroundEffectMenuAction = mBackgroundEffectMenu->menuAction();
    mBackgroundEffectDoubleAction = addEntry(mBackgroundEffectMenu, tr("This Double page"), this, backgroundEffect);
    mBackgroundEffectLeftAction = addEntry(mBackgroundEffectMenu, tr("This Left page"), this, backgroundEffect);
    mBackgroundEffectRightAction = addEntry(mBackgroundEffectMenu, tr("This Right page"), this, backgroundEffect);
    mBackgroundEffectAction = addEntry(menu, tr("Define Background Effect"), this, backgroundEffect);

    const auto layoutApply = qOverload<>(&ActionHandler::onLayoutApply);
    mApplyLayoutMenu = addOwnMenu(menu, tr("Apply Layout"));
    mApplyLayoutMenuAction = mApplyLayoutMenu->menuAction();
    mApplyLayoutDoubleAction = addEntry(mApplyLayoutMenu, tr("on all Double pages"), this, layoutApply);
    mApplyLayoutLeftAction = addEntry(mApplyLayoutMenu, tr("on all Left pages"), this, layoutApply);
    mApplyLayoutRightAction = addEntry(mApplyLayoutMenu, tr("on all Right pages"), this, layoutApply);
    mApplyLayoutAction = addEntry(menu, tr("Apply Layout"), this, layoutApply);

    if (themePackEdition) {
        mThemePackBackgroundMenu = addOwnMenu(menu, QStringLiteral("ThemePack Background Changes"));
        mThemePackBackgroundMenuAction = mThemePackBackgroundMenu->menuAction();
        mChangeBackgroundModeAction = addEntry(mThemePackBackgroundMenu, QStringLiteral("Change Backgound Mode"), this,
                                               &ActionHandler::onChangeBackgroundMode);
        mPasteBackgroundToProjectAction = addEntry(mThemePackBackgroundMenu, QStringLiteral("Apply to Project"), this,
                                                   &ActionHandler::onPasteBackground);
        mPasteBackgroundToAllProjectsAction = addEntry(mThemePackBackgroundMenu,
                                                       QStringLiteral("Apply to all Projects"), this,
                                                       &ActionHandler::onPasteBackground);
    }
    menu->addSeparator();

    const auto zValue = &ActionHandler::onChangeItemZValue;
    mArrangeMenu = addChildMenu(menu, tr("Arrange"));
    mArrangeMenuAction = mArrangeMenu->menuAction();
    mBringToFrontAction = addEntry(mArrangeMenu, tr("Bring to Front"), this, zValue);
    mBringToFrontAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    mSendToBackAction = addEntry(mArrangeMenu, tr("Send to Back"), this, zValue);
    mSendToBackAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    mBringForwardAction = addEntry(mArrangeMenu, tr("Bring Forward"), this, zValue);
    mBringForwardAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F));
    mSendBackwardAction = addEntry(mArrangeMenu, tr("Send Backward"), this, zValue);
    mSendBackwardAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_B));
    // One key for both: at most one of the two is enabled at a time.
    mGroupAction = addEntry(menu, tr("Group", "in context of to group something"), this, &ActionHandler::onGroupItems);
    mGroupAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    mUngroupAction
        = addEntry(menu, tr("Ungroup", "in context of to group something"), this, &ActionHandler::onUnGroupItems);
    mUngroupAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    menu->addSeparator();

    mAddTextBoxAction = addEntry(menu, tr("Add TextBox"), this, &ActionHandler::onAddTextItem);
    mAddTextBoxAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mAddImageBoxAction = addEntry(menu, tr("Add ImageBox"), this, &ActionHandler::onAddImageItem);
    mAddImageBoxAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mAddEmbossingBoxAction = addEntry(menu, tr("Add EmbossingBox"), this, &ActionHandler::onAddEmbossingTextItem);
    mAddLineBoxAction = addEntry(menu, tr("Add LineBox"), this, &ActionHandler::onAddLineItem);
    mAddLineBoxAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    menu->addSeparator();

    mAddSheetMenu = addChildMenu(menu, tr("Add sheet"));
    mAddSheetMenuAction = mAddSheetMenu->menuAction();
    // The texts are placeholders until updateAddSheetEntries() fills in page count, data and
    // enabled state. The loop bound sets the largest step, because an entry stands for twice as
    // many sheets as the one before: 1, 2, 4, 8 and 16.
    for (int i = 0; i < 5; ++i)
        mAddSheetActions << addEntry(mAddSheetMenu, tr("%1 pages"), this, qOverload<>(&ActionHandler::onAddSheet));
    menu->addSeparator();

    // Its entries are made for the selected image box at each update.
    mOpenExternalMenu = addChildMenu(menu, tr("Open external with..."));
    mOpenExternalMenuAction = mOpenExternalMenu->menuAction();
    mResetImageAction = addEntry(menu, tr("Reset to original Image"), this, &ActionHandler::onResetImage);

    // Puts the top level into the state from which updateEditMenu() starts; entries inside the
    // submenus keep the state they were made with.
    disableActions(menu);
}

// The label names what a click will do, not the present state: while the lines are fixed it ends
// in "off", while they are free in "on".
QString ActionHandler::referenceLineFixedText() const
{
    const bool fixed = UserDefault::instance()->_referenceLineFixed();
    return tr("Fixation for Reference Line %1").arg(fixed ? tr("off") : tr("on"));
}

// Resets the top level of a menu before an update. Two groups are spared in part. The listed
// submenu actions stay enabled, because several of them are later only made visible and would
// otherwise come up grey. The standard edit commands stay visible and merely go grey. Entries
// inside submenus aren't visited, so update code has to set those both ways, on and off.
void ActionHandler::disableActions(QMenu* menu)
{
    if (!menu)
        return;
    QList<QAction*> keptEnabled = {mPasteImageStyleEffectsMenuAction, mPasteImageEffectsMenuAction,
                                   mPasteImageStyleMenuAction,        mArrangeMenuAction,
                                   mDeleteBackgroundMenuAction,       mBackgroundEffectMenuAction,
                                   mApplyLayoutMenuAction};
    if (ApplicationDefault::isThemePackVersion())
        keptEnabled << mThemePackBackgroundMenuAction;
    const QList<QAction*> keptVisible = {mUndoAction,  mRedoAction,   mCutAction,      mCopyAction,
                                         mPasteAction, mDeleteAction, mSelectAllAction};
    const QList<QAction*> entries = menu->actions();
    for (QAction* entry : entries) {
        if (!keptEnabled.contains(entry))
            entry->setEnabled(false);
        if (!keptVisible.contains(entry))
            entry->setVisible(false);
    }
}

// The menu entries arrive here without an argument. What tells them apart is the sheet count that
// updateAddSheetEntries() stores as each action's data.
void ActionHandler::onAddSheet()
{
    onAddSheet(-1);
}

// Looks in two places for the text box being edited. The scene of the active project is asked
// first for its edited item; if that gives no text box, the focus item of the focused graphics
// view is tried. The second way also works before the document manager is initialized, or for a
// view outside the project workspace. Null means that no text is being edited.
TextItemGraphics* ActionHandler::editedTextItemGraphics()
{
    if (DocumentManager::isInitialized()) {
        DocumentManager* manager = DocumentManager::instance();
        DrawingProjectWidget* workspace = manager->drawingProjectWidget(manager->activeProject());
        GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
        if (auto* text = qobject_cast<TextItemGraphics*>(scene ? scene->editItemGraphics() : nullptr))
            return text;
    }
    auto* view = qobject_cast<QGraphicsView*>(QApplication::focusWidget());
    QGraphicsItem* focus = view && view->scene() ? view->scene()->focusItem() : nullptr;
    // The focus lies on the inner content, not on the text box itself, so the box is reached
    // through owner() at the end. toGraphicsObject() is null for items that aren't QObjects, and
    // the cast passes that null on.
    auto* content = focus ? qobject_cast<TextItemContentGraphics*>(focus->toGraphicsObject()) : nullptr;
    // Text that can be selected but not changed doesn't count as being edited.
    if (!content || !(content->textInteractionFlags() & Qt::TextEditable))
        return nullptr;
    return content->owner();
}

// ---- Menu state ----

namespace {

void show(QAction* action, bool visible, bool enabled)
{
    if (!action)
        return;
    action->setVisible(visible);
    action->setEnabled(enabled);
}

void setEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

void setVisible(QAction* action, bool visible)
{
    if (action)
        action->setVisible(visible);
}

// True when at least one of the given bits is set, not only when all are. A combined mask
// therefore means "either": with HasText and HasHtml joined, a clipboard that holds just one of
// them passes.
bool hasFlag(unsigned flags, unsigned flag)
{
    return (flags & flag) != 0;
}

bool isClass(const QObject* object, const char* name)
{
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

// The topmost sheet view under the scene position, of a sheet of the scene's project.
SheetGraphics* sheetGraphicsAt(GraphicsScene* scene, const QPointF& scenePos)
{
    if (!scene)
        return nullptr;
    // Descending order puts the topmost item first, so the first match found below is the sheet
    // the user sees at that point.
    const QList<QGraphicsItem*> hits = scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* hit : hits) {
        // A hit is often an item lying on a sheet, so its chain of parents is climbed until a
        // sheet view turns up. A view that fails the test doesn't end the search: its parents and
        // then the lower hits still get their turn.
        for (QGraphicsItem* walk = hit; walk; walk = walk->parentItem()) {
            // Sheet kinds have views of their own item types: only a cast by class finds them all.
            auto* view = qobject_cast<SheetGraphics*>(walk->toGraphicsObject());
            Sheet* sheet = view ? view->sheet() : nullptr;
            if (sheet && walk->isVisible() && sheet->project() == scene->project())
                return view;
        }
    }
    return nullptr;
}

// True only for a background that exists and is filled. A null sheet or a position without a
// background item gives false, so callers needn't test the sheet first.
bool contentAt(const Sheet* sheet, DataTypes::BackgroundPosition position)
{
    const BackgroundImageItem* background = sheet ? sheet->backgroundItem(position) : nullptr;
    return background && background->hasContent();
}

// Weaker than contentAt(): an empty background item is enough. Layout entries use this test, since
// a layout can go on a page that has a background position but no picture yet.
bool existsAt(const Sheet* sheet, DataTypes::BackgroundPosition position)
{
    return sheet && sheet->backgroundItem(position);
}

} // namespace

// Hides separators that would stand at the top or directly after another one. For hidden A,
// separator, visible B, separator, visible C, the first separator is hidden because nothing
// visible came before it, and the second is shown because of B. It relies on final visibilities,
// so it has to run after the entries are set.
void ActionHandler::enableSeparators(QMenu* menu)
{
    if (!menu)
        return;
    bool seenVisible = false;
    const QList<QAction*> entries = menu->actions();
    for (QAction* entry : entries) {
        if (entry->isSeparator()) {
            entry->setVisible(seenVisible);
            // Starts a new section: the next separator needs a visible entry of its own before it.
            seenVisible = false;
        } else if (entry->isVisible()) {
            seenVisible = true;
        }
    }
}

// Works from "all off" to "what is allowed": after disableActions() the steps below mostly turn
// entries on, so a case that no branch handles leaves its entries hidden or grey. Without a
// workspace or project just the reset, the undo state and the separators are done.
void ActionHandler::updateEditMenu()
{
    disableActions(mEditMenu);
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    // One refresh serves the whole update.
    updateUndoRedo(record);
    if (record.widget && project) {
        const unsigned selection = record.selection.flags;
        const unsigned display = record.display.flags;
        const bool autoLayout = project->autoLayoutActive();

        // Without a context position, the paste and add commands aren't held back here. During a
        // context menu there has to be a sheet under the click, because the new item would be
        // placed there.
        const bool pasteTarget = !mHasContextPos || currentPasteSheet(record);
        const StandardActionModes modes = standardActionModes(record);
        // The standard commands get only their enabled state, since disableActions() leaves them
        // visible.
        setEnabled(mCutAction, modes.cutMode != 0);
        setEnabled(mCopyAction, modes.copyMode != 0);
        setEnabled(mPasteAction, modes.pasteMode != 0 && pasteTarget);
        setEnabled(mDeleteAction, modes.deleteMode != 0);
        setEnabled(mSelectAllAction, modes.selectAllMode != 0);
        show(mAddToGlobalClipboardAction, modes.addToClipboardMode != 0 && !autoLayout, modes.addToClipboardMode != 0);

        if (!hasFlag(display, DisplayInfo::EffectDisplay) && !autoLayout) {
            // Visibility follows from the kind of sheet, the enabled state from the click: a right
            // click beside the sheets shows the add entries in grey instead of dropping them.
            const bool acceptsItems = hasFlag(selection, SelectionInfo::SheetAcceptsItems);
            show(mAddTextBoxAction, acceptsItems, pasteTarget);
            show(mAddImageBoxAction, acceptsItems, pasteTarget);
            show(mAddLineBoxAction, acceptsItems, pasteTarget);
            show(mAddEmbossingBoxAction, hasFlag(selection, SelectionInfo::MaterialCoverShown), pasteTarget);
            if (!hasFlag(selection, SelectionInfo::ProjectSelected))
                show(mShowDetailsAction, true, true);
        }

        const bool overview = hasFlag(display, DisplayInfo::OverviewDisplay);
        const bool sheetDisplay = hasFlag(display, DisplayInfo::SheetDisplay);
        const bool itemsSelected = hasFlag(selection, SelectionInfo::ItemsSelected);
        // With no item selected in the sheet display, the commands are those of the overview, for
        // sheets and their backgrounds. As soon as items are selected there, updateItemEntries()
        // takes over, and the background and add-sheet entries stay hidden.
        if (overview || (sheetDisplay && !itemsSelected)) {
            if (hasFlag(selection, SelectionInfo::SheetsSelected))
                enableBackgroundActions(record);
            if (!hasFlag(selection, SelectionInfo::FixedSheetOrder))
                updateAddSheetEntries(record);
            enablePasteStyles(record);
        } else if (sheetDisplay) {
            updateItemEntries(record);
        }

        if (overview) {
            // Asking for plain QObject gives the selected objects without regard to their kind, so
            // the test on the first one tells whether the selection begins with a sheet.
            const QList<QObject*> first = record.selection.objectsOfType<QObject>();
            if (!first.isEmpty() && qobject_cast<Sheet*>(first.first())) {
                show(mGoToDetailsAction, true, true);
                if (autoLayout) {
                    // With auto layout the overview can remove single boxes, but only when an
                    // image or text box is in the selection.
                    const bool box = !record.selection.objectsOfType<Item>(QStringLiteral("ImageItem")).isEmpty()
                                     || !record.selection.objectsOfType<Item>(QStringLiteral("TextItem")).isEmpty();
                    show(mDeleteItemUnderCursorAction, box, box);
                }
            }
        } else if (sheetDisplay && mReferenceLineFixationAction) {
            // The text is read again here, because the toggle changes the setting without touching
            // the label.
            mReferenceLineFixationAction->setText(referenceLineFixedText());
            show(mReferenceLineFixationAction, true, true);
        }
    }
    // Comes last, because the separators depend on which entries ended up visible.
    enableSeparators(mEditMenu);
}

// Sets the entries for selected boxes in the sheet display. Images are tested before texts, so a
// mixed selection gets the image entries, with those meant for one box hidden by the single-item
// flags. The paste menus for styles follow in enablePasteStyles(), which offers none for such a
// mix.
void ActionHandler::updateItemEntries(const DrawingProjectWidgetInfo& record)
{
    const unsigned selection = record.selection.flags;
    const unsigned editing = record.editing.flags;
    const bool autoLayout = record.project && record.project->autoLayoutActive();
    const bool themePackEdition = ApplicationDefault::isThemePackVersion();
    const bool single = hasFlag(selection, SelectionInfo::SingleSelection);
    const bool hasContent = hasFlag(selection, SelectionInfo::SingleItemHasContent);
    const bool images = hasFlag(selection, SelectionInfo::HasImageItems);
    const bool texts = hasFlag(selection, SelectionInfo::HasTextItems);
    const bool singleImage = hasFlag(selection, SelectionInfo::SingleImageItem);
    const bool singleText = hasFlag(selection, SelectionInfo::SingleTextItem);
    const unsigned clipboard = record.clipboard ? record.clipboard->contentFlags() : 0;

    if (images) {
        show(mCopyImageStyleAction, singleImage, singleImage);
        const bool rawImage = hasFlag(clipboard, ApplicationClipboard::SingleRawImage);
        show(mPasteImageContentAction, rawImage, rawImage);
        // The submenu is rebuilt only for one image box with content; otherwise it stays hidden
        // with its old entries.
        if (hasContent && singleImage)
            updateExternalEditorEntries(record);
        if (themePackEdition)
            show(mApplyImageStyleToSameTypesAction, singleImage, singleImage);
    } else if (texts) {
        show(mCopyTextStyleAction, singleText, singleText);
        if (themePackEdition) {
            const QList<TextItem*> boxes = record.selection.objectsOfType<TextItem>(QStringLiteral("TextItem"));
            // Visible for any text selection in this edition, but enabled only for a single text
            // box whose typeNumber isn't -1.
            setVisible(mApplyTextStyleToSameTypesAction, true);
            setEnabled(mApplyTextStyleToSameTypesAction,
                       singleText && !boxes.isEmpty() && boxes.first()->property("typeNumber").toInt() != -1);
        }
    }
    enablePasteStyles(record);

    if (mArrangeMenuAction)
        mArrangeMenuAction->setVisible(true);
    // disableActions() doesn't reach into this submenu, so its entries are set on each pass;
    // otherwise they would keep the state of an earlier selection.
    for (QAction* arrange : {mBringToFrontAction.data(), mSendToBackAction.data(), mBringForwardAction.data(),
                             mSendBackwardAction.data()})
        setEnabled(arrange, hasFlag(selection, SelectionInfo::ItemsSelected));

    // Stickers share this submenu with images but not all of its entries: editing and fitting ask
    // for image boxes, flipping also accepts stickers with content. A selection of filled stickers
    // alone thus sees the two flip entries here, and the edit and fit entries are hidden.
    if (hasFlag(selection, SelectionInfo::OnlyImageOrStickerItems)) {
        show(mAdjustContentMenuAction, true, true);
        show(mEditImageContentAction, single && images && !hasFlag(editing, EditingInfo::Editing), hasContent && images);
        const bool withContent = hasFlag(selection, SelectionInfo::ImageWithContent);
        show(mFitImageToFrameAction, images, withContent);
        show(mFitFrameToImageAction, images, withContent);
        const bool flippable = hasFlag(selection, SelectionInfo::ImageOrStickerWithContent);
        show(mFlipHorizontallyAction, flippable, flippable);
        show(mFlipVerticallyAction, flippable, flippable);
    } else if (mEditContentAction) {
        // Hidden while an item is already being edited. The entry is reused for different kinds of
        // boxes, so text and enabled state are set together: a text box decides for itself whether
        // it can be edited, other kinds show the general label in grey.
        const bool visible = single && !hasFlag(editing, EditingInfo::Editing);
        mEditContentAction->setVisible(visible);
        if (visible && texts) {
            mEditContentAction->setText(tr("Edit Text Content"));
            Item* item = record.selection.singleSelectItem();
            mEditContentAction->setEnabled(item && item->canSwitchToEditMode());
        } else if (visible) {
            mEditContentAction->setText(tr("Edit Content"));
            mEditContentAction->setEnabled(false);
        }
    }

    // For one box with content the entry needs an image or text box. Otherwise it is enabled for a
    // multiple selection, without looking at what the boxes hold.
    show(mClearContentAction, !autoLayout,
         hasContent ? (images || texts) : hasFlag(selection, SelectionInfo::MultiSelection));
    show(mChangeToEffectModeAction, singleImage, hasContent);
    // Grouping asks for a multiple selection and ungrouping for a single one that is a group,
    // which keeps the shortcut they share unambiguous.
    show(mGroupAction, !autoLayout, hasFlag(selection, SelectionInfo::MultiSelection));
    show(mUngroupAction, !autoLayout, single && hasFlag(selection, SelectionInfo::HasItemGroups));
}

// Prepares the five steps for adding sheets. With 2 pages per sheet and 26 pages in the project,
// the entries read 2, 4, 8, 16 and 32 pages, and the product is asked whether 28, 30, 34, 42 and
// 58 pages are valid. A step the product refuses stays in the list in grey.
void ActionHandler::updateAddSheetEntries(const DrawingProjectWidgetInfo& record)
{
    show(mAddSheetMenuAction, true, true);
    Project* project = record.project.data();
    Product* product = project ? project->product() : nullptr;
    if (!product)
        return;
    const int pagesPerSheet = product->pagesPerSheet();
    const int pages = Project::pageCount(project->sheets());
    for (int i = 0; i < mAddSheetActions.size(); ++i) {
        QAction* entry = mAddSheetActions.at(i);
        if (!entry)
            continue;
        // Doubles with the position in the list, so the order of mAddSheetActions matters.
        const int sheets = 1 << i;
        const int added = pagesPerSheet * sheets;
        entry->setText(tr("%1 pages").arg(added));
        // The data holds sheets, while the text shows pages. With 2 pages per sheet the third
        // entry reads 8 pages and carries 4.
        entry->setData(sheets);
        entry->setEnabled(product->isPageCountValid(pages + added, false));
    }
}

// Rebuilds the list of programs for the selected image box, because it depends on the format of
// that image. Anything other than a single image box leaves the submenu as it is, hidden by the
// reset.
void ActionHandler::updateExternalEditorEntries(const DrawingProjectWidgetInfo& record)
{
    auto* image = qobject_cast<ImageItem*>(record.selection.singleSelectItem());
    if (!image || !mOpenExternalMenu)
        return;
    const QList<ExternalApplication> applications
        = ExternalApplicationManager::instance()->applicationsForExtension(image->imageFormat());
    show(mOpenExternalMenuAction, true, true);
    // Offered only when the box holds externally edited content, since otherwise there is nothing
    // to go back to.
    show(mResetImageAction, image->hasExternalContent(), image->hasExternalContent());

    // The old entries go with the menu's clear(); their guards read null afterwards.
    mOpenExternalMenu->clear();
    for (const ExternalApplication& application : applications) {
        QAction* entry = mOpenExternalMenu->addAction(application.icon, application.name);
        // The program entries share one slot, so each carries its own program as data.
        entry->setData(QVariant::fromValue(application));
        connect(entry, &QAction::triggered, this, &ActionHandler::onOpenExternalClicked);
    }
    if (!applications.isEmpty())
        mOpenExternalMenu->addSeparator();
    // Made again on each pass, because clear() above deleted the former action along with the
    // program entries. The same holds for the entry that removes the user's programs.
    mDefineOwnProgramAction = addEntry(mOpenExternalMenu.data(), tr("Define Own Program..."), this,
                                       &ActionHandler::onAddOwnExternalProgramClicked);
    mRemoveOwnProgramsAction = addEntry(mOpenExternalMenu.data(), tr("Remove Own Programs"), this,
                                        &ActionHandler::onRemoveOwnExternalProgramsClicked);
    mRemoveOwnProgramsAction->setEnabled(!UserDefault::externalApplications().isEmpty());
}

// Works out which standard commands are possible and on what they act: 1 stands for sheets in the
// overview, 2 for items on a sheet, 3 for the text being edited. updateEditMenu() only asks
// whether a mode differs from 0. Without a workspace or project the modes are returned as
// constructed.
ActionHandler::StandardActionModes ActionHandler::standardActionModes(const DrawingProjectWidgetInfo& record) const
{
    StandardActionModes modes;
    Project* project = record.project.data();
    if (!record.widget || !project)
        return modes;
    const unsigned selection = record.selection.flags;
    const unsigned clipboard = record.clipboard ? record.clipboard->contentFlags() : 0;
    Product* product = project->product();
    int context = 0;
    if (hasFlag(record.display.flags, DisplayInfo::OverviewDisplay)) {
        const int pages = Project::pageCount(project->sheets());
        if (hasFlag(selection, SelectionInfo::CanRemoveSheets))
            modes.cutMode = 1;
        // A selected sheet may be deleted only while the project is above the product's minimum.
        // With a minimum of 26 pages, a project of 26 keeps its sheets and one of 28 may lose
        // some. The theme pack edition lifts this limit just below.
        const bool sheetSelected = !record.selection.objectsOfType<Sheet>().isEmpty();
        if (product && product->pageCountMin() < pages && sheetSelected)
            modes.deleteMode = 1;
        if (ApplicationDefault::isThemePackVersion())
            modes.deleteMode = 1;
        if (hasFlag(selection, SelectionInfo::CanMoveSheets))
            modes.copyMode = 1;
        // Sheets fit only into a project of the same product, and the total has to be a page count
        // the product allows. With 26 pages here and 4 on the clipboard, 30 is checked.
        if (hasFlag(clipboard, ApplicationClipboard::HasSheets) && product && record.clipboard
            && record.clipboard->clipboardData().productId == product->productId()
            && product->isPageCountValid(record.clipboard->clipboardData().pageCount + pages, false))
            modes.pasteMode = 1;
        context = 1;
    } else if (hasFlag(record.display.flags, DisplayInfo::SheetDisplay)) {
        // Text editing is settled completely here and returns at once. Without that return, items
        // on the clipboard would turn the paste mode into 2 below, and select all would mean the
        // items on the sheet instead of the text.
        if (hasFlag(record.editing.flags, EditingInfo::EditingText)) {
            if (hasFlag(record.editing.flags, EditingInfo::TextHasSelection))
                modes.cutMode = modes.copyMode = modes.deleteMode = 3;
            if (hasFlag(clipboard, ApplicationClipboard::HasText | ApplicationClipboard::HasHtml))
                modes.pasteMode = 3;
            modes.selectAllMode = 3;
            return modes;
        }
        // One spine text in the selection is enough to block cut, copy and delete for the whole
        // selection.
        if (hasFlag(selection, SelectionInfo::ItemsSelected)
            && record.selection.objectsOfType<Item>(QStringLiteral("SpineTextItem")).isEmpty()) {
            modes.cutMode = modes.copyMode = modes.deleteMode = 2;
            Item* single = record.selection.singleSelectItem();
            if (hasFlag(selection, SelectionInfo::SingleSelection) && single && single->hasContent())
                modes.addToClipboardMode = 2;
        }
        context = 2;
    } else {
        return modes;
    }
    // Select all follows the display: 1 takes the sheets of the overview, 2 the items of a sheet.
    modes.selectAllMode = context;

    // Items on the clipboard take precedence over sheets: in the overview this can replace paste
    // mode 1 by 2. The flag can't be set without a clipboard, because the flags read 0 then, so
    // the clipboard may be used here without a null test.
    if (hasFlag(clipboard, ApplicationClipboard::HasItems)) {
        if (Sheet* target = currentPasteSheet(record)) {
            // A material cover accepts the clipboard only when that holds nothing but embossing
            // texts.
            if (!qobject_cast<MaterialCoverSheet*>(target) || record.clipboard->clipboardData().embossingTextItemsOnly)
                modes.pasteMode = 2;
        }
    }
    return modes;
}

// Finds the sheet that would receive pasted items, or null. A context position counts before
// anything else; without one it is the current sheet in the sheet display, or the single selected
// sheet in the overview. Both output arguments may be null, and they are reset first, so they hold
// defined values on every way out.
Sheet* ActionHandler::currentPasteSheet(const DrawingProjectWidgetInfo& record, bool* atPosition,
                                        QPointF* position) const
{
    if (atPosition)
        *atPosition = false;
    if (position)
        *position = QPointF();
    // A right click beside the sheets returns null and does not fall back to the current sheet:
    // nothing should land where the user didn't click.
    if (mHasContextPos) {
        SheetGraphics* view = sheetGraphicsAt(record.scene.data(), mContextPos);
        if (!view)
            return nullptr;
        if (atPosition)
            *atPosition = true;
        // Scene coordinates are turned into those of the sheet view. This is filled only together
        // with atPosition, so a caller can tell a real point from the reset value.
        if (position)
            *position = view->mapFromScene(mContextPos);
        return view->sheet();
    }
    if (hasFlag(record.display.flags, DisplayInfo::SheetDisplay))
        return record.project ? record.project->currentSheet() : nullptr;
    if (hasFlag(record.selection.flags, SelectionInfo::SingleSheet))
        return record.selection.singleSelectSheet();
    return nullptr;
}

// Sets the delete, effect and layout entries for backgrounds. Products with one page per sheet use
// the plain entries and return early; the rest, and the theme pack edition in any case, use the
// submenus with double, left and right page. Delete also works on several sheets, effect and
// layout need exactly one.
void ActionHandler::enableBackgroundActions(const DrawingProjectWidgetInfo& record)
{
    Project* project = record.project.data();
    Product* product = project ? project->product() : nullptr;
    const unsigned selection = record.selection.flags;
    const bool singleSheet = hasFlag(selection, SelectionInfo::SingleSheet);
    Sheet* sheet = singleSheet ? record.selection.singleSelectSheet() : nullptr;
    const bool autoLayout = project && project->autoLayoutActive();

    if (product && product->isSinglePageSheetProduct() && !ApplicationDefault::isThemePackVersion()) {
        show(mDeleteBackgroundAction, true,
             singleSheet ? contentAt(sheet, DataTypes::FullPage) : hasFlag(selection, SelectionInfo::SheetsSelected));
        show(mBackgroundEffectAction, true, singleSheet);
        show(mApplyLayoutAction, true, singleSheet);
        return;
    }
    // Setting the visibility is enough, because disableActions() keeps these submenu actions
    // enabled.
    setVisible(mDeleteBackgroundMenuAction, true);
    setVisible(mBackgroundEffectMenuAction, true);
    setVisible(mApplyLayoutMenuAction, !autoLayout);
    if (ApplicationDefault::isThemePackVersion())
        setVisible(mThemePackBackgroundMenuAction, true);

    // Double, left, right for delete and effect; the same for the layout entries.
    bool remove[3] = {false, false, false};
    bool effect[3] = {false, false, false};
    bool layout[3] = {false, false, false};
    if (singleSheet) {
        if (sheet && qobject_cast<BookEndLeafSheet*>(sheet)) {
            // An end leaf at the front carries its picture as a full-page background, yet the user
            // sees a right page. So the full-page position is checked and index 2, the right
            // entry, is enabled; the last page mirrors this with index 1.
            if (sheet->type() == Sheet::FirstPage) {
                remove[2] = effect[2] = contentAt(sheet, DataTypes::FullPage);
                layout[2] = true;
            } else if (sheet->type() == Sheet::LastPage) {
                remove[1] = effect[1] = contentAt(sheet, DataTypes::FullPage);
                layout[1] = true;
            }
        } else if (sheet && !qobject_cast<MaterialCoverSheet*>(sheet)) {
            const DataTypes::BackgroundPosition positions[3]
                = {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage};
            for (int i = 0; i < 3; ++i) {
                // Delete and effect need a picture, a layout only needs the position to exist. An
                // empty left page thus enables the left layout entry but neither of the other two.
                remove[i] = effect[i] = contentAt(sheet, positions[i]);
                layout[i] = existsAt(sheet, positions[i]);
            }
        }
    } else {
        // For several sheets the contents aren't inspected: delete is offered for each position,
        // and effect and layout stay off.
        remove[0] = remove[1] = remove[2] = true;
    }
    QAction* removeEntries[3] = {mDeleteBackgroundDoubleAction, mDeleteBackgroundLeftAction, mDeleteBackgroundRightAction};
    QAction* effectEntries[3] = {mBackgroundEffectDoubleAction, mBackgroundEffectLeftAction, mBackgroundEffectRightAction};
    QAction* layoutEntries[3] = {mApplyLayoutDoubleAction, mApplyLayoutLeftAction, mApplyLayoutRightAction};
    // Both values are written, true and false, because these entries lie in submenus and still
    // have the state of the last update.
    for (int i = 0; i < 3; ++i) {
        setEnabled(removeEntries[i], remove[i]);
        setEnabled(effectEntries[i], effect[i]);
        setEnabled(layoutEntries[i], layout[i]);
    }
}

// Offers the paste submenus by what the clipboard holds and what is selected. An image selection
// gets only the image menus and a text selection only the text menus. With both kinds selected
// neither block runs and the menus stay hidden; with neither, both blocks run, so a style can
// still go to a sheet or project.
void ActionHandler::enablePasteStyles(const DrawingProjectWidgetInfo& record)
{
    const unsigned selection = record.selection.flags;
    const unsigned clipboard = record.clipboard ? record.clipboard->contentFlags() : 0;
    const bool images = hasFlag(selection, SelectionInfo::HasImageItems);
    const bool texts = hasFlag(selection, SelectionInfo::HasTextItems);

    // The submenu's menu action, then its entries: selection first, the wider targets after.
    const auto fill = [](QAction* menuAction, bool visible, bool condition, bool toSelection,
                         const QList<QAction*>& wider) {
        show(menuAction, visible, condition);
        if (menuAction && menuAction->menu()) {
            const QList<QAction*> entries = menuAction->menu()->actions();
            // Pasting onto the selection needs fitting boxes besides the right clipboard content.
            // The wider targets below don't depend on a selected box.
            if (!entries.isEmpty())
                entries.first()->setEnabled(condition && toSelection);
        }
        for (QAction* entry : wider)
            setEnabled(entry, condition);
    };

    if (!texts) {
        const bool style = hasFlag(clipboard, ApplicationClipboard::HasImageStyle);
        const bool effects = hasFlag(clipboard, ApplicationClipboard::HasImageEffects);
        // The combined menu appears only when style and effects are both on the clipboard. With
        // effects alone just the effects menu is shown.
        fill(mPasteImageStyleEffectsMenuAction, style && effects, style && effects, images,
             {mPasteImageStyleEffectsToSheetAction, mPasteImageStyleEffectsToProjectAction});
        fill(mPasteImageEffectsMenuAction, effects, effects, images,
             {mPasteImageEffectsToSheetAction, mPasteImageEffectsToProjectAction});
        // The entry for all projects is null outside the theme pack edition; setEnabled() skips
        // it.
        fill(mPasteImageStyleMenuAction, style, style, images,
             {mPasteImageStyleToSheetAction, mPasteImageStyleToProjectAction, mPasteImageStyleToAllProjectsAction});
    }
    if (!images) {
        const bool style = hasFlag(clipboard, ApplicationClipboard::HasTextStyle);
        const bool format = hasFlag(clipboard, ApplicationClipboard::HasTextFormat);
        fill(mPasteTextStyleFormatMenuAction, false, style && format, texts,
             {mPasteTextStyleFormatToSheetAction, mPasteTextStyleFormatToProjectAction});
        fill(mPasteTextFormatMenuAction, false, format, texts,
             {mPasteTextFormatToSheetAction, mPasteTextFormatToProjectAction});
        fill(mPasteTextStyleMenuAction, style, style, texts,
             {mPasteTextStyleToSheetAction, mPasteTextStyleToProjectAction, mPasteTextStyleToAllProjectsAction});
    }
}

// Refreshes undo and redo alone, without rebuilding the rest of the menu.
void ActionHandler::onUndoRedoChanged()
{
    updateUndoRedo(info());
}

// Brings the two menu entries and the two tool bar buttons to the same state. Without a workspace
// or project the stack is null, which gives plain labels and disabled commands.
void ActionHandler::updateUndoRedo(const DrawingProjectWidgetInfo& record)
{
    QUndoStack* stack = nullptr;
    if (record.widget && record.project) {
        // While text is being edited, undo works on the steps of the text, not on those of the
        // project. The stack has to be chosen from the current editing flags each time, or the
        // label would name a step from the other stack.
        stack = hasFlag(record.editing.flags, EditingInfo::EditingText) ? record.project->textUndoStack()
                                                                         : record.project->undoStack();
    }
    const QString undoText = stack ? stack->undoText() : QString();
    const QString redoText = stack ? stack->redoText() : QString();
    const bool canUndo = stack && stack->canUndo();
    const bool canRedo = stack && stack->canRedo();
    // A stack whose next step is named "Move" gives Undo "Move"; an empty name gives the plain
    // word, so the label never ends in empty quotes.
    const QString undoLabel = undoText.isEmpty() ? tr("Undo") : tr("Undo \"%1\"").arg(undoText);
    const QString redoLabel = redoText.isEmpty() ? tr("Redo") : tr("Redo \"%1\"").arg(redoText);
    if (mUndoAction) {
        mUndoAction->setText(undoLabel);
        mUndoAction->setEnabled(canUndo);
    }
    if (mRedoAction) {
        mRedoAction->setText(redoLabel);
        mRedoAction->setEnabled(canRedo);
    }
    if (ToolBar* bar = record.toolBar.data()) {
        // Pairs each button with its state so that one loop serves both. A missing button is
        // skipped, and the menu label doubles as the tool tip.
        const std::pair<QPushButton*, std::pair<bool, QString>> buttons[2]
            = {{bar->undoButton(), {canUndo, undoLabel}}, {bar->redoButton(), {canRedo, redoLabel}}};
        for (const auto& [button, state] : buttons) {
            if (!button)
                continue;
            button->setEnabled(state.first);
            button->setToolTip(state.second);
            GuiBase::repolish(button);
        }
    }
}

void ActionHandler::onMenuEditWillShow()
{
    // Runs on aboutToShow, so the entries are settled just before the user sees them.
    updateEditMenu();
}

void ActionHandler::onClipboardChanged()
{
    // The shortcuts work with the menu closed, so the paste entry has to follow the clipboard
    // right away and can't wait for the menu to open.
    updateEditMenu();
}

// ---- Context menus ----

void ActionHandler::showContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    if (!event)
        return;
    // Accepted before the workspace is looked up, so a busy project swallows the right click and
    // no item below handles it instead.
    event->accept();
    mContextInfo = info();
    if (!mContextInfo.widget)
        return;
    GraphicsScene* scene = mContextInfo.scene.data();
    const QPointF scenePos = event->scenePos();

    if (ItemGraphics* edited = mContextInfo.editing.editItemGraphics()) {
        // A right click outside the edited box ends the editing first. The record is then read
        // again, because its editing flags and cursor describe the state before.
        if (scene && !edited->contains(edited->mapFromScene(scenePos))) {
            scene->setEditingItemGraphics(nullptr, scenePos, false);
            mContextInfo = info();
        }
    }

    // Clears the suggestions of the last context menu, including the separator added to this
    // submenu further down. The list is a copy, so removing actions while walking it does no harm.
    if (mAutoCorrectMenu) {
        const QList<QAction*> suggestions = mAutoCorrectMenu->actions();
        for (QAction* suggestion : suggestions) {
            disconnect(suggestion, &QAction::triggered, this, &ActionHandler::onWordSuggestClicked);
            mAutoCorrectMenu->removeAction(suggestion);
            delete suggestion;
        }
    }

    const unsigned display = mContextInfo.display.flags;
    QObject* hit = nullptr;
    bool adjustSelection = false;
    if (hasFlag(display, DisplayInfo::OverviewDisplay)) {
        // In the overview a sheet is selected through its orbit in the scene, so the hit on the
        // sheet view is translated into that object.
        SheetGraphics* view = sheetGraphicsAt(scene, scenePos);
        hit = view && scene ? scene->orbit(view->sheet()) : nullptr;
        // Set only for the overview and the sheet display without editing. During editing the
        // selection of boxes stays untouched, so the click can't take the edited box away from the
        // user.
        adjustSelection = true;
    } else if (hasFlag(mContextInfo.editing.flags, EditingInfo::Editing)) {
        const QTextCursor cursor = mContextInfo.editing.textCursor();
        // Suggestions are made for selected text; with no selection the submenu stays empty and
        // adds nothing to the context menu.
        const QString selected = cursor.isNull() ? QString() : cursor.selectedText();
        if (!selected.isEmpty() && mAutoCorrectMenu) {
            const QStringList words = SpellChecker::suggest(selected);
            for (const QString& word : words)
                addEntry(mAutoCorrectMenu.data(), word, this, &ActionHandler::onWordSuggestClicked);
            if (words.isEmpty())
                mAutoCorrectMenu->addAction(tr("No Suggestions available"))->setEnabled(false);
        }
    } else if (hasFlag(display, DisplayInfo::SheetDisplay)) {
        hit = scene ? scene->hitTestItemGraphics(scenePos) : nullptr;
        adjustSelection = true;
    }

    if (adjustSelection && scene) {
        auto* graphics = qobject_cast<QGraphicsObject*>(hit);
        // A click on nothing clears the selection, and a click on an unselected object selects it,
        // alone or in addition when Shift or Ctrl is held. An object that is already selected
        // changes nothing, so a right click on one of three selected boxes still acts on all
        // three.
        if (!graphics) {
            scene->clearSelection();
        } else if (!graphics->isSelected()) {
            const Qt::KeyboardModifiers keep = Qt::ShiftModifier | Qt::ControlModifier;
            if (!(event->modifiers() & keep))
                scene->clearSelection();
            // Qt ignores setSelected() on an item without this flag, so it has to be set first.
            graphics->setFlag(QGraphicsItem::ItemIsSelectable, true);
            graphics->setSelected(true);
        }
    }
    // Read again, because the selection may just have changed.
    mContextInfo = info();

    // Removes the menu of the previous right click; deleting null is harmless. The actions in it
    // belong to the Edit menu and its submenus, so they survive.
    delete mContextMenu.data();
    auto* menu = new Menu(GuiBase::topLevelWidget());
    GuiBase::applyNativeStyle(menu);
    mContextMenu = menu;

    // Remembers whether this call sets the position, so that a call made while one is already set
    // leaves the clearing to the outer one.
    const bool setPosition = !mHasContextPos;
    mHasContextPos = true;
    mContextPos = scenePos;
    // Has to follow the two assignments above: the update asks currentPasteSheet(), which then
    // answers for the sheet under the click. It must also come before the actions are copied,
    // since it fills the submenu of external programs.
    updateEditMenu();

    QList<QAction*> entries = mEditMenu ? mEditMenu->actions() : QList<QAction*>();
    // Undo and redo are offered in the context menu only while text is being edited.
    if (!hasFlag(mContextInfo.editing.flags, EditingInfo::EditingText)) {
        entries.removeAll(mUndoAction.data());
        entries.removeAll(mRedoAction.data());
    }
    if (mAutoCorrectMenu && !mAutoCorrectMenu->actions().isEmpty()) {
        const QList<QAction*> suggestions = mAutoCorrectMenu->actions();
        for (QAction* suggestion : suggestions)
            entries.prepend(suggestion);
        // With three suggestions in front, at indexes 0 to 2, the separator goes to index 3,
        // between them and the normal entries. It belongs to the suggestion submenu, so the next
        // right click removes it too.
        entries.insert(int(suggestions.size()), mAutoCorrectMenu->addSeparator());
    }
    contextMenuActionHelper(menu, entries);

    // Blocks until the menu closes. A chosen command runs during this call, while mContextInfo and
    // mContextPos still describe the click; that is why both are dropped only afterwards.
    menu->exec(event->screenPos());

    mContextInfo = DrawingProjectWidgetInfo();
    if (setPosition)
        mHasContextPos = false;
}

// Puts the given actions into the context menu. Plain actions are shared, so text, state and slot
// come along by themselves. A submenu can't be reused that way: it gets a new menu with the same
// entries inside, styled and owned by the context menu.
void ActionHandler::contextMenuActionHelper(QMenu* menu, const QList<QAction*>& actions)
{
    if (!menu)
        return;
    for (QAction* action : actions) {
        if (!action)
            continue;
        QMenu* source = action->menu();
        if (!source) {
            menu->addAction(action);
            continue;
        }
        // A hidden submenu would show nothing; building its copy is the costly part of the menu.
        if (!action->isVisible())
            continue;
        QMenu* copy = menu->addMenu(action->text());
        GuiBase::applyNativeStyle(copy);
        // The copy has a menu action of its own that starts enabled, so the state of the source
        // has to be carried over by hand.
        copy->menuAction()->setEnabled(action->isEnabled());
        copy->menuAction()->setVisible(action->isVisible());
        // The entries stay with their first menu as owner; deleting the copy doesn't delete them.
        copy->addActions(source->actions());
    }
}

// The menu has no parent, so the caller has to delete it. It shares the add-sheet actions of the
// Edit menu and shows the page counts and states of the last update, as nothing is refreshed here.
Menu* ActionHandler::addSheetContextMenu()
{
    auto* menu = new Menu();
    GuiBase::applyNativeStyle(menu);
    for (const QPointer<QAction>& entry : std::as_const(mAddSheetActions)) {
        if (entry)
            menu->addAction(entry.data());
    }
    return menu;
}

// Passes the request to the workspace of the active project. With no document manager or no
// workspace nothing happens, and the caller isn't told.
void ActionHandler::displaySheet(Sheet* sheet, QList<Item*> items)
{
    Project* project = mDocumentManager ? mDocumentManager->activeProject() : nullptr;
    DrawingProjectWidget* workspace = mDocumentManager ? mDocumentManager->drawingProjectWidget(project) : nullptr;
    if (workspace)
        workspace->displaySheet(sheet, items);
}
