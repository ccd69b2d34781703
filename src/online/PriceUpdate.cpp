/*
 * Reads one product element into price texts, scale prices and attribute values, converting no
 * price to a number, and lets isValid() tell whether the id and base price were found.
 */
#include "online/PriceUpdate.h"

#include "model/catalogue/AttributeName.h"

#include <QDomNodeList>
#include <QTextStream>

PriceUpdate::PriceUpdate(const QDomElement& product)
{
    loadSettings(product);
}

void PriceUpdate::loadSettings(const QDomElement& product)
{
    mProductId = product.attribute(QStringLiteral("id"));
    for (QDomElement child = product.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName().toLower() == QLatin1String("price")) {
            // elementsByTagName() searches every depth; without a match item(0) is a null node
            // whose text is empty, so a missing base price makes isValid() false.
            mBasePrice = child.elementsByTagName(QStringLiteral("baseprice")).item(0).toElement().text();
            mStepPrice = child.elementsByTagName(QStringLiteral("stepprice")).item(0).toElement().text();
            const QDomNodeList scales = child.elementsByTagName(QStringLiteral("scaleprice"));
            for (int i = 0; i < scales.count(); ++i) {
                QString text;
                QTextStream stream(&text);
                scales.item(i).save(stream, 4);
                mScalePrices << text;
            }
        } else if (child.tagName() == QLatin1String("attributes")) {
            for (QDomElement entry = child.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
                const char* kind = AttributeName::attributeNameFromString(entry.tagName());
                if (!kind)
                    continue;
                // The hash compares its keys by address, so a lookup needs the pointer that
                // AttributeName returns, not just an equal string.
                mAttributes[kind] << AttributeValue::fromXmlElement(kind, entry);
            }
        }
    }
}

bool PriceUpdate::isValid() const
{
    return !mProductId.isEmpty() && !mBasePrice.isEmpty();
}
