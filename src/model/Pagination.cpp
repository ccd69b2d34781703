/*
 * Ties a page numbering to its project by making the project its parent observer. The project
 * arrives through setProject, separately from the constructor's parent.
 */
#include "model/Pagination.h"

#include "model/Project.h"

Pagination::Pagination(QObject* parent)
    : PropertyObserver(parent)
{
}

Pagination::~Pagination() = default;

void Pagination::setProject(Project* project)
{
    setParentObserver(project);
}

void Pagination::init()
{
}

void Pagination::assignFromOther(Pagination* other)
{
    Q_UNUSED(other)
}

void Pagination::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Pagination::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
