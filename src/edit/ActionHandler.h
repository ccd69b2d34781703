#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <memory>

#include "app/DataTypes.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "platform/ExternalApplication.h"

class QGraphicsSceneContextMenuEvent;
class DocumentManager;
class GraphicsScene;
class ImageItem;
class Item;
class Menu;
class QGraphicsSceneContextMenuEvent;
class QFileSystemWatcher;
class QTimer;
class ImageItem;
struct ExternalApplicationHandle;
class Sheet;
class TextItem;
class TextItemGraphics;
class ThemePack;

// The one object through which the editor's commands run. It builds the Edit menu once, keeps
// every entry behind a guard and implements each command as a slot; every command starts from a
// fresh workspace record of the active project.
class ActionHandler : public QObject
{
    Q_OBJECT

public:
    // What Cut, Copy, Paste, Delete, Select All and Add To Global Clipboard act on: 0 nothing,
    // 1 sheets (overview), 2 items (sheet display), 3 the text of the edited text box.
    struct StandardActionModes {
        qint32 cutMode = 0;
        qint32 copyMode = 0;
        qint32 pasteMode = 0;
        qint32 deleteMode = 0;
        qint32 selectAllMode = 0;
        qint32 addToClipboardMode = 0;
    };

    explicit ActionHandler(DocumentManager* manager);
    // Releases only the guards: the menus live until the application ends.
    ~ActionHandler() override;

    // The workspace record of the active project, refreshed; no widget without a workspace.
    DrawingProjectWidgetInfo info() const;
    // The Edit menu; null once it is gone.
    QMenu* editMenu() const { return mEditMenu.data(); }

    // The text of the fixation entry: names what choosing it will do.
    QString referenceLineFixedText() const;
    // Disables and hides the menu's own entries, except the standard ones (kept visible) and the
    // style, arrange and background submenus (kept enabled). Entries inside submenus stay.
    void disableActions(QMenu* menu);
    // Shows exactly the separators that follow a visible entry since the previous separator.
    void enableSeparators(QMenu* menu);
    // Recomputes every entry from the active workspace.
    void updateEditMenu();
    void enableBackgroundActions(const DrawingProjectWidgetInfo& info);
    void enablePasteStyles(const DrawingProjectWidgetInfo& info);
    StandardActionModes standardActionModes(const DrawingProjectWidgetInfo& info) const;
    // The sheet that pasted or new things go to; null when there is none. While a context
    // menu is open only the sheet under its click counts, with the click in sheet coordinates.
    Sheet* currentPasteSheet(const DrawingProjectWidgetInfo& info, bool* atPosition = nullptr,
                             QPointF* position = nullptr) const;

    // Adjusts the selection to the clicked place, updates the menu for it and runs a menu of
    // the Edit menu's own entries; returns once the chosen command has run.
    void showContextMenu(QGraphicsSceneContextMenuEvent* event);
    // Adds the actions to the menu; a submenu is built anew around the same entries.
    void contextMenuActionHelper(QMenu* menu, const QList<QAction*>& actions);
    // A new menu of the five "Add sheet" entries; the caller owns it.
    Menu* addSheetContextMenu();
    // Shows the sheet in the active workspace with the items selected.
    void displaySheet(Sheet* sheet, QList<Item*> items);

    // The snapshot of the open context menu; no widget while none is open.
    const DrawingProjectWidgetInfo& contextInfo() const { return mContextInfo; }
    bool hasContextPos() const { return mHasContextPos; }
    QPointF contextPos() const { return mContextPos; }
    // The last context menu built; kept until the next one replaces it.
    QMenu* contextMenu() const { return mContextMenu.data(); }

    // Writes the selected image box's photo to a new private file, watches it and opens it in
    // the program; nothing is watched or started when the file cannot be written.
    void launchExternalApplication(const ExternalApplication& application);

    // One step back or forward on the stack the workspace's state selects.
    void undoRedoHelper(bool undo);

    // Places new items on the sheet as the user expects and selects them. The items are owned
    // by the call: those the sheet does not take are deleted. position is in sheet coordinates.
    void addItems(const DrawingProjectWidgetInfo& info, const QList<Item*>& items, Sheet* sheet, bool atPosition,
                  const QPointF& position, bool fitToView, bool keepPositions, bool ownUndoStep) const;
    // Deletes the items the sheet may not take and narrows the list to the rest; the text
    // tells the user why, or is empty.
    QString constrainPasteItems(const DrawingProjectWidgetInfo& info, Sheet* sheet, QList<Item*>& items) const;
    // Where new or pasted sheets go; negative when none may be added.
    int indexForAddingSheets(const DrawingProjectWidgetInfo& info) const;
    // Adds the item to the sheet under the scene position, centred there; at (0, 0) it keeps its
    // own position on the sheet being worked on. The item is owned by the call.
    void addItem(Item* item, const QPointF& scenePos);

