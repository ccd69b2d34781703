#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"

#include <QRectF>

// One red-eye area: a rectangle relative to the image and how red a pixel must be to be corrected.
class RedEye : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QRectF eyeRect READ eyeRect WRITE setEyeRect)
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold)

public:
    Q_INVOKABLE explicit RedEye(QObject* parent = nullptr);
    ~RedEye() override;

    virtual QRectF eyeRect() const;
    virtual void setEyeRect(const QRectF& eyeRect);
    virtual double threshold() const;
    virtual void setThreshold(double threshold);
    // Assigns both directly: no undo step, no change report.
    virtual void init(const QRectF& eyeRect, double threshold);
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

private:
    QRectF mEyeRect;
    double mThreshold = 0.0;
};
