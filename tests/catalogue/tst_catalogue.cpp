/*
 * Checks the catalogue model by parsing small XML texts into products, price updates, groups and
 * attribute values and comparing what their getters answer. The data slots fill a table, and the
 * slot named without "_data" then runs once per row, fetching the columns by name. initTestCase
 * runs before them all and fixes the language and currency for the whole process, which the
 * expected texts and amounts rest on. Fixtures name two currencies, often with different amounts,
 * so that reading the wrong one shows. The texture and detail view tests also write to disk, under
 * fresh names and with guards that clean up again.
 */
#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "online/PriceUpdate.h"

#include "TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QtTest>

#include <memory>

// Catalogue entries, attribute values, prices and groups, read from small catalogue texts.
namespace {

using Fields = QList<QPair<const char*, QString>>;

// Builds a value straight from keys and texts, past the XML reading, so no name is mapped and
// nothing about unknown names is logged. Tests use it where a rule of the value itself is at stake
// and the parsing would only be in the way.
AttributeValue makeValue(const char* kind, const Fields& fields)
{
    AttributeValue value(kind);
    for (const auto& field : fields)
        value.insert(field.first, field.second);
    return value;
}

// Hands the root element to Product whatever its tag is, so a test can also offer a wrong root.
// The file base name matters for the log text about a missing marketing type and is a placeholder
// elsewhere.
std::unique_ptr<Product> productFrom(const QString& xml, const QString& fileBaseName = QStringLiteral("test"))
{
    QDomDocument document;
    // A fixture that is not well-formed is a mistake in the test itself. qFatal ends the whole run
    // here, because a product built from a null element would just show its defaults and could let
    // a test pass for the wrong reason.
    if (!document.setContent(xml))
        qFatal("fixture does not parse: %s", qPrintable(xml));
    return std::make_unique<Product>(document.firstChildElement(), fileBaseName);
}

// A product element with the usual attributes around the given children.
QString productXml(const QString& children, const QString& type = QStringLiteral("book"))
{
    // The marketing type is filled in because leaving it out makes the product log a line, which
    // missingMarketingTypeIsBooks checks on its own. Both texts go into one arg call, which
    // replaces the markers in a single pass, so a percent sign inside the children is not taken
    // for a marker.
    return QStringLiteral("<product id=\"p1\" type=\"%1\" productgroup=\"premium\" sort=\"5\" "
                          "marketingType=\"books\">%2</product>")
        .arg(type, children);
}

// Parses like productFrom and aborts in the same way on a broken fixture. An update that lacks
// something needed still gets constructed; the tests ask isValid() for the outcome.
PriceUpdate priceUpdateFrom(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("fixture does not parse: %s", qPrintable(xml));
    return PriceUpdate(document.documentElement());
}

// The currency that initTestCase selects, and so the one value() answers in: a price read from
// "10@EUR;11@CHF" has the value 10.
const QString kEur = QStringLiteral("EUR");

// A price text with the same amount in every allowed currency.
QString amount(double value)
{
    // One arg call replaces both markers, so amount(18) gives "18@EUR;18@CHF". Naming both
    // currencies is needed, since a text that leaves one out gives no valid price, as surcharges
    // shows with "5@EUR".
    return QStringLiteral("%1@EUR;%1@CHF").arg(value);
}

// A product of that type and marketing type with prices, page limits and attribute values.
std::unique_ptr<Product> pricedProduct(const QString& type, const QString& marketing = QStringLiteral("books"),
                                       const QString& price = QString(), const QString& page = QString(),
                                       const QString& attributes = QString(), const QString& group = QStringLiteral("g"))
{
    // The price, page and attribute texts are dropped inside their containers, so an empty
    // argument leaves an empty container and not a missing one. The group is the last argument but
    // fills marker %6 near the front; the markers go by number, not by position.
    return productFrom(QStringLiteral("<product id=\"p1\" type=\"%1\" productgroup=\"%6\" sort=\"5\" "
                                      "marketingType=\"%2\"><price>%3</price><sheets><sheet type=\"page\"><page>%4"
                                      "</page></sheet></sheets><attributes>%5</attributes></product>")
                           .arg(type, marketing, price, page, attributes, group));
}

// Turns keys into QStrings so that a list of kinds can be compared by its text. Two lists of const
// char* would be compared by address.
QStringList kindTexts(const QList<const char*>& kinds)
{
    QStringList texts;
    for (const char* kind : kinds)
        texts << QString::fromLatin1(kind);
    return texts;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A data slot belongs to its test by name alone: rename one without the other and the test
// runs without its table, so that its QFETCH calls fail. Apart from the settings made in
// initTestCase, the tests share no state.
class tst_Catalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void typeTexts_data();
    void typeTexts();
    void productAttributesAndDefaults();
    void missingMarketingTypeIsBooks();
    void localisedTexts_data();
    void localisedTexts();
    void scalePriceFilter_data();
    void scalePriceFilter();
    void sheetGeometry();
    void productWithoutCoverOrPageCounts();
    void attributeTableKeepsCatalogueOrderAndLastElement();
    void defaultValues_data();
    void defaultValues();
    void orderQuantity_data();
    void orderQuantity();

    void kindAndKeyMapping();
    void equality_data();
    void equality();
    void valuesTravelInVariants();
    void colors_data();
    void colors();
    void sizes_data();
    void sizes();
    void fonts_data();
    void fonts();
    void textures();
    void predicates_data();
    void predicates();
    void madeValues();
    void surcharges();

    void priceUpdateReading();
    void mergeTakesOverPricesAndSurcharges();
    void mergeWithoutStepPriceStillMergesTheRest();
    void rejectedScalePriceKeepsTheOldList();
    void rejectedBasePriceKeepsTheOldPrice();
    void invalidUpdateChangesNothing();

    void pricesForPageCountAndQuantity_data();
    void pricesForPageCountAndQuantity();
    void priceTermsAreLogged();
    void perPageSurchargesAndBilledPageCounts_data();
    void perPageSurchargesAndBilledPageCounts();

    void cartKinds_data();
    void cartKinds();
    void staticJsonValues_data();
    void staticJsonValues();
    void printFileNames_data();
    void printFileNames();
    void visibleAttributeKinds_data();
    void visibleAttributeKinds();
    void attributeKindNames();
    void attributeValueTexts_data();
    void attributeValueTexts();
    void preferedFontPointSizes_data();
    void preferedFontPointSizes();
    void kindPredicates_data();
    void kindPredicates();

    void groupSortNumbersAndKeys_data();
    void groupSortNumbersAndKeys();
    void groupPredicates();
    void groupDetailViewFollowsItsImageFolder();
    void marketingSortNumbers_data();
    void marketingSortNumbers();
};

void tst_Catalogue::initTestCase()
{
    // Qt derives its default settings and data locations from these two names, so they are set
    // before the first call into UserDefault.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    // Decided once per process: these tests read texts in French.
    UserDefault::setUserLanguage(QStringLiteral("fr"));
    // Makes a wrong language fail here, once, and not in every test that expects French texts.
    // When initTestCase fails, Qt Test skips the remaining test functions.
    QCOMPARE(LocalisationUtilities::lanId(), QStringLiteral("fr"));
    UserDefault::setCurrentCurrencyId(kEur);
}

// ---- Products ----

void tst_Catalogue::typeTexts_data()
{
    // The numbers are the raw values of the type enumeration, so renumbering it fails here. 0 is
    // the answer for a text that matches no type. The match ignores case but wants the whole text:
    // "PHOTOCARD" gives 17, "photocards" gives 0, and " book " gives 0 because blanks are not
    // trimmed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("catalogue spelling") << "photoCard" << 17;
    QTest::newRow("upper case") << "PHOTOCARD" << 17;
    QTest::newRow("one letter more") << "photocards" << 0;
    QTest::newRow("folded card") << "cardFolded" << 9;
    QTest::newRow("with hyphen") << "photoprint-wood" << 24;
    QTest::newRow("with underscore") << "cube_flat" << 28;
    QTest::newRow("first") << "book" << 1;
    QTest::newRow("last") << "stylecalendar" << 32;
    // The text ends in "calendar", which is a type of its own as well. A match on part of the text
    // could pick that one; the whole text has to decide.
    QTest::newRow("advent is its own type") << "adventcalendar" << 31;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blank around") << " book " << 0;
}

// Asks twice, once through the type attribute of a parsed product and once through the mapping
// function itself, so a difference between reading and mapping shows up. The casts to int make a
// failure print the number.
void tst_Catalogue::typeTexts()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    const auto product = productFrom(productXml(QString(), text));
    QCOMPARE(int(product->productType()), type);
    QCOMPARE(int(product->productTypeForString(text)), type);
}

void tst_Catalogue::productAttributesAndDefaults()
{
    // The marketing type is present but empty here, which ends up as "books" just like a missing
    // one. The four switches use four spellings, "true", "FALSE", "1" and "0", to cover words in
    // either case as well as digits.
    const auto product = productFrom(QStringLiteral(
        "<product id=\"book_x\" type=\"flatbook\" productgroup=\"flatbook\" sort=\"12.5\" marketingType=\"\">"
        "<price><baseprice>10@EUR;11@CHF</baseprice><taxValue>7@EUR;8@CHF</taxValue></price>"
        "<minImageResolution>150.5</minImageResolution><useTemplate>true</useTemplate>"
        "<useAutoFill>FALSE</useAutoFill><keepSheetOrder>1</keepSheetOrder><productDisabled>0</productDisabled>"
        "<themePackKey>tp</themePackKey><externProductCode>X-1</externProductCode></product>"));
    QCOMPARE(product->productId(), QStringLiteral("book_x"));
    QCOMPARE(product->group(), QStringLiteral("flatbook"));
    QCOMPARE(product->marketingType(), QStringLiteral("books"));
    QCOMPARE(product->sortNumber(), 12.5);
    QCOMPARE(product->basePrice().value(), 10.0);
    QCOMPARE(product->taxValue().value(), 7.0);
    QCOMPARE(product->minImageResolution(), 150.5);
    QVERIFY(product->useTemplate());
    QVERIFY(!product->useAutoFill());
    QVERIFY(product->keepSheetOrder());
    QVERIFY(!product->productDisabled());
    QCOMPARE(product->themePackKey(), QStringLiteral("tp"));
    QCOMPARE(product->externProductCode(), QStringLiteral("X-1"));
    QVERIFY(product->hasSeparateCoverFile());
    // group() answers the key text from the XML, while productGroup() is a pointer to a group
    // object. Parsing alone does not set that pointer, so callers must expect null.
    QCOMPARE(product->productGroup(), nullptr);
    // The properties read what the getters answer.
    QCOMPARE(product->property("productId").toString(), QStringLiteral("book_x"));
    QCOMPARE(product->property("productType").toInt(), int(Product::FlatBook));
    QCOMPARE(product->property("sortNumber").toDouble(), 12.5);

    const auto card = productFrom(productXml(QString(), QStringLiteral("photocard")));
    QVERIFY(!card->hasSeparateCoverFile());
    // Without a price element the price is invalid, which is a different state from a valid price
    // of 0. The size below likewise stays at (-1, -1), the value of a default QSizeF, and not at
    // (0, 0).
    QVERIFY(!card->basePrice().isValid());
    QCOMPARE(card->pageSize(), QSizeF(-1, -1));

    // Another root element leaves every default.
    const auto other = productFrom(QStringLiteral("<products id=\"p1\" type=\"book\"/>"));
    // The tag name decides whether anything is read, so id and type are ignored although they are
    // there. The marketing type stays empty too: the fallback to "books" belongs to reading a
    // product element and is no default of the class.
    QCOMPARE(other->productId(), QString());
    QCOMPARE(int(other->productType()), 0);
    QCOMPARE(other->marketingType(), QString());
}

