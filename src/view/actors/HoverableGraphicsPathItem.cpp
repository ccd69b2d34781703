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
    const QRectF rect = boundingRect();
    const bool enabled = isEnabled();
    double opacity = 1.0;
    if (isHovering() && enabled) {
        painter->fillRect(rect, ApplicationDefault::highlightColor());
    } else if (enabled) {
        painter->fillRect(rect, QColor(QStringLiteral("#444")));
        opacity = 0.5;
    } else {
        painter->fillRect(rect, QColor(QStringLiteral("#555")));
        opacity = 0.3;
    }
    painter->setOpacity(opacity);
    if (mRenderer)
        mRenderer->render(painter, rect);
    painter->restore();
}

void HoverableGraphicsPathItem::setHovering(bool hovering, bool* changed)
{
    HoverGraphics::setHovering(hovering, changed);
    update();
}

bool HoverableGraphicsPathItem::overwriteHoverCursor(QCursor& cursor)
{
    cursor = QCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    return true;
}
