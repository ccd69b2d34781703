/*
 * Builds small projects in memory, runs ProjectIssues over them and compares what it reports with
 * expected findings. A Fixture holds the product, the project and the sheets added by a case,
 * while book() and calendar() prepare the common starting points. Table rows carry a Build
 * function instead of a finished project; findings() calls it, checks the project and condenses
 * the result with summary(). Cases that look at titles, texts, item pointers or laid-out text have
 * their own test functions. The calendar cases rely on the date pinned in initTestCase(), so their
 * years are relative to 2026.
 */
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/project/ProjectIssues.h"
#include "model/page/Sheet.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDomDocument>
#include <QMetaType>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

// Just the page step varies; the range stays at 1 to 100. Step 1 accepts every count in that
// range, while step 2 makes a single page invalid.
QString bookXml(int step)
{
    return QStringLiteral(
               "<product id=\"book\" type=\"book\" productgroup=\"premium\" sort=\"5\" marketingType=\"books\">"
               "<sheets><sheet type=\"page\"><dimensions/><page><min>1</min><max>100</max><step>%1</step></page>"
               "</sheet></sheets></product>")
        .arg(step);
}

const QString kBookXml = bookXml(1);
const QString kStepBookXml = bookXml(2);

// The ids "none" and "short" are the values calendar() accepts as its style.
const QString kCalendarXml = QStringLiteral(
    "<product id=\"cal\" type=\"calendar\" productgroup=\"calendar\" sort=\"5\" marketingType=\"calendars\">"
    "<attributes>"
    "<calendarStyle id=\"none\" className=\"CalendarStyleNone\"/>"
    "<calendarStyle id=\"short\" className=\"CalendarStyleBottomShort\" default=\"1\"/>"
    "</attributes></product>");

// Malformed XML ends the whole run through qFatal, because no case could give a meaningful result
// without its product.
std::unique_ptr<Product> productFrom(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("product fixture does not parse");
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("fixture"));
}

// The crop lies 5 units inside the spread on every side: 5 + 590 = 595 of 600 across, 5 + 290 =
// 295 of 300 down.
const QSizeF kSpread(600.0, 300.0);
const QRectF kCrop(5.0, 5.0, 590.0, 290.0);

// A project of a product and sheets built item by item, with the undo stack locked while building.
struct Fixture {
    // Declared before the project, which gets a raw pointer to it: members are destroyed in
    // reverse order, so the product outlives the project.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // In the order of the addSheet() calls; the int that add(), photo() and text() take is an
    // index into this list. The fixture does not delete these sheets itself.
    QList<Sheet*> sheets;

    explicit Fixture(const QString& productXml)
        : product(productFrom(productXml))
        , project(std::make_unique<Project>())
    {
        project->setProduct(product.get());
        project->init();
        project->lockUndoStack();
        // The product's default sheets make way for the sheets each case builds.
        const QList<Sheet*> defaults = project->sheets();
        // The sheets leave the project before they are deleted, so it never holds dangling
        // pointers. The local list keeps them reachable in between.
        project->removeSheets(defaults);
        qDeleteAll(defaults);
    }

    // Pairs with the lock in the constructor. The body runs before the members are destroyed, so
    // the project still exists here.
    ~Fixture() { project->unlockUndoStack(); }

    // The class S and the sheet type are chosen separately: sheetLineTexts(), for example, builds
    // a DoublePageSheet of type FirstPage.
    template <class S>
    S* addSheet(Sheet::Type type)
    {
        auto* sheet = new S();
        sheet->init(type, kSpread, kCrop);
        project->appendSheets({sheet});
        sheets << sheet;
        return sheet;
    }

    // The index must belong to a sheet already added. With the default arguments an item covers x
    // 20 to 70 and y 20 to 60, so two default items lie exactly on top of each other; cases that
    // need them apart pass a position.
    template <class T>
    T* add(int sheet, const QPointF& pos = QPointF(20.0, 20.0), const QSizeF& size = QSizeF(50.0, 40.0))
    {
        auto* item = new T();
        item->init(pos, size);
        sheets.at(sheet)->currentLayer()->appendItem(item);
        return item;
    }

    // The hash is an arbitrary label: equal strings stand for the same photo. An image box without
    // a photo comes from add<ImageItem>() instead.
    ImageItem* photo(int sheet, const QString& hash)
    {
        auto* image = add<ImageItem>(sheet);
        image->setImageHash(hash);
        return image;
    }

