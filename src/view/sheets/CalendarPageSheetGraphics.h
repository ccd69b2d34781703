/*
 * Adds a typed accessor for a CalendarPageSheet to the shared calendar view, whose hooks and
 * drawing it inherits unchanged.
 */
#pragma once

#include "view/sheets/CalendarSheetGraphics.h"

class CalendarPageSheet;

// The view of a month page.
class CalendarPageSheetGraphics : public CalendarSheetGraphics
{
    Q_OBJECT

public:
    CalendarPageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CalendarPageSheetGraphics() override;

    CalendarPageSheet* calendarPageSheet() const;
};
