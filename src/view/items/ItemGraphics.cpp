/*
 * Shows one page item in the graphics scene: it copies the item's geometry into the view, paints
 * it through the item's style and turns mouse and key gestures into changes of the item. Gestures
 * are handed to a GeometryChanger, applyGeometryChange() writes the new rectangle to the item, and
 * the item's change report then moves the view in onPropertyDidChange(). That report is connected
 * here only for editor scenes; every view with a project also rereads its item after a
 * long-running process. The running changer is known to both view and scene, so it must be set and
 * cleared through setGeometryChanger().
 */
#include "view/items/ItemGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChanger.h"
#include "edit/MagnetDefinition.h"
#include "images/ImageHelper.h"
#include "model/catalogue/Product.h"
#include "model/page/CoverSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "order/PdfRenderInfo.h"
#include "view/actors/ControlPointPicker.h"
#include "view/actors/MagnetActor.h"
#include "view/actors/MovePicker.h"
#include "view/actors/RectPointPicker.h"
#include "view/actors/RotationPicker.h"
#include "view/actors/SelectionActor.h"
#include "view/items/ClearContentButton.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphicsEffect.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/items/PaintContext.h"
#include "view/items/TextItemGraphics.h"
#include "view/items/WarningOverlayGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

// A width of 0 gives a cosmetic pen, one device pixel wide at every zoom.
QPen plainPen(const QBrush& brush, double width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool isEditorContext(const GraphicsScene* scene)
{
    return scene && scene->paintContextType() == PaintContextEditor;
}

} // namespace

ItemGraphics::ItemGraphics(Item* item, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
    , mItem(item)
{
    // All at once: each flag change is a round of change notifications, and every box of every
    // sheet view makes one.
    const bool locked = item && item->geometryLock();
    // ItemClipsToShape confines painting to shape(), so whatever shape() returns also limits what
    // can be seen. A locked item gets neither of the two flags below and can be neither selected
    // nor dragged.
    GraphicsItemFlags initialFlags = flags() | QGraphicsItem::ItemClipsToShape;
    if (!locked)
        initialFlags |= QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable;
    setFlags(initialFlags);

    // The root passes on changes from the whole project, which is why onPropertyDidChange() has to
    // sort them by observer.
    if (isEditorContext(scene)) {
        mWarningOverlay = new WarningOverlayGraphics(this);
        if (item) {
            if (RootPropertyObserver* root = item->rootPropertyObserver())
                connect(root, &PropertyObserver::propertyDidChange, this, &ItemGraphics::onPropertyDidChange);
        }
        connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
                &ItemGraphics::onPreviewDrawingModeChanged);
    }

    readGeometryFromModel();

    if (item) {
        // The exact class, read without making its name as text: every box of every sheet asks.
        const char* className = item->metaObject()->className();
        // The comparison is exact: an item of a class derived from one of these two gets no
        // effect.
        if (qstrcmp(className, "ImageItem") == 0 || qstrcmp(className, "TextItem") == 0) {
            mEffect = new ItemGraphicsEffect(this);
            // The view owns the effect from here on; mEffect only refers to it.
            setGraphicsEffect(mEffect);
        }
    }

    // Queued deliveries must reach the GUI thread. A view has no parent object, so the move
    // never takes children across threads.
    QCoreApplication* application = QCoreApplication::instance();
    // An object can only be pushed away from the thread it lives in, hence the last test.
    if (application && thread() != application->thread() && thread() == QThread::currentThread())
        moveToThread(application->thread());

    // Connected outside the editor too. Being queued, it runs from the event loop of the view's
    // own thread, whichever thread sends the signal.
    if (Project* project = item ? item->project() : nullptr)
        connect(project, &Project::longRunningProcessFinished, this,
                &ItemGraphics::onLongRunningProcessFinished, Qt::QueuedConnection);
}

ItemGraphics::~ItemGraphics()
{
    // The gesture is ended first, while the item and scene pointers are still in place.
    if (mGeometryChanger)
        mGeometryChanger->finish();
    if (mScene && mScene->geometryChangeItemGraphics() == this)
        mScene->setGeometryChangeItemGraphics(nullptr);
    // Retiring only hides the button and puts it on the list, so the list is emptied at once here.
    // The timer that retiring starts has this view as its context and dies with it.
    retireClearContentButton();
    deleteRetiredButtons();
    if (mItem)
        mItem->removeGraphicsItem(this);
}