    // The default text is not empty, so one call is enough to keep a sheet from being reported as
    // empty and the project as lacking content.
    TextItem* text(int sheet, const QString& html = QStringLiteral("<p>Hello</p>"))
    {
        auto* text = add<TextItem>(sheet);
        text->setHtmlString(html);
        return text;
    }
};

// "kind[n,...]": one entry per finding, with the item count of each of its lines; "p" for a
// project-wide line.
QStringList summary(const ProjectIssues& issues)
{
    // Findings and lines keep their order, so the order of the report is tested too. "10[2,1]"
    // means issue value 10 with two lines, the first listing two items and the second one. The
    // number is the enum's integer value; renumbering the enum changes the expected strings.
    QStringList out;
    for (const ProjectIssues::IssueInfo& info : issues.issues()) {
        QStringList lines;
        for (const ProjectIssues::IssueInfo::IssueListItem& line : info.listItems)
            lines << (line.sheet ? QString::number(line.items.size()) : QStringLiteral("p"));
        out << QStringLiteral("%1[%2]").arg(int(info.issue)).arg(lines.join(QLatin1Char(',')));
    }
    return out;
}

using Build = std::function<std::unique_ptr<Fixture>()>;

// The spreads start without items, so each one a case leaves unfilled shows up as an empty sheet.
std::unique_ptr<Fixture> book(int sheets)
{
    auto fixture = std::make_unique<Fixture>(kBookXml);
    for (int i = 0; i < sheets; ++i)
        fixture->addSheet<DoublePageSheet>(Sheet::DoublePage);
    return fixture;
}

std::unique_ptr<Fixture> calendar(int startYear, const QString& style)
{
    auto fixture = std::make_unique<Fixture>(kCalendarXml);
    fixture->addSheet<CalendarPageSheet>(Sheet::CalenderPage);
    // Without this text the empty page and the missing content would be reported beside the
    // calendar finding.
    fixture->text(0);
    AttributeValue value;
    // The style is looked up in the product by its id and then set on the project, which is where
    // the case's choice of "none" or "short" takes effect.
    fixture->product->attributeValueById(AttributeName::CalendarStyle, style, &value);
    fixture->project->setAttribute(AttributeName::CalendarStyle, value);
    // The explicit locale keeps the calendar independent of the language of the machine running
    // the test.
    fixture->project->calendar()->updateStartValues(startYear, 1, QLocale(QStringLiteral("en")));
    return fixture;
}

} // namespace

// Lets addColumn() and QFETCH carry a Build in the data table. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Build)

class TestProjectIssues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void findings_data();
    void findings();
    void linesNameTheirSheetsAndItems();
    void projectWideLines();
    void overlappingEmbossedTexts();
    void sheetLineTexts();
    void nullProject();
};

void TestProjectIssues::initTestCase()
{
    // With this date 2020 is past, 2030 is still accepted and 2031 is too far ahead. Moving it
    // shifts the years the calendar rows may use.
    Calendar::setCurrentDate(QDate(2026, 6, 15));
    // The name must already be registered and must resolve to the type of the lines; otherwise the
    // comparison fails.
    QCOMPARE(QMetaType::fromName("IssueItem"), QMetaType::fromType<ProjectIssues::IssueInfo::IssueListItem>());
}

void TestProjectIssues::cleanupTestCase()
{
    // The date is static state of Calendar and would outlast these tests, so a null date replaces
    // the pinned one.
    Calendar::setCurrentDate(QDate());
}

