/*
 * Gives a Sheet its own type, with no additional state.
 */
#pragma once

#include "model/Sheet.h"

// Two facing pages.
class DoublePageSheet : public Sheet
{
    Q_OBJECT

public:
    explicit DoublePageSheet(QObject* parent = nullptr);
    ~DoublePageSheet() override;
};
