/*
 * Checks the geometry, spine handling, captions, saving and painting of cover, spread and end-leaf
 * sheets against literal numbers that follow from two fixed sheet sizes. Many tests start from a
 * Book, which parses a small product, hands it to a project and fills that project with sheets
 * while the undo stack is locked, so that a later change can be counted as an undo step. Tests of
 * pure geometry or of reading and writing use loose sheets without a project. CoverShape holds a
 * snapshot of a cover, and comparing snapshots shows whether undo and redo bring back the exact
 * layout. Slots ending in _data supply the rows that the slot of the same name fetches.
 */
#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "edit/MagnetDefinition.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/page/WiredDoublePageSheet.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/BookEndLeafSheetGraphics.h"
#include "view/sheets/CoverSheetGraphics.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// Cover measures without a spine. The spine is added to the width at the middle: with 6.0 the
// sheet becomes 406 wide, the crop box 386 wide, and the spine itself lies from x = 200 to 206.
const QSizeF kCoverSize(400.0, 200.0);
const QRectF kCoverCrop(10.0, 10.0, 380.0, 180.0);
// Two pages of 200 by 200 with a margin of 13 at the sides and 8 above and below: 13 + 400 + 13 =
// 426 and 8 + 200 + 8 = 216. The middle of the spread is x = 213.
const QSizeF kSpreadSize(426.0, 216.0);
const QRectF kSpreadCrop(13.0, 8.0, 400.0, 200.0);

// Builds a product from a minimal catalogue element. The base spine width is what a cover gets as
// long as the book has no more pages than minPages.
std::unique_ptr<Product> productOf(const QString& type, double baseSpine = 6.0, int minPages = 20)
{
    QDomDocument document;
    // Each arg() call fills the lowest marker left, wherever it occurs, so the calls must stay in
    // this order. The third one sets both the default and the minimum page count.
    document.setContent(QStringLiteral("<product id=\"p1\" type=\"%1\" sort=\"5\"><sheets>"
                                       "<sheet type=\"cover\"><cover><basespinewidth>%2</basespinewidth></cover></sheet>"
                                       "<sheet type=\"page\"><page><default>%3</default><min>%3</min><max>200</max>"
                                       "<step>2</step></page></sheet></sheets></product>")
                            .arg(type)
                            .arg(baseSpine)
                            .arg(minPages));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("p1"));
}

// Makes a content paper of the given width, stored as text. The id is the same for each width, and
// attribute values count as equal by kind and id, so two papers from here would not differ for a
// comparison. A test that needs two papers in one project has to give them different ids.
AttributeValue paper(double width)
{
    AttributeValue value(AttributeName::ContentPaper);
    value.insert(AttributeValue::kIdKey, QStringLiteral("paper"));
    value.insert(AttributeValue::kPaperWidthKey, QString::number(width));
    return value;
}

// A book: a cover made as the catalogue makes it (before the project knows it), then the inner sheets.
struct Book {
    // The project keeps a plain pointer to the product. Members are destroyed in reverse order, so
    // the product has to be declared before the project to outlive it.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // Plain pointers to sheets that were put into the project. Book does not delete them, and the
    // cover is not part of inner.
    CoverSheet* cover = nullptr;
    QList<Sheet*> inner;

    // With the defaults, 10 spreads give 20 pages, which is just the product's minimum, so the
    // cover is already as wide as the project would compute it. Here spine is the width the cover
    // is made with and baseSpine the one in the catalogue; a test sets them apart to force a
    // correction.
    explicit Book(const QString& type = QStringLiteral("softcoverbook"), int doublePages = 10, double spine = 6.0,
                  double baseSpine = 6.0, bool endLeaves = false)
        : product(productOf(type, baseSpine))
        , project(std::make_unique<Project>())
    {
        // The product must be set before the cover joins, because the cover's hinge width depends
        // on the product type.
        project->setProduct(product.get());
        cover = new CoverSheet();
        cover->init(kCoverSize, kCoverCrop, spine);
        join(cover);
        // The end leaves have to enclose the spreads, since page numbers follow the order of the
        // sheets in the project. The cover was joined first and has index 0, so the first inner
        // sheet has index 1.
        if (endLeaves)
            addSheet(new BookEndLeafSheet(), Sheet::FirstPage);
        for (int i = 0; i < doublePages; ++i)
            addSheet(new DoublePageSheet(), Sheet::DoublePage);
        if (endLeaves)
            addSheet(new BookEndLeafSheet(), Sheet::LastPage);
        // Called after the whole list is in place, so that the book is complete before the project
        // starts to observe it.
        project->setupCustomObservations();
    }

    // Gives the sheet its type and size before it joins the project, then records it in inner in
    // the same order as in the project. Also used by tests to add a sheet to a finished book; it
    // returns the sheet so that it can be checked further.
    Sheet* addSheet(Sheet* sheet, Sheet::Type type)
    {
        sheet->init(type, kSpreadSize, kSpreadCrop);
        join(sheet);
        inner << sheet;
        return sheet;
    }

