/*
 * Checks the two sheet kinds of a calendar project, cover and month page, together with the month
 * grid item, the style that places it and the views that draw it. Most cases build a
 * CalendarProject, which holds one cover at index 0 and twelve pages after it, so a page's index
 * in the project's sheet list decides its month. Others use a page that belongs to no project and
 * therefore has neither calendar nor style. Saved sheets are parsed into a DOM tree, sometimes
 * edited there, and read into a fresh sheet. Edits to a project's content are made between
 * lockUndoStack and unlockUndoStack.
 */
#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarCoverSheet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/CalendarStyleBottomShort.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/CalendarCoverSheetGraphics.h"
#include "view/sheets/CalendarItemGraphics.h"
#include "view/sheets/CalendarPageSheetGraphics.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsItem>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// The style marked as default matters: the cases that need a style verify that style() is not
// null, and they never choose one themselves. The page range is fixed at twelve, which is also the
// number of pages the project fixture builds.
const QString kProductXml = QStringLiteral(
    "<product id=\"cal\" type=\"calendar\" productgroup=\"calendar\" sort=\"5\" marketingType=\"calendars\">"
    "<attributes>"
    "<calendarStyle id=\"short\" className=\"CalendarStyleBottomShort\" default=\"1\"/>"
    "<calendarStyle id=\"none\" className=\"CalendarStyleNone\"/>"
    "</attributes>"
    "<sheets><sheet type=\"page\"><dimensions/><page><min>12</min><max>12</max><step>1</step></page></sheet></sheets>"
    "</product>");

// The crop box lies 3 units inside the sheet on all four sides: 3 + 414 = 420 - 3 across and 3 +
// 291 = 297 - 3 down. Expected background and grid areas are measured on the full sheet, not on
// this box.
const QSizeF kPageSize(420.0, 297.0);
const QRectF kCropBox(3.0, 3.0, 414.0, 291.0);

// A fixture that fails to parse ends the whole run through qFatal, since no case can work without
// a product.
std::unique_ptr<Product> calendarProduct()
{
    QDomDocument document;
    if (!document.setContent(kProductXml))
        qFatal("product fixture does not parse");
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("cal"));
}

// The caller owns the returned page. It must either go into a unique_ptr or be handed to a project
// with appendSheets.
CalendarPageSheet* newPage()
{
    auto* page = new CalendarPageSheet();
    page->init(Sheet::CalenderPage, kPageSize, kCropBox);
    return page;
}

// A calendar project of one cover and twelve month pages, starting with the given month.
struct CalendarProject {
    // Declared before the project so that it is destroyed after it: setProduct is given a bare
    // pointer, and members are destroyed in reverse order of declaration.
    std::unique_ptr<Product> product = calendarProduct();
    std::unique_ptr<Project> project;
    // The cover and the pages are plain pointers for access by the cases. This struct does not
    // delete them once they are appended to the project.
    CalendarCoverSheet* cover = nullptr;
    QList<CalendarPageSheet*> pages;

    // The default start of November 2026 makes the twelve months cross a year end: the third page
    // is already January 2027.
    explicit CalendarProject(int startMonth = 11, int startYear = 2026)
    {
        project = std::make_unique<Project>();
        project->setProduct(product.get());
        project->init();
        project->lockUndoStack();
        // The product's default sheets make way for the sheets each case builds.
        const QList<Sheet*> defaults = project->sheets();
        // The sheets leave the project before they are deleted, so its list never holds a dead
        // pointer. The local copy of the list still names them after the removal.
        project->removeSheets(defaults);
        qDeleteAll(defaults);
        cover = new CalendarCoverSheet();
        cover->init(kPageSize, kCropBox);
        // The cover goes in first and takes index 0, so pages.at(i) stands at index i + 1 of the
        // project's list. The month expectations in the cases depend on this offset.
        QList<Sheet*> sheets{cover};
        for (int i = 0; i < 12; ++i) {
            pages << newPage();
            sheets << pages.last();
        }
        project->appendSheets(sheets);
        calendar()->setStartMonth(startMonth);
        calendar()->setStartYear(startYear);
        project->unlockUndoStack();
        // Empties the history so that a case starts without undo steps left over from building the
        // fixture.
        project->undoStack()->clear();
    }