    // The pattern of emoji dropped from pasted text; empty when the build carries none.
    const QRegularExpression& emojiRegex() const { return mEmojiRegex; }
    // The text with every emoji the pattern matches taken out.
    QString replaceEmojii(const QString& text) const;

    // The style clipboard's parts set on the boxes, each in one undo step; nothing when the
    // clipboard lacks the part or the list is empty. A style that cannot be rebuilt is skipped.
    void pasteImageEffects(const DrawingProjectWidgetInfo& info, const QList<ImageItem*>& boxes);
    void pasteImageStyle(const DrawingProjectWidgetInfo& info, const QList<ImageItem*>& boxes);
    void pasteTextStyle(const DrawingProjectWidgetInfo& info, const QList<TextItem*>& boxes);
    // A text format carries nothing beyond the text style yet.
    void pasteTextFormat(const DrawingProjectWidgetInfo& info, const QList<TextItem*>& boxes);

    // Clears the background image at the position on the selected sheets, in one step.
    void deleteBackground(const DrawingProjectWidgetInfo& record, DataTypes::BackgroundPosition bgPos);
    // Opens the effect editor for the selected sheet's background at the position.
    void defineBackgroundEffect(const DrawingProjectWidgetInfo& record, DataTypes::BackgroundPosition bgPos,
                                bool fromContextMenu);
    // Switches the workspace to effect editing of the box; nothing for a box without content.
    void showImageEffectEditor(const DrawingProjectWidgetInfo& record, ImageItem* item);
    // Whether a layout is being applied to a project's pages.
    bool isApplyingLayout() const { return bool(mLayoutJob); }

public Q_SLOTS:
    void onUndoRedoChanged();

    void onUndo();
    void onRedo();
    void onGoToDetails();
    void onCopyAction();
    void onCutAction();
    void onPasteAction();
    void onDeleteAction();
    void onDeleteItemUnderCursorAction();
    // Copies the selected sheets, boxes or text to the application clipboard; an empty text
    // selection leaves the clipboard as it was.
    void onCopy();
    // The copy, then the removal of what was copied.
    void onCut();
    void onPaste();
    void onDelete(bool isCut);

    void onAddSheet(int index);
    void onAddSheet();
    void onRemoveSheet(bool isFromContextMenu);

    void onShowDetails();
    void onShowEffects(bool fromContextMenu);
    void onShowEffectsAction();
    void onChangeToEditMode();

    void onAddTextItem();
    void onAddLineItem();
    void onAddImageItem();
    void onToggleItemType(Item* item);
    void onAddEmbossingTextItem();
    void onAddEmbossingSpineTextItem();
    void onAddSticker(QString stickerImageHash, ThemePack* stickerImageThemePack, QPointF dropScenePos);

    void onDefineBackgrondEffect(DataTypes::BackgroundPosition bgPos, bool fromContextMenu);
    void onLayoutApply(DataTypes::BackgroundPosition bgPos);

    // Puts the look of the single selected image or text box on the style clipboard, in place
    // of what it held; with trackEvent the copy is reported even when nothing was copied.
    void onCopyItemAppearance(bool trackEvent);
    void onCopyItemAppearance();
    // The text box's style to the style clipboard; embossing boxes and boxes without a style
    // leave it as it is.
    void onCopyItemAppearance(TextItem* item);

    // The background images the position names on these sheets, cleared in one undo step.
    static void deleteBackground(SheetList sheets, Project* project, DataTypes::BackgroundPosition bgPos,
                                 GraphicsScene* scene);

private Q_SLOTS:
    void onMenuEditWillShow();
    void onClipboardChanged();

    void onSelectAll();
    void onAddToItemClipoard();
    void onPasteImageContent();

    void onPasteImageStyleOrEffects();
    void onPasteTextStyleOrFormat();
    void onApplyTextStyleToSameTypes();

    void onDeleteBackground();
    void onPasteBackground();
    void onChangeBackgroundMode();
    void onDefineBackgroundEffect();
    void onLayoutApply();

    void onChangeItemZValue();
    void onGroupItems();
    void onUnGroupItems();

    void onClearContents();
    void onFitImageToFrame();
    void onFitFrameToImage();
    void onImageFlipHorizontally();
    void onImageFlipVertically();
    void onImageRotate90Degrees();
    void onOpenExternalClicked();
    void onExternalFileChanged(QString path);
    void onExternalTimerTimeout();
    void onResetImage();
    void onAddOwnExternalProgramClicked();
    void onRemoveOwnExternalProgramsClicked();
    void onWordSuggestClicked();

