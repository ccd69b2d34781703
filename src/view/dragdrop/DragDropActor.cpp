/*
 * Turns every drag event over the editor scene into a DragData record that says what is dragged
 * and what it would hit. Enter and move events build the record with dragData(), show it with
 * updateDragData() and accept or refuse it with acceptsDrag(). A drop builds the record afresh and
 * passes it to one handler, which changes the project and returns whether the drop was taken. The
 * last shown record stays in mDragData, so that the feedback items are rebuilt only when their
 * paths change. Leaving the scene or ending the drag replaces it with an empty record.
 */
#include "view/dragdrop/DragDropActor.h"

#include "app/ApplicationDefault.h"
#include "app/QtExtensions.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "edit/AddItemUndoCommand.h"
#include "edit/MagnetDefinition.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/PosterSheet.h"
#include "model/persistence/DbFile.h"
#include "model/styles/ItemStyle.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/ItemClipBoardItem.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "view/dragdrop/DragDropGraphicsPathItem.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "view/dragdrop/ImageItemContentDragMimeData.h"
#include "view/dragdrop/ItemDragMimeData.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/dragdrop/SheetDragMimeData.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsSceneDragDropEvent>
#include <QHash>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QPen>

#include <cmath>

namespace {

// symbolPath() shows the flip symbol on a box that already holds a photo and the add symbol on an
// empty one.
const QString kFlipSymbol = QStringLiteral(":/images/flip_image.svg");
const QString kAddSymbol = QStringLiteral(":/images/add_image.svg");

// The symbols are read once; every drag move asks for them again.
QPainterPath svgPath(const QString& file)
{
    // An empty result is stored as well, so a picture that yields no path is not read again on
    // every move; scaledPath() turns it into an empty symbol.
    static QHash<QString, QPainterPath> paths;
    auto found = paths.constFind(file);
    if (found == paths.constEnd())
        found = paths.insert(file, qExt::singlePathFromSvg(file));
    return found.value();
}

bool isBackgroundBox(const ItemGraphics* view)
{
    return view && qobject_cast<BackgroundImageItem*>(view->item());
}

Product* productOf(const Project* project)
{
    return project ? project->product() : nullptr;
}

// The label's distances are measured from the page the user sees as active.
Product* activeProduct(const GraphicsScene* scene)
{
    // An active project decides alone: when it has no product the result is null, and the scene's
    // own project is not asked. The scene counts only where no project is active.
    if (DocumentManager::isInitialized()) {
        if (Project* active = DocumentManager::instance()->activeProject())
            return productOf(active);
    }
    return scene ? productOf(scene->project()) : nullptr;
}

bool samePaths(const QList<QPainterPath>& a, const QList<QPainterPath>& b)
{
    // The order counts too. The same shapes listed in another order are taken as different, which
    // costs no more than one rebuild of the feedback items.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace

DragDropActor::DragDropActor(GraphicsScene* scene, bool autoLayout)
    : SceneActor(scene)
    , mAutoLayout(autoLayout)
{
    // Without this the graphics scene sends the item no drag events at all.
    setAcceptDrops(true);
    mDragFinishedConnection =
        connect(DragManager::instance(), &DragManager::dragFinished, this, &DragDropActor::onDragEnded);
}

DragDropActor::~DragDropActor()
{
    // QObject would cut the connection only in its own destructor, when the members that
    // onDragEnded() works on are already gone.
    disconnect(mDragFinishedConnection);
}

// Nothing is drawn here because the visible feedback consists of child items that updateDragData()
// creates.
void DragDropActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

// Works through the kinds of drag one after another and returns as soon as one matches, so a
// record holds only what that kind needs. It also sets the drop action on the event, which
// handleSheetMove() and handleImageItemContentMove() read later. The drop runs it again, so the
// modifier keys held at the moment of the drop decide between copy and move.
DragDropActor::DragData DragDropActor::dragData(QGraphicsSceneDragDropEvent* event) const
{
    DragData data;
    GraphicsScene* scene = graphicsScene();
    data.scene = scene;
    Project* project = scene ? scene->project() : nullptr;
    if (!event || !project)
        return data;
    data.scenePos = event->scenePos();
    data.sheetGraphics = scene->sheetGraphicsAtScenePos(data.scenePos, &data.sheetPos);
    const QMimeData* mime = event->mimeData();
    const bool option = event->modifiers() & Qt::AltModifier;

    // In preview mode the record gets its message paths but no drag data and no target.
    // acceptsDrag() therefore refuses it, and dropEvent() finds no handler for it.
    if (UserDefault::instance()->_previewDrawingMode()) {
        data.calculateHighlightPaths(this);
        return data;
    }

    // Drag data counts only as the live object of this process: another program offering our
    // format names carries none of it.
    if (auto* items = qobject_cast<const ItemDragMimeData*>(mime)) {
        // Boxes are refused with an entirely empty record, as acceptsDrag() would accept any
        // record that has itemMimeData set.
        if (mAutoLayout || project->isItemReadOnly())
            return DragData();
        data.itemMimeData = const_cast<ItemDragMimeData*>(items);
        return data;
    }

    if (auto* sheets = qobject_cast<const SheetDragMimeData*>(mime)) {
        data.sheetMimeData = const_cast<SheetDragMimeData*>(sheets);
        OverviewDisplayGraphics* overview = scene->overviewDisplayGraphics();
        // An index of -1 means that the pointer is at no place where sheets can go. The target
        // index and the drop action are then left alone, and acceptsDrag() refuses the drag
        // because the target stays unset.
        const int index = overview ? overview->moveSheetIndexForScenePos(data.scenePos) : -1;
        const QList<Sheet*> dragged = sheets->sheets();
        const bool allowed =
            option ? project->canAddSheets(dragged, index, false) : project->canMoveSheets(dragged, index);
        if (allowed && index != -1) {
            data.targetSheetIndex = index;
            event->setDropAction(option ? Qt::CopyAction : Qt::MoveAction);
        }
        return data;
    }

    if (auto* line = qobject_cast<const ReferenceLineMimeData*>(mime)) {
        if (scene->displayMode() != DisplayModeSheet)
            return DragData();
        data.referenceLineMimeData = const_cast<ReferenceLineMimeData*>(line);
        // Beside the sheets the current sheet stands in, so that a line dragged off the edge still
        // has a position in sheet coordinates. Without it the line could not be drawn or
        // recognised as being outside.
        if (!data.sheetGraphics) {
            data.sheetGraphics = scene->currentSheetGraphics();
            if (data.sheetGraphics)
                data.sheetPos = data.sheetGraphics->mapFromScene(data.scenePos);
        }
        bool inside = false;
        double position = 0.0;
        data.isReferenceLineValid(&inside, &position);
        data.referenceLineInside = inside;
        data.referenceLinePos = position;
        // A new line snaps only while it is inside the sheet, an existing one outside it as well.
        // After a snap the flag becomes true in both cases, because isReferenceLineValid() returns
        // true for an existing line wherever it is. An existing line just off the edge that snaps
        // to a magnet is therefore kept by the drop and not removed. The call writes its
        // coordinate to the local variable, so the snapped referenceLinePos survives.
        const bool moving = line->movesExistingLine();
        if ((inside || moving) && data.adjustReferenceLinePosition(this))
            data.referenceLineInside = data.isReferenceLineValid(&inside, &position);
        // LinkAction tells the user by the pointer that dropping here does something other than
        // moving the line: handleReferenceLine() removes it.
        if (moving)
            event->setDropAction(data.referenceLineInside ? Qt::MoveAction : Qt::LinkAction);
        data.calculateHighlightPaths(this);
        return data;
    }

    Sheet* sheet = data.sheetGraphics ? data.sheetGraphics->sheet() : nullptr;
    // Boxes, sheets and reference lines have returned by now. What follows needs a sheet under the
    // pointer, and sheets of this class take no photos, text or backgrounds.
    if (!sheet || sheet->className() == QLatin1String("MaterialCoverSheet"))
        return data;

    if (auto* photos = qobject_cast<const ImageDragMimeData*>(mime)) {
        const QList<ImageDragInformation> list = photos->photos();
        for (const ImageDragInformation& photo : list) {
            // A photo goes into exactly one of the two lists. One without a URL is known only by
            // its name, which handleImages() later passes on as the service's id.
            if (!photo.url.isEmpty())
                data.urls.append(photo.url);
            else
                data.imageIds.append(photo.name);
        }
    } else if (mime && mime->hasUrls()) {
        const QStringList readable = supportedImageFormats(false);
        const QList<QUrl> urls = mime->urls();
        // Remote addresses are taken whatever their ending. Local files are chosen by suffix,
        // compared in lower case, so "tree.JPG" is looked up as "jpg" and a file with an unlisted
        // suffix is left out without spoiling the rest of the drag.
        for (const QUrl& url : urls) {
            if (!url.isLocalFile() || readable.contains(QFileInfo(url.toLocalFile()).suffix().toLower()))
                data.urls.append(url);
        }
    }

    // In an editor with automatic layout a photo asks for a new layout by default. The hit tests
    // further down take this back when the pointer is over a text or image box that can receive
    // the drop itself.
    if ((!data.urls.isEmpty() || !data.imageIds.isEmpty()) && mAutoLayout) {
        const Product* product = productOf(project);
        const Product::ProductType type = product ? product->productType() : Product::Unknown;
        // These products keep their cover's fixed design: a photo there goes into a box.
        const bool fixedCover = (type == Product::MaterialCoverBook || type == Product::RealPhotoPlus
                                 || type == Product::FlatBookPlus)
            && sheet->type() == Sheet::CoverSheet;
        data.autoLayout = !fixedCover;
    }

    ItemGraphics* hit = scene->hitTestItemGraphics(data.scenePos);
    if (hit && mAutoLayout && !isBackgroundBox(hit) && hit->item()) {
        // Only the middle half of a box takes the drop; its rim belongs to the layout.
        const QRectF r = hit->item()->boundingRect();
        const QRectF middle(r.x() / 2.0 + r.width() / 4.0, r.y() / 2.0 + r.height() / 4.0, r.width() / 2.0,
                            r.height() / 2.0);
        if (!middle.contains(hit->mapFromScene(data.scenePos)))
            hit = nullptr;
    }

    // A text box under the pointer wins over any photos in the same drag, so a source that offers
    // both text and addresses drops as text there. The record returns before highlight paths are
    // calculated, so none are shown for it.
    if (mime && (mime->hasText() || mime->hasHtml())) {
        if (auto* text = qobject_cast<TextItemGraphics*>(hit)) {
            data.targetTextGraphics = text;
            data.autoLayout = false;
            return data;
        }
    }

    if (auto* box = qobject_cast<ImageItemGraphics*>(hit)) {
        // The class name is compared exactly because a cast would let in derived classes. The
        // background box also has an image view, but a drop on it replaces the background and does
        // not fill a box.
        if (box->item() && box->item()->className() == QLatin1String("ImageItem")) {
            data.targetImageGraphics = box;
            data.autoLayout = false;
            event->setDropAction(Qt::CopyAction);
        } else if (isBackgroundBox(box)) {
            data.backgroundDrop = !project->isItemReadOnly();
        }
    }
    // With automatic layout the sheet is laid out anew, so its background is not a target of its
    // own. This also means backgroundPosition(false) splits the sheet into thirds whenever
    // backgroundDrop is set.
    if (mAutoLayout)
        data.backgroundDrop = false;

    if (auto* content = qobject_cast<const ImageItemContentDragMimeData*>(mime)) {
        data.imageContentMimeData = const_cast<ImageItemContentDragMimeData*>(content);
        ImageItem* dragged = content->imageItem();
        // Over another image box the two photos change places, or the dragged one is copied with
        // Alt held. Over its own box or over no box there is no partner, so only the automatic
        // layout can still use the drag.
        if (data.targetImageGraphics && data.targetImageGraphics->item() != dragged) {
            event->setDropAction(option ? Qt::CopyAction : Qt::MoveAction);
            data.autoLayout = false;
        } else {
            if (!mAutoLayout)
                return data;
            Sheet* draggedSheet = dragged ? dragged->sheet() : nullptr;
            // Dropping a photo within its own half must not trigger a layout. On a double page 400
            // wide, a photo from the left page released at x = 300 gives RightPage and is laid out
            // there; released at x = 100 it gives LeftPage again and autoLayout stays false.
            if (draggedSheet) {
                data.autoLayout = draggedSheet != sheet
                    || data.backgroundPosition(true) != int(draggedSheet->backgroundPosForItem(dragged));
            }
        }
    }

    if (data.autoLayout)
        event->setDropAction(Qt::CopyAction);

    // The boxes must be chosen first, because the highlight for photos draws one symbol for each
    // of them.
    data.calculateImageItemsToAssign();
    data.calculateHighlightPaths(this);
    return data;
}

// Its conditions match the branches in dropEvent(). A new kind of drag has to be added in both
// places: missing here, the drop is never offered; missing there, an accepted drag ends without
// effect.
bool DragDropActor::acceptsDrag(const DragData& data)
{
    const bool photos = !data.urls.isEmpty() || !data.imageIds.isEmpty();
    bool inside = false;
    double position = 0.0;
    return (data.sheetMimeData && data.targetSheetIndex != -1)
        || (data.referenceLineMimeData && data.isReferenceLineValid(&inside, &position)) || data.targetTextGraphics
        || data.backgroundDrop || (data.imageContentMimeData && data.targetImageGraphics)
        || (photos && (data.autoLayout || data.targetImageGraphics)) || data.itemMimeData || data.autoLayout;
}

// Compares the new record with the one shown last and touches only what differs. Most moves stay
// over the same target and give equal paths, so the items are kept and do not flicker. The device
// scale and the colours are applied only while items are being built.
void DragDropActor::updateDragData(const DragData& data)
{
    if (!samePaths(data.highlightPaths, mDragData.highlightPaths)) {
        clearFeedbackItems();
        const bool referenceLine = data.referenceLineMimeData;
        const bool preview = UserDefault::instance()->_previewDrawingMode();
        QPen outline(ApplicationDefault::highlightColor(), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        if (data.autoLayout)
            outline.setColor(Qt::blue);
        if (referenceLine) {
            outline.setColor(Qt::blue);
            outline.setWidthF(1.0);
        }
        const double deviceScale = data.sheetGraphics ? data.sheetGraphics->deviceScale() : 1.0;
        // The later settings override the earlier ones, so the order of these blocks matters. A
        // photo symbol keeps the solid highlight colour, a background side gets just an outline, a
        // reference line is filled blue, and an automatic layout ends as a blue outline whatever
        // was set before.
        for (const QPainterPath& path : data.highlightPaths) {
            auto* item = new DragDropGraphicsPathItem(path, deviceScale, this);
            if (data.backgroundDrop) {
                item->setPen(outline);
                item->setBrush(Qt::NoBrush);
            } else {
                item->setPen(Qt::NoPen);
                item->setBrush(ApplicationDefault::highlightColor());
            }
            if (referenceLine) {
                item->setPen(outline);
                item->setBrush(outline.color());
                item->setDrawBackground(false);
            } else {
                item->setDrawBackground(!data.backgroundDrop);
            }
            if (preview) {
                item->setBrush(QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
                item->setDrawBackground(false);
            }
            if (data.autoLayout) {
                item->setBrush(Qt::NoBrush);
                item->setPen(outline);
                item->setDrawBackground(false);
            }
            mFeedbackItems.append(item);
        }
        // These are created after the highlight items and so lie on top of them: white for the
        // distance on a reference line's blue label, red for the message in preview mode.
        for (const QPainterPath& path : data.overlayPaths) {
            auto* item = new QGraphicsPathItem(path, this);
            item->setCacheMode(QGraphicsItem::ItemCoordinateCache);
            item->setPen(Qt::NoPen);
            item->setBrush(referenceLine ? Qt::white : Qt::red);
            mFeedbackItems.append(item);
        }
    }
    // The overview is told only when the target index changes, not on every mouse move. The type
    // of drag is tested as well, so the mark appears for dragged sheets alone.
    if (data.targetSheetIndex != mDragData.targetSheetIndex) {
        GraphicsScene* scene = graphicsScene();
        if (OverviewDisplayGraphics* overview = scene ? scene->overviewDisplayGraphics() : nullptr)
            overview->showDragDestinationIndication(data.targetSheetIndex != -1 && data.sheetMimeData);
    }
    // Stored last, since both comparisons above need the previous record.
    mDragData = data;
}

void DragDropActor::clearFeedbackItems()
{
    // The member is emptied before anything is deleted, so code that runs during the deletion
    // cannot reach an item that is already gone.
    const QList<QGraphicsItem*> items = mFeedbackItems;
    mFeedbackItems.clear();
    qDeleteAll(items);
}

// Enter and move events take the same path, so acceptance and feedback are always worked out from
// one record and cannot disagree.
void DragDropActor::handleDrag(QGraphicsSceneDragDropEvent* event)
{
    const DragData data = dragData(event);
    updateDragData(data);
    event->setAccepted(acceptsDrag(data));
}

void DragDropActor::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    handleDrag(event);
}

void DragDropActor::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    handleDrag(event);
}

void DragDropActor::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    // An empty record has no paths, so it differs from any record that shows some, and their items
    // are removed.
    updateDragData(DragData());
    event->accept();
    clearFeedbackItems();
}

void DragDropActor::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // The record is read before the drag ends: ending it lets go of the drag's bookkeeping.
    const DragData data = dragData(event);
    DragManager::instance()->clearDrag();
    const bool photos = !data.urls.isEmpty() || !data.imageIds.isEmpty();
    bool taken = false;
    // The first match wins. Automatic layout can come first because dragData() switches it off
    // over a text or image box that takes the drop itself. A dragged box content is tried before
    // plain photos, as both use targetImageGraphics.
    if (data.autoLayout)
        taken = handleAutoLayout(data, event);
    else if (data.referenceLineMimeData)
        taken = handleReferenceLine(data, event);
    else if (data.sheetMimeData && data.targetSheetIndex != -1)
        taken = handleSheetMove(data, event);
    else if (data.targetTextGraphics)
        taken = handleText(data, event);
    else if (data.backgroundDrop)
        taken = handleBackground(data, event);
    else if (data.imageContentMimeData && data.targetImageGraphics)
        taken = handleImageItemContentMove(data, event);
    else if (photos && data.targetImageGraphics)
        taken = handleImages(data, event);
    else if (data.itemMimeData)
        taken = handleItems(data, event);
    event->setAccepted(taken);
    onDragEnded();
}

