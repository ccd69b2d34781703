/*
 * Checks how the theme pack applier sorts boxes, lists template sheets by kind, builds its
 * candidate layouts and picks one for a target sheet. Most tests build a template project from
 * strings of box letters, build a target project where one is needed, hand both to an applier and
 * compare its answer with the template sheets by pointer. The letters L, P, S and T stand for a
 * landscape, portrait, square and text box, and the same letters describe photos where a table
 * gives them as a string. Candidate order follows the order in which sheets were appended, so many
 * expected values are positions in that order. The product table has to be loaded before a test
 * creates a project, which the init slot takes care of.
 */
#include "LayoutFixture.h"

#include "model/themepacks/AutoFillSettings.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/InputValidatingTextItem.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePackSheetApplier.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

using namespace layout;
using Applier = ThemePackSheetApplier;

// QTest stores table cells in QVariant, so a type used as a column must be declared as a metatype
// at global scope, before the first addColumn or QFETCH that names it.
Q_DECLARE_METATYPE(Sheet::Type)
Q_DECLARE_METATYPE(Applier::BoxOrientation)
Q_DECLARE_METATYPE(AutoFillSettings)

namespace {

// A template project of the product: left-page layouts as last pages, whole-sheet layouts as
// double pages (both listed so for wired books and booklets).
struct Template {
    // Owns the project, while the lists below hold bare pointers to its sheets. Those pointers are
    // good only as long as this object lives, so tests declare the Template before the Applier
    // that uses it and locals are destroyed in the reverse order.
    std::unique_ptr<Project> project;
    // Kept in the order of the letter strings, so left.at(i) is the sheet built from
    // leftLayouts.at(i). Tests use this to say which layout they expect.
    QList<Sheet*> left;
    QList<Sheet*> full;

    // The function is called as layout::project because the member named project hides it inside
    // this struct.
    Template(const QString& productId, const QStringList& leftLayouts, const QStringList& fullLayouts,
             const QString& fullClass = QStringLiteral("DoublePageSheet"),
             Sheet::Type fullType = Sheet::DoublePage)
        : project(layout::project(productId))
    {
        for (const QString& letters : leftLayouts)
            left.append(layoutSheet(project.get(), QStringLiteral("Sheet"), Sheet::LastPage, letters));
        for (const QString& letters : fullLayouts)
            full.append(layoutSheet(project.get(), fullClass, fullType, letters));
    }
};

// A target project of the product with count sheets of one class and type.
struct Target {
    // Declared before the list so that it exists when the constructor body appends sheets to it.
    // The list holds bare pointers to sheets appended to this project.
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;

    // Double pages are of their own class (two pages), other kinds plain sheets.
    Target(const QString& productId, int count, Sheet::Type type, const QString& className = QString())
        : project(layout::project(productId))
    {
        QString kind = className;
        // An explicit class name wins. Turn taking relies on that to put plain sheets of type
        // DoublePage into a folded card.
        if (kind.isEmpty())
            kind = type == Sheet::DoublePage ? QStringLiteral("DoublePageSheet") : QStringLiteral("Sheet");
        for (int i = 0; i < count; ++i)
            sheets.append(appendSheet(project.get(), kind, type));
    }
};

// The defaults ask for nothing: 0 images per page and an image count of -1 leave the number of
// boxes open, layouts with text boxes are refused unless they are the only candidate, and
// candidates are not taken in turn.
AutoFillSettings settings(double imagesPerPage = 0.0, double imageCount = -1.0, bool allowText = false,
                          bool cycle = false)
{
    AutoFillSettings made;
    made.imagesPerPage = imagesPerPage;
    made.imageCount = imageCount;
    made.allowTextLayouts = allowText;
    made.cycleLayouts = cycle;
    return made;
}

// Gives one ratio per letter: L is 1.5, P is 0.66 and any other letter is 1.0. All three lie
// clearly inside their orientation class, so "LLP" becomes 1.5, 1.5, 0.66 with no borderline case.
QList<double> ratiosOf(const QString& letters)
{
    QList<double> ratios;
    for (QChar letter : letters)
        ratios.append(letter == QLatin1Char('L') ? 1.5 : letter == QLatin1Char('P') ? 0.66 : 1.0);
    return ratios;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row, so the two must be
// renamed together.
class TestLayoutChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void orientationOfBoxes_data();
    void orientationOfBoxes();
    void orientationOfPhotos_data();
    void orientationOfPhotos();
    void sortersPutTheWidestFirst();
    void typedSheetLists_data();
    void typedSheetLists();
    void sheetListedTwiceIsOneObject();
    void maxImagesPerPage_data();
    void maxImagesPerPage();
    void nullTemplateChoosesNothing();
    void onlyPlainBoxesCount();
    void sheetInfoSortsBoxes();
    void filterByElementId();
    void candidatesAreCached();
    void candidateRows_data();
    void candidateRows();
    void scores_data();
    void scores();
    void wholeSheetBeatsPair();
    void admission_data();
    void admission();
    void randomChoiceWithoutPhotos();
    void turnTaking_data();
    void turnTaking();
    void exchangeChoice_data();
    void exchangeChoice();
    void autoLayout();
    void autoLayoutTextOnly();
};

// Qt Test calls this slot once before the other tests. Projects are created from product ids such
// as "wired_a4", and those are looked up in what is loaded here.
void TestLayoutChoice::initTestCase()
{
    ProductManager::instance()->loadProducts();
}

void TestLayoutChoice::orientationOfBoxes_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<Applier::BoxOrientation>("expected");
    QTest::newRow("ratio 1.25") << QSizeF(100, 80) << Applier::Landscape;
    // Both limits belong to square: 120 / 100 = 1.2 and 100 / 125 = 0.8 stay square, while 100 /
    // 80 = 1.25 is landscape and 100 / 126 = 0.794 is portrait. Changing a strict comparison to an
    // inclusive one breaks these two limit rows.
    QTest::newRow("ratio 1.2 is still square") << QSizeF(120, 100) << Applier::Square;
    QTest::newRow("ratio 0.833") << QSizeF(100, 120) << Applier::Square;
    QTest::newRow("ratio 0.8 is still square") << QSizeF(100, 125) << Applier::Square;
    QTest::newRow("ratio 0.794") << QSizeF(100, 126) << Applier::Portrait;
}

