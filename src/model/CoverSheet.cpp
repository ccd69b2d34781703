#include "model/CoverSheet.h"

#include "model/PropertyKeys.h"

CoverSheet::CoverSheet(QObject* parent)
    : Sheet(parent)
{
}

CoverSheet::~CoverSheet() = default;

void CoverSheet::setSpineWidth(double width)
{
    changeProperty(mSpineWidth, width, PropertyKeys::spineWidth, tr("Spine width changed"));
}

void CoverSheet::setSpineTextRotatedBy180(bool rotated)
{
    changeProperty(mSpineTextRotatedBy180, rotated, PropertyKeys::spineTextRotatedBy180,
                   tr("Spine text rotated by 180°"));
}

void CoverSheet::init(const QSizeF& sizeWithoutSpine, const QRectF& cropBoxWithoutSpine, const double& spineWidth)
{
    mSpineWidth = spineWidth;
    mSizeWithoutSpine = sizeWithoutSpine;
    mCropBoxWithoutSpine = cropBoxWithoutSpine;
    mSpineTextRotatedBy180 = false;
    Sheet::init(Sheet::CoverSheet, sizeWithSpine(), cropBoxWithSpine());
}

QSizeF CoverSheet::sizeWithSpine() const
{
    return QSizeF(mSizeWithoutSpine.width() + mSpineWidth, mSizeWithoutSpine.height());
}

QRectF CoverSheet::cropBoxWithSpine() const
{
    QRectF box = mCropBoxWithoutSpine;
    box.setWidth(box.width() + mSpineWidth);
    return box;
}
