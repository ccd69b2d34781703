/*
 * Checks how Product turns catalogue XML into sheet counts, spine widths, page limits and sheet
 * lists. Small products are written as text by productXml and pageLimits and parsed by
 * productFrom, while catalogueProduct reads complete entries from the Qt resources. A data slot
 * fills a table, and the test of the same name fetches a row, builds a Product and compares its
 * answers. Product hands out new sheets as raw pointers, so the tests move them into unique_ptr,
 * through owned for whole lists, before checking them.
 */
#include "model/page/AcrylSheet.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/page/CanvasSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/Layer.h"
#include "model/page/PosterSheet.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/page/WiredDoublePageSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QDomDocument>
#include <QFile>
#include <QtTest>

#include <memory>

// The product's page-count rules and the sheets it makes, read from small catalogue texts and
// from the embedded catalogue.
namespace {

// Malformed XML ends the whole run, so a broken fixture cannot be mistaken for a wrong rule.
std::unique_ptr<Product> productFrom(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("fixture does not parse: %s", qPrintable(xml));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// A product of a type with page limits, the page of an A4 book and optionally a cover.
QString productXml(const QString& type, const QString& page, double baseSpine = 5.0, const QString& attributes = {})
{
    // The four-argument arg() fills the markers in one pass, so XML inserted for %2 or %4 is not
    // searched for markers again. An empty page text leaves the page sheet without limits.
    return QStringLiteral(
               "<product id=\"p\" type=\"%1\" productgroup=\"g\" sort=\"1\" marketingType=\"books\">"
               "<attributes>%4</attributes><sheets>"
               "<sheet type=\"cover\"><dimensions><width>450</width><height>327</height><cropbox><top>15</top>"
               "<left>15</left><width>420</width><height>297</height></cropbox></dimensions>"
               "<cover><basespinewidth>%3</basespinewidth></cover></sheet>"
               "<sheet type=\"page\"><dimensions><width>216</width><height>303</height><cropbox><top>3</top>"
               "<left>3</left><width>210</width><height>297</height></cropbox></dimensions>%2</sheet>"
               "</sheets></product>")
        .arg(type, page, QString::number(baseSpine), attributes);
}

// The minimum doubles as the default page count, because arg() replaces both places of %1. Nothing
// is checked, so a test can also pass a negative step.
QString pageLimits(int minimum, int maximum, int step)
{
    return QStringLiteral("<page><default>%1</default><min>%1</min><max>%2</max><step>%3</step></page>")
        .arg(minimum)
        .arg(maximum)
        .arg(step);
}

// The embedded catalogue entry of that file name.
std::unique_ptr<Product> catalogueProduct(const QString& fileName)
{
    // The name comes without directory and suffix, as in book_a4. A missing or malformed entry
    // ends the run, so callers get a product they need not test for null.
    QFile file(QStringLiteral(":/products/%1.xml").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no catalogue file %s", qPrintable(fileName));
    QDomDocument document;
    if (!document.setContent(file.readAll()))
        qFatal("catalogue file %s does not parse", qPrintable(fileName));
    return std::make_unique<Product>(document.documentElement(), fileName);
}

// "Class:type" per sheet, runs of equal sheets as "Class:type x n".
QString describe(const QList<Sheet*>& sheets)
{
    // A run is written when the text changes and once more after the loop, since nothing follows
    // the last run to trigger it. Starting at run 0 makes the first flush write nothing. Sheets
    // with the texts A, B, B give "A, B x2", and an empty list gives an empty text.
    QStringList parts;
    QString previous;
    int run = 0;
    auto flush = [&] {
        if (run == 1)
            parts << previous;
        else if (run > 1)
            parts << QStringLiteral("%1 x%2").arg(previous).arg(run);
    };
    for (const Sheet* sheet : sheets) {
        // The type appears as its enum number, so renumbering Sheet::Type changes the texts
        // expected in initialSheets_data.
        const QString text = QStringLiteral("%1:%2").arg(sheet->className()).arg(int(sheet->type()));
        if (text != previous) {
            flush();
            previous = text;
            run = 0;
        }
        ++run;
    }
    flush();
    return parts.join(QStringLiteral(", "));
}

// A product the manager would have put into a group.
class GroupedProduct : public Product
{
public:
    explicit GroupedProduct(const QDomElement& element)
        : Product(element, QStringLiteral("test"))
    {
    }
    // Not owned. The test points it at a local group and switches it between calls; null means the
    // product is in no group.
    ProductGroup* group = nullptr;
    ProductGroup* productGroup() const override { return group; }
};

using OwnedSheets = std::vector<std::unique_ptr<Sheet>>;

// Takes over the sheets in their order and deletes them with the returned vector. Passing the same
// list twice would delete them twice.
OwnedSheets owned(const QList<Sheet*>& sheets)
{
    OwnedSheets list;
    for (Sheet* sheet : sheets)
        list.emplace_back(sheet);
    return list;
}

} // namespace

// Qt Test calls a test once for each row its _data slot adds. Column names and types there must
// match the QFETCH lines, which look them up at run time.
class tst_SheetRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetsForPageCount_data();
    void sheetsForPageCount();
    void spineWidth_data();
    void spineWidth();
    void pageCountValidity_data();
    void pageCountValidity();
    void catalogueKinds_data();
    void catalogueKinds();
    void initialSheets_data();
    void initialSheets();
    void initialSheetGeometry();
    void everyCatalogueEntry_data();
    void everyCatalogueEntry();
    void singleCover();
    void movingRange_data();
    void movingRange();
    void sheetIndexChanges();
    void paginationRects();
    void cloneFromOtherProduct_data();
    void cloneFromOtherProduct();
};

// The fixture's minimum of 16 does not limit the count: 4 and 9 pages still give a result. A book
// has half its pages plus one, 16 / 2 + 1 = 9, and the material cover book truncates first, 17 / 2
// = 8, then 9. Soft cover, folded card and booklet have no extra sheet, so 9 pages give 4.
void tst_SheetRules::sheetsForPageCount_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("sheets");