void tst_Catalogue::missingMarketingTypeIsBooks()
{
    // Must come before the product is built, because the message is logged during construction.
    // The text has to match exactly, and Qt Test fails the test if the message does not arrive, so
    // this line checks the logging as well as silencing it.
    QTest::ignoreMessage(QtDebugMsg,
                         "Product XML-Attribute is missing: <product marketingType=\"?\" /> in file: book_file");
    const auto product = productFrom(
        QStringLiteral("<product id=\"p\" type=\"book\" productgroup=\"g\" sort=\"1\"/>"), QStringLiteral("book_file"));
    QCOMPARE(product->marketingType(), QStringLiteral("books"));
}

void tst_Catalogue::localisedTexts_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("expected");
    // The interface language of this process is "fr".
    QTest::newRow("own language") << "<en>E</en><de>D</de><fr>F</fr>" << "F";
    // English stands in when there is no text in the interface language. Other languages do not:
    // with German alone, as in the last row, the result is empty.
    QTest::newRow("own language missing") << "<en>E</en><de>D</de>" << "E";
    // Two entries for the own language are ambiguous, and neither F1 nor F2 is taken; the English
    // text is used as if there were no French one.
    QTest::newRow("own language twice") << "<en>E</en><fr>F1</fr><fr>F2</fr>" << "E";
    // The entry is found below another element too, so the search covers descendants and not just
    // direct children.
    QTest::newRow("own language nested once") << "<en>E</en><x><fr>F</fr></x>" << "F";
    QTest::newRow("neither") << "<de>D</de>" << "";
}

void tst_Catalogue::localisedTexts()
{
    QFETCH(QString, children);
    QFETCH(QString, expected);
    // The same children go into the title and the description, which must follow the same language
    // rule.
    const auto product = productFrom(productXml(QStringLiteral("<title>%1</title><description>%1</description>").arg(children)));
    QCOMPARE(product->title(), expected);
    QCOMPARE(product->description(), expected);
}

void tst_Catalogue::scalePriceFilter_data()
{
    // "kept" says whether the entry reaches the product's list; the bounds count only then. A
    // negative bound or an empty price text drops the entry, while a bound that is missing or no
    // number reads as 0 and keeps it: from="x" to="9" becomes 0 to 9.
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("range") << "<scaleprice from=\"2\" to=\"9\">5@EUR;6@CHF</scaleprice>" << true << 2 << 9;
    QTest::newRow("from below 0") << "<scaleprice from=\"-1\" to=\"9\">5@EUR;6@CHF</scaleprice>" << false << 0 << 0;
    QTest::newRow("to below 0") << "<scaleprice from=\"1\" to=\"-9\">5@EUR;6@CHF</scaleprice>" << false << 0 << 0;
    QTest::newRow("empty text") << "<scaleprice from=\"1\" to=\"9\"></scaleprice>" << false << 0 << 0;
    QTest::newRow("from no number") << "<scaleprice from=\"x\" to=\"9\">5@EUR;6@CHF</scaleprice>" << true << 0 << 9;
    QTest::newRow("bounds missing") << "<scaleprice>5@EUR;6@CHF</scaleprice>" << true << 0 << 0;
}

void tst_Catalogue::scalePriceFilter()
{
    QFETCH(QString, scale);
    QFETCH(bool, kept);
    QFETCH(int, from);
    QFETCH(int, to);
    // The entry sits inside an extra scales element here, whereas the merge tests put scaleprice
    // directly under price. Both places have to be read.
    const auto product = productFrom(productXml(
        QStringLiteral("<price><baseprice>10@EUR;11@CHF</baseprice><scales>%1</scales></price>").arg(scale)));
    const QList<ScalePrice> scales = product->scalePrices();
    QCOMPARE(scales.size(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(scales.first().from, from);
        QCOMPARE(scales.first().to, to);
        QCOMPARE(scales.first().price.value(), 5.0);
    }
    // A dropped scale price must leave the rest of the price block alone, so the base price is
    // checked for every row.
    QCOMPARE(product->basePrice().value(), 10.0);
}

void tst_Catalogue::sheetGeometry()
{
    // Width and height differ in every box, and the cover has a top of 15 and a left of 14, so
    // swapped fields cannot go unnoticed. The page grid gives just a top and a column count that
    // is no number, to show which defaults survive.
    const auto product = productFrom(productXml(QStringLiteral(
        "<sheets>"
        "<sheet type=\"cover\"><dimensions><width>450</width><height>327</height>"
        "<cropbox><top>15</top><left>14</left><width>420</width><height>297</height></cropbox></dimensions>"
        "<magneticGrid><top>1</top><left>2</left><bottom>3</bottom><right>4</right><gap>5.5</gap>"
        "<rows>3</rows><cols>2</cols></magneticGrid><cover><basespinewidth>6.5</basespinewidth></cover>"
        "<shapeId>c-shape</shapeId></sheet>"
        "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
        "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height></cropbox></dimensions>"
        "<magneticGrid><top>10</top><cols>x</cols></magneticGrid>"
        "<page><default>26</default><min>24</min><max>130</max><step>2</step>"
        "<stepprice>1@EUR;1.2@CHF</stepprice></page><shapeId>p-shape</shapeId></sheet>"
        "</sheets>")));
    QCOMPARE(product->coverSize(), QSizeF(450, 327));
    // The XML lists top before left, while QRectF takes x first: left 14 and top 15 become (14,
    // 15).
    QCOMPARE(product->coverCropBox(), QRectF(14, 15, 420, 297));
    QCOMPARE(product->baseSpineWidth(), 6.5);
    QCOMPARE(product->pageSize(), QSizeF(216, 303));
    QCOMPARE(product->pageCropBox(), QRectF(3, 3, 210, 297));
    // A double page is one full sheet plus one more trimmed page width: 216 + 210 = 426, with the
    // height unchanged. The outer margins of 3 remain and nothing is added at the fold, so the
    // crop box below is twice the trimmed width, 420, starting at (3, 3).
    QCOMPARE(product->doublePageSheetSize(), QSizeF(426, 303));
    QCOMPARE(product->doublePageSheetCropBox(), QRectF(3, 3, 420, 297));

    MagneticGridDefinition cover;
    cover.top = 1;
    cover.left = 2;
    cover.bottom = 3;
    cover.right = 4;
    cover.gap = 5.5;
    cover.rows = 3;
    cover.columns = 2;
    QCOMPARE(product->coverMagneticGridDefinition(), cover);
    // Everything but the top stays as a new definition has it, including the columns, since "x" is
    // no number and must not turn into a column count.
    MagneticGridDefinition page;
    page.top = 10;
    QCOMPARE(product->pageMagneticGridDefinition(), page);
    QCOMPARE(product->pageMagneticGridDefinition().color, QColor(QStringLiteral("#919191")));

    QCOMPARE(product->pageCountDefault(), 26);
    QCOMPARE(product->pageCountMin(), 24);
    QCOMPARE(product->pageCountMax(), 130);
    QCOMPARE(product->pageCountStep(), 2);
    QCOMPARE(product->stepPrice().value(), 1.0);
    QCOMPARE(product->coverShapeId(), QStringLiteral("c-shape"));
    QCOMPARE(product->pageShapeId(), QStringLiteral("p-shape"));
}

void tst_Catalogue::productWithoutCoverOrPageCounts()
{
    const auto product = productFrom(productXml(QStringLiteral(
        "<sheets><sheet type=\"page\"><dimensions><width>100</width></dimensions></sheet>"
        "<sheet type=\"cover\"><magneticGrid><top>1</top></magneticGrid></sheet></sheets>")));
    // A cover sheet without dimensions keeps the size; one without a cover child has no spine.
    QCOMPARE(product->coverSize(), QSizeF(-1, -1));
    QCOMPARE(product->coverCropBox(), QRectF());
    QCOMPARE(product->baseSpineWidth(), 0.0);
    // The dimensions element exists but has no height, so the height reads as 0. Compare the cover
    // above, where the whole element is missing and both numbers stay at -1.
    QCOMPARE(product->pageSize(), QSizeF(100, 0));
    QCOMPARE(product->pageCropBox(), QRectF());
    QCOMPARE(product->pageCountDefault(), 0);
    QCOMPARE(product->pageCountMin(), 0);
    QCOMPARE(product->pageCountMax(), 0);
    QCOMPARE(product->pageCountStep(), 0);
    // A missing step price is invalid and not 0, so code that needs to tell "free" from "not
    // given" has to ask isValid().
    QVERIFY(!product->stepPrice().isValid());

    const auto bare = productFrom(productXml(QString()));
    QCOMPARE(bare->coverSize(), QSizeF(-1, -1));
    QCOMPARE(bare->baseSpineWidth(), 0.0);
    QVERIFY(bare->coverMagneticGridDefinition().isEmpty());
}

void tst_Catalogue::attributeTableKeepsCatalogueOrderAndLastElement()
{
    // Both messages must be announced before the product is built. An unknown kind and an unknown
    // key are logged and skipped, and the reading goes on with what follows them.
    QTest::ignoreMessage(QtDebugMsg, "attribute from XML could not be mapped: unknownKind");
    QTest::ignoreMessage(QtDebugMsg, "attributeValueKey from XML could not be mapped: strange");
    // Two attributes containers: the last one counts and the first is dropped with its gift box,
    // not merged. The spellings ORIENTATION and PaperWidth check that kinds and keys are matched
    // without regard to case.
    const auto product = productFrom(productXml(QStringLiteral(
        "<attributes><giftBox id=\"g\"/></attributes>"
        "<attributes><ORIENTATION id=\"portrait\" default=\"1\"/><coating id=\"c1\" strange=\"s\"/>"
        "<unknownKind id=\"u\"/><orientation id=\"landscape\"/>"
        "<contentPaper id=\"matte\" PaperWidth=\"0.12\" maxBoxCount=\"2\"/></attributes>")));
    // The kinds come in the order in which they first appear. The second orientation comes after
    // the coating in the XML but joins the first one's list, so it does not move its kind.
    const QList<const char*> expected = {AttributeName::Orientation, AttributeName::Coating,
                                         AttributeName::ContentPaper};
    QCOMPARE(product->attributeNames(), expected);
    QVERIFY(product->attributeValues(AttributeName::GiftBox).isEmpty());

    const QList<AttributeValue> orientations = product->attributeValues(AttributeName::Orientation);
    QCOMPARE(orientations.size(), 2);
    QCOMPARE(orientations.at(0).text(AttributeValue::kIdKey), QStringLiteral("portrait"));
    QCOMPARE(orientations.at(1).text(AttributeValue::kIdKey), QStringLiteral("landscape"));
    QCOMPARE(orientations.at(1).kind(), AttributeName::Orientation);

    const AttributeValue coating = product->attributeValues(AttributeName::Coating).first();
    // The id is the one field left, because the key "strange" has no mapping and is not stored
    // under its raw name.
    QCOMPARE(coating.count(), 1);
    const AttributeValue paper = product->attributeValues(AttributeName::ContentPaper).first();
    QCOMPARE(paper.text(AttributeValue::kPaperWidthKey), QStringLiteral("0.12"));
    QCOMPARE(paper.text(AttributeValue::kMaxBoxCountKey), QStringLiteral("2"));

    AttributeValue found;
    // The answer comes in two parts: the return value says whether there was a match, and the
    // value itself is written through the pointer.
    QVERIFY(product->attributeValueById(AttributeName::Orientation, QStringLiteral("landscape"), &found));
    QCOMPARE(found.text(AttributeValue::kIdKey), QStringLiteral("landscape"));
    // Starts with known content to show that a miss does not write to the target. Ids are compared
    // with their case, so "Landscape" misses "landscape"; the last call misses because the product
    // offers no barcode at all.
    AttributeValue untouched = makeValue(AttributeName::Size, {{AttributeValue::kIdKey, QStringLiteral("keep")}});
    QVERIFY(!product->attributeValueById(AttributeName::Orientation, QStringLiteral("Landscape"), &untouched));
    QCOMPARE(untouched.text(AttributeValue::kIdKey), QStringLiteral("keep"));
    QVERIFY(!product->attributeValueById(AttributeName::Barcode, QStringLiteral("landscape"), &untouched));
}

void tst_Catalogue::defaultValues_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("expectedId");
    QTest::newRow("none offered") << "" << "";
    QTest::newRow("first without flags") << "<binding id=\"a\"/><binding id=\"b\"/>" << "a";
    QTest::newRow("later default") << "<binding id=\"a\"/><binding id=\"b\" default=\"1\"/>" << "b";
    QTest::newRow("later default false") << "<binding id=\"a\"/><binding id=\"b\" default=\"false\"/>" << "a";
    QTest::newRow("first of two defaults") << "<binding id=\"a\"/><binding id=\"b\" default=\"1\"/>"
                                              "<binding id=\"c\" default=\"1\"/>"
                                           << "b";
    QTest::newRow("lone checkbox not checked")
        << "<binding id=\"a\" ischeckboxattribute=\"1\" checked=\"0\"/>" << "not-checked";
    QTest::newRow("lone checkbox checked") << "<binding id=\"a\" ischeckboxattribute=\"1\" checked=\"1\"/>" << "a";
    QTest::newRow("later checkbox decides before a default")
        << "<binding id=\"a\"/><binding id=\"b\" ischeckboxattribute=\"1\"/><binding id=\"c\" default=\"1\"/>"
        << "not-checked";
}

