#pragma once

#include "widgets/panels/FolvaneTableItem.h"

// The date cell: sorts by the date kept under the user role, earlier first.
class TableDateItem : public FolvaneTableItem
{
public:
    using FolvaneTableItem::FolvaneTableItem;

    bool operator<(const QTableWidgetItem& other) const override;
};
