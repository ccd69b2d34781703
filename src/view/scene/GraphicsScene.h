#pragma once

#include "app/DataTypes.h"
#include "edit/ItemGroupUndoCommand.h"
#include "model/project/Project.h"
#include "sources/LinkInformation.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/PaintContextType.h"

#include <QGraphicsScene>
#include <QHash>
#include <QPainterPath>
#include <QPixmap>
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
class PropertyObserver;
class GraphicsProvider;
class ReferenceLineActor;
class SelectionActor;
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
    // The orbits of the sheets selected in the overview, by ascending sheet index.
    // The topmost sheet view under the scene position, and the position in its coordinates.
    QList<SheetOrbit*> selectedSheetOrbits() const;
    // The selection actor of the current sheet in the single-sheet mode; null otherwise.
    SelectionActor* curSelectionActor() const;

    bool isAnimationRunning() const;
    // The window's pixel ratio; inside a paint pass it is asked of the window once per pass,
    // since every photo box of the pass needs it.
    double devicePixmapRatio() const;
    // Whether item views skip their effects (stencils, shadows) for now.
    bool isItemEffectPaintingDisabled() const;

    ItemGraphics* editItemGraphics() const;
    ItemGraphics* editingItemGraphics() const { return editItemGraphics(); }
    void setEditingItemGraphics(ItemGraphics* view, const QPointF& pos, bool selectText);
    void unsetEditingItemGraphics();
    // The view whose box a running move, resize or rotation changes; null between changes.
    ItemGraphics* geometryChangeItemGraphics() const;
    // A view starting its change finishes the one still registered.
    void setGeometryChangeItemGraphics(ItemGraphics* view);
    void unsetGeometryChangeItemGraphics();
    ItemGraphics* pressedItemGraphics() const;

    // Hit tests at scene positions, for what the user points at: only the current layer counts.
    // The view under the point; a higher item z value and a parent (a group) win.
    ItemGraphics* itemGraphicsAtPos(const QPointF& scenePos) const;
    ItemGraphics* imageItemGraphicsAtPos(const QPointF& scenePos) const;
    // The topmost sheet view; mapped, when given, receives the point in its coordinates.
    SheetGraphics* sheetGraphicsAtScenePos(const QPointF& pos, QPointF* mapped = nullptr) const;
    // The edited view wherever the point lies, else the topmost view whose item takes hits.
    ItemGraphics* hitTestItemGraphics(const QPointF& scenePos) const;

    // The selected views of direct layer members (group members left out), by ascending z.
    QList<ItemGraphics*> selectedItemGraphics() const;
    // Each overload changes the selection only in its display mode and reports it once.
    void selectItems(const QList<Item*>& items) override;
    void selectItems(const QList<GraphicsProvider*>& providers);
    void selectItems(const QList<Sheet*>& sheets);
    void selectItems(const QList<PropertyObserver*>& objects);

    // Selects the next box of the current sheet (Tab, or after filling boxes with a photo);
    // false when nothing was selected.
    bool selectNextItem(QList<Item*> skip);
    // Moves the items by delta as one undo step, when every one of them may move.
    void adjustSelectedItemPosition(const QList<Item*>& items, const QPointF& delta);

    // The first sheet's small thumbnail that a sheet drag shows.
    QPixmap pixmapForSheetMove(const QList<Sheet*>& sheets) const;
    // A preview sheet dragged in the overview moves the selected sheets with it.
    void initiateSheetMove(Sheet* sheet, QGraphicsSceneMouseEvent* event);
    bool handlePreviewDrawingModeIndicatorMouseEvent(QGraphicsSceneMouseEvent* event);
    void paintPreviewDrawingModeIndicator(QPainter* painter);
    bool tryToSetTextCursor(QGraphicsSceneMouseEvent* event);
    bool isLineDrawingMode() const { return mLineDrawingMode; }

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
    void onSceneSelectionChanged(QList<ItemGraphics*> selItemGraphics);
    void onEditingItemGraphicsDeleted();
    void onGroupItems();
    void onUnGroupItems();
    void onProjectDidModifySheetList(SheetIndexList sheetIndexList, DataTypes::ContainerModifyCommand cmd);
    void onProjectAutoLayoutDidChange();

Q_SIGNALS:
    void displayModeChanged(DisplayMode mode);
    void editItemGraphicsChanged();

private Q_SLOTS:
    void indexDoubleClicked(LinkInformation info);
    void onProjectPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                    QVariant newValue);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void init();
    void setupForDrawingView();
    bool isEditorScene() const;
    // Mouse input the editor drops while the view animates, or in preview drawing mode.
    bool animationGuard(QEvent* event) const;
    bool previewGuard(QEvent* event) const;
    bool hasGuideLine() const;
    void resetGuideLine();
    // Adds the drawn line to the current layer of the sheet under its start, as one undo step.
    void addGuideLineItem();
    // The ribbon's clickable band, in viewport coordinates.
    QPainterPath previewDrawingModeIndicatorHitArea() const;
    QTransform viewportTransform() const;
    // The page-switch strip (1 next, -1 previous) whose place holds the scene point, else 0.
    int switchPageStripAt(const QPointF& scenePos) const;

    // Whether the current sheet's opaque paper, painted later in the same pass, covers every
    // pixel the background fill of rect could touch.
    bool isBackgroundHiddenByPaper(QPainter* painter, const QRectF& rect) const;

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
    // Set from the background to the foreground of a paint pass; zero outside one.
    double mPassPixmapRatio = 0.0;
    bool mZoomMode = false;
    bool mLineDrawingMode = false;
    bool mIsInPreviewMode = false;
    QPointF mGuideLineStart;
    QPointF mGuideLineEnd;
};