    Calendar* calendar() const { return project->calendar(); }
    // Returns null when the project has no calendar, so cases check the result before they use it.
    CalendarStyle* style() const { return calendar() ? calendar()->calendarStyle() : nullptr; }
};

// The returned element is a handle into the caller's document, so changing it changes that tree.
// The caller can also create new nodes with the same document, as pageRoundTrip does.
QDomElement savedElement(const Storable& storable, QDomDocument& document)
{
    QByteArray data;
    storable.saveToData(data, Storable::SaveModeDocument);
    if (!document.setContent(data))
        qFatal("saved sheet does not parse");
    return document.documentElement();
}

// Lists direct children only, in the item's own order, which lets a case check stacking order as
// well as content.
QStringList childClassNames(const Item* item)
{
    QStringList names;
    for (const Item* child : item->items())
        names << child->className();
    return names;
}

} // namespace

// Qt Test runs the private slots as cases. A slot whose name ends in _data fills the table for its
// namesake, which then runs once per row.
class TestCalendarSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void monthPerPosition_data();
    void monthPerPosition();
    void monthOutsideTheSheetList();
    void labelsAndPageCounts();
    void backgroundRects_data();
    void backgroundRects();
    void layoutKindsAndBarcode();
    void calendarItemFollowsTheStyle();
    void calendarItemOffACalendarPage();
    void slices_data();
    void slices();
    void pageGridAreas();
    void pageWithoutCalendarItem();
    void pageRoundTrip();
    void coverRoundTrip();
    void sheetViews();
    void pageBackgroundRendersOffscreen();
};

// Qt Test calls this once before the first case, so the English texts compared in
// labelsAndPageCounts hold on any machine.
void TestCalendarSheets::initTestCase()
{
    // Month labels are in the interface language, whatever the machine's locale.
    UserDefault::setUserLanguage(QStringLiteral("en"));
}

void TestCalendarSheets::monthPerPosition_data()
{
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<int>("startYear");
    QTest::addColumn<int>("position");
    QTest::addColumn<QDate>("expected");

    // Position 1 shows the start month itself, hence the minus one: position 3 gives November 2026
    // plus two months, 1 January 2027, and position 12 gives 1 October 2027.
    for (int position = 1; position <= 12; ++position) {
        const QDate month = QDate(2026, 11, 1).addMonths(position - 1);
        QTest::addRow("11/2026 page %d", position) << 11 << 2026 << position << month;
    }
    // Two edges of the year change: a January start keeps all twelve pages in one year, while a
    // December start passes into the next year on the second page.
    QTest::newRow("1/2026 last page") << 1 << 2026 << 12 << QDate(2026, 12, 1);
    QTest::newRow("12/2026 second page") << 12 << 2026 << 2 << QDate(2027, 1, 1);
}

void TestCalendarSheets::monthPerPosition()
{
    QFETCH(int, startMonth);
    QFETCH(int, startYear);
    QFETCH(int, position);
    QFETCH(QDate, expected);

    CalendarProject made(startMonth, startYear);
    // Positions count from 1 because the cover holds index 0, while the pages list counts from 0.
    // The next check confirms that both ways of counting meet at the same sheet.
    CalendarPageSheet* page = made.pages.at(position - 1);
    QCOMPARE(made.project->sheets().indexOf(page), position);
    QCOMPARE(page->calendar(), made.calendar());
    QCOMPARE(page->calendarSheetDate(), expected);
}

