/*
 * Sets up a sheet of the Poster kind and remembers whether its format was turned; a turned 300 x
 * 200 sheet starts as 200 x 300.
 */
#include "model/PosterSheet.h"

PosterSheet::PosterSheet(QObject* parent)
    : Sheet(parent)
{
}

PosterSheet::~PosterSheet() = default;

void PosterSheet::init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched)
{
    mIsOrientationSwitched = isOrientationSwitched;
    if (isOrientationSwitched)
        Sheet::init(Sheet::Poster, size.transposed(), transposedRect(cropBox));
    else
        Sheet::init(Sheet::Poster, size, cropBox);
}