// Reports the action under the category of the current display mode; in any mode other than these
// two nothing is sent.
void DragDropActor::sendDisplayModeEvent(const QString& action, const QString& label) const
{
    const GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    if (scene->displayMode() == DisplayModeOverview)
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Overview, action, label, -1);
    else if (scene->displayMode() == DisplayModeSheet)
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Detailview, action, label, -1);
}

// Collects the dropped photos as assets, picks the kind of layout from the half of the sheet under
// the pointer and lets the sheet lay itself out. A photo dragged out of another box joins the
// assets and, once the layout has worked, its old box is removed. Everything happens inside one
// macro, so the user sees a single step.
bool DragDropActor::handleAutoLayout(const DragData& data, QGraphicsSceneDragDropEvent*)
{
    Sheet* sheet = data.sheetGraphics ? data.sheetGraphics->sheet() : nullptr;
    Project* project = sheet ? sheet->project() : nullptr;
    if (!project)
        return true;
    // Photos known only by a service id have no link to lay out; the sheet takes the others.
    AssetInformationList assets;
    const ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    for (const QUrl& url : data.urls) {
        LinkInformation link;
        link.highRes = url;
        AssetInformation asset(link, project->imageManager());
        // createImageStyle() makes a new style on each call, so no two photos share one. It gives
        // null when no image style has been copied.
        asset.setItemStyle(clipboard->createImageStyle());
        assets.appendAsset(asset);
    }

    int kind = ThemePack::FullSheetLayout;
    const Sheet::Type type = sheet->type();
    const Product* product = project->product();
    // As autoLayout is set, the sheet is split in halves here. On a cover 400 wide a drop at x =
    // 120 gives LeftPage and so CoverLeftLayout; the same drop on a double page gives
    // LeftPageLayout.
    switch (data.backgroundPosition(false)) {
    case DataTypes::LeftPage:
        kind = type == Sheet::CoverSheet ? ThemePack::CoverLeftLayout : ThemePack::LeftPageLayout;
        break;
    case DataTypes::RightPage:
        kind = type == Sheet::CoverSheet ? ThemePack::CoverRightLayout : ThemePack::RightPageLayout;
        break;
    default:
        if (product && product->isCalendar() && type == Sheet::CalenderCover)
            kind = ThemePack::CoverLayout;
        break;
    }
    // These two override the side found above: a back cover and a poster's cover are laid out as a
    // whole.
    if (type == Sheet::BackCoverSheet)
        kind = ThemePack::BackCoverLayout;
    else if (qobject_cast<PosterSheet*>(sheet) && type == Sheet::CoverSheet)
        kind = ThemePack::CoverLayout;

    ImageItem* moved = data.imageContentMimeData ? data.imageContentMimeData->imageItem() : nullptr;
    // Not translated: the step's name is shared with the layout buttons' history entries.
    project->beginMacro(QStringLiteral("Auto Layout"));
    // The style is cloned because the old box keeps its own until it is removed, and it stays
    // there for good if no layout is found.
    if (moved) {
        AssetInformation asset{ImageItemContent(moved)};
        asset.setItemStyle(moved->itemStyle() ? Storable::clone<ItemStyle>(moved->itemStyle()) : nullptr);
        assets.appendAsset(asset);
    }
    // The list is taken before the layout runs, since afterwards it has to be compared with what
    // the boxes took over.
    const QList<ItemStyle*> styles = ThemePackSheetApplier::stylesOf(assets);
    const bool laidOut = sheet->applyAutoLayout(kind, assets);
    // Copies that no box took over would be lost otherwise.
    ThemePackSheetApplier::deleteUnplacedStyles(styles);
    // The layout may have rebuilt the dragged box's sheet; the drag data knows if the box went.
    moved = data.imageContentMimeData ? data.imageContentMimeData->imageItem() : nullptr;
    // The old box goes only after a successful layout; otherwise the photo would vanish from both
    // places.
    if (laidOut && moved) {
        if (Sheet* own = moved->sheet())
            own->removeItemsAndApplyAutoLayout({moved});
    } else if (!laidOut && DocumentManager::isInitialized()) {
        DocumentManager::instance()->showNoLayoutFoundHint();
    }
    project->endMacro();
    return laidOut;
}