    QTest::newRow("book 16") << "book" << 16 << 9;
    QTest::newRow("book 60") << "book" << 60 << 31;
    QTest::newRow("material cover 17 rounds toward zero") << "materialcoverbook" << 17 << 9;
    QTest::newRow("soft cover 20") << "softcoverbook" << 20 << 10;
    QTest::newRow("folded card 4") << "cardFolded" << 4 << 2;
    QTest::newRow("booklet 9") << "booklet" << 9 << 4;
    QTest::newRow("canvas") << "canvas" << 40 << 1;
    QTest::newRow("cup") << "cup" << 2 << 1;
    QTest::newRow("gift") << "gift" << 10 << 0;
    QTest::newRow("unknown type") << "voucher" << 10 << 0;
    QTest::newRow("photo prints one a page") << "photoprint" << 24 << 24;
    QTest::newRow("calendar") << "calendar" << 12 << 12;
}

void tst_SheetRules::sheetsForPageCount()
{
    QFETCH(QString, type);
    QFETCH(int, pages);
    QFETCH(int, sheets);
    const auto product = productFrom(productXml(type, pageLimits(16, 200, 2)));
    QCOMPARE(product->numberOfSheetsForPageCount(pages), sheets);
}

// Expected is base + (pages - minimum) / 2 x paper, rounded up to the next half, with the minimum
// of 16 set in the test. 60 pages on 0.15 give 5 + 22 x 0.15 = 8.3, so 8.5; 76 pages on 0.1 give 5
// + 30 x 0.1 = 8.0. The base is rounded too: 5.25 becomes 5.5.
void tst_SheetRules::spineWidth_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("paper");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("spine");

    QTest::newRow("8.3 rounds up to 8.5") << 5.0 << 0.15 << 60 << 8.5;
    QTest::newRow("exactly 8.0 stays") << 5.0 << 0.1 << 76 << 8.0;
    QTest::newRow("at the minimum the base") << 5.0 << 0.15 << 16 << 5.0;
    QTest::newRow("without paper the base") << 5.25 << 0.0 << 60 << 5.5;
    QTest::newRow("0 stays 0") << 0.0 << 0.0 << 60 << 0.0;
    // 0.17 x 150 comes out as 25.500000000000004 in binary numbers.
    QTest::newRow("an exact half despite the paper's binary form") << 6.0 << 0.17 << 316 << 31.5;
}