void TestCalendarSheets::monthOutsideTheSheetList()
{
    CalendarProject made;
    // Joined to the project without being in its list: counted at -1.
    std::unique_ptr<CalendarPageSheet> loose(newPage());
    loose->setProject(made.project.get());
    // Index 1 means no offset from the start month, so index -1 means two months before it:
    // November 2026 becomes September 2026.
    QCOMPARE(loose->calendarSheetDate(), QDate(2026, 9, 1));
    // The page is taken off the project again before its unique_ptr deletes it.
    loose->setProject(nullptr);

    // With no project there is no calendar to count from, so the date is invalid and the label is
    // empty.
    std::unique_ptr<CalendarPageSheet> detached(newPage());
    QVERIFY(!detached->calendar());
    QVERIFY(!detached->calendarSheetDate().isValid());
    QCOMPARE(detached->pageNumberString(), QString());

    // The months follow the page order: the first page moved last shows the last month.
    made.project->lockUndoStack();
    CalendarPageSheet* first = made.pages.first();
    QCOMPARE(first->calendarSheetDate(), QDate(2026, 11, 1));
    bool moved = false;
    // Target 13 is one past the end of the thirteen sheets, counted before the page is taken out.
    // Afterwards the page stands at index 12, eleven months after November 2026, and the former
    // second page moves up to index 1. The fixture's own pages list keeps its old order.
    made.project->moveSheets(13, {first}, &moved);
    made.project->unlockUndoStack();
    QVERIFY(moved);
    QCOMPARE(first->calendarSheetDate(), QDate(2027, 10, 1));
    QCOMPARE(made.pages.at(1)->calendarSheetDate(), QDate(2026, 11, 1));
}

void TestCalendarSheets::labelsAndPageCounts()
{
    CalendarProject made;
    // The third page lies two months after November 2026, so the label has to carry the next year
    // too.
    QCOMPARE(made.pages.at(2)->pageNumberString(), QStringLiteral("January 2027"));
    QCOMPARE(made.pages.at(0)->pageNumberString(), QStringLiteral("November 2026"));
    // The calendar's own language names the grid's months, not the page label.
    made.project->lockUndoStack();
    made.calendar()->setLanguage(QLocale(QStringLiteral("de")));
    made.project->unlockUndoStack();
    QCOMPARE(made.pages.at(2)->pageNumberString(), QStringLiteral("January 2027"));

    QCOMPARE(made.cover->pageNumberString(), QStringLiteral("Front Page"));
    // The cover counts as no page, so the page counts of the thirteen sheets add up to twelve.
    QCOMPARE(made.cover->pageCount(), 0);
    QCOMPARE(made.pages.at(0)->pageCount(), 1);
    QCOMPARE(made.cover->type(), Sheet::CalenderCover);
    QCOMPARE(made.pages.at(0)->type(), Sheet::CalenderPage);
}

void TestCalendarSheets::backgroundRects_data()
{
    QTest::addColumn<bool>("cover");
    QTest::addColumn<int>("position");
    QTest::addColumn<QRectF>("expected");

    // The full-page background starts at the sheet's corner and has the full 420 by 297 size, so
    // it also covers the margin outside the crop box.
    const QRectF whole(QPointF(0.0, 0.0), kPageSize);
    const QRectF none(0.0, 0.0, 0.0, 0.0);
    for (bool cover : {true, false}) {
        const char* kind = cover ? "cover" : "page";
        QTest::addRow("%s full page", kind) << cover << int(DataTypes::FullPage) << whole;
        QTest::addRow("%s left page", kind) << cover << int(DataTypes::LeftPage) << none;
        QTest::addRow("%s right page", kind) << cover << int(DataTypes::RightPage) << none;
        QTest::addRow("%s spine", kind) << cover << int(DataTypes::Spine) << none;
    }
}

void TestCalendarSheets::backgroundRects()
{
    QFETCH(bool, cover);
    QFETCH(int, position);
    QFETCH(QRectF, expected);

    // The sheet belongs to no project here, so the rectangles must follow from init alone.
    std::unique_ptr<Sheet> sheet;
    if (cover) {
        auto* made = new CalendarCoverSheet();
        made->init(kPageSize, kCropBox);
        sheet.reset(made);
    } else {
        sheet.reset(newPage());
    }
    const auto where = DataTypes::BackgroundPosition(position);
    QCOMPARE(sheet->backgroundRect(where), expected);
    // Only the whole-sheet background exists, and it covers the sheet.
    BackgroundImageItem* background = sheet->backgroundItem(where);
    // An item must exist for the full page and must be null for the left page, right page and
    // spine. The guard below skips measuring where there is none.
    QCOMPARE(background != nullptr, where == DataTypes::FullPage);
    if (background)
        QCOMPARE(QRectF(background->pos(), background->size()), expected);
    QCOMPARE(sheet->mode(), int(Sheet::SingleBackgroundMode));
}