bool DragDropActor::handleReferenceLine(const DragData& data, QGraphicsSceneDragDropEvent* event)
{
    GraphicsScene* scene = graphicsScene();
    Project* project = scene ? scene->project() : nullptr;
    if (!project)
        return false;
    event->setDropAction(Qt::MoveAction);
    // A line still alive in the drag data is one being moved: inside the sheet it gets the
    // position found by dragData(), including any snap.
    if (ReferenceLine* line = data.referenceLineMimeData->referenceLine()) {
        if (data.sheetGraphics && data.referenceLineInside) {
            line->setPos(data.referenceLinePos);
            return true;
        }
        // Dragged off the sheet: the line goes. The project only unlists it, so it is ours to delete.
        project->removeReferenceLine(line);
        line->deleteLater();
        return true;
    }
    // Reached only when the drag holds no live line. A moved line that was deleted during the drag
    // also ends here and does not come back as a new one.
    Sheet* sheet = data.sheetGraphics ? data.sheetGraphics->sheet() : nullptr;
    // A new line from a ruler only lands on the sheet.
    if (!sheet || !data.referenceLineInside || data.referenceLineMimeData->movesExistingLine())
        return false;
    // The line is registered for the type of the sheet, not for the one sheet it was dropped on.
    auto* line = new ReferenceLine();
    line->init(data.referenceLinePos, data.referenceLineMimeData->isHorizontal());
    project->addReferenceLine(sheet->type(), line);
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Detailview,
                                                  QStringLiteral("AddReferenceLine"), QString(), -1);
    return true;
}

