#pragma once

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "model/catalogue/AttributeValue.h"

// One product's downloaded prices: base and step price texts, the scale prices as XML texts and
// attribute values carrying new surcharges. Valid when id and base price are not empty.
class PriceUpdate
{
public:
    PriceUpdate() = default;
    explicit PriceUpdate(const QDomElement& product);

    void loadSettings(const QDomElement& product);
    bool isValid() const;

    QString productId() const { return mProductId; }
    QString basePrice() const { return mBasePrice; }
    QString stepPrice() const { return mStepPrice; }
    QHash<const char*, QList<AttributeValue>> attributes() const { return mAttributes; }
    QStringList scalePrices() const { return mScalePrices; }

private:
    QString mProductId;
    QString mBasePrice;
    QString mStepPrice;
    QHash<const char*, QList<AttributeValue>> mAttributes;
    QStringList mScalePrices;
};
