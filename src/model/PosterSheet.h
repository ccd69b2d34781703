#pragma once

#include "model/Sheet.h"

// A single flat panel: posters, flyers, cups, photo cards and prints, advent calendars, and the
// front and back of signature and cube products.
class PosterSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    explicit PosterSheet(QObject* parent = nullptr);
    ~PosterSheet() override;

    // Whether the sheet was made with the product's format turned by 90 degrees.
    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }
    using Sheet::init;
    // With the flag, size and crop box are transposed.
    virtual void init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched);

private:
    bool mIsOrientationSwitched = false;
};
