/*
 * Draws one of the colour menu's shared lists as rows of twelve swatches and reports the colour
 * that is pressed. Painting and hit testing both read the list through colors() and number the
 * cells row by row, so they agree on which entry a cell shows. The grid keeps only the hovered
 * colour; the selected one is asked from the menu at each paint.
 */
#include "widgets/toolkit/ColorGrid.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/ColorPickerMenu.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// A cell is one gap pixel and an 11-pixel swatch; one more gap closes the grid, so 12 columns by
// 10 rows take 145 by 121 pixels.
constexpr int kPitch = 12;
constexpr int kSwatch = 11;

} // namespace

ColorGrid::ColorGrid(ColorPickerMenu* menu, ColorSource source)
    : QLabel(menu)
    , mMenu(menu)
    , mSource(source)
    , mRows(source == DefaultSource ? 10 : 1)
{
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    setFixedSize(kPitch * mColumns + 1, kPitch * mRows + 1);
}

const QList<QColor>& ColorGrid::colors() const
{
    return mSource == DefaultSource ? ColorPickerMenu::mDefaultColors : ColorPickerMenu::mUserColors;
}

QRect ColorGrid::swatchRect(int row, int column)
{
    return QRect(kPitch * column + 1, kPitch * row + 1, kSwatch, kSwatch);
}

int ColorGrid::hitTest(const QPoint& point) const
{
    if (!rect().contains(point))
        return -1;
    // The last pixel column and row are the gaps after the last swatches, not the next cells.
    const int column = qMin(point.x() / kPitch, mColumns - 1);
    const int row = qMin(point.y() / kPitch, mRows - 1);
    // Point (144, 30) gives column 12, cut to 11, and row 2: index 11 + 2 * 12 = 35.
    const int index = column + row * mColumns;
    // A short list leaves cells without an entry; they count as no hit, so callers can index the
    // list with any result from 0 up.
    return index < colors().size() ? index : -1;
}

void ColorGrid::mousePressEvent(QMouseEvent* event)
{
    // Never passed on: a press on the grid must not close the menu.
    event->accept();
    const int index = hitTest(event->position().toPoint());
    if (index >= 0)
        Q_EMIT colorClicked(colors().at(index));
}

void ColorGrid::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    const int index = hitTest(event->position().toPoint());
    if (index < 0)
        return;
    mHoveredColor = colors().at(index);
    update();
}

void ColorGrid::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    // An invalid colour equals no valid one, so the hover frame goes.
    mHoveredColor = QColor();
    update();
}

void ColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x19, 0x19, 0x19));

    const QList<QColor>& list = colors();
    const QColor selected = mMenu ? mMenu->selectedColor() : QColor();
    const QPen framePen(UserDefault::selectionColor(), 2);
    const QPen diagonalPen(Qt::red, 1);
    for (int row = 0; row < mRows; ++row) {
        for (int column = 0; column < mColumns; ++column) {
            const QRect square = swatchRect(row, column);
            const int index = row * mColumns + column;
            painter.save();
            // The 2-pixel frame pen straddles the swatch's edge; the clip cuts its outer half,
            // which keeps it out of the gaps.
            painter.setClipRect(square);
            if (index >= list.size()) {
                painter.fillRect(square, QColor(0x1e, 0x1e, 0x1e));
                painter.restore();
                continue;
            }
            const QColor color = list.at(index);
            // Compared by colour, not by cell: a selected colour that is in both lists is framed
            // in both grids.
            const bool framed = color == selected || color == mHoveredColor;
            if (color.alpha() == 0) {
                painter.fillRect(square, Qt::white);
                painter.setPen(diagonalPen);
                painter.drawLine(QPointF(square.left() + 11.5, square.top()),
                                 QPointF(square.left(), square.top() + 11.5));
            } else {
                painter.fillRect(square, color);
            }
            if (framed) {
                painter.setPen(framePen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(QRectF(square));
            }
            painter.restore();
        }
    }
}
