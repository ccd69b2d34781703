/*
 * Describes a reference line drag by its direction, a guarded line pointer and a flag fixed at
 * construction, which still tells a move from a creation after the line is deleted.
 */
#include "view/dragdrop/ReferenceLineMimeData.h"

#include "model/project/ReferenceLine.h"
#include "view/dragdrop/ApplicationMime.h"

ReferenceLineMimeData::ReferenceLineMimeData(bool horizontal, ReferenceLine* line)
    : mHorizontal(horizontal)
    , mMovesExistingLine(line != nullptr)
    , mReferenceLine(line)
{
}

ReferenceLineMimeData::~ReferenceLineMimeData() = default;

QStringList ReferenceLineMimeData::formats() const
{
    return {ApplicationMime::dragReferenceLineMimeType()};
}

ReferenceLine* ReferenceLineMimeData::referenceLine() const
{
    return mReferenceLine;
}