    // Into the project's sheet list, as a project read from its file gets its sheets.
    void join(Sheet* sheet)
    {
        // Locked so that the insertion leaves no undo step. Tests count the steps on the stack and
        // would otherwise find the set-up among them. The unlock must follow, or the change under
        // test would not be recorded either.
        project->lockUndoStack();
        project->appendSheets({sheet});
        project->unlockUndoStack();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Puts a small text item, 20 by 10, on a layer without an undo step. Tests use it as a marker
    // whose position tells whether the cover's contents were shifted.
    Item* addItem(Layer* layer, const QPointF& pos)
    {
        auto* item = new TextItem();
        item->init(pos, QSizeF(20.0, 10.0));
        project->lockUndoStack();
        layer->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// What the spine and the sheet look like, to compare before and after undo.
struct CoverShape {
    // The order of these fields matters: shapeOf fills them by position in a braced list, so a
    // field added or moved here has to be added or moved there, and compared in the operator
    // below.
    QSizeF size;
    QRectF crop;
    double spine;
    QRectF spineBackground;
    QPointF textPos;
    QSizeF textSize;
    double textRotation;
    QList<QRectF> backgrounds;
    QList<QPointF> itemPositions;

    // Needed for QCOMPARE on whole snapshots. The spine width and the rotation are plain doubles
    // and are compared exactly, while Qt's own point, size and rectangle types allow for rounding.
    bool operator==(const CoverShape& other) const
    {
        return size == other.size && crop == other.crop && spine == other.spine
               && spineBackground == other.spineBackground && textPos == other.textPos && textSize == other.textSize
               && textRotation == other.textRotation && backgrounds == other.backgrounds
               && itemPositions == other.itemPositions;
    }
};

// The item's rectangle before rotation. It suits backgrounds, which are not turned; for the spine
// text, position, size and rotation are checked one by one.
QRectF rectOf(const Item* item)
{
    return QRectF(item->pos(), item->size());
}

// Takes the snapshot. The cover must have both its spine items, as they are used without a check.
// Only items of the current layer are listed, so an item on the foreground layer has to be
// compared separately.
CoverShape shapeOf(const CoverSheet& cover)
{
    CoverShape shape{cover.size(), cover.cropBox(), cover.spineWidth(), rectOf(cover.spineBackgroundItem()),
                     cover.spineTextItem()->pos(), cover.spineTextItem()->size(), cover.spineTextItem()->rotation(),
                     {}, {}};
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
        // A cover need not have each of the three backgrounds. One that is absent adds no entry,
        // so a background that appears or vanishes changes the length of the list and makes the
        // snapshots differ.
        if (const BackgroundImageItem* background = cover.backgroundItem(position))
            shape.backgrounds << rectOf(background);
    }
    for (const Item* item : cover.currentLayer()->items())
        shape.itemPositions << item->pos();
    return shape;
}

// The bytes a sheet would have in a saved document. Feeding them to initFromData gives a round
// trip through the format without a file.
QByteArray dataOf(const Storable& storable)
{
    QByteArray data;
    storable.saveToData(data, Storable::SaveModeDocument);
    return data;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. Because the class has Q_OBJECT
// and lives in a source file, the moc output is included at the end of this file.
class TestCovers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void softCoverGeometry();
    void spineBand_data();
    void spineBand();
    void gridAreasAndSnapLines();
    void spineGrowsWithPages();
    void themePackSpineWidth_data();
    void themePackSpineWidth();
    void paperChangeUndoneAndRedone();
    void captionsAndPageCounts();
    void readAttributes_data();
    void readAttributes();
    void repairSpineItems();
    void goldenCover();
    void spreadGeometry();
    void endLeafGeometry_data();
    void endLeafGeometry();
    void layoutRules_data();
    void layoutRules();
    void captionsOfCardsAndBooklets();
    void sheetViews();
    void coatingOverThumbnails();
};

// A soft cover has a hinge of 7 on either side of the spine. With a spine from 200 to 206 the
// spine background covers 193 to 213, which is 7 + 6 + 7 = 20, and the left and right backgrounds
// take the 193 that remain on each side.
void TestCovers::softCoverGeometry()
{
    Book book;
    CoverSheet* cover = book.cover;
    QCOMPARE(cover->size(), QSizeF(406.0, 200.0));
    QCOMPARE(cover->cropBox(), QRectF(10.0, 10.0, 386.0, 180.0));
    QCOMPARE(cover->additionalSpineWidth(), 7.0);
    QCOMPARE(cover->spineRect(), QRectF(193.0, 0.0, 20.0, 200.0));
    QCOMPARE(rectOf(cover->spineBackgroundItem()), QRectF(193.0, 0.0, 20.0, 200.0));
    QCOMPARE(rectOf(cover->backgroundItem(DataTypes::LeftPage)), QRectF(0.0, 0.0, 193.0, 200.0));
    QCOMPARE(rectOf(cover->backgroundItem(DataTypes::RightPage)), QRectF(213.0, 0.0, 193.0, 200.0));
    QCOMPARE(rectOf(cover->backgroundItem(DataTypes::FullPage)), QRectF(0.0, 0.0, 406.0, 200.0));
    QCOMPARE(cover->backgroundRect(DataTypes::Spine), QRectF(193.0, 0.0, 20.0, 200.0));
    // Being made is no undo step.
    QCOMPARE(book.undo()->count(), 0);

    SpineTextItem* text = cover->spineTextItem();
    QVERIFY(text);
    QCOMPARE(text->layer(), cover->forgroundLayer());
    QCOMPARE(cover->spineBackgroundItem()->layer(), cover->backgroundLayer());
    QCOMPARE(text->spineBackgroundItem(), cover->spineBackgroundItem());
    // The text is as thick as the spine and 150 long, centred in the height of 200. It turns about
    // its own top left corner: at 270 degrees it starts at (200, 175), runs up to y = 25 and fills
    // x from 200 to 206.
    QCOMPARE(text->size(), QSizeF(150.0, 6.0));
    QCOMPARE(text->pos(), QPointF(200.0, 175.0));
    QCOMPARE(text->rotation(), 270.0);
    QCOMPARE(text->rotationOrigin(), QPointF(0.0, 0.0));

    // At 90 degrees the text runs downwards and its thickness extends to the left, so the corner
    // has to move to (206, 25) for the text to cover the same strip of the spine. Rotation and
    // position must change in one undo step, or a single undo would leave the text beside the
    // spine.
    cover->setSpineTextRotatedBy180(true);
    QCOMPARE(book.undo()->undoText(), QStringLiteral("Spine text rotated by 180°"));
    QCOMPARE(text->pos(), QPointF(206.0, 25.0));
    QCOMPARE(text->rotation(), 90.0);
    QCOMPARE(text->size(), QSizeF(150.0, 6.0));
    book.undo()->undo();
    QVERIFY(!cover->spineTextRotatedBy180());
    QCOMPARE(text->pos(), QPointF(200.0, 175.0));
    QCOMPARE(text->rotation(), 270.0);
    book.undo()->redo();
    QCOMPARE(text->pos(), QPointF(206.0, 25.0));
}

void TestCovers::spineBand_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("hinge");
    QTest::addColumn<QRectF>("band");
    // The band is the spine of 6 plus the hinge on both sides: 200 - 7 = 193 and 6 + 14 = 20 for
    // the soft cover, 200 - 9 = 191 and 6 + 18 = 24 for the hard one.
    QTest::newRow("soft cover") << "softcoverbook" << 7.0 << QRectF(193.0, 0.0, 20.0, 200.0);
    QTest::newRow("hard cover") << "book" << 9.0 << QRectF(191.0, 0.0, 24.0, 200.0);
    // An empty type stands for a cover outside a project. With no product to ask, it uses the same
    // hinge as the hard cover.
    QTest::newRow("no project") << QString() << 9.0 << QRectF(191.0, 0.0, 24.0, 200.0);
}

void TestCovers::spineBand()
{
    QFETCH(QString, type);
    QFETCH(double, hinge);
    QFETCH(QRectF, band);
    // Either the book or the loose cover is filled, and both live to the end of the test so that
    // the plain pointer stays valid.
    std::unique_ptr<Book> book;
    std::unique_ptr<CoverSheet> loose;
    CoverSheet* cover = nullptr;
    if (type.isEmpty()) {
        loose = std::make_unique<CoverSheet>();
        loose->init(kCoverSize, kCoverCrop, 6.0);
        cover = loose.get();
        // Without a project nothing is computed.
        cover->calculateAndSetSpineWidth();
        QCOMPARE(cover->spineWidth(), 6.0);
    } else {
        book = std::make_unique<Book>(type);
        cover = book->cover;
    }
    QCOMPARE(cover->additionalSpineWidth(), hinge);
    QCOMPARE(cover->spineRect(), band);
    QCOMPARE(rectOf(cover->spineBackgroundItem()), band);
    QCOMPARE(rectOf(cover->backgroundItem(DataTypes::LeftPage)), QRectF(0.0, 0.0, band.left(), 200.0));
    // The right background begins where the band ends and reaches the sheet's edge: for the hard
    // cover 406 - 215 = 191, the same width as on the left.
    QCOMPARE(rectOf(cover->backgroundItem(DataTypes::RightPage)),
             QRectF(band.right(), 0.0, 406.0 - band.right(), 200.0));
    // The text follows the spine itself, not the hinge.
    QCOMPARE(cover->spineTextItem()->pos(), QPointF(200.0, 175.0));
}

void TestCovers::gridAreasAndSnapLines()
{
    // The grid areas are the crop box without the spine band. The crop box runs from 10 to 396 and
    // the band from 193 to 213, which leaves 183 on either side.
    Book book;
    const QHash<int, QRectF> areas = book.cover->magneticGridsBoundingRects();
    QCOMPARE(areas.size(), 2);
    QCOMPARE(areas.value(0), QRectF(10.0, 10.0, 183.0, 180.0));
    QCOMPARE(areas.value(1), QRectF(213.0, 10.0, 183.0, 180.0));
    // Back, hinge, spine, hinge and front, from left to right without a gap: 193 + 7 + 6 + 7 + 193
    // = 406. The comparison depends on this order.
    const QList<QRectF> extra{QRectF(0.0, 0.0, 193.0, 200.0), QRectF(193.0, 0.0, 7.0, 200.0),
                              QRectF(200.0, 0.0, 6.0, 200.0), QRectF(206.0, 0.0, 7.0, 200.0),
                              QRectF(213.0, 0.0, 193.0, 200.0)};
    QCOMPARE(book.cover->magneticGridAdditionalSheetRects(), extra);

    MagnetDefinition definition;
    book.cover->setupMagnetDefinitionAddAdditionalSheetLines(&definition);
    const QList<MagnetDefinition::Magnet> lines = definition.lines();
    QCOMPARE(lines.size(), 8);
    // The sheet's edges and centres come first, then the quarters.
    QCOMPARE(lines.at(1).position, 203.0);
    // Lines of kind 2 have a y position and run across the sheet; those of kind 1 have an x
    // position and run down it, here from 0 to the height of 200.
    QCOMPARE(lines.at(4).kind, 2u);
    // The quarters are taken from the full width with the spine: 406 / 4 = 101.5 and 3 * 101.5 =
    // 304.5.
    QCOMPARE(lines.at(6).position, 101.5);
    QCOMPARE(lines.at(7).position, 304.5);
    for (int i : {6, 7}) {
        QCOMPARE(lines.at(i).kind, 1u);
        QCOMPARE(lines.at(i).start, 0.0);
        QCOMPARE(lines.at(i).end, 200.0);
    }
}

void TestCovers::spineGrowsWithPages()
{
    Book book;
    // With no pages beyond the minimum, paper width adds nothing. Setting the attribute is an undo
    // step of its own, which is why the count is 1 before the stack is cleared.
    book.project->setAttribute(AttributeName::ContentPaper, paper(0.1));
    // 20 pages at the product's minimum: the base width, nothing changes. The paper is the set-up,
    // not the change under test.
    QCOMPARE(book.cover->spineWidth(), 6.0);
    QCOMPARE(book.undo()->count(), 1);
    book.undo()->clear();
    QCOMPARE(Project::pageCount(book.project->sheets()), 20);

    // Markers for the rule that contents behind the spine's middle move with the front. The sheet
    // is 406 wide, so the marker at 203 sits exactly on the boundary and must move too.
    Layer* current = book.cover->currentLayer();
    Item* back = book.addItem(current, QPointF(50.0, 30.0));
    Item* middle = book.addItem(current, QPointF(203.0, 30.0));
    Item* front = book.addItem(current, QPointF(300.0, 40.0));
    Item* foreground = book.addItem(book.cover->forgroundLayer(), QPointF(380.0, 5.0));
    const CoverShape before = shapeOf(*book.cover);

    // The same sheet list again changes nothing.
    Q_EMIT book.project->didModifySheetList(SheetIndexList{}, DataTypes::ContainerMove);
    QCOMPARE(book.undo()->count(), 0);
    QCOMPARE(shapeOf(*book.cover), before);

    book.addSheet(new DoublePageSheet(), Sheet::DoublePage);
    // The test sends the notification itself. The cover is at 0 and the ten spreads at 1 to 10, so
    // the new spread has index 11.
    Q_EMIT book.project->didModifySheetList(SheetIndexList{11}, DataTypes::ContainerInsert);
    // One more sheet of paper 0.1 thick makes 6.1, yet the expected width is 6.5: the spine grows
    // here by a half and not by the bare paper width.
    QCOMPARE(book.cover->spineWidth(), 6.5);
    QCOMPARE(book.undo()->count(), 1);
    QCOMPARE(book.undo()->undoText(), QStringLiteral("Spine width changed"));
    QCOMPARE(back->pos(), QPointF(50.0, 30.0));
    // What lies at or beyond the middle moves by the whole growth of 0.5, not by half of it,
    // because the back stays in place and the sheet grows to the right.
    QCOMPARE(middle->pos(), QPointF(203.5, 30.0));
    QCOMPARE(front->pos(), QPointF(300.5, 40.0));
    QCOMPARE(foreground->pos(), QPointF(380.5, 5.0));
    QCOMPARE(book.cover->size(), QSizeF(406.5, 200.0));
    QCOMPARE(book.cover->cropBox(), QRectF(10.0, 10.0, 386.5, 180.0));
    QCOMPARE(rectOf(book.cover->spineBackgroundItem()), QRectF(193.0, 0.0, 20.5, 200.0));
    QCOMPARE(rectOf(book.cover->backgroundItem(DataTypes::LeftPage)), QRectF(0.0, 0.0, 193.0, 200.0));
    QCOMPARE(rectOf(book.cover->backgroundItem(DataTypes::RightPage)), QRectF(213.5, 0.0, 193.0, 200.0));
    // The text becomes as thick as the new spine. Its corner stays at x = 200, since the spine's
    // left edge does not move.
    QCOMPARE(book.cover->spineTextItem()->size(), QSizeF(150.0, 6.5));
    QCOMPARE(book.cover->spineTextItem()->pos(), QPointF(200.0, 175.0));

    const CoverShape after = shapeOf(*book.cover);
    book.undo()->undo();
    QCOMPARE(shapeOf(*book.cover), before);
    // This marker is on the foreground layer and therefore not in the snapshot.
    QCOMPARE(foreground->pos(), QPointF(380.0, 5.0));
    book.undo()->redo();
    QCOMPARE(shapeOf(*book.cover), after);
}

void TestCovers::themePackSpineWidth_data()
{
    QTest::addColumn<double>("spine");
    QTest::addColumn<double>("themePackSpine");
    QTest::addColumn<double>("moved");
    // The last column is the shift of items on the front: the computed width of 8 minus the width
    // the layout was made for. That is the theme pack's width if one is given, otherwise the
    // cover's present one; -1 means none is given.
    QTest::newRow("own width against the computed one") << 12.0 << -1.0 << -4.0;
    QTest::newRow("theme-pack width") << 12.0 << 12.0 << -4.0;
    // The spine is already right, but the layout was made for 12, so the front items still have to
    // move by 8 - 12 = -4.
    QTest::newRow("width already computed") << 8.0 << 12.0 << -4.0;
    QTest::newRow("nothing to do") << 8.0 << -1.0 << 0.0;
}

void TestCovers::themePackSpineWidth()
{
    QFETCH(double, spine);
    QFETCH(double, themePackSpine);
    QFETCH(double, moved);
    // Nine spreads are 18 pages, fewer than the minimum of 20, and no paper is set, so the
    // computed width is the base width of 8.
    Book book(QStringLiteral("book"), 9, spine, 8.0);
    Item* front = book.addItem(book.cover->currentLayer(), QPointF(300.0, 40.0));
    Item* back = book.addItem(book.cover->currentLayer(), QPointF(20.0, 40.0));
    book.cover->calculateAndSetSpineWidth(themePackSpine);
    QCOMPARE(book.cover->spineWidth(), 8.0);
    QCOMPARE(front->pos(), QPointF(300.0 + moved, 40.0));
    QCOMPARE(back->pos(), QPointF(20.0, 40.0));
    // The sheet must end at 400 + 8 = 408 whatever width it started with. In the row without a
    // shift the starting width is 8 already.
    QCOMPARE(book.cover->size(), moved == 0.0 ? QSizeF(400.0 + spine, 200.0) : QSizeF(408.0, 200.0));
}

void TestCovers::paperChangeUndoneAndRedone()
{
    // The book starts with 24 pages but no paper, so its spine is still at the base width of 6. It
    // is the paper that makes the four extra pages count.
    Book book(QStringLiteral("softcoverbook"), 12);
    Item* front = book.addItem(book.cover->currentLayer(), QPointF(260.0, 40.0));
    const CoverShape before = shapeOf(*book.cover);
    book.project->setAttribute(AttributeName::ContentPaper, paper(0.5));
    // 24 pages, two sheets beyond the minimum.
    QCOMPARE(book.cover->spineWidth(), 7.0);
    // Two extra sheets of 0.5 add 1.0, and the front item moves by the same amount.
    QCOMPARE(front->pos(), QPointF(261.0, 40.0));
    const CoverShape after = shapeOf(*book.cover);
    // The attribute and the spine change that follows from it form one step, so a single undo
    // takes back both.
    QCOMPARE(book.undo()->count(), 1);
    book.undo()->undo();
    QCOMPARE(shapeOf(*book.cover), before);
    book.undo()->redo();
    QCOMPARE(shapeOf(*book.cover), after);

    // Another kind of attribute leaves the spine alone.
    AttributeValue coating(AttributeName::Coating);
    coating.insert(AttributeValue::kIdKey, QStringLiteral("matt"));
    book.project->setAttribute(AttributeName::Coating, coating);
    // Its own undo step, and nothing of the spine's.
    QCOMPARE(book.undo()->count(), 2);
    QCOMPARE(shapeOf(*book.cover), after);
}

void TestCovers::captionsAndPageCounts()
{
    Book ten(QStringLiteral("book"), 10);
    // The cover counts no pages of its own, so the total for ten spreads is 20 whether or not the
    // cover is in the list.
    QCOMPARE(ten.cover->pageCount(), 0);
    QCOMPARE(Project::pageCount(ten.project->sheets()), 20);
    QCOMPARE(Project::pageCount({}), 0);
    QCOMPARE(ten.cover->pageNumberString(), QStringLiteral("Cover"));
    const QMap<DataTypes::Location, QString> cover = ten.cover->pageDescriptions();
    QCOMPARE(cover.value(DataTypes::LocationLeft), QStringLiteral("Cover back"));
    QCOMPARE(cover.value(DataTypes::LocationRight), QStringLiteral("Cover front"));
    QCOMPARE(cover.value(DataTypes::LocationSheet), QStringLiteral("Spine"));
    QVERIFY(ten.cover->needsToDrawBarcode());

    // An end leaf has one numbered page and one glued side. The numbering starts on the right half
    // of the first leaf and ends on the left half of the last: 1 + 3 * 2 + 1 = 8 pages.
    Book book(QStringLiteral("book"), 3, 6.0, 6.0, true);
    const QList<QStringList> expected{{QStringLiteral("Bookendpaper"), QStringLiteral("Page 1")},
                                      {QStringLiteral("Page 2"), QStringLiteral("Page 3")},
                                      {QStringLiteral("Page 4"), QStringLiteral("Page 5")},
                                      {QStringLiteral("Page 6"), QStringLiteral("Page 7")},
                                      {QStringLiteral("Page 8"), QStringLiteral("Bookendpaper")}};
    QCOMPARE(book.inner.size(), expected.size());
    for (int i = 0; i < book.inner.size(); ++i) {
        const QMap<DataTypes::Location, QString> captions = book.inner.at(i)->pageDescriptions();
        QCOMPARE(captions.size(), 2);
        QCOMPARE(captions.value(DataTypes::LocationLeft), expected.at(i).at(0));
        QCOMPARE(captions.value(DataTypes::LocationRight), expected.at(i).at(1));
    }
    QCOMPARE(Project::pageCount(book.project->sheets()), 8);

    // Captions come from the sheet's place in a project, so a sheet that belongs to none has no
    // captions.
    DoublePageSheet loose;
    loose.init(Sheet::DoublePage, kSpreadSize, kSpreadCrop);
    QVERIFY(loose.pageDescriptions().isEmpty());
}

void TestCovers::readAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<double>("spine");
    QTest::addColumn<int>("type");
    // Columns: the attributes as written, then the rotation, spine width and sheet type expected
    // after reading. Missing attributes give false and 0, and a width that is no number reads as 0
    // as well.
    QTest::newRow("missing") << QString() << false << 0.0 << 0;
    QTest::newRow("1") << "spineTextRotatedBy180=\"1\" spineWidth=\"6.5\"" << true << 6.5 << 0;
    QTest::newRow("true") << "spineTextRotatedBy180=\"true\"" << true << 0.0 << 0;
    QTest::newRow("yes") << "spineTextRotatedBy180=\"yes\"" << true << 0.0 << 0;
    QTest::newRow("0") << "spineTextRotatedBy180=\"0\"" << false << 0.0 << 0;
    // The word for false is recognised in capitals too. The rows above show that 1, true and yes
    // all turn the text.
    QTest::newRow("FALSE") << "spineTextRotatedBy180=\"FALSE\" spineWidth=\"abc\"" << false << 0.0 << 0;
    // A cover accepts type 11 from the file, while a type that is not a cover's is replaced by 0.
    QTest::newRow("single cover kept") << "type=\"11\"" << false << 0.0 << 11;
    QTest::newRow("other type replaced") << "type=\"2\"" << false << 0.0 << 0;
}