void TestLayoutChoice::orientationOfBoxes()
{
    QFETCH(QSizeF, size);
    QFETCH(Applier::BoxOrientation, expected);
    QCOMPARE(Applier::orientationOfBox(size), expected);
}

// Photos have no square band as boxes do. Only a ratio of 1, give or take rounding, is square, so
// 0.9 is portrait for a photo although a box of 0.833 still counts as square.
void TestLayoutChoice::orientationOfPhotos_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<Applier::BoxOrientation>("expected");
    QTest::newRow("1.01 is landscape") << 1.01 << Applier::Landscape;
    QTest::newRow("0.9 is portrait") << 0.9 << Applier::Portrait;
    QTest::newRow("exactly 1") << 1.0 << Applier::Square;
    // An exact comparison with 1.0 would call this landscape; the row requires a tolerance, yet
    // one small enough to leave 1.01 outside it.
    QTest::newRow("1 within rounding") << 1.0 + 1e-14 << Applier::Square;
}

void TestLayoutChoice::orientationOfPhotos()
{
    QFETCH(double, ratio);
    QFETCH(Applier::BoxOrientation, expected);
    QCOMPARE(Applier::orientationOfAsset(ratio), expected);
}

void TestLayoutChoice::sortersPutTheWidestFirst()
{
    ImageItem wide, narrow, empty, tall;
    wide.init(QPointF(), QSizeF(200, 50));
    narrow.init(QPointF(), QSizeF(100, 100));
    empty.init(QPointF(), QSizeF(0, 100)); // counts as ratio 1
    tall.init(QPointF(), QSizeF(50, 100));
    // The start order matters: narrow comes before empty and both count as ratio 1, so the stable
    // sort must keep them that way. The ratios are 0.5, 1, 4 and 1, which gives wide, narrow,
    // empty, tall.
    QList<Item*> items{&tall, &narrow, &wide, &empty};
    std::stable_sort(items.begin(), items.end(), Item::aspectRatioSorter);
    QCOMPARE(items, (QList<Item*>{&wide, &narrow, &empty, &tall}));

    QList<AssetInformation> assets{photo(0.5), photo(2.0), photo(1.0)};
    std::stable_sort(assets.begin(), assets.end(), AssetInformation::aspectRatioSorter);
    QCOMPARE(assets.at(0).aspectRatio(), 2.0);
    QCOMPARE(assets.at(2).aspectRatio(), 0.5);
}

void TestLayoutChoice::typedSheetLists_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("className");
    QTest::addColumn<Sheet::Type>("type");
    // The numbers are the hash keys under which the sheet must be found. Two numbers mean that the
    // same sheet is listed under both kinds, and an empty list means that it is listed nowhere.
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<bool>("logged");

    QTest::newRow("cover") << "book_a4" << "Sheet" << Sheet::CoverSheet << QList<int>{1} << false;
    QTest::newRow("calendar cover") << "calendar_a3" << "Sheet" << Sheet::CalenderCover << QList<int>{1} << false;
    QTest::newRow("first and last") << "card_folded_a6" << "Sheet" << Sheet::FirstAndLast << QList<int>{1} << false;
    QTest::newRow("back cover") << "book_a4" << "Sheet" << Sheet::BackCoverSheet << QList<int>{128} << false;
    QTest::newRow("cover halves") << "book_a4" << "Sheet" << Sheet::SingleCoverSheet << QList<int>{256, 512}
                                  << false;
    QTest::newRow("end leaf last page") << "book_a4" << "BookEndLeafSheet" << Sheet::LastPage << QList<int>{2, 4}
                                        << false;
    // Neither listed nor logged: this end leaf is passed over silently, unlike the first and last
    // pages of a book further down, which are also unlisted but leave a message.
    QTest::newRow("end leaf first page") << "book_a4" << "BookEndLeafSheet" << Sheet::FirstPage << QList<int>{}
                                         << false;
    QTest::newRow("wired last page") << "wired_a4" << "Sheet" << Sheet::LastPage << QList<int>{2, 4} << false;
    QTest::newRow("booklet last page") << "booklet_a5" << "Sheet" << Sheet::LastPage << QList<int>{2, 4} << false;
    QTest::newRow("wired double page") << "wired_a4" << "DoublePageSheet" << Sheet::DoublePage << QList<int>{8}
                                       << false;
    QTest::newRow("calendar page") << "calendar_a3" << "CalendarPageSheet" << Sheet::CalenderPage
                                   << QList<int>{8} << false;
    QTest::newRow("poster") << "poster_a2" << "Sheet" << Sheet::Poster << QList<int>{8} << false;
    QTest::newRow("photo print first page") << "photoprint_10x15" << "Sheet" << Sheet::FirstPage << QList<int>{8}
                                            << false;
    // The product decides as well as the sheet type. A first page is a whole-sheet layout (8) in a
    // photo print but has no use in a book, and a last page is listed for wired books and booklets
    // only.
    QTest::newRow("book first page") << "book_a4" << "Sheet" << Sheet::FirstPage << QList<int>{} << true;
    QTest::newRow("book last page") << "book_a4" << "Sheet" << Sheet::LastPage << QList<int>{} << true;
    // The empty product id covers a project without a product: the sheet is reported as unusable
    // and no list receives it.
    QTest::newRow("no product") << QString() << "Sheet" << Sheet::LastPage << QList<int>{} << true;
}

