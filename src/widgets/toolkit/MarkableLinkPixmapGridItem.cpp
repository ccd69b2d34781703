/*
 * Paints a link cell and lays a numbered badge over its top left corner. The number is the grid
 * index plus one, so the first cell shows 1.
 */
#include "widgets/toolkit/MarkableLinkPixmapGridItem.h"

#include "app/ApplicationDefault.h"
#include "model/project/Project.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

MarkableLinkPixmapGridItem::MarkableLinkPixmapGridItem(int index, GridGraphics *grid, Project *project,
                                                       bool withLoadingIndicator, const LinkInformation &link,
                                                       QGraphicsItem *parent)
    : LinkPixmapGridItem(index, grid, project, withLoadingIndicator, RatingCheckMark, link, parent)
{
}

void MarkableLinkPixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    LinkPixmapGridItem::paint(painter, option, widget);
    const QString text = QString::number(index() + 1);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    const QRectF textRect = QFontMetricsF(font).boundingRect(text);
    const double th = textRect.height();
    // The width never falls below the height, so short numbers get a circle: text 8 wide and 22
    // high gives 27 x 27 with radius 13.5. Text 40 wide gives a 45 x 27 pill.
    const QRectF badge(1, 1, std::max(textRect.width(), th) + 5, th + 5);
    const double radius = (th + 5) / 2;
    // Saved and restored so that font, brush and pen don't leak into later painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ApplicationDefault::highlightColor());
    painter->drawRoundedRect(badge, radius, radius, Qt::AbsoluteSize);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(badge, Qt::AlignCenter, text);
    painter->restore();
}
