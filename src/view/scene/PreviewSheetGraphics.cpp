#include "view/scene/PreviewSheetGraphics.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "edit/SelectionInfo.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/actors/AutoLayoutButtonGraphicsItem.h"
#include "view/dragdrop/ApplicationCursor.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetCaptionGraphics.h"
#include "view/scene/PreviewSheetGapGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"
#include "view/scene/SheetWidget.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QPen>
#include <QStyleOptionGraphicsItem>

PreviewSheetGraphics::PreviewSheetGraphics(Sheet* sheet, QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsPathItem(parent)
    , mSheet(sheet)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    mThumb = new PreviewSheetThumbGraphics(this);
    mCaption = new PreviewSheetCaptionGraphics(this);
    mLeftGap = new PreviewSheetGapGraphics(this, DataTypes::LocationLeft);
    mRightGap = new PreviewSheetGapGraphics(this, DataTypes::LocationRight);
    mRightGap->hide();
    updateSelectionBorder();
    setToolTip(tr("Switch to detail mode with double click"));
}

PreviewSheetGraphics::~PreviewSheetGraphics()
{
    deleteSheetWidget();
}

Sheet* PreviewSheetGraphics::sheet() const
{
    return mSheet;
}

int PreviewSheetGraphics::sheetIndex(bool* isLast) const
{
    const Project* project = mSheet ? mSheet->project() : nullptr;
    if (!project)
        return -1;
    const SheetList sheets = project->sheets();
    const int index = int(sheets.indexOf(mSheet.data()));
    if (isLast)
        *isLast = index >= 0 && index == int(sheets.size()) - 1;
    return index;
}

GraphicsScene* PreviewSheetGraphics::graphicsScene() const
{
    return qobject_cast<GraphicsScene*>(scene());
}

void PreviewSheetGraphics::emitDisplaySheet()
{
    Q_EMIT displaySheet(mSheet);
}

SheetWidget* PreviewSheetGraphics::sheetWidget() const
{
    return mSheetWidget.data();
}

const QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*>& PreviewSheetGraphics::autoLayoutButtons() const
{
    ensureAutoLayoutButtons();
    return mAutoLayoutButtons;
}

void PreviewSheetGraphics::ensureAutoLayoutButtons() const
{
    if (mAutoLayoutButtonsMade)
        return;
    auto* self = const_cast<PreviewSheetGraphics*>(this);
    self->mAutoLayoutButtonsMade = true;
    const QList<int> buttons = mSheet ? mSheet->layoutButtons() : QList<int>();
    static const QList<QPair<int, DataTypes::Location>> kButtonPlaces = {
        {4, DataTypes::LocationSheet}, {3, DataTypes::LocationLeft}, {5, DataTypes::LocationRight}};
    for (const auto& place : kButtonPlaces) {
        if (!buttons.contains(place.first))
            continue;
        auto* row = new AutoLayoutButtonGraphicsItem(self, place.second);
        // Shown by the preview's selection and hover only; below the gaps, whenever it is made.
        row->setVisible(false);
        row->stackBefore(mLeftGap);
        self->mAutoLayoutButtons.insert(place.second, row);
    }
}

PreviewSheetGapGraphics* PreviewSheetGraphics::gapGraphics(DataTypes::Location location) const
{
    return location == DataTypes::LocationRight ? mRightGap : mLeftGap;
}

void PreviewSheetGraphics::adjustGeometry(const QRectF& rect, double gapWidth, bool firstRow, bool showRightGap,
                                          bool nearView)
{
    mFirstRow = firstRow;
    const double caption = OverviewDisplayGraphics::kPreviewSheetCaptionHeight;
    mThumb->adjustGeometry(QRectF(rect.x(), rect.y(), rect.width(), rect.height() - caption), this, nearView);
    mCaption->adjustPosition(QPointF(rect.x() + rect.width() / 2.0, rect.y() + rect.height() - caption));
    // The overview places every preview again on each resize, mostly where it was.
    if (rect != mFrameRect || path().isEmpty()) {
        // Kept after the path is set: the change first asks for the bounds of the old frame.
        const QPainterPath frame = framePath(rect);
        setPath(frame);
        mFramePath = frame;
        mFrameRect = rect;
    }
    updateAutoLayoutButtonsVisibillity();
    mLeftGap->adjustGeometry(QRectF(rect.x() - gapWidth, rect.y(), gapWidth, rect.height()));
    mRightGap->adjustGeometry(QRectF(rect.x() + rect.width(), rect.y(), gapWidth, rect.height()));
    mRightGap->setVisible(showRightGap);
    if (mSheetWidget)
        mSheetWidget->adjustGeometry();
}

