#pragma once

#include "images/LinkPixmapLoadPayload.h"
#include "widgets/toolkit/PixmapGridItem.h"

#include <QUrl>

// A grid cell showing the image behind a photo-source link.
class LinkPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    LinkPixmapGridItem(int index, GridGraphics *grid, Document *document, const QUrl &url,
                       QGraphicsItem *parent = nullptr);
    ~LinkPixmapGridItem() override;

    QUrl hiresUrl() const { return mUrl; }
    QPixmap loadPixmap(const QSize &size) override;

public Q_SLOTS:
    void onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload);

private:
    QUrl mUrl;
};
