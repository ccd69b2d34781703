/*
 * Declares a page that is its own grid's delegate: the grid asks it for the count, cells and
 * captions, and reports clicks and context menus back by index. Those indexes are valid only
 * against mPresets, which refreshAll replaces together with the cells.
 */
#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/persistence/PropertyObserver.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/NavigationPage.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariant>

class AutoScrollGraphicsView;
class DrawingProjectWidget;
class EffectDisplayGraphics;
class EffectValueWidget;
class GridGraphics;
class ImageItem;
class QGraphicsScene;
class TransparentWidget;

// The image box's own correction above a thumbnail grid of every effect preset, each previewing
// the box; a click makes the preset the editor's working copy.
class EffectPresetsNavigationPage : public NavigationPage, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    EffectPresetsNavigationPage(DrawingProjectWidget* workspace, NavigationWidget* navigator,
                                NavigationPage* previous = nullptr);
    ~EffectPresetsNavigationPage() override;

    QString title() const override;
    void refreshAll();

    int gridCount() const override;
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;
    QString gridCaptionForIndex(int index) const override;
    void gridDidClickOnIndex(int index) override;
    void gridContextMenuEvent(int index, const QPoint& pos) override;

    bool customEffectSelected() const;
    // Const because it changes the effect display's working copy and no member of the page.
    void setCustomEffect() const;
    void setEffectImageItem(ImageItem* item);

    GridGraphics* grid() const { return mGrid; }
    AutoScrollGraphicsView* gridView() const { return mView; }
    const ImageEffectContainerList& presets() const { return mPresets; }
    const ImageEffectContainer& contextPreset() const { return mContextPreset; }
    // The box's correction editor, or null while no box is shown.
    EffectValueWidget* correctionEditor() const { return mCorrectionEditor.data(); }

public Q_SLOTS:
    void onRenameUserPreset();
    void onDeleteUserPreset();
    void onEffectActiveChanged(bool on);
    void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);

private:
    void cleanUpContextMenuAction();

    // Guarded, since the box belongs to the document and can go while the page is still open.
    QPointer<ImageItem> mImageItem;
    QPointer<DrawingProjectWidget> mWorkspace;
    QPointer<EffectDisplayGraphics> mEffectDisplay;
    // Copies of the presets as of the last refreshAll; later changes to the stored presets show up
    // only after another call.
    ImageEffectContainerList mPresets;
    // The preset whose context menu was opened last, held by value until its action has run; empty
    // after that.
    ImageEffectContainer mContextPreset;
    QGraphicsScene* mScene = nullptr;
    AutoScrollGraphicsView* mView = nullptr;
    GridGraphics* mGrid = nullptr;
    TransparentWidget* mTopHolder = nullptr;
    // Becomes null by itself when setEffectImageItem deletes the editor.
    QPointer<EffectValueWidget> mCorrectionEditor;
    // Kept so that the link to one document can be cut when the box changes, without touching the
    // page's other connections.
    QMetaObject::Connection mDocumentConnection;
};
