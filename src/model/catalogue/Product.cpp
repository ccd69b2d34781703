/*
 * Reads one product from its catalogue XML and answers from it how many sheets a project has,
 * which sheet objects it starts with, what it costs and how it is described to people and to the
 * cart. The constructor runs loadFromNode, which fills the members through readSheet and
 * setupProductAttributes; the const methods derive their results from those members. mergePrices
 * can later overwrite prices and attribute fields in place. Much of the behaviour hangs on lists
 * of product types, so a new type has to be weighed against each list.
 */
#include "model/catalogue/Product.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "model/catalogue/AttributeName.h"
#include "online/PriceUpdate.h"
#include "app/Utilities.h"
#include "model/page/AcrylSheet.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/calendar/CalendarCoverSheet.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/page/CanvasSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/PosterSheet.h"
#include "model/page/WiredDoublePageSheet.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QtMath>
#include <QVariant>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

double doubleText(const QDomElement& element)
{
    // An absent child arrives here as a null element, whose text is empty and converts to 0. The
    // readers below rely on this and do not test each child for null.
    return element.text().toDouble();
}

int intText(const QDomElement& element)
{
    return element.text().toInt();
}

// The toolkit's text-to-flag conversion: false for "", "0" and "false" in any case.
bool flagText(const QDomElement& element)
{
    return QVariant(element.text()).toBool();
}

QDomElement firstDescendant(const QDomElement& element, const QString& name)
{
    // Searches all depths, not just direct children; without a match item(0) is null and the
    // result is a null element with empty text.
    return element.elementsByTagName(name).item(0).toElement();
}

// The child named by the language; "en" unless there is exactly one child of that language.
QString localisedText(const QDomElement& element)
{
    QString language = LocalisationUtilities::lanId();
    // Two children of the same language count as ambiguous and also lead to the English text. If
    // that is absent as well, the result is empty.
    if (element.elementsByTagName(language).count() != 1)
        language = QStringLiteral("en");
    return firstDescendant(element, language).text();
}

// Decides whether productPdfFileNames adds a cover file. Calendars are not listed although
// createSheetsHelper gives them a cover sheet, so having a cover sheet does not imply a cover
// file.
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
    default:
        return false;
    }
}

// AdventCalendar is deliberately no member of this group as far as the callers go: they name it
// separately wherever it is to be treated alike, as addStaticJsonValues does for the type entry.
bool isCalendarType(Product::ProductType type)
{
    switch (type) {
    case Product::Calendar:
    case Product::RealPhotoCalendar:
    case Product::MonthlyPlannerCalendar:
    case Product::DeskCalendar:
    case Product::FamilyPlannerCalendar:
    case Product::StyleCalendar:
        return true;
    default:
        return false;
    }
}

