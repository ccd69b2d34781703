#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of a calendar sheet; the kinds for covers and month pages share it.
class CalendarSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CalendarSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CalendarSheetGraphics() override;
};
