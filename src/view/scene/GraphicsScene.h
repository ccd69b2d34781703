#pragma once

#include "app/DataTypes.h"
#include "edit/ItemGroupUndoCommand.h"
#include "model/project/Project.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/PaintContextType.h"

#include <QGraphicsScene>
#include <QHash>
#include <QPointF>
#include <QPointer>

class DragDropActor;
class DrawingProjectWidget;
class DrawingView;
class EffectDisplayGraphics;
class HoverActor;
class Item;
class ItemGraphics;
class OverviewDisplayGraphics;
class ReferenceLineActor;
class Sheet;
class SheetDisplayGraphics;
class SheetGraphics;
class SheetOrbit;
class ShowProgressDisplayGraphics;
class SwitchPageDisplayGraphics;
struct PdfRenderInfo;

// The scene in which sheets and items are shown. The editor scene of a drawing view carries the
// display roots, the scene-wide actors and one orbit per sheet; a scene of any other context is
// an off-screen render scene holding only the views being painted.
class GraphicsScene : public QGraphicsScene, public ItemGroupUndoCommand::SelectionTarget
{
    Q_OBJECT

public:
    // An off-screen scene. The editor context without a view has nothing to show and is refused.
    explicit GraphicsScene(PaintContextType type, QObject* parent = nullptr);
    // The editor scene of the view, showing the view's project.
    explicit GraphicsScene(DrawingView* view);
    ~GraphicsScene() override;

    PaintContextType paintContextType() const { return mPaintContextType; }
    DisplayMode displayMode() const { return mDisplayMode; }
    // Refused on render scenes and, unless forced, while the editor animates.
    void setDisplayMode(DisplayMode mode, bool force = false);

    DrawingView* drawingView() const;
    Project* project() const;
    DrawingProjectWidget* drawingProjectWidget() const;

    // The sheet's orbit, made on first request; the scene owns it.
    SheetOrbit* orbit(Sheet* sheet);
    SheetOrbit* orbit(Sheet* sheet) const;
    SheetGraphics* currentSheetGraphics() const;
    // The selected orbits of the project's sheets, in the project's sheet order.
    QList<SheetOrbit*> selectedSheetOrbits() const;

    bool isAnimationRunning() const;
    // Whether item views skip their effects (stencils, shadows) for now.
    bool isItemEffectPaintingDisabled() const;

    ItemGraphics* editItemGraphics() const;
    // The view whose box a running move, resize or rotation changes; null between changes.
    ItemGraphics* geometryChangeItemGraphics() const;
    void setGeometryChangeItemGraphics(ItemGraphics* view);
    // Finishes the running move, resize or rotation as it stands.
    void unsetGeometryChangeItemGraphics();
    // The topmost item view at the scene position whose item takes hits; the view of a running
    // geometry change comes first. Null when none is there.
    ItemGraphics* hitTestItemGraphics(const QPointF& scenePos) const;
    // The selected item views, in ascending z order.
    QList<ItemGraphics*> selectedItemGraphics() const;
    // Selects exactly the views of these items in this scene.
    void selectItems(const QList<Item*>& items) override;
    // Selects exactly these sheets; their orbits take the selection.
    void selectItems(const QList<Sheet*>& sheets);
    void setEditingItemGraphics(ItemGraphics* view, const QPointF& pos, bool selectText);
    void unsetEditingItemGraphics();

    // The record of the print file being written; set by the renderer on its scenes only.
    PdfRenderInfo* pdfRenderInfo() const { return mPdfRenderInfo; }
    void setPdfRenderInfo(PdfRenderInfo* info) { mPdfRenderInfo = info; }

    bool zoomMode() const { return mZoomMode; }
    void setIsInPreviewMode(bool inPreviewMode) { mIsInPreviewMode = inPreviewMode; }
    bool isInPreviewMode() const { return mIsInPreviewMode; }
    // True while a sheet orbit renders the snapshot that stands in for its sheet.
    void setIsRenderingSnapshot(bool rendering) { mIsRenderingSnapshot = rendering; }
    bool isRenderingSnapshot() const { return mIsRenderingSnapshot; }

    OverviewDisplayGraphics* overviewDisplayGraphics() const { return mOverviewDisplay; }
    SheetDisplayGraphics* sheetDisplayGraphics() const { return mSheetDisplay; }
    EffectDisplayGraphics* effectDisplayGraphics() const { return mEffectDisplay; }
    ShowProgressDisplayGraphics* showProgressDisplayGraphics() const { return mProgressDisplay; }
    SwitchPageDisplayGraphics* switchPageDisplayGraphics() const { return mSwitchPageDisplay; }
    DragDropActor* dragDropActor(bool autoLayout) const { return mDragDropActors[autoLayout ? 1 : 0]; }
    ReferenceLineActor* referenceLineActor() const { return mReferenceLineActor; }
    HoverActor* hoverActor() const { return mHoverActor; }

    // Releases what the editor scenes share for the whole run; called once at shutdown.
    static void cleanup();

public Q_SLOTS:
    void onProjectDidModifySheetList(SheetIndexList sheetIndexList, DataTypes::ContainerModifyCommand cmd);
    void onProjectAutoLayoutDidChange();

Q_SIGNALS:
    void displayModeChanged(DisplayMode mode);
    void editItemGraphicsChanged();

private Q_SLOTS:
    void onProjectPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                    QVariant newValue);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void init();
    void setupForDrawingView();
    bool isEditorScene() const;

    // An orbit stays valid only while its sheet lives: a new sheet may take a dead one's address.
    struct OrbitEntry {
        QPointer<Sheet> sheet;
        QPointer<SheetOrbit> orbit;
    };

    PaintContextType mPaintContextType;
    DisplayMode mDisplayMode = DisplayModeOverview;
    QPointer<DrawingView> mDrawingView;
    QPointer<Project> mProject;
    QHash<Sheet*, OrbitEntry> mOrbits;
    OverviewDisplayGraphics* mOverviewDisplay = nullptr;
    ShowProgressDisplayGraphics* mProgressDisplay = nullptr;
    SwitchPageDisplayGraphics* mSwitchPageDisplay = nullptr;
    SheetDisplayGraphics* mSheetDisplay = nullptr;
    EffectDisplayGraphics* mEffectDisplay = nullptr;
    DragDropActor* mDragDropActors[2] = {nullptr, nullptr};
    ReferenceLineActor* mReferenceLineActor = nullptr;
    HoverActor* mHoverActor = nullptr;
    QPointer<ItemGraphics> mEditItemGraphics;
    QPointer<ItemGraphics> mGeometryChangeItemGraphics;
    QPointer<ItemGraphics> mPressedItemGraphics;
    PdfRenderInfo* mPdfRenderInfo = nullptr;
    bool mIsRenderingSnapshot = false;
    bool mZoomMode = false;
    bool mLineDrawingMode = false;
    bool mIsInPreviewMode = false;
    QPointF mGuideLineStart;
    QPointF mGuideLineEnd;
};
