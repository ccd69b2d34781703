/*
 * Builds a product from its XML node and answers questions about its type, sheets, prices and
 * attributes. The constructor runs loadFromNode, which reads the node's own attributes and then
 * walks its children once, passing sheets to readSheet and options to setupProductAttributes. The
 * order quantity comes last, because it is looked up in the finished attribute table. mergePrices
 * can later lay a price update over the loaded prices and attribute values. The questions about
 * type, group and sort number are answered from what loading stored.
 */
#include "model/Product.h"

#include "app/LocalisationUtilities.h"
#include "model/AttributeName.h"
#include "model/ProductGroup.h"
#include "online/PriceUpdate.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QVariant>
#include <QtDebug>

namespace {

// A missing element has empty text and so gives 0, as does text that is no number. The decimal
// sign is the point in every locale: "12.5" is read, "12,5" gives 0.
double doubleText(const QDomElement& element)
{
    return element.text().toDouble();
}

// Whole numbers only: "2.5" gives 0, just like a missing element.
int intText(const QDomElement& element)
{
    return element.text().toInt();
}

// The toolkit's text-to-flag conversion: false for "", "0" and "false" in any case.
bool flagText(const QDomElement& element)
{
    return QVariant(element.text()).toBool();
}

// Searches the whole subtree, not just the direct children. Without a match the result is a null
// element, whose text is empty.
QDomElement firstDescendant(const QDomElement& element, const QString& name)
{
    return element.elementsByTagName(name).item(0).toElement();
}

// The child named by the language; "en" unless there is exactly one child of that language.
QString localisedText(const QDomElement& element)
{
    QString language = LocalisationUtilities::lanId();
    if (element.elementsByTagName(language).count() != 1)
        language = QStringLiteral("en");
    // Without an "en" entry the text is empty.
    return firstDescendant(element, language).text();
}

bool hasSeparateCoverFileForType(Product::ProductType type)
{
    switch (type) {
    case Product::Book:
    case Product::SoftCoverBook:
    case Product::MaterialCoverBook:
    case Product::RealPhoto:
    case Product::RealPhotoPlus:
    case Product::FlatBook:
    case Product::FlatBookPlus:
    case Product::SignatureFlat:
    case Product::CubeFlat:
        return true;
    // Unknown ends here too, so a product with an unrecognised type has no separate cover file.
    default:
        return false;
    }
}

} // namespace

Product::Product(const QDomNode& node, const QString& fileBaseName, QObject* parent)
    : QObject(parent)
    , mFileBaseName(fileBaseName)
{
    // The file name is already set by the initialiser list, which matters because xmlAttribute
    // puts it into its message during loading.
    loadFromNode(node);
}

Product::ProductType Product::productTypeForString(const QString& text) const
{
    // Built on the first call and shared by all products. The keys have to be lower case, because
    // the text is lowered before the lookup: "PhotoPrint-Wood" finds PhotoPrintWood. Text that is
    // not listed gives Unknown.
    static const QHash<QString, ProductType> types = {
        {QStringLiteral("book"), Book},
        {QStringLiteral("softcoverbook"), SoftCoverBook},
        {QStringLiteral("materialcoverbook"), MaterialCoverBook},
        {QStringLiteral("wired"), Wired},
        {QStringLiteral("calendar"), Calendar},
        {QStringLiteral("booklet"), Booklet},
        {QStringLiteral("realphoto"), RealPhoto},
        {QStringLiteral("canvas"), Canvas},
        {QStringLiteral("cardfolded"), CardFolded},
        {QStringLiteral("realphotoplus"), RealPhotoPlus},
        {QStringLiteral("poster"), Poster},
        {QStringLiteral("acryl"), Acryl},
        {QStringLiteral("aludibond"), AluDibond},
        {QStringLiteral("forex"), Forex},
        {QStringLiteral("flyer"), Flyer},
        {QStringLiteral("cup"), Cup},
        {QStringLiteral("photocard"), PhotoCard},
        {QStringLiteral("flatbook"), FlatBook},
        {QStringLiteral("flatbookplus"), FlatBookPlus},
        {QStringLiteral("realphotocalendar"), RealPhotoCalendar},
        {QStringLiteral("gift"), Gift},
        {QStringLiteral("gallery"), Gallery},
        {QStringLiteral("photoprint"), PhotoPrint},
        {QStringLiteral("photoprint-wood"), PhotoPrintWood},
        {QStringLiteral("photostrip"), PhotoStrip},
        {QStringLiteral("monthlyplannercalendar"), MonthlyPlannerCalendar},
        {QStringLiteral("signature_flat"), SignatureFlat},
        {QStringLiteral("cube_flat"), CubeFlat},
        {QStringLiteral("deskcalendar"), DeskCalendar},
        {QStringLiteral("familyplannercalendar"), FamilyPlannerCalendar},
        {QStringLiteral("adventcalendar"), AdventCalendar},
        {QStringLiteral("stylecalendar"), StyleCalendar},
    };
    return types.value(text.toLower(), Unknown);
}