bool DragDropActor::handleSheetMove(const DragData& data, QGraphicsSceneDragDropEvent* event)
{
    GraphicsScene* scene = graphicsScene();
    Project* project = scene ? scene->project() : nullptr;
    if (!project)
        return false;
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Overview, QStringLiteral("SheetMove"),
                                                  QString(), -1);
    // dragData() has just set this action from the Alt key. A copy inserts clones and leaves the
    // dragged sheets where they are; a move reports through its last argument whether anything
    // changed, and that decides whether the drop counts as taken.
    if (event->dropAction() == Qt::CopyAction) {
        project->insertSheets(data.targetSheetIndex, data.sheetMimeData->clonedSheetList());
        return true;
    }
    if (event->dropAction() == Qt::MoveAction) {
        bool moved = false;
        project->moveSheets(data.targetSheetIndex, data.sheetMimeData->sheets(), &moved);
        return moved;
    }
    return true;
}

bool DragDropActor::handleText(const DragData& data, QGraphicsSceneDragDropEvent* event)
{
    // The text box reads the event itself, so the drop position and the format of the text are its
    // own concern.
    data.targetTextGraphics->handleDropEvent(event);
    return true;
}

bool DragDropActor::handleBackground(const DragData& data, QGraphicsSceneDragDropEvent*)
{
    GraphicsScene* scene = graphicsScene();
    Sheet* sheet = data.sheetGraphics ? data.sheetGraphics->sheet() : nullptr;
    Project* project = scene ? scene->project() : nullptr;
    if (!project || !sheet)
        return false;
    Sheet::BackgroundApplyType request;
    // Only one picture can be a background: the first URL, or the first id when there is no URL.
    // The position is the third of the sheet under the pointer, the same one that was highlighted.
    request.position = DataTypes::BackgroundPosition(data.backgroundPosition(false));
    if (!data.urls.isEmpty())
        request.url = data.urls.first();
    else if (!data.imageIds.isEmpty())
        request.onlinePhotoId = data.imageIds.first();
    request.async = true;
    sendDisplayModeEvent(QStringLiteral("BackgroundImageChanged"), QStringLiteral("Image"));

    // Only the overview shows several sheets at once, so only there is it unclear how far the
    // picture should go. In the other modes it goes straight to the sheet under the pointer.
    if (scene->displayMode() == DisplayModeOverview) {
        QMessageBox question(GuiBase::topLevelWidget());
        question.setText(tr("Apply Background Image"));
        question.setInformativeText(tr("Where do you want to apply the background image?"));
        question.setStandardButtons(QMessageBox::Cancel);
        QPushButton* thisPage = question.addButton(tr("This page"), QMessageBox::NoRole);
        QPushButton* wholeProject = question.addButton(tr("Whole project"), QMessageBox::YesRole);
        question.setDefaultButton(wholeProject);
        question.exec();
        // The question ran its own event loop: the project or the sheet may have gone meanwhile.
        scene = graphicsScene();
        project = scene ? scene->project() : nullptr;
        sheet = data.sheetGraphics ? data.sheetGraphics->sheet() : nullptr;
        if (!project)
            return false;
        if (question.clickedButton() == wholeProject) {
            // The pictures are applied synchronously here, so that the change to each sheet falls
            // between beginMacro() and endMacro() and the whole project is one step.
            request.async = false;
            project->beginMacro(tr("Background Images applied"));
            const QList<Sheet*> sheets = project->sheets();
            for (Sheet* each : sheets) {
                if (each->className() != QLatin1String("MaterialCoverSheet"))
                    each->applyBackgroundImage(request);
            }
            project->endMacro();
            return true;
        }
        // Cancelling or closing the question lands here, as does a sheet that vanished while it
        // was open. The branch for the whole project does not need that sheet and has already
        // returned.
        if (question.clickedButton() != thisPage || !sheet)
            return false;
    }
    sheet->applyBackgroundImage(request);
    return true;
}

