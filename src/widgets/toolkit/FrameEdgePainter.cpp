#include "widgets/toolkit/FrameEdgePainter.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <QDataStream>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QFrame fills its style option in a protected virtual; naming it through a subclass's public
// using-declaration gives a pointer to that very member, so overrides still apply.
struct FrameOptionAccess : QFrame
{
    using QFrame::initStyleOption;
};

// The ring of a square of side `side` is plain when each of its `width` layers has one opaque
// colour along each edge, and nothing is drawn inside it.
bool hasPlainEdges(const QImage& image, int width)
{
    const int side = image.width();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int layer = std::min({x, y, side - 1 - x, side - 1 - y});
            if (layer >= width) {
                if (pixel != 0)
                    return false;
                continue;
            }
            if (qAlpha(pixel) != 255)
                return false;
            const bool corner = (x < width || x >= side - width) && (y < width || y >= side - width);
            if (corner)
                continue;
            // Along an edge, every pixel of a layer equals the one at the edge's first inner position.
            const QPoint first = y < width || y >= side - width ? QPoint(width, y) : QPoint(x, width);
            if (pixel != image.pixel(first))
                return false;
        }
    }
    return true;
}

} // namespace

FrameEdgePainter::FrameEdgePainter(QAbstractScrollArea* area)
    : QObject(area)
{
}

void FrameEdgePainter::install(QAbstractScrollArea* area)
{
    area->installEventFilter(new FrameEdgePainter(area));
}

bool FrameEdgePainter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || watched != parent())
        return false;
    return paintFrame(static_cast<QAbstractScrollArea*>(watched));
}

const QImage& FrameEdgePainter::probe(QAbstractScrollArea* area, const QStyleOptionFrame& option, int width)
{
    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream << quintptr(area->style()) << option.palette.cacheKey() << int(option.state)
               << int(option.frameShape) << option.lineWidth << option.midLineWidth << width
               << int(option.direction) << option.features.toInt();
    }
    if (key == mProbeKey)
        return mProbe;
    mProbeKey = key;
    // Three inner pixels per edge show whether the edges are plain runs.
    const int side = 2 * width + 3;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOptionFrame small(option);
        small.rect = QRect(0, 0, side, side);
        area->style()->drawControl(QStyle::CE_ShapedFrame, &small, &painter, area);
    }
    mProbe = hasPlainEdges(image, width) ? image : QImage();
    return mProbe;
}

bool FrameEdgePainter::paintFrame(QAbstractScrollArea* area)
{
    // The area also paints the corner between two shown scroll bars; leave that case to it.
    if (area->devicePixelRatioF() != 1.0
        || (area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible()))
        return false;
    const int width = area->frameWidth();
    QStyleOptionFrame option;
    (area->*(&FrameOptionAccess::initStyleOption))(&option);
    const QRect rect = option.rect;
    if (width <= 0 || rect.width() < 2 * width + 3 || rect.height() < 2 * width + 3)
        return false;
    const QImage& small = probe(area, option, width);
    if (small.isNull())
        return false;

    const int side = small.width();
    QPainter painter(area);
    const QPoint corners[] = {QPoint(0, 0), QPoint(side - width, 0), QPoint(0, side - width),
                              QPoint(side - width, side - width)};
    for (const QPoint& corner : corners) {
        const QPoint at(corner.x() == 0 ? rect.left() : rect.right() + 1 - width,
                        corner.y() == 0 ? rect.top() : rect.bottom() + 1 - width);
        painter.drawImage(at, small, QRect(corner, QSize(width, width)));
    }
    const int across = rect.width() - 2 * width;
    const int down = rect.height() - 2 * width;
    for (int layer = 0; layer < width; ++layer) {
        painter.fillRect(QRect(rect.left() + width, rect.top() + layer, across, 1),
                         QColor::fromRgba(small.pixel(width, layer)));
        painter.fillRect(QRect(rect.left() + width, rect.bottom() - layer, across, 1),
                         QColor::fromRgba(small.pixel(width, side - 1 - layer)));
        painter.fillRect(QRect(rect.left() + layer, rect.top() + width, 1, down),
                         QColor::fromRgba(small.pixel(layer, width)));
        painter.fillRect(QRect(rect.right() - layer, rect.top() + width, 1, down),
                         QColor::fromRgba(small.pixel(side - 1 - layer, width)));
    }
    return true;
}
