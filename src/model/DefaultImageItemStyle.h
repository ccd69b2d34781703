#pragma once

#include "model/DefaultItemStyle.h"

// The style of an image box.
class DefaultImageItemStyle : public DefaultItemStyle
{
    Q_OBJECT

public:
    explicit DefaultImageItemStyle(QObject* parent = nullptr);
    ~DefaultImageItemStyle() override;
};
