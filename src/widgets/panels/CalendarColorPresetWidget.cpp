/*
 * Paints a fixed-size round swatch for one preset and emits clicked when it is pressed. The active
 * and hovered flags are independent: the owner sets the first, while the pointer events drive the
 * second. Each setter stores its flag and schedules a repaint, and paintEvent draws the ring if
 * either is set.
 */
#include "widgets/panels/CalendarColorPresetWidget.h"

#include "app/ApplicationDefault.h"
#include "images/ImageHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTransform>

namespace {

// Width and height are equal, so the rounded rectangle in paintEvent, with radii of 15, comes out
// as a circle.
constexpr int kSwatchSize = 30;

} // namespace

CalendarColorPresetWidget::CalendarColorPresetWidget(CalendarColorPreset::Preset preset, QWidget* parent)
    : TransparentWidget(parent)
    , mPreset(preset)
{
    setFixedSize(kSwatchSize, kSwatchSize);
    setCursor(Qt::PointingHandCursor);
}

CalendarColorPresetWidget::~CalendarColorPresetWidget() = default;

void CalendarColorPresetWidget::setActive(bool active)
{
    mActive = active;
    update();
}

void CalendarColorPresetWidget::setHovered(bool hovered)
{
    mHovered = hovered;
    update();
}

// The signal goes out on press, for whichever mouse button, without waiting for the release. The
// active flag is left alone; a listener has to call setActive.
void CalendarColorPresetWidget::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT clicked();
    TransparentWidget::mousePressEvent(event);
}

void CalendarColorPresetWidget::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    TransparentWidget::enterEvent(event);
}

void CalendarColorPresetWidget::leaveEvent(QEvent* event)
{
    setHovered(false);
    TransparentWidget::leaveEvent(event);
}

// The inner block ends the painter before the base class handler runs, as a widget can't have two
// active painters at once.
void CalendarColorPresetWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(0, 0, width(), height());
        QPainterPath circle;
        circle.addRoundedRect(area, width() / 2.0, height() / 2.0);
        switch (mPreset) {
        case CalendarColorPreset::Custom:
            painter.fillPath(circle, QColor(Qt::gray));
            // If no renderer is returned, the plain grey disc remains.
            if (QSvgRenderer* lens = ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/color_lens-24px-white.svg")))
                lens->render(&painter, QRectF(2, 2, width() - 4, height() - 4));
            break;
        case CalendarColorPreset::Light:
            painter.fillPath(circle, QColor(Qt::white));
            break;
        case CalendarColorPreset::Dark:
            painter.fillPath(circle, QColor(Qt::black));
            break;
        }
        if (mActive || mHovered) {
            // The ring stays inside the widget: the circle shrunk by one pixel on each side.
            const double scale = (width() - 2.0) / width();
            QTransform shrink;
            // A QTransform applies the last step first: the centre moves to the origin, the circle
            // is scaled, then it moves back. At width 30 the scale is 28/30, so the edges 0 and 30
            // land on 1 and 29, and the 2 pixel pen reaches exactly to the border.
            shrink.translate(width() / 2.0, height() / 2.0);
            shrink.scale(scale, scale);
            shrink.translate(-width() / 2.0, -height() / 2.0);
            QPen ring(ApplicationDefault::highlightColor(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            painter.strokePath(shrink.map(circle), ring);
        }
    }
    TransparentWidget::paintEvent(event);
}
