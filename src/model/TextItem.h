#pragma once

#include "model/Item.h"

#include <QString>

// A text box holding rich text as HTML.
class TextItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString htmlString READ htmlString WRITE setHtmlString)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)

public:
    explicit TextItem(QObject* parent = nullptr);
    ~TextItem() override;

    virtual QString htmlString() const { return mHtmlString; }
    Q_INVOKABLE virtual void setHtmlString(const QString& html);
    // The kind of box: -1 ordinary, 0 spine text, 1 title, 2 headline, 3 body text, 4 calendar year.
    virtual int typeNumber() const { return mTypeNumber; }
    virtual void setTypeNumber(int number);
    // Set by the text view when the laid-out text needs more room than the box.
    bool hasTextOverFlow() const { return mHasTextOverFlow; }
    virtual void setHasTextOverFlow(bool overflow) { mHasTextOverFlow = overflow; }

    bool hasContent() const override;

private:
    QString mHtmlString;
    int mTypeNumber = -1;
    bool mHasTextOverFlow = false;
};
