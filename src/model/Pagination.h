#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// The page numbering of a project.
class Pagination : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit Pagination(QObject* parent = nullptr);
    ~Pagination() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