QString Product::xmlAttribute(const QDomElement& element, const QString& name, bool) const
{
    // A missing attribute is logged but does not stop the loading: the caller goes on with a null
    // string. An attribute that is present but empty comes back without a message.
    if (!element.hasAttribute(name)) {
        qDebug().noquote() << QStringLiteral("Product XML-Attribute is missing: <%1 %2=\"?\" /> in file: %3")
                                  .arg(element.tagName(), name, mFileBaseName);
        return QString();
    }
    return element.attribute(name);
}

QSizeF Product::sizeForSheetXmlDimensionsXml(const QDomElement& dimensions) const
{
    // Only direct children count, and a missing width or height becomes 0.
    return QSizeF(doubleText(dimensions.firstChildElement(QStringLiteral("width"))),
                  doubleText(dimensions.firstChildElement(QStringLiteral("height"))));
}

QRectF Product::cropBoxForSheetXmlDimensionsXml(const QDomElement& dimensions) const
{
    const QDomElement box = dimensions.firstChildElement(QStringLiteral("cropbox"));
    // Without a crop box the rectangle is null; a crop box that lacks an entry has 0 in its place.
    if (box.isNull())
        return QRectF();
    return QRectF(doubleText(box.firstChildElement(QStringLiteral("left"))),
                  doubleText(box.firstChildElement(QStringLiteral("top"))),
                  doubleText(box.firstChildElement(QStringLiteral("width"))),
                  doubleText(box.firstChildElement(QStringLiteral("height"))));
}

MagneticGridDefinition Product::magneticGridDefinitionFromNode(const QDomElement& grid) const
{
    // Entries the grid does not name become 0, through doubleText and intText.
    MagneticGridDefinition definition;
    definition.top = doubleText(grid.firstChildElement(QStringLiteral("top")));
    definition.left = doubleText(grid.firstChildElement(QStringLiteral("left")));
    definition.right = doubleText(grid.firstChildElement(QStringLiteral("right")));
    definition.bottom = doubleText(grid.firstChildElement(QStringLiteral("bottom")));
    definition.gap = doubleText(grid.firstChildElement(QStringLiteral("gap")));
    definition.columns = intText(grid.firstChildElement(QStringLiteral("cols")));
    definition.rows = intText(grid.firstChildElement(QStringLiteral("rows")));
    return definition;
}

void Product::setupProductAttributes(const QDomElement& attributes)
{
    // The keys are pointers and compare by address, not by text. A lookup therefore needs the very
    // pointer that attributeNameFromString returned for the tag, not a string with the same
    // letters.
    QHash<const char*, QList<AttributeValue>> table;
    QList<const char*> names;
    for (QDomElement child = attributes.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const char* kind = AttributeName::attributeNameFromString(child.tagName());
        // Tags that are no known attribute name are passed over.
        if (!kind)
            continue;
        // The list keeps the order in which the kinds first appear, which the hash does not. The
        // test has to come before table[kind], since that inserts the key. Two values of one kind
        // give one name and a list of two.
        if (!table.contains(kind))
            names << kind;
        table[kind] << AttributeValue::fromXmlElement(kind, child);
    }
    // Both members are replaced together, so they name the same kinds; a further attributes
    // element would replace the first one's values, not add to them.
    mAttributes = table;
    mAttributeNames = names;
}

bool Product::attributeValueById(const char* const& kind, const QString& id, AttributeValue* value) const
{
    const QList<AttributeValue> values = mAttributes.value(kind);
    for (const AttributeValue& candidate : values) {
        if (candidate.text(AttributeValue::kIdKey) == id) {
            // The first value with the id wins. A null pointer turns the call into a plain test
            // for existence, and on a miss the caller's value is left untouched.
            if (value)
                *value = candidate;
            return true;
        }
    }
    return false;
}

