#pragma once

#include "model/DefaultImageItemStyle.h"

// An image box style framed by a border image.
class BorderImageItemStyle : public DefaultImageItemStyle
{
    Q_OBJECT

public:
    explicit BorderImageItemStyle(QObject* parent = nullptr);
    ~BorderImageItemStyle() override;
};