void TestProjectIssues::findings_data()
{
    // "expected" uses the notation of summary(), and "errors" is the value hasErrors() must
    // return. Rows store functions, so a fixture exists only while its own row runs.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("errors");

    // Missing content is one project-wide line, while the empty sheets share a single finding with
    // a line for each sheet.
    QTest::newRow("no items, three sheets") << Build([] { return book(3); }) << QStringList{"11[p]", "15[0,0,0]"}
                                            << false;
    QTest::newRow("a photo in a background counts as content") << Build([] {
        auto f = book(2);
        f->sheets.at(0)->backgroundItem(DataTypes::FullPage)->setImageHash(QStringLiteral("bg"));
        f->text(1);
        return f;
    }) << QStringList{} << false;
    // None of the three kinds counts as project content, yet the sheet is not reported as empty,
    // since 15 is absent.
    QTest::newRow("only sticker, spine and embossed text") << Build([] {
        auto f = book(1);
        f->add<StickerItem>(0)->setImageHash(QStringLiteral("s"));
        f->add<SpineTextItem>(0)->setHtmlString(QStringLiteral("spine"));
        f->add<EmbossingTextItem>(0, QPointF(300.0, 100.0))->setHtmlString(QStringLiteral("gold"));
        return f;
    }) << QStringList{"11[p]"} << false;
    // Boxes are grouped by sheet: two on the second, one on the fourth. Those sheets are not empty
    // even though their boxes are; only the untouched third one gives 15[0].
    QTest::newRow("empty image boxes on two sheets") << Build([] {
        auto f = book(4);
        f->photo(0, QStringLiteral("a"));
        f->add<ImageItem>(1);
        f->add<ImageItem>(1);
        f->add<ImageItem>(3);
        return f;
    }) << QStringList{"10[2,1]", "15[0]"} << false;
    QTest::newRow("one photo in two boxes") << Build([] {
        auto f = book(2);
        f->photo(0, QStringLiteral("twice"));
        f->photo(1, QStringLiteral("twice"));
        f->photo(1, QStringLiteral("once"));
        return f;
    }) << QStringList{"14[1,1]"} << false;
    // Once two boxes share a photo, a sticker with the same photo is listed as well. The row "a
    // sticker and a box share a photo" shows that one box and one sticker are not enough.
    QTest::newRow("one photo twice on one sheet, once as sticker") << Build([] {
        auto f = book(1);
        f->photo(0, QStringLiteral("twice"));
        f->photo(0, QStringLiteral("twice"));
        f->add<StickerItem>(0)->setImageHash(QStringLiteral("twice"));
        return f;
    }) << QStringList{"14[3]"} << false;
    QTest::newRow("a sticker and a box share a photo") << Build([] {
        auto f = book(1);
        f->photo(0, QStringLiteral("shared"));
        f->add<StickerItem>(0)->setImageHash(QStringLiteral("shared"));
        return f;
    }) << QStringList{} << false;
    // A background without a photo is not treated as an empty image box.
    QTest::newRow("empty background") << Build([] {
        auto f = book(1);
        f->text(0);
        return f;
    }) << QStringList{} << false;
    QTest::newRow("empty sticker") << Build([] {
        auto f = book(1);
        f->text(0);
        f->add<StickerItem>(0);
        return f;
    }) << QStringList{"10[1]"} << false;
    // Three boxes give 2 + 1 + 1 = 4 entries, so a box can stand under more than one finding.
    // Being outstanding does not stop the box without a photo from being listed as empty.
    QTest::newRow("loading error, then outstanding") << Build([] {
        auto f = book(1);
        f->photo(0, QStringLiteral("broken"))->setLoadingError(true);
        f->photo(0, QStringLiteral("far"))->setIsOutstanding(true);
        f->add<ImageItem>(0)->setIsOutstanding(true);
        return f;
    }) << QStringList{"16[2]", "5[1]", "10[1]"} << true;
    // The loading error has no effect without a photo: the box is reported as empty, and that is
    // not an error.
    QTest::newRow("loading error of an empty box") << Build([] {
        auto f = book(1);
        f->text(0);
        f->add<ImageItem>(0)->setLoadingError(true);
        return f;
    }) << QStringList{"10[1]"} << false;
    // Both flags are set, but only one finding results: outstanding hides the overflow, which the
    // next row reports as 1[1] when it stands alone.
    QTest::newRow("embossed text outstanding and overflowing") << Build([] {
        auto f = book(1);
        f->text(0);
        auto* gold = f->add<EmbossingTextItem>(0);
        gold->setHtmlString(QStringLiteral("gold"));
        gold->setIsOutstanding(true);
        gold->setHasTextOverFlow(true);
        return f;
    }) << QStringList{"2[1]"} << true;
    QTest::newRow("embossed texts: empty, overflowing") << Build([] {
        auto f = book(1);
        f->text(0);
        f->add<EmbossingTextItem>(0);
        auto* long_ = f->add<EmbossingTextItem>(0, QPointF(300.0, 100.0));
        long_->setHtmlString(QStringLiteral("a long text"));
        long_->setHasTextOverFlow(true);
        return f;
    }) << QStringList{"3[1]", "1[1]"} << true;
    // This row and the next differ only in the class of the cover sheet, both having the type
    // CoverSheet. The empty spine is left out here and reported as 7[1] there.
    QTest::newRow("empty spine on a material cover") << Build([] {
        auto f = std::make_unique<Fixture>(kBookXml);
        f->addSheet<MaterialCoverSheet>(Sheet::CoverSheet);
        // Covers count no pages: one filled spread keeps the page count valid.
        f->addSheet<DoublePageSheet>(Sheet::DoublePage);
        f->text(1);
        f->text(0);
        f->add<SpineTextItem>(0);
        return f;
    }) << QStringList{} << false;
    QTest::newRow("empty spine on another cover") << Build([] {
        auto f = std::make_unique<Fixture>(kBookXml);
        f->addSheet<CoverSheet>(Sheet::CoverSheet);
        // Covers count no pages: one filled spread keeps the page count valid.
        f->addSheet<DoublePageSheet>(Sheet::DoublePage);
        f->text(1);
        f->text(0);
        f->add<SpineTextItem>(0);
        return f;
    }) << QStringList{"7[1]"} << false;
    // An empty text with type number 4 is accepted, while a plain empty text gives 8[1] in the
    // next row. Overflow is reported for both kinds.
    QTest::newRow("empty year text; overflowing year text") << Build([] {
        auto f = book(2);
        f->text(0);
        f->add<TextItem>(0)->setTypeNumber(4);
        auto* year = f->add<TextItem>(1);
        year->setTypeNumber(4);
        year->setHasTextOverFlow(true);
        return f;
    }) << QStringList{"1[1]"} << true;
    // Both texts carry the overflow flag, yet 1[1] lists one item: the empty text is reported as
    // empty instead.
    QTest::newRow("empty and overflowing texts") << Build([] {
        auto f = book(1);
        f->text(0)->setHasTextOverFlow(true);
        auto* empty = f->add<TextItem>(0);
        empty->setHasTextOverFlow(true);
        return f;
    }) << QStringList{"1[1]", "8[1]"} << true;
    QTest::newRow("a group's children are checked") << Build([] {
        auto f = book(1);
        f->text(0);
        auto* group = f->add<ItemGroup>(0);
        auto* inner = new ImageItem();
        inner->init(QPointF(), QSizeF(5.0, 5.0));
        // The box is appended to the group and not to the layer, so the check has to descend into
        // the group to find it.
        group->appendItem(inner);
        return f;
    }) << QStringList{"10[1]"} << false;
    QTest::newRow("page count not a multiple of the step") << Build([] {
        // One page where pages come in twos.
        auto f = std::make_unique<Fixture>(kStepBookXml);
        // One page lies within the range 1 to 100, so the step of 2 is the only rule broken.
        f->addSheet<Sheet>(Sheet::FirstPage);
        f->text(0);
        return f;
    }) << QStringList{"0[p]"} << true;
    // The year 2020 would give 13[p] on its own; without a grid the start year is not reported.
    QTest::newRow("calendar without a grid") << Build([] { return calendar(2020, QStringLiteral("none")); })
                                             << QStringList{"12[p]"} << false;
    QTest::newRow("calendar of a past year") << Build([] { return calendar(2020, QStringLiteral("short")); })
                                             << QStringList{"13[p]"} << false;
    // 2030 is four years after the pinned 2026 and passes; 2031, in the next row, is five years
    // after it and gets the same issue value as a past year.
    QTest::newRow("calendar of an active year") << Build([] { return calendar(2030, QStringLiteral("short")); })
                                                << QStringList{} << false;
    QTest::newRow("calendar too far ahead") << Build([] { return calendar(2031, QStringLiteral("short")); })
                                            << QStringList{"13[p]"} << false;
}