AttributeValue Product::defaultAttributeValue(const char* const& kind) const
{
    const QList<AttributeValue> values = mAttributes.value(kind);
    // A kind the product does not offer gives a value that carries just the kind.
    if (values.isEmpty())
        return AttributeValue(kind);
    // A checkbox is its own default when it is ticked; otherwise a dummy stands for the unticked
    // state, so the caller gets a value in both cases.
    auto checkboxResult = [&kind](const AttributeValue& value) {
        return value.flag(AttributeValue::kCheckedKey) ? value
                                                        : AttributeValue::createCheckboxNotCheckedDummy(kind);
    };
    const AttributeValue& first = values.first();
    if (first.flag(AttributeValue::kIsCheckBoxAttributeKey))
        return checkboxResult(first);
    // The scan ends at the first checkbox or marked default, whichever comes first. With A, B
    // (default) and C the answer is B; when nothing after A is marked, it is A.
    for (int i = 1; i < values.size(); ++i) {
        const AttributeValue& value = values.at(i);
        if (value.flag(AttributeValue::kIsCheckBoxAttributeKey))
            return checkboxResult(value);
        if (value.flag(AttributeValue::kDefaultKey))
            return value;
    }
    return first;
}

QSizeF Product::doublePageSheetSize() const
{
    // The second page adds just its crop width, so the margin outside the crop box is counted
    // once. A page 216 wide with a crop box 210 wide at left 3 gives a sheet of 426; the doubled
    // crop box of 420 then leaves 3 on each side.
    return QSizeF(mPageSize.width() + mPageCropBox.width(), mPageSize.height());
}

QRectF Product::doublePageSheetCropBox() const
{
    QRectF box = mPageCropBox;
    box.setWidth(box.width() * 2);
    return box;
}

void Product::loadFromNode(const QDomNode& node)
{
    // The expected name is the class name in lower case, "product". The call comes from the
    // constructor, where metaObject() still answers for Product even if the object is of a derived
    // class. A node with another name is ignored.
    if (node.nodeName() != QString::fromLatin1(metaObject()->className()).toLower())
        return;
    const QDomElement product = node.toElement();

    mProductId = xmlAttribute(product, QStringLiteral("id"));
    mGroup = xmlAttribute(product, QStringLiteral("productgroup"));
    mMarketingType = xmlAttribute(product, QStringLiteral("marketingType"));
    // Covers both a missing and an empty attribute.
    if (mMarketingType.isEmpty())
        mMarketingType = QStringLiteral("books");
    mProductType = productTypeForString(xmlAttribute(product, QStringLiteral("type")));
    mSortNumber = xmlAttribute(product, QStringLiteral("sort")).toDouble();

    // Derived from the type, so it has to follow the line that sets mProductType.
    mSeparateCoverFile = hasSeparateCoverFileForType(mProductType);
    mProductDisabled = false;

    for (QDomElement child = product.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("title")) {
            mTitle = localisedText(child);
        } else if (tag == QLatin1String("description")) {
            mDescription = localisedText(child);
        } else if (tag == QLatin1String("price")) {
            const QDomNodeList scales = child.elementsByTagName(QStringLiteral("scaleprice"));
            for (int i = 0; i < scales.count(); ++i) {
                const QDomElement scale = scales.item(i).toElement();
                ScalePrice entry;
                entry.from = scale.attribute(QStringLiteral("from")).toInt();
                entry.to = scale.attribute(QStringLiteral("to")).toInt();
                const QString text = scale.text();
                // A missing bound reads as 0 and passes; a negative bound or an empty price text
                // drops the entry.
                if (entry.from < 0 || entry.to < 0 || text.isEmpty())
                    continue;
                entry.price.setXmlPrice(text, false);
                mScalePrices << entry;
            }
            // The base price is found at any depth below the price element.
            mBasePrice.setXmlPrice(firstDescendant(child, QStringLiteral("baseprice")).text(), false);
            mTaxValue.setXmlPrice(firstDescendant(child, QStringLiteral("taxValue")).text(), false);
        } else if (tag == QLatin1String("minImageResolution")) {
            mMinImageResolution = doubleText(child);
        } else if (tag == QLatin1String("useTemplate")) {
            mUseTemplate = flagText(child);
        } else if (tag == QLatin1String("useAutoFill")) {
            mUseAutoFill = flagText(child);
        } else if (tag == QLatin1String("keepSheetOrder")) {
            mKeepSheetOrder = flagText(child);
        } else if (tag == QLatin1String("productDisabled")) {
            mProductDisabled = flagText(child);
        } else if (tag == QLatin1String("themePackKey")) {
            mThemePackKey = child.text();
        } else if (tag == QLatin1String("externProductCode")) {
            mExternProductCode = child.text();
        } else if (tag == QLatin1String("attributes")) {
            setupProductAttributes(child);
        } else if (tag == QLatin1String("sheets")) {
            const QDomNodeList sheets = child.elementsByTagName(QStringLiteral("sheet"));
            for (int i = 0; i < sheets.count(); ++i)
                readSheet(sheets.item(i).toElement());
        }
    }

    // Has to wait until the loop is over, since the attributes element may stand anywhere among
    // the children. If the product offers no order quantity, the value is the bare one that
    // defaultAttributeValue makes for the kind.
    mOrderQuantity = defaultAttributeValue(AttributeName::OrderQuantity).orderQuantity();
}

