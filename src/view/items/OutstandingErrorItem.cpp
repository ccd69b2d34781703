#include "view/items/OutstandingErrorItem.h"

#include "controller/DocumentManager.h"
#include "model/page/EmbossingTextItem.h"
#include "view/actors/HoverActor.h"
#include "view/items/ClearContentButton.h"
#include "view/items/EmbossingTextItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QColor>

OutstandingErrorItem::OutstandingErrorItem(ItemGraphics* view)
    : QGraphicsItem(view && view->graphicsScene() ? view->graphicsScene()->hoverActor() : nullptr)
    , mItemGraphics(view)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity, true);
    setCursor(Qt::PointingHandCursor);
}

OutstandingErrorItem::~OutstandingErrorItem()
{
    if (auto* embossing = qobject_cast<EmbossingTextItemGraphics*>(mItemGraphics.data()))
        embossing->forgetErrorMarker(this);
}

QRectF OutstandingErrorItem::boundingRect() const
{
    return ClearContentButton::badgeRect(mItemGraphics);
}

void OutstandingErrorItem::updatePosition()
{
    if (!mItemGraphics)
        return;
    const QRectF bounds = mItemGraphics->boundingRect();
    const QPointF topLeft(bounds.x() + 3.0, bounds.y() + 3.0);
    setPos(parentItem() ? mItemGraphics->mapToItem(parentItem(), topLeft) : mItemGraphics->mapToScene(topLeft));
}

void OutstandingErrorItem::setIsWarning(bool isWarning)
{
    mIsWarning = isWarning;
    update();
}

void OutstandingErrorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    ClearContentButton::paintBadge(painter, mItemGraphics,
                                   QColor(mIsWarning ? QStringLiteral("#E39902") : QStringLiteral("#D72F0F")),
                                   QStringLiteral(":/images/alert-circle-outline_02.svg"));
}

void OutstandingErrorItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!mItemGraphics || !DocumentManager::isInitialized())
        return;
    DocumentManager::instance()->showOutstandingHint(qobject_cast<EmbossingTextItem*>(mItemGraphics->item()) != nullptr);
}
