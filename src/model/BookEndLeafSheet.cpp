/*
 * Passes the parent to DoublePageSheet and adds no behaviour.
 */
#include "model/BookEndLeafSheet.h"

BookEndLeafSheet::BookEndLeafSheet(QObject* parent)
    : DoublePageSheet(parent)
{
}

BookEndLeafSheet::~BookEndLeafSheet() = default;
