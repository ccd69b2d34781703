/*
 * Draws one layout-change icon below a sheet and turns a left click on it into a request to the
 * workspace. The constructor derives the layout kind and tooltip from the sheet, measures the icon
 * and then places the item. The left and right sides also get a caption child that shares the
 * tooltip text and the hover state. Size is kept in unscaled pixels while the position is in the
 * actor's units, so updatePosition has to run again when the zoom or the actor's rectangle
 * changes.
 */
#include "view/actors/ButtonGraphicsItem.h"

#include "app/Utilities.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "view/actors/ControlActor.h"
#include "view/actors/DescGraphicsItem.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// These three types share the cover layouts and cover tooltip for the whole sheet. The back cover
// is not among them, so the callers test it separately.
bool isCoverType(Sheet::Type type)
{
    return type == Sheet::CoverSheet || type == Sheet::CalenderCover || type == Sheet::FirstAndLast;
}

// Null at any step, actor, view or sheet, ends in null, which layoutKindFor and tooltipFor accept.
Sheet* sheetOf(const ControlActor* actor)
{
    SheetGraphics* view = actor ? actor->sheetGraphics() : nullptr;
    return view ? view->sheet() : nullptr;
}

} // namespace

ButtonGraphicsItem::ButtonGraphicsItem(ControlActor* actor, DataTypes::Location side)
    : QGraphicsObject(actor)
    , mActor(actor)
    , mSide(side)
{
    // Keeps the icon and caption at the same pixel size at every zoom; updatePosition relies on
    // this when it converts the width.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setAcceptHoverEvents(true);
    const Sheet* sheet = sheetOf(actor);
    mLayoutKind = layoutKindFor(sheet, side, true);
    const QString tooltip = tooltipFor(sheet, side);
    setToolTip(tooltip);
    if (side == DataTypes::LocationLeft || side == DataTypes::LocationRight)
        mCaption = new DescGraphicsItem(tooltip, this);
    // QPixmap::width counts device pixels, so a 48 pixel wide image with ratio 2 takes up 24
    // units. A ratio of zero or less counts as 1 to avoid the division.
    const QPixmap pixmap = pixmapToDraw();
    const double ratio = pixmap.devicePixelRatio() > 0.0 ? pixmap.devicePixelRatio() : 1.0;
    mWidth = pixmap.width() / ratio;
    mHeight = pixmap.height() / ratio;
    // Has to come last: placement reads the caption and both sizes, which hold -1 until the lines
    // above have set them.
    updatePosition();
}

ButtonGraphicsItem::~ButtonGraphicsItem() = default;

// A null sheet counts as a double page. The left and right sides test for CoverSheet alone, so a
// CalenderCover gives CoverLayout for the whole sheet but LeftPageLayout for its left side.
int ButtonGraphicsItem::layoutKindFor(const Sheet* sheet, DataTypes::Location side, bool forSwitcher)
{
    const Sheet::Type type = sheet ? sheet->type() : Sheet::DoublePage;
    switch (side) {
    case DataTypes::LocationSheet:
        if (isCoverType(type)) {
            const Project* project = sheet ? sheet->project() : nullptr;
            const Product* product = project ? project->product() : nullptr;
            // A missing project or product fails this test and falls through to the ordinary cover
            // layout.
            if (forSwitcher && product && product->productType() == Product::Wired
                && product->themePackKey() == QLatin1String("CAR"))
                return ThemePack::FullSheetLayout;
            return ThemePack::CoverLayout;
        }
        if (type == Sheet::BackCoverSheet)
            return ThemePack::BackCoverLayout;
        return ThemePack::FullSheetLayout;
    case DataTypes::LocationRight:
        return type == Sheet::CoverSheet ? ThemePack::CoverRightLayout : ThemePack::RightPageLayout;
    case DataTypes::LocationLeft:
        return type == Sheet::CoverSheet ? ThemePack::CoverLeftLayout : ThemePack::LeftPageLayout;
    }
    // Reached only by a side outside the three cases above.
    return ThemePack::FullSheetLayout;
}

QString ButtonGraphicsItem::tooltipFor(const Sheet* sheet, DataTypes::Location side)
{
    const Sheet::Type type = sheet ? sheet->type() : Sheet::DoublePage;
    switch (side) {
    case DataTypes::LocationSheet:
        if (isCoverType(type) || type == Sheet::BackCoverSheet)
            return tr("Change Cover Layout");
        return tr("Change Doublesheet Layout");
    case DataTypes::LocationRight:
        return tr("Change Right Layout");
    case DataTypes::LocationLeft:
        return tr("Change Left Layout");
    }
    return QString();
}

