#pragma once

#include "model/themepacks/ThemePack.h"
#include "widgets/toolkit/GridDelegateItem.h"

#include <QPixmap>
#include <QPointer>

class LayoutDeleteButton;
class Sheet;

// One cell of the layout switcher: the thumbnail of a layout sheet's part for the element
// type, rendered on first paint and kept; in a deletable grid a delete symbol while hovered.
class LayoutSwitcherGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    LayoutSwitcherGridItem(int index, GridGraphics* grid, Sheet* sheet, ThemePack::ThemePackElementType type,
                           QGraphicsItem* parent = nullptr);
    ~LayoutSwitcherGridItem() override;

    // The part of the layout sheet the thumbnail shows.
    QRectF bgRect() const;
    double gridAspectRatio() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Sheet* sheet() const { return mSheet; }
    LayoutDeleteButton* deleteButton() const { return mDeleteButton; }
    // How often this cell rendered its thumbnail.
    int renderCount() const { return mRenderCount; }

Q_SIGNALS:
    void wantsDelete();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPointer<Sheet> mSheet;
    ThemePack::ThemePackElementType mType;
    QPixmap mThumbnail;
    LayoutDeleteButton* mDeleteButton = nullptr;
    int mRenderCount = 0;
};
