#pragma once

#include "model/Sheet.h"

// The sheet of a canvas print.
class CanvasSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CanvasSheet(QObject* parent = nullptr);
    ~CanvasSheet() override;
};
