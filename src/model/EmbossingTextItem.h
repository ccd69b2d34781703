#pragma once

#include "model/InputValidatingTextItem.h"

// An embossed text on a material cover.
class EmbossingTextItem : public InputValidatingTextItem
{
    Q_OBJECT
    Q_PROPERTY(bool isOnSpine READ isOnSpine WRITE setIsOnSpine)

public:
    explicit EmbossingTextItem(QObject* parent = nullptr);
    ~EmbossingTextItem() override;

    // Whether the two texts cover each other on the same sheet.
    bool checkIfOverlapsOther(EmbossingTextItem* other) const;

    // The text embossed on the cover's spine, not on its front.
    bool isOnSpine() const { return mIsOnSpine; }
    void setIsOnSpine(bool onSpine) { mIsOnSpine = onSpine; }

private:
    bool mIsOnSpine = false;
};