Item* ItemGraphics::item() const
{
    return mItem;
}

GraphicsScene* ItemGraphics::graphicsScene() const
{
    return mScene;
}

SheetGraphics* ItemGraphics::sheetGraphics() const
{
    // Searched anew on each call, so the answer stays right when the view gets another parent.
    // Null while no sheet view is above it.
    for (QGraphicsItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto* sheet = qgraphicsitem_cast<SheetGraphics*>(ancestor))
            return sheet;
    }
    return nullptr;
}

SheetOrbit* ItemGraphics::sheetOrbit() const
{
    if (SheetGraphics* sheet = sheetGraphics()) {
        // The orbit lies above the sheet view, so the search goes on from there. Plain graphics
        // items yield a null object, which the cast passes through.
        for (QGraphicsItem* ancestor = sheet->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
            if (auto* orbit = qobject_cast<SheetOrbit*>(ancestor->toGraphicsObject()))
                return orbit;
        }
    }
    qDebug() << "no SheetOrbit conected to item" << this;
    return nullptr;
}

// The size is not copied: boundingRect() asks the item for it each time. A caller following a size
// change must therefore call prepareGeometryChange() itself, as onLongRunningProcessFinished()
// does.
void ItemGraphics::readGeometryFromModel()
{
    if (!mItem)
        return;
    setPos(mItem->pos());
    // Unchanged values are left alone: the toolkit prepares a geometry change and allocates its
    // transform record before it sees an unchanged angle, and sends a change notification before
    // it sees an unchanged stacking value. Most boxes are never turned. A hidden view is always
    // told again, which keeps it hidden of its own when it was hidden only through its parent.
    const qreal angle = mItem->rotation();
    if (angle != rotation())
        setRotation(angle);
    if (!(mItem->isVisible() && isVisible()))
        setVisible(mItem->isVisible());
    const qreal z = mItem->zValue();
    if (z != zValue())
        setZValue(z);
}

QRectF ItemGraphics::boundingRect() const
{
    return mItem ? mItem->boundingRect() : QRectF();
}

QPainterPath ItemGraphics::shape() const
{
    Item* item = mItem;
    const ItemStyle* style = item ? item->itemStyle() : nullptr;
    // Without a style the path is empty; the frame made from it below is then a 2 by 2 rectangle
    // around the origin.
    const QPainterPath styleShape = style ? style->shape(item) : QPainterPath();
    if (item && item->hasContent())
        return styleShape;
    // An empty box is hit over its whole frame.
    QPainterPath frame;
    // One unit is added on each side: a shape of 40 by 30 is hit over 42 by 32.
    frame.addRect(styleShape.boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0));
    return frame;
}

void ItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mItem)
        return;
    // An item that hangs under no parent observer is not drawn at all.
    const QObject* parentObserver = mItem->parentObserver();
    if (!parentObserver)
        return;
    if (mScene && mScene->isAnimationRunning())
        return;
    const PaintContext context(this, painter, option, widget, parentObserver);
    if (!context.canPaint())
        return;

    // Preview drawing hides the signs of empty boxes in the editor; the grid shows them either
    // way.
    const bool previewDrawing = UserDefault::instance()->_previewDrawingMode();
    const bool indicationContext = context.contextType == PaintContextGrid
        || (context.contextType == PaintContextEditor && !previewDrawing);
    if (indicationContext && mItem->shouldDrawEmptyIndication()) {
        auto* imageView = qobject_cast<ImageItemGraphics*>(this);
        auto* textView = qobject_cast<TextItemGraphics*>(this);
        // There are three ways to mark an empty box: a substitute picture, the default text on a
        // single sheet, or the grey shape with an icon. A text box in the overview falls through
        // to the last one.
        if (imageView && ApplicationDefault::useEmptyImages()) {
            imageView->paintEmptyImage(context);
        } else if (textView && mScene && mScene->displayMode() == DisplayModeSheet) {
            if (const auto* text = qobject_cast<TextItem*>(mItem.data()))
                paintInfoText(context, text->defaultText());
        } else {
            painter->save();
            painter->setPen(plainPen(QBrush(Qt::darkGray), 0.0));
            painter->setBrush(QColor::fromRgbF(0.5, 0.5, 0.5, 0.3));
            painter->drawPath(context.shape);
            QSvgRenderer* renderer = ImageHelper::cachedSvgRendererFromFile(mItem->emptyIndicatorPixmapName());
            const auto* loadingImage = qobject_cast<const ImageItem*>(mItem.data());
            // While an image is loading, the icon is withheld and just the grey shape remains.
            if (renderer && renderer->isValid() && !(loadingImage && loadingImage->mLoading)) {
                // The icon keeps the size of its view box and is centred: one 20 wide in a box 100
                // wide starts at 40.
                const QRectF bounds = boundingRect();
                const QSizeF box = renderer->viewBoxF().size();
                renderer->render(painter, QRectF(bounds.width() / 2.0 - box.width() / 2.0,
                                                 bounds.height() / 2.0 - box.height() / 2.0, box.width(),
                                                 box.height()));
            }
            painter->restore();
        }
        // This label goes on top of whichever indication was drawn above.
        if (imageView) {
            const ImageItem* image = imageView->imageItem();
            if (image && image->typeNumber() == 3)
                paintInfoText(context, image->imageLabel());
        }
    }

    bool culled = false;
    if (context.contextType == PaintContextPrintPdf && mScene) {
        const PdfRenderInfo* info = mScene->pdfRenderInfo();
        const Project* project = mItem->project();
        const Product* product = project ? project->product() : nullptr;
        const Sheet* sheet = mItem->sheet();
        // Only the style's painting is skipped for boxes off the printed page. Images are always
        // drawn, and so are boxes with a shadow, since a shadow can reach past the bounding
        // rectangle tested below.
        const bool cullable = info && !info->pageRect.isNull() && product && !product->isSinglePageSheetProduct()
            && int(product->productType()) != 4 && int(product->productType()) != 9
            && !(sheet && (qobject_cast<const CoverSheet*>(sheet) || sheet->type() == Sheet::FirstAndLast))
            && mItem->className() != QLatin1String("ImageItem")
            && !(context.itemStyle && context.itemStyle->hasShadow());
        // With a page from 0 to 210, a box from 215 to 250 is left out. One that merely touches
        // the edge does not intersect and is left out too.
        culled = cullable && !mapRectToScene(boundingRect()).intersects(info->pageRect);
    }

    if (!culled && context.itemStyle) {
        // Styles leave opacity, clip and composition mode as they need them; the next view starts
        // clean. A style that puts them back itself spares the state every box would copy.
        const bool keepState = !context.itemStyle->paintRestoresPainter(context);
        if (keepState)
            painter->save();
        context.itemStyle->paint(context);
        if (keepState)
            painter->restore();
    }

    if (isHovering() && paintItemHovering() && !mItem->isEditing() && context.contextType == PaintContextEditor) {
        const SheetGraphics* sheet = sheetGraphics();
        const double scale = sheet ? sheet->deviceScale() : 1.0;
        // One device pixel in item units: at a scale of 4 the line is 0.25 wide. The rectangle is
        // drawn in by half of that, so the whole line stays inside the bounds and is not cut by
        // the clip. A scale of 0 or less falls back to a width of 1.
        const double d = scale > 0.0 ? 1.0 / scale : 1.0;
        const QRectF bounds = boundingRect();
        painter->save();
        painter->setPen(plainPen(QBrush(ApplicationDefault::highlightColor()), d));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(bounds.x() + d / 2.0, bounds.y() + d / 2.0, bounds.width() - d, bounds.height() - d));
        painter->restore();
    }
}

void ItemGraphics::paintInfoText(const PaintContext& context, const QString& text)
{
    QPainter* painter = context.painter;
    if (!painter || !mItem)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->save();
    const QColor grey = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
    painter->setPen(plainPen(QBrush(grey), 0.0));
    painter->setBrush(grey);
    painter->drawPath(context.shape);

    const QSizeF size = context.shape.boundingRect().size();
    // The label is a pill with fully round ends, 0.9 of the item's height but at most 10: an item
    // 8 high gets 7.2, one 50 high gets 10.
    const double boxHeight = qMin(0.9 * mItem->size().height(), 10.0);
    const double boxWidth = 0.8 * size.width();
    const QRectF box(size.width() / 2.0 - boxWidth / 2.0, size.height() / 2.0 - boxHeight / 2.0, boxWidth, boxHeight);
    painter->setOpacity(1.0);
    painter->setBrush(QColor(QStringLiteral("#A0A0A0")));
    painter->drawRoundedRect(box, boxHeight / 2.0, boxHeight / 2.0, Qt::AbsoluteSize);

    painter->setFont(infoTextFont(text, boxWidth));
    painter->setPen(plainPen(QBrush(Qt::white), 0.0));
    painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter->restore();
}