void tst_SheetRules::spineWidth()
{
    QFETCH(double, base);
    QFETCH(double, paper);
    QFETCH(int, pages);
    QFETCH(double, spine);
    const auto product = productFrom(productXml(QStringLiteral("book"), pageLimits(16, 400, 2), base));
    // QCOMPARE is fuzzy for doubles, so binary noise passes but a wrong half step does not. In the
    // exact-half row a bare ceiling would lift 31.500000000000004 to 32.0 and fail.
    QCOMPARE(product->spineWidthForPageCount(pages, paper), spine);
}

// The columns differ only between steps: 61 with minimum 24 and step 2 is refused unless the step
// is skipped. Skipping it does not lift the limits, so 101 fails in all three columns.
void tst_SheetRules::pageCountValidity_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("validSkippingStep");
    QTest::addColumn<bool>("validForCart");

    const QString book = pageLimits(24, 100, 2);
    QTest::newRow("on a step") << book << 60 << true << true << true;
    QTest::newRow("between steps") << book << 61 << false << true << false;
    QTest::newRow("minimum") << book << 24 << true << true << true;
    QTest::newRow("below the minimum") << book << 22 << false << false << false;
    QTest::newRow("maximum") << book << 100 << true << true << true;
    QTest::newRow("above the maximum") << book << 102 << false << false << false;
    QTest::newRow("above the maximum, between steps") << book << 101 << false << false << false;
    // A page sheet without a page step reads step 0, which counts as 1.
    const QString noStep = QStringLiteral("<page><min>1</min><max>5</max></page>");
    QTest::newRow("step 0 within") << noStep << 3 << true << true << true;
    QTest::newRow("step 0 above") << noStep << 6 << false << false << false;
    QTest::newRow("no page element") << QString() << 0 << true << true << true;
    // The step is not read as its absolute value: counting from 2 in twos misses 5, yet 5 is
    // accepted.
    QTest::newRow("negative step") << pageLimits(2, 10, -2) << 5 << true << true << true;
}

void tst_SheetRules::pageCountValidity()
{
    QFETCH(QString, page);
    QFETCH(int, pages);
    QFETCH(bool, valid);
    QFETCH(bool, validSkippingStep);
    QFETCH(bool, validForCart);
    const auto product = productFrom(productXml(QStringLiteral("book"), page));
    QCOMPARE(product->isPageCountValid(pages, false), valid);
    QCOMPARE(product->isPageCountValid(pages, true), validSkippingStep);
    QCOMPARE(product->isPageCountValidForCart(pages), validForCart);
}

// A fixed sheet count does not imply one page per sheet: folded card, flyer and photo card have
// two. Gift and the unknown type differ just in the page numbers.
void tst_SheetRules::catalogueKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("pagesPerSheet");
    QTest::addColumn<bool>("layouts");
    QTest::addColumn<bool>("pageNumbers");

    QTest::newRow("book") << "book_a4" << false << 2 << true << true;
    QTest::newRow("soft cover") << "softcover_a4" << false << 2 << true << true;
    QTest::newRow("wired") << "wired_a4" << false << 2 << true << true;
    QTest::newRow("signature") << "signature_flat_a4" << false << 2 << true << true;
    QTest::newRow("calendar") << "calendar_a3" << true << 1 << true << false;
    QTest::newRow("desk calendar") << "deskcalendar_a5" << true << 1 << true << false;
    QTest::newRow("advent calendar") << "adventcalendar_a3" << true << 1 << true << false;
    QTest::newRow("canvas") << "canvas_40x30" << true << 1 << false << false;
    QTest::newRow("gallery") << "gallery_40x30" << true << 1 << false << false;
    QTest::newRow("cup") << "cup_standard" << true << 1 << false << false;
    QTest::newRow("folded card") << "card_folded_a6" << true << 2 << true << false;
    QTest::newRow("flyer") << "flyer_a5" << true << 2 << true << false;
    QTest::newRow("photo card") << "photocard_a6" << true << 2 << true << false;
    QTest::newRow("photo prints") << "photoprint_10x15" << true << 1 << true << false;
    QTest::newRow("gift") << "puzzle_a3" << false << 2 << true << true;
    QTest::newRow("unknown type") << "voucher_card" << false << 2 << true << false;
}

