#pragma once

#include "widgets/toolkit/LinkPixmapGridItem.h"

class Project;

// A photo chosen for automatic filling, numbered by its place in the grid. Its check mark and
// favourite state are those of the moment it was made.
class MarkableLinkPixmapGridItem : public LinkPixmapGridItem
{
    Q_OBJECT

public:
    MarkableLinkPixmapGridItem(int index, GridGraphics *grid, Project *project, bool withLoadingIndicator,
                               const LinkInformation &link, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void updateRatings() override {}
};