void Product::readSheet(const QDomElement& sheet)
{
    // Sizes, grids and spine width come from "cover" and "page" sheets alone. When several sheets
    // share a type, the later one overwrites what the earlier one set.
    const QString type = sheet.attribute(QStringLiteral("type"));
    const bool cover = type == QLatin1String("cover");
    const QDomElement dimensions = sheet.firstChildElement(QStringLiteral("dimensions"));
    const QDomElement grid = sheet.firstChildElement(QStringLiteral("magneticGrid"));
    if (cover) {
        // A sheet without dimensions leaves the size and crop box as they were.
        if (!dimensions.isNull()) {
            mCoverSize = sizeForSheetXmlDimensionsXml(dimensions);
            mCoverCropBox = cropBoxForSheetXmlDimensionsXml(dimensions);
        }
        if (!grid.isNull())
            mCoverGrid = magneticGridDefinitionFromNode(grid);
        // Reset first, so a cover sheet that names no spine width ends with 0 and not with an
        // earlier sheet's value.
        mBaseSpineWidth = 0.0;
        const QDomElement coverChild = sheet.firstChildElement(QStringLiteral("cover"));
        if (!coverChild.isNull())
            mBaseSpineWidth = doubleText(coverChild.firstChildElement(QStringLiteral("basespinewidth")));
    } else if (type == QLatin1String("page")) {
        if (!dimensions.isNull()) {
            mPageSize = sizeForSheetXmlDimensionsXml(dimensions);
            mPageCropBox = cropBoxForSheetXmlDimensionsXml(dimensions);
        }
        if (!grid.isNull())
            mPageGrid = magneticGridDefinitionFromNode(grid);
        const QDomElement page = sheet.firstChildElement(QStringLiteral("page"));
        // Unlike the size, the page counts are written in any case: without a page child all four
        // become 0.
        mPageCountDefault = intText(page.firstChildElement(QStringLiteral("default")));
        mPageCountMin = intText(page.firstChildElement(QStringLiteral("min")));
        mPageCountMax = intText(page.firstChildElement(QStringLiteral("max")));
        mPageCountStep = intText(page.firstChildElement(QStringLiteral("step")));
        mStepPrice.setXmlPrice(page.firstChildElement(QStringLiteral("stepprice")).text(), true);
    }
    const QDomElement shape = sheet.firstChildElement(QStringLiteral("shapeId"));
    if (!shape.isNull()) {
        if (cover)
            mCoverShapeId = shape.text();
        else
            mPageShapeId = shape.text();
    }
}

bool Product::setPriceData(Price* price, const QString& text)
{
    // setXmlPrice writes into the price before its validity can be tested, so the old one is kept
    // to be put back. False means the text was unusable and the price is unchanged.
    const Price old = *price;
    price->setXmlPrice(text, false);
    if (!price->isValid()) {
        *price = old;
        return false;
    }
    return true;
}

