#pragma once

#include "app/RecentProjectInfo.h"
#include "widgets/toolkit/GridDelegateItem.h"

// One card of the recent-projects grid: the thumbnail with a soft shadow and the project's name.
class ProjectGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    ProjectGridItem(const RecentProjectInfo& info, int index, GridGraphics* grid, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const RecentProjectInfo& info() const { return mInfo; }
    // Where the thumbnail goes inside a card of the given rectangle.
    static QRectF imageRect(const QRectF& card, const QPixmap& thumbnail, double pixelRatio);

private:
    RecentProjectInfo mInfo;
};
