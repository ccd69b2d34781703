#include "edit/ActionHandler.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/SavedTextStyle.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUndoStack>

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
ActionHandler::~ActionHandler() = default;

DrawingProjectWidgetInfo ActionHandler::info() const
{
    DrawingProjectWidgetInfo record;
    if (mDocumentManager)
        record.widget = mDocumentManager->drawingProjectWidget(mDocumentManager->activeProject());
    record.refresh();
    return record;
}

namespace {

// Adds an action with its text to the menu and connects it; the menu owns it.
template <typename Slot>
QAction* addEntry(QMenu* menu, const QString& text, ActionHandler* handler, Slot slot)
{
    QAction* action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, handler, slot);
    return action;
}

// A submenu that lives on its own; added to the menu without giving it away.
QMenu* addOwnMenu(QMenu* menu, const QString& title)
{
    auto* submenu = new Menu(title);
    menu->addMenu(submenu);
    return submenu;
}

QMenu* addChildMenu(QMenu* menu, const QString& title)
{
    QMenu* submenu = menu->addMenu(title);
    GuiBase::applyNativeStyle(submenu);
    return submenu;
}

} // namespace

void ActionHandler::setupEditMenu()
{
    const bool themePackEdition = ApplicationDefault::isThemePackVersion();
    QMenu* menu = new Menu(tr("Edit"));
    mEditMenu = menu;
    GuiBase::applyNativeStyle(menu);

    mGoToDetailsAction = addEntry(menu, tr("Go to Details"), this, &ActionHandler::onGoToDetails);
    menu->addSeparator();
    mAutoCorrectMenu = addChildMenu(menu, tr("Auto Correct"));
    mAutoCorrectMenu->menuAction()->setVisible(false);
    mAutoCorrectMenu->menuAction()->setEnabled(false);
    mUndoAction = addEntry(menu, tr("Undo"), this, &ActionHandler::onUndo);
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
    const auto copyAppearance = qOverload<>(&ActionHandler::onCopyItemAppearance);
    mCopyImageStyleAction = addEntry(menu, tr("Copy Image style / effect"), this, copyAppearance);
    mCopyTextStyleAction = addEntry(menu, tr("Copy Text style / format"), this, copyAppearance);
    mPasteImageContentAction = addEntry(menu, tr("Paste Image content"), this, &ActionHandler::onPasteImageContent);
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
    mPasteTextStyleToAllProjectsAction->setVisible(themePackEdition);
    menu->addSeparator();

    mChangeToEffectModeAction = addEntry(menu, tr("Change to effect mode"), this, &ActionHandler::onShowEffectsAction);
    mShowDetailsAction = addEntry(menu, tr("Show details"), this, &ActionHandler::onShowDetails);
    mReferenceLineFixationAction = menu->addAction(referenceLineFixedText());
    connect(mReferenceLineFixationAction.data(), &QAction::triggered, this, [] {
        UserDefault* settings = UserDefault::instance();
        settings->_setReferenceLineFixed(!settings->_referenceLineFixed());
    });
    mEditContentAction = addEntry(menu, tr("Edit Content"), this, &ActionHandler::onChangeToEditMode);

    mAdjustContentMenu = addOwnMenu(menu, tr("Adjust Content"));
    mAdjustContentMenuAction = mAdjustContentMenu->menuAction();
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
    for (int i = 0; i < 5; ++i)
        mAddSheetActions << addEntry(mAddSheetMenu, tr("%1 pages"), this, qOverload<>(&ActionHandler::onAddSheet));
    menu->addSeparator();

    // Its entries are made for the selected image box at each update.
    mOpenExternalMenu = addChildMenu(menu, tr("Open external with..."));
    mOpenExternalMenuAction = mOpenExternalMenu->menuAction();
    mResetImageAction = addEntry(menu, tr("Reset to original Image"), this, &ActionHandler::onResetImage);

    disableActions(menu);
}

QString ActionHandler::referenceLineFixedText() const
{
    const bool fixed = UserDefault::instance()->_referenceLineFixed();
    return tr("Fixation for Reference Line %1").arg(fixed ? tr("off") : tr("on"));
}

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

void ActionHandler::undoRedoHelper(bool undo)
{
    const DrawingProjectWidgetInfo record = info();
    Project* project = record.project.data();
    if (!record.widget || !project || (record.display.flags & DisplayInfo::EffectDisplay))
        return;
    QUndoStack* stack = (record.editing.flags & EditingInfo::EditingText) ? project->textUndoStack()
                                                                          : project->undoStack();
    if (!stack)
        return;
    if (undo)
        stack->undo();
    else
        stack->redo();
}

void ActionHandler::onUndo()
{
    undoRedoHelper(true);
}

void ActionHandler::onRedo()
{
    undoRedoHelper(false);
}

void ActionHandler::onAddSheet()
{
    onAddSheet(-1);
}

void ActionHandler::onCopyItemAppearance()
{
    onCopyItemAppearance(true);
}

void ActionHandler::onCopyItemAppearance(TextItem* item)
{
    DefaultTextItemStyle* style = item ? item->textItemStyle() : nullptr;
    if (!style)
        return;
    // A copy through the saved form: the box may change or go while the copy is kept.
    SavedTextStyle saved;
    saved.data = SavedTextStyle::styleToData(style);
    DefaultTextItemStyle* copy = saved.toTextStyle();
    if (!copy)
        return;
    delete mCopiedTextStyle.data();
    copy->setParent(this);
    mCopiedTextStyle = copy;
}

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
    auto* content = focus ? qobject_cast<TextItemContentGraphics*>(focus->toGraphicsObject()) : nullptr;
    if (!content || !(content->textInteractionFlags() & Qt::TextEditable))
        return nullptr;
    return content->owner();
}

