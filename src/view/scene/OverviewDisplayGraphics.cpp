#include "view/scene/OverviewDisplayGraphics.h"

#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetDragIndicatorGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <algorithm>

OverviewDisplayGraphics::OverviewDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    if (Project* shown = project())
        createPreviewSheetGraphics(shown->sheets());
    mDragIndicator = new SheetDragIndicatorGraphics(this);
    mDragIndicator->hide();
}

OverviewDisplayGraphics::~OverviewDisplayGraphics() = default;

void OverviewDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
}

void OverviewDisplayGraphics::createPreviewSheetGraphics(const QList<Sheet*>& sheets)
{
    for (Sheet* sheet : sheets) {
        auto* preview = new PreviewSheetGraphics(sheet, this);
        connect(preview, &PreviewSheetGraphics::displaySheet, this, &OverviewDisplayGraphics::displaySheet);
    }
    refreshSheetIndices();
}

void OverviewDisplayGraphics::removePreviewSheetGraphics(const QList<Sheet*>& sheets)
{
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        // A removed sheet may already be gone: a preview without its sheet goes too.
        if (!preview->sheet() || sheets.contains(preview->sheet()))
            delete preview;
    }
    refreshSheetIndices();
}

void OverviewDisplayGraphics::refreshSheetIndices()
{
    mSheetIndices.clear();
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        auto* preview = dynamic_cast<PreviewSheetGraphics*>(child);
        if (preview && preview->sheetIndex() >= 0)
            mSheetIndices.insert(preview->sheetIndex(), preview);
    }
}

QList<PreviewSheetGraphics*> OverviewDisplayGraphics::previewSheetGraphics() const
{
    QList<PreviewSheetGraphics*> previews;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* preview = dynamic_cast<PreviewSheetGraphics*>(child))
            previews.append(preview);
    }
    return previews;
}

bool OverviewDisplayGraphics::previewSheetComparer(const PreviewSheetGraphics* a, const PreviewSheetGraphics* b)
{
    return a->sheetIndex() < b->sheetIndex();
}

void OverviewDisplayGraphics::sortPreviewSheets(QList<PreviewSheetGraphics*>& previews)
{
    std::stable_sort(previews.begin(), previews.end(), previewSheetComparer);
}

PreviewSheetGraphics* OverviewDisplayGraphics::previewSheetAtScenePos(const QPointF& scenePos) const
{
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    PreviewSheetGraphics* topmost = nullptr;
    for (PreviewSheetGraphics* preview : previews) {
        if (!preview->sceneBoundingRect().contains(scenePos))
            continue;
        if (!topmost || preview->zValue() >= topmost->zValue())
            topmost = preview;
    }
    return topmost;
}

QList<PreviewSheetGraphics*> OverviewDisplayGraphics::selectedPreviewSheets() const
{
    QList<PreviewSheetGraphics*> selected;
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        if (preview->isSelected())
            selected.append(preview);
    }
    sortPreviewSheets(selected);
    return selected;
}

QList<int> OverviewDisplayGraphics::selectedIndices() const
{
    QList<int> indices;
    const QList<PreviewSheetGraphics*> selected = selectedPreviewSheets();
    for (const PreviewSheetGraphics* preview : selected)
        indices.append(preview->sheetIndex());
    return indices;
}

void OverviewDisplayGraphics::selectFirst()
{
    selectIndex(0);
}

void OverviewDisplayGraphics::selectIndex(int index)
{
    PreviewSheetGraphics* chosen = nullptr;
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        const bool match = preview->sheetIndex() == index;
        preview->setSelected(match);
        if (match)
            chosen = preview;
    }
    GraphicsScene* owner = graphicsScene();
    if (chosen && owner && owner->drawingView())
        owner->drawingView()->centerOn(chosen);
    refreshSheetIndices();
}

void OverviewDisplayGraphics::handleMouseEvent(QGraphicsSceneMouseEvent* event)
{
    PreviewSheetGraphics* clicked = previewSheetAtScenePos(event->scenePos());
    const QList<int> selected = selectedIndices();
    if (!clicked || event->modifiers() != Qt::ShiftModifier || selected.isEmpty())
        return;
    const int first = selected.first();
    const int last = selected.last();
    const int at = clicked->sheetIndex();
    const auto setRange = [this](int from, int to, bool on) {
        for (int i = from; i <= to; ++i) {
            if (PreviewSheetGraphics* preview = mSheetIndices.value(i))
                preview->setSelected(on);
        }
    };
    refreshSheetIndices();
    if (at > last) {
        setRange(last + 1, at, true);
    } else if (at < last) {
        setRange(at + 1, last, false);
        if (first >= at)
            setRange(at, first, true);
    }
}

void OverviewDisplayGraphics::handleKeyEvent(QKeyEvent* event)
{
    const QList<int> selected = selectedIndices();
    const int count = project() ? int(project()->sheets().size()) : 0;
    if (selected.isEmpty()) {
        selectIndex(0);
        return;
    }
    const int first = selected.first();
    const int last = selected.last();
    const int columns = std::max(1, mColumnCount);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_D:
        if (PreviewSheetGraphics* preview = mSheetIndices.value(last))
            Q_EMIT displaySheet(preview->sheet());
        break;
    case Qt::Key_Left:
        if (first > 0)
            selectIndex(first - 1);
        break;
    case Qt::Key_Up:
        if (first - columns >= 0)
            selectIndex(first - columns);
        break;
    case Qt::Key_Right:
        if (last < count - 1)
            selectIndex(last + 1);
        break;
    case Qt::Key_Down:
        if (first + columns < count)
            selectIndex(first + columns);
        break;
    default:
        break;
    }
}

int OverviewDisplayGraphics::moveSheetIndexForScenePos(const QPointF& scenePos) const
{
    Q_UNUSED(scenePos)
    // The grid is not laid out yet, so no place between sheets can be told.
    mDragTargetIndex = -1;
    return mDragTargetIndex;
}

void OverviewDisplayGraphics::showDragDestinationIndication(bool show)
{
    // Only a remembered target between laid-out sheets can be marked; there is none yet.
    if (!show || mDragTargetIndex == -1)
        mDragIndicator->hide();
}
