#include "order/PdfRenderInfo.h"

void PdfRenderInfo::resetForFile()
{
    error = NoError;
    currentPage = 1;
    imageOptimizationInfo.clear();
}