void tst_Catalogue::defaultValues()
{
    QFETCH(QString, values);
    QFETCH(QString, expectedId);
    const auto product = productFrom(productXml(QStringLiteral("<attributes>%1</attributes>").arg(values)));
    const AttributeValue value = product->defaultAttributeValue(AttributeName::Binding);
    // The kind is set even when the product offers no binding. Such a value is empty and has no
    // id, but can still be asked what it is about.
    QCOMPARE(value.kind(), AttributeName::Binding);
    QCOMPARE(value.text(AttributeValue::kIdKey), expectedId);
    if (expectedId == QLatin1String("not-checked"))
        QVERIFY(value.flag(AttributeValue::kIsCheckBoxAttributeKey));
    if (expectedId.isEmpty())
        QVERIFY(value.isEmpty());
}

void tst_Catalogue::orderQuantity_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("max");
    // Minimum 1, step 1 and maximum -1 are what holds when the catalogue gives no usable limits.
    QTest::newRow("none offered") << "" << 1 << 1 << -1;
    QTest::newRow("all three") << "<orderQuantity id=\"q\" min=\"5\" step=\"5\" max=\"50\"/>" << 5 << 5 << 50;
    // The three numbers are taken together or not at all. With the step missing, the given 5 and
    // 50 are ignored too and the result is 1, 1, -1.
    QTest::newRow("step missing") << "<orderQuantity id=\"q\" min=\"5\" max=\"50\"/>" << 1 << 1 << -1;
    // All three keys are present, so the entry counts, and texts that are no numbers read as 0.
    // Code that divides by the step or counts up with it has to be ready for 0.
    QTest::newRow("no numbers") << "<orderQuantity id=\"q\" min=\"a\" step=\"\" max=\"50\"/>" << 0 << 0 << 50;
    // The limits come from the default value of the kind, not from the first one: r is flagged, so
    // 2, 2 and 8 win over 1, 1 and 9.
    QTest::newRow("the default value counts")
        << "<orderQuantity id=\"q\" min=\"1\" step=\"1\" max=\"9\"/>"
           "<orderQuantity id=\"r\" min=\"2\" step=\"2\" max=\"8\" default=\"1\"/>"
        << 2 << 2 << 8;
}

void tst_Catalogue::orderQuantity()
{
    QFETCH(QString, values);
    QFETCH(int, min);
    QFETCH(int, step);
    QFETCH(int, max);
    const auto product = productFrom(productXml(QStringLiteral("<attributes>%1</attributes>").arg(values)));
    QCOMPARE(product->orderQuantity().min, min);
    QCOMPARE(product->orderQuantity().step, step);
    QCOMPARE(product->orderQuantity().max, max);
}

// ---- Attribute kinds and values ----

void tst_Catalogue::kindAndKeyMapping()
{
    // Names from the catalogue become the program's own key constants. The two spellings need not
    // agree: "backside" stands for CanvasBackSide, and further down "pointSize" stands for
    // kPointSizesKey.
    QCOMPARE(AttributeName::attributeNameFromString(QStringLiteral("FrameThickness")), AttributeName::FrameThickness);
    QCOMPARE(AttributeName::attributeNameFromString(QStringLiteral("FRAMETHICKNESS")), AttributeName::FrameThickness);
    QCOMPARE(AttributeName::attributeNameFromString(QStringLiteral("backside")), AttributeName::CanvasBackSide);
    QCOMPARE(AttributeName::attributeNameFromString(QStringLiteral("ebook")), AttributeName::eBook);
    // An unknown name is logged and gives a null pointer, so callers must test the result before
    // using it as a key. "frame" is the beginning of a known name and "ids" is a known one with a
    // letter added; neither is enough.
    QTest::ignoreMessage(QtDebugMsg, "attribute from XML could not be mapped: frame");
    QCOMPARE(AttributeName::attributeNameFromString(QStringLiteral("frame")), nullptr);

    QCOMPARE(AttributeValue::valueKeyFromString(QStringLiteral("fontFamily")), AttributeValue::kFontFamilyKey);
    QCOMPARE(AttributeValue::valueKeyFromString(QStringLiteral("pointSize")), AttributeValue::kPointSizesKey);
    QCOMPARE(AttributeValue::valueKeyFromString(QStringLiteral("MAXBOXCOUNT")), AttributeValue::kMaxBoxCountKey);
    QTest::ignoreMessage(QtDebugMsg, "attributeValueKey from XML could not be mapped: ids");
    QCOMPARE(AttributeValue::valueKeyFromString(QStringLiteral("ids")), nullptr);
}

void tst_Catalogue::equality_data()
{
    // Kind and id together make two values equal; other fields are not looked at, and ids are
    // compared with their case. Two values of one kind that both lack an id count as equal too, so
    // an id is needed to tell them apart.
    QTest::addColumn<AttributeValue>("a");
    QTest::addColumn<AttributeValue>("b");
    QTest::addColumn<bool>("equal");
    const char* id = AttributeValue::kIdKey;
    QTest::newRow("same kind and id, other fields")
        << makeValue(AttributeName::Coating, {{id, "gloss"}, {AttributeValue::kTextureKey, "t"}})
        << makeValue(AttributeName::Coating, {{id, "gloss"}}) << true;
    QTest::newRow("same id, other kind") << makeValue(AttributeName::Coating, {{id, "x"}})
                                         << makeValue(AttributeName::Endleaf, {{id, "x"}}) << false;
    QTest::newRow("ids differ in case") << makeValue(AttributeName::Coating, {{id, "Gloss"}})
                                        << makeValue(AttributeName::Coating, {{id, "gloss"}}) << false;
    QTest::newRow("no ids, same kind") << makeValue(AttributeName::Coating, {}) << makeValue(AttributeName::Coating, {})
                                       << true;
    QTest::newRow("empty values") << AttributeValue() << AttributeValue() << true;
}

void tst_Catalogue::equality()
{
    QFETCH(AttributeValue, a);
    QFETCH(AttributeValue, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    // Variants compare through the same rule.
    QCOMPARE(QVariant::fromValue(a) == QVariant::fromValue(b), equal);
}

void tst_Catalogue::valuesTravelInVariants()
{
    // Looking the type up by its name works only if it is registered with Qt's type system. The
    // same number from qMetaTypeId shows that name and C++ type lead to one registration.
    const int id = QMetaType::fromName("AttributeValue").id();
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<AttributeValue>());
    const AttributeValue value = makeValue(AttributeName::Coating, {{AttributeValue::kIdKey, "gloss"}});
    const QVariant variant = QVariant::fromValue(value);
    QCOMPARE(variant.value<AttributeValue>().kind(), AttributeName::Coating);

    QString text;
    // The unnamed QDebug object is destroyed at the end of this statement, which completes the
    // text before the checks read it.
    QDebug(&text) << value;
    QVERIFY2(text.startsWith(QLatin1String("QHash")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("gloss")), qPrintable(text));
}

void tst_Catalogue::colors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    // The hash sign is optional and letters may be in either case. With eight digits the first
    // pair is the opacity: "80FF0000" has 0x80 = 128 for alpha and then 255, 0, 0. Text that
    // cannot be read gives white, as does a value without a colour, which the test checks
    // separately.
    QTest::newRow("with hash") << "#FF0000" << QColor(255, 0, 0);
    QTest::newRow("alpha first") << "80FF0000" << QColor(255, 0, 0, 128);
    QTest::newRow("three digits") << "#FFF" << QColor(Qt::white);
    QTest::newRow("no hexadecimal") << "#GG0000" << QColor(Qt::white);
    QTest::newRow("lower case") << "#00ff7f" << QColor(0, 255, 127);
    QTest::newRow("empty") << "" << QColor(Qt::white);
}

void tst_Catalogue::colors()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    const AttributeValue value = makeValue(AttributeName::EmbossingColor, {{AttributeValue::kColorKey, text}});
    QCOMPARE(value.color(), color);
    QCOMPARE(value.color().alpha(), color.alpha());
    QCOMPARE(AttributeValue(AttributeName::EmbossingColor).color(), QColor(Qt::white));
}