void TestLayoutChoice::typedSheetLists()
{
    QFETCH(QString, productId);
    QFETCH(QString, className);
    QFETCH(Sheet::Type, type);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, logged);

    std::unique_ptr<Project> templ = project(productId);
    Sheet* made = appendSheet(templ.get(), className, type);
    // Has to be in place before the lists are built, because the message is written while
    // createTypedSheets runs.
    MessageCatcher catcher;
    const Applier::TypedSheetHash hash = Applier::createTypedSheets(templ.get());
    // Keeps only the one message under test, so unrelated output does not disturb the count.
    const QStringList lines = catcher.stop().filter(QStringLiteral("don't know how to use sheet"));
    QCOMPARE(lines.size(), logged ? 1 : 0);
    // Guarded by the flag because first() must not be called on an empty list. The check also pins
    // the start of the message, which names the function that wrote it.
    if (logged)
        QVERIFY(lines.first().startsWith(QStringLiteral("static ThemePackSheetApplier::TypedSheetHash")));
    QList<int> listed;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        // Looks for the sheet by pointer, so only a listing of this very object counts.
        if (it.value().contains(made))
            listed.append(it.key());
    }
    QCOMPARE(listed, kinds);
}

void TestLayoutChoice::sheetListedTwiceIsOneObject()
{
    Template templ(QStringLiteral("wired_a4"), {QStringLiteral("L"), QStringLiteral("PP")}, {QStringLiteral("LLL")});
    Applier applier(templ.project.get(), nullptr);
    // Left and right pages are listed from the same last pages. Both lists must equal templ.left
    // pointer for pointer, so no copies are made for the right-hand side.
    QCOMPARE(applier.typedSheets().value(ThemePack::LeftPageLayout), templ.left);
    QCOMPARE(applier.typedSheets().value(ThemePack::RightPageLayout), templ.left);
    QCOMPARE(applier.typedSheets().value(ThemePack::FullSheetLayout), templ.full);
    QVERIFY(Applier::createTypedSheets(nullptr).isEmpty());
}

void TestLayoutChoice::maxImagesPerPage_data()
{
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("full");
    QTest::addColumn<int>("expected");
    // The left page offers 4 and the whole sheet 6 / 2 = 3, so the larger value, 4, is the result.
    QTest::newRow("half a whole sheet below the left page") << QStringList{"LLLL"} << QStringList{"LLLLLL"} << 4;
    // The left page offers 2 and the whole sheet 9 / 2 = 4 after dropping the half, so 4 wins.
    QTest::newRow("integer part of half a whole sheet") << QStringList{"LL"} << QStringList{"LLLLLLLLL"} << 4;
    QTest::newRow("largest left page") << QStringList{"L", "LLL", "LL"} << QStringList{} << 3;
    // Five text boxes give 0 images, and the whole sheet with one box gives 1 / 2 = 0, so nothing
    // is left to count.
    QTest::newRow("texts do not count") << QStringList{"TTTTT"} << QStringList{"L"} << 0;
    QTest::newRow("no layouts") << QStringList{} << QStringList{} << 0;
}

void TestLayoutChoice::maxImagesPerPage()
{
    QFETCH(QStringList, left);
    QFETCH(QStringList, full);
    QFETCH(int, expected);
    Template templ(QStringLiteral("wired_a4"), left, full);
    Applier applier(templ.project.get(), nullptr);
    QCOMPARE(applier.maxImagesPerPage(), expected);
}

// An applier without a template must still answer each question: lists come back empty, the
// maximum is 0 and choices are null. Callers therefore have to check a chosen combination before
// they use it.
void TestLayoutChoice::nullTemplateChoosesNothing()
{
    Target target(QStringLiteral("book_a4"), 1, Sheet::DoublePage);
    Applier applier(nullptr, target.project.get());
    QVERIFY(applier.typedSheets().isEmpty());
    QCOMPARE(applier.maxImagesPerPage(), 0);
    QVERIFY(applier.combinationList(Sheet::DoublePage).isEmpty());
    QVERIFY(!applier.findBestCombination(target.sheets.first(), photos({1.5}), settings()));
    Applier::SheetInfo info(target.sheets.first());
    QVERIFY(!applier.findBestCombinationForExchange(&info));
    QVERIFY(applier.sortedTypedSheets(photos({1.5}), ThemePack::LeftPageLayout).isEmpty());
}

// Slots are counted for plain image and text boxes, also when they sit inside a group. The group
// itself, the sticker, the validating text box and the background image add nothing, which leaves
// one portrait, one landscape and one text slot.
void TestLayoutChoice::onlyPlainBoxesCount()
{
    std::unique_ptr<Project> templ = project(QStringLiteral("wired_a4"));
    Sheet* sheet = appendSheet(templ.get(), QStringLiteral("Sheet"), Sheet::LastPage);
    auto* group = addBox<ItemGroup>(sheet, QRectF(0, 0, 300, 300));
    addBox<ImageItem>(sheet, QRectF(QPointF(10, 10), portraitBox), group);
    addBox<ImageItem>(sheet, QRectF(QPointF(10, 10), landscapeBox));
    addBox<StickerItem>(sheet, QRectF(QPointF(10, 10), squareBox));
    addBox<TextItem>(sheet, QRectF(10, 10, 50, 20), group);
    addBox<InputValidatingTextItem>(sheet, QRectF(10, 10, 50, 20));
    // Makes sure that the sheet does carry a background image. Without one, the counts below would
    // say nothing about leaving it out.
    QVERIFY(!sheet->itemsOfType<BackgroundImageItem>().isEmpty());

    const Applier::SheetCombination combination(sheet, false);
    QCOMPARE(combination.portraitSlots, 1);
    QCOMPARE(combination.landscapeSlots, 1);
    QCOMPARE(combination.squareSlots, 0);
    QCOMPARE(combination.textSlots, 1);
    QVERIFY(!combination.isPair);
    QVERIFY(!combination.secondSheet);

    // The same sheet may form both halves of a pair, and its slots then count twice: 2 image boxes
    // become 4 and 1 text box becomes 2. The last argument marks the combination as a cover.
    const Applier::SheetCombination pair(sheet, sheet, true);
    QVERIFY(pair.isPair);
    QVERIFY(pair.isCover);
    QCOMPARE(pair.imageSlots(), 4);
    QCOMPARE(pair.textSlots, 2);
}

