#pragma once

#include "model/InputValidatingTextItem.h"

// An embossed text on a material cover.
class EmbossingTextItem : public InputValidatingTextItem
{
    Q_OBJECT

public:
    explicit EmbossingTextItem(QObject* parent = nullptr);
    ~EmbossingTextItem() override;
};
