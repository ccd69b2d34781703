#pragma once

#include "model/Sheet.h"

#include <QRectF>
#include <QSizeF>

// The cover of a book: back cover, spine and front cover on one sheet whose width grows with the
// spine. The sheet's own size and crop box are the product's cover plus the spine.
class CoverSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(QSizeF sizeWithoutSpine READ sizeWithoutSpine WRITE setSizeWithoutSpine)
    Q_PROPERTY(QRectF cropBoxWithoutSpine READ cropBoxWithoutSpine WRITE setCropBoxWithoutSpine)
    Q_PROPERTY(double spineWidth READ spineWidth WRITE setSpineWidth)
    Q_PROPERTY(bool spineTextRotatedBy180 READ spineTextRotatedBy180 WRITE setSpineTextRotatedBy180)

public:
    explicit CoverSheet(QObject* parent = nullptr);
    ~CoverSheet() override;

    QSizeF sizeWithoutSpine() const { return mSizeWithoutSpine; }
    virtual void setSizeWithoutSpine(const QSizeF& size) { mSizeWithoutSpine = size; }
    QRectF cropBoxWithoutSpine() const { return mCropBoxWithoutSpine; }
    virtual void setCropBoxWithoutSpine(const QRectF& cropBox) { mCropBoxWithoutSpine = cropBox; }
    virtual double spineWidth() const { return mSpineWidth; }
    virtual void setSpineWidth(double width);
    virtual bool spineTextRotatedBy180() const { return mSpineTextRotatedBy180; }
    virtual void setSpineTextRotatedBy180(bool rotated);

    using Sheet::init;
    virtual void init(const QSizeF& sizeWithoutSpine, const QRectF& cropBoxWithoutSpine, const double& spineWidth);

    // The cover widened by the spine; the crop box keeps its origin and height.
    QSizeF sizeWithSpine() const;
    QRectF cropBoxWithSpine() const;

private:
    QSizeF mSizeWithoutSpine = QSizeF(-1.0, -1.0);
    QRectF mCropBoxWithoutSpine = QRectF(0.0, 0.0, 0.0, 0.0);
    double mSpineWidth = 0.0;
    bool mSpineTextRotatedBy180 = false;
};