void tst_Catalogue::sizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("size");
    // The parts are read as whole numbers: "150.5" is not one and becomes 0, it is not rounded. A
    // missing second part is 0 as well, and a third is ignored.
    QTest::newRow("two ints") << "150;100" << QSizeF(150, 100);
    QTest::newRow("width no int") << "150.5;100" << QSizeF(0, 100);
    QTest::newRow("one part") << "150" << QSizeF(150, 0);
    QTest::newRow("empty") << "" << QSizeF(0, 0);
    QTest::newRow("three parts") << "1;2;3" << QSizeF(1, 2);
}

void tst_Catalogue::sizes()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, size);
    QCOMPARE(makeValue(AttributeName::Size, {{AttributeValue::kSizeKey, text}}).size(), size);
    // No size text at all gives (-1, -1), whereas an empty text gives (0, 0). The two cases can be
    // told apart by QSizeF::isValid().
    QCOMPARE(AttributeValue(AttributeName::Size).size(), QSizeF(-1, -1));
}

void tst_Catalogue::fonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("pointSize");
    QTest::addColumn<QString>("expectedFamily");
    QTest::addColumn<int>("expectedPointSize");
    // Two families are replaced by other fonts. The name is trimmed and compared without regard to
    // case to find them; a family that is not replaced keeps the spelling it was given.
    QTest::newRow("times with blanks") << " Times " << "24" << "DiethelmARA" << 24;
    QTest::newRow("arial in capitals") << "ARIAL" << "18" << "Normal Grotesk FSL" << 18;
    QTest::newRow("other family as written") << "Some Serif" << "12" << "Some Serif" << 12;
}

void tst_Catalogue::fonts()
{
    QFETCH(QString, family);
    QFETCH(QString, pointSize);
    QFETCH(QString, expectedFamily);
    QFETCH(int, expectedPointSize);
    const QFont font = makeValue(AttributeName::EmbossingFont, {{AttributeValue::kFontFamilyKey, family},
                                                                {AttributeValue::kPointSizesKey, pointSize}})
                           .font();
    // family() answers the name the font was asked for, not the one a system would pick for it, so
    // the check does not depend on the fonts installed.
    QCOMPARE(font.family(), expectedFamily);
    QCOMPARE(font.pointSize(), expectedPointSize);
    QVERIFY(!font.italic());
    QCOMPARE(font.weight(), QFont::Normal);
}

void tst_Catalogue::textures()
{
    // A fresh name for each run keeps the picture from clashing with real files in the folder or
    // with leftovers of an earlier run.
    const QString id = QStringLiteral("test-") + createGuid(false);
    const QString resource = ApplicationDirectories::resourceDirectory() + QStringLiteral("materialCovers/%1.jpg").arg(id);
    QVERIFY(QDir().mkpath(QFileInfo(resource).absolutePath()));
    QVERIFY(writeBytes(resource, "jpg"));
    // A failed QCOMPARE returns from the function at once. The guard still runs then, so no test
    // picture stays behind in the resource folder.
    const auto removeResource = qScopeGuard([&resource] { QFile::remove(resource); });

    const char* texture = AttributeValue::kTextureKey;
    const char* idKey = AttributeValue::kIdKey;
    const QString update = ApplicationDefault::productUpdateDirectory(false);
    // The picture of a cover material is named by its id, not by its texture text.
    QCOMPARE(makeValue(AttributeName::CoverMaterial, {{idKey, id}, {texture, "other"}}).texture(), resource);
    // With no such picture in the resource folder, the answer is a path in the update folder, and
    // it is given without the file being there. Callers have to be ready for a path that does not
    // open.
    QCOMPARE(makeValue(AttributeName::CoverMaterial, {{idKey, "absent"}, {texture, "t"}}).texture(),
             update + QStringLiteral("materialCovers/absent.jpg"));
    // A cover material needs both texts: without a texture there is no picture even though a file
    // with this id exists, and without an id there is nothing to name the file by.
    QCOMPARE(makeValue(AttributeName::CoverMaterial, {{idKey, id}}).texture(), QString());
    QCOMPARE(makeValue(AttributeName::CoverMaterial, {{texture, "t"}}).texture(), QString());
    // Here the texture text names the file and the id plays no part: "tea" becomes "tea_open.png".
    QCOMPARE(makeValue(AttributeName::AdventCalendarStyle, {{idKey, "a"}, {texture, "tea"}}).texture(),
             update + QStringLiteral("adventCalendarStyles/tea_open.png"));

    // Names from a download that would leave the folder give no picture.
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QString()}) {
        // The bad name goes wherever the file name is taken from, which is the id for a cover
        // material and the texture for a calendar style. Both kinds of slash and the empty name
        // are covered.
        QCOMPARE(makeValue(AttributeName::CoverMaterial, {{idKey, name}, {texture, "t"}}).texture(), QString());
        QCOMPARE(makeValue(AttributeName::AdventCalendarStyle, {{texture, name}}).texture(), QString());
    }
}

void tst_Catalogue::predicates_data()
{
    // Five answers are checked for every value, so a row also shows that a value meant for one
    // question does not answer yes to another.
    QTest::addColumn<AttributeValue>("value");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("noBarcode");
    QTest::addColumn<bool>("backSide");
    QTest::addColumn<bool>("enhancement");
    QTest::addColumn<bool>("thread");
    const char* id = AttributeValue::kIdKey;
    const char* def = AttributeValue::kDefaultKey;
    // An orientation counts as switched when it is not flagged as the default; the id "portrait"
    // or "landscape" does not matter. Values of other kinds are not switched, whatever their
    // flags.
    QTest::newRow("default orientation") << makeValue(AttributeName::Orientation, {{id, "portrait"}, {def, "1"}})
                                         << false << false << false << false << false;
    QTest::newRow("other orientation") << makeValue(AttributeName::Orientation, {{id, "landscape"}}) << true << false
                                       << false << false << false;
    QTest::newRow("not an orientation") << makeValue(AttributeName::Coating, {{id, "x"}}) << false << false << false
                                        << false << false;
    QTest::newRow("no barcode") << makeValue(AttributeName::Barcode, {{id, "no-barcode"}}) << false << true << false
                                << false << false;
    // The barcode question looks at the id alone, so even a size with this id answers yes. The
    // thread and enhancement rows pair the id with its own kind, and the row before the last shows
    // that enhancement needs both.
    QTest::newRow("no card barcode, any kind") << makeValue(AttributeName::Size, {{id, "no-card-barcode"}}) << false
                                               << true << false << false << false;
    QTest::newRow("no cube barcode") << makeValue(AttributeName::Barcode, {{id, "no-cube-barcode"}}) << false << true
                                     << false << false << false;
    QTest::newRow("barcode upper case") << makeValue(AttributeName::Barcode, {{id, "NO-BARCODE"}}) << false << false
                                        << false << false << false;
    // Of the ids tried here just the exact "normal" means a back side. "none", "Normal" and a
    // missing id all mean that there is none.
    QTest::newRow("back side normal") << makeValue(AttributeName::CanvasBackSide, {{id, "normal"}}) << false << false
                                      << true << false << false;
    QTest::newRow("back side none") << makeValue(AttributeName::CanvasBackSide, {{id, "none"}}) << false << false
                                    << false << false << false;
    QTest::newRow("back side without id") << makeValue(AttributeName::CanvasBackSide, {}) << false << false << false
                                          << false << false;
    QTest::newRow("back side Normal") << makeValue(AttributeName::CanvasBackSide, {{id, "Normal"}}) << false << false
                                      << false << false << false;
    QTest::newRow("enhancement on")
        << makeValue(AttributeName::ServerImageEnhancement, {{id, "serverImageEnhancement-true"}}) << false << false
        << false << true << false;
    QTest::newRow("enhancement id on another kind")
        << makeValue(AttributeName::Binding, {{id, "serverImageEnhancement-true"}}) << false << false << false << false
        << false;
    QTest::newRow("thread binding") << makeValue(AttributeName::Binding, {{id, "thread"}}) << false << false << false
                                    << false << true;
}

void tst_Catalogue::predicates()
{
    QFETCH(AttributeValue, value);
    QFETCH(bool, switched);
    QFETCH(bool, noBarcode);
    QFETCH(bool, backSide);
    QFETCH(bool, enhancement);
    QFETCH(bool, thread);
    QCOMPARE(value.isOrientationSwitched(), switched);
    QCOMPARE(value.isNoBarcodeId(), noBarcode);
    QCOMPARE(value.hasBackSide(), backSide);
    QCOMPARE(value.isServerImageEnhancementEnabled(), enhancement);
    QCOMPARE(value.isThreadBinding(), thread);
}

void tst_Catalogue::madeValues()
{
    const AttributeValue dummy = AttributeValue::createCheckboxNotCheckedDummy(AttributeName::GiftBox);
    QCOMPARE(dummy.kind(), AttributeName::GiftBox);
    QCOMPARE(dummy.text(AttributeValue::kIdKey), QStringLiteral("not-checked"));
    QCOMPARE(dummy.text(AttributeValue::kIsCheckBoxAttributeKey), QStringLiteral("1"));

    // The style is found without regard to case, and the id is stored in the catalogue's own
    // spelling. Later comparisons of ids do heed the case, so the spelling has to be settled here.
    const AttributeValue strip = AttributeValue::createPhotoStripStyleAttribute(QStringLiteral("photostripstylevintage"));
    QCOMPARE(strip.kind(), AttributeName::PhotoStripStyle);
    QCOMPARE(strip.text(AttributeValue::kIdKey), QStringLiteral("photoStripStyleVintage"));
    const AttributeValue print = AttributeValue::createPhotoPrintStyleAttribute(QStringLiteral("PHOTOPRINTSTYLEPOLAROID"));
    QCOMPARE(print.kind(), AttributeName::PhotoPrintStyle);
    QCOMPARE(print.text(AttributeValue::kIdKey), QStringLiteral("photoPrintStylePolaroid"));
    // The style text goes through the same key mapping as field names, hence the wording of this
    // message. The value is still made, but has no id.
    QTest::ignoreMessage(QtDebugMsg, "attributeValueKey from XML could not be mapped: sepia");
    QCOMPARE(AttributeValue::createPhotoPrintStyleAttribute(QStringLiteral("sepia")).text(AttributeValue::kIdKey),
             QString());

    QCOMPARE(makeValue(AttributeName::CoverMaterial, {{AttributeValue::kEmbossingColorsKey, "gold;silver"}})
                 .embossingColors(),
             QStringList({QStringLiteral("gold"), QStringLiteral("silver")}));
    // Splitting an empty text gives one empty entry and not an empty list, so a loop over the
    // colours runs once with an empty name when the value has none.
    QCOMPARE(AttributeValue(AttributeName::CoverMaterial).embossingColors(), QStringList({QString()}));
}