void tst_SheetRules::catalogueKinds()
{
    QFETCH(QString, file);
    QFETCH(bool, fixed);
    QFETCH(int, pagesPerSheet);
    QFETCH(bool, layouts);
    QFETCH(bool, pageNumbers);
    const auto product = catalogueProduct(file);
    QCOMPARE(product->hasFixedSheetCount(), fixed);
    QCOMPARE(product->pagesPerSheet(), pagesPerSheet);
    QCOMPARE(product->canChangeSheetLayouts(), layouts);
    // Filled beforehand so that a refusal can be told from a write: without page numbers both
    // rectangles must come back unchanged.
    QRectF left(1, 2, 3, 4);
    QRectF right(5, 6, 7, 8);
    QCOMPARE(product->paginationRects(&left, &right), pageNumbers);
    if (!pageNumbers) {
        QCOMPARE(left, QRectF(1, 2, 3, 4));
        QCOMPARE(right, QRectF(5, 6, 7, 8));
    }
    // Every entry accepts its own default page count.
    QVERIFY(product->isPageCountValidForCart(product->pageCountDefault()));
}

// The texts can be traced back to the page counts. In the book of 60, 29 double pages hold 58
// pages and the two end leaves one each. The wired book of 24 has 11 double pages for 22, which
// leaves two to its first sheet. Real photo and flat books have no end leaves, so 60 pages take 30
// double pages.
void tst_SheetRules::initialSheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("sheets");

    QTest::newRow("book 60") << "book_a4" << 60
                             << "CoverSheet:0, BookEndLeafSheet:1, DoublePageSheet:2 x29, BookEndLeafSheet:3";
    QTest::newRow("soft cover 20") << "softcover_a4" << 20
                                   << "CoverSheet:0, BookEndLeafSheet:1, DoublePageSheet:2 x9, BookEndLeafSheet:3";
    QTest::newRow("material cover 26")
        << "materialcover_a4" << 26 << "MaterialCoverSheet:0, BookEndLeafSheet:1, DoublePageSheet:2 x12, BookEndLeafSheet:3";
    QTest::newRow("real photo 60") << "realphoto_a4" << 60 << "CoverSheet:0, DoublePageSheet:2 x30";
    QTest::newRow("real photo plus 24") << "realphotoplus_a4" << 24 << "MaterialCoverSheet:0, DoublePageSheet:2 x12";
    QTest::newRow("flat book 20") << "flatbook_a4" << 20 << "CoverSheet:0, DoublePageSheet:2 x10";
    QTest::newRow("signature 48") << "signature_flat_a4" << 48
                                  << "PosterSheet:0, DoublePageSheet:2 x24, PosterSheet:10";
    QTest::newRow("cube 20") << "cube_flat_20x20" << 20 << "PosterSheet:0, DoublePageSheet:2 x10, PosterSheet:10";
    QTest::newRow("wired 24") << "wired_a4" << 24 << "WiredDoublePageSheet:6, WiredDoublePageSheet:2 x11";
    QTest::newRow("booklet 16") << "booklet_a5" << 16 << "WiredDoublePageSheet:6, WiredDoublePageSheet:2 x7";
    QTest::newRow("folded card 4") << "card_folded_a6" << 4 << "WiredDoublePageSheet:6, WiredDoublePageSheet:2 x2";
    QTest::newRow("calendar 12") << "calendar_a3" << 12 << "CalendarCoverSheet:4, CalendarPageSheet:5 x12";
    QTest::newRow("canvas") << "canvas_40x30" << 1 << "CanvasSheet:7";
    QTest::newRow("poster") << "poster_a2" << 1 << "PosterSheet:8";
    QTest::newRow("acrylic") << "acryl_40x30" << 1 << "AcrylSheet:9";
    QTest::newRow("photo prints 24") << "photoprint_10x15" << 24 << "PosterSheet:8 x24";
    QTest::newRow("gift") << "puzzle_a3" << 1 << "";
    QTest::newRow("unknown type") << "voucher_card" << 1 << "";
}

void tst_SheetRules::initialSheets()
{
    QFETCH(QString, file);
    QFETCH(int, pages);
    QFETCH(QString, sheets);
    const auto product = catalogueProduct(file);
    // Must outlive list, which borrows its pointers. A failed check returns from the function at
    // once, and the sheets are still freed.
    const OwnedSheets made = owned(product->createSheetsHelper(pages));
    QList<Sheet*> list;
    for (const auto& sheet : made) {
        // New sheets belong to the caller and are set up with their layers.
        QVERIFY(!sheet->parent());
        QCOMPARE(sheet->layers().size(), 3);
        list << sheet.get();
    }
    QCOMPARE(describe(list), sheets);
}