void TestProjectIssues::findings()
{
    QFETCH(Build, build);
    QFETCH(QStringList, expected);
    QFETCH(bool, errors);

    // Kept until the end of the function, because the issues hold pointers to its sheets and
    // items.
    const std::unique_ptr<Fixture> fixture = build();
    const ProjectIssues issues(fixture->project.get());
    QCOMPARE(summary(issues), expected);
    QCOMPARE(issues.hasErrors(), errors);
    // The check changes nothing.
    QCOMPARE(fixture->project->undoStack()->count(), 0);
}

void TestProjectIssues::linesNameTheirSheetsAndItems()
{
    // The first sheet gets a photo, the second two empty boxes, the fourth one, and the third
    // stays empty. That yields two findings, boxes first and sheet last.
    auto f = book(4);
    f->photo(0, QStringLiteral("a"));
    ImageItem* first = f->add<ImageItem>(1);
    ImageItem* second = f->add<ImageItem>(1);
    ImageItem* third = f->add<ImageItem>(3);

    const ProjectIssues issues(f->project.get());
    const ProjectIssues::IssueInfo& empty = issues.issues().first();
    QCOMPARE(empty.issue, ProjectIssues::EmptyImageBox);
    QCOMPARE(empty.title, QStringLiteral("Has empty image box"));
    QCOMPARE(empty.listItems.size(), 2);
    QCOMPARE(empty.listItems.at(0).sheet, f->sheets.at(1));
    // Compares the pointers in the order the items were added. The outer parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    QCOMPARE(empty.listItems.at(0).items, (QList<Item*>{first, second}));
    QVERIFY(!empty.listItems.at(0).wordWrap);
    QCOMPARE(empty.listItems.at(1).sheet, f->sheets.at(3));
    QCOMPARE(empty.listItems.at(1).items, (QList<Item*>{third}));

    const ProjectIssues::IssueInfo& sheet = issues.issues().last();
    QCOMPARE(sheet.issue, ProjectIssues::EmptySheet);
    QCOMPARE(sheet.title, QStringLiteral("Sheet is Empty"));
    QCOMPARE(sheet.listItems.size(), 1);
    QCOMPARE(sheet.listItems.first().sheet, f->sheets.at(2));
    QVERIFY(sheet.listItems.first().items.isEmpty());
}

