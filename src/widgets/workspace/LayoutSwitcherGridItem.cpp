/*
 * Draws one layout sheet as a cell thumbnail and, where the grid's delete key is enabled, offers a
 * delete symbol on hover. The element type decides which part of the sheet counts: bgRect() turns
 * it into a rectangle that feeds both the cell's aspect ratio and the rendering in paint(). The
 * hover handlers create and destroy the symbol, and a left press on it emits wantsDelete(). The
 * sheet can go away during the cell's life, so each use tests it first.
 */
#include "widgets/workspace/LayoutSwitcherGridItem.h"

#include "app/DataTypes.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/workspace/LayoutDeleteButton.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

LayoutSwitcherGridItem::LayoutSwitcherGridItem(int index, GridGraphics* grid, Sheet* sheet,
                                               ThemePack::ThemePackElementType type, QGraphicsItem* parent)
    : GridDelegateItem(index, grid, parent)
    , mSheet(sheet)
    , mType(type)
{
    // Without hover events no symbol is ever made, so one flag switches off both hovering and
    // presses.
    const bool deletable = grid && grid->deleteKeyEnabled();
    setAcceptHoverEvents(deletable);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Presses are looked at for the delete symbol and otherwise passed on to the frame.
    setAcceptedMouseButtons(deletable ? Qt::LeftButton : Qt::NoButton);
}

LayoutSwitcherGridItem::~LayoutSwitcherGridItem() = default;

QRectF LayoutSwitcherGridItem::bgRect() const
{
    if (!mSheet)
        return QRectF();
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    const Project* owner = mSheet->project();
    const Product* product = owner ? owner->product() : nullptr;
    const int productType = product ? product->productType() : Product::Unknown;
    const bool singlePageBook = productType == Product::Wired || productType == Product::Booklet;
    // Left and right types both take the left page here; paint() tells them apart by setting the
    // mirror flag for the right ones.
    if (singlePageBook && (mType == ThemePack::LeftPageLayout || mType == ThemePack::RightPageLayout))
        position = DataTypes::LeftPage;
    // This depends on the sheet's own type, so it holds whatever the product is.
    if (mSheet->type() == Sheet::SingleCoverSheet
        && (mType == ThemePack::CoverLeftLayout || mType == ThemePack::CoverRightLayout))
        position = DataTypes::LeftPage;
    return mSheet->backgroundRect(position);
}

double LayoutSwitcherGridItem::gridAspectRatio() const
{
    const QRectF rect = bgRect();
    // A missing sheet gives an empty rectangle, and 1.0 avoids dividing by zero; a 300 by 200 part
    // gives 1.5.
    if (rect.width() <= 0.0 || rect.height() <= 0.0)
        return 1.0;
    return rect.width() / rect.height();
}

void LayoutSwitcherGridItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const QRectF cell = rect().toAlignedRect();
    // An empty cell would fix a useless picture, so rendering waits for a real size. Later size
    // changes only scale the kept pixmap.
    if (mThumbnail.isNull() && mSheet && !cell.isEmpty()) {
        // Drawn for the product being edited, not the template's.
        const auto* switcherGrid = grid() ? dynamic_cast<const LayoutSwitcherGrid*>(grid()->delegate()) : nullptr;
        const Project* edited = switcherGrid ? switcherGrid->project() : nullptr;
        const Product* product = edited ? edited->product() : nullptr;
        const auto productType = product ? product->productType() : Product::Unknown;
        const bool mirror = mType == ThemePack::CoverRightLayout || mType == ThemePack::RightPageLayout;
        mThumbnail = mSheet->createLayoutThumbnail(cell.size(), bgRect(), productType, mirror);
        ++mRenderCount;
    }
    if (!mThumbnail.isNull())
        painter->drawPixmap(rect(), mThumbnail, QRectF(QPointF(0, 0), mThumbnail.size()));
}

void LayoutSwitcherGridItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (!mDeleteButton) {
        mDeleteButton = new LayoutDeleteButton(this);
        const QRectF bounds = boundingRect();
        mDeleteButton->setPos(bounds.x() + bounds.width(), bounds.y());
    }
    GridDelegateItem::hoverEnterEvent(event);
}

void LayoutSwitcherGridItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    delete mDeleteButton;
    // The press handler and the next hover test this pointer, so it must not outlive the symbol.
    mDeleteButton = nullptr;
    GridDelegateItem::hoverLeaveEvent(event);
}

void LayoutSwitcherGridItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    // contains() expects the symbol's own coordinates, hence the mapping from the scene position.
    if (event->button() == Qt::LeftButton && mDeleteButton
        && mDeleteButton->contains(mDeleteButton->mapFromScene(event->scenePos()))) {
        Q_EMIT wantsDelete();
        event->accept();
    }
}
