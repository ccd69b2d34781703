#pragma once

#include "model/page/TextItem.h"

// A text box whose input is checked while it is typed: a length limit, whether line breaks and
// tabs may be typed, a set of allowed characters, and no automatic line wrapping. The kinds tell
// their rules through the virtual answers; the view asks checkTextAllowedToAdd for every insert.
class InputValidatingTextItem : public TextItem
{
    Q_OBJECT

public:
    explicit InputValidatingTextItem(QObject* parent = nullptr);
    ~InputValidatingTextItem() override;

    // -1 for no limit.
    virtual int maxTextLength() const;
    virtual bool isNewLineAllowed() const;
    virtual bool isTabAllowed() const;
    // One character class; a null text allows every character.
    virtual QString validationRegularExpressionPattern() const;
    virtual bool allowTextWrap() const;

    // Whether added may be inserted into a box whose plain text is current.
    bool checkTextAllowedToAdd(const QString& current, const QString& added) const;
};
