#include "model/CoverSheet.h"

CoverSheet::CoverSheet(QObject* parent)
    : Sheet(parent)
{
}

CoverSheet::~CoverSheet() = default;
