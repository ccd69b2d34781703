/*
 * Carries the dragged cell indices as a plain C++ list and advertises one MIME type for them.
 */
#include "view/dragdrop/GridSortMimeData.h"

#include "view/dragdrop/ApplicationMime.h"

GridSortMimeData::GridSortMimeData(const QList<int>& indices)
    : mIndices(indices)
{
}

GridSortMimeData::~GridSortMimeData() = default;

QStringList GridSortMimeData::formats() const
{
    return {ApplicationMime::gridSortMimeType()};
}