void TestProjectIssues::projectWideLines()
{
    {
        auto f = std::make_unique<Fixture>(kStepBookXml);
        // A single sheet without items breaks three rules at once, which fixes the order of the
        // findings: content, page count, empty sheet.
        f->addSheet<Sheet>(Sheet::FirstPage);
        const ProjectIssues issues(f->project.get());
        QCOMPARE(summary(issues), (QStringList{"11[p]", "0[p]", "15[0]"}));
        const ProjectIssues::IssueInfo& content = issues.issues().at(0);
        QCOMPARE(content.title,
                 QStringLiteral("Your project doesn't contain any content (neither image nor text boxes)."));
        QCOMPARE(content.listItems.first().text, content.title);
        QVERIFY(!content.listItems.first().wordWrap);
        const ProjectIssues::IssueInfo& count = issues.issues().at(1);
        QCOMPARE(count.title, QStringLiteral("Invalid page count"));
        // The 2 is the step from kStepBookXml. Only the end of the text is compared, so the
        // wording before it may change.
        QVERIFY(count.listItems.first().text.endsWith(QStringLiteral("Valid pagecounts are divideable by 2")));
        QVERIFY(count.listItems.first().wordWrap);
        QVERIFY(!count.listItems.first().sheet);
    }
    {
        auto f = calendar(2020, QStringLiteral("short"));
        const ProjectIssues issues(f->project.get());
        const ProjectIssues::IssueInfo& past = issues.issues().first();
        QCOMPARE(past.title, QStringLiteral("Your project contains a calendarium from a previous year!"));
        QCOMPARE(past.listItems.first().text,
                 QStringLiteral("The calendarium of your project starts in 2020. Please choose the wanted start "
                                "year in the sidebar."));
        QVERIFY(past.listItems.first().wordWrap);
    }
    {
        // 2027 is an accepted year, so the missing grid is the only thing to report.
        auto f = calendar(2027, QStringLiteral("none"));
        const ProjectIssues issues(f->project.get());
        const ProjectIssues::IssueInfo& none = issues.issues().first();
        QCOMPARE(none.title, QStringLiteral("Your Calendar doesn't have a calendarium!"));
        QCOMPARE(none.listItems.first().text, none.title);
        QVERIFY(!none.listItems.first().wordWrap);
    }
}

