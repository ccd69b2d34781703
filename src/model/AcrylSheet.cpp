/*
 * Prepares a panel sheet, turning size and crop box together when asked.
 */
#include "model/AcrylSheet.h"

AcrylSheet::AcrylSheet(QObject* parent)
    : Sheet(parent)
{
}

AcrylSheet::~AcrylSheet() = default;

void AcrylSheet::init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched)
{
    mIsOrientationSwitched = isOrientationSwitched;
    // With the flag, 300 x 200 reaches the base class as 200 x 300.
    if (isOrientationSwitched)
        Sheet::init(Sheet::Acryl, size.transposed(), transposedRect(cropBox));
    else
        Sheet::init(Sheet::Acryl, size, cropBox);
}