bool isOneOf(Product::ProductType type, std::initializer_list<Product::ProductType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

Product::Product(const QDomNode& node, const QString& fileBaseName, QObject* parent)
    : QObject(parent)
    , mFileBaseName(fileBaseName)
{
    // A node that loadFromNode does not accept leaves the members at their initial values; the
    // constructor reports nothing.
    loadFromNode(node);
}

Product::ProductType Product::productTypeForString(const QString& text) const
{
    // The keys must be written in lower case, because the text is lowered before the lookup; a key
    // with a capital would never be found. A text without an entry becomes Unknown.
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

// A missing attribute is logged with the file name and reads as a null string, so callers that
// test isEmpty() treat missing and empty alike. The unnamed flag has no effect.
QString Product::xmlAttribute(const QDomElement& element, const QString& name, bool) const
{
    if (!element.hasAttribute(name)) {
        qDebug().noquote() << QStringLiteral("Product XML-Attribute is missing: <%1 %2=\"?\" /> in file: %3")
                                  .arg(element.tagName(), name, mFileBaseName);
        return QString();
    }
    return element.attribute(name);
}

QSizeF Product::sizeForSheetXmlDimensionsXml(const QDomElement& dimensions) const
{
    return QSizeF(doubleText(dimensions.firstChildElement(QStringLiteral("width"))),
                  doubleText(dimensions.firstChildElement(QStringLiteral("height"))));
}

QRectF Product::cropBoxForSheetXmlDimensionsXml(const QDomElement& dimensions) const
{
    const QDomElement box = dimensions.firstChildElement(QStringLiteral("cropbox"));
    // Without a crop box the rectangle is null, with zero width; doublePageSheetSize then adds
    // nothing to the page width.
    if (box.isNull())
        return QRectF();
    return QRectF(doubleText(box.firstChildElement(QStringLiteral("left"))),
                  doubleText(box.firstChildElement(QStringLiteral("top"))),
                  doubleText(box.firstChildElement(QStringLiteral("width"))),
                  doubleText(box.firstChildElement(QStringLiteral("height"))));
}

MagneticGridDefinition Product::magneticGridDefinitionFromNode(const QDomElement& grid) const
{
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

// Groups the child elements by kind and keeps the values of a kind in document order, which
// defaultAttributeValue depends on. The order of the kinds goes into a separate list because a
// QHash has none. Both results replace the members as a whole, so a second attributes element
// would supersede the first instead of adding to it.
void Product::setupProductAttributes(const QDomElement& attributes)
{
    QHash<const char*, QList<AttributeValue>> table;
    QList<const char*> names;
    for (QDomElement child = attributes.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const char* kind = AttributeName::attributeNameFromString(child.tagName());
        if (!kind)
            continue;
        // The name is noted before the append below creates the entry; the other way round
        // contains() would be true and no kind would be listed.
        if (!table.contains(kind))
            names << kind;
        table[kind] << AttributeValue::fromXmlElement(kind, child);
    }
    mAttributes = table;
    mAttributeNames = names;
}

// The kind must be an AttributeName constant, since the table is searched by pointer. The value
// argument may be null when only the answer counts, and it stays untouched when nothing matches.
// An empty id matches a value that has no id field.
bool Product::attributeValueById(const char* const& kind, const QString& id, AttributeValue* value) const
{
    const QList<AttributeValue> values = mAttributes.value(kind);
    for (const AttributeValue& candidate : values) {
        if (candidate.text(AttributeValue::kIdKey) == id) {
            if (value)
                *value = candidate;
            return true;
        }
    }
    return false;
}

// Translates an id from a saved project into one the catalogue offers now. For example,
// giftBox-true becomes giftbox if the gift box kind offers giftbox; if it does not, the stored id
// is returned unchanged.
QString Product::currentAttributeId(const char* kind, const QString& storedId) const
{
    // The gift box and the shared project were check boxes, the barcode's value bore its kind's name.
    struct Former {
        const char* kind;
        const char* stored;
        const char* current;
    };
    static const Former formers[] = {
        {AttributeName::GiftBox, "giftBox-true", "giftbox"},
        {AttributeName::GiftBox, AttributeValue::kCheckBoxNotCheckedKey, "no-giftbox"},
        {AttributeName::SharedProject, AttributeValue::kCheckBoxNotCheckedKey, "sharedProject-false"},
        {AttributeName::Barcode, "barcode", "with-barcode"},
    };
    // This test comes first so that a catalogue still offering the stored id keeps it.
    if (attributeValueById(kind, storedId, nullptr))
        return storedId;
    for (const Former& former : formers) {
        const QString current = QString::fromLatin1(former.current);
        // The kind has to match too, because the id for an unchecked box occurs for both the gift
        // box and the shared project, with a different successor in each.
        if (qstrcmp(kind, former.kind) == 0 && storedId == QLatin1String(former.stored)
            && attributeValueById(kind, current, nullptr))
            return current;
    }
    return storedId;
}

// Picks the value that applies when the user has chosen none. A kind without values gives an empty
// value that still carries the kind. Otherwise the first check box or default-flagged value from
// the second position on wins, and without one the first value does: for A, B (default), C the
// result is B.
AttributeValue Product::defaultAttributeValue(const char* const& kind) const
{
    const QList<AttributeValue> values = mAttributes.value(kind);
    if (values.isEmpty())
        return AttributeValue(kind);
    auto checkboxResult = [&kind](const AttributeValue& value) {
        return value.flag(AttributeValue::kCheckedKey) ? value
                                                        : AttributeValue::createCheckboxNotCheckedDummy(kind);
    };
    const AttributeValue& first = values.first();
    // Only the check box flag is tested on the first value; its default flag need not be, as it is
    // the fallback anyway.
    if (first.flag(AttributeValue::kIsCheckBoxAttributeKey))
        return checkboxResult(first);
    for (int i = 1; i < values.size(); ++i) {
        const AttributeValue& value = values.at(i);
        if (value.flag(AttributeValue::kIsCheckBoxAttributeKey))
            return checkboxResult(value);
        if (value.flag(AttributeValue::kDefaultKey))
            return value;
    }
    return first;
}

// A spread holds two trimmed pages side by side with the bleed on the outer edges only. A page 216
// wide with a crop box 210 wide from x = 3 gives 216 + 210 = 426, and the crop box becomes 420
// wide from x = 3, leaving 3 on either side.
QSizeF Product::doublePageSheetSize() const
{
    return QSizeF(mPageSize.width() + mPageCropBox.width(), mPageSize.height());
}

QRectF Product::doublePageSheetCropBox() const
{
    QRectF box = mPageCropBox;
    box.setWidth(box.width() * 2);
    return box;
}

// ---- Page counts and the sheets of a project ----

namespace {

using Type = Product::ProductType;

bool isSingleSheetKind(Type type)
{
    return isOneOf(type, {Product::Canvas, Product::Poster, Product::Acryl, Product::AluDibond, Product::Forex,
                         Product::Cup, Product::Gallery});
}

// A catalogue page sheet without a page step reads 0; it counts as 1 wherever the step divides.
int effectiveStep(int step)
{
    return step > 0 ? step : 1;
}

double doubleField(const AttributeValue& value, const char* key)
{
    bool ok = false;
    const double number = value.value(key).toDouble(&ok);
    // The text nan or inf converts successfully, so the finite test is needed to keep such values
    // out of spine widths and frame sizes. A missing field gives 0 too.
    return ok && qIsFinite(number) ? number : 0.0;
}

} // namespace

// Most layouts count both sides of a sheet"; hence 2 is the answer for types without a fixed sheet
// count, and also for folded cards, flyers and photo cards, which have a fixed count but are
// excepted here.
int Product::pagesPerSheet() const
{
    if (hasFixedSheetCount() && !isOneOf(productType(), {CardFolded, Flyer, PhotoCard}))
        return 1;
    return 2;
}

bool Product::isPageCountValid(int pageCount, bool skipStep) const
{
    if (ApplicationDefault::isThemePackVersion())
        return true;
    if (pageCount < pageCountMin() || pageCount > pageCountMax())
        return false;
    // The step is counted from zero, not from the minimum: with a minimum of 26 and a step of 4,
    // 26 fails and 28 passes.
    return skipStep || pageCount % effectiveStep(pageCountStep()) == 0;
}

// Differs from isPageCountValid for theme packs: there any count passes, while here the range is
// waived but the count must still be a multiple of the step.
bool Product::isPageCountValidForCart(int pageCount) const
{
    const bool multiple = pageCount % effectiveStep(pageCountStep()) == 0;
    if (ApplicationDefault::isThemePackVersion())
        return multiple;
    return pageCountMin() <= pageCount && pageCount <= pageCountMax() && multiple;
}

// Gives a raw count that createSheetsHelper adjusts further. A Book of 26 pages has (26 - 2) / 2 +
// 2 = 14 sheets, as the first and the last page each take a sheet of their own; a SoftCoverBook
// gives 13. Types that reach the end, such as RealPhoto, return the page count itself. Integer
// division drops an odd page.
int Product::numberOfSheetsForPageCount(int pageCount) const
{
    const Type type = productType();
    if (isOneOf(type, {Book, MaterialCoverBook}))
        return (pageCount - 2) / 2 + 2;
    if (isOneOf(type, {SoftCoverBook, Wired, Booklet, CardFolded}))
        return pageCount / 2;
    if (isSingleSheetKind(type))
        return 1;
    // The comparisons rest on the order of the enum: a type placed after StyleCalendar would get
    // no sheets until this bound is moved.
    if (type == Gift || type <= Unknown || type > StyleCalendar)
        return 0;
    return pageCount;
}

// The base spine width belongs to the smallest page count, and each sheet beyond it adds one paper
// width. For a Book with minimum 26, 50 pages are 26 sheets against 14; at 0.3 paper width and a
// base of 10 that is 12 * 0.3 + 10 = 13.6, rounded up to 14. For types whose sheet count equals
// the page count, each extra page adds a paper width.
double Product::spineWidthForPageCount(int pageCount, double paperWidth) const
{
    const int extraSheets = numberOfSheetsForPageCount(pageCount) - numberOfSheetsForPageCount(pageCountMin());
    const double raw = paperWidth * extraSheets + baseSpineWidth();
    // Paper widths are decimal fractions that binary numbers miss slightly; a spine of exactly
    // 31.5 mm must not become 32 because the product came out as 31.500000000000004.
    const double settled = std::round(raw * 1e9) / 1e9;
    // Scaling by 1e9 can overflow for a huge but finite width; the unsettled value is used then.
    return upRound(qIsFinite(settled) ? settled : raw, 0.5);
}

// With a fixed sheet count the answer depends on the product alone, and the sheet may even be
// null. Otherwise the sheet's type decides, which keeps covers and end sheets in place.
bool Product::canChangeIndexOfSheet(Sheet* sheet) const
{
    if (hasFixedSheetCount()) {
        const ProductGroup* owner = productGroup();
        return (owner && ProductGroup::isPhotoPrints(owner->key())) || productType() == PhotoStrip;
    }
    return sheet && (sheet->type() == Sheet::DoublePage || sheet->type() == Sheet::CalenderPage);
}

bool Product::canChangeSheetLayouts() const
{
    return !isSingleSheetKind(productType()) && !ApplicationDefault::isThemePackVersion();
}

// Gives the index range for moved sheets, fitted to the lists createSheetsHelper builds, with the
// second number one past the last index. A Book of 26 pages has 15 sheets: index 0 is the cover
// and 1 and 14 are the end leaves, so the range is 2 to 14. Two zeros mean that nothing can be
// moved.
QPair<int, int> Product::validRangeForMovingSheetList(const QList<Sheet*>& sheets) const
{
    const int count = int(sheets.count());
    const Type type = productType();
    if (isOneOf(type, {Book, SoftCoverBook, MaterialCoverBook}))
        return {2, count - 1};
    if (isOneOf(type, {Wired, Booklet, RealPhoto, RealPhotoPlus, FlatBook, FlatBookPlus}))
        return {1, count};
    if (isOneOf(type, {PhotoPrint, PhotoPrintWood, PhotoStrip}))
        return {0, count};
    if (isOneOf(type, {SignatureFlat, CubeFlat}))
        return {1, count - 1};
    return {0, 0};
}

// Computes the page number areas of a spread. Null pointers are allowed and turn the call into a
// plain question whether the product has such areas.
bool Product::paginationRects(QRectF* left, QRectF* right) const
{
    if (hasFixedSheetCount() || productType() == Unknown)
        return false;
    if (!left || !right)
        return true;
    const QRectF box = pageCropBox();
    // Half the width of the spread from doublePageSheetSize, that is the fold. With a page 216
    // wide and a crop box 210 wide from x = 3, it lies at 213. Each area is then 213 - 3 - 14 =
    // 196 wide, starting at 10 and 220, which leaves 7 to the fold and to the trimmed edge.
    const double middle = (pageSize().width() + box.width()) / 2.0;
    const double width = middle - box.x() - 14.0;
    const double height = box.height() - 10.0;
    *left = QRectF(box.x() + 7.0, box.y() + 5.0, width, height);
    *right = QRectF(middle + 7.0, box.y() + 5.0, width, height);
    return true;
}

// The new sheet has no parent, so it belongs to the caller. Gift and Unknown match no branch and
// give null, which callers have to expect. The index argument is ignored.
Sheet* Product::createDefaultSheet(int) const
{
    const Type type = productType();
    if (isOneOf(type, {Wired, Booklet, CardFolded})) {
        WiredDoublePageSheet* sheet = new WiredDoublePageSheet();
        sheet->init(Sheet::DoublePage, doublePageSheetSize(), doublePageSheetCropBox());
        return sheet;
    }
    if (isCalendarType(type)) {
        CalendarPageSheet* sheet = new CalendarPageSheet();
        sheet->init(Sheet::CalenderPage, pageSize(), pageCropBox());
        return sheet;
    }
    if (type == Canvas) {
        CanvasSheet* sheet = new CanvasSheet();
        // The frame is that of the catalogue's default choice, not of a project's; without a
        // usable width it is 0.
        const AttributeValue frame = defaultAttributeValue(AttributeName::FrameThickness);
        sheet->init(pageSize(), pageCropBox(), doubleField(frame, AttributeValue::kFrameWidthKey));
        return sheet;
    }
    if (isOneOf(type, {Poster, Flyer, Cup, PhotoCard, PhotoPrint, PhotoPrintWood, PhotoStrip, AdventCalendar})) {
        PosterSheet* sheet = new PosterSheet();
        sheet->init(pageSize(), pageCropBox(), false);
        return sheet;
    }
    if (isOneOf(type, {Acryl, AluDibond, Forex, Gallery})) {
        AcrylSheet* sheet = new AcrylSheet();
        sheet->init(pageSize(), pageCropBox(), false);
        return sheet;
    }
    if (isOneOf(type, {Book, SoftCoverBook, MaterialCoverBook, RealPhoto, RealPhotoPlus, FlatBook, FlatBookPlus,
                      SignatureFlat, CubeFlat})) {
        DoublePageSheet* sheet = new DoublePageSheet();
        sheet->init(Sheet::DoublePage, doublePageSheetSize(), doublePageSheetCropBox());
        return sheet;
    }
    return nullptr;
}

Sheet* Product::createSingleCoverSheet(int) const
{
    CoverSheet* sheet = new CoverSheet();
    sheet->init(coverSize(), coverCropBox(), baseSpineWidth());
    // Set after init so that this type stands, whatever init leaves behind. The spine is the base
    // width because no page count is known here.
    sheet->setType(Sheet::SingleCoverSheet);
    return sheet;
}

// Builds the starting sheets in order: a cover where the type has one, then the end and inner
// sheets. The sheets have no parent and pass to the caller with the list.
QList<Sheet*> Product::createSheetsHelper(int pageCount) const
{
    const Type type = productType();
    QList<Sheet*> sheets;

    if (isOneOf(type, {Book, SoftCoverBook, RealPhoto, FlatBook, MaterialCoverBook, RealPhotoPlus, FlatBookPlus})) {
        // The paper of the default choice sets the spine; a missing paper width counts as 0 and
        // leaves the base spine.
        const double paper =
            doubleField(defaultAttributeValue(AttributeName::ContentPaper), AttributeValue::kPaperWidthKey);
        const double spine = spineWidthForPageCount(pageCount, paper);
        CoverSheet* cover = isOneOf(type, {MaterialCoverBook, RealPhotoPlus, FlatBookPlus}) ? new MaterialCoverSheet()
                                                                                            : new CoverSheet();
        cover->init(coverSize(), coverCropBox(), spine);
        sheets << cover;
    } else if (isCalendarType(type)) {
        CalendarCoverSheet* cover = new CalendarCoverSheet();
        cover->init(coverSize(), coverCropBox());
        sheets << cover;
    } else if (type == CardFolded) {
        WiredDoublePageSheet* cover = new WiredDoublePageSheet();
        cover->init(Sheet::FirstAndLast, doublePageSheetSize(), doublePageSheetCropBox());
        sheets << cover;
    }

    int count = numberOfSheetsForPageCount(pageCount);
    const bool flat = isOneOf(type, {SignatureFlat, CubeFlat});
    // These types got the page count as sheet count, while each of their sheets is a spread: 26
    // pages become 13.
    if (flat || isOneOf(type, {RealPhoto, RealPhotoPlus, FlatBook, FlatBookPlus}))
        count /= 2;
    // SignatureFlat and CubeFlat add a front and a back cover, making 15 of 13. SoftCoverBook adds
    // one because its pages were simply halved: 26 pages give 13 + 1 = 14, the same as for a Book.
    if (flat)
        count += 2;
    else if (type == SoftCoverBook)
        count += 1;

    // Makes the first or last sheet after the cover. Types with no special end sheet fall through
    // to the default sheet; Wired and Booklet have a special sheet only at the front.
    auto endSheet = [this, type, flat](bool first) -> Sheet* {
        if (isOneOf(type, {Book, SoftCoverBook, MaterialCoverBook})) {
            BookEndLeafSheet* sheet = new BookEndLeafSheet();
            sheet->init(first ? Sheet::FirstPage : Sheet::LastPage, doublePageSheetSize(), doublePageSheetCropBox());
            return sheet;
        }
        if (isOneOf(type, {Wired, Booklet}) && first) {
            WiredDoublePageSheet* sheet = new WiredDoublePageSheet();
            sheet->init(Sheet::FirstAndLast, doublePageSheetSize(), doublePageSheetCropBox());
            return sheet;
        }
        if (flat) {
            PosterSheet* sheet = new PosterSheet();
            // The qualified call reaches the base init, which takes a sheet type; the PosterSheet
            // init used in createDefaultSheet is called without one.
            sheet->Sheet::init(first ? Sheet::CoverSheet : Sheet::BackCoverSheet, coverSize(), coverCropBox());
            return sheet;
        }
        return createDefaultSheet();
    };

    for (int index = 0; index < count; ++index) {
        Sheet* sheet = nullptr;
        // The first position is tested before the last, so a count of 1 gives a front sheet and no
        // back sheet.
        if (index == 0)
            sheet = endSheet(true);
        else if (index == count - 1)
            sheet = endSheet(false);
        else
            sheet = createDefaultSheet();
        // Kinds without sheets (gift, unknown types) make none.
        if (sheet)
            sheets << sheet;
    }
    return sheets;
}

// Makes an empty counterpart of the sheet, with its class and type but this product's dimensions;
// the content is not carried over. The caller owns the result, and null means that no counterpart
// exists.
Sheet* Product::cloneSheetFromOtherProduct(Sheet* other) const
{
    if (!other)
        return nullptr;
    const Sheet::Type type = other->type();
    if (qobject_cast<BookEndLeafSheet*>(other)) {
        BookEndLeafSheet* sheet = new BookEndLeafSheet();
        sheet->init(type, doublePageSheetSize(), doublePageSheetCropBox());
        return sheet;
    }
    if (qobject_cast<WiredDoublePageSheet*>(other)) {
        WiredDoublePageSheet* sheet = new WiredDoublePageSheet();
        sheet->init(type, doublePageSheetSize(), doublePageSheetCropBox());
        return sheet;
    }
    if (qobject_cast<PosterSheet*>(other)) {
        PosterSheet* sheet = new PosterSheet();
        // Uses the cover size, in line with the front and back covers createSheetsHelper makes
        // from this class.
        sheet->Sheet::init(type, coverSize(), coverCropBox());
        return sheet;
    }
    // qobject_cast also accepts subclasses, so this general test has to stay behind the more
    // specific ones.
    if (qobject_cast<DoublePageSheet*>(other)) {
        DoublePageSheet* sheet = new DoublePageSheet();
        sheet->init(type, doublePageSheetSize(), doublePageSheetCropBox());
        return sheet;
    }
    return nullptr;
}

// ---- Reading the catalogue entry ----

void Product::loadFromNode(const QDomNode& node)
{
    // The element must bear the class name in lower case. During construction metaObject() is that
    // of Product, even when a subclass is being built, so the expected name is then product.
    if (node.nodeName() != QString::fromLatin1(metaObject()->className()).toLower())
        return;
    const QDomElement product = node.toElement();

    mProductId = xmlAttribute(product, QStringLiteral("id"));
    mGroup = xmlAttribute(product, QStringLiteral("productgroup"));
    mMarketingType = xmlAttribute(product, QStringLiteral("marketingType"));
    if (mMarketingType.isEmpty())
        mMarketingType = QStringLiteral("books");
    mProductType = productTypeForString(xmlAttribute(product, QStringLiteral("type")));
    mSortNumber = xmlAttribute(product, QStringLiteral("sort")).toDouble();

    // Derived from the type, so it has to follow the assignment of mProductType.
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
                // A missing bound reads as 0, not as open: an entry without an upper bound matches
                // no positive quantity. Entries with a negative bound or no price text are
                // dropped.
                entry.from = scale.attribute(QStringLiteral("from")).toInt();
                entry.to = scale.attribute(QStringLiteral("to")).toInt();
                const QString text = scale.text();
                if (entry.from < 0 || entry.to < 0 || text.isEmpty())
                    continue;
                entry.price.setXmlPrice(text, false);
                mScalePrices << entry;
            }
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

    // Read after the loop because the attributes element may stand anywhere among the children.
    // Without that kind the default value has no fields, and orderQuantity() returns 1, 1 and -1.
    mOrderQuantity = defaultAttributeValue(AttributeName::OrderQuantity).orderQuantity();
}

// Missing dimensions or a missing grid leave the members as they were, whereas the spine width and
// the page numbers are overwritten in any case and become 0 when their elements are absent.
void Product::readSheet(const QDomElement& sheet)
{
    const QString type = sheet.attribute(QStringLiteral("type"));
    const bool cover = type == QLatin1String("cover");
    const QDomElement dimensions = sheet.firstChildElement(QStringLiteral("dimensions"));
    const QDomElement grid = sheet.firstChildElement(QStringLiteral("magneticGrid"));
    if (cover) {
        if (!dimensions.isNull()) {
            mCoverSize = sizeForSheetXmlDimensionsXml(dimensions);
            mCoverCropBox = cropBoxForSheetXmlDimensionsXml(dimensions);
        }
        if (!grid.isNull())
            mCoverGrid = magneticGridDefinitionFromNode(grid);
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
        // A sheet without a page child is harmless here: each lookup on the null element gives
        // null again and reads as 0. A step of 0 is caught where it is used as a divisor.
        mPageCountDefault = intText(page.firstChildElement(QStringLiteral("default")));
        mPageCountMin = intText(page.firstChildElement(QStringLiteral("min")));
        mPageCountMax = intText(page.firstChildElement(QStringLiteral("max")));
        mPageCountStep = intText(page.firstChildElement(QStringLiteral("step")));
        mStepPrice.setXmlPrice(page.firstChildElement(QStringLiteral("stepprice")).text(), true);
    }
    const QDomElement shape = sheet.firstChildElement(QStringLiteral("shapeId"));
    // Stands outside the branches above, so the shape of a sheet that is neither cover nor page
    // also goes to the page shape.
    if (!shape.isNull()) {
        if (cover)
            mCoverShapeId = shape.text();
        else
            mPageShapeId = shape.text();
    }
}

bool Product::setPriceData(Price* price, const QString& text)
{
    // The copy is needed because setXmlPrice writes into the price before its validity is known;
    // on a bad text the former price comes back.
    const Price old = *price;
    price->setXmlPrice(text, false);
    if (!price->isValid()) {
        *price = old;
        return false;
    }
    return true;
}

// Takes over prices from an update. An invalid update changes nothing and still returns true;
// false means that a price text could not be used. Rolling back covers the price or scale list
// concerned, not the changes made before it.
bool Product::mergePrices(const PriceUpdate& update)
{
    if (!update.isValid())
        return true;
    if (!setPriceData(&mBasePrice, update.basePrice()))
        return false;
    if (!update.stepPrice().isEmpty() && !setPriceData(&mStepPrice, update.stepPrice()))
        return false;

    const QStringList scaleTexts = update.scalePrices();
    // An update without scale prices keeps the present ones. Otherwise the list is replaced as a
    // whole, and a single invalid price restores the previous list.
    if (!scaleTexts.isEmpty()) {
        const QList<ScalePrice> previous = mScalePrices;
        mScalePrices.clear();
        for (const QString& text : scaleTexts) {
            QDomDocument document;
            setXmlContentWithinLimit(document, text);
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
        // find() gives access to the stored list itself; value() would return a copy and the
        // changes below would be lost.
        auto offered = mAttributes.find(kind.key());
        if (offered == mAttributes.end())
            continue;
        for (const AttributeValue& updateValue : kind.value()) {
            for (AttributeValue& value : offered.value()) {
                // Equality means same kind and id, so an update that carries only an id and a
                // price per product overwrites that price and leaves fields such as the colour
                // alone. Values the product does not offer are not added.
                if (value == updateValue) {
                    for (auto entry = updateValue.constBegin(); entry != updateValue.constEnd(); ++entry)
                        value.insert(entry.key(), entry.value());
                    break;
                }
            }
        }
    }
    return true;
}

// Gift and Unknown are not in this group, so callers that must exclude them test for them
// separately, as paginationRects does for Unknown.
bool Product::hasFixedSheetCount() const
{
    const ProductType type = productType();
    return isCalendarType(type)
        || isOneOf(type, {Canvas, CardFolded, Poster, Acryl, AluDibond, Forex, Flyer, Cup, PhotoCard, Gallery,
                          PhotoPrint, PhotoPrintWood, PhotoStrip, AdventCalendar});
}

Price Product::priceForPageCountAndQuantity(int pageCount, int quantity, bool log) const
{
    double base = basePrice().value();
    for (const ScalePrice& scale : mScalePrices) {
        // Both bounds are inclusive and the first matching entry wins. Its price replaces the base
        // price; the surcharge for pages still comes on top.
        if (scale.from <= quantity && quantity <= scale.to) {
            base = scale.price.value();
            break;
        }
    }
    const double step = stepPrice().value();
    // A downloaded entry without a page step must not divide by zero or turn the sign.
    const int pageStep = std::max(pageCountStep(), 1);
    // The step price covers one page step above the minimum. With a base of 20, a minimum of 26, a
    // step of 4 and a step price of 2, 34 pages cost (34 - 26) * 2 / 4 + 20 = 24. Doubles are used
    // so that part steps are charged in proportion.
    const double total = (double(pageCount) - double(pageCountMin())) * step / double(pageStep) + base;
    if (log) {
        qDebug() << "BasePrice" << base << "StepPrice:" << step << "PageCount:" << pageCount
                 << "PageCountMin:" << pageCountMin() << "PageCountStep:" << pageCountStep() << "TotalPrice:" << total;
    }
    return Price(total);
}

// With a fixed sheet count the page count passed in is ignored: a calendar at 0.50 per page is
// charged 14 * 0.50 = 7.00. Otherwise 30 pages at 0.10 give 3.00, and a page count of -1 returns
// the amount for one page.
double Product::calculatePriceAddPerPage(int pageCount, double amount) const
{
    if (amount == 0.0)
        return 0.0;
    if (hasFixedSheetCount()) {
        // Without a billed page count the surcharge is taken once: it must never lower a price.
        const int billed = fixedPageCountForCart();
        return billed == -1 ? amount : amount * billed;
    }
    return pageCount == -1 ? amount : amount * pageCount;
}

int Product::fixedPageCountForCart() const
{
    const ProductType type = productType();
    if (isCalendarType(type))
        return 14;
    // Tested before the switch, so the marketing type outranks the product type: a PhotoPrint sold
    // under wallpictures gives 1, not 24. A result of -1 means that there is no fixed count.
    if (marketingType() == QLatin1String("wallpictures"))
        return 1;
    switch (type) {
    case PhotoPrint:
    case PhotoPrintWood:
        return 24;
    case PhotoStrip:
        return 6;
    case AdventCalendar:
        return 1;
    default:
        return -1;
    }
}

// The cart has its own names, which differ from the catalogue's type texts: deskcalendar there is
// tableCalendar here. A type without a name gives an empty string, so types for which
// addStaticJsonValues writes this value need a case.
QString Product::productTypeForCart() const
{
    switch (productType()) {
    case Calendar:
        return QStringLiteral("classic");
    case RealPhotoCalendar:
        return QStringLiteral("realPhoto");
    case MonthlyPlannerCalendar:
        return QStringLiteral("monthlyplaner");
    case DeskCalendar:
        return QStringLiteral("tableCalendar");
    case FamilyPlannerCalendar:
        return QStringLiteral("familyCalendar");
    case StyleCalendar:
        return QStringLiteral("styleCalendar");
    case AdventCalendar:
        return QStringLiteral("advent");
    case Canvas:
        return QStringLiteral("canvas");
    case Poster:
        return QStringLiteral("poster");
    case Acryl:
        return QStringLiteral("acryl");
    case AluDibond:
        return QStringLiteral("aludibond");
    case Forex:
        return QStringLiteral("forex");
    case Gallery:
        return QStringLiteral("gallery");
    case CardFolded:
        return QStringLiteral("folded");
    case PhotoCard:
        return QStringLiteral("card");
    default:
        return QString();
    }
}

// Adds the entries that follow from the type alone. insert() replaces an entry already in the map
// under the same key, while other entries stay. Some types get none, and DeskCalendar gets a type
// but no binding.
void Product::addStaticJsonValues(QMap<QString, QVariant>* json) const
{
    if (!json)
        return;
    const ProductType type = productType();
    auto book = [json](const char* cover, const char* binding) {
        json->insert(QStringLiteral("cover"), QString::fromLatin1(cover));
        json->insert(QStringLiteral("binding"), QString::fromLatin1(binding));
        json->insert(QStringLiteral("presentationBox"), QStringLiteral("No"));
        json->insert(QStringLiteral("e-book"), QStringLiteral("no"));
    };
    if (isOneOf(type, {Book, MaterialCoverBook}))
        book("hardcover", "glue");
    if (type == SoftCoverBook)
        book("softcover", "glue");
    if (isOneOf(type, {RealPhoto, RealPhotoPlus, FlatBook, FlatBookPlus, SignatureFlat}))
        book("hardcover", "flat");
    if (type == Booklet)
        book("booklet", "stitch");
    if (type == Wired)
        book("wireo", "wireo");
    if (isOneOf(type, {Calendar, RealPhotoCalendar, MonthlyPlannerCalendar, FamilyPlannerCalendar}))
        json->insert(QStringLiteral("binding"), QStringLiteral("wireo"));
    if (isCalendarType(type) || type == AdventCalendar)
        json->insert(QStringLiteral("type"), productTypeForCart());
    if (type == AdventCalendar)
        json->insert(QStringLiteral("binding"), QStringLiteral("wireo"));
    if (isOneOf(type, {Acryl, AluDibond, Gallery, Forex, Canvas, Poster}))
        json->insert(QStringLiteral("productType"), productTypeForCart());
    if (isOneOf(type, {PhotoCard, CardFolded}))
        json->insert(QStringLiteral("card_type"), productTypeForCart());
    // Repeats the number fixedPageCountForCart returns for these types, so the two have to change
    // together.
    if (isOneOf(type, {PhotoPrint, PhotoPrintWood}))
        json->insert(QStringLiteral("packQuantity"), QStringLiteral("24"));
}

QStringList Product::productPdfFileNames() const
{
    QStringList names{ApplicationDefault::contentSuffix()};
    if (hasSeparateCoverFile())
        names << ApplicationDefault::coverSuffix();
    return names;
}

// Returns the kinds in the fixed order of this table, not in catalogue order. A kind missing from
// the table is not listed even if the product offers it.
QList<const char*> Product::attributeNamesVisibleForHumans() const
{
    static const char* const* const order[] = {
        &AttributeName::Size, &AttributeName::EmbossingFont, &AttributeName::Orientation, &AttributeName::Endleaf,
        &AttributeName::ContentPaper, &AttributeName::Coating, &AttributeName::CalendarStyle,
        &AttributeName::Binding, &AttributeName::AcrylSuspension, &AttributeName::FrameThickness,
        &AttributeName::CoverMaterial, &AttributeName::EmbossingColor, &AttributeName::Barcode,
        &AttributeName::Envelopes, &AttributeName::BrassCount, &AttributeName::CoverPaper,
        &AttributeName::CalendarModel, &AttributeName::PosterShape, &AttributeName::EmbossingBox,
        &AttributeName::OrderQuantity, &AttributeName::CanvasBackSide, &AttributeName::AdventCalendarStyle,
        &AttributeName::PhotoPrintStyle, &AttributeName::PhotoStripStyle,
        // The service kinds come last, in this order.
        &AttributeName::ServerImageEnhancement, &AttributeName::GiftBox, &AttributeName::eBook,
        &AttributeName::SharedProject,
    };
    auto shown = [this](const char* kind) {
        const auto values = mAttributes.constFind(kind);
        if (values == mAttributes.constEnd())
            return false;
        for (const AttributeValue& value : values.value()) {
            // One hidden value is enough to hide the whole kind.
            if (value.flag(AttributeValue::kHiddenKey))
                return false;
        }
        return true;
    };
    QList<const char*> names;
    for (const char* const* kind : order) {
        if (shown(*kind))
            names << *kind;
    }
    return names;
}

QString Product::localizedAttributeName(const char* const& kind) const
{
    return kind ? localizedAttributeName(QString::fromLatin1(kind)) : QString();
}

QString Product::localizedAttributeName(const QString& kind) const
{
    return LocalisationUtilities::instance()->translatedProductString(kind);
}

QString Product::localizedAttributeValue(const AttributeValue& value, int pageCount) const
{
    const QString name = LocalisationUtilities::instance()->translatedProductString(value.text(AttributeValue::kIdKey));
    const Price perProduct = value.priceAddPerProduct();
    // A surcharge per product takes precedence, and one per page is then not mentioned. The
    // two-argument arg() fills both places in one pass, so a percent sign with a digit in the
    // translated name is not taken for a place.
    if (perProduct.value() != 0.0)
        return QStringLiteral("%1, (+%2)").arg(name, perProduct.valueForHumans());
    const double perPage = value.priceAddPerPage().value();
    if (perPage == 0.0)
        return name;
    const QString amount = Price(calculatePriceAddPerPage(pageCount, perPage)).valueForHumans();
    // With a fixed sheet count or a known page count the amount is the total for the product. For
    // a page count of -1 calculatePriceAddPerPage returns the plain amount, which the last line
    // labels as per page.
    if (hasFixedSheetCount() || pageCount > 0)
        return QStringLiteral("%1, (+%2)").arg(name, amount);
    return tr("%1, (+%2 per Page)").arg(name, amount);
}

double Product::preferedFontPointSize() const
{
    struct Range
    {
        int from;
        int to;
        double size;
    };
    static const Range ranges[] = {
        {1003, 1004, 24}, {2003, 2004, 24}, {3003, 3004, 24}, {4003, 4004, 24}, {4102, 4103, 24},
        {5001, 5002, 24}, {7103, 7106, 24}, {8003, 8004, 24}, {9001, 9002, 24}, {9006, 9007, 24},
        {1005, 1007, 36}, {2005, 2007, 36}, {3005, 3005, 36}, {3007, 3007, 36}, {5004, 5010, 36},
        {6001, 6003, 36}, {8005, 8005, 36}, {8007, 8007, 36}, {9003, 9004, 36}, {9008, 9009, 36},
        {6004, 6016, 72}, {9005, 9005, 72}, {9010, 9012, 72},
    };
    // Drops the fraction, so 6010.7 is looked up as 6010 and gives 72. The bound below is written
    // as a negated less-than because comparisons with NaN are false; a plain greater-or-equal
    // would let NaN reach the conversion to int, which is undefined for it.
    const double sort = std::trunc(sortNumber());
    // A downloaded sort number beyond any int (or no number) belongs to no range.
    if (!(std::fabs(sort) < double(std::numeric_limits<int>::max())))
        return 12;
    const int number = int(sort);
    // The ranges have gaps on purpose of the lookup: 3005 and 3007 give 36, but 3006 matches
    // nothing and gets 12.
    for (const Range& range : ranges) {
        if (range.from <= number && number <= range.to)
            return range.size;
    }
    return 12;
}

bool Product::isCalendar() const
{
    return isCalendarType(productType());
}

bool Product::isAdventCalendar() const
{
    return productType() == AdventCalendar;
}

bool Product::isPhotoPrint() const
{
    // Before the catalogue links its groups the group text is the key the group will have.
    const ProductGroup* group = productGroup();
    // Decides by the group, not by the product type, so a product of type PhotoPrint in another
    // group is not counted. canChangeIndexOfSheet is stricter and needs the linked group.
    return ProductGroup::isPhotoPrints(group ? group->key() : this->group());
}

bool Product::isPhotoStrip() const
{
    return productType() == PhotoStrip;
}

bool Product::isSinglePageSheetProduct() const
{
    // Flyer and PhotoCard are not listed, although createDefaultSheet gives them a poster sheet;
    // this agrees with pagesPerSheet, which counts 2 for them.
    return isPhotoPrint() || isCalendarType(productType())
        || isOneOf(productType(), {Canvas, Poster, Acryl, AluDibond, Forex, Cup, Gallery, PhotoStrip, AdventCalendar});
}

bool Product::canApplyAutoLayout() const
{
    // The list names the exceptions, so a new type, and Unknown as well, is allowed unless it is
    // added here.
    return !isOneOf(productType(), {CardFolded, PhotoCard, PhotoPrint, PhotoPrintWood, PhotoStrip, AdventCalendar});
}

bool Product::canApplyAutoEnhancement() const
{
    // The application setting must be on; the types listed are left out even then.
    return ApplicationDefault::useAutomaticEnhancement()
        && !isOneOf(productType(), {RealPhoto, RealPhotoPlus, RealPhotoCalendar});
}
