#pragma once

#include "model/Sheet.h"

// The cover sheet of a calendar.
class CalendarCoverSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CalendarCoverSheet(QObject* parent = nullptr);
    ~CalendarCoverSheet() override;

    using Sheet::init;
    // A sheet of the type CalenderCover.
    virtual void init(const QSizeF& size, const QRectF& cropBox);
};
