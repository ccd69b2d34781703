#include "model/PosterSheet.h"

PosterSheet::PosterSheet(QObject* parent)
    : Sheet(parent)
{
}

PosterSheet::~PosterSheet() = default;