void TestLayoutChoice::sheetInfoSortsBoxes()
{
    Sheet* loose = sheet(QStringLiteral("Sheet"), Sheet::LastPage);
    // The sheet belongs to no project here, so this pointer has to delete it.
    std::unique_ptr<Sheet> owner(loose);
    ImageItem* wide = addBox<ImageItem>(loose, QRectF(0, 0, 100, 60));
    ImageItem* tall = addBox<ImageItem>(loose, QRectF(0, 0, 60, 100));
    ImageItem* square = addBox<ImageItem>(loose, QRectF(0, 0, 80, 80));
    ImageItem* wider = addBox<ImageItem>(loose, QRectF(0, 0, 200, 60));
    TextItem* text = addBox<TextItem>(loose, QRectF(0, 0, 50, 20));
    // Boxes of a sheet without project have no image registry; they are still classified.
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtDebugMsg, "oh oh");
    // The expected messages must be registered before this constructor runs, one for each of the
    // four image boxes. Qt Test also fails a test when a registered message does not arrive, so
    // the count has to follow the number of image boxes.
    const Applier::SheetInfo info(loose);
    // Within a class the widest box comes first, whatever the order of adding: 200 / 60 = 3.33
    // goes before 100 / 60 = 1.67.
    QCOMPARE(info.landscapeItems, (QList<ImageItem*>{wider, wide}));
    QCOMPARE(info.portraitItems, QList<ImageItem*>{tall});
    QCOMPARE(info.squareItems, QList<ImageItem*>{square});
    QCOMPARE(info.textItems, QList<TextItem*>{text});
}

// Filtering keeps the sheets whose element id equals the given one exactly. A sheet without an id,
// such as the second left page, is dropped too, and the remaining sheets keep their order.
void TestLayoutChoice::filterByElementId()
{
    Template templ(QStringLiteral("wired_a4"), {"L", "LL", "LLL"}, {"LLLL"});
    templ.left.at(0)->setThemePackElementId(QStringLiteral("style-a"));
    templ.left.at(2)->setThemePackElementId(QStringLiteral("style-a"));
    templ.full.at(0)->setThemePackElementId(QStringLiteral("style-b"));
    Target target(QStringLiteral("wired_a4"), 1, Sheet::LastPage);

    Applier kept(templ.project.get(), target.project.get());
    kept.filterSheetsByThemePackElementId(QStringLiteral("style-a"));
    QCOMPARE(kept.typedSheets().value(ThemePack::LeftPageLayout), (QList<Sheet*>{templ.left.at(0), templ.left.at(2)}));
    // A kind that loses all its sheets keeps its key with an empty list, so contains() does not
    // tell whether layouts are left.
    QVERIFY(kept.typedSheets().contains(ThemePack::FullSheetLayout));
    QVERIFY(kept.typedSheets().value(ThemePack::FullSheetLayout).isEmpty());

    Applier none(templ.project.get(), target.project.get());
    none.filterSheetsByThemePackElementId(QStringLiteral("Style-A")); // case counts
    for (const QList<Sheet*>& list : none.typedSheets())
        QVERIFY(list.isEmpty());
    // The three kinds are left pages, right pages and whole sheets. All of them are still present
    // although each list is empty.
    QCOMPARE(none.typedSheets().size(), 3);
    QVERIFY(!none.findBestCombination(target.sheets.first(), photos({1.5}), settings()));
}

void TestLayoutChoice::candidatesAreCached()
{
    Template templ(QStringLiteral("wired_a4"), {"L", "LL"}, {});
    Applier applier(templ.project.get(), nullptr);
    const QList<Applier::SheetCombination*> first = applier.combinationList(Sheet::LastPage);
    QCOMPARE(first.size(), 2);
    // Compares pointers: a second call must return the same combination objects. A pointer taken
    // from an earlier call therefore stays usable after a later one.
    QCOMPARE(applier.combinationList(Sheet::LastPage), first);
    // The cache is not rebuilt after filtering: callers filter before the first choice.
#ifndef QT_NO_DEBUG
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("filtering after the first choice")));
#endif
    // In a debug build this call must write the warning registered above. The registration is left
    // out of builds with QT_NO_DEBUG, where a message that never came would fail the test.
    applier.filterSheetsByThemePackElementId(QStringLiteral("nothing"));
    QCOMPARE(applier.combinationList(Sheet::LastPage), first);
}