void TestCalendarSheets::layoutKindsAndBarcode()
{
    CalendarCoverSheet cover;
    cover.init(kPageSize, kCropBox);
    std::unique_ptr<CalendarPageSheet> page(newPage());
    // The range goes past both sides of the one accepted value, 8, and includes a negative number,
    // so a test for a range or a minimum would fail here.
    for (int type = -1; type <= 12; ++type) {
        QCOMPARE(cover.canChangeThemePack(type), type == 8);
        QCOMPARE(page->canChangeThemePack(type), type == 8);
    }
    QVERIFY(!page->needsToDrawBarcode());
}

void TestCalendarSheets::calendarItemFollowsTheStyle()
{
    CalendarProject made;
    CalendarStyle* style = made.style();
    // A failed QVERIFY leaves the slot at once, so the lines below can use the pointer.
    QVERIFY(style);
    CalendarPageSheet* page = made.pages.at(4);
    CalendarItem* item = page->calendarItem();
    QVERIFY(item);
    QCOMPARE(item->calendarSheet(), page);
    QCOMPARE(item->calendar(), made.calendar());
    QCOMPARE(item->itemStyle(), static_cast<ItemStyle*>(style));

    // Inside a calendar project the style decides the grid's geometry. The position and size set
    // below must have no effect on what the getters return, whether read whole or as single
    // coordinates.
    const QRectF band = style->calendarItemRect();
    made.project->lockUndoStack();
    item->setPos(QPointF(50.0, 60.0));
    item->setSize(QSizeF(70.0, 80.0));
    made.project->unlockUndoStack();
    QCOMPARE(item->pos(), band.topLeft());
    QCOMPARE(item->size(), band.size());
    QCOMPARE(item->x(), band.x());
    QCOMPARE(item->height(), band.height());
    QVERIFY(item->geometryLock());
    QVERIFY(!item->isHitTestRelevant());
}

void TestCalendarSheets::calendarItemOffACalendarPage()
{
    // On a page of no project: the stored geometry and no style.
    std::unique_ptr<CalendarPageSheet> page(newPage());
    // The same item without a calendar falls back on its stored geometry, so here the setters do
    // show in the getters. The geometry lock reports true in both situations.
    CalendarItem* item = page->calendarItem();
    QVERIFY(item);
    QCOMPARE(item->calendarSheet(), page.get());
    QVERIFY(!item->calendar());
    QVERIFY(!item->itemStyle());
    item->setPos(QPointF(12.0, 34.0));
    item->setSize(QSizeF(56.0, 78.0));
    QCOMPARE(item->pos(), QPointF(12.0, 34.0));
    QCOMPARE(item->size(), QSizeF(56.0, 78.0));
    QVERIFY(item->geometryLock());

    // Directly on a layer of another sheet kind, even in a calendar project: no calendar page.
    CalendarProject made;
    auto* stray = new CalendarItem();
    stray->init(QPointF(5.0, 6.0), QSizeF(7.0, 8.0));
    made.project->lockUndoStack();
    // The cover's layer takes the item over, so it is not deleted here. The project has a calendar
    // and a style, yet the item finds neither, because it reaches them through a calendar page and
    // the cover is not one.
    made.cover->forgroundLayer()->appendItem(stray);
    made.project->unlockUndoStack();
    QVERIFY(!stray->calendarSheet());
    QVERIFY(!stray->calendar());
    QVERIFY(!stray->itemStyle());
    QCOMPARE(stray->pos(), QPointF(5.0, 6.0));
    QCOMPARE(stray->size(), QSizeF(7.0, 8.0));
    QVERIFY(!stray->isHitTestRelevant());

    // Without a sheet there is nothing to split.
    CalendarStyleBottomShort style;
    CalendarItem alone;
    alone.init(QPointF(0.0, 300.0), QSizeF(10.0, 10.0));
    // Both rectangles start out non-empty, so the checks prove that the call clears its outputs
    // instead of leaving them untouched.
    QRectF design(1, 1, 1, 1);
    QRectF calendar(1, 1, 1, 1);
    style.designAndCalendarSlice(&alone, &design, &calendar);
    QCOMPARE(design, QRectF());
    QCOMPARE(calendar, QRectF());
    // A null item and a null output pointer must both be accepted.
    style.designAndCalendarSlice(nullptr, &design, nullptr);
    QCOMPARE(design, QRectF());
}

