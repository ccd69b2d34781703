#include "model/CanvasSheet.h"

#include "model/PropertyKeys.h"

CanvasSheet::CanvasSheet(QObject* parent)
    : Sheet(parent)
{
}

CanvasSheet::~CanvasSheet() = default;

void CanvasSheet::setFrameWidth(double width)
{
    changeProperty(mFrameWidth, width, PropertyKeys::frameWidth, tr("Frame width changed"));
}

void CanvasSheet::init(const QSizeF& sizeWithoutFrame, const QRectF& cropBoxWithoutFrame, const double& frameWidth)
{
    mSizeWithoutFrame = sizeWithoutFrame;
    mCropBoxWithoutFrame = cropBoxWithoutFrame;
    mFrameWidth = frameWidth;
    Sheet::init(Sheet::Canvas, sizeWithFrame(), cropBoxWithFrame());
}

QSizeF CanvasSheet::sizeWithFrame() const
{
    return mSizeWithoutFrame + QSizeF(2.0 * mFrameWidth, 2.0 * mFrameWidth);
}

QRectF CanvasSheet::cropBoxWithFrame() const
{
    QRectF box = mCropBoxWithoutFrame;
    box.setSize(box.size() + QSizeF(2.0 * mFrameWidth, 2.0 * mFrameWidth));
    return box;
}