QFont ItemGraphics::infoTextFont(const QString& text, double boxWidth)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(7);
    // Shrinks the font a pixel at a time from 7 until the text fits on one line with 4 units to
    // spare: a box of 40 allows 36. It stops at 2 even if the text is still too wide, and the word
    // wrap in paintInfoText() takes over.
    while (font.pixelSize() > 2 && QFontMetricsF(font).boundingRect(text).width() > boxWidth - 4.0)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Draws nothing in the base; ImageItemGraphics is one view that overrides it.
void ItemGraphics::paintContent(const PaintContext& context)
{
}

void ItemGraphics::paintWarning(const PaintContext& context) const
{
}

void ItemGraphics::clearItemEffectCache()
{
}

// No hover frame is drawn by paint() unless a view overrides this with true.
bool ItemGraphics::paintItemHovering() const
{
    return false;
}

void ItemGraphics::checkItemIsOutstandingVisibility() const
{
}

// Does nothing here. It is called when a gesture ends and after each reported change of position,
// size or rotation, so an override should be cheap.
void ItemGraphics::checkItemIsOutstanding()
{
}

// Only the item's flag is set. The button follows when the item reports isEditing; hitPos and
// doubleClick are there for overrides.
void ItemGraphics::setEditing(bool editing, const QPointF& hitPos, bool doubleClick)
{
    if (mItem)
        mItem->setIsEditing(editing);
}

// The button state is read from the event, so a move with the left button up starts nothing.
bool ItemGraphics::canStartGeometryChange(QGraphicsSceneMouseEvent* event) const
{
    return mItem && mItem->canStartGeometryChange() && isSelected() && event
        && (event->buttons() & Qt::LeftButton);
}

bool ItemGraphics::canDoSpecialContentMove() const
{
    return false;
}

void ItemGraphics::handleDropEvent(QGraphicsSceneDragDropEvent* event)
{
}

// --- Geometry changes -------------------------------------------------------------------------

GeometryChanger* ItemGraphics::geometryChanger() const
{
    return mGeometryChanger;
}

void ItemGraphics::createGeometryChanger(QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event)
{
    setGeometryChanger(new GeometryChanger(this, initiator, event));
}

// Replaces the running gesture, or ends it when given null. The old changer is told to finish but
// is not deleted here, and setting the same one again has no effect.
void ItemGraphics::setGeometryChanger(GeometryChanger* changer)
{
    if (mGeometryChanger.data() == changer)
        return;
    if (GeometryChanger* previous = mGeometryChanger) {
        // Cleared before finish(): a call back into this view meanwhile finds no changer and
        // cannot finish it a second time.
        mGeometryChanger = nullptr;
        previous->finish();
    }
    mGeometryChanger = changer;
    if (mScene)
        mScene->setGeometryChangeItemGraphics(changer ? this : nullptr);
}

// With no gesture running this just refreshes the effect and the scene.
void ItemGraphics::finishGeometryChanges()
{
    setGeometryChanger(nullptr);
    if (mEffect)
        mEffect->triggerUpdate();
    // All of it: the scene's rectangle is the layout's, which need not hold every item.
    if (mScene)
        mScene->update();
    checkItemIsOutstanding();
}

bool ItemGraphics::handleMouseMoveGeometryChange(QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event)
{
    if (!event)
        return false;
    // The changer is made on the first move, not on the press, so a plain click starts no gesture
    // here.
    if (!mGeometryChanger && canStartGeometryChange(event))
        setGeometryChanger(new GeometryChanger(this, initiator, event));
    if (mGeometryChanger) {
        mGeometryChanger->handleMouseMove(event);
        event->accept();
        return true;
    }
    // An ignored event is offered to the items below, which a handled one must not be.
    event->ignore();
    return false;
}

