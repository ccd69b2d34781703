// Image data as a photo source, a drop or a document delivers it to the image helper: its kind
// and size are asked, and it is decoded, scaled and thumbnailed.
#include "FuzzApplication.h"

#include "images/ImageHelper.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    (void)ImageHelper::isValidImageData(bytes);
    (void)ImageHelper::isValidTiffData(bytes);
    (void)ImageHelper::imageFormat(bytes);
    (void)ImageHelper::orientationTransform(bytes);
    (void)ImageHelper::imageSize(bytes);
    (void)ImageHelper::imageSizeViaReader(bytes);
    bool isSvg = false;
    const QImage image = ImageHelper::imageFromData(bytes, &isSvg);
    if (!image.isNull() && (image.width() <= 0 || image.height() <= 0))
        abort();
    (void)ImageHelper::scaledImageFromImageData(bytes, QSize(64, 64));
    (void)ImageHelper::thumbnailFromImageData(bytes, QSize(32, 32));
    return 0;
}
