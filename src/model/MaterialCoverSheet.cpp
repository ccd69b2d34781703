/*
 * Passes the parent on to CoverSheet and adds nothing to it.
 */
#include "model/MaterialCoverSheet.h"

MaterialCoverSheet::MaterialCoverSheet(QObject* parent)
    : CoverSheet(parent)
{
}

MaterialCoverSheet::~MaterialCoverSheet() = default;
