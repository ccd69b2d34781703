/*
 * Turns the XML attributes of a catalogue value element into a field map and interprets the stored
 * texts on demand as flags, colours, sizes, fonts, prices and picture paths. Fields are kept as
 * text, so one that does not parse shows up only when a typed getter reads it. The map compares
 * keys by address, so a key must be one of the constants defined here; valueKeyFromString is the
 * bridge from an XML name to such a constant. Tests that depend on the kind compare its pointer
 * with an AttributeName constant in the same way.
 */
#include "model/catalogue/AttributeValue.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"

#include <QDomNamedNodeMap>
#include <QFileInfo>

const char* const AttributeValue::kIdKey = "id";
const char* const AttributeValue::kDefaultKey = "default";
const char* const AttributeValue::kHiddenKey = "hidden";
const char* const AttributeValue::kAlternateExternProductCodeKey = "alternateExternProductCode";
const char* const AttributeValue::kCartTagCoverPaperKey = "carttagcoverpaper";
const char* const AttributeValue::kCartTagKey = "carttag";
const char* const AttributeValue::kFrameWidthKey = "framewidth";
const char* const AttributeValue::kCartKeyKey = "cartkey";
const char* const AttributeValue::kColorKey = "color";
const char* const AttributeValue::kPriceAddPerProductKey = "priceaddperproduct";
const char* const AttributeValue::kPriceAddPerPageKey = "priceaddperpage";
const char* const AttributeValue::kPriceAddPerBoxKey = "priceaddperbox";
const char* const AttributeValue::kPaperWidthKey = "paperwidth";
const char* const AttributeValue::kIntValueKey = "intvalue";
const char* const AttributeValue::kClassNameKey = "className";
const char* const AttributeValue::kTextureKey = "texture";
const char* const AttributeValue::kEmbossingColorsKey = "embossingColors";
const char* const AttributeValue::kProductCodeKey = "productCode";
const char* const AttributeValue::kFontFamilyKey = "fontfamily";
const char* const AttributeValue::kPointSizesKey = "pointsize";
const char* const AttributeValue::kPointSizeDisplayKey = "pointsizedisplay";
const char* const AttributeValue::kMaxBoxCountKey = "maxboxcount";
const char* const AttributeValue::kMinKey = "min";
const char* const AttributeValue::kStepKey = "step";
const char* const AttributeValue::kMaxKey = "max";
const char* const AttributeValue::kSizeKey = "size";
const char* const AttributeValue::kMarginTopKey = "marginTop";
const char* const AttributeValue::kMarginBottomKey = "marginBottom";
const char* const AttributeValue::kMaxCharsKey = "maxChars";
const char* const AttributeValue::kCheckedKey = "checked";
const char* const AttributeValue::kIsCheckBoxAttributeKey = "ischeckboxattribute";
const char* const AttributeValue::kPhotoPrintStyleWithoutFrame = "photoPrintStyleWithoutFrame";
const char* const AttributeValue::kPhotoPrintStylePolaroid = "photoPrintStylePolaroid";
const char* const AttributeValue::kPhotoPrintStyleWhiteFrame = "photoPrintStyleWhiteFrame";
const char* const AttributeValue::kPhotoStripStyleClassicWhite = "photoStripStyleClassicWhite";
const char* const AttributeValue::kPhotoStripStyleVintage = "photoStripStyleVintage";
const char* const AttributeValue::kPhotoStripStyleCustom = "photoStripStyleCustom";

const char* const AttributeValue::kNoBarcodeKey = "no-barcode";
const char* const AttributeValue::kNoCardBarcodeKey = "no-card-barcode";
const char* const AttributeValue::kNoCubeBarcodeKey = "no-cube-barcode";
const char* const AttributeValue::kCheckBoxNotCheckedKey = "not-checked";
const char* const AttributeValue::kServerImageEnhancementTrueKey = "serverImageEnhancement-true";

bool AttributeValue::flag(const char* key) const
{
    const QString value = text(key);
    // Only an exact 0 or the word false turns a filled field off; texts such as no or 00 count as
    // set.
    return !value.isEmpty() && value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

AttributeValue AttributeValue::fromXmlElement(const char* kind, const QDomElement& element)
{
    AttributeValue value(kind);
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        // A name without a key is skipped and the remaining attributes are still read. Names that
        // differ only in letter case share one key, so one of them replaces the other.
        if (const char* key = valueKeyFromString(attribute.name()))
            value.insert(key, attribute.value());
    }
    return value;
}

