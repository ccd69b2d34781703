#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// The calendar settings of a project.
class Calendar : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit Calendar(QObject* parent = nullptr);
    ~Calendar() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
