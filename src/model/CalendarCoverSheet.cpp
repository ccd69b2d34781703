#include "model/CalendarCoverSheet.h"

CalendarCoverSheet::CalendarCoverSheet(QObject* parent)
    : Sheet(parent)
{
}

CalendarCoverSheet::~CalendarCoverSheet() = default;

void CalendarCoverSheet::init(const QSizeF& size, const QRectF& cropBox)
{
    Sheet::init(Sheet::CalenderCover, size, cropBox);
}