void TestLayoutChoice::candidateRows_data()
{
    // Template: cover halves, whole covers, back covers, left/right pages (wired last pages)
    // and whole sheets, each with one image box unless said otherwise.
    QTest::addColumn<QString>("productId");
    QTest::addColumn<Sheet::Type>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("isCover");

    // Two cover halves give every ordered pair, a half with itself included, so 2 halves make 4
    // pairs. The first half varies slowest, and whole covers follow after the pairs.
    const QStringList coverRow{"halfA+halfA", "halfA+halfB", "halfB+halfA", "halfB+halfB", "cover"};
    QTest::newRow("cover") << "wired_a4" << Sheet::CoverSheet << coverRow << true;
    QTest::newRow("calendar cover") << "calendar_a3" << Sheet::CalenderCover << coverRow << true;
    QTest::newRow("first and last") << "wired_a4" << Sheet::FirstAndLast << coverRow << true;
    QTest::newRow("back cover") << "wired_a4" << Sheet::BackCoverSheet << QStringList{"back"} << true;
    // Pairs are built from the last pages by the same rule as cover halves, with the whole sheets
    // after them. The text-only page "blankpage" takes part in no pair, since it has no image box.
    QTest::newRow("double page") << "wired_a4" << Sheet::DoublePage
                                 << QStringList{"page+page", "page+textpage", "textpage+page", "textpage+textpage",
                                                "full"}
                                 << false;
    QTest::newRow("last page") << "wired_a4" << Sheet::LastPage << QStringList{"page", "textpage"} << false;
    QTest::newRow("first page") << "wired_a4" << Sheet::FirstPage << QStringList{"page", "textpage"} << false;
    QTest::newRow("single cover sheet") << "wired_a4" << Sheet::SingleCoverSheet << QStringList{"page", "textpage"}
                                        << false;
    QTest::newRow("calendar page") << "calendar_a3" << Sheet::CalenderPage << QStringList{"full"} << false;
    QTest::newRow("flyer last page") << "flyer_a5" << Sheet::LastPage << QStringList{"full"} << false;
    QTest::newRow("photo strip") << "photostrip_5x15" << Sheet::DoublePage << QStringList{"full"} << false;
    // This product and the advent calendar also accept layouts without image boxes, even one with
    // no boxes at all. The other products drop both "imageless" and "empty".
    QTest::newRow("photo card keeps imageless") << "photocard_a6" << Sheet::FirstPage
                                                << QStringList{"full", "imageless", "empty"} << false;
    QTest::newRow("advent calendar keeps imageless") << "adventcalendar_a3" << Sheet::CalenderPage
                                                     << QStringList{"full", "imageless", "empty"} << false;
    // With layouts without images allowed, the third half joins in: 3 halves make 9 ordered pairs,
    // followed by both whole covers.
    QTest::newRow("advent calendar cover") << "adventcalendar_a3" << Sheet::CoverSheet
                                           << QStringList{"halfA+halfA", "halfA+halfB", "halfA+halfEmpty",
                                                          "halfB+halfA", "halfB+halfB", "halfB+halfEmpty",
                                                          "halfEmpty+halfA", "halfEmpty+halfB",
                                                          "halfEmpty+halfEmpty", "cover", "coverEmpty"}
                                           << true;
    // These books offer no cover layouts at all, while the back cover in the next row is still
    // offered. With an empty list the loop in the test has no combination to inspect, so the
    // isCover value of such a row is not checked.
    QTest::newRow("material cover book cover") << "materialcover_a4" << Sheet::CoverSheet << QStringList{} << true;
    QTest::newRow("material cover book back cover") << "materialcover_a4" << Sheet::BackCoverSheet
                                                    << QStringList{"back"} << true;
    QTest::newRow("real photo plus cover") << "realphotoplus_a4" << Sheet::CoverSheet << QStringList{} << true;
    QTest::newRow("flat book plus cover") << "flatbookplus_a4" << Sheet::CoverSheet << QStringList{} << true;
    // Wall pictures take whole-sheet layouts, whatever their sheet's type.
    QTest::newRow("canvas") << "canvas_40x30" << Sheet::Canvas << QStringList{"full"} << false;
    QTest::newRow("poster") << "poster_a2" << Sheet::Poster << QStringList{"full"} << false;
    QTest::newRow("acryl") << "acryl_40x30" << Sheet::Acryl << QStringList{"full"} << false;
    QTest::newRow("gallery") << "gallery_40x30" << Sheet::FirstPage << QStringList{"full"} << false;
}

void TestLayoutChoice::candidateRows()
{
    QFETCH(QString, productId);
    QFETCH(Sheet::Type, type);
    QFETCH(QStringList, expected);
    QFETCH(bool, isCover);

    // One template for every row: the template's product does not decide the rows, the target's does.
    std::unique_ptr<Project> templ = project(QStringLiteral("wired_a4"));
    // Maps each template sheet to a readable name, so a failing comparison shows names instead of
    // addresses. A sheet that is not in the map would appear as an empty string.
    QHash<Sheet*, QString> names;
    auto add = [&](const QString& name, Sheet::Type sheetType, const QString& className, const QString& letters) {
        names.insert(layoutSheet(templ.get(), className, sheetType, letters), name);
    };
    // The order of these calls fixes the order of the expected candidates. Moving a line changes
    // which name comes first in the rows that use it.
    add("halfA", Sheet::SingleCoverSheet, "Sheet", "L");
    add("halfB", Sheet::SingleCoverSheet, "Sheet", "P");
    add("halfEmpty", Sheet::SingleCoverSheet, "Sheet", "T");
    add("cover", Sheet::CoverSheet, "Sheet", "L");
    add("coverEmpty", Sheet::CoverSheet, "Sheet", "");
    add("back", Sheet::BackCoverSheet, "Sheet", "S");
    add("page", Sheet::LastPage, "Sheet", "L");
    add("textpage", Sheet::LastPage, "Sheet", "LT");
    add("blankpage", Sheet::LastPage, "Sheet", "T");
    add("full", Sheet::DoublePage, "DoublePageSheet", "LL");
    add("imageless", Sheet::DoublePage, "DoublePageSheet", "T");
    add("empty", Sheet::DoublePage, "DoublePageSheet", "");

    Target target(productId, 1, type);
    Applier applier(templ.get(), target.project.get());
    QStringList got;
    for (const Applier::SheetCombination* combination : applier.combinationList(type)) {
        QCOMPARE(combination->isCover, isCover);
        got.append(combination->isPair ? names.value(combination->sheet) + "+" + names.value(combination->secondSheet)
                                       : names.value(combination->sheet));
    }
    QCOMPARE(got, expected);
}

void TestLayoutChoice::scores_data()
{
    QTest::addColumn<QString>("slotLetters");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<double>("expected");
    // Two landscape photos fill the two landscape slots at 1.0 each and the third goes into a
    // portrait slot at 0.6. The sum 2.6 divided by 3 photos is about 0.867.
    QTest::newRow("pair of 2 landscape + 2 portrait, 3 landscape photos") << "LLPP" << "LLL" << 2.6 / 3.0;
    QTest::newRow("3 landscape slots, 3 landscape photos") << "LLL" << "LLL" << 1.0;
    // A square photo in a landscape slot, or a landscape photo in a square one, earns 0.8. Only
    // portrait against landscape falls to 0.6.
    QTest::newRow("square photo, landscape slot") << "L" << "S" << 0.8;
    QTest::newRow("2 portrait photos, 2 landscape slots") << "LL" << "PP" << 0.6;
    QTest::newRow("landscape photo, square slot") << "S" << "L" << 0.8;
    QTest::newRow("every class in its own slot") << "LPS" << "SLP" << 1.0;
    // The sum is divided by the number of photos, not of slots: one photo is placed and one is
    // left over, so 1.0 / 2 = 0.5.
    QTest::newRow("more photos than slots") << "L" << "LL" << 0.5;
    QTest::newRow("no slots") << "" << "LL" << 0.0;
    // The result must be a plain 0. A division of 0 by 0 would give NaN, which fails the tolerance
    // check of the test.
    QTest::newRow("no slots, no photos") << "" << "" << 0.0;
}

