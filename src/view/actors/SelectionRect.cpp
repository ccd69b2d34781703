/*
 * Puts a selection frame around one box, or stands for a whole sheet, and keeps handles, tool
 * strip and image popover in place around it. The constructor used decides the mode: mItemView is
 * set for a box, mSheetView for a sheet, and the methods branch on which one is there. Model and
 * zoom changes reach onUpdatePickers(), which reads the current state afresh and places everything
 * from it. setWidgetProxyPosition() then settles which of the two widgets is to be seen.
 */
#include "view/actors/SelectionRect.h"

#include "app/ApplicationDefault.h"
#include "edit/RectExtended.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "text/ShapePath.h"
#include "view/actors/ControlPointPicker.h"
#include "view/actors/MovePicker.h"
#include "view/actors/RectPointPicker.h"
#include "view/actors/RotationIndicatorGraphics.h"
#include "view/actors/RotationPicker.h"
#include "view/actors/SelectionActor.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/panels/ImageItemPopoverWidget.h"
#include "widgets/workspace/ItemWidget.h"

#include <QPainter>
#include <QPen>
#include <QtMath>

namespace {

// Callers divide by the result, so a missing sheet or a scale of zero or less gives 1.
double scaleOf(const SheetGraphics* sheetView)
{
    const double scale = sheetView ? sheetView->deviceScale() : 1.0;
    return scale > 0.0 ? scale : 1.0;
}

// Gives null for an item that is in no scene or in a scene of another class; callers then do
// without the widgets.
DrawingView* drawingViewOf(const QGraphicsItem* item)
{
    const auto* scene = item ? qobject_cast<GraphicsScene*>(item->scene()) : nullptr;
    return scene ? scene->drawingView() : nullptr;
}

GraphicsScene* graphicsSceneOf(const QGraphicsItem* item)
{
    return item ? qobject_cast<GraphicsScene*>(item->scene()) : nullptr;
}

} // namespace

