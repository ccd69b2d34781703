#pragma once

#include <QColor>
#include <QDebug>
#include <QDomElement>
#include <QFont>
#include <QHash>
#include <QMetaType>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/Price.h"
#include "model/catalogue/OrderQuantity.h"

// One offered or chosen value of an attribute kind: its fields (value key -> text, keys compared
// by pointer, used through the map operations) and its kind (an AttributeName key; null in the
// empty value, which stands for no choice). Equal when kind and id text agree. size() reads the
// size field; count() gives the number of fields.
class AttributeValue : public QHash<const char*, QVariant>
{
public:
    explicit AttributeValue(const char* kind = nullptr)
        : mKind(kind)
    {
    }

    const char* kind() const { return mKind; }
    void setKind(const char* kind) { mKind = kind; }

    // The field's text; empty when the value lacks it.
    QString text(const char* key) const { return QHash::value(key).toString(); }
    // True unless the field is missing, empty, "0" or "false" in any letter case.
    bool flag(const char* key) const;

    // A value of kind holding the element's XML attributes whose names map to value keys.
    static AttributeValue fromXmlElement(const char* kind, const QDomElement& element);

    // The value key whose text equals name in any letter case; null (and a debug line) otherwise.
    static const char* valueKeyFromString(const QString& name);

    static AttributeValue createCheckboxNotCheckedDummy(const char* kind);
    static AttributeValue createPhotoPrintStyleAttribute(const QString& style);
    static AttributeValue createPhotoStripStyleAttribute(const QString& style);

    bool isOrientationSwitched() const;
    bool isNoBarcodeId() const;
    bool hasBackSide() const;
    bool isServerImageEnhancementEnabled() const;
    bool isThreadBinding() const;

    // White when the field is missing or is not 6 (RRGGBB) or 8 (AARRGGBB) hexadecimal digits.
    QColor color() const;
    // Path of the value's picture; empty without a texture or with a name that is no plain file name.
    QString texture() const;
    // -1 x -1 without the field; parts that are no int read as 0.
    QSizeF size() const;
    QFont font() const;
    OrderQuantity orderQuantity() const;
    QStringList embossingColors() const;
    Price priceAddPerProduct() const;
    Price priceAddPerPage() const;
    Price priceAddPerBox() const;

    // Value keys (the XML attribute names of a value element).
    static const char* const kIdKey;
    static const char* const kDefaultKey;
    static const char* const kHiddenKey;
    static const char* const kAlternateExternProductCodeKey;
    static const char* const kCartTagCoverPaperKey;
    static const char* const kCartTagKey;
    static const char* const kFrameWidthKey;
    static const char* const kCartKeyKey;
    static const char* const kColorKey;
    static const char* const kPriceAddPerProductKey;
    static const char* const kPriceAddPerPageKey;
    static const char* const kPriceAddPerBoxKey;
    static const char* const kPaperWidthKey;
    static const char* const kIntValueKey;
    static const char* const kClassNameKey;
    static const char* const kTextureKey;
    static const char* const kEmbossingColorsKey;
    static const char* const kProductCodeKey;
    static const char* const kFontFamilyKey;
    static const char* const kPointSizesKey;
    static const char* const kPointSizeDisplayKey;
    static const char* const kMaxBoxCountKey;
    static const char* const kMinKey;
    static const char* const kStepKey;
    static const char* const kMaxKey;
    static const char* const kSizeKey;
    static const char* const kMarginTopKey;
    static const char* const kMarginBottomKey;
    static const char* const kMaxCharsKey;
    static const char* const kCheckedKey;
    static const char* const kIsCheckBoxAttributeKey;
    static const char* const kPhotoPrintStyleWithoutFrame;
    static const char* const kPhotoPrintStylePolaroid;
    static const char* const kPhotoPrintStyleWhiteFrame;
    static const char* const kPhotoStripStyleClassicWhite;
    static const char* const kPhotoStripStyleVintage;
    static const char* const kPhotoStripStyleCustom;

    // Id values the predicates test.
    static const char* const kNoBarcodeKey;
    static const char* const kNoCardBarcodeKey;
    static const char* const kNoCubeBarcodeKey;
    static const char* const kCheckBoxNotCheckedKey;
    static const char* const kServerImageEnhancementTrueKey;

private:
    Price priceField(const char* key) const;

    const char* mKind = nullptr;
};

bool operator==(const AttributeValue& a, const AttributeValue& b);
bool operator!=(const AttributeValue& a, const AttributeValue& b);
// The field map in the toolkit's map form.
QDebug operator<<(QDebug debug, const AttributeValue& value);

typedef QHash<const char*, AttributeValue> AttributeHash;

Q_DECLARE_METATYPE(AttributeValue)
