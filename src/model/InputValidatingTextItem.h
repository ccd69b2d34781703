#pragma once

#include "model/TextItem.h"

// A text box whose input is checked while it is typed.
class InputValidatingTextItem : public TextItem
{
    Q_OBJECT

public:
    explicit InputValidatingTextItem(QObject* parent = nullptr);
    ~InputValidatingTextItem() override;
};