void tst_Catalogue::surcharges()
{
    // The second amount leaves out the Swiss francs on purpose. Such a price is rejected as a
    // whole; its euro part is not used either.
    const AttributeValue value = makeValue(AttributeName::ContentPaper,
                                           {{AttributeValue::kPriceAddPerPageKey, "0.10@EUR;0.12@CHF"},
                                            {AttributeValue::kPriceAddPerBoxKey, "5@EUR"}});
    QCOMPARE(value.priceAddPerPage().value(), 0.10);
    // A text that does not name every currency gives no amount.
    QVERIFY(!value.priceAddPerBox().isValid());
    QVERIFY(!value.priceAddPerProduct().isValid());
    // An invalid price has the value 0 and can be added without harm, but the number alone does
    // not say whether a surcharge was given.
    QCOMPARE(value.priceAddPerProduct().value(), 0.0);
}

// ---- Price updates ----

void tst_Catalogue::priceUpdateReading()
{
    QTest::ignoreMessage(QtDebugMsg, "attribute from XML could not be mapped: unknownKind");
    // The price container is found in upper case, and the base price is found below another
    // element. The step price stands outside the container, and the attributes come in two
    // containers to show that both are read, unlike in a product, where the last one counts.
    const PriceUpdate update = priceUpdateFrom(QStringLiteral(
        "<product id=\"p1\"><stepprice>9@EUR;9@CHF</stepprice>"
        "<PRICE><x><baseprice>20@EUR;24@CHF</baseprice></x>"
        "<scaleprice from=\"1\" to=\"9\">18@EUR;21@CHF</scaleprice></PRICE>"
        "<attributes><contentPaper id=\"gloss\" priceaddperpage=\"1@EUR;1@CHF\"/><unknownKind id=\"u\"/></attributes>"
        "<attributes><contentPaper id=\"matte\"/></attributes></product>"));
    QVERIFY(update.isValid());
    QCOMPARE(update.productId(), QStringLiteral("p1"));
    QCOMPARE(update.basePrice(), QStringLiteral("20@EUR;24@CHF"));
    // Only a step price inside the price container counts.
    QCOMPARE(update.stepPrice(), QString());
    QCOMPARE(update.scalePrices().size(), 1);
    // A scale price is kept as its piece of XML and not as numbers. The bounds and the amount are
    // read when a product merges the update, and that is where a bad one is noticed.
    QVERIFY(update.scalePrices().first().contains(QLatin1String("from=\"1\"")));
    QCOMPARE(update.attributes().value(AttributeName::ContentPaper).size(), 2);
    // The unknown kind is logged and leaves no entry, not even an empty one.
    QCOMPARE(update.attributes().size(), 1);

    // The base price tag is matched with its case, so "BasePrice" is not found. An update needs a
    // base price and a product id that is not empty; the next check covers the id.
    QVERIFY(!priceUpdateFrom(QStringLiteral("<product id=\"p1\"><price><BasePrice>1@EUR;1@CHF</BasePrice></price></product>"))
                 .isValid());
    QVERIFY(!priceUpdateFrom(QStringLiteral("<product id=\"\"><price><baseprice>1@EUR;1@CHF</baseprice></price></product>"))
                 .isValid());
    QVERIFY(!PriceUpdate().isValid());
}

void tst_Catalogue::mergeTakesOverPricesAndSurcharges()
{
    // The paper width and the second paper are there to show how far a merge reaches: what it
    // overwrites and what it leaves alone.
    const auto product = productFrom(productXml(QStringLiteral(
        "<price><baseprice>10@EUR;11@CHF</baseprice></price>"
        "<attributes><contentPaper id=\"matte\" paperwidth=\"0.12\"/><contentPaper id=\"gloss\"/></attributes>"
        "<sheets><sheet type=\"page\"><page><step>2</step><stepprice>1@EUR;1@CHF</stepprice></page></sheet></sheets>")));
    // The values are matched by kind and id. Besides the match there is an id the product does not
    // have and a kind it does not offer; the "matte" coating also shares its id with a paper, so
    // matching by id alone would go wrong.
    const PriceUpdate update = priceUpdateFrom(QStringLiteral(
        "<product id=\"p1\"><price><baseprice>20@EUR;24@CHF</baseprice><stepprice>2@EUR;3@CHF</stepprice>"
        "<scaleprice from=\"1\" to=\"9\">18@EUR;21@CHF</scaleprice><scaleprice from=\"10\" to=\"20\">16@EUR;19@CHF</scaleprice>"
        "</price><attributes><contentPaper id=\"matte\" priceaddperpage=\"0.5@EUR;0.6@CHF\" paperwidth=\"0.2\"/>"
        "<contentPaper id=\"unknown\" priceaddperpage=\"9@EUR;9@CHF\"/><coating id=\"matte\" priceaddperpage=\"9@EUR;9@CHF\"/>"
        "</attributes></product>"));
    QVERIFY(product->mergePrices(update));
    QCOMPARE(product->basePrice().value(), 20.0);
    QCOMPARE(product->stepPrice().value(), 2.0);
    QCOMPARE(product->scalePrices().size(), 2);
    QCOMPARE(product->scalePrices().at(1).from, 10);
    QCOMPARE(product->scalePrices().at(1).price.value(), 16.0);

    const QList<AttributeValue> papers = product->attributeValues(AttributeName::ContentPaper);
    QCOMPARE(papers.size(), 2);
    QCOMPARE(papers.at(0).priceAddPerPage().value(), 0.5);
    // Every field of a matching value is taken over, not just the surcharge: the paper width
    // changes from 0.12 to 0.2.
    QCOMPARE(papers.at(0).text(AttributeValue::kPaperWidthKey), QStringLiteral("0.2"));
    // The unmatched paper keeps its fields, and the update entries without a partner add nothing:
    // there are still two papers, and no coating appears.
    QVERIFY(!papers.at(1).contains(AttributeValue::kPriceAddPerPageKey));
    QVERIFY(product->attributeValues(AttributeName::Coating).isEmpty());
}

void tst_Catalogue::mergeWithoutStepPriceStillMergesTheRest()
{
    const auto product = productFrom(productXml(QStringLiteral(
        "<price><baseprice>10@EUR;11@CHF</baseprice></price><attributes><giftBox id=\"g\"/></attributes>"
        "<sheets><sheet type=\"page\"><page><stepprice>1@EUR;1.5@CHF</stepprice></page></sheet></sheets>")));
    // The step price element is there but empty. That means no new step price and is no error, so
    // the old 1 stays and the scale prices and surcharges after it are still merged.
    const PriceUpdate update = priceUpdateFrom(QStringLiteral(
        "<product id=\"p1\"><price><baseprice>20@EUR;24@CHF</baseprice><stepprice></stepprice>"
        "<scaleprice from=\"1\" to=\"9\">18@EUR;21@CHF</scaleprice></price>"
        "<attributes><giftBox id=\"g\" priceaddperproduct=\"4@EUR;5@CHF\"/></attributes></product>"));
    QVERIFY(product->mergePrices(update));
    QCOMPARE(product->stepPrice().value(), 1.0);
    QCOMPARE(product->scalePrices().size(), 1);
    QCOMPARE(product->attributeValues(AttributeName::GiftBox).first().priceAddPerProduct().value(), 4.0);
}

void tst_Catalogue::rejectedScalePriceKeepsTheOldList()
{
    const auto product = productFrom(productXml(QStringLiteral(
        "<price><baseprice>10@EUR;11@CHF</baseprice><scaleprice from=\"1\" to=\"4\">9@EUR;10@CHF</scaleprice>"
        "<scaleprice from=\"5\" to=\"8\">8@EUR;9@CHF</scaleprice></price>"
        "<attributes><giftBox id=\"g\"/></attributes>")));
    // The first new scale price is fine and the second has no readable amount. The list is
    // replaced as a whole or not at all, so the good one must not get in either.
    const PriceUpdate update = priceUpdateFrom(QStringLiteral(
        "<product id=\"p1\"><price><baseprice>20@EUR;24@CHF</baseprice>"
        "<scaleprice from=\"1\" to=\"9\">18@EUR;21@CHF</scaleprice><scaleprice from=\"10\" to=\"20\">cheap</scaleprice>"
        "</price><attributes><giftBox id=\"g\" priceaddperproduct=\"4@EUR;5@CHF\"/></attributes></product>"));
    QVERIFY(!product->mergePrices(update));
    const QList<ScalePrice> scales = product->scalePrices();
    QCOMPARE(scales.size(), 2);
    QCOMPARE(scales.at(0).from, 1);
    QCOMPARE(scales.at(0).to, 4);
    QCOMPARE(scales.at(0).price.value(), 9.0);
    QCOMPARE(scales.at(1).from, 5);
    QCOMPARE(scales.at(1).price.value(), 8.0);
    // The base price went before the scale prices; the surcharges after them are not taken.
    QCOMPARE(product->basePrice().value(), 20.0);
    // The merge stops at the step that fails and does not roll back. A false result can therefore
    // mean a product with the new base price and its old scale prices and surcharges.
    QVERIFY(!product->attributeValues(AttributeName::GiftBox).first().contains(AttributeValue::kPriceAddPerProductKey));
}

void tst_Catalogue::rejectedBasePriceKeepsTheOldPrice()
{
    // Starts without a base price on purpose. A price that already holds values stays valid after
    // an unreadable text, as the end of this test shows, so the rejection can be seen only on one
    // that holds none.
    const auto product = productFrom(productXml(QStringLiteral("<price><taxValue>1@EUR;1@CHF</taxValue></price>")));
    QVERIFY(!product->basePrice().isValid());
    const PriceUpdate update = priceUpdateFrom(QStringLiteral(
        "<product id=\"p1\"><price><baseprice>free</baseprice><stepprice>2@EUR;3@CHF</stepprice></price></product>"));
    QVERIFY(!product->mergePrices(update));
    QVERIFY(!product->basePrice().isValid());
    // The base price is merged first, and its failure ends the merge, so the readable step price
    // after it is not taken over.
    QVERIFY(!product->stepPrice().isValid());

    Price price;
    QVERIFY(!product->setPriceData(&price, QStringLiteral("1@EUR")));
    QVERIFY(!price.isValid());
    QVERIFY(product->setPriceData(&price, QStringLiteral("1@EUR;2@CHF")));
    QCOMPARE(price.value(), 1.0);
    // A price that holds values stays valid whatever the text is.
    QVERIFY(product->setPriceData(&price, QStringLiteral("nonsense")));
    QCOMPARE(price.value(), 1.0);
}

void tst_Catalogue::invalidUpdateChangesNothing()
{
    const auto product = productFrom(productXml(QStringLiteral("<price><baseprice>10@EUR;11@CHF</baseprice></price>")));
    // An invalid update is nothing to do and not a failure, so the answer is true. The second one
    // is invalid because its price container has no base price.
    QVERIFY(product->mergePrices(PriceUpdate()));
    QVERIFY(product->mergePrices(priceUpdateFrom(QStringLiteral("<product id=\"p1\"><price/></product>"))));
    QCOMPARE(product->basePrice().value(), 10.0);
}

// ---- Prices of a copy ----

