/*
 * Draws a round badge over a box that has an outstanding issue and opens the matching hint when
 * pressed. The badge hangs under the scene's hover actor rather than under the box, so
 * updatePosition() has to be called to bring it back to the box's corner. The box view is held by
 * a QPointer, so each method copes with its having gone.
 */
#include "view/items/OutstandingErrorItem.h"

#include "controller/DocumentManager.h"
#include "images/ImageHelper.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/Item.h"
#include "view/actors/HoverActor.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

// Without a view or a scene the badge has no parent, and updatePosition() then places it in scene
// coordinates.
OutstandingErrorItem::OutstandingErrorItem(ItemGraphics* view)
    : QGraphicsItem(view && view->graphicsScene() ? view->graphicsScene()->hoverActor() : nullptr)
    , mItemGraphics(view)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity, true);
    setCursor(Qt::PointingHandCursor);
}

OutstandingErrorItem::~OutstandingErrorItem() = default;

void OutstandingErrorItem::setIsWarning(bool warning)
{
    mIsWarning = warning;
    update();
}

QRectF OutstandingErrorItem::boundingRect() const
{
    const GraphicsScene* scene = mItemGraphics ? mItemGraphics->graphicsScene() : nullptr;
    if (scene && scene->displayMode() == DisplayModeSheet)
        return QRectF(0.0, 0.0, 25.0, 25.0);
    return QRectF(0.0, 0.0, 20.0, 20.0);
}

void OutstandingErrorItem::updatePosition()
{
    if (!mItemGraphics)
        return;
    const QRectF bounds = mItemGraphics->boundingRect();
    const QPointF topLeft(bounds.x() + 3.0, bounds.y() + 3.0);
    setPos(parentItem() ? mItemGraphics->mapToItem(parentItem(), topLeft) : mItemGraphics->mapToScene(topLeft));
}

void OutstandingErrorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF rect = boundingRect();
    painter->save();
    // Ignoring transformations drops the box's rotation along with the zoom, so the rotation is
    // put back here for the badge to turn with its box.
    if (mItemGraphics && mItemGraphics->item())
        painter->rotate(mItemGraphics->item()->rotation());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(mIsWarning ? QStringLiteral("#E39902") : QStringLiteral("#D72F0F")));
    // The rectangle is square, so a radius of half its height makes a circle.
    painter->drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
    QSvgRenderer* renderer = ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/alert-circle-outline_02.svg"));
    if (renderer && renderer->isValid())
        renderer->render(painter, rect);
    painter->restore();
}

void OutstandingErrorItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press keeps it from travelling on to the items beneath.
    event->accept();
    if (!mItemGraphics)
        return;
    const bool embossing = qobject_cast<EmbossingTextItem*>(mItemGraphics->item()) != nullptr;
    DocumentManager::instance()->showOutstandingHint(embossing);
}