namespace {

struct FrameKey {
    double x;
    double y;
    double width;
    double height;

    bool operator==(const FrameKey& other) const
    {
        // Exactly: QRectF's own comparison is fuzzy, and the path follows every bit of the rect.
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

size_t qHash(const FrameKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.x, key.y, key.width, key.height);
}

} // namespace

QPainterPath PreviewSheetGraphics::framePath(const QRectF& rect)
{
    // Every overview of a book at one window size places its frames where the last one did: each
    // frame is rounded once and shared. Sizes come and go with the window, so the store is
    // emptied now and then rather than growing with every resize.
    thread_local QHash<FrameKey, QPainterPath> known;
    const FrameKey key{rect.x(), rect.y(), rect.width(), rect.height()};
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    QPainterPath frame;
    frame.addRoundedRect(rect, 3.0, 3.0, Qt::AbsoluteSize);
    constexpr int kKeptFrames = 1024;
    if (known.size() >= kKeptFrames)
        known.clear();
    known.insert(key, frame);
    return frame;
}

QRectF PreviewSheetGraphics::boundingRect() const
{
    const QPen outline = pen();
    // Only for the frame made here (a path set from elsewhere is measured as it is); an
    // unchanged path shares the frame's data, so the comparison is immediate.
    if (outline.style() == Qt::NoPen || outline.widthF() <= 0.0 || mFramePath.isEmpty() || path() != mFramePath)
        return QGraphicsPathItem::boundingRect();
    // Every frame is the same rounded rectangle in another place, and a new colour moves no
    // edge: the stroke is measured once per size and pen shape instead of for every frame and
    // every change of selection or hover.
    struct Outline {
        QSizeF size;
        double width = 0.0;
        Qt::PenCapStyle cap = Qt::FlatCap;
        Qt::PenJoinStyle join = Qt::MiterJoin;
        double miterLimit = 0.0;
        QRectF bounds;
    };
    static Outline measured;
    const QSizeF size = mFrameRect.size();
    if (measured.bounds.isNull() || measured.size != size || measured.width != outline.widthF()
        || measured.cap != outline.capStyle() || measured.join != outline.joinStyle()
        || measured.miterLimit != outline.miterLimit()) {
        QGraphicsPathItem probe(framePath(QRectF(QPointF(0.0, 0.0), size)));
        probe.setPen(outline);
        measured = {size, outline.widthF(), outline.capStyle(), outline.joinStyle(), outline.miterLimit(),
                    probe.boundingRect()};
    }
    return measured.bounds.translated(mFrameRect.topLeft());
}

void PreviewSheetGraphics::updateSelectionBorder()
{
    QColor colour = Qt::transparent;
    if (isSelected())
        colour = UserDefault::selectionColor();
    else if (isHovering())
        colour = QColor(0x80, 0x80, 0x80);
    setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    auto* overview = dynamic_cast<OverviewDisplayGraphics*>(parentItem());
    // The widget stands above the first selected preview, or with nothing selected the hovered one;
    // a preview neither selected nor hovered never carries it, whatever else is selected.
    bool wanted = false;
    if (isSelected() || isHovering()) {
        const QList<PreviewSheetGraphics*> selected = overview ? overview->selectedPreviewSheets()
                                                               : QList<PreviewSheetGraphics*>();
        wanted = selected.isEmpty() ? isHovering() : selected.first() == this;
    }
    if (wanted) {
        createSheetWidget();
        // A new first selection takes the widget from the one before: one widget at a time.
        if (overview) {
            for (PreviewSheetGraphics* other : overview->previewSheetGraphics()) {
                if (other != this)
                    other->deleteSheetWidget();
            }
        }
    } else {
        deleteSheetWidget();
    }
}

void PreviewSheetGraphics::updateAutoLayoutButtonsVisibillity()
{
    const Project* project = mSheet ? mSheet->project() : nullptr;
    const bool offered = project && project->autoLayoutActive() && !qobject_cast<MaterialCoverSheet*>(mSheet.data());
    // A hidden row is placed when it is shown: a book lays out all its previews at once.
    const bool shown = offered && (isSelected() || isHovering());
    if (shown)
        ensureAutoLayoutButtons();
    for (AutoLayoutButtonGraphicsItem* button : std::as_const(mAutoLayoutButtons)) {
        button->setVisible(shown);
        if (shown)
            button->updatePosition();
    }
}

void PreviewSheetGraphics::createSheetWidget()
{
    deleteSheetWidget();
    GraphicsScene* owner = graphicsScene();
    if (!owner || !owner->drawingView())
        return;
    mSheetWidget = new SheetWidget(this, isSelected(), owner->drawingView());
    mSheetWidget->adjustGeometry();
    mSheetWidget->show();
}

void PreviewSheetGraphics::deleteSheetWidget()
{
    delete mSheetWidget.data();
    mSheetWidget = nullptr;
}

void PreviewSheetGraphics::showSheetWidget(bool show)
{
    Q_UNUSED(show)
}

void PreviewSheetGraphics::handleViewportScrolled(const QRectF& sheetViewArea)
{
    if (!mFrameRect.isNull() && mapRectToParent(mFrameRect).intersects(sheetViewArea))
        mThumb->ensureOrbit(this);
    if (mSheetWidget)
        mSheetWidget->adjustGeometry();
}

SheetOrbit* PreviewSheetGraphics::sheetOrbit()
{
    mThumb->ensureOrbit(this);
    const GraphicsScene* owner = graphicsScene();
    return owner ? owner->orbit(mSheet.data()) : nullptr;
}

void PreviewSheetGraphics::updateCaption()
{
    mCaption->updateCaption();
}

QRectF PreviewSheetGraphics::rectForSheetDrag() const
{
    if (!mThumb)
        return QRectF();
    const QRectF frame = boundingRect();
    const double thumbHeight = mThumb->boundingRect().height();
    const Project* project = mSheet ? mSheet->project() : nullptr;
    // The automatic-layout arrows sit at the strip's ends.
    const double margin = project && project->autoLayoutActive() ? 150.0 : 0.0;
    return QRectF(frame.x() + margin / 2.0, frame.y() + thumbHeight, frame.width() - margin,
                  frame.height() - thumbHeight);
}

int PreviewSheetGraphics::addSheetIndex(DataTypes::Location location) const
{
    const int index = sheetIndex();
    if (location == DataTypes::LocationLeft)
        return index;
    return index < 0 ? 0 : index + 1;
}

bool PreviewSheetGraphics::canAddSheet(DataTypes::Location location) const
{
    Project* project = mSheet ? mSheet->project() : nullptr;
    if (!project)
        return false;
    return project->canAddSheets({mSheet.data()}, addSheetIndex(location), false);
}

void PreviewSheetGraphics::addSheet(DataTypes::Location location)
{
    if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
        handler->onAddSheet(addSheetIndex(location));
}

void PreviewSheetGraphics::setHovering(bool hovering, bool* changed)
{
    HoverGraphics::setHovering(hovering, changed);
    updateSelectionBorder();
    updateAutoLayoutButtonsVisibillity();
    mCaption->update();
}

bool PreviewSheetGraphics::overwriteHoverCursor(QCursor& cursor)
{
    GraphicsScene* owner = graphicsScene();
    if (!owner || owner->displayMode() != DisplayModeOverview || !owner->drawingView() || !mSheet)
        return false;
    DrawingView* view = owner->drawingView();
    const QPointF at = mapFromScene(view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos())));
    if (!rectForSheetDrag().contains(at))
        return false;
    SelectionInfo info(owner);
    info.refresh();
    QList<Sheet*> sheets = info.objectsOfType<Sheet>();
    if (!sheets.contains(mSheet.data()))
        sheets.append(mSheet.data());
    Project* project = mSheet->project();
    if (!project || !project->canChangeIndicesOfSheets(sheets))
        return false;
    cursor = ApplicationCursor::cursorOverviewMoveSheet();
    return true;
}

void PreviewSheetGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The frame's colour tells the selection; the toolkit's dashed outline would only add noise.
    QStyleOptionGraphicsItem plain(*option);
    plain.state = QStyle::State_None;
    QGraphicsPathItem::paint(painter, &plain, widget);
}

QVariant PreviewSheetGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        updateSelectionBorder();
        updateAutoLayoutButtonsVisibillity();
        mCaption->update();
    }
    return QGraphicsPathItem::itemChange(change, value);
}

void PreviewSheetGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mPressPos = event->pos();
    QGraphicsPathItem::mousePressEvent(event);
}

void PreviewSheetGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsPathItem::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton)
        || (event->pos() - mPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    GraphicsScene* owner = graphicsScene();
    if (!owner || !mSheet)
        return;
    // Photos that move in place take the drag before the sheet does.
    ItemGraphics* item = owner->itemGraphicsAtPos(event->scenePos());
    if (item && item->canDoSpecialContentMove()) {
        item->handleMouseMoveGeometryChange(item, event);
        return;
    }
    if (rectForSheetDrag().contains(event->pos()))
        owner->initiateSheetMove(mSheet, event);
}

void PreviewSheetGraphics::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Overview,
                                                  QStringLiteral("ShowDetailView"), QString(), -1);
    Q_EMIT displaySheet(mSheet);
    event->accept();
}
