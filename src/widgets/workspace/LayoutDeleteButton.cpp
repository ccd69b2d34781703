#include "widgets/workspace/LayoutDeleteButton.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

// Inset of the symbol from the cell's top right corner.
constexpr double kInset = 3.0;

} // namespace

LayoutDeleteButton::LayoutDeleteButton(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    // Presses reach the cell, which decides whether they hit the symbol.
    setAcceptedMouseButtons(Qt::NoButton);
}

QSize LayoutDeleteButton::logicalSize(const QPixmap& pixmap)
{
    const double ratio = pixmap.devicePixelRatio() > 0.0 ? pixmap.devicePixelRatio() : 1.0;
    return QSize(int(std::lround(pixmap.width() / ratio)), int(std::lround(pixmap.height() / ratio)));
}

QRectF LayoutDeleteButton::boundsForSize(const QSize& size)
{
    return QRectF(-kInset - size.width(), kInset, size.width(), size.height());
}

QPixmap LayoutDeleteButton::picture()
{
    static const QPixmap loaded = []() {
        // The sharp picture on high-density screens, drawn at the same logical size.
        if (qApp && qApp->devicePixelRatio() > 1.0) {
            QPixmap sharp(QStringLiteral(":/images/delete_content@2x.png"));
            if (!sharp.isNull()) {
                sharp.setDevicePixelRatio(2.0);
                return sharp;
            }
        }
        return QPixmap(QStringLiteral(":/images/delete_content.png"));
    }();
    return loaded;
}

QSize LayoutDeleteButton::pictureSize()
{
    // Measured once: every button of the run has the same size.
    static const QSize measured = logicalSize(picture());
    return measured;
}

QRectF LayoutDeleteButton::boundingRect() const
{
    return boundsForSize(pictureSize());
}

void LayoutDeleteButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->drawPixmap(boundingRect().topLeft(), picture());
}
