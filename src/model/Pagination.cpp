#include "model/Pagination.h"

Pagination::Pagination(QObject* parent)
    : PropertyObserver(parent)
{
}

Pagination::~Pagination() = default;

void Pagination::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Pagination::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