void TestLayoutChoice::scores()
{
    QFETCH(QString, slotLetters);
    QFETCH(QString, photos);
    QFETCH(double, expected);
    // Written as layout::sheet because the local variable of the same name hides the function. The
    // pointer owns the sheet, which has no project here.
    std::unique_ptr<Sheet> sheet(layout::sheet(QStringLiteral("Sheet"), Sheet::LastPage));
    addBoxes(sheet.get(), slotLetters);
    Applier::SheetCombination combination(sheet.get(), false);
    Applier::FillSortValue value(&combination);
    // The photo counts are set by hand and the slots come from the combination. All three must be
    // in place before calculate(), which fills in the score.
    value.landscapeAssets = int(photos.count('L'));
    value.portraitAssets = int(photos.count('P'));
    value.squareAssets = int(photos.count('S'));
    value.calculate();
    // Compared with a tolerance because values such as 2.6 / 3 have no exact binary form.
    QVERIFY2(qAbs(value.score - expected) < 1e-9, qPrintable(QString::number(value.score)));
}

void TestLayoutChoice::wholeSheetBeatsPair()
{
    // The pair of the one last page with a landscape and a portrait box offers 2 + 2.
    Template templ(QStringLiteral("wired_a4"), {"LP"}, {"LLL"});
    Target target(QStringLiteral("wired_a4"), 1, Sheet::DoublePage);
    Applier applier(templ.project.get(), target.project.get());
    const QList<Applier::SheetCombination*> candidates = applier.combinationList(Sheet::DoublePage);
    QCOMPARE(candidates.size(), 2);
    // The pair comes first in the list, so taking the first candidate would give the wrong answer
    // below. Only the score can bring the whole sheet to the front.
    QVERIFY(candidates.first()->isPair);
    // The pair has 2 landscape and 2 portrait slots and scores (1 + 1 + 0.6) / 3 = 0.867 for three
    // landscape photos. The whole sheet with three landscape slots scores 3 / 3 = 1.0.
    Applier::SheetCombination* chosen = applier.findBestCombination(target.sheets.first(), photos({1.5, 1.5, 1.5}),
                                                                    settings());
    QVERIFY(chosen);
    QVERIFY(!chosen->isPair);
    QCOMPARE(chosen->sheet, templ.full.first());
}

void TestLayoutChoice::admission_data()
{
    QTest::addColumn<Sheet::Type>("type");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("full");
    QTest::addColumn<AutoFillSettings>("fill");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<int>("minSlots");
    QTest::addColumn<int>("maxSlots");
    QTest::addColumn<bool>("withText");

    const QStringList oneToSix{"L", "LL", "LLL", "LLLL", "LLLLL", "LLLLLL"};
    // Of the layouts with one to six boxes only the one with exactly 2 may be drawn.
    QTest::newRow("imageCount 2 on a last page") << Sheet::LastPage << oneToSix << QStringList{} << settings(0, 2)
                                                 << "" << 2 << 2 << false;
    // The layout with six boxes would suit the six photos perfectly, yet on a single page a count
    // of 6 gives way to the 5 images per page. The layout with five boxes is the only result
    // allowed.
    QTest::newRow("imageCount 6 on a last page takes the per-page rule")
        << Sheet::LastPage << oneToSix << QStringList{} << settings(5, 6) << "LLLLLL" << 5 << 5 << false;
    // On a double page the count applies to both pages together, so pairs such as L + LLLLL or LLL
    // + LLL qualify with 6 boxes in total.
    QTest::newRow("imageCount 6 on a double page") << Sheet::DoublePage << oneToSix << QStringList{}
                                                   << settings(0, 6) << "" << 6 << 6 << false;
    // A page holds at most 2 images here, from LL as well as from 5 / 2 = 2, so the 3 wanted per
    // page cannot be met. The choice has to stay with LL + LL, LLLL and LLLLL; smaller pairs and
    // LLL are out.
    QTest::newRow("imagesPerPage 3, maximum 2, double page")
        << Sheet::DoublePage << QStringList{"L", "LL"} << QStringList{"LLL", "LLLL", "LLLLL"} << settings(3)
        << "" << 4 << 5 << false;
    QTest::newRow("no count wanted: every layout with boxes") << Sheet::LastPage << QStringList{"LL"}
                                                              << QStringList{} << settings() << "" << 2 << 2 << false;
    QTest::newRow("text layouts skipped") << Sheet::LastPage << QStringList{"LLT", "LL", "LLTT"} << QStringList{}
                                          << settings() << "LL" << 2 << 2 << false;
    // LLT scores 1.0 for two landscape photos and LP scores (1 + 0.6) / 2 = 0.8, so the layout
    // with text wins once text is allowed.
    QTest::newRow("text layouts allowed") << Sheet::LastPage << QStringList{"LLT", "LP"} << QStringList{}
                                          << settings(0, -1, true) << "LL" << 2 << 2 << true;
    // The only candidate is returned although it breaks both rules: it has 1 image box instead of
    // the 3 wanted, and a text box while text is not allowed.
    QTest::newRow("a single candidate whatever it offers") << Sheet::LastPage << QStringList{"PT"}
                                                           << QStringList{} << settings(0, 3) << "LLL" << 1 << 1
                                                           << true;
}

