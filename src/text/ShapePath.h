#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// The outline of a shape.
class ShapePath : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit ShapePath(QObject* parent = nullptr);
    ~ShapePath() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
