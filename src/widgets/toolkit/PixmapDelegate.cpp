/*
 * Paints a row in layers: background, focus frame, then a line in the style stored under
 * Qt::UserRole.
 */
#include "widgets/toolkit/PixmapDelegate.h"

#include "widgets/panels/DrawLine.h"

#include <QApplication>
#include <QPainter>

void PixmapDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    drawBackground(painter, option, index);
    drawFocus(painter, option, option.rect.adjusted(0, 0, -1, -1));

    // Saved and restored, so the pen and opacity do not carry over to the next row.
    painter->save();
    const QPalette palette = option.palette.resolve(QApplication::palette("QMenu"));
    painter->setPen(QPen(palette.color(QPalette::Text), 1));
    painter->setOpacity(0.9);
    drawLine(painter, Qt::PenStyle(index.data(Qt::UserRole).toInt()), option.rect.adjusted(5, 0, -5, 0));
    painter->restore();
}
