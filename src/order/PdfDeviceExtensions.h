#pragma once

class QPainter;
class VekPdfEngine;

namespace qExt {

// The print-PDF engine the painter paints into, or null for any other device. Print files are
// written through the standard PDF device for now, so there is none yet.
inline VekPdfEngine* getVekPdfEngine(QPainter* painter)
{
    return nullptr;
}

} // namespace qExt