void tst_Catalogue::pricesForPageCountAndQuantity_data()
{
    QTest::addColumn<QString>("scales");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("price");
    // Base 20, minimum 26 pages, step price 2.
    const QString overlapping = QStringLiteral("<scaleprice from=\"1\" to=\"9\">%1</scaleprice>"
                                               "<scaleprice from=\"5\" to=\"20\">%2</scaleprice>")
                                    .arg(amount(18), amount(16));
    QTest::newRow("first of two matching scales") << overlapping << 2 << 26 << 7 << 18.0;
    QTest::newRow("lower bound inclusive") << overlapping << 2 << 26 << 1 << 18.0;
    QTest::newRow("second scale past the first") << overlapping << 2 << 26 << 10 << 16.0;
    QTest::newRow("upper bound inclusive") << overlapping << 2 << 26 << 20 << 16.0;
    QTest::newRow("above every scale") << overlapping << 2 << 26 << 21 << 20.0;
    QTest::newRow("quantity 0 below every scale") << overlapping << 2 << 26 << 0 << 20.0;
    QTest::newRow("no scales") << QString() << 2 << 26 << 7 << 20.0;
    QTest::newRow("minimum page count") << QString() << 2 << 26 << 1 << 20.0;
    // The pages above the minimum are charged by share of a step and not rounded to whole steps:
    // (29 - 26) / 2 * 2 = 3, so 20 becomes 23.
    QTest::newRow("three pages above the minimum") << QString() << 2 << 29 << 1 << 23.0;
    // Below the minimum the same formula lowers the price: (24 - 26) / 2 * 2 = -2 gives 18.
    QTest::newRow("below the minimum") << QString() << 2 << 24 << 1 << 18.0;
    // Seven copies pick the scale price 18, and the four extra pages add 4 / 2 * 2 = 4, which
    // makes 22.
    QTest::newRow("scale price plus pages") << overlapping << 2 << 30 << 7 << 22.0;
    // A step of 0 would divide by zero, so it is taken as 1: 20 + 3 * 2 = 26. The next row holds
    // the same for a negative step.
    QTest::newRow("page step 0 counts as 1") << QString() << 0 << 29 << 1 << 26.0;
    QTest::newRow("negative page step counts as 1") << QString() << -2 << 29 << 1 << 26.0;
}

void tst_Catalogue::pricesForPageCountAndQuantity()
{
    QFETCH(QString, scales);
    QFETCH(int, step);
    QFETCH(int, pageCount);
    QFETCH(int, quantity);
    QFETCH(double, price);
    const auto product = pricedProduct(
        QStringLiteral("book"), QStringLiteral("books"),
        QStringLiteral("<baseprice>%1</baseprice>%2").arg(amount(20), scales),
        QStringLiteral("<min>26</min><step>%1</step><stepprice>%2</stepprice>").arg(step).arg(amount(2)));
    // The quantity selects the scale and nothing else; the result is the price of one copy and is
    // not multiplied. The last argument switches the logging of the terms, which
    // priceTermsAreLogged covers.
    const Price result = product->priceForPageCountAndQuantity(pageCount, quantity, false);
    QCOMPARE(result.value(), price);
    // One amount for every allowed currency, whatever the source prices were in them.
    QCOMPARE(result.values(), (QMap<QString, double>{{QStringLiteral("CHF"), price}, {kEur, price}}));
}

void tst_Catalogue::priceTermsAreLogged()
{
    const auto product = pricedProduct(
        QStringLiteral("book"), QStringLiteral("books"), QStringLiteral("<baseprice>%1</baseprice>").arg(amount(20)),
        QStringLiteral("<min>26</min><step>2</step><stepprice>%1</stepprice>").arg(amount(2)));
    // The whole line has to match, spaces and missing colons included. It shows the terms of 20 +
    // (29 - 26) / 2 * 2 = 23 and must be announced before the call that logs it.
    QTest::ignoreMessage(QtDebugMsg,
                         "BasePrice 20 StepPrice: 2 PageCount: 29 PageCountMin: 26 PageCountStep: 2 TotalPrice: 23");
    QCOMPARE(product->priceForPageCountAndQuantity(29, 1, true).value(), 23.0);
}

void tst_Catalogue::perPageSurchargesAndBilledPageCounts_data()
{
    // "billed" is the fixed number of pages the cart charges for, or -1 if there is none, and a
    // page count of -1 means that none is known. A calendar is billed for 14 pages whether it has
    // 12 or 100, so a surcharge of 0.5 adds 7.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("marketing");
    QTest::addColumn<int>("billed");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<double>("surcharge");
    QTest::addColumn<double>("added");
    QTest::newRow("calendar, 12 pages") << "calendar" << "calendars" << 14 << 12 << 0.5 << 7.0;
    QTest::newRow("calendar, no page count") << "calendar" << "calendars" << 14 << -1 << 0.5 << 7.0;
    QTest::newRow("calendar, 100 pages") << "calendar" << "calendars" << 14 << 100 << 0.5 << 7.0;
    QTest::newRow("calendar without surcharge") << "calendar" << "calendars" << 14 << 12 << 0.0 << 0.0;
    QTest::newRow("desk calendar") << "deskcalendar" << "calendars" << 14 << 1 << 1.0 << 14.0;
    QTest::newRow("style calendar") << "stylecalendar" << "calendars" << 14 << 1 << 1.0 << 14.0;
    QTest::newRow("calendar marketed as wall picture") << "realphotocalendar" << "wallpictures" << 14 << 1 << 1.0 << 14.0;
    // With no page count a book takes the surcharge once, which is then the price for one page. A
    // count of 0 is a real count and adds nothing, as two rows below.
    QTest::newRow("book, no page count") << "book" << "books" << -1 << -1 << 0.1 << 0.1;
    QTest::newRow("book, 40 pages") << "book" << "books" << -1 << 40 << 0.1 << 4.0;
    QTest::newRow("book, 0 pages") << "book" << "books" << -1 << 0 << 0.1 << 0.0;
    // The billed count of the marketing type counts only for fixed-sheet products.
    QTest::newRow("book marketed as wall picture") << "book" << "wallpictures" << 1 << 40 << 0.1 << 4.0;
    QTest::newRow("canvas wall picture") << "canvas" << "wallpictures" << 1 << 30 << 2.0 << 2.0;
    QTest::newRow("poster wall picture") << "poster" << "wallpictures" << 1 << -1 << 2.0 << 2.0;
    // Photo prints are billed by the pack: 24 * 0.1 = 2.4. A strip counts 6, so 0.5 adds 3.
    QTest::newRow("photo prints") << "photoprint" << "photos" << 24 << 1 << 0.1 << 2.4;
    QTest::newRow("wooden photo prints") << "photoprint-wood" << "photos" << 24 << 1 << 0.1 << 2.4;
    QTest::newRow("photo strip") << "photostrip" << "photos" << 6 << 1 << 0.5 << 3.0;
    QTest::newRow("advent calendar") << "adventcalendar" << "calendars" << 1 << 24 << 2.0 << 2.0;
    // Fixed sheets without a billed count take the surcharge once, never negated.
    QTest::newRow("canvas outside the wall pictures") << "canvas" << "gifts" << -1 << 5 << 2.0 << 2.0;
    QTest::newRow("cup") << "cup" << "gifts" << -1 << -1 << 2.0 << 2.0;
    QTest::newRow("folded card") << "cardFolded" << "cards" << -1 << 4 << 0.5 << 0.5;
    // A wired book has no fixed number of sheets and is charged by its real pages: 24 * 0.1 = 2.4.
    // An unknown type is treated the same way.
    QTest::newRow("wired book") << "wired" << "books" << -1 << 24 << 0.1 << 2.4;
    QTest::newRow("unknown type") << "nothing" << "books" << -1 << 10 << 0.1 << 1.0;
}

void tst_Catalogue::perPageSurchargesAndBilledPageCounts()
{
    QFETCH(QString, type);
    QFETCH(QString, marketing);
    QFETCH(int, billed);
    QFETCH(int, pageCount);
    QFETCH(double, surcharge);
    QFETCH(double, added);
    const auto product = pricedProduct(type, marketing);
    QCOMPARE(product->fixedPageCountForCart(), billed);
    // QCOMPARE allows for the rounding of doubles, which products such as 24 * 0.1 need.
    QCOMPARE(product->calculatePriceAddPerPage(pageCount, surcharge), added);
}

// ---- Cart mapping and presentation ----

void tst_Catalogue::cartKinds_data()
{
    // The cart has its own names, which often differ from the catalogue's type, and some are
    // spelled unlike it, such as "monthlyplaner". They are compared exactly. Types without a cart
    // name, books and prints among them, give an empty text.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");
    QTest::newRow("calendar") << "calendar" << "classic";
    QTest::newRow("photo paper calendar") << "realphotocalendar" << "realPhoto";
    QTest::newRow("monthly planner") << "monthlyplannercalendar" << "monthlyplaner";
    QTest::newRow("desk calendar") << "deskcalendar" << "tableCalendar";
    QTest::newRow("family planner") << "familyplannercalendar" << "familyCalendar";
    QTest::newRow("style calendar") << "stylecalendar" << "styleCalendar";
    QTest::newRow("advent calendar") << "adventcalendar" << "advent";
    QTest::newRow("canvas") << "canvas" << "canvas";
    QTest::newRow("poster") << "poster" << "poster";
    QTest::newRow("acrylic") << "acryl" << "acryl";
    QTest::newRow("aluminium") << "aludibond" << "aludibond";
    QTest::newRow("foam board") << "forex" << "forex";
    QTest::newRow("gallery") << "gallery" << "gallery";
    QTest::newRow("folded card") << "cardFolded" << "folded";
    QTest::newRow("card") << "photoCard" << "card";
    QTest::newRow("book") << "book" << "";
    QTest::newRow("photo prints") << "photoprint" << "";
    QTest::newRow("unknown type") << "nothing" << "";
}

void tst_Catalogue::cartKinds()
{
    QFETCH(QString, type);
    QFETCH(QString, kind);
    QCOMPARE(pricedProduct(type)->productTypeForCart(), kind);
}

