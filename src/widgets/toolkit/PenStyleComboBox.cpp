/*
 * Holds six entries without text; each carries its Qt::PenStyle number as user data, which
 * penStyle() reads and setPenStyle() searches. PixmapDelegate draws the popup rows and paintEvent
 * the closed box, both through drawLine.
 */
#include "widgets/toolkit/PenStyleComboBox.h"

#include "widgets/panels/DrawLine.h"
#include "widgets/toolkit/PixmapDelegate.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

PenStyleComboBox::PenStyleComboBox(QWidget* parent)
    : ComboBox(parent)
{
    setObjectName(QStringLiteral("penStyleCombo"));
    setItemDelegate(new PixmapDelegate(this));
    fillData();
}

Qt::PenStyle PenStyleComboBox::penStyle() const
{
    if (currentIndex() < 0)
        return Qt::NoPen;
    return Qt::PenStyle(currentData(Qt::UserRole).toInt());
}

void PenStyleComboBox::setPenStyle(Qt::PenStyle style)
{
    // For Qt::NoPen findData() gives -1, which clears the selection, and penStyle() then reports
    // Qt::NoPen again.
    setCurrentIndex(findData(int(style), Qt::UserRole));
}

void PenStyleComboBox::fillData()
{
    // Appends without clearing, so a second call would list each style twice.
    for (Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                               Qt::CustomDashLine})
        addItem(QString(), int(style));
}

QSize PenStyleComboBox::sizeHint() const
{
    return QSize(200, 16);
}

void PenStyleComboBox::paintEvent(QPaintEvent*)
{
    const int number = penStyle();

    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect rect =
        style()->subElementRect(QStyle::SE_ComboBoxFocusRect, &option, this).adjusted(5, 0, -5, 0);

    painter.setPen(QColor(QStringLiteral("#b2b2b2")));
    // Qt::NoPen is 0.
    if (number != 0)
        drawLine(&painter, Qt::PenStyle(number), rect);
    else
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, tr("No Border"));
}
