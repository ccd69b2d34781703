#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QHash>
#include <QList>
#include <QObject>

class PreviewSheetGraphics;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class Sheet;
class SheetDragIndicatorGraphics;

// The root of the overview: every sheet of the project as a preview in a grid.
class OverviewDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit OverviewDisplayGraphics(GraphicsScene* scene);
    ~OverviewDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;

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
    int columnCount() const { return mColumnCount; }

    // Shift-click extends the selection to the clicked preview.
    void handleMouseEvent(QGraphicsSceneMouseEvent* event);
    // Arrow keys move the selection through the grid; Return and D open the last selected sheet.
    void handleKeyEvent(QKeyEvent* event);
    // The index at which sheets dropped at the scene position would be inserted, remembered as
    // the drag target; -1 while the grid has not been laid out.
    int moveSheetIndexForScenePos(const QPointF& scenePos) const;
    // Shows the insertion marker at the remembered drag target, or hides it.
    void showDragDestinationIndication(bool show);
    SheetDragIndicatorGraphics* dragIndicator() const { return mDragIndicator; }

Q_SIGNALS:
    void displaySheet(Sheet* s);

private:
    QHash<int, PreviewSheetGraphics*> mSheetIndices;
    int mColumnCount = 4;
    SheetDragIndicatorGraphics* mDragIndicator = nullptr;
    mutable int mDragTargetIndex = -1;
};