bool DragDropActor::handleImageItemContentMove(const DragData& data, QGraphicsSceneDragDropEvent* event)
{
    ImageItem* source = data.imageContentMimeData->imageItem();
    auto* target = qobject_cast<ImageItem*>(data.targetImageGraphics->item());
    // Either box may have been deleted since the drag began. Dropping a photo on its own box
    // changes nothing and is reported as not taken.
    if (!source || !target || source == target)
        return false;
    sendDisplayModeEvent(QStringLiteral("ImageContentMove"));
    // A copy puts the source's content into the target and leaves the source as it is. A move
    // exchanges the two, so the target's former photo ends up in the source box and is not lost.
    if (event->dropAction() == Qt::CopyAction)
        target->registerContent(ImageItemContent(source));
    else if (event->dropAction() == Qt::MoveAction)
        target->exchangeContent(source);
    return true;
}

// Hands the photos to the boxes chosen by calculateImageItemsToAssign(), first all URLs, then the
// ids. With two URLs, one id and three boxes, the first two boxes get the URLs and the third gets
// the id. Photos left over when the boxes run out are not placed.
bool DragDropActor::handleImages(const DragData& data, QGraphicsSceneDragDropEvent*)
{
    int url = 0;
    int id = 0;
    for (const QPointer<ImageItem>& box : data.imageItemsToAssign) {
        if (url < data.urls.size()) {
            // A box deleted in the meantime still uses up its photo, so every later photo lands in
            // the box that was marked for it.
            if (box)
                box->registerImageUrlAsync(data.urls.at(url), false, false);
            ++url;
        } else if (id < data.imageIds.size()) {
            if (box)
                box->registerImageFlickrIdAsync(data.imageIds.at(id));
            ++id;
        } else {
            break;
        }
    }
    const qsizetype dropped = data.imageIds.isEmpty() ? data.urls.size() : data.imageIds.size();
    sendDisplayModeEvent(QStringLiteral("ImageChanged"), QString::number(dropped));
    return true;
}