const char* AttributeValue::valueKeyFromString(const QString& name)
{
    // In this order: the first key that matches wins.
    static const char* const* const keys[] = {
        &kIdKey, &kDefaultKey, &kHiddenKey, &kAlternateExternProductCodeKey, &kCartTagCoverPaperKey,
        &kCartTagKey, &kFrameWidthKey, &kCartKeyKey, &kColorKey, &kPriceAddPerProductKey,
        &kPriceAddPerPageKey, &kPriceAddPerBoxKey, &kPaperWidthKey, &kIntValueKey, &kClassNameKey,
        &kTextureKey, &kEmbossingColorsKey, &kProductCodeKey, &kFontFamilyKey, &kPointSizesKey,
        &kPointSizeDisplayKey, &kMaxBoxCountKey, &kMinKey, &kStepKey, &kMaxKey, &kSizeKey,
        &kMarginTopKey, &kMarginBottomKey, &kMaxCharsKey, &kCheckedKey, &kIsCheckBoxAttributeKey,
        &kPhotoPrintStyleWithoutFrame, &kPhotoPrintStylePolaroid, &kPhotoPrintStyleWhiteFrame,
        &kPhotoStripStyleClassicWhite, &kPhotoStripStyleVintage, &kPhotoStripStyleCustom,
    };
    // Returning the constant itself, not the text that matched, gives the map a pointer it can
    // find again: CLASSNAME in the XML yields kClassNameKey.
    for (const char* const* key : keys) {
        if (name.compare(QLatin1String(*key), Qt::CaseInsensitive) == 0)
            return *key;
    }
    qDebug().noquote() << "attributeValueKey from XML could not be mapped:" << name;
    return nullptr;
}

// Stands for a check box that is off: Product::defaultAttributeValue returns it in place of an
// unchecked value. The check box field is set to 1 so that flag() still recognises a check box.
AttributeValue AttributeValue::createCheckboxNotCheckedDummy(const char* kind)
{
    AttributeValue value(kind);
    value.insert(kIdKey, QString::fromLatin1(kCheckBoxNotCheckedKey));
    value.insert(kIsCheckBoxAttributeKey, QStringLiteral("1"));
    return value;
}

static AttributeValue styleAttribute(const char* kind, const QString& style)
{
    AttributeValue value(kind);
    // The lookup settles the letter case, so PHOTOSTRIPSTYLEVINTAGE is stored as
    // photoStripStyleVintage; the style names are in the key table for this. For an unmatched
    // style the key is null and fromLatin1 makes an empty id of it.
    value.insert(AttributeValue::kIdKey, QString::fromLatin1(AttributeValue::valueKeyFromString(style)));
    return value;
}

AttributeValue AttributeValue::createPhotoPrintStyleAttribute(const QString& style)
{
    return styleAttribute(AttributeName::PhotoPrintStyle, style);
}

AttributeValue AttributeValue::createPhotoStripStyleAttribute(const QString& style)
{
    return styleAttribute(AttributeName::PhotoStripStyle, style);
}

bool AttributeValue::isOrientationSwitched() const
{
    // A value without a default field counts as switched, since flag() is false for a missing
    // field.
    return mKind == AttributeName::Orientation && !flag(kDefaultKey);
}

bool AttributeValue::isNoBarcodeId() const
{
    const QString id = text(kIdKey);
    return id == QLatin1String(kNoBarcodeKey) || id == QLatin1String(kNoCardBarcodeKey)
        || id == QLatin1String(kNoCubeBarcodeKey);
}

bool AttributeValue::hasBackSide() const
{
    return mKind == AttributeName::CanvasBackSide && text(kIdKey) == QLatin1String("normal");
}

bool AttributeValue::isServerImageEnhancementEnabled() const
{
    return mKind == AttributeName::ServerImageEnhancement
        && text(kIdKey) == QLatin1String(kServerImageEnhancementTrueKey);
}

bool AttributeValue::isThreadBinding() const
{
    return text(kIdKey) == QLatin1String("thread");
}

QColor AttributeValue::color() const
{
    const QColor white(Qt::white);
    if (!contains(kColorKey))
        return white;
    QString digits = text(kColorKey);
    digits.remove(QLatin1Char('#'));
    bool ok = false;
    const uint number = digits.toUInt(&ok, 16);
    if (!ok)
        return white;
    // Eight digits carry alpha in front: 80FF0000 is red at alpha 128. Six digits must go through
    // fromRgb, which makes the colour opaque; fromRgba would give FF8000 an alpha of 0 and make it
    // invisible.
    if (digits.size() == 8)
        return QColor::fromRgba(number);
    if (digits.size() == 6)
        return QColor::fromRgb(number);
    return white;
}