void TestCovers::readAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(bool, rotated);
    QFETCH(double, spine);
    QFETCH(int, type);
    // The two sizes are stored without the spine and must come back unchanged, whatever the spine
    // width is.
    const QString xml = QStringLiteral("<CoverSheet %1 sizeWithoutSpine=\"QSizeF(400, 200)\" "
                                       "cropBoxWithoutSpine=\"QRectF(10, 10, 380, 180)\"/>")
                            .arg(attributes);
    CoverSheet cover;
    QVERIFY(cover.initFromData(xml.toUtf8(), Storable::SaveModeDocument));
    QCOMPARE(cover.spineTextRotatedBy180(), rotated);
    QCOMPARE(cover.spineWidth(), spine);
    QCOMPARE(int(cover.type()), type);
    QCOMPARE(cover.sizeWithoutSpine(), QSizeF(400.0, 200.0));
    QCOMPARE(cover.cropBoxWithoutSpine(), QRectF(10.0, 10.0, 380.0, 180.0));
    // Without layers there is nothing to repair.
    QVERIFY(!cover.spineTextItem());
}

void TestCovers::repairSpineItems()
{
    // There is no project here, so the cover has the hinge of 9 and its spine band is 191 to 215.
    CoverSheet made;
    made.init(kCoverSize, kCoverCrop, 6.0);
    // A second spine background with an opaque colour.
    auto* opaque = new SpineBackgroundImageItem();
    opaque->init(DataTypes::Spine, QPointF(1.0, 2.0), QSizeF(3.0, 4.0));
    auto* colour = new SpineBackgroundColorStyle();
    colour->setColor(QColor(200, 10, 10));
    opaque->setItemStyle(colour);
    made.backgroundLayer()->appendItem(opaque);
    // The cover's own spine background is made transparent, so that of the two items the one added
    // later, at the wrong place and size, is the only one with a visible colour.
    auto* clear = new SpineBackgroundColorStyle();
    clear->setColor(QColor(Qt::transparent));
    made.spineBackgroundItem()->setItemStyle(clear);

    CoverSheet read;
    QVERIFY(read.initFromData(dataOf(made), Storable::SaveModeDocument));
    // Reading must leave one spine background. The opaque one wins although it comes second;
    // keeping the first would lose the colour. The text has to refer to the survivor and not to
    // the one dropped.
    const QList<SpineBackgroundImageItem*> spines = read.itemsOfType<SpineBackgroundImageItem>();
    QCOMPARE(spines.size(), 1);
    QCOMPARE(read.spineBackgroundItem(), spines.first());
    auto* kept = qobject_cast<SpineBackgroundColorStyle*>(spines.first()->itemStyle());
    QVERIFY(kept);
    QCOMPARE(kept->color(), QColor(200, 10, 10));
    QCOMPARE(read.spineTextItem()->spineBackgroundItem(), spines.first());
    // The chosen one is placed on the spine.
    QCOMPARE(rectOf(spines.first()), QRectF(191.0, 0.0, 24.0, 200.0));

    // A cover read from a document keeps its stored spine when it joins a soft-cover project.
    {
        // The product is declared before the project, which points to it, and so is destroyed
        // after it.
        const std::unique_ptr<Product> soft = productOf(QStringLiteral("softcoverbook"));
        Project project;
        project.setProduct(soft.get());
        auto* joined = new CoverSheet();
        QVERIFY(joined->initFromData(dataOf(read), Storable::SaveModeDocument));
        joined->setProject(&project);
        // For a soft cover the band would be computed as 193 with a width of 20. Getting 191 and
        // 24 shows that joining does not place the stored spine again.
        QCOMPARE(rectOf(joined->spineBackgroundItem()), QRectF(191.0, 0.0, 24.0, 200.0));
    }

    // One of each is kept where it was stored.
    made.backgroundLayer()->removeItem(opaque);
    delete opaque;
    made.spineBackgroundItem()->setPos(QPointF(190.0, 1.0));
    CoverSheet plain;
    QVERIFY(plain.initFromData(dataOf(made), Storable::SaveModeDocument));
    QCOMPARE(plain.spineBackgroundItem()->pos(), QPointF(190.0, 1.0));

    // Neither spine item: both are made and placed.
    SpineTextItem* text = made.spineTextItem();
    made.forgroundLayer()->removeItem(text);
    delete text;
    SpineBackgroundImageItem* spine = made.spineBackgroundItem();
    made.backgroundLayer()->removeItem(spine);
    delete spine;
    CoverSheet bare;
    QVERIFY(bare.initFromData(dataOf(made), Storable::SaveModeDocument));
    QVERIFY(bare.spineTextItem());
    QVERIFY(bare.spineBackgroundItem());
    QCOMPARE(bare.spineTextItem()->layer(), bare.forgroundLayer());
    QCOMPARE(bare.spineBackgroundItem()->layer(), bare.backgroundLayer());
    QCOMPARE(bare.spineTextItem()->pos(), QPointF(200.0, 175.0));
    QCOMPARE(bare.spineTextItem()->typeNumber(), 0);
    // The new items are placed as for a freshly made cover, with the hinge of 9 used without a
    // project.
    QCOMPARE(rectOf(bare.spineBackgroundItem()), QRectF(191.0, 0.0, 24.0, 200.0));
}

