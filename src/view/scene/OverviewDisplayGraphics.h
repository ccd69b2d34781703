#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QSizeF>

class PreviewSheetGraphics;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
struct SelectionInfo;
class Sheet;
class SheetDragIndicatorGraphics;

// The root of the overview: every sheet of the project as a preview in a grid.
class OverviewDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    static constexpr double kViewportInsetX = 30.0;
    static constexpr double kViewportInsetY = 10.0;
    static constexpr double kMinPreviewSheetThumbHeight = 80.0;
    static constexpr double kPreviewSheetCaptionHeight = 30.0;
    static constexpr int kMinColumCountPrevered = 2;
    static constexpr int kMaxColumCount = 4;
    static constexpr double kColumSpacing = 28.0;
    static constexpr double kRowSpacing = 10.0;

    explicit OverviewDisplayGraphics(GraphicsScene* scene);
    ~OverviewDisplayGraphics() override;

    // Places the previews in rows that span the viewport's width.
    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
    // Whether the last layout was for this size and zoom and still holds: the same sheets at the
    // same sizes, and every sheet view there is standing in its preview.
    bool isLaidOutFor(const QSize& viewportSize, double zoom) const;
    // Gives the previews that came near the view their sheet views, as scrolling does.
    void followViewport();
    void activate();
    void updateCaptions();

    // The scene calls these as the project's sheet list changes; the previews come with their views.
    void createPreviewSheetGraphics(const QList<Sheet*>& sheets);
    void removePreviewSheetGraphics(const QList<Sheet*>& sheets);
    void refreshSheetIndices();

    // Every preview, in no particular order.
    QList<PreviewSheetGraphics*> previewSheetGraphics() const;
    static void sortPreviewSheets(QList<PreviewSheetGraphics*>& previews);
    static bool previewSheetComparer(const PreviewSheetGraphics* a, const PreviewSheetGraphics* b);
    PreviewSheetGraphics* previewSheetAtScenePos(const QPointF& scenePos) const;
    // The selected previews and their indices, by ascending sheet index.
    QList<PreviewSheetGraphics*> selectedPreviewSheets() const;
    QList<int> selectedIndices() const;
    void selectFirst();
    // Selects exactly the preview at the index.
    void selectIndex(int index);
    // -1 before the first layout.
    int columnCount() const { return mColumnCount; }
    int rowCount() const { return mRowCount; }
    int maxColumnCount() const { return mMaxColumnCount; }

    // Shift-click extends the selection to the clicked preview.
    void handleMouseEvent(QGraphicsSceneMouseEvent* event);
    // Arrow keys move the selection through the grid; Return and D open the last selected sheet.
    void handleKeyEvent(QKeyEvent* event);
    // The sheet widget follows selection and hover instead, so this only passes the answer on.
    void handleSelectionChange(const SelectionInfo& info, bool single);
    // The index at which sheets dropped at the scene position would be inserted, remembered as
    // the drag target; -1 while the grid has not been laid out.
    int moveSheetIndexForScenePos(const QPointF& scenePos) const;
    // Shows the insertion marker at the remembered drag target, or hides it.
    void showDragDestinationIndication(bool show);
    SheetDragIndicatorGraphics* dragIndicator() const { return mDragIndicator; }
    // Whether the view's animation state changed outside the single-sheet mode since the first
    // layout: the sheet views made then hid their snapshot actors, so later ones start hidden.
    bool animationChangedSinceFirstLayout() const { return mAnimationChangedSinceFirstLayout; }

Q_SIGNALS:
    void displaySheet(Sheet* s);

private Q_SLOTS:
    void onViewportScrolled();
    void onAnimationChanged();

private:
    // Preview width p, column count c and preview height q for the grid width and zoom.
    void previewMetrics(double gridWidth, double zoom, double& width, int& columns, double& height) const;
    // Where previews have their sheet's orbit: the view's visible area and half a row above and
    // below, in this root's coordinates. Each preview makes its own before it is painted, so
    // the margin only covers a view mapped a little apart from where it settles.
    QRectF sheetViewArea() const;

    QMap<int, QList<PreviewSheetGraphics*>> mRows;
    QHash<int, PreviewSheetGraphics*> mSheetIndices;
    int mColumnCount = -1;
    int mRowCount = -1;
    int mMaxColumnCount = kMaxColumCount;
    double mRowStep = 0.0;
    bool mAnimationChangedSinceFirstLayout = false;
    // What the last layout was made for.
    QSize mLaidOutSize;
    double mLaidOutZoom = 0.0;
    QList<Sheet*> mLaidOutSheets;
    QList<QSizeF> mLaidOutCrops;
    SheetDragIndicatorGraphics* mDragIndicator = nullptr;
    mutable int mDragTargetRow = -1;
    mutable int mDragTargetColumn = -1;
    mutable int mDragTargetIndex = -1;
};
