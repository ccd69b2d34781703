#pragma once

#include "model/ItemStyle.h"

// The style of a coloured background.
class BackgroundColorItemStyle : public ItemStyle
{
    Q_OBJECT

public:
    explicit BackgroundColorItemStyle(QObject* parent = nullptr);
    ~BackgroundColorItemStyle() override;
};
