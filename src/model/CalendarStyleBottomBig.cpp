#include "model/CalendarStyleBottomBig.h"

CalendarStyleBottomBig::CalendarStyleBottomBig(QObject* parent)
    : CalendarStyleBottomShort(parent)
{
}

CalendarStyleBottomBig::~CalendarStyleBottomBig() = default;