bool DragDropActor::handleItems(const DragData& data, QGraphicsSceneDragDropEvent*)
{
    GraphicsScene* scene = graphicsScene();
    Project* project = scene ? scene->project() : nullptr;
    if (!data.itemMimeData || !project)
        return false;
    sendDisplayModeEvent(QStringLiteral("ItemFromClipboard"));
    const QList<ItemClipBoardItem*> entries = data.itemMimeData->entries();
    for (const ItemClipBoardItem* entry : entries) {
        if (!entry || !entry->item)
            continue;
        // The clipboard entry keeps its own item, so it can be dropped again; only the clone
        // enters the project.
        Item* copy = Storable::clone<Item>(entry->item);
        if (!copy)
            continue;
        // The entry's photo lives in the clipboard's own container; bring its bytes along once.
        const Project* holder = entry->item->project();
        DbFile* target = project->dbFile();
        // The hash identifies the photo, so one that the project already stores is not copied a
        // second time. Without a source container or without bytes the box is still added, just
        // without this transfer.
        if (!entry->imageHash.isEmpty() && target && !target->imageExists(entry->imageHash) && holder
            && holder->dbFile()) {
            const QByteArray bytes = holder->dbFile()->imageData(entry->imageHash);
            if (!bytes.isEmpty())
                project->storePastedImages({ImageRaw{entry->imageHash, QString(), bytes}}, {copy});
        }
        // On success the clone belongs to the document. On failure nobody has taken it, so it is
        // still ours to delete.
        if (!addItemAt(copy, data))
            delete copy;
    }
    return true;
}

bool DragDropActor::addItemAt(Item* item, const DragData& data) const
{
    GraphicsScene* scene = graphicsScene();
    Project* project = scene ? scene->project() : nullptr;
    // The manager adds to the active project, so it is asked only when that is the project of this
    // scene. Otherwise the box would appear in another document than the one it was dropped on.
    if (DocumentManager::isInitialized() && DocumentManager::instance()->activeProject() == project
        && DocumentManager::instance()->addItem(item, data.scenePos))
        return true;
    // An editor outside a workspace, as in the print preview: the sheet under the cursor takes it.
    Sheet* sheet = data.sheetGraphics ? data.sheetGraphics->sheet() : nullptr;
    Layer* layer = sheet ? sheet->currentLayer() : nullptr;
    if (!layer || !project)
        return false;
    // The manager was given scene coordinates, but a box placed directly in a layer needs the
    // position within its sheet.
    item->setPos(data.sheetPos);
    // The index equals the current number of items, so the box is added behind the last one: in a
    // layer with four items it gets index 4. Going through the undo command makes the drop
    // reversible.
    project->pushUndoCommand(new AddItemUndoCommand(item, layer, int(layer->items().size())));
    return true;
}

void DragDropActor::dragLeaveFromScene()
{
    updateDragData(DragData());
}

void DragDropActor::onDragEnded()
{
    // Runs at the end of a drop and again when DragManager reports the end of a drag. A second run
    // finds nothing left to remove, so the order of the two does not matter.
    updateDragData(DragData());
    clearFeedbackItems();
}

// --- the record's steps

