#pragma once

#include "model/page/Sheet.h"

#include <QRectF>
#include <QSizeF>

// The sheet of a canvas print: the front face as the product defines it, grown on every side by
// the width of the frame the canvas is stretched over. The sheet's own size and crop box hold
// the values with the frame; a change of the project's frame thickness resizes the sheet and
// keeps the items on the front face.
class CanvasSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(QSizeF sizeWithoutFrame READ sizeWithoutFrame WRITE setSizeWithoutFrame)
    Q_PROPERTY(QRectF cropBoxWithoutFrame READ cropBoxWithoutFrame WRITE setCropBoxWithoutFrame)
    Q_PROPERTY(double frameWidth READ frameWidth WRITE setFrameWidth)

public:
    explicit CanvasSheet(QObject* parent = nullptr);
    ~CanvasSheet() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QString pageNumberString() const override;
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    QRectF rectForNewItem() const override;
    bool useCustomCascadePosition() const override;
    // The product's grid with every margin grown by the frame width.
    MagneticGridDefinition magneticGridDefinition() const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    QSizeF sizeWithoutFrame() const { return mSizeWithoutFrame; }
    virtual void setSizeWithoutFrame(const QSizeF& size) { mSizeWithoutFrame = size; }
    QRectF cropBoxWithoutFrame() const { return mCropBoxWithoutFrame; }
    virtual void setCropBoxWithoutFrame(const QRectF& cropBox) { mCropBoxWithoutFrame = cropBox; }
    virtual double frameWidth() const { return mFrameWidth; }
    virtual void setFrameWidth(double width);

    using Sheet::init;
    virtual void init(const QSizeF& sizeWithoutFrame, const QRectF& cropBoxWithoutFrame, const double& frameWidth);

    QSizeF sizeWithFrame() const;
    // The origin stays; the box grows to the right and downwards by twice the frame width.
    QRectF cropBoxWithFrame() const;
    // Takes the frame width of the project's frame-thickness option (0 without one).
    void calculateAndSetSize();
    // Moves the items (not the backgrounds) by the change truncated to whole millimetres.
    void adjustItemPositionsAfterFrameWidthChanged(double delta);

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;

private:
    QSizeF mSizeWithoutFrame = QSizeF(-1.0, -1.0);
    QRectF mCropBoxWithoutFrame = QRectF(0.0, 0.0, 0.0, 0.0);
    double mFrameWidth = 0.0;
};