void TestCovers::goldenCover()
{
    CoverSheet cover;
    cover.init(kCoverSize, kCoverCrop, 6.5);
    // The id is part of the saved bytes, so it must be fixed for the result to match the stored
    // file.
    cover.setSheetId(QStringLiteral("0123456789abcdef0123456789abcdef"));
    cover.setSpineTextRotatedBy180(true);
    cover.spineTextItem()->setHtmlString(QStringLiteral("Spine"));
    // Turned on its own, before any project, the text is placed for the turn.
    QCOMPARE(cover.spineTextItem()->pos(), QPointF(206.5, 25.0));
    QCOMPARE(cover.spineTextItem()->rotation(), 90.0);
    const QByteArray saved = dataOf(cover);
    QFile expected(QStringLiteral(TESSARAVOND_TEST_DATA "/cover-saved.xml"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // Compared byte by byte, so a change in attribute order or number format fails too. The bytes
    // written are then left in the temporary folder to be compared with the expected file, and
    // QFAIL ends the test here.
    if (saved != expected.readAll()) {
        QFile actual(QDir::temp().filePath(QStringLiteral("cover-actual.xml")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(saved);
        QFAIL(qPrintable(QStringLiteral("the written cover differs; it is in %1").arg(actual.fileName())));
    }
    CoverSheet read;
    QVERIFY(read.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(read.spineWidth(), 6.5);
    QVERIFY(read.spineTextRotatedBy180());
    QCOMPARE(read.spineTextItem()->htmlString(), QStringLiteral("Spine"));
    QCOMPARE(read.spineTextItem()->pos(), cover.spineTextItem()->pos());
    // Reading and writing again must give the same bytes, so nothing is lost or added by the
    // repair of spine items.
    QCOMPARE(dataOf(read), saved);
}

void TestCovers::spreadGeometry()
{
    DoublePageSheet spread;
    spread.init(Sheet::DoublePage, kSpreadSize, kSpreadCrop);
    QCOMPARE(spread.pageCount(), 2);
    // A printed page is 13 + 200 + 13 = 226 wide, because the margin is kept at the fold as well.
    // The second page therefore starts at 213 - 13 = 200, and the two overlap by 26.
    QCOMPARE(spread.pdfPageSize(), QSizeF(226.0, 216.0));
    QCOMPARE(spread.pdfPageRect(0), QRectF(0.0, 0.0, 226.0, 216.0));
    // A page number below zero gives the first page.
    QCOMPARE(spread.pdfPageRect(-3), QRectF(0.0, 0.0, 226.0, 216.0));
    QCOMPARE(spread.pdfPageRect(1), QRectF(200.0, 0.0, 226.0, 216.0));
    // Unlike the printed pages, the backgrounds meet at the middle of the sheet, 426 / 2 = 213,
    // without an overlap. The grid areas are the two halves of the crop box.
    QCOMPARE(spread.backgroundRect(DataTypes::LeftPage), QRectF(0.0, 0.0, 213.0, 216.0));
    QCOMPARE(spread.backgroundRect(DataTypes::RightPage), QRectF(213.0, 0.0, 213.0, 216.0));
    QCOMPARE(spread.backgroundRect(DataTypes::FullPage), QRectF(0.0, 0.0, 426.0, 216.0));
    QVERIFY(spread.backgroundRect(DataTypes::Spine).isNull());
    const QHash<int, QRectF> areas = spread.magneticGridsBoundingRects();
    QCOMPARE(areas.value(0), QRectF(13.0, 8.0, 200.0, 200.0));
    QCOMPARE(areas.value(1), QRectF(213.0, 8.0, 200.0, 200.0));
    QCOMPARE(spread.magneticGridAdditionalSheetRects(),
             (QList<QRectF>{QRectF(0.0, 0.0, 213.0, 216.0), QRectF(213.0, 0.0, 213.0, 216.0)}));
    QVERIFY(!spread.needsToDrawBarcode());
}

void TestCovers::endLeafGeometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRectF>("visible");
    QTest::addColumn<QRectF>("cropBox");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QRectF>("extent");
    QTest::addColumn<int>("gridKey");
    QTest::addColumn<double>("lineOffset");
    // The first leaf shows the right half: the visible page starts at 200 and its crop box at 200
    // + 13 = 213. The offset is the crop box's corner negated, and the extent is the visible page
    // widened by 30 on each side: 200 - 30 = 170 and 226 + 60 = 286.
    QTest::newRow("first page") << int(Sheet::FirstPage) << QRectF(200.0, 0.0, 226.0, 216.0)
                                << QRectF(213.0, 8.0, 200.0, 200.0) << QPointF(-213.0, -8.0)
                                << QRectF(170.0, -30.0, 286.0, 276.0) << 1 << 213.0;
    // The last leaf shows the left half, so the same sums start at 0. The grid key tells the
    // halves apart: 0 for the left, 1 for the right, as on a spread.
    QTest::newRow("last page") << int(Sheet::LastPage) << QRectF(0.0, 0.0, 226.0, 216.0)
                               << QRectF(13.0, 8.0, 200.0, 200.0) << QPointF(-13.0, -8.0)
                               << QRectF(-30.0, -30.0, 286.0, 276.0) << 0 << 0.0;
}

void TestCovers::endLeafGeometry()
{
    QFETCH(int, type);
    QFETCH(QRectF, visible);
    QFETCH(QRectF, cropBox);
    QFETCH(QPointF, offset);
    QFETCH(QRectF, extent);
    QFETCH(int, gridKey);
    QFETCH(double, lineOffset);
    BookEndLeafSheet leaf;
    leaf.init(Sheet::Type(type), kSpreadSize, kSpreadCrop);
    QCOMPARE(leaf.pageCount(), 1);
    QCOMPARE(leaf.backgroundRect(DataTypes::FullPage), visible);
    // Only the full-page background depends on which half is visible. The left and right ones are
    // fixed, and asking for the spine gives the left page.
    QCOMPARE(leaf.backgroundRect(DataTypes::LeftPage), QRectF(0.0, 0.0, 226.0, 216.0));
    QCOMPARE(leaf.backgroundRect(DataTypes::Spine), QRectF(0.0, 0.0, 226.0, 216.0));
    QCOMPARE(leaf.backgroundRect(DataTypes::RightPage), QRectF(200.0, 0.0, 226.0, 216.0));
    QCOMPARE(leaf.paintBoundingRect(), visible);
    QCOMPARE(leaf.paintCropBox(), cropBox);
    QCOMPARE(leaf.itemUserCoordinateOffset(), offset);
    QCOMPARE(leaf.itemExtentBox(), extent);
    // Whatever page is asked for, the visible one is printed.
    for (int page : {0, 1, 5})
        QCOMPARE(leaf.pdfPageRect(page), visible);
    const QHash<int, QRectF> areas = leaf.magneticGridsBoundingRects();
    QCOMPARE(areas.size(), 1);
    QCOMPARE(areas.value(gridKey), cropBox);
    QCOMPARE(leaf.magneticGridAdditionalSheetRects(), QList<QRectF>{visible});

    MagnetDefinition definition;
    leaf.setupMagnetDefinitionAddAdditionalSheetLines(&definition);
    const QList<MagnetDefinition::Magnet> lines = definition.lines();
    QCOMPARE(lines.size(), 6);
    // Three lines across the visible half, which is 213 wide without the overlap: its left edge,
    // its middle at 106.5 and its right edge. For the first leaf that is 213, 319.5 and 426.
    QCOMPARE(lines.at(0).position, lineOffset);
    QCOMPARE(lines.at(1).position, lineOffset + 106.5);
    QCOMPARE(lines.at(2).position, lineOffset + 213.0);
    // Half the height of 216. This line spans the full sheet width of 426, not only the visible
    // half.
    QCOMPARE(lines.at(4).position, 108.0);
    QCOMPARE(lines.at(4).kind, 2u);
    QCOMPARE(lines.at(4).end, 426.0);
}

void TestCovers::layoutRules_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("accepted");
    // The same six kinds that the test loops over. A kind added in one place has to be added in
    // the other, or it would go unchecked.
    const QList<int> all{1, 2, 4, 8, 256, 512};
    QTest::newRow("cover") << "CoverSheet" << int(Sheet::CoverSheet) << "book" << QList<int>{1};
    QTest::newRow("spread") << "DoublePageSheet" << int(Sheet::DoublePage) << "book" << all;
    // The two end leaves accept one kind each, and not the same one, so the sheet's type decides
    // here and not its class alone.
    QTest::newRow("first end leaf") << "BookEndLeafSheet" << int(Sheet::FirstPage) << "book" << QList<int>{4};
    QTest::newRow("last end leaf") << "BookEndLeafSheet" << int(Sheet::LastPage) << "book" << QList<int>{2};
    QTest::newRow("booklet spread") << "WiredDoublePageSheet" << int(Sheet::DoublePage) << "booklet" << all;
    QTest::newRow("folded card") << "WiredDoublePageSheet" << int(Sheet::FirstAndLast) << "cardfolded" << QList<int>{};
}

void TestCovers::layoutRules()
{
    QFETCH(QString, sheet);
    QFETCH(int, type);
    QFETCH(QString, product);
    QFETCH(QList<int>, accepted);
    // No spreads, so the sheet under test is the one sheet after the cover, or the cover itself.
    Book book(product, 0);
    Sheet* made = nullptr;
    if (sheet == QLatin1String("CoverSheet"))
        made = book.cover;
    else
        made = book.addSheet(dynamic_cast<Sheet*>(Storable::construct(sheet)), Sheet::Type(type));
    QVERIFY(made);
    for (int kind : {1, 2, 4, 8, 256, 512})
        QCOMPARE(made->canChangeThemePack(kind), accepted.contains(kind));
}

void TestCovers::captionsOfCardsAndBooklets()
{
    Book card(QStringLiteral("cardfolded"), 0);
    Sheet* outside = card.addSheet(new WiredDoublePageSheet(), Sheet::FirstAndLast);
    Sheet* inlay = card.addSheet(new WiredDoublePageSheet(), Sheet::DoublePage);
    // The whole map is compared, so a surplus caption fails as well. The inlay has one caption for
    // the sheet as a whole and none for its halves.
    QCOMPARE(outside->pageDescriptions(),
             (QMap<DataTypes::Location, QString>{{DataTypes::LocationLeft, QStringLiteral("Card back")},
                                                 {DataTypes::LocationRight, QStringLiteral("Card front")}}));
    QCOMPARE(inlay->pageDescriptions(),
             (QMap<DataTypes::Location, QString>{{DataTypes::LocationSheet, QStringLiteral("Card Inlay")}}));

    Book booklet(QStringLiteral("booklet"), 0);
    Sheet* first = booklet.addSheet(new WiredDoublePageSheet(), Sheet::FirstAndLast);
    Sheet* second = booklet.addSheet(new WiredDoublePageSheet(), Sheet::DoublePage);
    QCOMPARE(first->pageDescriptions().value(DataTypes::LocationLeft), QStringLiteral("Cover back"));
    QCOMPARE(first->pageDescriptions().value(DataTypes::LocationRight), QStringLiteral("Cover front"));
    // In a booklet the outer sheet serves as the cover and carries the barcode; the inner spread
    // does not.
    QVERIFY(first->needsToDrawBarcode());
    QVERIFY(!second->needsToDrawBarcode());
    QCOMPARE(second->pdfPageRect(1), QRectF(200.0, 0.0, 226.0, 216.0));
}

void TestCovers::sheetViews()
{
    Book book(QStringLiteral("book"), 0, 6.0, 6.0, true);
    // Declared after the book and so destroyed before it, while the sheets the views were made
    // from still exist.
    GraphicsScene scene(PaintContextGrid);
    SheetGraphics* cover = book.cover->sheetGraphics(&scene);
    SheetGraphics* leaf = book.inner.first()->sheetGraphics(&scene);
    scene.addItem(cover);
    scene.addItem(leaf);
    // A cast to a class the view does not have gives null, so this checks that each sheet makes
    // its own kind of view.
    QVERIFY(qobject_cast<CoverSheetGraphics*>(cover));
    QVERIFY(qobject_cast<BookEndLeafSheetGraphics*>(leaf));
}

void TestCovers::coatingOverThumbnails()
{
    // The local product-update folder lies in the test's own data folder.
    const QString updates = ApplicationDefault::productUpdateDirectory(false);
    QVERIFY(QDir().mkpath(updates + QStringLiteral("coatings")));
    // An even grey, so that the colour expected under the coating is the same at each point of the
    // page.
    QImage grey(32, 32, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    QVERIFY(grey.save(updates + QStringLiteral("coatings/gloss.jpg"), "JPG"));
    // A picture just outside the coatings folder must stay out of reach of a texture name.
    QVERIFY(grey.save(updates + QStringLiteral("outside.jpg"), "JPG"));

    Book book(QStringLiteral("book"), 2);
    // Replaces the project's coating. The lambda is called again and again below, and each call
    // leaves its texture in force for the pictures that follow.
    auto coatWith = [&](const QString& texture) {
        AttributeValue coating(AttributeName::Coating);
        // Values are equal by kind and id, so each texture has an id of its own.
        coating.insert(AttributeValue::kIdKey, QStringLiteral("c-") + texture);
        coating.insert(AttributeValue::kTextureKey, texture);
        book.project->setAttribute(AttributeName::Coating, coating);
    };
    // White backgrounds make the coating measurable: a grey of 100 laid over white must show as
    // about 100.
    auto colourSetBackground = [&]() {
        BackgroundColorMap colours = book.cover->backgroundColor();
        for (auto it = colours.begin(); it != colours.end(); ++it)
            it.value() = QColor(Qt::white);
        book.cover->setBackgroundColor(colours);
    };
    colourSetBackground();
    const QSizeF size(100.0, 50.0);
    const QImage plain = book.cover->createThumbnail(size, PaintContextThumbnail);
    QVERIFY(!plain.isNull());

    coatWith(QStringLiteral("gloss"));
    const QImage coated = book.cover->createThumbnail(size, PaintContextThumbnail);
    QCOMPARE(coated.size(), plain.size());
    QVERIFY(coated != plain);
    // A point in the middle of the back cover, away from the spine in the centre of the picture.
    // The tolerance of 20 leaves room for what JPEG and scaling change.
    const QColor centre = coated.pixelColor(coated.width() / 4, coated.height() / 2);
    QVERIFY2(qAbs(centre.red() - 100) < 20, qPrintable(centre.name()));
    for (PaintContextType context : {PaintContextPrintPdf, PaintContextThemePackThumbnail}) {
        // Painting twice must give equal pictures, or the comparison of coated and uncoated below
        // would prove nothing.
        QCOMPARE(book.cover->createThumbnail(size, context), book.cover->createThumbnail(size, context));
        coatWith(QString());
        const QImage without = book.cover->createThumbnail(size, context);
        coatWith(QStringLiteral("gloss"));
        // Print output and theme-pack thumbnails must not show the coating. The loop ends with the
        // gloss texture set again, which the editor picture after it relies on.
        QCOMPARE(book.cover->createThumbnail(size, context), without);
    }
    // In an editor scene the cover's view lays the coating over the page itself: once, not twice.
    const QImage editor = book.cover->createThumbnail(size, PaintContextEditor);
    const QColor editorCentre = editor.pixelColor(editor.width() / 4, editor.height() / 2);
    QVERIFY2(qAbs(editorCentre.red() - 100) < 20, qPrintable(editorCentre.name()));

    for (const QString& texture : {QStringLiteral("../outside"), QStringLiteral("sub/gloss"), QStringLiteral("..\\outside"),
                                   QStringLiteral("missing")}) {
        // None of these names may lead to a texture, so the picture must equal the uncoated one.
        // The name with a subfolder also shows that the folder part is not simply cut off, since
        // that would find the gloss texture.
        coatWith(texture);
        QCOMPARE(book.cover->createThumbnail(size, PaintContextThumbnail), plain);
    }
}

int main(int argc, char** argv)
{
    // A full QApplication is needed because the tests build scenes and paint pictures, and it has
    // to exist before the first of them runs.
    QApplication application(argc, argv);
    TestCovers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_covers.moc"
