#pragma once

#include "model/PropertyObserver.h"
#include "model/ThemePackElement.h"
#include "view/scene/SheetGraphicsProvider.h"

// One sheet of a project: its layers with their items.
class Sheet : public PropertyObserver, public ThemePackElement, public SheetGraphicsProvider
{
    Q_OBJECT

public:
    explicit Sheet(QObject* parent = nullptr);
    ~Sheet() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
