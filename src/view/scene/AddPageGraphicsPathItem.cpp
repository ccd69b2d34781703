/*
 * Shows an icon centred on its position, faint until hovered, and turns a left press into a
 * request to the preview to add a sheet at the stored location. It starts hidden, so it has to be
 * shown explicitly.
 */
#include "view/scene/AddPageGraphicsPathItem.h"

#include "view/scene/PreviewSheetGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

AddPageGraphicsPathItem::AddPageGraphicsPathItem(PreviewSheetGraphics* preview, DataTypes::Location location)
    : HoverableGraphicsPathItem(QStringLiteral(":/images/ic_preview_sheet_add_page.svg"), 24.0, preview)
    , mPreview(preview)
    , mLocation(location)
{
    // Keeps the icon the same size on screen at any zoom.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    hide();
}

AddPageGraphicsPathItem::~AddPageGraphicsPathItem() = default;

QRectF AddPageGraphicsPathItem::boundingRect() const
{
    const QRectF base = HoverableGraphicsPathItem::boundingRect();
    // Moves the base rectangle back by half its size: one of 24 by 24 at the origin would start at
    // (-12, -12). Painting and the press test both use the result.
    return base.translated(-base.width() / 2.0, -base.height() / 2.0);
}

void AddPageGraphicsPathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!renderer() || !renderer()->isValid())
        return;
    painter->save();
    painter->setOpacity(isHovering() ? 1.0 : 0.3);
    renderer()->render(painter, boundingRect());
    painter->restore();
}

void AddPageGraphicsPathItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos()) && mPreview)
        mPreview->addSheet(mLocation);
    // Taken for every button, so that no press falls through to the preview's selection.
    event->accept();
}
