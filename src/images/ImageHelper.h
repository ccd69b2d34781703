#pragma once

#include <QImage>
#include <QMargins>
#include <QRectF>

class QPainter;
struct QTileRules;

// Margins of a nine-patch in floating point: left, top, right, bottom.
struct MarginsF {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Image functions shared by the image jobs, the caches and the decoration resources.
class ImageHelper
{
public:
    // A nine-patch frame or background for target (in a unit of the caller's choosing): the
    // margins are source pixels (-1 stands for half the image in that direction), sourceScale
    // is source pixels per unit, targetScale output pixels per unit. Corners keep their physical
    // size, edges and centre are repeated a whole number of times. The result has target's size
    // times targetScale, rounded up to whole pixels, and is transparent where nothing is drawn;
    // null for a null source.
    static QImage stretchedImage(const QImage& image, const QMargins& margins, const QRectF& target,
                                 double sourceScale, double targetScale, bool withoutCentre);
};

void _drawBorderImage(QPainter* painter, const QRectF& targetRect, const MarginsF& targetMargins, const QImage& image,
                      const QRectF& sourceRect, const MarginsF& sourceMargins, const QTileRules& rules,
                      bool withoutCentre);
void _drawImageFragments(QPainter* painter, const QRectF* targets, const QRectF* sources, int count,
                         const QImage& image);