bool ItemGraphics::handleKeyPressGeometryChange(QGraphicsItem* initiator, QKeyEvent* event)
{
    if (!event)
        return false;
    // A key has no mouse position, so the gesture starts from the view's own place in the scene.
    // Unlike the mouse path, no button needs to be held.
    if (!mGeometryChanger && mItem && mItem->canStartGeometryChange() && isSelected())
        setGeometryChanger(new GeometryChanger(this, initiator, scenePos()));
    if (!mGeometryChanger) {
        event->ignore();
        return false;
    }
    mGeometryChanger->handleKeyPress(event);
    event->accept();
    // Each key press is one undo step.
    finishGeometryChanges();
    return true;
}

void ItemGraphics::beginGeometryChanges(GeometryChanger* changer)
{
    if (!mItem || !changer)
        return;
    // The action must already be set on the changer, since it decides the text and the flag of the
    // change. Any other action begins no change.
    switch (changer->action()) {
    case GeometryChangeMove:
        mItem->beginChanges(tr("item moved"), mItem, "isMoving");
        break;
    case GeometryChangeRotate:
        mItem->beginChanges(tr("item rotated"), mItem, "isRotating");
        break;
    case GeometryChangeControlPoint:
        mItem->beginChanges(tr("item shape changed"), mItem, "isShapeChanging");
        break;
    case GeometryChangeResize:
    case GeometryChangeScale:
        mItem->beginChanges(tr("item resized"), mItem, "isResizing");
        break;
    default:
        break;
    }
}

int ItemGraphics::geometryChangeAction(GeometryChanger* changer) const
{
    QGraphicsItem* initiator = changer ? changer->initiator() : nullptr;
    // Dragging the box itself, with no handle involved, is a move.
    if (!initiator || initiator == this)
        return GeometryChangeMove;
    switch (initiator->type()) {
    case RectPointPicker::Type:
        // The modifiers must be exactly Shift: with Ctrl held as well, the corner resizes and does
        // not scale.
        return changer->modifiers() == Qt::ShiftModifier ? GeometryChangeScale : GeometryChangeResize;
    case RotationPicker::Type:
        return GeometryChangeRotate;
    case ControlPointPicker::Type:
        return GeometryChangeControlPoint;
    case MovePicker::Type:
        return GeometryChangeMove;
    default:
        return GeometryChangeNone;
    }
}

GeometryChangeConstraints ItemGraphics::geometryChangeConstraints(GeometryChanger* changer) const
{
    GeometryChangeConstraints constraints;
    const Sheet* sheet = mItem ? mItem->sheet() : nullptr;
    // The sheet's rectangle is given in this view's coordinates. Without a sheet model or a sheet
    // view, centerArea keeps its default.
    if (SheetGraphics* sheetView = sheetGraphics(); sheet && sheetView)
        constraints.centerArea = mapFromItem(sheetView, QRectF(QPointF(0.0, 0.0), sheet->size()));
    constraints.minimumHeight = ApplicationDefault::itemMinimumHeight();
    constraints.minimumWidth = ApplicationDefault::itemMinimumWidth();
    return constraints;
}

QPointF ItemGraphics::geometryChangeVector(GeometryChanger* changer) const
{
    if (!changer)
        return QPointF();
    const QPointF constrained = changer->constrainedScenePos();
    // The origin counts as no constraint, and the plain mouse position is used.
    const QPointF target = constrained == QPointF(0.0, 0.0) ? changer->currentScenePos() : constrained;
    // A move yields a distance, every other action a point, both in this view's coordinates.
    // Taking the difference of two mapped points drops the view's position but keeps its rotation:
    // on a view turned by 90 degrees, 5 to the right in the scene becomes (0, -5).
    if (changer->action() == GeometryChangeMove)
        return mapFromScene(target) - mapFromScene(changer->startScenePos());
    return mapFromScene(target);
}

QRectF ItemGraphics::geometryChangeRect(GeometryChanger* changer) const
{
    const QSizeF size = mItem ? mItem->size() : QSizeF();
    QRectF rect(QPointF(0.0, 0.0), size);
    if (!changer || changer->action() != GeometryChangeMove || !mScene)
        return rect;
    // The selection moves as one block.
    const QList<ItemGraphics*> selected = mScene->selectedItemGraphics();
    for (const ItemGraphics* view : selected) {
        if (view == this || !view->item())
            continue;
        // Each other view's rectangle is brought into this view's coordinates: with this box 40
        // wide and an equal one starting 60 further right, the block is 100 wide.
        rect |= mapRectFromItem(view, QRectF(QPointF(0.0, 0.0), view->item()->size()));
    }
    return rect;
}