    void onApplyImageToSameTypes();

private:
    // The layout being applied, one target sheet per event-loop pass.
    struct LayoutJob {
        QPointer<Project> project;
        QPointer<Project> templ;
        QPointer<Sheet> fresh;
        QList<QPointer<Sheet>> targets;
        int kind = 0;
        int next = 0;
    };

    void setupEditMenu();
    // The shared part of the four add-box commands; false when no sheet took the box.
    template <typename T>
    bool addNewBox();
    // An information box over the main window.
    static void showInformation(const QString& title, const QString& text);
    // Once per paste that left boxes without their photo.
    static void tellPhotosNotStored(int boxes);
    // Parts of updateEditMenu: entries for selected items, "Add sheet", and the programs that
    // can open the selected image.
    void updateItemEntries(const DrawingProjectWidgetInfo& info);
    void updateAddSheetEntries(const DrawingProjectWidgetInfo& info);
    void updateExternalEditorEntries(const DrawingProjectWidgetInfo& info);
    // Undo and Redo entries and the tool bar's buttons from the record's stack.
    void updateUndoRedo(const DrawingProjectWidgetInfo& info);
    // The position an entry of a background submenu or its plain entry stands for; false for
    // any other sender.
    bool senderPosition(const QList<QAction*>& full, const QList<QAction*>& left, const QList<QAction*>& right,
                        DataTypes::BackgroundPosition* position) const;
    // One sheet of the running layout job; the last one closes its undo step.
    void runLayoutSlice();
    void finishLayoutJob(bool closeMacro);
    // Pastes the clipboard's text into the edited text box of the record.
    void pasteText(const DrawingProjectWidgetInfo& info);
    // The text box being edited in the active workspace or in the focused editor view.
    static TextItemGraphics* editedTextItemGraphics();
    // The box's photo in a new owner-only file of the external-editing folder; empty on failure.
    QString writeExternalImageFile(ImageItem* box);
    // Stops watching the handle's file and lets its timer go.
    void endExternalEdit(ExternalApplicationHandle* handle);

    DocumentManager* mDocumentManager = nullptr;
    bool mHasContextPos = false;
    QPointF mContextPos;

    QPointer<QMenu> mEditMenu;
    QPointer<QMenu> mContextMenu;

    QPointer<QAction> mGoToDetailsAction;
    QPointer<QAction> mUndoAction;
    QPointer<QAction> mRedoAction;
    QPointer<QAction> mCutAction;
    QPointer<QAction> mCopyAction;
    QPointer<QAction> mPasteAction;
    QPointer<QAction> mDeleteAction;
    QPointer<QAction> mSelectAllAction;
    QPointer<QAction> mAddToGlobalClipboardAction;
    QPointer<QAction> mDeleteItemUnderCursorAction;
    QPointer<QAction> mCopyImageStyleAction;
    QPointer<QAction> mCopyTextStyleAction;
    QPointer<QAction> mPasteImageContentAction;

    QPointer<QMenu> mPasteImageStyleEffectsMenu;
    QPointer<QAction> mPasteImageStyleEffectsMenuAction;
    QPointer<QAction> mPasteImageStyleEffectsToSelectionAction;
    QPointer<QAction> mPasteImageStyleEffectsToSheetAction;
    QPointer<QAction> mPasteImageStyleEffectsToProjectAction;
    QPointer<QMenu> mPasteImageEffectsMenu;
    QPointer<QAction> mPasteImageEffectsMenuAction;
    QPointer<QAction> mPasteImageEffectsToSelectionAction;
    QPointer<QAction> mPasteImageEffectsToSheetAction;
    QPointer<QAction> mPasteImageEffectsToProjectAction;
    QPointer<QMenu> mPasteImageStyleMenu;
    QPointer<QAction> mPasteImageStyleMenuAction;
    QPointer<QAction> mPasteImageStyleToSelectionAction;
    QPointer<QAction> mPasteImageStyleToSheetAction;
    QPointer<QAction> mPasteImageStyleToProjectAction;
    QPointer<QAction> mPasteImageStyleToAllProjectsAction;

    QPointer<QMenu> mOpenExternalMenu;
    QPointer<QAction> mOpenExternalMenuAction;
    QPointer<QAction> mResetImageAction;
    QPointer<QAction> mDefineOwnProgramAction;
    QPointer<QAction> mRemoveOwnProgramsAction;

