#pragma once

#include "app/DataTypes.h"
#include "view/actors/HoverGraphics.h"

#include <QGraphicsPathItem>
#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QPointer>

class AutoLayoutButtonGraphicsItem;
class GraphicsScene;
class PreviewSheetCaptionGraphics;
class PreviewSheetGapGraphics;
class PreviewSheetThumbGraphics;
class Sheet;
class SheetOrbit;
class SheetWidget;

// One sheet of the overview: a selectable frame around the sheet's thumbnail and caption.
class PreviewSheetGraphics : public QObject, public QGraphicsPathItem, public HoverGraphics
{
    Q_OBJECT

public:
    PreviewSheetGraphics(Sheet* sheet, QGraphicsItem* parent);
    ~PreviewSheetGraphics() override;

    Sheet* sheet() const;
    // The sheet's place in its project's sheet list; -1 without a sheet, project or place.
    int sheetIndex(bool* isLast = nullptr) const;
    GraphicsScene* graphicsScene() const;
    void emitDisplaySheet();

    // Called by the overview's layout with the preview's rectangle and the width of its gaps.
    // Only a preview near the view's visible area makes its sheet's orbit if there is none yet.
    void adjustGeometry(const QRectF& rect, double gapWidth, bool firstRow, bool showRightGap, bool nearView = true);
    void updateSelectionBorder();
    void updateAutoLayoutButtonsVisibillity();
    void createSheetWidget();
    void deleteSheetWidget();
    void showSheetWidget(bool show);
    // The view scrolled; sheetViewArea, in the parent's coordinates, is where previews have
    // their sheet's orbit.
    void handleViewportScrolled(const QRectF& sheetViewArea);
    // The sheet's orbit, made in the thumbnail if the scene has none yet: whatever reads the
    // sheet view of a preview out of view asks here.
    SheetOrbit* sheetOrbit();
    void updateCaption();
    // The strip under the thumbnail from which the sheet is dragged to a new place.
    QRectF rectForSheetDrag() const;
    bool canAddSheet(DataTypes::Location location) const;
    // Where a sheet added at the location goes: -1 (left) or 0 (right) when the sheet has no place.
    int addSheetIndex(DataTypes::Location location) const;
    void addSheet(DataTypes::Location location);

    bool isInFirstRow() const { return mFirstRow; }
    PreviewSheetThumbGraphics* thumbGraphics() const { return mThumb; }
    PreviewSheetCaptionGraphics* captionGraphics() const { return mCaption; }
    PreviewSheetGapGraphics* gapGraphics(DataTypes::Location location) const;
    // Made when first shown or asked for: most previews never show theirs.
    const QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*>& autoLayoutButtons() const;
    SheetWidget* sheetWidget() const;

    void setHovering(bool hovering, bool* changed) override;
    bool overwriteHoverCursor(QCursor& cursor) override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    void displaySheet(Sheet* s);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    static QPainterPath framePath(const QRectF& rect);
    void ensureAutoLayoutButtons() const;

    QPointer<Sheet> mSheet;
    PreviewSheetThumbGraphics* mThumb = nullptr;
    PreviewSheetCaptionGraphics* mCaption = nullptr;
    QPointF mPressPos;
    bool mFirstRow = false;
    // The frame's path as made here, and the rectangle it was made for.
    QPainterPath mFramePath;
    QRectF mFrameRect;
    QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*> mAutoLayoutButtons;
    bool mAutoLayoutButtonsMade = false;
    PreviewSheetGapGraphics* mLeftGap = nullptr;
    PreviewSheetGapGraphics* mRightGap = nullptr;
    QPointer<SheetWidget> mSheetWidget;
};