void ItemGraphics::applyGeometryChange(GeometryChanger* changer, const QRectF& newRect, const QRectF& oldRect)
{
    if (!mItem || !changer)
        return;
    // Item positions are in the parent's coordinates, so both corners are mapped there before
    // subtracting.
    const QPointF delta = mapToParent(newRect.topLeft()) - mapToParent(oldRect.topLeft());
    if (changer->action() == GeometryChangeMove) {
        QList<ItemGraphics*> views = mScene ? mScene->selectedItemGraphics() : QList<ItemGraphics*>();
        // The dragged view moves even if it is missing from the scene's selection.
        if (!views.contains(this))
            views.prepend(this);
        for (ItemGraphics* view : std::as_const(views)) {
            Item* item = view->item();
            // Locked members of the selection stay where they are while the others move.
            if (!item || item->geometryLock())
                continue;
            item->setPos(item->pos() + delta);
            repaintAround();
        }
        return;
    }
    // Dragging the left edge of an unturned box 40 wide by 10 gives a rectangle from 10 with width
    // 30: the position moves by 10, the width shrinks to 30 and the right edge stays put.
    mItem->setPos(mItem->pos() + delta);
    mItem->setSize(newRect.size());
    repaintAround();
}

void ItemGraphics::repaintAround()
{
    if (!mScene)
        return;
    // The margin is 50 to the left and top and 100 to the right and bottom: a box 40 wide is
    // repainted from -50 to 140.
    const QRectF bounds = boundingRect();
    mScene->update(mapRectToScene(QRectF(bounds.x() - 50.0, bounds.y() - 50.0, bounds.width() + 150.0,
                                         bounds.height() + 150.0)));
}

void ItemGraphics::setupMagnetDefinition(MagnetDefinition* definition)
{
    if (const Sheet* sheet = mItem ? mItem->sheet() : nullptr)
        sheet->setupMagnetDefinition(definition);
}

void ItemGraphics::notifyMagnetActor(MagnetDefinition* definition)
{
    SheetOrbit* orbit = sheetOrbit();
    if (MagnetActor* actor = orbit ? orbit->magnetActor() : nullptr)
        actor->setMagnetDefinition(definition);
}

void ItemGraphics::notifySelectionActor(bool selected)
{
    SheetOrbit* orbit = sheetOrbit();
    SelectionActor* actor = orbit ? orbit->selectionActor() : nullptr;
    if (!actor || !mItem || !mItem->project())
        return;
    // Frames are shown only on a single sheet, not in the overview.
    actor->itemGraphicsSelectionChanged(this, selected && mScene && mScene->displayMode() == DisplayModeSheet);
    // The last argument is true when no item is selected any more, or when there is no scene.
    actor->sheetSelectionChanged(orbit->sheetGraphics(), !mScene || mScene->selectedItemGraphics().isEmpty());
}

void ItemGraphics::triggerShadowUpdate(const char*)
{
    if (mEffect)
        mEffect->triggerUpdate();
}

// --- Mouse and item changes -------------------------------------------------------------------

void ItemGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    handleMouseMoveGeometryChange(this, event);
}

void ItemGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    GraphicsObject::mousePressEvent(event);
}

QVariant ItemGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // This change is announced before it happens, and Qt applies the value returned, so returning
    // false refuses the selection.
    if (change == ItemSelectedChange && value.toBool() && parentItem()
        && qobject_cast<ItemGroupGraphics*>(parentItem()->toGraphicsObject())) {
        // Members of a group are selected as the group.
        return QVariant(false);
    }
    // Queued, so the selection has settled before notifySelectionActor() asks the scene for it. It
    // is called by name: if the method is renamed, the call fails only at run time.
    if (change == ItemSelectedHasChanged)
        QMetaObject::invokeMethod(this, "notifySelectionActor", Qt::QueuedConnection, Q_ARG(bool, value.toBool()));
    if (change == ItemSceneHasChanged) {
        // One connection per view, replaced when it moves to another scene.
        QObject::disconnect(mSheetScaleConnection);
        // When the view leaves its scene there is no sheet to follow, and the old connection is
        // just dropped.
        SheetGraphics* sheet = scene() ? sheetGraphics() : nullptr;
        const auto* graphicsScene = qobject_cast<GraphicsScene*>(scene());
        if (sheet && graphicsScene && graphicsScene->paintContextType() == PaintContextEditor)
            mSheetScaleConnection = connect(sheet, &SheetGraphics::scaleChanged, this, &ItemGraphics::onSheetScaleChanged);
    }
    return GraphicsObject::itemChange(change, value);
}