void tst_Catalogue::staticJsonValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("after");
    const QVariantMap cart{{"family", "x"}, {"pageCount", "20"}};
    // Adds the entries that were in the cart before to the expected ones, so a row has to name
    // just what the product adds. The two keys of the cart are not among those a product sets, so
    // no entry replaces another.
    auto with = [&cart](QVariantMap entries) {
        for (auto it = cart.constBegin(); it != cart.constEnd(); ++it)
            entries.insert(it.key(), it.value());
        return entries;
    };
    QTest::newRow("calendar") << "calendar" << QVariantMap() << QVariantMap{{"binding", "wireo"}, {"type", "classic"}};
    QTest::newRow("desk calendar without binding") << "deskcalendar" << QVariantMap() << QVariantMap{{"type", "tableCalendar"}};
    QTest::newRow("style calendar") << "stylecalendar" << QVariantMap() << QVariantMap{{"type", "styleCalendar"}};
    QTest::newRow("family planner") << "familyplannercalendar" << QVariantMap()
                                    << QVariantMap{{"binding", "wireo"}, {"type", "familyCalendar"}};
    QTest::newRow("advent calendar") << "adventcalendar" << QVariantMap()
                                     << QVariantMap{{"binding", "wireo"}, {"type", "advent"}};
    QTest::newRow("book keeps the cart's entries")
        << "book" << cart
        << with({{"cover", "hardcover"}, {"binding", "glue"}, {"presentationBox", "No"}, {"e-book", "no"}});
    // The product's own entry wins over one already in the map: the cover changes from "hardcover"
    // to "softcover".
    QTest::newRow("soft cover replaces the cover")
        << "softcoverbook" << QVariantMap{{"cover", "hardcover"}}
        << QVariantMap{{"cover", "softcover"}, {"binding", "glue"}, {"presentationBox", "No"}, {"e-book", "no"}};
    QTest::newRow("material cover") << "materialcoverbook" << QVariantMap()
                                    << QVariantMap{{"cover", "hardcover"}, {"binding", "glue"},
                                                   {"presentationBox", "No"}, {"e-book", "no"}};
    QTest::newRow("lay-flat book") << "signature_flat" << QVariantMap()
                                   << QVariantMap{{"cover", "hardcover"}, {"binding", "flat"},
                                                  {"presentationBox", "No"}, {"e-book", "no"}};
    QTest::newRow("booklet") << "booklet" << QVariantMap()
                             << QVariantMap{{"cover", "booklet"}, {"binding", "stitch"}, {"presentationBox", "No"},
                                            {"e-book", "no"}};
    QTest::newRow("wired") << "wired" << QVariantMap()
                           << QVariantMap{{"cover", "wireo"}, {"binding", "wireo"}, {"presentationBox", "No"},
                                          {"e-book", "no"}};
    QTest::newRow("canvas") << "canvas" << cart << with({{"productType", "canvas"}});
    QTest::newRow("aluminium") << "aludibond" << QVariantMap() << QVariantMap{{"productType", "aludibond"}};
    QTest::newRow("card") << "photoCard" << QVariantMap() << QVariantMap{{"card_type", "card"}};
    QTest::newRow("folded card") << "cardFolded" << QVariantMap() << QVariantMap{{"card_type", "folded"}};
    QTest::newRow("photo prints") << "photoprint-wood" << QVariantMap() << QVariantMap{{"packQuantity", "24"}};
    // A type without fixed entries must leave the map as it was, and not clear it.
    QTest::newRow("cube adds nothing") << "cube_flat" << cart << cart;
    QTest::newRow("photo strip adds nothing") << "photostrip" << QVariantMap() << QVariantMap();
    QTest::newRow("unknown type adds nothing") << "nothing" << QVariantMap() << QVariantMap();
}

void tst_Catalogue::staticJsonValues()
{
    QFETCH(QString, type);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, after);
    QVariantMap json = before;
    // The entries go into the caller's map, which is why it starts as a copy of the earlier
    // content.
    pricedProduct(type)->addStaticJsonValues(&json);
    QCOMPARE(json, after);
    // The shop reads texts, "packQuantity" included.
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        QVERIFY2(it.value().typeId() == QMetaType::QString, qPrintable(it.key()));
    // No map to fill is allowed. The check is that the call returns, since there is nothing to
    // compare.
    pricedProduct(type)->addStaticJsonValues(nullptr);
}

void tst_Catalogue::printFileNames_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("names");
    // The names are endings of the print files, with the content before the cover. A wired book
    // has no file for the cover although it is a book, while a cube has one.
    QTest::newRow("poster") << "poster" << QStringList{"_content"};
    QTest::newRow("calendar") << "calendar" << QStringList{"_content"};
    QTest::newRow("book") << "book" << QStringList{"_content", "_cover"};
    QTest::newRow("cube") << "cube_flat" << QStringList{"_content", "_cover"};
    QTest::newRow("wired book") << "wired" << QStringList{"_content"};
}

void tst_Catalogue::printFileNames()
{
    QFETCH(QString, type);
    QFETCH(QStringList, names);
    QCOMPARE(pricedProduct(type)->productPdfFileNames(), names);
}

void tst_Catalogue::visibleAttributeKinds_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("kinds");
    const QString services = QStringLiteral("<sharedProject id=\"s\"/><eBook id=\"e\"/><giftBox id=\"g\"/>"
                                            "<serverImageEnhancement id=\"i\"/>");
    // The result follows a fixed order and not that of the XML: the shared project stands first in
    // the text and last in the list. The size and the cover paper are left out because of their
    // hidden flag.
    QTest::newRow("book with hidden size and cover paper")
        << services + QStringLiteral("<barcode id=\"b\"/><size id=\"a4\" hidden=\"1\"/><coating id=\"c\"/>"
                                     "<coverPaper id=\"cp\" hidden=\"true\"/><contentPaper id=\"m\"/><endleaf id=\"w\"/>")
        << QStringList{"endleaf", "contentPaper", "coating", "barcode", "serverImageEnhancement", "giftBox", "eBook",
                       "sharedProject"};
    // The flag belongs to a single value but acts on the whole kind: g1 is not hidden, and the
    // gift box is still gone.
    QTest::newRow("one hidden value hides the kind")
        << QStringLiteral("<giftBox id=\"g1\"/><giftBox id=\"g2\" hidden=\"1\"/><orientation id=\"portrait\"/>")
        << QStringList{"orientation"};
    // A hidden attribute that is there does not hide by itself; "FALSE", "0" and an empty text all
    // count as not hidden.
    QTest::newRow("hidden flags that are false")
        << QStringLiteral("<eBook id=\"e\" hidden=\"FALSE\"/><size id=\"s\" hidden=\"0\"/><posterShape id=\"p\" hidden=\"\"/>")
        << QStringList{"size", "posterShape", "eBook"};
    // One value for each of the kinds the first row leaves out, in an order far from the expected
    // one. A new visible kind needs a place in the fixed order, and this row is where to pin it.
    QTest::newRow("the fixed order")
        << QStringLiteral("<photoStripStyle id=\"1\"/><photoPrintStyle id=\"2\"/><adventCalendarStyle id=\"3\"/>"
                          "<backside id=\"4\"/><orderQuantity id=\"5\"/><embossingBox id=\"6\"/><brassCount id=\"7\"/>"
                          "<envelopes id=\"8\"/><embossingColor id=\"9\"/><coverMaterial id=\"10\"/>"
                          "<framethickness id=\"11\"/><acrylSuspension id=\"12\"/><binding id=\"13\"/>"
                          "<calendarModel id=\"14\"/><calendarStyle id=\"15\"/><embossingFont id=\"16\"/>")
        << QStringList{"embossingFont", "calendarStyle", "binding", "acrylSuspension", "framethickness",
                       "coverMaterial", "embossingColor", "envelopes", "brassCount", "calendarModel", "embossingBox",
                       "orderQuantity", "backside", "adventCalendarStyle", "photoPrintStyle", "photoStripStyle"};
    QTest::newRow("no attributes") << QString() << QStringList();
}

void tst_Catalogue::visibleAttributeKinds()
{
    QFETCH(QString, values);
    QFETCH(QStringList, kinds);
    const auto product = pricedProduct(QStringLiteral("book"), QStringLiteral("books"), QString(), QString(), values);
    const QList<const char*> shown = product->attributeNamesVisibleForHumans();
    QCOMPARE(kindTexts(shown), kinds);
    // The kinds are the catalogue's own keys, usable in its tables.
    for (const char* kind : shown)
        QVERIFY(!product->attributeValues(kind).isEmpty());
}

void tst_Catalogue::attributeKindNames()
{
    const auto product = pricedProduct(QStringLiteral("book"));
    const QString name = product->localizedAttributeName(AttributeName::ContentPaper);
    QVERIFY(!name.isEmpty());
    // The name can be asked by key or by text, and both must lead to the same translation.
    QCOMPARE(product->localizedAttributeName(QStringLiteral("contentPaper")), name);
    QCOMPARE(name, LocalisationUtilities::instance()->translatedProductString(QStringLiteral("contentPaper")));
    // The cast makes the argument a null key, which gives an empty name. This matters because
    // attributeNameFromString answers null for names it does not know.
    QCOMPARE(product->localizedAttributeName(static_cast<const char*>(nullptr)), QString());
}

void tst_Catalogue::attributeValueTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("marketing");
    QTest::addColumn<QString>("surcharges");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("text");
    const QString perPage = QStringLiteral("priceaddperpage=\"%1\"").arg(amount(0.1));
    QTest::newRow("no surcharge") << "book" << "books" << QString() << 40 << "gloss";
    // Surcharges that are given but amount to 0 are not shown, so the text is the same as without
    // any.
    QTest::newRow("zero surcharges") << "book" << "books"
                                     << QStringLiteral("priceaddperproduct=\"%1\" priceaddperpage=\"%1\"").arg(amount(0))
                                     << 40 << "gloss";
    // With both kinds of surcharge, the one per product is shown and the other is left out; they
    // are not added up to 6. Amounts have two decimals and a decimal comma, as the French setting
    // wants.
    QTest::newRow("per product wins over per page")
        << "book" << "books" << QStringLiteral("priceaddperproduct=\"%1\" %2").arg(amount(2), perPage) << 40
        << "gloss, (+2,00 \u20AC)";
    // Without a page count there is no total to show, so the amount for one page appears and says
    // so. With 40 pages the total 40 * 0.1 = 4 is shown and the addition is dropped.
    QTest::newRow("book, no page count") << "book" << "books" << perPage << -1 << "gloss, (+0,10 \u20AC per Page)";
    QTest::newRow("book, 0 pages") << "book" << "books" << perPage << 0 << "gloss, (+0,00 \u20AC per Page)";
    QTest::newRow("book, 40 pages") << "book" << "books" << perPage << 40 << "gloss, (+4,00 \u20AC)";
    // The billed count of 14 replaces the unknown page count: 14 * 0.5 = 7. Since that is already
    // a total, the text does not say "per Page".
    QTest::newRow("calendar") << "calendar" << "calendars"
                              << QStringLiteral("priceaddperpage=\"%1\"").arg(amount(0.5)) << -1
                              << "gloss, (+7,00 \u20AC)";
    QTest::newRow("photo prints") << "photoprint" << "photos" << perPage << 1 << "gloss, (+2,40 \u20AC)";
    QTest::newRow("canvas wall picture") << "canvas" << "wallpictures"
                                         << QStringLiteral("priceaddperpage=\"%1\"").arg(amount(3)) << 0
                                         << "gloss, (+3,00 \u20AC)";
    // A fixed-sheet product without a billed count shows the surcharge once, never negative.
    QTest::newRow("cup") << "cup" << "gifts" << QStringLiteral("priceaddperpage=\"%1\"").arg(amount(0.5)) << -1
                         << "gloss, (+0,50 \u20AC)";
}

