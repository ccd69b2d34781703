#include "widgets/toolkit/PixmapGridItem.h"

#include "controller/DocumentManager.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QFont>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

PixmapGridItem::PixmapGridItem(int index, GridGraphics *grid, Document *document, QGraphicsItem *parent)
    : GridDelegateItem(index, grid, parent)
    , mDocument(document)
{
    if (grid && grid->view())
        connect(grid->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, &PixmapGridItem::scrollValueChanged);
}

void PixmapGridItem::updateAspectRatio(double aspectRatio)
{
    if (!mAspectRatioOpen)
        return;
    mAspectRatio = aspectRatio;
    mAspectRatioOpen = false;
}

void PixmapGridItem::didLoad(bool cancelled, bool succeeded, double aspectRatio, bool superseded)
{
    if (!cancelled && !superseded) {
        mPixmapError = !succeeded;
        if (aspectRatio != mAspectRatio)
            mAspectRatioOpen = true;
        if (succeeded)
            updateAspectRatio(aspectRatio);
    }
    update();
}

void PixmapGridItem::scrollValueChanged(int value)
{
    Q_UNUSED(value);
    bool visible = true;
    if (grid() && grid()->view()) {
        QGraphicsView *view = grid()->view();
        const QRectF viewport = view->mapToScene(view->viewport()->rect()).boundingRect();
        visible = sceneBoundingRect().intersects(viewport);
    }
    if (visible == mVisibleInView)
        return;
    mVisibleInView = visible;
    if (!visible)
        Q_EMIT itemGetsInvisible();
}

void PixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const double ratio = usesDevicePixelRatio() ? DocumentManager::devicePixmapRatio() : 1.0;
    const QRectF bounds = rect();
    const QSize size(int(std::lround(std::lround(bounds.width()) * ratio)),
                     int(std::lround(std::lround(bounds.height()) * ratio)));
    QPixmap pixmap = loadPixmap(size);
    pixmap.setDevicePixelRatio(ratio);

    if (mPixmapError) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::red, Qt::BDiagPattern));
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->drawRect(bounds);
        painter->restore();
        painter->save();
        const QRectF band(bounds.x(), bounds.y() + bounds.height() / 2 - bounds.height() / 6, bounds.width(),
                          bounds.height() / 3);
        painter->fillRect(band, Qt::red);
        painter->setPen(Qt::white);
        painter->setFont(QFont(QStringLiteral("Verdana"), 8));
        painter->drawText(band, Qt::AlignCenter, tr("Error"));
        painter->restore();
        return;
    }
    if (pixmap.isNull()) {
        // Still loading.
        painter->fillRect(bounds, QColor(0xe6, 0xe6, 0xe6));
        return;
    }
    const QSizeF logical(std::lround(pixmap.width() / ratio), std::lround(pixmap.height() / ratio));
    const QRectF target(bounds.x() + bounds.width() / 2 - logical.width() / 2,
                        bounds.y() + bounds.height() / 2 - logical.height() / 2, logical.width(), logical.height());
    painter->drawPixmap(target, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
}
