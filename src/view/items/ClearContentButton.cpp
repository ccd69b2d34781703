/*
 * Draws a round badge for a box and turns a left press on it into emptying the box or removing it
 * from an automatic layout. The badge hangs on the scene's hover actor, not on the box, so it does
 * not follow the box by itself: updatePosition() has to map the corner across again. badgeRect()
 * supplies both the hit area and the painted shape, which keeps the two equal.
 */
#include "view/items/ClearContentButton.h"

#include "images/ImageHelper.h"
#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/actors/HoverActor.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ClearContentButton::ClearContentButton(ItemGraphics* view)
    : QGraphicsItem(view && view->graphicsScene() ? view->graphicsScene()->hoverActor() : nullptr)
    , mItemGraphics(view)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity, true);
    setCursor(Qt::PointingHandCursor);
}

ClearContentButton::~ClearContentButton()
{
    // The guarded pointer is null when the view was deleted first, so a living view alone is told
    // to forget the badge.
    if (mItemGraphics)
        mItemGraphics->forgetClearContentButton(this);
}

QRectF ClearContentButton::boundingRect() const
{
    return badgeRect(mItemGraphics);
}

QRectF ClearContentButton::badgeRect(const ItemGraphics* view)
{
    const GraphicsScene* scene = view ? view->graphicsScene() : nullptr;
    if (scene && scene->displayMode() == DisplayModeSheet)
        return QRectF(0.0, 0.0, 25.0, 25.0);
    return QRectF(0.0, 0.0, 20.0, 20.0);
}

void ClearContentButton::updatePosition()
{
    if (!mItemGraphics)
        return;
    const QRectF bounds = mItemGraphics->boundingRect();
    // The button keeps its screen size: measure its width in the view's units.
    const double width = mItemGraphics->mapRectFromItem(this, boundingRect()).width();
    // Three units in from the top and right edges: for a box from 0 to 200 and a mapped width of
    // 20, the left edge is 200 - 20 - 3 = 177.
    const QPointF topLeft(bounds.x() + bounds.width() - width - 3.0, bounds.y() + 3.0);
    // Without a parent an item's position is in scene coordinates, hence the second mapping.
    setPos(parentItem() ? mItemGraphics->mapToItem(parentItem(), topLeft) : mItemGraphics->mapToScene(topLeft));
}

void ClearContentButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    paintBadge(painter, mItemGraphics, QColor(QStringLiteral("#D72F0F")), QStringLiteral(":/images/ic_close_white_24px.svg"));
}

void ClearContentButton::paintBadge(QPainter* painter, const ItemGraphics* view, const QColor& fill, const QString& icon)
{
    const QRectF rect = badgeRect(view);
    painter->save();
    // The badge turns with its box, about its own top-left point.
    if (view && view->item())
        painter->rotate(view->item()->rotation());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    // Half the height as radius turns the square into a circle: 12.5 for the 25-unit badge.
    painter->drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
    QSvgRenderer* renderer = ImageHelper::cachedSvgRendererFromFile(icon);
    if (renderer && renderer->isValid())
        renderer->render(painter, rect);
    painter->restore();
}

void ClearContentButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !mItemGraphics)
        return;
    // The base handler ignores a press on an item that is neither selectable nor movable; without
    // this the press would go on to the item beneath.
    event->accept();
    Item* item = mItemGraphics->item();
    Project* project = item ? item->project() : nullptr;
    if (!project)
        return;
    // A filled text box is emptied even while the automatic layout is on; an empty one is removed
    // like other boxes.
    const bool textWithContent = qobject_cast<TextItem*>(item) && item->hasContent();
    if (project->autoLayoutActive() && !textWithContent) {
        Sheet* sheet = item->sheet();
        if (!sheet)
            return;
        sheet->beginMacro(QObject::tr("Auto Layout"));
        sheet->removeItemsAndApplyAutoLayout({item});
        sheet->endMacro();
        return;
    }
    item->clearContents();
    // Sent for clearing alone, as the layout branch returns earlier.
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("ClearContent"),
                                                  QStringLiteral("button"), -1);
}
