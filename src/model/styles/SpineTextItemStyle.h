#pragma once

#include "model/styles/DefaultTextItemStyle.h"

// The style of a spine text: centred vertically, in a small size.
class SpineTextItemStyle : public DefaultTextItemStyle
{
    Q_OBJECT

public:
    explicit SpineTextItemStyle(QObject* parent = nullptr);
    ~SpineTextItemStyle() override;

    void init() override;
};