// --- Hover and buttons ------------------------------------------------------------------------

void ItemGraphics::setHovering(bool hovering, bool* changed)
{
    // The base goes first, because updateButtons() reads the new hover state.
    HoverGraphics::setHovering(hovering, changed);
    updateButtons();
}

void ItemGraphics::updateButtons()
{
    const Project* project = mItem ? mItem->project() : nullptr;
    static const QStringList excluded = {
        QStringLiteral("StickerItem"), QStringLiteral("BackgroundImageItem"), QStringLiteral("LineItem"),
        QStringLiteral("CalendarItem"), QStringLiteral("SpineTextItem"), QStringLiteral("SpineBackgroundImageItem")};
    // A box without content gets the button only under auto layout, where the button deletes the
    // box itself and not its content.
    const bool wanted = isHovering() && project && scene() && (mItem->hasContent() || project->autoLayoutActive())
        && !mItem->isEditing() && mScene
        && (mScene->displayMode() == DisplayModeOverview || mScene->displayMode() == DisplayModeSheet)
        && !excluded.contains(mItem->className());
    if (!wanted) {
        retireClearContentButton();
        return;
    }
    // The button is kept while it is wanted, and its tip is chosen only when it is made.
    if (!mClearContentButton) {
        mClearContentButton = new ClearContentButton(this);
        QString tip;
        if (project->autoLayoutActive())
            tip = tr("delete box");
        else if (qobject_cast<ImageItemGraphics*>(this))
            tip = tr("delete content from image box");
        else if (qobject_cast<TextItemGraphics*>(this))
            tip = tr("delete content from text box");
        else
            tip = tr("delete content from box");
        mClearContentButton->setToolTip(tip);
    }
    // Done on every call, which is why the handlers for position, size, rotation and scale all
    // call updateButtons().
    mClearContentButton->updatePosition();
}

void ItemGraphics::retireClearContentButton()
{
    if (!mClearContentButton)
        return;
    // Its own click may be what emptied the box: hide it now, delete it on the next turn.
    mClearContentButton->hide();
    // Forgotten as the current button at once, so hovering again before the next turn makes a new
    // one.
    mRetiredButtons.append(mClearContentButton);
    mClearContentButton = nullptr;
    QTimer::singleShot(0, this, &ItemGraphics::deleteRetiredButtons);
}

void ItemGraphics::deleteRetiredButtons()
{
    // The list is taken out of the member first: forgetClearContentButton() changes
    // mRetiredButtons, and such a call during the deletion must not alter the list being walked.
    const QList<ClearContentButton*> buttons = std::exchange(mRetiredButtons, {});
    qDeleteAll(buttons);
}

// Drops each reference the view may hold to the button, current or retired, so that it is not
// deleted again later.
void ItemGraphics::forgetClearContentButton(ClearContentButton* button)
{
    if (mClearContentButton == button)
        mClearContentButton = nullptr;
    mRetiredButtons.removeAll(button);
}

// --- Scale and viewport -----------------------------------------------------------------------

qreal ItemGraphics::mmScaledToDevice(qreal mm) const
{
    SheetGraphics* sheet = sheetGraphics();
    // Without a sheet view there is no scale to apply, and the length is returned unchanged.
    if (!sheet)
        return mm;
    double scale = sheet->deviceScale();
    // While a text is being edited, the scale is measured from what the drawing view shows: an
    // orbit 840 pixels wide over a sheet 210 wide gives 4, so a length of 5 becomes 20.
    if (mScene && qobject_cast<TextItemGraphics*>(mScene->editItemGraphics())) {
        const SheetOrbit* orbit = sheetOrbit();
        DrawingView* view = mScene->drawingView();
        const Sheet* model = sheet->sheet();
        if (orbit && view && model && model->size().width() > 0.0) {
            const QRect onScreen = view->mapFromScene(orbit->mapRectToScene(orbit->boundingRect())).boundingRect();
            scale = double(onScreen.width()) / model->size().width();
        }
    }
    return mm * scale;
}

