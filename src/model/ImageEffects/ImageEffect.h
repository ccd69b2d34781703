#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// Base of the effects applied to an image.
class ImageEffect : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit ImageEffect(QObject* parent = nullptr);
    ~ImageEffect() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);

    // A new effect of the same class with the same values; the caller owns it.
    ImageEffect* clone() const;
    // Same class and the same values.
    bool operator==(const ImageEffect& other) const;

private:
    bool mEnabled = true;
};