void TestCalendarSheets::slices_data()
{
    QTest::addColumn<QSizeF>("sheetSize");
    QTest::addColumn<QPointF>("itemPos");
    QTest::addColumn<QRectF>("design");
    QTest::addColumn<QRectF>("calendar");

    // The design slice has the full sheet width and ends at the grid's top edge. The calendar
    // slice runs from the grid's top left corner to the sheet's bottom right corner. For the inset
    // row, a 426 by 303 sheet with the grid at (10, 100) gives a design of 426 by 100 and a
    // calendar of 416 by 203; the 10 units left of the grid belong to neither.
    QTest::newRow("grid across the bottom") << QSizeF(297, 420) << QPointF(0, 300) << QRectF(0, 0, 297, 300)
                                            << QRectF(0, 300, 297, 120);
    // With the grid at the top edge the design slice keeps its width of 420 but has height 0, even
    // though there is room to the left of the grid.
    QTest::newRow("grid to the right") << QSizeF(420, 297) << QPointF(301.5, 0) << QRectF(0, 0, 420, 0)
                                       << QRectF(301.5, 0, 118.5, 297);
    QTest::newRow("grid inset") << QSizeF(426, 303) << QPointF(10, 100) << QRectF(0, 0, 426, 100)
                                << QRectF(10, 100, 416, 203);
    QTest::newRow("grid at the origin") << QSizeF(297, 420) << QPointF(0, 0) << QRectF(0, 0, 297, 0)
                                        << QRectF(0, 0, 297, 420);
    // The opposite limit: the design takes the whole sheet and the calendar slice shrinks to zero
    // size at the corner.
    QTest::newRow("grid at the corner") << QSizeF(297, 420) << QPointF(297, 420) << QRectF(0, 0, 297, 420)
                                        << QRectF(297, 420, 0, 0);
}

void TestCalendarSheets::slices()
{
    QFETCH(QSizeF, sheetSize);
    QFETCH(QPointF, itemPos);
    QFETCH(QRectF, design);
    QFETCH(QRectF, calendar);

    CalendarPageSheet page;
    page.init(Sheet::CalenderPage, sheetSize, QRectF(QPointF(0, 0), sheetSize));
    // This position counts only because the page has no project; in a project the style's
    // rectangle would replace it. The grid's size is not set, since the calendar slice reaches to
    // the sheet's edge whatever it is.
    page.calendarItem()->setPos(itemPos);
    CalendarStyleBottomShort style;
    QRectF designSlice;
    QRectF calendarSlice;
    style.designAndCalendarSlice(page.calendarItem(), &designSlice, &calendarSlice);
    QCOMPARE(designSlice, design);
    QCOMPARE(calendarSlice, calendar);
    // Either slice may be asked for alone.
    QRectF only;
    style.designAndCalendarSlice(page.calendarItem(), nullptr, &only);
    QCOMPARE(only, calendar);
    style.designAndCalendarSlice(page.calendarItem(), &only, nullptr);
    QCOMPARE(only, design);
}

void TestCalendarSheets::pageGridAreas()
{
    CalendarProject made;
    CalendarPageSheet* page = made.pages.at(0);
    CalendarStyle* style = made.style();
    QVERIFY(style);
    // The page's grid areas are the slices at the style's rectangle.
    const QRectF band = style->calendarItemRect();
    const QRectF sheetRect(QPointF(0, 0), kPageSize);
    QRectF design = sheetRect;
    // The sheet starts at y 0, so the height of the design area equals the y of the grid's top
    // edge.
    design.setHeight(band.y());
    // Built from two corners, not from a position and a size, so it stretches from the grid to the
    // sheet's far corner.
    const QRectF calendar(band.topLeft(), sheetRect.bottomRight());

    const QHash<int, QRectF> areas = page->magneticGridsBoundingRects();
    // There is exactly one snapping area, under key 0, and it is the design slice. The additional
    // rectangles are compared as a list, so their order counts: sheet, design, calendar.
    QCOMPARE(areas.keys(), QList<int>{0});
    QCOMPARE(areas.value(0), design);
    QCOMPARE(page->magneticGridAdditionalSheetRects(), (QList<QRectF>{sheetRect, design, calendar}));

    // A page of no project has no calendar, so no style: no grid areas, only the sheet.
    std::unique_ptr<CalendarPageSheet> detached(newPage());
    QVERIFY(detached->magneticGridsBoundingRects().isEmpty());
    QCOMPARE(detached->magneticGridAdditionalSheetRects(), QList<QRectF>{sheetRect});
}

