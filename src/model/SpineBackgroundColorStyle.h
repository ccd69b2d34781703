#pragma once

#include "model/ItemStyle.h"

// The background colour of a spine.
class SpineBackgroundColorStyle : public ItemStyle
{
    Q_OBJECT

public:
    explicit SpineBackgroundColorStyle(QObject* parent = nullptr);
    ~SpineBackgroundColorStyle() override;
};