void TestProjectIssues::overlappingEmbossedTexts()
{
    auto f = std::make_unique<Fixture>(kBookXml);
    f->addSheet<MaterialCoverSheet>(Sheet::CoverSheet);
    // Covers count no pages: one filled spread keeps the page count valid.
    f->addSheet<DoublePageSheet>(Sheet::DoublePage);
    f->text(1);
    f->text(0);
    // The box covers x 100 to 180 and y 100 to 120. The upper one below is shifted by only 2 and
    // 1, so even the short texts collide, while the third starts at x 400.
    auto* lower = f->add<EmbossingTextItem>(0, QPointF(100.0, 100.0), QSizeF(80.0, 20.0));
    auto* apart = f->add<EmbossingTextItem>(0, QPointF(400.0, 100.0), QSizeF(80.0, 20.0));
    // Its text lies over the lower one's text, not only its box.
    auto* upper = f->add<EmbossingTextItem>(0, QPointF(102.0, 101.0), QSizeF(80.0, 20.0));
    for (EmbossingTextItem* item : {lower, apart, upper})
        item->setHtmlString(QStringLiteral("gold"));
    // Texts are compared as the editor lays them out.
    GraphicsScene editor(PaintContextEditor);
    // The sheet needs its graphics items before the check runs, since the comparison uses the
    // laid-out texts.
    editor.addItem(f->project->sheets().first()->graphicsItem(&editor));

    const ProjectIssues issues(f->project.get());
    QCOMPARE(summary(issues), QStringList{"4[1]"});
    // Only the item added later is listed, not both partners of the overlapping pair.
    QCOMPARE(issues.issues().first().listItems.first().items, (QList<Item*>{upper}));
    QVERIFY(issues.hasErrors());

    // Texts that only touch, or lie apart, do not overlap.
    QList<EmbossingTextItem*> touching{lower, apart};
    QVERIFY(!issues.checkEmbossingItemOverlap(touching));
    // Moves the left edge to 180, exactly the right edge of the lower box (100 + 80). The check is
    // called directly, so the issues need not be built again.
    apart->setPos(QPointF(180.0, 100.0));
    QVERIFY(!issues.checkEmbossingItemOverlap(touching));
    // Boxes that overlap while their short texts stay apart.
    QList<EmbossingTextItem*> boxesOnly{lower, f->add<EmbossingTextItem>(0, QPointF(140.0, 100.0), QSizeF(80.0, 20.0))};
    boxesOnly.last()->setHtmlString(QStringLiteral("gold"));
    QVERIFY(!issues.checkEmbossingItemOverlap(boxesOnly));
    // Neither a null pointer nor the item itself counts as an overlap, so callers may pass either.
    QVERIFY(!lower->checkIfOverlapsOther(nullptr));
    QVERIFY(!lower->checkIfOverlapsOther(lower));
}

void TestProjectIssues::sheetLineTexts()
{
    auto f = std::make_unique<Fixture>(kBookXml);
    // Has the same class as the spread below but another type, so the difference between "Page"
    // and "Pages" comes from the type.
    Sheet* first = f->addSheet<DoublePageSheet>(Sheet::FirstPage);
    Sheet* spread = f->addSheet<DoublePageSheet>(Sheet::DoublePage);
    Sheet* cover = f->addSheet<CoverSheet>(Sheet::CoverSheet);
    const ProjectIssues issues(f->project.get());
    const ProjectIssues::IssueInfo info;
    // The expected text is built from pageNumberString() itself, so only the prefix is tested
    // here, not the numbering.
    QCOMPARE(issues.issueSheetText(info, spread), QStringLiteral("-   Pages %1").arg(spread->pageNumberString()));
    QCOMPARE(issues.issueSheetText(info, first), QStringLiteral("-   Page %1").arg(first->pageNumberString()));
    QCOMPARE(issues.issueSheetText(info, cover), QStringLiteral("-   %1").arg(cover->pageNumberString()));

    // A calendar page, like a cover, gets no "Page" before its name.
    auto c = calendar(2027, QStringLiteral("short"));
    Sheet* page = c->sheets.first();
    const ProjectIssues calendarIssues(c->project.get());
    QCOMPARE(calendarIssues.issueSheetText(info, page), QStringLiteral("-   %1").arg(page->pageNumberString()));
}

// A null project is valid input and gives an empty, error-free result.
void TestProjectIssues::nullProject()
{
    const ProjectIssues issues(nullptr);
    QVERIFY(issues.issues().isEmpty());
    QVERIFY(!issues.hasErrors());
}

// Creates the application object that the GraphicsScene test needs. The moc output is included
// after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestProjectIssues)
#include "tst_projectissues.moc"
