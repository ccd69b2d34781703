/*
 * Passes the parent on to Sheet and adds no behaviour.
 */
#include "model/DoublePageSheet.h"

DoublePageSheet::DoublePageSheet(QObject* parent)
    : Sheet(parent)
{
}

DoublePageSheet::~DoublePageSheet() = default;
