#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <Qt>

#include <functional>

struct BrightnessEnhance;
struct SharpenEnhance;
class QPainter;
class QSvgRenderer;
struct QTileRules;

// Four margins as doubles, in the order left, top, right, bottom.
struct MarginsF {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Looks at image bytes and makes images: formats, upright sizes without decoding, decoding at a
// size and to a part, thumbnails, opacity, colour space, nine-patch frames, SVG renderers.
// Readers never turn an image on their own; only orientationTransform does, so nothing is
// turned twice.
class ImageHelper
{
public:
    static bool isValidImageData(const QByteArray &data);
    // Whether the picture holds at most maxPixels pixels (as its header declares them): larger
    // ones are not registered, as no view could show them.
    static bool isWithinPixelLimit(const QByteArray &data, qint64 maxPixels);
    static bool isValidTiffData(const QByteArray &data);
    // False for JPEG data that ends before its end-of-image marker: a photo cut short.
    static bool isCompleteJpegData(const QByteArray &data);
    static bool isSvgImageData(const QByteArray &data);

    static QImage imageFromData(const QByteArray &data, bool *isSvg = nullptr);
    // Decodes at size (the part sourceRect of the image scaled to size, when valid), upright.
    static QImage scaledImageFromImageData(const QByteArray &data, const QSize &size,
                                           const QRect &sourceRect = QRect(), bool *isSvg = nullptr,
                                           QSize *fullSize = nullptr);
    static QTransform orientationTransform(const QByteArray &data);
    static QSize imageSize(const QByteArray &data, QImage *decoded = nullptr);
    static QSize imageSizeViaReader(const QByteArray &data);
    static QString imageFormat(const QByteArray &data);
    static QImage thumbnailFromImageData(const QByteArray &data, const QSize &size);

    static QImage scaledImageFromImage(const QImage &image, const QSize &size, const QRect &rect = QRect());
    // The part of the picture (within it). A part of most of it shares the picture's pixels
    // instead of copying them, read-only: writing to it makes a copy of its own.
    static QImage partOfImage(const QImage &image, const QRect &part);
    // A photo's picture at target: decoded when given (the whole picture), else read scaled from
    // the data, else decoded whole and scaled.
    static QImage linkImageAt(const QByteArray &data, const QImage &decoded, const QSize &target);
    static QSize fittingSize(const QSize &bound, const QSize &size, Qt::AspectRatioMode mode);
    static QImage imageWithAlpha(const QImage &image, double alpha);
    static void convertToSRgb(const QString &imageHash, QImage &image);
    // A nine-patch rendering of image over target (in the caller's unit); sourceScale is source
    // pixels per unit, targetScale output pixels per unit; a margin of -1 is half the image.
    static QImage stretchedImage(const QImage &image, const QMargins &margins, const QRectF &target,
                                 double sourceScale, double targetScale, bool withoutCentre);

    // The automatic enhancements of photos: one sharpen or one correction step on the image;
    // the image as it was when the step cannot run.
    static QImage automaticEnhance(QImage &image, const SharpenEnhance &sharpen);
    static QImage automaticBrightness(QImage &image, const BrightnessEnhance &brightness);

    // On the GUI thread from the process-wide cache, elsewhere from the thread's own table; null
    // when the file cannot be opened. The caches own the renderers.
    static QSvgRenderer *cachedSvgRendererFromFile(const QString &path);

    // Draws what draw() paints within bounds, both relative to origin, from a rendering kept
    // under key: many boxes show the same picture at the same size, and each is rendered once
    // for the linear part of the device transform and the offset in eighths of a device pixel,
    // then laid down as pixels. At whole pixels that is what draw() paints, elsewhere it lies
    // at most a sixteenth of a pixel away. Only raster painters at full opacity drawing over
    // use it; printers, recordings and pictures larger than a mebipixel get draw() itself. Kept
    // until the fonts change, 32 MiB at most.
    static void drawCachedRendering(QPainter *painter, const QString &key, const QPointF &origin,
                                    const QRectF &bounds, const std::function<void(QPainter *)> &draw);
    // Where drawCachedRendering lays origin on the device: its whole pixel and the eighth
    // within it, for drawings that must line up with a rendering laid by itself.
    static QPointF cachedRenderingPlacement(const QPainter *painter, const QPointF &origin);
};

void _drawBorderImage(QPainter *painter, const QRectF &targetRect, const MarginsF &targetMargins,
                      const QImage &image, const QRectF &sourceRect, const MarginsF &sourceMargins,
                      const QTileRules &rules, bool withoutCentre);
void _drawImageFragments(QPainter *painter, const QRectF *targets, const QRectF *sources, int count,
                         const QImage &image);
