/*
 * Constructs the wired double page on DoublePageSheet without further setup.
 */
#include "model/WiredDoublePageSheet.h"

WiredDoublePageSheet::WiredDoublePageSheet(QObject* parent)
    : DoublePageSheet(parent)
{
}

WiredDoublePageSheet::~WiredDoublePageSheet() = default;
