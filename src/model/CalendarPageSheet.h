#pragma once

#include "model/Sheet.h"

#include <QPointer>

class CalendarItem;

// One month page of a calendar.
class CalendarPageSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CalendarPageSheet(QObject* parent = nullptr);
    ~CalendarPageSheet() override;

    // The sheet, then its month grid in the foreground layer.
    void init(const Sheet::Type& type, const QSizeF& size, const QRectF& cropBox) override;

    // Null until the page is initialised, and once its layer let the grid go.
    CalendarItem* calendarItem() const;

private:
    QPointer<CalendarItem> mCalendarItem;
};