void tst_SheetRules::initialSheetGeometry()
{
    // The spine follows the default content paper (0.12) from the base width 6 at 26 pages.
    const auto book = catalogueProduct(QStringLiteral("book_a4"));
    const OwnedSheets sheets = owned(book->createSheetsHelper(60));
    auto* cover = qobject_cast<CoverSheet*>(sheets.front().get());
    QVERIFY(cover);
    // From 26 to 60 pages there are 34 / 2 = 17 leaves, 17 x 0.12 = 2.04, and 6 + 2.04 rounds up
    // to 8.5. The spine widens the sheet to 450 + 8.5 and the crop box to 420 + 8.5, whose corner
    // stays at 15, 15.
    QCOMPARE(cover->spineWidth(), 8.5);
    QCOMPARE(cover->sizeWithoutSpine(), QSizeF(450, 327));
    QCOMPARE(cover->size(), QSizeF(458.5, 327));
    QCOMPARE(cover->cropBox(), QRectF(15, 15, 428.5, 297));
    QCOMPARE(sheets.at(1)->size(), QSizeF(426, 303));
    QCOMPARE(sheets.at(1)->cropBox(), QRectF(3, 3, 420, 297));

    // The canvas grows by the default frame width (20) on every side.
    const auto canvas = catalogueProduct(QStringLiteral("canvas_40x30"));
    const OwnedSheets canvasSheets = owned(canvas->createSheetsHelper(1));
    auto* canvasSheet = qobject_cast<CanvasSheet*>(canvasSheets.front().get());
    QVERIFY(canvasSheet);
    QCOMPARE(canvasSheet->frameWidth(), 20.0);
    // The frame counts twice in each direction: 406 + 40 = 446 and 306 + 40 = 346. The crop box
    // leaves 3 at each edge, 446 - 6 = 440.
    QCOMPARE(canvasSheet->size(), QSizeF(446, 346));
    QCOMPARE(canvasSheet->cropBox(), QRectF(3, 3, 440, 340));
    QCOMPARE(canvasSheet->sizeWithoutFrame(), QSizeF(406, 306));

    // Month pages carry their grid; the front of a signature product has the cover's size.
    const auto calendar = catalogueProduct(QStringLiteral("calendar_a3"));
    const OwnedSheets months = owned(calendar->createSheetsHelper(12));
    // The cover comes first in a calendar's list, so the last sheet is a month page.
    auto* month = qobject_cast<CalendarPageSheet*>(months.back().get());
    QVERIFY(month && month->calendarItem());
    QCOMPARE(month->calendarItem()->parentItem(), static_cast<Item*>(month->forgroundLayer()));
    const auto signature = catalogueProduct(QStringLiteral("signature_flat_a4"));
    const OwnedSheets flat = owned(signature->createSheetsHelper(48));
    QCOMPARE(flat.front()->size(), QSizeF(450, 327));
    QVERIFY(!qobject_cast<PosterSheet*>(flat.front().get())->isOrientationSwitched());
}

void tst_SheetRules::everyCatalogueEntry_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(QStringLiteral(":/products")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    // A missing resource directory lists as empty, which would leave nothing to check; this floor
    // turns that into a failure.
    QVERIFY(files.size() > 30);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
}

void tst_SheetRules::everyCatalogueEntry()
{
    QFETCH(QString, file);
    const auto product = catalogueProduct(file);
    const int pages = product->pageCountDefault();
    QVERIFY(product->isPageCountValid(pages, false));
    const OwnedSheets sheets = owned(product->createSheetsHelper(pages));
    // Both factories must agree on the types without sheets: the list is empty exactly when
    // createDefaultSheet returns null.
    const bool makesSheets = product->productType() != Product::Gift && product->productType() != Product::Unknown;
    QCOMPARE(sheets.empty(), !makesSheets);
    std::unique_ptr<Sheet> inner(product->createDefaultSheet());
    QCOMPARE(bool(inner), makesSheets);
    for (const auto& sheet : sheets) {
        QVERIFY(!sheet->parent());
        QVERIFY(sheet->size().width() > 0.0 && sheet->size().height() > 0.0);
        QVERIFY(sheet->backgroundItem(DataTypes::FullPage));
    }
    // The range sheets may move in lies inside the list.
    QList<Sheet*> list;
    for (const auto& sheet : sheets)
        list << sheet.get();
    const QPair<int, int> range = product->validRangeForMovingSheetList(list);
    // The end is exclusive, so it may equal the list size. The start may pass it by one, which
    // means nothing can move: 1 and 0 are accepted, 2 and 0 are not.
    QVERIFY(range.first >= 0 && range.first <= range.second + 1 && range.second <= list.size());
}

