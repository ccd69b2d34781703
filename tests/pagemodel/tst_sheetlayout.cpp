/*
 * Exercises how a sheet places, snaps, groups and relays out its items, along with the grid cells,
 * theme pack types and layout names behind that. A Fixture builds a Project around one sheet and
 * locks the undo stack while it prepares things, so that steps counted later come from the call
 * under test. Tables supply grids, rectangles or types, and the results are compared with literal
 * numbers, many of them for a 426 x 216 spread. Of the type numbers, 2 and 4 are the left and
 * right page of a spread, 256 and 512 the two parts of a cover.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "edit/MagnetDefinition.h"
#include "model/page/CanvasSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/styles/ItemStyle.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackPreset.h"
#include "sources/AssetInformationList.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(MagneticGridDefinition)

namespace {

// The crop box is centred, with 13 left and right and 8 above and below; the pages meet at 13 +
// 200 = 213, half of 426. Many expected numbers below follow from these two values.
const QSizeF kSpread(426.0, 216.0);
const QRectF kSpreadCrop(13.0, 8.0, 400.0, 200.0);

std::unique_ptr<Product> productOf(const QString& type, const QString& group = QString())
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p1\" type=\"%1\" productgroup=\"%2\" sort=\"5\"><sheets>"
                                       "<sheet type=\"page\"><page><default>20</default><min>20</min><max>200</max>"
                                       "<step>2</step></page></sheet></sheets></product>")
                            .arg(type, group));
    // The id p1 reappears in the log messages that withoutTemplateNothingChanges expects.
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("p1"));
}

// Insets and gap default to 0, so grid(1, 1) is one cell filling the crop area of a page.
MagneticGridDefinition grid(int columns, int rows, double left = 0.0, double right = 0.0, double top = 0.0,
                            double bottom = 0.0, double gap = 0.0)
{
    MagneticGridDefinition definition;
    definition.columns = columns;
    definition.rows = rows;
    definition.left = left;
    definition.right = right;
    definition.top = top;
    definition.bottom = bottom;
    definition.gap = gap;
    return definition;
}

// "kind position start end" per line, in the order added.
QStringList lineTexts(const MagnetDefinition& definition)
{
    QStringList texts;
    for (const MagnetDefinition::Magnet& line : definition.lines())
        texts << QStringLiteral("%1 %2 %3 %4").arg(line.kind).arg(line.position).arg(line.start).arg(line.end);
    return texts;
}

// Expected lines for the sheet itself: kind 1 runs vertically at x 0, middle and right, kind 2
// horizontally at y 0, middle and bottom. For 200 x 100 the second text is "1 100 0 100" and the
// fifth "2 50 0 200". The order counts, as whole lists are compared.
QStringList sheetLines(double w, double h)
{
    QStringList texts;
    for (double x : {0.0, w / 2.0, w})
        texts << QStringLiteral("1 %1 0 %2").arg(x).arg(h);
    for (double y : {0.0, h / 2.0, h})
        texts << QStringLiteral("2 %1 0 %2").arg(y).arg(w);
    return texts;
}

// Here the centre comes after both edges, unlike in sheetLines. The lines span the whole sheet and
// not just the item: (50, 20, 40, 30) on 200 x 100 gives x 50, 90, 70 from 0 to 100 and y 20, 50,
// 35 from 0 to 200.
QStringList itemLines(const QRectF& r, double w, double h)
{
    QStringList texts;
    for (double x : {r.left(), r.right(), r.center().x()})
        texts << QStringLiteral("1 %1 0 %2").arg(x).arg(h);
    for (double y : {r.top(), r.bottom(), r.center().y()})
        texts << QStringLiteral("2 %1 0 %2").arg(y).arg(w);
    return texts;
}

// Records which automatic layout a deletion asks for instead of laying out.
class RecordingSpread : public DoublePageSheet
{
    Q_OBJECT

public:
    QStringList calls;

    bool applyAutoLayout() override
    {
        calls << QStringLiteral("all");
        return true;
    }
    bool applyAutoLayout(int type, AssetInformationList assets) override
    {
        calls << QString::number(type);
        return true;
    }
};

// Makes autoLayoutAssets callable from the test. It derives from CoverSheet because Fixture
// chooses the cover initialisation with a qobject_cast.
class AssetCover : public CoverSheet
{
    Q_OBJECT

public:
    using Sheet::autoLayoutAssets;
};

class AssetSheet : public Sheet
{
    Q_OBJECT

public:
    using Sheet::autoLayoutAssets;
};

// A project with one sheet of the given kind; items join its current layer without undo steps.
struct Fixture {
    // Members are destroyed in reverse order, so the project goes before the product it points to;
    // keep product declared above project. The sheet pointer is only borrowed, the fixture does
    // not delete it.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;

    // Takes over owner, or makes a project without a theme pack. A CoverSheet is initialised
    // through its own init with a spine of 0, which leaves type unused; other sheets get the type
    // as given.
    explicit Fixture(Sheet* made, Sheet::Type type = Sheet::DoublePage, const QSizeF& size = kSpread,
                     const QRectF& crop = kSpreadCrop, Project* owner = nullptr)
        : project(owner ? owner : new Project())
        , sheet(made)
    {
        if (auto* cover = qobject_cast<CoverSheet*>(made))
            cover->init(size, crop, 0.0);
        else
            made->init(type, size, crop);
        // The sheet is added under the lock so that tests which count undo steps start from 0. The
        // observations are set up last, when the sheet is already in the project.
        project->lockUndoStack();
        project->appendSheets({made});
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    void setProduct(const QString& type, const QString& group = QString())
    {
        product = productOf(type, group);
        project->setProduct(product.get());
    }

    void setGrid(const MagneticGridDefinition& definition)
    {
        project->updateUserMagneticGridDefinition(definition, qobject_cast<CoverSheet*>(sheet) != nullptr);
    }

    template <class T = LineItem>
    T* add(const QRectF& rect, Layer* layer = nullptr, double rotation = 0.0)
    {
        auto* item = new T();
        item->init(rect.topLeft(), rect.size());
        project->lockUndoStack();
        (layer ? layer : sheet->currentLayer())->appendItem(item);
        // The position is set once more after the rotation, so pos() is the top left corner of the
        // rect whatever appending and rotating did to it.
        item->setRotation(rotation);
        item->setPos(rect.topLeft());
        project->unlockUndoStack();
        return item;
    }

    // Runs the step at once, between lock and unlock, so lambdas may capture locals by reference.
    void locked(const std::function<void()>& step)
    {
        project->lockUndoStack();
        step();
        project->unlockUndoStack();
    }
};

// The lists hand out raw style pointers, which the tests free through this when they are done with
// a list. Pass each list in only once; a null style is harmless to delete.
void deleteStyles(const AssetInformationList& assets)
{
    for (int i = 0; i < assets.count(); ++i)
        delete assets.at(i).itemStyle();
}

} // namespace

class TestSheetLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void gridCells_data();
    void gridCells();
    void damagedGridCountsStayBounded();
    void gridColourAndInsetBounds();
    void rectForNewItem_data();
    void rectForNewItem();
    void placementOnTheGrid_data();
    void placementOnTheGrid();
    void cascade_data();
    void cascade();
    void boundingRectAndStacking();
    void snapLines_data();
    void snapLines();
    void snapLinesFollowTheItemView();
    void typesControlsAndCaptions_data();
    void typesControlsAndCaptions();
    void pageMembership_data();
    void pageMembership();
    void groupMembersCountByTheGroupsPlace();
    void assetsComeImagesFirst();
    void autoLayoutAssets_data();
    void autoLayoutAssets();
    void withoutTemplateNothingChanges();
    void deletionRelayout_data();
    void deletionRelayout();
    void layoutNames();
    void presetWithoutColours();
};

void TestSheetLayout::initTestCase()
{
    // Containers record the program's version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
}

// Cells are listed row by row, the left page before the right one. In the first table row the crop
// area of a page is 200 wide: 200 - 10 - 20 - 5 leaves 165, or 82.5 per column, and 200 - 10 - 10
// - 5 leaves 175, or 87.5 per row. The second column starts at 23 + 82.5 + 5 = 110.5, the right
// page at 213 + 20 = 233.
void TestSheetLayout::gridCells_data()
{
    QTest::addColumn<bool>("spread");
    QTest::addColumn<MagneticGridDefinition>("definition");
    QTest::addColumn<int>("columnSpan");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QList<QRectF>>("expected");

    // Whole pages, not cut to the crop box; asking for additional rectangles appends these after
    // the cells.
    const QRectF leftPage(0.0, 0.0, 213.0, 216.0);
    const QRectF rightPage(213.0, 0.0, 213.0, 216.0);
    // Left cells start 10 in and end 20 before the middle; right cells mirror that.
    QTest::newRow("spread, insets mirrored on the right page")
        << true << grid(2, 2, 10.0, 20.0, 10.0, 10.0, 5.0) << 1 << 1 << false
        << QList<QRectF>{QRectF(23.0, 18.0, 82.5, 87.5),   QRectF(110.5, 18.0, 82.5, 87.5),
                         QRectF(23.0, 110.5, 82.5, 87.5),  QRectF(110.5, 110.5, 82.5, 87.5),
                         QRectF(233.0, 18.0, 82.5, 87.5),  QRectF(320.5, 18.0, 82.5, 87.5),
                         QRectF(233.0, 110.5, 82.5, 87.5), QRectF(320.5, 110.5, 82.5, 87.5)};
    QTest::newRow("spread cells, then both pages")
        << true << grid(1, 1) << 1 << 1 << true
        << QList<QRectF>{QRectF(13.0, 8.0, 200.0, 200.0), QRectF(213.0, 8.0, 200.0, 200.0), leftPage, rightPage};
    // Five columns of 76 with gap 5 on the crop box (13, 8, 400, 200): merged cells are 37 wide.
    QTest::newRow("5 columns, span 2: the fifth gets no cell")
        << false << grid(5, 1, 0.0, 0.0, 0.0, 0.0, 5.0) << 2 << 1 << false
        << QList<QRectF>{QRectF(13.0, 8.0, 157.0, 200.0), QRectF(175.0, 8.0, 157.0, 200.0)};
    QTest::newRow("span larger than the grid") << false << grid(3, 3) << 4 << 4 << false << QList<QRectF>{};
    QTest::newRow("span 0 counts as 1")
        << false << grid(1, 1) << 0 << 0 << false << QList<QRectF>{QRectF(13.0, 8.0, 400.0, 200.0)};
    QTest::newRow("empty grid adds no sheet rectangles either")
        << false << MagneticGridDefinition() << 1 << 1 << true << QList<QRectF>{};
    QTest::newRow("negative counts give nothing") << false << grid(-3, 2) << 1 << 1 << true << QList<QRectF>{};
}

// A merged cell includes the gaps between its columns: in the table row with five columns that is
// 76 + 5 + 76 = 157, and the next one starts at 13 + 157 + 5 = 175.
void TestSheetLayout::gridCells()
{
    QFETCH(bool, spread);
    QFETCH(MagneticGridDefinition, definition);
    QFETCH(int, columnSpan);
    QFETCH(int, rowSpan);
    QFETCH(bool, additional);
    QFETCH(QList<QRectF>, expected);

    // Both sheets get the type DoublePage; it is the class that makes the difference.
    // DoublePageSheet divides the grid into two pages, a plain Sheet treats the crop box as one
    // area.
    Fixture fixture(spread ? new DoublePageSheet() : new Sheet(), Sheet::DoublePage);
    fixture.setGrid(definition);
    const QList<QRectF> cells = fixture.sheet->magneticGridRects(additional, columnSpan, rowSpan);
    QCOMPARE(cells, expected);
}

// Taken literally, 100000 x 100000 would mean ten billion cells per page. The cap applies to the
// cell size too, which is 200 / 100 = 2 wide and not 0.002.
void TestSheetLayout::damagedGridCountsStayBounded()
{
    Fixture fixture(new DoublePageSheet());
    fixture.setGrid(grid(100000, 100000));
    QElapsedTimer timer;
    timer.start();
    const QList<QRectF> cells = fixture.sheet->magneticGridRects(false, 1, 1);
    QVERIFY(timer.elapsed() < 5000);
    // Two pages of at most 100 x 100 cells, laid out as for 100 columns.
    QCOMPARE(cells.size(), 2 * 100 * 100);
    QCOMPARE(cells.first().width(), 2.0);
}

void TestSheetLayout::gridColourAndInsetBounds()
{
    Fixture fixture(new DoublePageSheet());
    MagneticGridDefinition definition = grid(2, 2);
    definition.color = QColor(Qt::red);
    QSignalSpy recreated(fixture.sheet, &Sheet::magneticGridDefinitionChanged);
    fixture.setGrid(definition);
    QCOMPARE(recreated.size(), 1);
    QCOMPARE(fixture.sheet->magneticGridColor(), QColor(Qt::red));
    int leftRight = 100;
    int topBottom = 100;
    fixture.sheet->magneticGridMaxInsets(&leftRight, &topBottom);
    // The left page (200 x 200): a quarter each, halves rounded up.
    QCOMPARE(leftRight, 50);
    QCOMPARE(topBottom, 50);

    // Without a project there is no user grid: the colour is the default grey and no rectangles
    // come back, not even the additional ones. The inset bounds still work: 90 / 4 = 22.5 becomes
    // 23 and 50 / 4 = 12.5 becomes 13.
    Sheet loose;
    loose.init(Sheet::Poster, QSizeF(100.0, 50.0), QRectF(0.0, 0.0, 90.0, 50.0));
    QCOMPARE(loose.magneticGridColor(), QColor(0x91, 0x91, 0x91));
    QVERIFY(loose.magneticGridRects(true, 1, 1).isEmpty());
    loose.magneticGridMaxInsets(&leftRight, &topBottom);
    QCOMPARE(leftRight, 23);
    QCOMPARE(topBottom, 13);
}

// A new item takes its size from the first 4 x 4 merged cell. On 8 x 4 a cell is 400 / 8 = 50 by
// 200 / 4 = 50, so four each way make 200 x 200. If there is no such cell, the size is a quarter
// of the sheet each way, 106.5 x 54.
void TestSheetLayout::rectForNewItem_data()
{
    QTest::addColumn<MagneticGridDefinition>("definition");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("3 x 3 has no 4 x 4 cell: a quarter of the sheet")
        << grid(3, 3) << QRectF(0.0, 0.0, 426.0 / 4.0, 216.0 / 4.0);
    QTest::newRow("no grid") << MagneticGridDefinition() << QRectF(0.0, 0.0, 426.0 / 4.0, 216.0 / 4.0);
    QTest::newRow("8 x 4: the first merged cell") << grid(8, 4) << QRectF(0.0, 0.0, 200.0, 200.0);
}

// Only the size comes from the grid. The position is (0, 0) even where the merged cell starts at
// (13, 8); finding a place is the task of adjustNewItemRectPosToGrids.
void TestSheetLayout::rectForNewItem()
{
    QFETCH(MagneticGridDefinition, definition);
    QFETCH(QRectF, expected);
    Fixture fixture(new Sheet());
    fixture.setGrid(definition);
    QCOMPARE(fixture.sheet->rectForNewItem(), expected);
}

void TestSheetLayout::placementOnTheGrid_data()
{
    QTest::addColumn<MagneticGridDefinition>("definition");
    QTest::addColumn<QList<QRectF>>("blockers");
    // 0 is a plain item, 1 a locked one, 2 a hidden one; 3 puts it on the background layer and 4
    // on the foreground layer.
    QTest::addColumn<int>("blockerKind");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPointF>("expected");

    // 4 x 2 cells over the crop box (13, 8, 400, 200): the 2 x 2 places start at x 13 and 213.
    const MagneticGridDefinition fourByTwo = grid(4, 2);
    const QList<QRectF> onFirst{QRectF(20.0, 20.0, 20.0, 20.0)};
    QTest::newRow("free first place") << fourByTwo << QList<QRectF>{} << 0 << true << QPointF(13.0, 8.0);
    QTest::newRow("first place taken") << fourByTwo << onFirst << 0 << true << QPointF(213.0, 8.0);
    QTest::newRow("locked item does not block") << fourByTwo << onFirst << 1 << true << QPointF(13.0, 8.0);
    QTest::newRow("hidden item does not block") << fourByTwo << onFirst << 2 << true << QPointF(13.0, 8.0);
    QTest::newRow("background layer does not block") << fourByTwo << onFirst << 3 << true << QPointF(13.0, 8.0);
    QTest::newRow("foreground layer does not block") << fourByTwo << onFirst << 4 << true << QPointF(13.0, 8.0);
    // The rect would end at x 13 + 50 = 63, just where the blocker begins. The blocker lies inside
    // the 200 x 200 place, so it is the rect itself that must be free and not the whole place.
    QTest::newRow("touching edge does not block")
        << fourByTwo << QList<QRectF>{QRectF(63.0, 8.0, 10.0, 10.0)} << 0 << true << QPointF(13.0, 8.0);
    QTest::newRow("every place taken")
        << fourByTwo << QList<QRectF>{QRectF(20.0, 20.0, 5.0, 5.0), QRectF(220.0, 20.0, 5.0, 5.0)} << 0 << false
        << QPointF(1.0, 2.0);
    // Without a grid one place is tried, at 426 / 12 = 35.5 and 216 / 12 = 18. The next row blocks
    // it, and the rect then stays where it was.
    QTest::newRow("no grid: a twelfth in") << MagneticGridDefinition() << QList<QRectF>{} << 0 << true
                                           << QPointF(426.0 / 12.0, 18.0);
    QTest::newRow("no grid, that place taken")
        << MagneticGridDefinition() << QList<QRectF>{QRectF(40.0, 20.0, 5.0, 5.0)} << 0 << false << QPointF(1.0, 2.0);
}

void TestSheetLayout::placementOnTheGrid()
{
    QFETCH(MagneticGridDefinition, definition);
    QFETCH(QList<QRectF>, blockers);
    QFETCH(int, blockerKind);
    QFETCH(bool, placed);
    QFETCH(QPointF, expected);

    Fixture fixture(new Sheet());
    fixture.setGrid(definition);
    for (const QRectF& rect : blockers) {
        Layer* layer = blockerKind == 3 ? fixture.sheet->backgroundLayer()
                     : blockerKind == 4 ? fixture.sheet->forgroundLayer()
                                        : fixture.sheet->currentLayer();
        LineItem* item = fixture.add(rect, layer);
        fixture.locked([&] {
            item->setGeometryLock(blockerKind == 1);
            item->setIsVisible(blockerKind != 2);
        });
    }
    // A start that is no grid place, so a rect that was not moved can be told from one that was.
    // The size has to survive in both cases.
    QRectF rect(1.0, 2.0, 50.0, 40.0);
    QCOMPARE(fixture.sheet->adjustNewItemRectPosToGrids(&rect), placed);
    QCOMPARE(rect, QRectF(expected, QSizeF(50.0, 40.0)));
}

// Expected is the shift to add to the rect, not its new position. An item blocks a candidate if
// its position is within 2.5 of it, and the next candidate lies 8 right and 8 down: with an item
// at (11, 12) the start (10, 10) is taken and (18, 18) is used.
void TestSheetLayout::cascade_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<QPointF>("expected");

    // The whole spread (0, 0, 426, 216) is the background.
    QTest::newRow("empty sheet, rect at the origin")
        << QRectF(0.0, 0.0, 50.0, 40.0) << QList<QPointF>{} << QPointF(10.0, 10.0);
    QTest::newRow("item within 2.5 of the start")
        << QRectF(0.0, 0.0, 50.0, 40.0) << QList<QPointF>{QPointF(11.0, 12.0)} << QPointF(18.0, 18.0);
    QTest::newRow("item just beyond 2.5")
        << QRectF(0.0, 0.0, 50.0, 40.0) << QList<QPointF>{QPointF(13.0, 10.0)} << QPointF(10.0, 10.0);
    QTest::newRow("rect elsewhere stays") << QRectF(100.0, 50.0, 50.0, 40.0) << QList<QPointF>{} << QPointF(0.0, 0.0);
    // The rect may start at most at x 426 - 50 = 376 and y 216 - 40 = 176, hence 24 back in each
    // direction.
    QTest::newRow("start clamped inside") << QRectF(400.0, 200.0, 50.0, 40.0) << QList<QPointF>{}
                                          << QPointF(-24.0, -24.0);
    // A rect too large in one direction is centred in both: (426 - 500) / 2 = -37 and (216 - 40) /
    // 2 = 88. The item at (10, 10) plays no part then.
    QTest::newRow("wider than the sheet is centred")
        << QRectF(0.0, 0.0, 500.0, 40.0) << QList<QPointF>{QPointF(10.0, 10.0)} << QPointF(-37.0, 88.0);
    QTest::newRow("taller than the sheet is centred")
        << QRectF(5.0, 5.0, 40.0, 300.0) << QList<QPointF>{} << QPointF(188.0, -47.0);
    // At (26, 26) the rect would end at 26 + 190 = 216, the bottom of the sheet, so the search
    // goes back up to y 10 with x moved on by 8.
    QTest::newRow("reaching the bottom starts a new column")
        << QRectF(0.0, 0.0, 50.0, 190.0)
        << QList<QPointF>{QPointF(10.0, 10.0), QPointF(18.0, 18.0), QPointF(26.0, 26.0)} << QPointF(18.0, 10.0);
    // At (26, 26) the rect would end at 26 + 400 = 426, the right edge. The start is then used
    // although an item is already there.
    QTest::newRow("leaving the right edge gives the start")
        << QRectF(0.0, 0.0, 400.0, 40.0)
        << QList<QPointF>{QPointF(10.0, 10.0), QPointF(18.0, 18.0), QPointF(26.0, 26.0)} << QPointF(10.0, 10.0);
    QTest::newRow("empty rect") << QRectF(0.0, 0.0, 0.0, 40.0) << QList<QPointF>{QPointF(0.0, 0.0)}
                                << QPointF(0.0, 0.0);
    QTest::newRow("negative rect") << QRectF(0.0, 0.0, -5.0, -5.0) << QList<QPointF>{} << QPointF(0.0, 0.0);
}

void TestSheetLayout::cascade()
{
    QFETCH(QRectF, rect);
    QFETCH(QList<QPointF>, positions);
    QFETCH(QPointF, expected);

    Fixture fixture(new DoublePageSheet());
    for (const QPointF& pos : positions)
        fixture.add(QRectF(pos, QSizeF(30.0, 30.0)));
    QCOMPARE(fixture.sheet->cascadingDeltaForNewItemsRect(rect), expected);
}

void TestSheetLayout::boundingRectAndStacking()
{
    Fixture fixture(new DoublePageSheet());
    QCOMPARE(fixture.sheet->maxZValueForItem(nullptr), -1);
    QVERIFY(fixture.sheet->boundingRectForItems({}).isNull());
    // Turned by 45 degrees to show that the union uses the plain rectangles: x from 10 to 60 and y
    // from 10 to 40.
    LineItem* a = fixture.add(QRectF(10.0, 10.0, 20.0, 10.0), nullptr, 45.0);
    LineItem* b = fixture.add(QRectF(50.0, 30.0, 10.0, 10.0));
    // Rotation is ignored.
    QCOMPARE(fixture.sheet->boundingRectForItems({a, b}), QRectF(10.0, 10.0, 50.0, 30.0));
    // The two items do not overlap, yet the range is 0 to 1, so the answer is not limited to items
    // that lie over or under this one.
    QCOMPARE(fixture.sheet->maxZValueForItem(a), 1);
    QCOMPARE(fixture.sheet->minZValueForItem(a), 0);
    QCOMPARE(fixture.sheet->itemExtentBox(), QRectF(-30.0, -30.0, 486.0, 276.0));
}

// The table describes a 200 x 100 sheet whose crop box is the whole sheet. Among the kinds used
// here, odd numbers are vertical lines and even ones horizontal. The rectangles own and other must
// match those that snapLines adds.
void TestSheetLayout::snapLines_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withView");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("expected");

    const double w = 200.0;
    const double h = 100.0;
    const QRectF own(10.0, 10.0, 20.0, 20.0);
    const QRectF other(50.0, 20.0, 40.0, 30.0);
    const QStringList references{QStringLiteral("66 40 0 200"), QStringLiteral("65 70 0 100")};
    QStringList gridLines;
    // The same rectangle twice: with a 1 x 1 grid and no margin the cell and the rectangle of the
    // sheet coincide, and both contribute their four edges.
    for (const QRectF& cell : {QRectF(0.0, 0.0, 200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0)}) {
        gridLines << QStringLiteral("9 %1 0 100").arg(cell.left()) << QStringLiteral("17 %1 0 100").arg(cell.right())
                  << QStringLiteral("6 %1 0 200").arg(cell.top()) << QStringLiteral("34 %1 0 200").arg(cell.bottom());
    }

    QTest::newRow("off: reference lines only") << 0 << true << false << references;
    // The item whose view is given adds no lines of its own, only the other one does; a box would
    // otherwise snap to itself.
    QTest::newRow("snap to all") << 1 << true << false << sheetLines(w, h) + itemLines(other, w, h) + references;
    QTest::newRow("grid") << 2 << true << false << gridLines + references;
    // A text being edited gets no lines at all, the reference lines included.
    QTest::newRow("editing adds nothing") << 1 << true << true << QStringList();
    // Without a view the mode makes no difference. No item is known to leave out, so own adds
    // lines as well, and the reference lines are missing.
    for (int mode = 0; mode < 3; ++mode) {
        QTest::addRow("without a view, mode %d", mode)
            << mode << false << false << sheetLines(w, h) + itemLines(own, w, h) + itemLines(other, w, h);
    }
}

void TestSheetLayout::snapLines()
{
    QFETCH(int, mode);
    QFETCH(bool, withView);
    QFETCH(bool, editing);
    QFETCH(QStringList, expected);

    Fixture fixture(new Sheet(), Sheet::DoublePage, QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    fixture.setGrid(grid(1, 1));
    auto* horizontal = new ReferenceLine();
    horizontal->init(40.0, true);
    auto* vertical = new ReferenceLine();
    vertical->init(70.0, false);
    fixture.project->addReferenceLine(Sheet::DoublePage, horizontal);
    fixture.project->addReferenceLine(Sheet::DoublePage, vertical);

    TextItem* own = fixture.add<TextItem>(QRectF(10.0, 10.0, 20.0, 20.0));
    fixture.add(QRectF(50.0, 20.0, 40.0, 30.0));
    // The locked, the hidden and the foreground item appear in none of the expected lists, as
    // items like these are no snapping targets.
    LineItem* locked = fixture.add(QRectF(5.0, 60.0, 10.0, 10.0));
    LineItem* hidden = fixture.add(QRectF(120.0, 60.0, 10.0, 10.0));
    fixture.add(QRectF(150.0, 5.0, 10.0, 10.0), fixture.sheet->forgroundLayer());
    fixture.locked([&] {
        locked->setGeometryLock(true);
        hidden->setIsVisible(false);
        own->setIsEditing(editing);
    });

    UserDefault::setMagnetMode(DataTypes::MagnetMode(mode));
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(fixture.sheet->graphicsItem(&scene));
    ItemGraphics* view = withView ? dynamic_cast<ItemGraphics*>(own->graphicsItem(&scene)) : nullptr;
    QCOMPARE(view != nullptr, withView);
    MagnetDefinition definition(view);
    QCOMPARE(definition.magnetMode(), mode);
    QCOMPARE(definition.item(), withView ? static_cast<Item*>(own) : nullptr);
    fixture.sheet->setupMagnetDefinition(&definition);
    QCOMPARE(lineTexts(definition), expected);
}

// Each line is kept twice: in sheet coordinates, and mapped into those of the item view. For an
// item at (30, 10) the left edge from (0, 0) to (0, 100) maps to (-30, -10) to (-30, 90).
void TestSheetLayout::snapLinesFollowTheItemView()
{
    Fixture fixture(new Sheet(), Sheet::DoublePage, QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    TextItem* own = fixture.add<TextItem>(QRectF(30.0, 10.0, 20.0, 20.0));
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(fixture.sheet->graphicsItem(&scene));
    auto* view = dynamic_cast<ItemGraphics*>(own->graphicsItem(&scene));
    QVERIFY(view);
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    MagnetDefinition definition(view);
    fixture.sheet->setupMagnetDefinition(&definition);
    // The sheet's left edge and top edge, seen from the box at (30, 10).
    const QList<MagnetDefinition::Magnet> lines = definition.lines();
    // at(3) would be out of range with fewer lines. The first three are vertical, so index 3 is
    // the top edge, mapped from 0 - 30 = -30 to 200 - 30 = 170.
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines.at(0).line, QLineF(0.0, 0.0, 0.0, 100.0));
    QCOMPARE(lines.at(0).mappedLine, QLineF(-30.0, -10.0, -30.0, 90.0));
    QCOMPARE(lines.at(3).mappedLine, QLineF(-30.0, -10.0, 170.0, -10.0));

    // Without a view there is nothing to map into, and mappedLine holds -1 in all four values. The
    // arguments are position, start, end and kind.
    MagnetDefinition loose;
    loose.addLine(5.0, 0.0, 10.0, 2);
    QCOMPARE(loose.lines().first().line, QLineF(0.0, 5.0, 10.0, 5.0));
    QCOMPARE(loose.lines().first().mappedLine, QLineF(-1.0, -1.0, -1.0, -1.0));
}

// Types and buttons are ordered lists: a cover offers 256 before 512 and a double page 4 before 2.
// Some rows repeat a sheet type with another product, since the buttons depend on both: a
// DoublePage has five in a softcoverbook but one in a cardfolded.
void TestSheetLayout::typesControlsAndCaptions_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<bool>("material");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QString>("caption");

    const QString book = QStringLiteral("softcoverbook");
    QTest::newRow("cover") << int(Sheet::CoverSheet) << book << false << QList<int>{256, 512}
                           << QList<int>{1, 3, 5, 2, 0} << QStringLiteral("CoverSheet");
    QTest::newRow("material cover") << int(Sheet::CoverSheet) << book << true << QList<int>{256, 512}
                                    << QList<int>{} << QStringLiteral("CoverSheet");
    QTest::newRow("first page") << int(Sheet::FirstPage) << book << false << QList<int>{4} << QList<int>{2, 5}
                                << QStringLiteral("FirstPage");
    QTest::newRow("double page") << int(Sheet::DoublePage) << book << false << QList<int>{4, 2}
                                 << QList<int>{1, 3, 5, 2, 0} << QStringLiteral("DoublePage");
    QTest::newRow("last page") << int(Sheet::LastPage) << book << false << QList<int>{2} << QList<int>{0, 3}
                               << QStringLiteral("LastPage");
    QTest::newRow("first and last") << int(Sheet::FirstAndLast) << book << false << QList<int>{4, 2}
                                    << QList<int>{1, 3, 5, 2, 0} << QStringLiteral("FirstAndLast");
    QTest::newRow("calendar page") << int(Sheet::CalenderPage) << QStringLiteral("calendar") << false
                                   << QList<int>{8} << QList<int>{1, 4} << QStringLiteral("CalenderPage");
    QTest::newRow("back cover") << int(Sheet::BackCoverSheet) << book << false << QList<int>{128} << QList<int>{}
                                << QStringLiteral("BackCoverSheet");
    QTest::newRow("single cover") << int(Sheet::SingleCoverSheet) << book << false << QList<int>{256, 512}
                                  << QList<int>{} << QStringLiteral("SingleCoverSheet");
    QTest::newRow("folded card") << int(Sheet::DoublePage) << QStringLiteral("cardfolded") << false
                                 << QList<int>{4, 2} << QList<int>{1} << QStringLiteral("DoublePage");
    QTest::newRow("signature back cover") << int(Sheet::BackCoverSheet) << QStringLiteral("signature_flat") << false
                                          << QList<int>{128} << QList<int>{1, 4} << QStringLiteral("BackCoverSheet");
    QTest::newRow("signature inner") << int(Sheet::DoublePage) << QStringLiteral("cube_flat") << false
                                     << QList<int>{4, 2} << QList<int>{1, 3, 5, 2, 0} << QStringLiteral("DoublePage");
    QTest::newRow("unknown type") << 42 << book << false << QList<int>{} << QList<int>{} << QString();
}

void TestSheetLayout::typesControlsAndCaptions()
{
    QFETCH(int, sheetType);
    QFETCH(QString, productType);
    QFETCH(bool, material);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, buttons);
    QFETCH(QString, caption);

    // A MaterialCoverSheet is a CoverSheet too, so the fixture initialises it as such and does not
    // pass the type of the row on. setType then fixes the type for both classes.
    Sheet* made = material ? new MaterialCoverSheet() : new Sheet();
    Fixture fixture(made, Sheet::Type(sheetType));
    made->setType(Sheet::Type(sheetType));
    // Checked before setProduct, as the list of buttons is empty as long as the project has no
    // product.
    QCOMPARE(made->layoutButtons(), QList<int>{});
    fixture.setProduct(productType);
    QCOMPARE(made->possibleAutoLayoutTypes(), types);
    QCOMPARE(made->layoutButtons(), buttons);
    QCOMPARE(made->sheetTypeDescription(), caption);
}

// Membership goes by the share of the item on each page. From x 193 to 253 it is 20 left and 40
// right, so only the right page lists it. From 183 to 243 it is 30 and 30: both pages list it, and
// the type is settled as 4.
void TestSheetLayout::pageMembership_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("type");

    // The pages of the spread meet at x 213.
    QTest::newRow("two thirds right") << QRectF(193.0, 10.0, 60.0, 20.0) << 0.0 << false << true << 4;
    QTest::newRow("exactly straddling") << QRectF(183.0, 10.0, 60.0, 20.0) << 0.0 << true << true << 4;
    QTest::newRow("left page") << QRectF(20.0, 10.0, 60.0, 20.0) << 0.0 << true << false << 2;
    QTest::newRow("unrotated over the middle") << QRectF(200.0, 10.0, 60.0, 10.0) << 0.0 << false << true << 4;
    // The turn goes about the top left corner, so the 60 x 10 box covers x 190 to 200 and lies
    // wholly on the left page.
    QTest::newRow("turned onto the left page") << QRectF(200.0, 10.0, 60.0, 10.0) << 90.0 << true << false << 2;
    QTest::newRow("off the sheet") << QRectF(-500.0, 10.0, 60.0, 10.0) << 0.0 << false << false << 8;
}

void TestSheetLayout::pageMembership()
{
    QFETCH(QRectF, rect);
    QFETCH(double, rotation);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(int, type);

    Fixture fixture(new DoublePageSheet());
    ImageItem* item = fixture.add<ImageItem>(rect, nullptr, rotation);
    QCOMPARE(fixture.sheet->listForThemepackPage(2, QString()).contains(item), left);
    QCOMPARE(fixture.sheet->listForThemepackPage(4, QString()).contains(item), right);
    // The second argument narrows the list by class name: the image is found under its own and not
    // under TextItem.
    QCOMPARE(fixture.sheet->listForThemepackPage(4, QStringLiteral("ImageItem")).contains(item), right);
    QVERIFY(!fixture.sheet->listForThemepackPage(4, QStringLiteral("TextItem")).contains(item));
    QCOMPARE(fixture.sheet->themepackTypeForItem(item), type);
    const DataTypes::BackgroundPosition position =
        type == 2 ? DataTypes::LeftPage : type == 4 ? DataTypes::RightPage : DataTypes::FullPage;
    QCOMPARE(fixture.sheet->backgroundPosForItem(item), position);

    // With one element type there is nothing to measure.
    Fixture canvas(new Sheet(), Sheet::Canvas);
    ImageItem* far = canvas.add<ImageItem>(rect, nullptr, rotation);
    QCOMPARE(canvas.sheet->themepackTypeForItem(far), 8);
}

void TestSheetLayout::groupMembersCountByTheGroupsPlace()
{
    Fixture fixture(new DoublePageSheet());
    LineItem* a = fixture.add(QRectF(220.0, 10.0, 60.0, 10.0));
    LineItem* b = fixture.add(QRectF(300.0, 10.0, 20.0, 10.0));
    ItemGroup* group = nullptr;
    fixture.locked([&] { group = ItemGroup::createGroup(nullptr, {a, b}); });
    QVERIFY(group);
    // Members hold positions relative to the group, whose corner is at (220, 10). Read as sheet
    // coordinates, (0, 0) would be on the left page, so the page has to be worked out through the
    // group.
    QCOMPARE(a->pos(), QPointF(0.0, 0.0));
    QVERIFY(fixture.sheet->listForThemepackPage(4, QString()).contains(a));
    QVERIFY(!fixture.sheet->listForThemepackPage(2, QString()).contains(a));

    // Dissolved without any scene: the members are back where they were drawn.
    fixture.sheet->destroyAllGroupsForThemepackType(4);
    QCOMPARE(a->parentItem(), fixture.sheet->currentLayer());
    QCOMPARE(a->pos(), QPointF(220.0, 10.0));
    QCOMPARE(b->pos(), QPointF(300.0, 10.0));
    // The dissolved group is detached but not deleted, so the test frees it at the end.
    QVERIFY(!group->parentItem());
    QCOMPARE(fixture.project->undoStack()->count(), 0);
    delete group;
}

// The text is added first and still comes after the images. The sticker is left out, and so is the
// image at x 20, which is on the left page: two images and one text remain of five items.
void TestSheetLayout::assetsComeImagesFirst()
{
    Fixture fixture(new DoublePageSheet());
    fixture.add<TextItem>(QRectF(230.0, 10.0, 50.0, 20.0));
    fixture.add<ImageItem>(QRectF(240.0, 40.0, 50.0, 50.0));
    fixture.add<StickerItem>(QRectF(250.0, 40.0, 50.0, 50.0));
    fixture.add<ImageItem>(QRectF(300.0, 100.0, 50.0, 50.0));
    fixture.add<ImageItem>(QRectF(20.0, 100.0, 50.0, 50.0));

    const AssetInformationList assets = fixture.sheet->assetsForThemePackType(4);
    QList<int> types;
    for (int i = 0; i < assets.count(); ++i) {
        types << int(assets.at(i).type());
        QVERIFY(assets.at(i).itemStyle());
    }
    QCOMPARE(types, (QList<int>{AssetInformation::Image, AssetInformation::Image, AssetInformation::Text}));
    QCOMPARE(assets.imageCount(), 2);
    QCOMPARE(assets.textCount(), 1);
    deleteStyles(assets);
}

// given is the number of new photos, photoOnPage says whether the sheet already holds one. On the
// front cover a single photo is joined by a text, but with two photos, new or present, no text is
// added. The calendar cover treats a lone photo the same way, while the part 256 gets no text.
void TestSheetLayout::autoLayoutAssets_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("photoOnPage");
    QTest::addColumn<QList<int>>("expected");

    const int image = AssetInformation::Image;
    const int text = AssetInformation::Text;
    QTest::newRow("front cover, lone photo") << int(Sheet::CoverSheet) << 512 << 1 << false
                                             << QList<int>{image, text};
    QTest::newRow("front cover, photo already there") << int(Sheet::CoverSheet) << 512 << 1 << true
                                                      << QList<int>{image, image};
    QTest::newRow("front cover, two photos") << int(Sheet::CoverSheet) << 512 << 2 << false
                                             << QList<int>{image, image};
    QTest::newRow("back cover part, lone photo") << int(Sheet::CoverSheet) << 256 << 1 << false << QList<int>{image};
    QTest::newRow("calendar cover, lone photo") << int(Sheet::CalenderCover) << 8 << 1 << false
                                                << QList<int>{image, text};
    QTest::newRow("nothing at all") << int(Sheet::CoverSheet) << 512 << 0 << false << QList<int>{};
}

void TestSheetLayout::autoLayoutAssets()
{
    QFETCH(int, sheetType);
    QFETCH(int, type);
    QFETCH(int, given);
    QFETCH(bool, photoOnPage);
    QFETCH(QList<int>, expected);

    const bool cover = sheetType == Sheet::CoverSheet;
    auto* coverSheet = cover ? new AssetCover() : nullptr;
    auto* plain = cover ? nullptr : new AssetSheet();
    Fixture fixture(cover ? static_cast<Sheet*>(coverSheet) : plain, Sheet::Type(sheetType), QSizeF(400.0, 200.0),
                    QRectF(0.0, 0.0, 400.0, 200.0));
    // The photo reaches from x 250 to 350, right of the middle at 200, which is where the part 512
    // lies.
    if (photoOnPage)
        fixture.add<ImageItem>(QRectF(250.0, 20.0, 100.0, 100.0));
    AssetInformationList assets;
    for (int i = 0; i < given; ++i)
        assets.appendAsset(AssetInformation(AssetInformation::Image));
    const AssetInformationList all =
        cover ? coverSheet->autoLayoutAssets(type, assets) : plain->autoLayoutAssets(type, assets);
    QList<int> types;
    for (int i = 0; i < all.count(); ++i)
        types << int(all.at(i).type());
    QCOMPARE(types, expected);
    deleteStyles(all);
}

// ignoreMessage has to be called before the message is logged, and QtTest fails the test if an
// announced message does not come. So the blocks below also prove that each failure is logged.
void TestSheetLayout::withoutTemplateNothingChanges()
{
    Fixture fixture(new DoublePageSheet());
    fixture.setProduct(QStringLiteral("softcoverbook"));
    LineItem* a = fixture.add(QRectF(220.0, 10.0, 60.0, 10.0));
    LineItem* b = fixture.add(QRectF(300.0, 10.0, 20.0, 10.0));
    fixture.add<ImageItem>(QRectF(250.0, 100.0, 50.0, 50.0));
    // The group lies on the page of type 4, for which layouts are asked below. If groups were
    // dissolved before the applier is known to exist, a failed attempt would destroy it.
    ItemGroup* group = nullptr;
    fixture.locked([&] { group = ItemGroup::createGroup(nullptr, {a, b}); });
    QVERIFY(group);

    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed p1");
    QVERIFY(!fixture.sheet->createThemePackApplier());

    // Two messages per attempt: the first comes from creating the applier and names the product,
    // the second names the method that needed it.
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed p1");
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed Sheet::applyAutoLayout");
    QVERIFY(!fixture.sheet->applyAutoLayout(4, AssetInformationList()));
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed p1");
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed Sheet::applyLayout");
    QVERIFY(!fixture.sheet->applyLayout(nullptr, 4, false, false));
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed p1");
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed Sheet::applyAutoLayout");
    QVERIFY(!fixture.sheet->applyAutoLayout());
    // The user's group stays.
    QCOMPARE(a->parentItem(), group);
    QCOMPARE(group->parentItem(), fixture.sheet->currentLayer());

    // A sheet without a project makes no applier and says nothing of a product.
    Sheet loose;
    loose.init(Sheet::DoublePage, kSpread, kSpreadCrop);
    QVERIFY(!loose.createThemePackApplier());
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed Sheet::applyAutoLayout");
    QVERIFY(!loose.applyAutoLayout());
    // A sheet type without element types has nothing to lay out.
    loose.setType(Sheet::Type(42));
    QVERIFY(loose.applyAutoLayout());
}

// An entry names what is laid out again: "2" or "4" if photos or texts went from one page, "all"
// if both pages lost some. Stickers alone cause no new layout. kinds and positions are read in
// parallel and need equal lengths.
void TestSheetLayout::deletionRelayout_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<QStringList>("expected");

    const QPointF left(20.0, 20.0);
    const QPointF right(250.0, 20.0);
    QTest::newRow("photo from the left page") << QStringList{"image"} << QList<QPointF>{left} << QStringList{"2"};
    QTest::newRow("text from the right page") << QStringList{"text"} << QList<QPointF>{right} << QStringList{"4"};
    QTest::newRow("photos from both pages")
        << QStringList{"image", "image"} << QList<QPointF>{left, right} << QStringList{"all"};
    QTest::newRow("sticker only") << QStringList{"sticker"} << QList<QPointF>{left} << QStringList{};
    QTest::newRow("photo, then sticker")
        << QStringList{"image", "sticker"} << QList<QPointF>{left, left} << QStringList{"2"};
    QTest::newRow("sticker, then photo")
        << QStringList{"sticker", "image"} << QList<QPointF>{left, left} << QStringList{"2"};
    QTest::newRow("photo without a layer is skipped")
        << QStringList{"sticker", "loose"} << QList<QPointF>{left, left} << QStringList{};
    QTest::newRow("nothing") << QStringList{} << QList<QPointF>{} << QStringList{};
}

void TestSheetLayout::deletionRelayout()
{
    QFETCH(QStringList, kinds);
    QFETCH(QList<QPointF>, positions);
    QFETCH(QStringList, expected);

    auto* spread = new RecordingSpread();
    Fixture fixture(spread);
    QList<Item*> items;
    // Owned here because no layer takes the loose item; items holds just its pointer.
    std::unique_ptr<ImageItem> loose;
    for (int i = 0; i < kinds.size(); ++i) {
        const QRectF rect(positions.at(i), QSizeF(50.0, 50.0));
        if (kinds.at(i) == QLatin1String("image"))
            items << fixture.add<ImageItem>(rect);
        else if (kinds.at(i) == QLatin1String("text"))
            items << fixture.add<TextItem>(rect);
        else if (kinds.at(i) == QLatin1String("sticker"))
            items << fixture.add<StickerItem>(rect);
        else {
            loose = std::make_unique<ImageItem>();
            loose->init(rect.topLeft(), rect.size());
            items << loose.get();
        }
    }
    spread->removeItemsAndApplyAutoLayout(items);
    QCOMPARE(spread->calls, expected);
    QVERIFY(spread->currentLayer()->items().isEmpty());
    // Each removal is a step of its own the user can undo.
    QCOMPARE(fixture.project->undoStack()->count(), int(items.size() - (loose ? 1 : 0)));
}

void TestSheetLayout::layoutNames()
{
    Fixture plain(new Sheet());
    plain.setProduct(QStringLiteral("photoprint"), QStringLiteral("photoprints"));
    plain.locked([&] { plain.sheet->setThemePackElementId(QStringLiteral("kLayoutA")); });
    QCOMPARE(plain.sheet->layoutName(), QString());

    // Declared before the two fixtures whose projects point to it, so it is destroyed after them.
    ThemePack pack;
    Fixture prints(new Sheet(), Sheet::DoublePage, kSpread, kSpreadCrop, new Project(&pack));
    prints.setProduct(QStringLiteral("photoprint"), QStringLiteral("photoprints"));
    prints.locked([&] { prints.sheet->setThemePackElementId(QStringLiteral("kLayoutA")); });
    QCOMPARE(prints.sheet->layoutName(), prints.product->localizedAttributeName(QStringLiteral("kLayoutA")));
    // Rules out that the two names above agree only by being empty.
    QVERIFY(!prints.sheet->layoutName().isEmpty());

    Fixture book(new Sheet(), Sheet::DoublePage, kSpread, kSpreadCrop, new Project(&pack));
    book.setProduct(QStringLiteral("softcoverbook"));
    book.locked([&] { book.sheet->setThemePackElementId(QStringLiteral("kLayoutA")); });
    QCOMPARE(book.sheet->layoutName(), QString());
    // Outside the layout pack a new name only goes to the log.
    book.sheet->setLayoutName(QStringLiteral("Mine"));
    QCOMPARE(book.sheet->themePackElementId(), QStringLiteral("kLayoutA"));

    // The user's saved layouts are named by their id, and renaming one saves the layout pack.
    // The manager holds its own layout pack open at that path; it must let go of it first.
    ThemePackManager::resetInstanceForTesting();
    QFile::remove(ApplicationDefault::layoutThemePackFilePath());
    // Declared before the fixture that uses it, for the same reason as pack. With the file removed
    // first, layouts of an earlier run cannot get into it.
    std::unique_ptr<ThemePack> layouts(ThemePack::createLayoutThemePack());
    QVERIFY(layouts);
    Fixture saved(new Sheet(), Sheet::DoublePage, kSpread, kSpreadCrop, new Project(layouts.get()));
    saved.setProduct(QStringLiteral("softcoverbook"));
    saved.locked([&] { saved.sheet->setThemePackElementId(QStringLiteral("Layout 1")); });
    QCOMPARE(saved.sheet->layoutName(), QStringLiteral("Layout 1"));
    // The flag serves as a probe, since saving clears it. Setting the present name must leave it
    // set, as nothing is saved then; "Beach" is a new name, so the pack is saved and the flag is
    // gone.
    layouts->setIsDirty(true);
    saved.sheet->setLayoutName(QStringLiteral("Layout 1"));
    QVERIFY(layouts->isDirty());
    saved.sheet->setLayoutName(QStringLiteral("Beach"));
    QCOMPARE(saved.sheet->layoutName(), QStringLiteral("Beach"));
    QVERIFY(!layouts->isDirty());
}

// The preset has an identifier and no colours. Applying it must leave the background colours alone
// and still record the identifier. The call is made without the lock, yet the undo count stays 0.
void TestSheetLayout::presetWithoutColours()
{
    Fixture fixture(new DoublePageSheet());
    fixture.locked([&] {
        fixture.sheet->setBackgroundColorMode(0);
        BackgroundColorMap colors = fixture.sheet->backgroundColor();
        colors.insert(DataTypes::LeftPage, QColor(Qt::gray));
        fixture.sheet->setBackgroundColor(colors);
        fixture.sheet->setOriginalBackgroundColor(colors);
    });
    const BackgroundColorMap before = fixture.sheet->backgroundColor();
    ThemePackPreset preset;
    preset.setIdentifier(QStringLiteral("plain"));
    fixture.sheet->applyThemePackPreset(&preset);
    QCOMPARE(fixture.sheet->backgroundColor(), before);
    QCOMPARE(fixture.sheet->usedThemePackPreset(), QStringLiteral("plain"));
    QCOMPARE(fixture.project->undoStack()->count(), 0);
}

// Supplies main with the application object that the scenes and views need. The .moc is included
// because classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