int DragDropActor::DragData::backgroundPosition(bool forImage) const
{
    // Without a sheet there is no side to choose, so the whole page is the answer and callers need
    // no case of their own.
    const Sheet* sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    if (!sheet)
        return DataTypes::FullPage;
    const double x = sheetPos.x();
    const double width = sheet->size().width();
    const Sheet::Type type = sheet->type();
    // A photo to be laid out belongs to one page, so double sheets are split into two halves with
    // no zone for the full page. The two flat products named here are the exception: their cover
    // counts as one surface.
    if (forImage || autoLayout) {
        const Product* product = scene ? productOf(scene->project()) : nullptr;
        const Product::ProductType productType = product ? product->productType() : Product::Unknown;
        if ((productType == Product::SignatureFlat || productType == Product::CubeFlat) && type == Sheet::CoverSheet)
            return DataTypes::FullPage;
        switch (type) {
        case Sheet::CoverSheet:
        case Sheet::DoublePage:
        case Sheet::FirstAndLast:
        case Sheet::SingleCoverSheet:
            // The middle itself belongs to the right page: with a width of 400, x = 199 gives
            // LeftPage and x = 200 gives RightPage.
            return x < width / 2.0 ? DataTypes::LeftPage : DataTypes::RightPage;
        // A first sheet has only its right page and a last sheet only its left one, so the
        // pointer's position does not matter.
        case Sheet::FirstPage:
            return DataTypes::RightPage;
        case Sheet::LastPage:
            return DataTypes::LeftPage;
        default:
            return DataTypes::FullPage;
        }
    }
    // A background can also cover both pages, so double sheets have three zones here. With a width
    // of 300, x = 99 gives LeftPage, 100 to just below 200 FullPage, and 200 RightPage. A back
    // cover is split as well, unlike in the branch above.
    switch (type) {
    case Sheet::CoverSheet:
    case Sheet::DoublePage:
    case Sheet::FirstAndLast:
    case Sheet::BackCoverSheet:
    case Sheet::SingleCoverSheet:
        if (x < width / 3.0)
            return DataTypes::LeftPage;
        return x < width * 2.0 / 3.0 ? DataTypes::FullPage : DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

void DragDropActor::DragData::calculateImageItemsToAssign()
{
    // Decides which boxes receive the dropped photos, at most one box for each photo. The result
    // serves both the symbols shown during the drag and handleImages(), so the user sees
    // beforehand where the photos will go.
    imageItemsToAssign.clear();
    const int wanted = urls.size() + imageIds.size();
    Sheet* start = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    Project* project = scene ? scene->project() : nullptr;
    if (!start || !project)
        return;
    QList<Sheet*> sheets{start};
    // In the overview the photos run on into the following sheets.
    if (scene->displayMode() == DisplayModeOverview) {
        const QList<Sheet*> all = project->sheets();
        const int at = all.indexOf(start);
        // Only the sheet under the pointer and those after it are used, never an earlier one. A
        // sheet the project does not list leaves just itself to be searched.
        if (at >= 0)
            sheets = all.mid(at);
    }
    // The box under the pointer comes first even if it already holds a photo, because the user
    // aimed at it. All others must be empty: three photos dropped on a filled box replace its
    // photo and fill the next two empty boxes.
    ImageItem* target = targetImageGraphics ? targetImageGraphics->imageItem() : nullptr;
    if (wanted > 0 && target)
        imageItemsToAssign.append(target);
    for (Sheet* sheet : std::as_const(sheets)) {
        if (imageItemsToAssign.size() >= wanted)
            break;
        const QList<ImageItem*> boxes = sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem"));
        for (ImageItem* box : boxes) {
            if (imageItemsToAssign.size() >= wanted)
                break;
            if (box != target && !box->hasContent())
                imageItemsToAssign.append(box);
        }
    }
}

// Returns whether a drop is allowed, which is not the same as being inside. With bounds from 0 to
// 200 and the pointer at x = -20, inside is false either way. A new line then gives false and is
// refused, while an existing one gives true, so that it can be dropped there and removed. Both
// edges count as inside.
bool DragDropActor::DragData::isReferenceLineValid(bool* inside, double* position) const
{
    const Sheet* sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    const bool horizontal = referenceLineMimeData && referenceLineMimeData->isHorizontal();
    bool within = false;
    // A horizontal line is placed by its y and a vertical one by its x. The coordinate is reported
    // even when it lies outside the sheet, as the dragged line has to be drawn there too.
    double coordinate = horizontal ? sheetPos.y() : sheetPos.x();
    if (sheet) {
        const QRectF bounds = sheet->boundingRect();
        const double low = horizontal ? bounds.top() : bounds.left();
        const double high = low + (horizontal ? bounds.height() : bounds.width());
        within = coordinate >= low && coordinate <= high;
    }
    if (inside)
        *inside = within;
    if (position)
        *position = coordinate;
    return within || (referenceLineMimeData && referenceLineMimeData->movesExistingLine());
}

// Moves referenceLinePos onto the nearest magnetic line within range and returns whether there was
// one. It does not change sheetPos, so isReferenceLineValid() goes on judging the pointer's own
// position after a snap.
bool DragDropActor::DragData::adjustReferenceLinePosition(const DragDropActor* actor)
{
    Q_UNUSED(actor)
    const Sheet* sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    if (!sheet || !referenceLineMimeData)
        return false;
    MagnetDefinition definition;
    sheet->setupMagnetDefinition(&definition);
    const unsigned kind =
        referenceLineMimeData->isHorizontal() ? MagnetDefinition::HorizontalLine : MagnetDefinition::VerticalLine;
    const QList<MagnetDefinition::Magnet*> lines = definition.magneticLines(kind);
    const double range = ApplicationDefault::magnetismRange();
    bool found = false;
    double best = 0.0;
    double bestDistance = 0.0;
    for (const MagnetDefinition::Magnet* magnet : lines) {
        // With magnets at 10 and 16, a position of 12.5 and a range of 4, the distances are 2.5
        // and 3.5, so the line snaps to 10. A distance equal to the range still snaps.
        const double distance = std::abs(magnet->position - referenceLinePos);
        // Strictly nearer only: on a tie the line listed first wins.
        if (distance <= range && (!found || distance < bestDistance)) {
            found = true;
            best = magnet->position;
            bestDistance = distance;
        }
    }
    if (found)
        referenceLinePos = best;
    return found;
}

QPainterPath DragDropActor::DragData::scaledPath(const QString& svgFile, const QRectF& rect, double scale) const
{
    const QPainterPath path = svgPath(svgFile);
    // The scale is used as a divisor below, so zero must not get through.
    if (path.isEmpty() || scale <= 0.0)
        return QPainterPath();
    const QRectF bounds = path.boundingRect();
    // QTransform applies the last call to the points first, so the centring shift happens in the
    // symbol's own units; that is why the size of the rectangle is divided by the scale. A symbol
    // spanning 0 to 20, scaled by 2 into a width of 100, is shifted by 25 - 10 = 15 and then
    // covers 30 to 70.
    QTransform transform;
    transform.translate(rect.x(), rect.y());
    transform.scale(scale, scale);
    transform.translate(rect.width() / 2.0 / scale - bounds.width() / 2.0,
                        rect.height() / 2.0 / scale - bounds.height() / 2.0);
    return transform.map(path);
}

QPainterPath DragDropActor::DragData::symbolPath(const DragDropActor* actor, ImageItemGraphics* box) const
{
    ImageItem* item = box ? box->imageItem() : nullptr;
    if (!item)
        return QPainterPath();
    const double deviceScale = sheetGraphics ? sheetGraphics->deviceScale() : 1.0;
    // Dividing by the device scale keeps the symbol about the same size on screen when the view is
    // zoomed out: 0.5 gives a scale of 2. Zoomed in, the lower limit holds: a device scale of 2
    // would give 0.5 but becomes 0.8, so the symbol does not shrink away.
    const double scale = std::max(0.8, deviceScale > 0.0 ? 1.0 / deviceScale : 0.8);
    const QPainterPath symbol = scaledPath(item->hasContent() ? kFlipSymbol : kAddSymbol,
                                           QRectF(QPointF(0.0, 0.0), box->boundingRect().size()), scale);
    // The symbol is built in the box's own coordinates and then mapped through the scene, so it
    // follows a rotated box.
    return actor->mapFromScene(box->mapToScene(symbol));
}

void DragDropActor::DragData::addReferenceLinePaths(const DragDropActor* actor)
{
    const bool horizontal = referenceLineMimeData->isHorizontal();
    const QPointF at = ReferenceLineGraphics::calculateScenePos(referenceLinePos, horizontal, sheetGraphics);
    // The length reaches far beyond the visible area, so the line seems endless wherever the view
    // is scrolled.
    const QPointF direction = horizontal ? QPointF(100000.0, 0.0) : QPointF(0.0, 100000.0);
    const auto truncated = [](const QPointF& p) { return QPointF(std::trunc(p.x()), std::trunc(p.y())); };
    QPainterPath line;
    // Both ends are cut to whole scene coordinates in the same way, so the line stays exactly
    // horizontal or vertical: 12.7 becomes 12 at either end.
    line.moveTo(truncated(at - direction));
    line.lineTo(truncated(at + direction));
    highlightPaths.append(actor->mapFromScene(line));

    DrawingView* view = scene ? scene->drawingView() : nullptr;
    // A line off the sheet is drawn without a label, since dropping it there leaves no position
    // worth showing.
    if (!referenceLineInside || !view)
        return;
    const Product* product = activeProduct(scene);
    const QRectF cropBox = product ? product->pageCropBox() : QRectF();
    // The label counts from the edge of the page's crop box: a position of 25 with the box
    // starting at 3 reads "22.00 mm". A line before that edge gives a negative number, and without
    // a product the plain position is shown.
    const double distance = referenceLinePos - (horizontal ? cropBox.top() : cropBox.left());
    const QString text = QString::number(distance, 'f', 2) + QStringLiteral(" mm");
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(11));
    const QFontMetricsF metrics(font);
    // The minimum of 80 keeps the label from changing its width with every digit while the line
    // moves.
    const double width = std::max(metrics.horizontalAdvance(text) + 10.0, 80.0);
    const double height = 15.0;
    const QPointF viewOrigin = view->mapToScene(QPoint(0, 0));

    QRectF label;
    QPolygonF arrow;
    if (horizontal) {
        // The label sits five pixels in from the left edge of the view, not of the sheet, so it
        // stays visible when the sheet is scrolled. For a vertical line it sits at the top edge in
        // the same way.
        label = QRectF(view->mapToScene(QPoint(5, 0)).x(), at.y() - height / 2.0, width, height);
        arrow << QPointF(label.left(), at.y() - 5.0) << QPointF(label.left(), at.y() + 5.0)
              << QPointF(viewOrigin.x(), at.y());
    } else {
        label = QRectF(at.x() - width / 2.0, view->mapToScene(QPoint(0, 5)).y(), width, height);
        arrow << QPointF(at.x() - 5.0, label.top()) << QPointF(at.x() + 5.0, label.top())
              << QPointF(at.x(), viewOrigin.y());
    }
    // addPolygon() does not close the outline, so the first point is repeated to complete the
    // triangle.
    arrow << arrow.first();
    QPainterPath marker;
    marker.addRect(label);
    marker.addPolygon(arrow);
    highlightPaths.append(actor->mapFromScene(marker));

    QPainterPath caption;
    const QRectF textBounds = metrics.tightBoundingRect(text);
    // addText() places the baseline and not the centre. Subtracting the centre of the text's tight
    // bounds puts the visible digits in the middle of the label.
    caption.addText(label.center() - textBounds.center(), font, text);
    overlayPaths.append(actor->mapFromScene(caption));
}

void DragDropActor::DragData::addPreviewModePaths(const DragDropActor* actor)
{
    if (!sheetGraphics)
        return;
    // The thumbnail's bounds are mapped to the scene first, because the message below is measured
    // against the width the sheet has there.
    const QRectF rect = sheetGraphics->mapRectToScene(sheetGraphics->boundingRectThumbnail());
    QPainterPath veil;
    veil.addRect(rect);
    highlightPaths.append(actor->mapFromScene(veil));

    const QString text = QCoreApplication::translate(
        "DragDropActor", "You are in preview mode! Please switch to layout mode to change content!");
    QFont font(QStringLiteral("Verdana"));
    font.setWeight(QFont::Black);
    double size = 6.0;
    font.setPointSizeF(size);
    // Grown until the message spans three quarters of the sheet; bounded for absurd sizes.
    while (QFontMetricsF(font).horizontalAdvance(text) <= rect.width() * 0.75 && size < 2000.0) {
        size += 0.5;
        font.setPointSizeF(size);
    }
    // Measured again because the last step of the loop changed the size; half of this width puts
    // the message in the middle of the sheet.
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    QPainterPath message;
    message.addText(QPointF(rect.center().x() - textWidth / 2.0, rect.center().y()), font, text);
    overlayPaths.append(actor->mapFromScene(message));
}

// Picks one kind of feedback, in a fixed order, from what dragData() has filled in, so it must run
// after the targets are set. Both lists are emptied first, and a record with nothing to show ends
// with no paths, which makes updateDragData() remove the old items.
void DragDropActor::DragData::calculateHighlightPaths(const DragDropActor* actor)
{
    highlightPaths.clear();
    overlayPaths.clear();
    if (!actor)
        return;
    if (referenceLineMimeData) {
        addReferenceLinePaths(actor);
        return;
    }
    if (UserDefault::instance()->_previewDrawingMode()) {
        addPreviewModePaths(actor);
        return;
    }
    Sheet* sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    // Asks for the side with the same call as the drop handlers, so the marked area is the one
    // that will receive the photo or the layout.
    if ((autoLayout || backgroundDrop) && sheet) {
        QPainterPath side;
        side.addRect(sheet->backgroundRect(DataTypes::BackgroundPosition(backgroundPosition(false))));
        highlightPaths.append(actor->mapFromScene(sheetGraphics->mapToScene(side)));
        return;
    }
    const bool photos = !urls.isEmpty() || !imageIds.isEmpty();
    if (photos && targetImageGraphics) {
        for (const QPointer<ImageItem>& box : std::as_const(imageItemsToAssign)) {
            // A chosen box may be gone, or may have no view in this scene; it is passed over and
            // the other boxes keep their symbols.
            QGraphicsItem* graphics = box ? box->graphicsItem(scene) : nullptr;
            auto* view = graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
            if (view)
                highlightPaths.append(symbolPath(actor, view));
        }
        return;
    }
    if (targetImageGraphics) {
        // The box a photo is dragged from gets no symbol, because dropping the photo back there
        // changes nothing.
        const bool ownContent = imageContentMimeData && imageContentMimeData->imageItem() == targetImageGraphics->item();
        if (!ownContent)
            highlightPaths.append(symbolPath(actor, targetImageGraphics));
    }
}