void tst_SheetRules::singleCover()
{
    const auto product = catalogueProduct(QStringLiteral("book_a4"));
    std::unique_ptr<Sheet> sheet(product->createSingleCoverSheet());
    auto* cover = qobject_cast<CoverSheet*>(sheet.get());
    QVERIFY(cover);
    QCOMPARE(cover->type(), Sheet::SingleCoverSheet);
    // No page count is passed, and the spine has the base width of 6, so the cover is 450 + 6 =
    // 456 wide.
    QCOMPARE(cover->spineWidth(), 6.0);
    QCOMPARE(cover->size(), QSizeF(456, 327));
}

// A range runs from the first movable index to one past the last. A book of 32 sheets holds back
// its cover and first end leaf, 0 and 1, and its last end leaf, 31, so 2 to 30 can move. Equal
// values, as for canvas and calendar, mean that nothing can.
void tst_SheetRules::movingRange_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");

    QTest::newRow("book of 32 sheets") << "book" << 32 << 2 << 31;
    QTest::newRow("soft cover") << "softcoverbook" << 12 << 2 << 11;
    QTest::newRow("wired") << "wired" << 12 << 1 << 12;
    QTest::newRow("flat book plus") << "flatbookplus" << 11 << 1 << 11;
    QTest::newRow("photo strip") << "photostrip" << 6 << 0 << 6;
    QTest::newRow("signature") << "signature_flat" << 26 << 1 << 25;
    QTest::newRow("canvas") << "canvas" << 1 << 0 << 0;
    QTest::newRow("calendar") << "calendar" << 13 << 0 << 0;
}

void tst_SheetRules::movingRange()
{
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, end);
    const auto product = productFrom(productXml(type, pageLimits(2, 100, 2)));
    // Only the number of sheets counts.
    const QList<Sheet*> sheets(count, nullptr);
    const QPair<int, int> range = product->validRangeForMovingSheetList(sheets);
    QCOMPARE(range.first, first);
    QCOMPARE(range.second, end);
}

// A book decides by the type of the sheet and refuses null. The fixed-sheet products further down
// are asked with null as well, since the sheet plays no part in their answer.
void tst_SheetRules::sheetIndexChanges()
{
    const auto book = productFrom(productXml(QStringLiteral("book"), pageLimits(2, 100, 2)));
    QVERIFY(!book->canChangeIndexOfSheet(nullptr));
    Sheet inner;
    inner.setType(Sheet::DoublePage);
    QVERIFY(book->canChangeIndexOfSheet(&inner));
    Sheet endLeaf;
    endLeaf.setType(Sheet::FirstPage);
    QVERIFY(!book->canChangeIndexOfSheet(&endLeaf));
    Sheet month;
    month.setType(Sheet::CalenderPage);
    QVERIFY(book->canChangeIndexOfSheet(&month));

    // Fixed-sheet products decide by their group, whatever the sheet.
    const auto calendar = productFrom(productXml(QStringLiteral("calendar"), pageLimits(12, 12, 1)));
    QVERIFY(!calendar->canChangeIndexOfSheet(&month));
    const auto strip = productFrom(productXml(QStringLiteral("photostrip"), pageLimits(6, 6, 1)));
    QVERIFY(strip->canChangeIndexOfSheet(nullptr));
    const QString printsXml = productXml(QStringLiteral("photoprint"), pageLimits(24, 24, 1));
    QDomDocument document;
    QVERIFY(document.setContent(printsXml));
    // The group changes on the same object between calls, so the answer has to be worked out
    // afresh and not kept from an earlier call.
    GroupedProduct prints(document.documentElement());
    QVERIFY(!prints.canChangeIndexOfSheet(nullptr));
    ProductGroup wood(QStringLiteral("photoprints-wood"), {});
    prints.group = &wood;
    QVERIFY(prints.canChangeIndexOfSheet(nullptr));
    ProductGroup books(QStringLiteral("premium"), {});
    prints.group = &books;
    QVERIFY(!prints.canChangeIndexOfSheet(nullptr));
}

