#pragma once

#include "model/PropertyObserver.h"
#include "model/ThemePackElement.h"
#include "view/scene/GraphicsProvider.h"

// Base of everything placed on a sheet.
class Item : public PropertyObserver, public ThemePackElement, public GraphicsProvider
{
    Q_OBJECT

public:
    explicit Item(QObject* parent = nullptr);
    ~Item() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
