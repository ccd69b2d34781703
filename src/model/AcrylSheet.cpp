#include "model/AcrylSheet.h"

AcrylSheet::AcrylSheet(QObject* parent)
    : Sheet(parent)
{
}

AcrylSheet::~AcrylSheet() = default;
