#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// The page numbering of a project.
class Project;

class Pagination : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit Pagination(QObject* parent = nullptr);
    ~Pagination() override;

    // The project's numbering: it observes under the project.
    void setProject(Project* project);
    void init() override;
    // Takes over every setting of other, without undo or report.
    void assignFromOther(Pagination* other);

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