bool Product::mergePrices(const PriceUpdate& update)
{
    // An invalid update counts as done: nothing changes and the caller gets true.
    if (!update.isValid())
        return true;
    // The base price is required, whereas an empty step price or an empty list of scale prices
    // means that the present ones stay.
    if (!setPriceData(&mBasePrice, update.basePrice()))
        return false;
    if (!update.stepPrice().isEmpty() && !setPriceData(&mStepPrice, update.stepPrice()))
        return false;

    const QStringList scaleTexts = update.scalePrices();
    if (!scaleTexts.isEmpty()) {
        // The scale prices are replaced as a whole. The copy lets a single invalid entry bring
        // back the complete old list instead of leaving half of the new one.
        const QList<ScalePrice> previous = mScalePrices;
        mScalePrices.clear();
        for (const QString& text : scaleTexts) {
            // Each text is a small XML document of its own, with the price as its text and the
            // bounds as attributes of the root element.
            QDomDocument document;
            document.setContent(text);
            const QDomElement element = document.documentElement();
            ScalePrice entry;
            entry.price.setXmlPrice(element.text(), false);
            entry.from = element.attribute(QStringLiteral("from")).toInt();
            entry.to = element.attribute(QStringLiteral("to")).toInt();
            if (!entry.price.isValid()) {
                mScalePrices = previous;
                return false;
            }
            mScalePrices << entry;
        }
    }

    const QHash<const char*, QList<AttributeValue>> updates = update.attributes();
    for (auto kind = updates.constBegin(); kind != updates.constEnd(); ++kind) {
        auto offered = mAttributes.find(kind.key());
        // Kinds the product does not offer are skipped, so an update cannot add one; find, unlike
        // operator[], does not insert the key.
        if (offered == mAttributes.end())
            continue;
        for (const AttributeValue& updateValue : kind.value()) {
            // Taken by reference, because the values are changed in place inside mAttributes.
            for (AttributeValue& value : offered.value()) {
                if (value == updateValue) {
                    // Entries are merged one by one: those the update names are overwritten or
                    // added, the others stay. The break then limits each update value to the first
                    // equal value.
                    for (auto entry = updateValue.constBegin(); entry != updateValue.constEnd(); ++entry)
                        value.insert(entry.key(), entry.value());
                    break;
                }
            }
        }
    }
    return true;
}

bool Product::isCalendar() const
{
    // AdventCalendar answers false here, although isSinglePageSheetProduct counts it.
    switch (productType()) {
    case Calendar:
    case RealPhotoCalendar:
    case MonthlyPlannerCalendar:
    case DeskCalendar:
    case FamilyPlannerCalendar:
    case StyleCalendar:
        return true;
    default:
        return false;
    }
}

bool Product::isPhotoPrint() const
{
    // The product group decides, not the type: a product of type PhotoPrint in some other group is
    // not a photo print here.
    return ProductGroup::isPhotoPrints(group());
}

bool Product::isPhotoStrip() const
{
    return productType() == PhotoStrip;
}

bool Product::isSinglePageSheetProduct() const
{
    // Asked first, so a product in a photo print group qualifies whatever its type. PhotoCard and
    // Flyer, which the list below lacks, can answer true in this way only.
    if (isPhotoPrint())
        return true;
    switch (productType()) {
    case Calendar:
    case Canvas:
    case Poster:
    case Acryl:
    case AluDibond:
    case Forex:
    case Cup:
    case RealPhotoCalendar:
    case Gallery:
    case PhotoStrip:
    case MonthlyPlannerCalendar:
    case DeskCalendar:
    case FamilyPlannerCalendar:
    case AdventCalendar:
    case StyleCalendar:
        return true;
    default:
        return false;
    }
}

bool Product::canApplyAutoLayout() const
{
    // Lists the exceptions, so a type added later, like Unknown today, allows automatic layout
    // until it is named here.
    switch (productType()) {
    case CardFolded:
    case PhotoCard:
    case PhotoPrint:
    case PhotoPrintWood:
    case PhotoStrip:
    case AdventCalendar:
        return false;
    default:
        return true;
    }
}

double Product::preferedFontPointSize() const
{
    // The fraction is cut off, so 1003.9 is treated as 1003.
    const int sort = int(sortNumber());
    const auto within = [sort](int first, int last) { return sort >= first && sort <= last; };
    // Both ends of a range belong to it: 1004 gives 24, 1005 gives 36 and 6004 gives 72. The three
    // groups do not overlap, so their order does not matter. Numbers in the gaps, such as 3006 or
    // 5003, fall through to 12.
    if (within(1003, 1004) || within(2003, 2004) || within(3003, 3004) || within(4003, 4004)
        || within(4102, 4103) || within(5001, 5002) || within(7103, 7106) || within(8003, 8004) || sort == 9001
        || sort == 9002 || sort == 9006 || sort == 9007)
        return 24.0;
    if (within(1005, 1007) || within(2005, 2007) || sort == 3005 || sort == 3007 || within(5004, 5010)
        || within(6001, 6003) || sort == 8005 || sort == 8007 || sort == 9003 || sort == 9004 || sort == 9008
        || sort == 9009)
        return 36.0;
    if (within(6004, 6016) || sort == 9005 || within(9010, 9012))
        return 72.0;
    return 12.0;
}

// A null kind is allowed and gives an empty name.
QString Product::localizedAttributeName(const char* const& kind) const
{
    // The kind's own text until the product strings are translated.
    return kind ? QString::fromLatin1(kind) : QString();
}