double ItemGraphics::viewportRotation(QPointF* center) const
{
    // Without a drawing view the angle is 0 and center is left untouched.
    DrawingView* view = mScene ? mScene->drawingView() : nullptr;
    if (!view)
        return 0.0;
    const QRectF bounds = boundingRect();
    const QPointF topLeft = view->mapFromScene(mapToScene(bounds.topLeft()));
    const QPointF topRight = view->mapFromScene(mapToScene(bounds.topRight()));
    if (center)
        *center = view->mapFromScene(mapToScene(bounds.center()));
    // QLineF counts angles counter-clockwise from 0 to 360, while item rotation runs clockwise: in
    // an otherwise unturned view, a box turned by 90 degrees gives 270.
    return QLineF(topLeft, topRight).angle();
}

// --- Model observation ------------------------------------------------------------------------

void ItemGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                       QVariant newValue)
{
    if (!mItem)
        return;
    // Tested before the reports are sorted by sender, so this request is honoured from any
    // observer.
    if (key && qstrcmp(key, "checkOutstandingVisibility") == 0)
        checkItemIsOutstandingVisibility();

    // Reports of the view's own item end in this branch, whether or not the key is handled.
    if (observer == mItem) {
        if (key == PropertyKeys::pos) {
            prepareGeometryChange();
            setPos(mItem->pos());
            updateButtons();
            checkItemIsOutstanding();
        } else if (key == PropertyKeys::size) {
            prepareGeometryChange();
            // A new size or rotation drops the cached effect; a new position keeps it.
            clearItemEffectCache();
            updateButtons();
            checkItemIsOutstanding();
        } else if (key == PropertyKeys::rotation) {
            setRotation(mItem->rotation());
            clearItemEffectCache();
            updateButtons();
            checkItemIsOutstanding();
        } else if (key == PropertyKeys::itemStyle) {
            triggerShadowUpdate();
            update();
        } else if (key == PropertyKeys::isVisible) {
            setVisible(mItem->isVisible());
            updateButtons();
        } else if (key == PropertyKeys::isEditing || key == PropertyKeys::imageHash || key == PropertyKeys::htmlString) {
            // Editing and content decide whether the clear button is wanted, so a change of either
            // has it checked again.
            updateButtons();
        } else if (key == PropertyKeys::redoSelection) {
            if (mScene)
                mScene->selectItems(QList<Item*>{mItem.data()});
        }
        return;
    }

    ItemStyle* style = mItem->itemStyle();
    if (style && observer == style) {
        // Only a new shape path changes the outline; other style changes need just the shadow and
        // a repaint.
        if (key == PropertyKeys::shapePath) {
            prepareGeometryChange();
            updateButtons();
        }
        triggerShadowUpdate();
        update();
        return;
    }
    // The path object reports its own edits separately from the style that holds it.
    if (style && style->shapePath() && observer == style->shapePath()) {
        prepareGeometryChange();
        triggerShadowUpdate();
        updateButtons();
        update();
        return;
    }
    // Adding, removing or reordering siblings can change this item's stacking value without a
    // report from the item itself, so the value is read again.
    if (observer && observer == mItem->parentItem()
        && (key == PropertyKeys::reorderItem || key == PropertyKeys::insertItem || key == PropertyKeys::removeItem))
        setZValue(mItem->zValue());
}

void ItemGraphics::onLongRunningProcessFinished()
{
    // The call was queued, so the item may have gone or left its project since the signal was
    // sent.
    if (!mItem || !mItem->project())
        return;
    prepareGeometryChange();
    // Everything is read afresh, since views outside the editor have no other update from here.
    readGeometryFromModel();
    clearItemEffectCache();
    updateButtons();
    triggerShadowUpdate();
    update();
}

void ItemGraphics::onScaleChanged()
{
    qDebug() << "onScaleChanged()";
    triggerShadowUpdate();
    updateButtons();
}

void ItemGraphics::onSheetScaleChanged(qreal)
{
    updateButtons();
}

void ItemGraphics::onPreviewDrawingModeChanged()
{
    // paint() asks for the mode itself, so a repaint is enough.
    update();
}