void TestCalendarSheets::pageWithoutCalendarItem()
{
    CalendarProject made;
    CalendarPageSheet* page = made.pages.at(1);
    QDomDocument document;
    QDomElement element = savedElement(*page, document);
    // Drop the month grid from the stored foreground layer.
    const QDomNodeList grids = element.elementsByTagName(QStringLiteral("CalendarItem"));
    // A QDomNodeList is live and would be empty after the removal, so the count is checked first.
    QCOMPARE(grids.size(), 1);
    grids.at(0).parentNode().removeChild(grids.at(0));

    auto* read = new CalendarPageSheet();
    // Reading must take the grid from the stored layer and must not add one of its own when the
    // layer has none.
    read->initFromNode(element, Storable::SaveModeDocument);
    QVERIFY(!read->calendarItem());
    made.project->lockUndoStack();
    made.project->appendSheets({read});
    made.project->unlockUndoStack();
    QCOMPARE(read->project(), made.project.get());
    QVERIFY(made.style());
    QVERIFY(read->magneticGridsBoundingRects().isEmpty());
    QCOMPARE(read->magneticGridAdditionalSheetRects(), QList<QRectF>{QRectF(QPointF(0, 0), kPageSize)});
    // The page was appended as the fourteenth sheet, index 13, so it lies twelve months after
    // November 2026. The date does not depend on the page having a grid.
    QCOMPARE(read->calendarSheetDate(), QDate(2027, 11, 1));

    // A grid deleted from the layer leaves the page without one too.
    CalendarPageSheet* other = made.pages.at(2);
    CalendarItem* grid = other->calendarItem();
    made.project->lockUndoStack();
    // The item leaves the layer before it is deleted, so the layer keeps no dead pointer. From
    // then on calendarItem() must answer null and not the old address.
    other->forgroundLayer()->removeItem(grid);
    made.project->unlockUndoStack();
    delete grid;
    QVERIFY(!other->calendarItem());
    QVERIFY(other->magneticGridsBoundingRects().isEmpty());
}

void TestCalendarSheets::pageRoundTrip()
{
    CalendarProject made;
    CalendarPageSheet* page = made.pages.at(3);
    QDomDocument document;
    QDomElement element = savedElement(*page, document);
    QCOMPARE(element.tagName(), QStringLiteral("CalendarPageSheet"));
    QCOMPARE(element.elementsByTagName(QStringLiteral("CalendarItem")).size(), 1);

    // Another item before the grid: the grid is still found, and the first grid wins.
    QDomElement grid = element.elementsByTagName(QStringLiteral("CalendarItem")).at(0).toElement();
    QDomNode layer = grid.parentNode();
    // The deep copy goes to the end of the layer and the image item in front of the original,
    // giving image, grid, grid. The copy has the same content as the original, so the two can only
    // be told apart by position.
    layer.appendChild(grid.cloneNode(true));
    QDomElement before = document.createElement(QStringLiteral("ImageItem"));
    layer.insertBefore(before, grid);

    CalendarPageSheet read;
    read.initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(read.type(), Sheet::CalenderPage);
    QCOMPARE(read.size(), kPageSize);
    QCOMPARE(read.sheetId(), page->sheetId());
    const QStringList names = childClassNames(read.forgroundLayer());
    QCOMPARE(names, (QStringList{"ImageItem", "CalendarItem", "CalendarItem"}));
    QVERIFY(read.calendarItem());
    // Index 1 is the first grid, behind the image item. The cast gives both sides of the
    // comparison the same pointer type.
    QCOMPARE(static_cast<Item*>(read.calendarItem()), read.forgroundLayer()->items().at(1));
    QCOMPARE(read.calendarItem()->calendarSheet(), &read);
    QVERIFY(read.calendarItem()->geometryLock());

    // Written again, the page is what was read.
    QDomDocument again;
    QDomElement rewritten = savedElement(read, again);
    QCOMPARE(rewritten.tagName(), QStringLiteral("CalendarPageSheet"));
    // Both grids are written back, although calendarItem() reports just the first.
    QCOMPARE(rewritten.elementsByTagName(QStringLiteral("CalendarItem")).size(), 2);
}

