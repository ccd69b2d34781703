#pragma once

#include "model/InputValidatingTextItem.h"

// An embossed text on a material cover.
class EmbossingTextItem : public InputValidatingTextItem
{
    Q_OBJECT

public:
    explicit EmbossingTextItem(QObject* parent = nullptr);
    ~EmbossingTextItem() override;

    // Whether the two texts cover each other on the same sheet.
    bool checkIfOverlapsOther(EmbossingTextItem* other) const;
};
