#pragma once

#include "model/page/Sheet.h"

// A single flat panel: posters, flyers, cups, photo cards and prints, advent calendars, and the
// front and back of signature and cube products. It has one background over the whole sheet,
// centres new items and is named after the product.
class PosterSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    explicit PosterSheet(QObject* parent = nullptr);
    ~PosterSheet() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QString pageNumberString() const override;
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    QRectF rectForNewItem() const override;
    bool useCustomCascadePosition() const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;
    // Fronts and backs of signature and cube products are no pages.
    int pageCount() const override;
    bool needsToDrawBarcode() const override;

    // Whether the sheet was made with the product's format turned by 90 degrees.
    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }
    using Sheet::init;
    // With the flag, size and crop box are transposed.
    virtual void init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched);

private:
    bool mIsOrientationSwitched = false;
};
