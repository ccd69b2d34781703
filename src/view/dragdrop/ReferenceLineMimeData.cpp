#include "view/dragdrop/ReferenceLineMimeData.h"

#include "model/project/ReferenceLine.h"

const QString ReferenceLineMimeData::mimeType = QStringLiteral("application/tessaravond.drag.referenceLine");

ReferenceLineMimeData::ReferenceLineMimeData(bool horizontal, ReferenceLine* line)
    : mHorizontal(horizontal)
    , mLine(line)
{
}

ReferenceLineMimeData::~ReferenceLineMimeData() = default;

QStringList ReferenceLineMimeData::formats() const
{
    return {mimeType};
}
