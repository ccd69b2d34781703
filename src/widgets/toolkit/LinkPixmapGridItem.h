#pragma once

#include "images/LinkPixmapLoadPayload.h"
#include "sources/LinkInformation.h"
#include "widgets/toolkit/PixmapGridItem.h"

#include <QUrl>

class QGraphicsRectItem;
class QGraphicsSceneMouseEvent;

// A grid cell showing the preview of a photo-source link. With the detail view it offers two
// hot corners: the full-size preview (top right, shown while hovered) and the favourite star
// (top left).
class LinkPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    LinkPixmapGridItem(int index, GridGraphics *grid, Document *document, bool withLoadingIndicator,
                       RatingType rating, const LinkInformation &link, QGraphicsItem *parent = nullptr);
    ~LinkPixmapGridItem() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPixmap loadPixmap(const QSize &size) override;
    QString imageUniqueId() const override { return mLink.uniqueId(); }
    void updateRatings() override;

    LinkInformation link() const { return mLink; }
    // The full-size image.
    QUrl hiresUrl() const { return mLink.highRes; }
    virtual void setUseDetailView(bool use);
    bool useDetailView() const { return mUseDetailView; }
    bool isFavorite() const { return mFavorite; }
    QGraphicsRectItem *previewHotZone() const { return mPreviewZone; }
    QGraphicsRectItem *favoriteHotZone() const { return mFavoriteZone; }

public Q_SLOTS:
    void onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void setToolTipData();
    static void addToolTipLine(QString *html, const QString &label, const QString &value);
    bool zoneContains(const QGraphicsRectItem *zone, const QPointF &pos) const;

    LinkInformation mLink;
    QGraphicsRectItem *mPreviewZone = nullptr;
    QGraphicsRectItem *mFavoriteZone = nullptr;
    bool mUseDetailView = false;
    bool mFavorite = false;
};
