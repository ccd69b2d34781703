/*
 * Draws a square icon in one of three states, hovered, enabled or disabled, and answers the hover
 * calls with a repaint and a cursor that fits the enabled state.
 */
#include "view/actors/HoverableGraphicsPathItem.h"

#include "app/ApplicationDefault.h"
#include "images/ImageHelper.h"

#include <QCursor>
#include <QPainter>
#include <QSvgRenderer>

HoverableGraphicsPathItem::HoverableGraphicsPathItem(const QString& svgPath, double side, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mSide(side)
    , mRenderer(ImageHelper::cachedSvgRendererFromFile(svgPath))
{
}

HoverableGraphicsPathItem::~HoverableGraphicsPathItem() = default;

QRectF HoverableGraphicsPathItem::boundingRect() const
{
    return QRectF(0.0, 0.0, mSide, mSide);
}

void HoverableGraphicsPathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QRectF bounds = boundingRect();
    double opacity = 0.3;
    if (isHovering() && isEnabled()) {
        painter->fillRect(bounds, ApplicationDefault::highlightColor());
        opacity = 1.0;
    } else if (isEnabled()) {
        painter->fillRect(bounds, QColor(QStringLiteral("#444")));
        opacity = 0.5;
    } else {
        painter->fillRect(bounds, QColor(QStringLiteral("#555")));
    }
    // Set after the background is filled, so it fades the icon and not the square behind it.
    painter->setOpacity(opacity);
    // Without a usable renderer the plain coloured square remains.
    if (mRenderer && mRenderer->isValid())
        mRenderer->render(painter, bounds);
    painter->restore();
}

void HoverableGraphicsPathItem::setHovering(bool hovering, bool* changed)
{
    HoverGraphics::setHovering(hovering, changed);
    // Repaints even when the base class returned early because the flag was unchanged.
    update();
}

bool HoverableGraphicsPathItem::overwriteHoverCursor(QCursor& cursor)
{
    // A disabled icon claims the cursor too, so items below it cannot set theirs.
    cursor = QCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    return true;
}