SelectionRect::SelectionRect(ItemGraphics* itemView, bool withItemWidget, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mWithItemWidget(withItemWidget)
    , mItemView(itemView)
{
    Item* item = itemView ? itemView->item() : nullptr;
    // Spine texts get no resize, move or rotation handles at all. Embossing texts can be resized
    // and moved, but have no rotation handle and no popover.
    const bool spine = qobject_cast<SpineTextItem*>(item) != nullptr;
    const bool embossing = qobject_cast<EmbossingTextItem*>(item) != nullptr;
    if (!spine) {
        const unsigned topLeft = RectExtended::Left | RectExtended::Top;
        unsigned pointId = topLeft;
        // Steps on before it appends, so the list starts with the point after the top-left corner
        // and the loop ends once that corner itself has been added.
        do {
            pointId = RectExtended::nextClockWiseRectPoint(pointId);
            mRectPickers.append(new RectPointPicker(pointId, itemView, this));
        } while (pointId != topLeft);
        // The move handle shares the list with the resize handles; updateItemPickers() tells it
        // apart by its type.
        mRectPickers.append(new MovePicker(itemView, this));
    }
    if (!spine && !embossing) {
        if (auto* imageView = qobject_cast<ImageItemGraphics*>(itemView)) {
            if (DrawingView* view = drawingViewOf(itemView))
                mImagePopover = new ImageItemPopoverWidget(imageView, view);
        }
        mRotationIndicator = new RotationIndicatorGraphics(this);
        mRotationPicker = new RotationPicker(itemView, this);
    }
    // Places everything once directly, since the connections below bring only later changes.
    onUpdatePickers(nullptr);

    if (item) {
        // Connected to the root observer and not to the item alone, so that changes in the item's
        // style and shape arrive too; onPropertyDidChange() sorts them by observer.
        if (RootPropertyObserver* root = item->rootPropertyObserver())
            connect(root, &PropertyObserver::propertyDidChange, this, &SelectionRect::onPropertyDidChange);
        if (Project* project = item->project())
            connect(project, &Project::contentOfItemsChanged, this, qOverload<>(&SelectionRect::onUpdatePickers));
    }
    // Handle and widget distances are divided by the scale, so each zoom change calls for new
    // positions.
    if (SheetGraphics* sheetView = itemView ? itemView->sheetGraphics() : nullptr)
        connect(sheetView, &SheetGraphics::scaleChanged, this, qOverload<>(&SelectionRect::onUpdatePickers));
}

// A whole-sheet frame creates no handles. Its work is to place the popover of a background image
// while that is being edited.
SelectionRect::SelectionRect(SheetGraphics* sheetView, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mSheetView(sheetView)
{
    onUpdatePickers(nullptr);
    if (sheetView) {
        connect(sheetView, &SheetGraphics::scaleChanged, this, qOverload<>(&SelectionRect::onUpdatePickers));
        Sheet* sheet = sheetView->sheet();
        if (RootPropertyObserver* root = sheet ? sheet->rootPropertyObserver() : nullptr)
            connect(root, &PropertyObserver::propertyDidChange, this, &SelectionRect::onPropertyDidChange);
    }
}

SelectionRect::~SelectionRect()
{
    // Widgets may be in the middle of their own event handling.
    if (mItemWidget)
        mItemWidget->deleteLater();
    if (mImagePopover)
        mImagePopover->deleteLater();
}

ItemWidget* SelectionRect::itemWidget() const
{
    return mItemWidget;
}

ImageItemPopoverWidget* SelectionRect::imagePopover() const
{
    return mImagePopover;
}

QRectF SelectionRect::boundingRect() const
{
    // The size is read from the model on each call and the rectangle starts at zero; a box's place
    // and turn come from setPos() and setRotation().
    if (mItemView) {
        const Item* item = mItemView->item();
        return item ? QRectF(QPointF(0.0, 0.0), item->size()) : QRectF();
    }
    if (mSheetView) {
        const Sheet* sheet = mSheetView->sheet();
        return sheet ? QRectF(QPointF(0.0, 0.0), sheet->size()) : QRectF();
    }
    return QRectF();
}

bool SelectionRect::framesLockedLayout() const
{
    const Item* item = mItemView ? mItemView->item() : nullptr;
    const Project* project = item ? item->project() : nullptr;
    return project && (project->autoLayoutActive() || project->isItemReadOnly());
}

void SelectionRect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mItemView)
        return;
    // With a locked layout the frame grows with the zoom, so the box reads as fixed.
    const double width = framesLockedLayout() ? 1.0 : 0.0;
    painter->save();
    // A pen of width 0 is cosmetic and stays one pixel wide, while width 1 scales with the view,
    // to 3 pixels at a zoom of 3.
    painter->setPen(QPen(QColor(0x4A, 0xB4, 0xFB), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->restore();
}

void SelectionRect::onUpdatePickers()
{
    onUpdatePickers(nullptr);
}

// The argument counts only in sheet mode: it is the background image being edited, or null to hide
// the popover. In box mode it is ignored.
void SelectionRect::onUpdatePickers(ImageItem* backgroundItem)
{
    // The extent follows the model's size, and Qt's scene index learns of a new extent only
    // through this call.
    prepareGeometryChange();
    if (mItemView) {
        if (mItemView->sheetGraphics())
            updateItemPickers();
    } else if (mSheetView) {
        if (backgroundItem)
            setWidgetProxyPosition(backgroundItem);
        else if (mImagePopover)
            mImagePopover->hide();
    }
}

void SelectionRect::updateItemPickers()
{
    Item* item = mItemView->item();
    if (!item)
        return;
    // These conditions are combined differently for each kind of handle. Resize handles follow
    // isResizeAble(), the rotation handle follows canStartGeometryChange(), and the move handle
    // needs the latter plus a layout that is neither automatic nor read-only.
    const Project* project = item->project();
    const bool autoLayout = project && project->autoLayoutActive();
    const bool readOnly = project && project->isItemReadOnly();
    const bool resizable = item->isResizeAble();
    const bool canChange = item->canStartGeometryChange();
    // The frame takes over the box's position and turn, so the handles, being its children, are
    // placed in unturned box coordinates and turn along.
    setPos(item->pos());
    setRotation(item->rotation());

    const QRectF bounds = boundingRect();
    const double scale = scaleOf(mItemView->sheetGraphics());
    // A text box shows its text, or a new box its placeholder, in its middle: its move handle
    // stands below the box, as the rotation handle stands above it.
    const bool textBox = qobject_cast<TextItem*>(item) != nullptr;
    for (RectPointPicker* picker : std::as_const(mRectPickers)) {
        picker->setPos(RectExtended::point(bounds, picker->pointId()));
        if (picker->type() == MovePicker::Type) {
            if (textBox)
                picker->setPos(QPointF(bounds.width() / 2.0,
                                       bounds.height() + ApplicationDefault::rotationPickerDistance() / scale));
            picker->setVisible(canChange && !autoLayout && !readOnly);
        } else {
            picker->setVisible(resizable);
        }
    }

    // The distance is meant for the screen, so it is divided by the scale. A distance of 30 at
    // scale 2 becomes 15 units on the sheet, which shows as 30 again. The negative sign puts the
    // handle above the top edge.
    const QPointF handle(bounds.width() / 2.0, -ApplicationDefault::rotationPickerDistance() / scale);
    // Null for spine and embossing texts, as is the indicator below.
    if (mRotationPicker) {
        mRotationPicker->setPos(handle);
        mRotationPicker->setVisible(canChange);
    }

    // Null is enough here, because in box mode the target comes from mItemView.
    setWidgetProxyPosition(nullptr);

    if (mRotationIndicator) {
        mRotationIndicator->setVisible(item->isRotating());
        if (item->isRotating())
            mRotationIndicator->placeAt(handle);
    }

    ItemStyle* style = item->itemStyle();
    ShapePath* shape = style ? style->shapePath() : nullptr;
    // A missing style or shape counts as having no control points, which also removes the handles
    // left from a former shape.
    const QList<QPointF> points = shape ? shape->absolutControlPoints() : QList<QPointF>();
    // Handles are rebuilt only when their number changes. Otherwise the same objects are moved, so
    // a handle being dragged outlives the update its drag causes. Afterwards both lists have the
    // same length, on which the indexing below relies.
    if (points.size() != mControlPointPickers.size())
        rebuildControlPointPickers(int(points.size()));
    for (int i = 0; i < mControlPointPickers.size(); ++i) {
        mControlPointPickers.at(i)->setPos(points.at(i));
        mControlPointPickers.at(i)->setVisible(project && !autoLayout);
    }
}

void SelectionRect::rebuildControlPointPickers(int count)
{
    for (ControlPointPicker* picker : std::as_const(mControlPointPickers)) {
        // removeItem() also detaches the handle from this frame and leaves its ownership here, so
        // it is deleted by hand.
        if (picker->scene())
            picker->scene()->removeItem(picker);
        delete picker;
    }
    mControlPointPickers.clear();
    for (int i = 0; i < count; ++i)
        mControlPointPickers.append(new ControlPointPicker(unsigned(i), mItemView, this));
}

void SelectionRect::createItemWidget()
{
    if (!mWithItemWidget || !mItemView)
        return;
    // The strip belongs to a single selected box: if the parent actor counts more than one, no new
    // strip is made.
    auto* actor = parentItem() ? qobject_cast<SelectionActor*>(parentItem()->toGraphicsObject()) : nullptr;
    if (actor && actor->count() > 1)
        return;
    DrawingView* view = drawingViewOf(mItemView);
    if (!view)
        return;
    // Deletion is deferred, as the call may come from within the old strip's own event handling.
    if (mItemWidget)
        mItemWidget->deleteLater();
    // Built anew on each call, because a changed image or text can call for different contents.
    mItemWidget = new ItemWidget(mItemView, view);
    mItemWidget->show();
    // Has to follow the creation: it moves the strip into place and can hide it again, for
    // instance when it has no content.
    setWidgetProxyPosition(nullptr);
}

void SelectionRect::deleteItemWidget()
{
    if (mItemWidget)
        mItemWidget->deleteLater();
    // Cleared at once, so that no later call uses a widget that is waiting for its deletion.
    mItemWidget = nullptr;
}

// Works in three steps: find the item to stand by, choose the popover for an image being edited or
// the strip otherwise, then place that widget above the item. It returns before placing if the
// item, its sheet, the widget or the drawing view is missing.
void SelectionRect::setWidgetProxyPosition(ImageItem* imageItem)
{
    Item* target = nullptr;
    SheetGraphics* sheetView = nullptr;
    // In sheet mode the popover is made anew for each call with an image, since it is bound to the
    // view of one particular image.
    if (mSheetView && imageItem) {
        if (mImagePopover)
            mImagePopover->deleteLater();
        mImagePopover = nullptr;
        GraphicsScene* scene = graphicsSceneOf(mSheetView);
        DrawingView* view = scene ? scene->drawingView() : nullptr;
        QGraphicsItem* graphics = scene ? imageItem->graphicsItem(scene) : nullptr;
        auto* imageView = graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        if (imageView && view)
            mImagePopover = new ImageItemPopoverWidget(imageView, view);
        target = imageItem;
        sheetView = mSheetView;
    } else if (mItemView) {
        target = mItemView->item();
        sheetView = mItemView->sheetGraphics();
    }
    if (!target || !sheetView)
        return;

    const bool editing = target->isEditing();
    const bool popoverCase = editing && (qobject_cast<ImageItemGraphics*>(mItemView.data()) || imageItem);
    QWidget* widget = nullptr;
    if (popoverCase) {
        widget = mImagePopover;
    } else {
        if (!editing && mImagePopover)
            mImagePopover->hide();
        widget = mItemWidget;
    }
    GraphicsScene* scene = graphicsSceneOf(sheetView);
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    if (!widget || !view)
        return;

    // Polishing applies the widget's style first, and sizeHint() can depend on that.
    widget->ensurePolished();
    const QSize hint = widget->sizeHint();
    const double scale = scaleOf(sheetView);
    const QRectF rect = target->sheetBoundingRect();
    // The strip clears the rotation handle: its distance plus 10, the handle's radius and 2.
    const double gap = popoverCase ? 0.0
                                   : ApplicationDefault::rotationPickerDistance() + 10.0
                                         + ApplicationDefault::pickerItemRadius() + 2.0;
    // The popover's arrow sits 12 pixels right of its middle.
    const double width = popoverCase ? hint.width() - 24.0 : hint.width();
    // The point is in sheet units, so screen sizes are divided by the scale. With scale 2, a
    // widget of 200 by 40, a gap of 50 and a box whose top middle is (300, 400), x is 300 - 50 =
    // 250 and y is 400 - 45 = 355.
    const QPointF onSheet(rect.center().x() - (width / scale) / 2.0, rect.top() - (gap + hint.height()) / scale);
    // From the sheet to the scene and on to viewport pixels, in which the widget is moved.
    const QPointF inView = view->viewportTransform().map(sheetView->mapToScene(onSheet));
    double x = qMax(0.0, inView.x());
    const double y = qMax(0.0, inView.y());
    const int viewportWidth = view->viewport()->width();
    // Keeps the right end in sight: in a viewport 800 wide, a widget 200 wide that would start at
    // 700 is moved back to 600.
    if (x + hint.width() > viewportWidth)
        x = viewportWidth - hint.width();
    widget->move(qRound(x), qRound(y));

    // The two widgets stand in for each other: whichever has just been placed, the other one is
    // hidden.
    if (widget == mItemWidget) {
        // The strip stays hidden while the item is edited, while an animation runs, while effect
        // painting is disabled, and when it has nothing to offer.
        const bool shown = !editing && !scene->isAnimationRunning() && !scene->isItemEffectPaintingDisabled()
            && mItemWidget->hasAnyContent();
        mItemWidget->setVisible(shown);
        if (mImagePopover)
            mImagePopover->hide();
    } else {
        if (mItemWidget)
            mItemWidget->hide();
        mImagePopover->show();
        mImagePopover->raise();
    }
}

void SelectionRect::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant, QVariant newValue)
{
    // Tested without regard to the observer, because the flag is read from the project and not
    // from the item. Handling then continues below.
    if (key == PropertyKeys::autoLayoutActive)
        onUpdatePickers(nullptr);

    if (mItemView) {
        Item* item = mItemView->item();
        if (!item)
            return;
        ItemStyle* style = item->itemStyle();
        // Changes of place, size, turn, style or edit state need only new positions; a new image
        // or text needs a new strip.
        if (observer == item) {
            if (key == PropertyKeys::isEditing || key == PropertyKeys::rotation || key == PropertyKeys::pos
                || key == PropertyKeys::size || key == PropertyKeys::itemStyle)
                onUpdatePickers(nullptr);
            else if (key == PropertyKeys::imageHash || key == PropertyKeys::htmlString)
                createItemWidget();
        } else if (style && observer == style) {
            if (key == PropertyKeys::shapePath)
                onUpdatePickers(nullptr);
        } else if ((style && style->shapePath() && observer == style->shapePath())
                   || key == PropertyKeys::animationStateChanged) {
            // A change of animation state is taken from any observer, since the strip's visibility
            // depends on whether the scene is animating.
            onUpdatePickers(nullptr);
        }
        return;
    }

    if (mSheetView) {
        Sheet* sheet = mSheetView->sheet();
        if (sheet && observer == sheet && key == PropertyKeys::size) {
            onUpdatePickers(nullptr);
        } else if (key == PropertyKeys::isEditing) {
            // The start of editing passes the image on, which builds its popover; the end passes
            // null, which hides it.
            if (auto* background = qobject_cast<BackgroundImageItem*>(observer))
                onUpdatePickers(newValue.toBool() ? background : nullptr);
        }
    }
}
