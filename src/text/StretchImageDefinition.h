#pragma once

#include "text/ResourceFactory.h"
#include "text/StretchImageKey.h"

#include <QImage>
#include <QPixmap>

// A border frame (type 0) or a text-box background (type 1): a nine-slice source image at
// 300 dpi and the insets of the window inside it. Created and owned by the ResourceFactory.
class StretchImageDefinition : public ResourceFactory::Definition
{
public:
    StretchImageDefinition(ResourceFactory::Type type, const QString& groupId, const QDomElement& element);

    // The picture for a target rect in millimetres at scale output pixels per millimetre, cached;
    // null when the source does not decode or the size is beyond what can be rendered.
    // Thread-safe.
    QImage image(const QRectF& rect, double scale) const;
    // The same picture as a pixmap, cached; GUI thread only.
    QPixmap pixmap(const QRectF& rect, double scale) const;

    // The border id of an old document's group and image numbers, or a null string.
    static QString _upgradedOldGroupAndIdToNewBorderId(int oldGroup, int oldId);

    using StretchedImageCache = LockedCache<StretchImageKey, QImage>;
    static StretchedImageCache& stretchedImageCache();

    // Millimetres.
    double offsetTop = 0;
    double offsetBottom = 0;
    double offsetRight = 0;
    double offsetLeft = 0;
    // Source pixels.
    double sliceX = 0;
    double sliceY = 0;
    bool hollowCenter = false;
};
