#pragma once

#include "widgets/toolkit/PixmapGridItem.h"
#include "widgets/workspace/DesignDefinition.h"

// One design: its thumbnail with the title below and, under the pointer or selected, the
// download mark. A left click opens the design's web page.
class DesignGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    static constexpr int kCaptionBand = 30;

    DesignGridItem(int index, GridGraphics *grid, const DesignDefinition &design, QGraphicsItem *parent = nullptr);

    const DesignDefinition &design() const { return mDesign; }
    bool isHovered() const { return mHovered; }
    // The web page a click may open: only absolute http and https addresses. The list comes
    // from a server, and the system's handler would open local files or start programs.
    static bool isOpenableTarget(const QUrl &url);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPixmap loadPixmap(const QSize &size) override;
    // All design cells keep one shape, whatever the thumbnail's proportions.
    void updateAspectRatio(double aspectRatio) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void onThumbnailLoaded(const QPixmap &pixmap, const QString &error);
    QPixmap fitted(const QPixmap &pixmap, const QSize &size);

    DesignDefinition mDesign;
    bool mHovered = false;
    int mCaptionBand = kCaptionBand;
    // One fetch at a time: the base cell asks again on every paint while none is at hand.
    bool mLoading = false;
    // The thumbnail scaled for the last size painted, so repaints do not scale again.
    QPixmap mFitted;
    qint64 mFittedKey = 0;
    QSize mFittedRoom;
};