void TestLayoutChoice::admission()
{
    QFETCH(Sheet::Type, type);
    QFETCH(QStringList, left);
    QFETCH(QStringList, full);
    QFETCH(AutoFillSettings, fill);
    QFETCH(QString, photos);
    QFETCH(int, minSlots);
    QFETCH(int, maxSlots);
    QFETCH(bool, withText);

    Template templ(QStringLiteral("wired_a4"), left, full);
    Target target(QStringLiteral("wired_a4"), 1, type);
    Applier applier(templ.project.get(), target.project.get());
    // Qualified with the namespace because the fetched string is also called photos. An empty
    // string gives an empty list, which leads to the random choice.
    const AssetInformationList assets = layout::photos(ratiosOf(photos));
    // Without photos the choice is random: every draw stays inside the admitted set.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        Applier::SheetCombination* chosen = applier.findBestCombination(target.sheets.first(), assets, fill);
        QVERIFY(chosen);
        QVERIFY2(chosen->imageSlots() >= minSlots && chosen->imageSlots() <= maxSlots,
                 qPrintable(QString::number(chosen->imageSlots())));
        // Checked on every draw, so a single layout of the wrong text kind among the admitted ones
        // would sooner or later show up.
        QCOMPARE(chosen->textSlots > 0, withText);
    }
}

void TestLayoutChoice::randomChoiceWithoutPhotos()
{
    Template templ(QStringLiteral("book_a4"), {}, {"L", "LL", "LLL", "T"});
    Target target(QStringLiteral("book_a4"), 1, Sheet::DoublePage);
    Applier applier(templ.project.get(), target.project.get());
    const AssetInformationList none;
    QSet<Sheet*> chosen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        Applier::SheetCombination* first = applier.findBestCombination(target.sheets.first(), none, settings());
        // Seeding again with the same value must repeat the choice, so the draw has to depend on
        // std::rand() alone and leave no state behind between calls.
        std::srand(seed);
        Applier::SheetCombination* again = applier.findBestCombination(target.sheets.first(), none, settings());
        QVERIFY(first);
        QCOMPARE(again, first);
        chosen.insert(first->sheet);
    }
    QVERIFY(!chosen.contains(templ.full.at(3))); // no image box, never a candidate
    // Guards against a choice that ignores the random number: over 40 seeds at least two of the
    // three layouts with images have to turn up.
    QVERIFY(chosen.size() > 1);
}

void TestLayoutChoice::turnTaking_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("targetClass");
    QTest::addColumn<Sheet::Type>("targetType");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // The position is ignored for folded cards: index 2 with three candidates still gives
    // candidate 0.
    QTest::newRow("folded card: always the first") << "card_folded_a6" << "Sheet" << Sheet::DoublePage << 3 << 2
                                                   << 0;
    // The second sheet of a photo card does not follow its position. It takes candidate 3 when
    // there is one and candidate 0 otherwise, as the next row shows with three candidates; at
    // index 2 the position counts again.
    QTest::newRow("photo card at 1 with 5: the fourth") << "photocard_a6" << "Sheet" << Sheet::FirstPage << 5 << 1
                                                        << 3;
    QTest::newRow("photo card at 1 with 3: the first") << "photocard_a6" << "Sheet" << Sheet::FirstPage << 3 << 1
                                                       << 0;
    QTest::newRow("photo card at 2") << "photocard_a6" << "Sheet" << Sheet::FirstPage << 5 << 2 << 2;
    // The position wraps around the number of candidates: index 4 with three candidates gives 4 %
    // 3 = 1.
    QTest::newRow("photo print by position") << "photoprint_10x15" << "Sheet" << Sheet::FirstPage << 3 << 4 << 1;
    QTest::newRow("photo strip at 0") << "photostrip_5x15" << "Sheet" << Sheet::FirstPage << 3 << 0 << 0;
}

void TestLayoutChoice::turnTaking()
{
    QFETCH(QString, productId);
    QFETCH(QString, targetClass);
    QFETCH(Sheet::Type, targetType);
    QFETCH(int, candidates);
    QFETCH(int, index);
    QFETCH(int, expected);

    QStringList layouts;
    for (int i = 0; i < candidates; ++i)
        layouts.append(i % 2 ? "P" : "LL");
    // Even positions hold two landscape boxes and odd ones a single portrait box. The portrait
    // photo used below scores higher with an odd position, so the rows that expect 0 or 2 show
    // that the score is not consulted.
    Template templ(productId, {}, layouts);
    Target target(productId, 6, targetType, targetClass);
    Applier applier(templ.project.get(), target.project.get());
    // The expected positions only make sense if no layout was dropped from the candidates, so
    // their number is checked first.
    QCOMPARE(applier.combinationList(targetType).size(), candidates);
    AutoFillSettings fill = settings(0, 1, false, true);
    // Photos that would score another candidate highest: turn taking does not score.
    Applier::SheetCombination* chosen = applier.findBestCombination(target.sheets.at(index), photos({0.5}), fill);
    QVERIFY(chosen);
    QCOMPARE(chosen->sheet, templ.full.at(expected));

    // A sheet outside the project takes the first.
    std::unique_ptr<Sheet> outside(layout::sheet(targetClass, targetType));
    QCOMPARE(applier.findBestCombination(outside.get(), photos({0.5}), fill)->sheet, templ.full.first());
}

