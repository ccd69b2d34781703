#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// Base of the styles of items.
class ItemStyle : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit ItemStyle(QObject* parent = nullptr);
    ~ItemStyle() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