void tst_SheetRules::paginationRects()
{
    const auto book = productFrom(QStringLiteral(
        "<product id=\"p\" type=\"book\" productgroup=\"g\" sort=\"1\" marketingType=\"books\"><sheets>"
        "<sheet type=\"page\"><dimensions><width>216</width><height>216</height><cropbox><top>8</top>"
        "<left>13</left><width>200</width><height>200</height></cropbox></dimensions></sheet></sheets></product>"));
    QRectF left;
    QRectF right;
    // Each rectangle keeps 7 from the crop edge and from the middle, and 5 from top and bottom.
    // The left one runs from 13 + 7 = 20 to 208 - 7 = 201, so it is 181 wide; it starts at 8 + 5 =
    // 13 and is 200 - 10 = 190 high. The right one starts at 208 + 7 = 215.
    QVERIFY(book->paginationRects(&left, &right));
    // The middle of the spread lies at (216 + 200) / 2 = 208.
    QCOMPARE(left, QRectF(20, 13, 181, 190));
    QCOMPARE(right, QRectF(215, 13, 181, 190));
    QRectF untouched(1, 1, 1, 1);
    // With one pointer missing the answer is still true but the other rectangle is not filled, so
    // a caller must pass both to get positions.
    QVERIFY(book->paginationRects(&untouched, nullptr));
    QCOMPARE(untouched, QRectF(1, 1, 1, 1));
}

// An empty class name in the made column stands for a refusal; the size in such a row is not read.
void tst_SheetRules::cloneFromOtherProduct_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QSizeF>("size");

    // Page width plus crop width of the fixture, 216 + 210 = 426.
    const QSizeF spread(426, 303);
    QTest::newRow("end leaf before double page") << "BookEndLeafSheet" << int(Sheet::LastPage) << "BookEndLeafSheet"
                                                << spread;
    QTest::newRow("wired before double page") << "WiredDoublePageSheet" << int(Sheet::FirstAndLast)
                                              << "WiredDoublePageSheet" << spread;
    QTest::newRow("poster in the cover's size") << "PosterSheet" << int(Sheet::BackCoverSheet) << "PosterSheet"
                                                << QSizeF(450, 327);
    QTest::newRow("double page") << "DoublePageSheet" << int(Sheet::DoublePage) << "DoublePageSheet" << spread;
    QTest::newRow("cover") << "CoverSheet" << int(Sheet::CoverSheet) << "" << QSizeF();
    QTest::newRow("acrylic") << "AcrylSheet" << int(Sheet::Acryl) << "" << QSizeF();
    QTest::newRow("month page") << "CalendarPageSheet" << int(Sheet::CalenderPage) << "" << QSizeF();
}

void tst_SheetRules::cloneFromOtherProduct()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(QString, made);
    QFETCH(QSizeF, size);
    const auto product = productFrom(productXml(QStringLiteral("book"), pageLimits(2, 100, 2)));
    // The cast gives null if the named class is not a Sheet, which the next check catches. The
    // source is given a type but no size; the sizes expected of the clone are those of the
    // receiving product.
    std::unique_ptr<Sheet> other(dynamic_cast<Sheet*>(Storable::construct(kind)));
    QVERIFY(other);
    other->setType(Sheet::Type(type));
    std::unique_ptr<Sheet> clone(product->cloneSheetFromOtherProduct(other.get()));
    if (made.isEmpty()) {
        QVERIFY(!clone);
        return;
    }
    QVERIFY(clone);
    QCOMPARE(clone->className(), made);
    QCOMPARE(int(clone->type()), type);
    QCOMPARE(clone->size(), size);
    // Without a parent the clone belongs to the caller, like the sheets from createSheetsHelper.
    QVERIFY(!clone->parent());
}

// Generates a main with a QCoreApplication, so the sheets are built without a GUI application. The
// moc output is included because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_SheetRules)
#include "tst_sheetrules.moc"