void tst_Catalogue::attributeValueTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, marketing);
    QFETCH(QString, surcharges);
    QFETCH(int, pageCount);
    QFETCH(QString, text);
    const auto product = pricedProduct(type, marketing, QString(), QString(),
                                       QStringLiteral("<contentPaper id=\"gloss\" %1/>").arg(surcharges));
    // value(0) gives an empty value if the list has no entry, so a fixture that went wrong fails
    // in the comparison and does not crash the run.
    const AttributeValue value = product->attributeValues(AttributeName::ContentPaper).value(0);
    QCOMPARE(product->localizedAttributeValue(value, pageCount), text);
}

void tst_Catalogue::preferedFontPointSizes_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<double>("size");
    // The size hangs on the whole part of the sort number, looked up in ranges that have gaps:
    // 3005 and 3007 give 36, but 3006 between them gives 12, the size for numbers outside the
    // ranges.
    QTest::newRow("3005") << "3005" << 36.0;
    QTest::newRow("3006 between two ranges") << "3006" << 12.0;
    QTest::newRow("3007") << "3007" << 36.0;
    // The fraction is cut off and not rounded: 6016.7 counts as 6016 and 1004.99 as 1004.
    QTest::newRow("fraction cut: 6016.7") << "6016.7" << 72.0;
    QTest::newRow("fraction cut: 1004.99") << "1004.99" << 24.0;
    QTest::newRow("below a range") << "1002" << 12.0;
    QTest::newRow("first of the large") << "6004" << 72.0;
    QTest::newRow("last of the medium") << "6003" << 36.0;
    QTest::newRow("single 9005") << "9005" << 72.0;
    QTest::newRow("9012") << "9012" << 72.0;
    QTest::newRow("9013") << "9013" << 12.0;
    QTest::newRow("7106") << "7106" << 24.0;
    QTest::newRow("negative") << "-1003" << 12.0;
    // Converting a double that does not fit into an int is undefined in C++, so the range has to
    // be checked before the cut. Such a number gets the size for numbers without a range.
    QTest::newRow("beyond any int") << "1e12" << 12.0;
    QTest::newRow("no number") << "x" << 12.0;
}

void tst_Catalogue::preferedFontPointSizes()
{
    QFETCH(QString, sort);
    QFETCH(double, size);
    // Written out here because productXml has a fixed sort number.
    const auto product = productFrom(
        QStringLiteral("<product id=\"p1\" type=\"book\" productgroup=\"g\" sort=\"%1\" marketingType=\"books\"/>").arg(sort));
    QCOMPARE(product->preferedFontPointSize(), size);
}

void tst_Catalogue::kindPredicates_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("group");
    // Letters: c calendar, a advent calendar, p photo prints, s photo strip, 1 single-page sheets,
    // l automatic layout, f fixed sheets.
    QTest::addColumn<QString>("flags");
    QTest::newRow("book") << "book" << "premium" << "l";
    QTest::newRow("calendar") << "calendar" << "calendars" << "c1lf";
    QTest::newRow("desk calendar") << "deskcalendar" << "calendars" << "c1lf";
    QTest::newRow("advent calendar") << "adventcalendar" << "advent" << "a1f";
    QTest::newRow("photo prints") << "photoprint" << "photoprints" << "p1f";
    QTest::newRow("photo prints by group") << "photoprint-wood" << "photoprints-walnut" << "p1f";
    // The type alone does not make a photo print; the group key has to be one of the print groups.
    // With the group "other" just the fixed number of sheets is left, and the product does not
    // count as single-page either.
    QTest::newRow("photo print type outside the groups") << "photoprint" << "other" << "f";
    QTest::newRow("photo strip") << "photostrip" << "photostrips" << "s1f";
    QTest::newRow("canvas") << "canvas" << "canvas" << "1lf";
    QTest::newRow("cup") << "cup" << "cup" << "1lf";
    QTest::newRow("card") << "photoCard" << "cards" << "f";
    QTest::newRow("folded card") << "cardFolded" << "cards" << "f";
    // Fixed sheets and automatic layout are separate questions: a flyer has both, while the two
    // cards above have fixed sheets without the layout.
    QTest::newRow("flyer") << "flyer" << "cards" << "lf";
    QTest::newRow("unknown type") << "nothing" << "g" << "l";
}

void tst_Catalogue::kindPredicates()
{
    QFETCH(QString, type);
    QFETCH(QString, group);
    QFETCH(QString, flags);
    const auto product = pricedProduct(type, QStringLiteral("books"), QString(), QString(), QString(), group);
    // A letter that is missing from the flags asserts a false answer, so each row checks all seven
    // questions in both directions.
    QCOMPARE(product->isCalendar(), flags.contains(QLatin1Char('c')));
    QCOMPARE(product->isAdventCalendar(), flags.contains(QLatin1Char('a')));
    QCOMPARE(product->isPhotoPrint(), flags.contains(QLatin1Char('p')));
    QCOMPARE(product->isPhotoStrip(), flags.contains(QLatin1Char('s')));
    QCOMPARE(product->isSinglePageSheetProduct(), flags.contains(QLatin1Char('1')));
    QCOMPARE(product->canApplyAutoLayout(), flags.contains(QLatin1Char('l')));
    QCOMPARE(product->hasFixedSheetCount(), flags.contains(QLatin1Char('f')));
    // This edition has no automatic enhancement.
    QVERIFY(!product->canApplyAutoEnhancement());
    QVERIFY(product->hasProjectDesignStyle());
    QVERIFY(!product->hasDetailView());
    QVERIFY(product->previewUrl().isEmpty());
}

// ---- Groups and marketing types ----

void tst_Catalogue::groupSortNumbersAndKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("sortNumber");
    QTest::addColumn<bool>("materialCover");
    QTest::addColumn<bool>("externalLink");
    QTest::addColumn<bool>("photoPrints");
    QTest::newRow("premium") << "premium" << 1.0 << false << false << false;
    // A fraction puts the group between two whole numbers without renumbering the others.
    // groupPredicates checks the order that comes from it.
    QTest::newRow("cube between flat books") << "cube_flat" << 2.5 << false << false << false;
    QTest::newRow("professional") << "professional" << 4.0 << true << false << false;
    // Group keys are compared with their case, so "Professional" is unknown. Unknown keys get 0
    // and no material cover, and sort before the known ones of this table.
    QTest::newRow("Professional") << "Professional" << 0.0 << false << false << false;
    QTest::newRow("unknown line") << "newline" << 0.0 << false << false << false;
    QTest::newRow("flat book plus") << "flatbookplus" << 5.0 << true << false << false;
    QTest::newRow("cards") << "cardFolded" << 2.0 << false << false << false;
    QTest::newRow("refill") << "stylecalendar-refill" << 19.0 << false << false << false;
    QTest::newRow("voucher") << "voucher" << 4.0 << false << true << false;
    QTest::newRow("cup") << "cup" << 2.0 << false << true << false;
    QTest::newRow("walnut prints") << "photoprints-walnut" << 3.0 << false << false << true;
    QTest::newRow("strips are no prints") << "photostrips" << 5.0 << false << false << false;
}

void tst_Catalogue::groupSortNumbersAndKeys()
{
    QFETCH(QString, key);
    QFETCH(double, sortNumber);
    QFETCH(bool, materialCover);
    QFETCH(bool, externalLink);
    QFETCH(bool, photoPrints);
    // The group has no products, so all the answers checked here have to come from its key.
    const ProductGroup group(key, {});
    QCOMPARE(group.key(), key);
    QCOMPARE(group.sortNumber(), sortNumber);
    QCOMPARE(group.hasMaterialCover(), materialCover);
    QCOMPARE(ProductGroup::hasExternalLink(key), externalLink);
    QCOMPARE(ProductGroup::isPhotoPrints(key), photoPrints);
    QVERIFY(group.previewUrl().isEmpty());
}

void tst_Catalogue::groupPredicates()
{
    const auto enabled = productFrom(productXml(QStringLiteral("<productDisabled>false</productDisabled>")));
    const auto disabled = productFrom(productXml(QStringLiteral("<productDisabled>true</productDisabled>")));
    // The group is given plain pointers, while the unique_ptrs above remain the owners and outlive
    // it.
    QVERIFY(!ProductGroup(QStringLiteral("g"), {disabled.get(), enabled.get()}).allProductsDisabled());
    QVERIFY(ProductGroup(QStringLiteral("g"), {disabled.get()}).allProductsDisabled());
    // A group without products counts as fully disabled, because there is no enabled product in
    // it.
    QVERIFY(ProductGroup(QStringLiteral("g"), {}).allProductsDisabled());

    const ProductGroup flat(QStringLiteral("flatbook"), {});
    const ProductGroup cube(QStringLiteral("cube_flat"), {});
    const ProductGroup signature(QStringLiteral("signature_flat"), {});
    // The sorter has to be a strict order for the sort functions of the standard library: it says
    // yes in one direction, no in the other, and no for a group against itself.
    QVERIFY(productGroupSorter(&flat, &cube));
    QVERIFY(productGroupSorter(&cube, &signature));
    QVERIFY(!productGroupSorter(&cube, &flat));
    QVERIFY(!productGroupSorter(&cube, &cube));

    // The title and description are the key's product texts.
    const ProductGroup group(QStringLiteral("no-such-group-key"), {enabled.get()});
    // A key without a translation comes back as it is, which shows the key that was looked up. For
    // the description that is the group key with "_desc" added.
    QCOMPARE(group.title(), QStringLiteral("no-such-group-key"));
    QCOMPARE(group.description(), QStringLiteral("no-such-group-key_desc"));
    QCOMPARE(group.products().size(), 1);
}

void tst_Catalogue::groupDetailViewFollowsItsImageFolder()
{
    const QString key = QStringLiteral("test-") + createGuid(false);
    const QString folder = ApplicationDirectories::productGroupImagesDirectory(key);
    const ProductGroup group(key, {});
    // The same group object is asked before and after the folder is made, so the answer has to
    // come from the disk at the time of the call and not from the constructor.
    QVERIFY(!group.hasDetailView());
    QVERIFY(QDir().mkpath(folder));
    // Removes the folder even when the check below fails and returns early. The random key makes
    // sure that it is not the folder of a real group.
    const auto removeFolder = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    QVERIFY(group.hasDetailView());
}

void tst_Catalogue::marketingSortNumbers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("sortNumber");
    // Marketing types follow the same rule as groups: keys are matched with their case, and 0
    // stands for an unknown one.
    QTest::newRow("books") << "books" << 1.0;
    QTest::newRow("Books") << "Books" << 0.0;
    QTest::newRow("wall pictures") << "wallpictures" << 3.0;
    QTest::newRow("gifts") << "gifts" << 6.0;
    QTest::newRow("projects") << "projects" << 7.0;
    QTest::newRow("unknown") << "posters" << 0.0;
}

void tst_Catalogue::marketingSortNumbers()
{
    QFETCH(QString, key);
    QFETCH(double, sortNumber);
    const MarketingProductType type(key, {});
    QCOMPARE(type.key(), key);
    QCOMPARE(type.sortNumber(), sortNumber);
    QVERIFY(type.productGroups().isEmpty());
}

// Creates a QCoreApplication without a GUI, so the tests run without a display; colours and fonts
// are used as plain values. The moc include below is needed because the class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
