#include "model/CanvasSheet.h"

CanvasSheet::CanvasSheet(QObject* parent)
    : Sheet(parent)
{
}

CanvasSheet::~CanvasSheet() = default;