void TestLayoutChoice::exchangeChoice_data()
{
    QTest::addColumn<Sheet::Type>("type");
    QTest::addColumn<QString>("sheetBoxes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("keepLayout");
    QTest::addColumn<int>("expected"); // index in the candidate list, -1 none

    // The sheet has 3 image boxes and 1 text box. Both layouts offer 4 boxes in total, although
    // divided differently, and the one listed first is taken; the next row swaps them and again
    // gets the first.
    QTest::newRow("4 + 0 and 2 + 2 fit: the earlier") << Sheet::LastPage << "LLLT" << QStringList{"LLLL", "LLTT"}
                                                      << false << 0;
    QTest::newRow("2 + 2 first") << Sheet::LastPage << "LLLT" << QStringList{"LLTT", "LLLL"} << false << 0;
    // L has only one box and is passed over. LPTT has 2 + 2 = 4 boxes and is taken.
    QTest::newRow("only the later fits") << Sheet::LastPage << "LLLT" << QStringList{"L", "LPTT"} << false << 1;
    // With 1 and 6 boxes neither layout suits the four boxes of the sheet. The first candidate is
    // then the fallback, so a null result is left for an empty candidate list.
    QTest::newRow("none fits: the first") << Sheet::LastPage << "LLLT" << QStringList{"L", "LLLLLL"} << false << 0;
    // With keepLayout set, the boxes of the sheet do not decide. LT is the first candidate with a
    // text box and comes before LTT.
    QTest::newRow("keep layout: the first with text") << Sheet::LastPage << "L" << QStringList{"LL", "LT", "LTT"}
                                                      << true << 1;
    QTest::newRow("keep layout without text layouts: the first") << Sheet::LastPage << "L"
                                                                 << QStringList{"LL", "L"} << true << 0;
    // Candidates of a double page: pairs (0, 0), (0, 1), (1, 0), (1, 1), then no whole sheet.
    QTest::newRow("keep layout on a double page takes a pair") << Sheet::DoublePage << "L"
                                                               << QStringList{"L", "LT"} << true << 1;
    QTest::newRow("no candidates") << Sheet::LastPage << "L" << QStringList{} << true << -1;
}

void TestLayoutChoice::exchangeChoice()
{
    QFETCH(Sheet::Type, type);
    QFETCH(QString, sheetBoxes);
    QFETCH(QStringList, left);
    QFETCH(bool, keepLayout);
    QFETCH(int, expected);

    Template templ(QStringLiteral("wired_a4"), left, {});
    Target target(QStringLiteral("wired_a4"), 1, type);
    // The boxes have to be added before the SheetInfo is made, because it sorts the boxes it finds
    // when it is constructed.
    addBoxes(target.sheets.first(), sheetBoxes);
    Applier applier(templ.project.get(), target.project.get());
    Applier::SheetInfo info(target.sheets.first());
    Applier::SheetCombination* chosen = applier.combinationForExchange(&info, keepLayout);
    if (expected < 0) {
        // An expected value of -1 cannot be used as a list position, so the test ends here for a
        // row without candidates.
        QVERIFY(!chosen);
        return;
    }
    QCOMPARE(chosen, applier.combinationList(type).at(expected));
    // Without keepLayout both calls must agree on the same object. With it they may differ, so the
    // comparison is left out.
    if (!keepLayout)
        QCOMPARE(applier.findBestCombinationForExchange(&info), chosen);
}

void TestLayoutChoice::autoLayout()
{
    Template templ(QStringLiteral("wired_a4"), {"LPT", "LLT", "LL", "LLTT", "LLLT"}, {});
    Target target(QStringLiteral("wired_a4"), 1, Sheet::LastPage);
    Applier applier(templ.project.get(), target.project.get());
    AssetInformationList assets = photos({1.5});
    // The text asset is placed between the two photos on purpose: counting assets by position
    // instead of by type would take it for a photo.
    assets.appendAsset(AssetInformation(AssetInformation::Text));
    assets.appendAsset(photo(1.4));
    QCOMPARE(assets.imageCount(), 2);
    QCOMPARE(assets.textCount(), 1);

    // Only 2 images + 1 text match; the text asset between the photos is not counted as a photo.
    const QList<Applier::FillSortValue*> values = applier.allCombinationsForAutoLayout(assets, ThemePack::LeftPageLayout);
    // LPT and LLT have exactly 2 image boxes and 1 text box. LL lacks the text box, LLTT has one
    // too many and LLLT has a third image box.
    QCOMPARE(values.size(), 2);
    // The values come sorted by falling score, not in template order. LLT scores 1.0 and moves
    // ahead of LPT, which scores (1 + 0.6) / 2 = 0.8.
    QCOMPARE(values.at(0)->combination->sheet, templ.left.at(1));
    QCOMPARE(values.at(0)->score, 1.0);
    QCOMPARE(values.at(1)->combination->sheet, templ.left.at(0));
    QVERIFY(qAbs(values.at(1)->score - 0.8) < 1e-9);
    QVERIFY(!values.at(0)->combination->isCover);
    // The caller owns the returned values and has to delete them, after the last use of their
    // combinations.
    qDeleteAll(values);

    QCOMPARE(applier.sortedTypedSheets(assets, ThemePack::LeftPageLayout),
             (QList<Sheet*>{templ.left.at(1), templ.left.at(0)}));
    QCOMPARE(applier.findBestCombinationForAutoLayout(nullptr, assets, ThemePack::LeftPageLayout)->sheet,
             templ.left.at(1));
    // The counts are of the appended assets: taking them off the list changes nothing.
    assets.removeFirst();
    QCOMPARE(applier.sortedTypedSheets(assets, ThemePack::LeftPageLayout).size(), 2);
    // A kind without layouts offers none.
    QVERIFY(applier.findBestCombinationForAutoLayout(nullptr, assets, ThemePack::FullSheetLayout) == nullptr);
}

// With no photo to place the score is 0, but the layout is still offered because its counts match:
// 0 image boxes and 1 text box. L is left out as it has an image box and no text box. A score of 0
// therefore does not mean that a layout is unsuitable.
void TestLayoutChoice::autoLayoutTextOnly()
{
    Template templ(QStringLiteral("wired_a4"), {"T", "L"}, {});
    // Automatic layout works without a target project, since the kind of layout is passed in
    // directly.
    Applier applier(templ.project.get(), nullptr);
    AssetInformationList assets;
    assets.appendAsset(AssetInformation(AssetInformation::Text));
    const QList<Applier::FillSortValue*> values = applier.allCombinationsForAutoLayout(assets, ThemePack::LeftPageLayout);
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.first()->score, 0.0);
    QCOMPARE(values.first()->combination->sheet, templ.left.first());
    qDeleteAll(values);
}

// Supplies main() with an application object and runs the slots. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLayoutChoice)
#include "tst_layoutchoice.moc"