void ActionHandler::onCopy()
{
    TextItemGraphics* text = editedTextItemGraphics();
    if (!text)
        return;
    const QTextDocumentFragment fragment = text->textCursor().selection();
    if (fragment.isEmpty())
        return;
    auto* data = new QMimeData();
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    QApplication::clipboard()->setMimeData(data);
}

void ActionHandler::onCut()
{
    TextItemGraphics* text = editedTextItemGraphics();
    if (!text || !text->textCursor().hasSelection())
        return;
    onCopy();
    QTextCursor cursor = text->textCursor();
    cursor.removeSelectedText();
    text->setTextCursor(cursor);
}

ActionHandler::StandardActionModes ActionHandler::standardActionModes(const DrawingProjectWidgetInfo& record) const
{
    StandardActionModes modes;
    if (!record.widget || !record.project)
        return modes;
    if (record.display.flags & DisplayInfo::OverviewDisplay)
        modes.selectAllMode = 1;
    else if (record.editing.flags & EditingInfo::EditingText)
        modes.selectAllMode = 3;
    else if (record.display.flags & DisplayInfo::SheetDisplay)
        modes.selectAllMode = 2;
    return modes;
}

namespace {

// The visible sheet view of the scene's project under the scene position.
SheetGraphics* sheetGraphicsAt(GraphicsScene* scene, const QPointF& scenePos)
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem*> hits = scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* hit : hits) {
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

} // namespace

Sheet* ActionHandler::currentPasteSheet(const DrawingProjectWidgetInfo& record, bool* atPosition,
                                        QPointF* position) const
{
    if (atPosition)
        *atPosition = false;
    if (position)
        *position = QPointF();
    if (mHasContextPos) {
        SheetGraphics* view = sheetGraphicsAt(record.scene.data(), mContextPos);
        if (!view)
            return nullptr;
        if (atPosition)
            *atPosition = true;
        if (position)
            *position = view->mapFromScene(mContextPos);
        return view->sheet();
    }
    if (record.display.flags & DisplayInfo::SheetDisplay)
        return record.project ? record.project->currentSheet() : nullptr;
    if (record.selection.flags & SelectionInfo::SingleSheet)
        return record.selection.singleSelectSheet();
    return nullptr;
}

// ---- Commands not wired yet: each returns without change ----

void ActionHandler::onUndoRedoChanged()
{
}

void ActionHandler::onGoToDetails()
{
}

void ActionHandler::onCopyAction()
{
}

void ActionHandler::onCutAction()
{
}

void ActionHandler::onPasteAction()
{
}

void ActionHandler::onDeleteAction()
{
}

void ActionHandler::onDeleteItemUnderCursorAction()
{
}

void ActionHandler::onPaste()
{
}

void ActionHandler::onDelete(bool)
{
}

void ActionHandler::onShowDetails()
{
}

void ActionHandler::onShowEffects(bool)
{
}

void ActionHandler::onShowEffectsAction()
{
}

void ActionHandler::onChangeToEditMode()
{
}

void ActionHandler::onDefineBackgrondEffect(DataTypes::BackgroundPosition, bool)
{
}

void ActionHandler::onLayoutApply(DataTypes::BackgroundPosition)
{
}

void ActionHandler::onCopyItemAppearance(bool)
{
}

void ActionHandler::deleteBackground(SheetList, Project*, DataTypes::BackgroundPosition, GraphicsScene*)
{
}

void ActionHandler::onMenuEditWillShow()
{
}

void ActionHandler::onClipboardChanged()
{
}

void ActionHandler::onPasteImageContent()
{
}

void ActionHandler::onPasteImageStyleOrEffects()
{
}

void ActionHandler::onPasteTextStyleOrFormat()
{
}

void ActionHandler::onApplyTextStyleToSameTypes()
{
}

void ActionHandler::onDeleteBackground()
{
}

void ActionHandler::onPasteBackground()
{
}

void ActionHandler::onChangeBackgroundMode()
{
}

void ActionHandler::onDefineBackgroundEffect()
{
}

void ActionHandler::onLayoutApply()
{
}

void ActionHandler::onChangeItemZValue()
{
}

void ActionHandler::onGroupItems()
{
}

void ActionHandler::onUnGroupItems()
{
}

void ActionHandler::onClearContents()
{
}

void ActionHandler::onFitImageToFrame()
{
}

void ActionHandler::onFitFrameToImage()
{
}

void ActionHandler::onImageFlipHorizontally()
{
}

void ActionHandler::onImageFlipVertically()
{
}

void ActionHandler::onImageRotate90Degrees()
{
}

void ActionHandler::onOpenExternalClicked()
{
}

void ActionHandler::onExternalFileChanged(QString)
{
}

void ActionHandler::onExternalTimerTimeout()
{
}

void ActionHandler::onResetImage()
{
}

void ActionHandler::onAddOwnExternalProgramClicked()
{
}

void ActionHandler::onRemoveOwnExternalProgramsClicked()
{
}

void ActionHandler::onWordSuggestClicked()
{
}

void ActionHandler::onApplyImageToSameTypes()
{
}