QString AttributeValue::texture() const
{
    // For the advent calendar style the texture text names the picture; for other kinds the
    // texture field only says that there is one, and the id names the file.
    if (!contains(kTextureKey))
        return QString();
    QString relative;
    if (mKind == AttributeName::AdventCalendarStyle) {
        const QString name = text(kTextureKey);
        // The name comes from catalogue data and becomes part of a path, so it must pass this test
        // before it goes into relative.
        if (!isPlainFileName(name))
            return QString();
        relative = QStringLiteral("adventCalendarStyles/%1_open.png").arg(name);
    } else {
        if (!contains(kIdKey))
            return QString();
        const QString id = text(kIdKey);
        if (!isPlainFileName(id))
            return QString();
        relative = QStringLiteral("materialCovers/%1.jpg").arg(id);
    }
    const QString resource = ApplicationDirectories::resourceDirectory() + relative;
    // A picture in the resource directory wins. The update path is returned without a test, so it
    // may name a file that does not exist. Both directory strings are joined as they are and need
    // their own trailing separator.
    if (QFileInfo::exists(resource))
        return resource;
    return ApplicationDefault::productUpdateDirectory(false) + relative;
}

QSizeF AttributeValue::size() const
{
    if (!contains(kSizeKey))
        return QSizeF(-1, -1);
    // KeepEmptyParts holds the positions: 210;297 gives 210 x 297 and ;297 gives 0 x 297, where
    // dropping empty parts would turn 297 into the width.
    const QStringList parts = text(kSizeKey).split(QLatin1Char(';'), Qt::KeepEmptyParts);
    const int width = parts.value(0).toInt();
    // A text of one part has no height.
    const int height = parts.value(1).toInt();
    return QSizeF(width, height);
}

QFont AttributeValue::font() const
{
    QString family = text(kFontFamilyKey);
    const int pointSize = text(kPointSizesKey).toInt();
    const QString plain = family.trimmed().toLower();
    if (plain == QLatin1String("times"))
        family = QStringLiteral("DiethelmARA");
    else if (plain == QLatin1String("arial"))
        family = QStringLiteral("Normal Grotesk FSL");
    QFont font(family);
    // A font cannot hold a point size of 0; it keeps the default then.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

OrderQuantity AttributeValue::orderQuantity() const
{
    // The three fields count only together: if one is missing, the others are ignored and the
    // defaults 1, 1 and -1 apply. A field that is present but no whole number reads as 0.
    if (!contains(kMinKey) || !contains(kStepKey) || !contains(kMaxKey))
        return OrderQuantity();
    OrderQuantity quantity;
    quantity.min = text(kMinKey).toInt();
    quantity.step = text(kStepKey).toInt();
    quantity.max = text(kMaxKey).toInt();
    return quantity;
}

QStringList AttributeValue::embossingColors() const
{
    // A missing or empty field gives a list with one empty string, not an empty list, so isEmpty()
    // cannot tell whether colours are offered.
    return text(kEmbossingColorsKey).split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

Price AttributeValue::priceField(const char* key) const
{
    Price price;
    price.setXmlPrice(text(key), true);
    return price;
}

Price AttributeValue::priceAddPerProduct() const
{
    return priceField(kPriceAddPerProductKey);
}

Price AttributeValue::priceAddPerPage() const
{
    return priceField(kPriceAddPerPageKey);
}

Price AttributeValue::priceAddPerBox() const
{
    return priceField(kPriceAddPerBoxKey);
}

bool operator==(const AttributeValue& a, const AttributeValue& b)
{
    // Prices and other fields do not count, which lets Product::mergePrices find the offered value
    // that an update entry belongs to. Kinds are compared by pointer, ids by text.
    return a.kind() == b.kind() && a.text(AttributeValue::kIdKey) == b.text(AttributeValue::kIdKey);
}

bool operator!=(const AttributeValue& a, const AttributeValue& b)
{
    return !(a == b);
}

QDebug operator<<(QDebug debug, const AttributeValue& value)
{
    // Without the cast to the base map this operator would call itself without end. The kind is
    // not part of the map and is not printed.
    return debug << static_cast<const QHash<const char*, QVariant>&>(value);
}