void TestCalendarSheets::coverRoundTrip()
{
    CalendarProject made;
    QDomDocument document;
    const QDomElement element = savedElement(*made.cover, document);
    QCOMPARE(element.tagName(), QStringLiteral("CalendarCoverSheet"));
    CalendarCoverSheet read;
    read.initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(read.type(), Sheet::CalenderCover);
    QCOMPARE(read.size(), kPageSize);
    QCOMPARE(read.cropBox(), kCropBox);
    // A cover read without a project still counts as no page and still has its full-page
    // background, but none for the left page.
    QCOMPARE(read.pageCount(), 0);
    QVERIFY(read.backgroundItem(DataTypes::FullPage));
    QVERIFY(!read.backgroundItem(DataTypes::LeftPage));
}

void TestCalendarSheets::sheetViews()
{
    CalendarProject made;
    // Declared after the project, so the scene and the views it owns are destroyed while the
    // sheets still exist.
    GraphicsScene scene(PaintContextThumbnail);
    CalendarPageSheet* page = made.pages.at(0);

    SheetGraphics* pageView = page->sheetGraphics(&scene);
    QVERIFY(qobject_cast<CalendarPageSheetGraphics*>(pageView));
    // The scene owns the views it shows.
    scene.addItem(pageView);
    // Each layer's view for this scene must hang under the sheet's view, so that it moves and
    // disappears with it.
    for (Layer* layer : page->layers())
        QCOMPARE(layer->graphicsItem(&scene)->parentItem(), static_cast<QGraphicsItem*>(pageView));
    auto* gridView = dynamic_cast<CalendarItemGraphics*>(page->calendarItem()->graphicsItem(&scene));
    QVERIFY(gridView);
    QCOMPARE(gridView->calendarItem(), page->calendarItem());

    SheetGraphics* coverView = made.cover->sheetGraphics(&scene);
    QVERIFY(qobject_cast<CalendarCoverSheetGraphics*>(coverView));
    scene.addItem(coverView);
    // A qobject_cast also succeeds for derived classes, so this shows that the cover's view is not
    // a kind of page view.
    QVERIFY(!qobject_cast<CalendarPageSheetGraphics*>(coverView));
    for (Layer* layer : made.cover->layers())
        QCOMPARE(layer->graphicsItem(&scene)->parentItem(), static_cast<QGraphicsItem*>(coverView));
}

void TestCalendarSheets::pageBackgroundRendersOffscreen()
{
    CalendarProject made;
    CalendarPageSheet* page = made.pages.at(0);
    made.project->lockUndoStack();
    page->setBackgroundColor(DataTypes::FullPage, QColor(200, 30, 40), true);
    made.project->unlockUndoStack();
    // The page's colour at the centre is what is checked here, not the month grid.
    const QImage picture = page->createThumbnail(QSizeF(210.0, 150.0), PaintContextThumbnail);
    QVERIFY(!picture.isNull());
    // The centre comes from the picture's real size, not the requested one: 210 by 150 has a ratio
    // of 1.4 and the sheet about 1.414, so the result need not be exactly as large as asked.
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // Each channel may be off by 2, so red passes from 198 to 202. On failure the message names
    // the colour found.
    QVERIFY2(qAbs(centre.red() - 200) <= 2 && qAbs(centre.green() - 30) <= 2 && qAbs(centre.blue() - 40) <= 2,
             qPrintable(centre.name()));
}

// Supplies the main function, which creates the application object that the scenes and pictures
// need and then runs the slots. The moc include below is required because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TestCalendarSheets)
#include "tst_calendarsheets.moc"