// Covers the icon, the 8 unit gap and the caption: a 24 wide icon with a 130 wide caption gives
// 162. Clicks on the caption's part therefore count as clicks on the button.
QRectF ButtonGraphicsItem::boundingRect() const
{
    double width = mWidth;
    if (mCaption)
        width += mCaption->width() + 8.0;
    return QRectF(0.0, 0.0, width, mHeight);
}

// Picks the image by side and hover state on each paint. The constructor measures the normal image
// only, so the hover image is drawn into the space of the normal one.
QPixmap ButtonGraphicsItem::pixmapToDraw() const
{
    switch (mSide) {
    case DataTypes::LocationSheet:
        return cachedPixmapFromFile(mHovered ? QStringLiteral(":/images/ic_change_layout_double_24px_hover.png")
                                             : QStringLiteral(":/images/ic_change_layout_double_24px.png"));
    case DataTypes::LocationRight:
        return cachedPixmapFromFile(mHovered ? QStringLiteral(":/images/ic_change_layout_right_24px_hover.png")
                                             : QStringLiteral(":/images/ic_change_layout_right_24px.png"));
    case DataTypes::LocationLeft:
        return cachedPixmapFromFile(mHovered ? QStringLiteral(":/images/ic_change_layout_left_24px_hover.png")
                                             : QStringLiteral(":/images/ic_change_layout_left_24px.png"));
    }
    return QPixmap();
}

void ButtonGraphicsItem::updatePosition()
{
    if (!mActor)
        return;
    // The button hangs 4 units below the actor's rectangle, in the actor's own units.
    const QRectF r = mActor->boundingRect();
    const double y = r.y() + r.height() + 4.0;
    // The button keeps its pixel size: its width in the sheet's units depends on the zoom.
    const double width = mActor->mapFromScene(boundingRect()).boundingRect().width();
    // Centres the caption on the icon by its ascent, since a caption's origin is its baseline: an
    // icon 24 high and an ascent of 14 put the baseline at 19.
    const double captionY = mCaption ? mHeight * 0.5 + mCaption->height() * 0.5 : 0.0;
    switch (mSide) {
    case DataTypes::LocationSheet:
        setPos(r.x() + r.width() * 0.5 - width * 0.5, y);
        break;
    case DataTypes::LocationRight:
        // Aligns the right edges. If the actor is shown at half size, a 162 pixel button spans 324
        // units, so on a rectangle from 0 to 1000 it starts at 676.
        setPos(r.x() + r.width() - width, y);
        // On the right side the caption comes first and paint puts the icon at the far end; on the
        // left side the order is reversed.
        if (mCaption)
            mCaption->setPos(0.0, captionY);
        break;
    case DataTypes::LocationLeft:
        setPos(r.x(), y);
        if (mCaption)
            mCaption->setPos(mWidth + 8.0, captionY);
        break;
    default:
        setPos(0.0, y);
        break;
    }
}

void ButtonGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF bounds = boundingRect();
    // With a total width of 162 and an icon of 24, the right side's icon starts at 138, after the
    // caption and the gap.
    const QPointF origin = mSide == DataTypes::LocationRight ? QPointF(bounds.x() + bounds.width() - mWidth, bounds.y())
                                                             : bounds.topLeft();
    painter->drawPixmap(origin, pixmapToDraw());
}

// The single place where mHovered changes. The caption is an item of its own, so it needs its own
// update besides the button's.
void ButtonGraphicsItem::setHovering(bool hovering, bool* changed)
{
    mHovered = hovering;
    if (mCaption) {
        mCaption->setHovered(hovering);
        mCaption->update();
    }
    update();
    HoverGraphics::setHovering(hovering, changed);
}

bool ButtonGraphicsItem::overwriteHoverCursor(QCursor& cursor)
{
    cursor = QCursor(Qt::PointingHandCursor);
    return true;
}

void ButtonGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsObject::hoverEnterEvent(event);
}

void ButtonGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsObject::hoverLeaveEvent(event);
}

// Does nothing when the actor, its scene or the scene's widget is missing. The position handed
// over is the button's top left corner in scene coordinates.
void ButtonGraphicsItem::openLayoutSwitcher()
{
    // The actor knows its scene also while its orbit is out of the current display.
    GraphicsScene* graphicsScene = mActor ? mActor->graphicsScene() : nullptr;
    if (DrawingProjectWidget* widget = graphicsScene ? graphicsScene->drawingProjectWidget() : nullptr)
        widget->showLayoutSwitcher(ThemePack::ThemePackElementType(mLayoutKind), scenePos());
}

void ButtonGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos())) {
        openLayoutSwitcher();
        // Accepting keeps the press from reaching items beneath; other buttons take the base
        // class's handling.
        event->accept();
        return;
    }
    QGraphicsObject::mousePressEvent(event);
}
