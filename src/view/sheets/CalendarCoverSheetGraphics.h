/*
 * Extends CalendarSheetGraphics by a typed accessor, which spares callers the cast from the
 * general sheet.
 */
#pragma once

#include "view/sheets/CalendarSheetGraphics.h"

class CalendarCoverSheet;

// The view of a calendar cover.
class CalendarCoverSheetGraphics : public CalendarSheetGraphics
{
    Q_OBJECT

public:
    CalendarCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CalendarCoverSheetGraphics() override;

    CalendarCoverSheet* calendarCoverSheet() const;
};