    QPointer<QMenu> mPasteTextStyleFormatMenu;
    QPointer<QAction> mPasteTextStyleFormatMenuAction;
    QPointer<QAction> mPasteTextStyleFormatToSelectionAction;
    QPointer<QAction> mPasteTextStyleFormatToSheetAction;
    QPointer<QAction> mPasteTextStyleFormatToProjectAction;
    QPointer<QMenu> mPasteTextFormatMenu;
    QPointer<QAction> mPasteTextFormatMenuAction;
    QPointer<QAction> mPasteTextFormatToSelectionAction;
    QPointer<QAction> mPasteTextFormatToSheetAction;
    QPointer<QAction> mPasteTextFormatToProjectAction;
    QPointer<QMenu> mPasteTextStyleMenu;
    QPointer<QAction> mPasteTextStyleMenuAction;
    QPointer<QAction> mPasteTextStyleToSelectionAction;
    QPointer<QAction> mPasteTextStyleToSheetAction;
    QPointer<QAction> mPasteTextStyleToProjectAction;
    QPointer<QAction> mPasteTextStyleToAllProjectsAction;

    QPointer<QAction> mAddTextBoxAction;
    QPointer<QAction> mAddImageBoxAction;
    QPointer<QAction> mAddEmbossingBoxAction;
    QPointer<QAction> mAddLineBoxAction;
    QPointer<QAction> mEditContentAction;
    QPointer<QAction> mChangeToEffectModeAction;
    QPointer<QAction> mShowDetailsAction;
    QPointer<QAction> mReferenceLineFixationAction;
    QPointer<QAction> mGroupAction;
    QPointer<QAction> mUngroupAction;
    QPointer<QAction> mClearContentAction;

    QPointer<QMenu> mAdjustContentMenu;
    QPointer<QAction> mAdjustContentMenuAction;
    QPointer<QAction> mEditImageContentAction;
    QPointer<QAction> mFitImageToFrameAction;
    QPointer<QAction> mFitFrameToImageAction;
    QPointer<QAction> mFlipHorizontallyAction;
    QPointer<QAction> mFlipVerticallyAction;
    QPointer<QAction> mRotate90Action;

    QPointer<QMenu> mArrangeMenu;
    QPointer<QAction> mArrangeMenuAction;
    QPointer<QAction> mBringToFrontAction;
    QPointer<QAction> mSendToBackAction;
    QPointer<QAction> mBringForwardAction;
    QPointer<QAction> mSendBackwardAction;

    QPointer<QMenu> mDeleteBackgroundMenu;
    QPointer<QAction> mDeleteBackgroundMenuAction;
    QPointer<QAction> mDeleteBackgroundLeftAction;
    QPointer<QAction> mDeleteBackgroundRightAction;
    QPointer<QAction> mDeleteBackgroundDoubleAction;
    QPointer<QAction> mDeleteBackgroundAction;

    QPointer<QMenu> mApplyLayoutMenu;
    QPointer<QAction> mApplyLayoutMenuAction;
    QPointer<QAction> mApplyLayoutLeftAction;
    QPointer<QAction> mApplyLayoutRightAction;
    QPointer<QAction> mApplyLayoutDoubleAction;
    QPointer<QAction> mApplyLayoutAction;

    QPointer<QMenu> mBackgroundEffectMenu;
    QPointer<QAction> mBackgroundEffectMenuAction;
    QPointer<QAction> mBackgroundEffectLeftAction;
    QPointer<QAction> mBackgroundEffectRightAction;
    QPointer<QAction> mBackgroundEffectDoubleAction;
    QPointer<QAction> mBackgroundEffectAction;

    QPointer<QMenu> mAutoCorrectMenu;

    QPointer<QMenu> mThemePackBackgroundMenu;
    QPointer<QAction> mThemePackBackgroundMenuAction;
    QPointer<QAction> mPasteBackgroundToProjectAction;
    QPointer<QAction> mPasteBackgroundToAllProjectsAction;
    QPointer<QAction> mChangeBackgroundModeAction;

    QPointer<QAction> mApplyTextStyleToSameTypesAction;
    QPointer<QAction> mApplyImageStyleToSameTypesAction;

    QPointer<QMenu> mAddSheetMenu;
    QPointer<QAction> mAddSheetMenuAction;

    // Owned by the "Add sheet" submenu, in its order; guarded like every other entry.
    QList<QPointer<QAction>> mAddSheetActions;
    QFileSystemWatcher* mExternalWatcher = nullptr;
    QList<QPointer<QTimer>> mExternalTimers;
    // The snapshot taken when the context menu opened; no widget at other times.
    DrawingProjectWidgetInfo mContextInfo;
    QRegularExpression mEmojiRegex;

    std::unique_ptr<LayoutJob> mLayoutJob;
};
