#pragma once

#include "model/Sheet.h"

// A wall picture on a rigid panel: acrylic glass, aluminium composite, foam board, gallery frames.
class AcrylSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    explicit AcrylSheet(QObject* parent = nullptr);
    ~AcrylSheet() override;

    // Whether the sheet was made with the product's format turned by 90 degrees.
    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }
    using Sheet::init;
    // With the flag, size and crop box are transposed.
    virtual void init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched);

private:
    bool mIsOrientationSwitched = false;
};
