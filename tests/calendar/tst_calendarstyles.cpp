/*
 * Paints calendar styles without a visible window and checks where each text, line, icon and
 * background lands. A small product is parsed from XML, a project with month pages is built on it,
 * and the first month page is painted into a device that only records filled shapes. Because every
 * role of the grid has its own colour, the tests pick shapes out of the recording by colour and
 * compare their boxes with positions worked out by hand in reference units. Other tests build a
 * paint context directly and query its texts, colours and fonts. The holiday list, fonts and
 * personal dates are registered once before the first test, and the results depend on them.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarPaintContext.h"
#include "model/calendar/CalendarStyle.h"
#include "model/calendar/CalendarStyleBottomBig.h"
#include "model/calendar/CalendarStyleRightList.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "online/HolidayListLoader.h"
#include "view/items/PaintContext.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/CalendarItemGraphics.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDomDocument>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <memory>

namespace {

// One filled shape as the paint engine received it, in the painter's coordinates: rectangles are
// the grid's lines and backgrounds, paths its texts and icons.
struct DrawOp {
    // False for polygons as well as paths, so counting non-rectangles counts texts and icons
    // together.
    bool isRect = false;
    QRectF bounds;
    QColor colour;
    // Kept beside the bounds and not applied to them. Expected boxes can therefore be written in
    // reference units whatever the page scale, and the scale can be checked separately.
    QTransform transform;
};

// Records what a painter fills, without drawing anything.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating any of them. Shapes then reach the
    // overrides below as the path or rectangle that was painted, not broken up or turned into a
    // pixmap.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter reports only what changed since the last call, so the brush and transform are
    // stored and stay in force for all following shapes. The pen is not tracked: an outline drawn
    // without a fill would be recorded under the brush colour.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyBrush)
            mBrush = state.brush();
        if (state.state() & DirtyTransform)
            mTransform = state.transform();
    }
    void drawPath(const QPainterPath& path) override { ops.append({false, path.boundingRect(), mBrush.color(), mTransform}); }
    // QPainter may hand over several rectangles in one call. Each becomes an operation of its own,
    // so the number of recorded rectangles equals the number painted, which the separator counts
    // in the tests rely on.
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            ops.append({true, rects[i], mBrush.color(), mTransform});
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            ops.append({true, QRectF(rects[i]), mBrush.color(), mTransform});
    }
    // Only the bounding box is kept, and the shape counts as a path. A polygon that happens to be
    // rectangular is therefore found by texts() and not by lines().
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        ops.append({false, QPolygonF(QList<QPointF>(points, points + count)).boundingRect(), mBrush.color(), mTransform});
    }
    // The base class requires this override. Pixmaps leave no trace in the recording, so a test
    // that expects an empty list says nothing about images.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    QList<DrawOp> ops;

private:
    QBrush mBrush;
    QTransform mTransform;
};

// Paint device that owns the recording engine. It has to outlive the painter opened on it, so the
// tests declare it before the painter.
class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &mEngine; }
    // Returns a copy of the list, which stays valid after the device is gone; paintGrid depends on
    // that when it returns from its local device.
    QList<DrawOp> ops() const { return mEngine.ops; }

protected:
    // Describes a square of 4000 pixels at 96 dpi. The millimetres agree with that: 4000 / 96 *
    // 25.4 is about 1058. The pixel ratio is 1, given once plainly and once in Qt's scaled integer
    // form.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1058;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine() is const in QPaintDevice but has to return a pointer through
    // which the painter changes the engine.
    mutable RecordingEngine mEngine;
};

// Each role of the grid in a colour of its own.
const QColor kHeader(200, 0, 1);
const QColor kYear(200, 0, 2);
const QColor kWeekday(200, 0, 3);
const QColor kSaturday(200, 0, 4);
const QColor kSunday(200, 0, 5);
const QColor kHoliday(200, 0, 6);
const QColor kGrid(200, 0, 7);
const QColor kWeekNumber(200, 0, 8);
const QColor kMember(200, 0, 9);

// 1 November 2026 is a Sunday, so dayColors can show which colour wins when a day is both Sunday
// and public holiday. The element name "de" is the country key that StyledCalendar selects.
const QByteArray kHolidayList = R"(<?xml version="1.0" encoding="UTF-8"?>
<holidays><status>ok</status><result><de><name><en>Germany</en></name><dates>
<d1><value>20261101</value><de>Allerheiligen</de><en>All Saints' Day</en></d1>
<d2><value>20261225</value><de>Weihnachten</de><en>Christmas Day</en></d2>
</dates></de></result></holidays>)";

// Links the personal dates to the calendars: initTestCase gives this hash to the set, and each
// StyledCalendar names it in its holiday set key. If the two differed, the September dates would
// be ordinary days.
const QString kSetHash = QStringLiteral("0123456789abcdef0123456789abcdef");

// Builds a product whose only calendar style is the given class, marked as the default, so the
// project picks it up without further setup. The page size is used for both the sheet and its crop
// box.
std::unique_ptr<Product> calendarProduct(const QString& styleClass, const QSizeF& page, const QString& productId)
{
    // The two-string arg() fills %1 and %2 in one pass; the next calls fill the lowest number
    // left, first %3 with the width and then %4 with the height, at every place they occur.
    // Swapping the last two calls would turn the page on its side.
    const QString xml =
        QStringLiteral("<product id=\"%1\" type=\"calendar\" productgroup=\"calendar\" sort=\"5\" marketingType=\"c\">"
                       "<attributes><calendarStyle id=\"s\" className=\"%2\" default=\"1\"/></attributes>"
                       "<sheets><sheet type=\"page\"><dimensions><width>%3</width><height>%4</height>"
                       "<cropbox><left>0</left><top>0</top><width>%3</width><height>%4</height></cropbox>"
                       "</dimensions><page><min>12</min><max>12</max><step>1</step></page></sheet></sheets></product>")
            .arg(productId, styleClass)
            .arg(page.width())
            .arg(page.height());
    QDomDocument document;
    // The QtTest check macros leave the function with a plain return, which does not compile in
    // one that returns a value. qFatal ends the run instead.
    if (!document.setContent(xml))
        qFatal("product fixture does not parse");
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("cal"));
}

// A calendar project of twelve month pages in the style, the first page showing the month.
struct StyledCalendar {
    // Declared before the project on purpose. Members are destroyed in reverse order, so the
    // project, which was given a raw pointer to the product, goes first.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // The month pages only, as plain pointers that this struct does not delete.
    QList<CalendarPageSheet*> pages;

    StyledCalendar(const QString& styleClass, const QSizeF& page, int month, int year,
                   const QString& productId = QStringLiteral("cal"))
        : product(calendarProduct(styleClass, page, productId))
    {
        project = std::make_unique<Project>();
        project->setProduct(product.get());
        project->init();
        project->lockUndoStack();
        // The list is copied before the sheets are removed, since afterwards the project no longer
        // names them. The removed default sheets are then deleted here, so nothing may use them
        // later.
        const QList<Sheet*> defaults = project->sheets();
        project->removeSheets(defaults);
        qDeleteAll(defaults);
        QList<Sheet*> sheets;
        // Thirteen sheets go to the project, but the one at index 0 is left out of pages. pages
        // therefore holds twelve sheets, and pages.first() is the sheet at index 1, which shows
        // the start month.
        for (int i = 0; i < 13; ++i) {
            auto* sheet = new CalendarPageSheet();
            sheet->init(Sheet::CalenderPage, page, QRectF(QPointF(0, 0), page));
            if (i > 0)
                pages << sheet;
            sheets << sheet;
        }
        project->appendSheets(sheets);
        // The calendar is set up after the sheets are in place. Transparent background and zero
        // margins are the neutral start: no background rectangle is recorded and the grid has the
        // full width. Tests that need something else change it through edit().
        Calendar* c = calendar();
        c->setStartMonth(month);
        c->setStartYear(year);
        c->setLanguage(QLocale(QLocale::English, QLocale::UnitedKingdom));
        c->setHeaderColor(kHeader);
        c->setYearColor(kYear);
        c->setWeekdayColor(kWeekday);
        c->setSaturdayColor(kSaturday);
        c->setSundayColor(kSunday);
        c->setHolidayColor(kHoliday);
        c->setGridColor(kGrid);
        c->setWeekNumberColor(kWeekNumber);
        c->setFamilyMemberColor(kMember);
        c->setBackgroundColor(Qt::transparent);
        c->setMarginLeft(0);
        c->setMarginRight(0);
        c->setShowHolidays(1);
        c->setShowWeekNumber(1);
        // The semicolon belongs to the format of both keys, here and in the country key on the
        // next line.
        c->setHolidaySetKey(kSetHash + QLatin1Char(';'));
        c->setCurrentHolidayKey(QStringLiteral("de;"));
        project->unlockUndoStack();
    }

    Calendar* calendar() const { return project->calendar(); }
    // Looked up anew on each call rather than stored, so the result follows the calendar's current
    // style.
    CalendarStyle* style() const { return calendar()->calendarStyle(); }
    CalendarItem* item() const { return pages.first()->calendarItem(); }
    // Applies a change between locking and unlocking the undo stack, as the constructor does. A
    // paint context made earlier keeps the values it read, so tests build a new context or call
    // paintGrid again after an edit.
    void edit(const std::function<void(Calendar*)>& change) const
    {
        project->lockUndoStack();
        change(calendar());
        project->unlockUndoStack();
    }
};

// What the style paints for the first month page, recorded.
QList<DrawOp> paintGrid(const StyledCalendar& made, const CalendarStyle* style = nullptr)
{
    // Order of declaration matters: the scene outlives the view that was given a pointer to it,
    // and the device outlives the painter. If a style is passed, it paints the same item in place
    // of the project's own style, which nothingToPaint uses for a style without a calendar.
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    RecordingDevice device;
    QPainter painter(&device);
    const PaintContext context(&view, &painter, nullptr, nullptr);
    (style ? style : made.style())->paint(context);
    // Ended before the recording is read, so that everything the painter had to deliver has
    // arrived.
    painter.end();
    return device.ops();
}

// Keeps the order of painting, so first() and last() on the result mean painted first and painted
// last. The colour has to match exactly, alpha included; a half-transparent version of a colour is
// not found.
QList<DrawOp> filtered(const QList<DrawOp>& ops, const QColor& colour, bool rects)
{
    QList<DrawOp> found;
    for (const DrawOp& op : ops) {
        if (op.colour == colour && op.isRect == rects)
            found << op;
    }
    return found;
}

// Returns icons too when they are painted in the colour asked for. Counts for the holiday colour
// have to allow for that.
QList<DrawOp> texts(const QList<DrawOp>& ops, const QColor& colour)
{
    return filtered(ops, colour, false);
}

// Returns any filled rectangle of the colour, a background as well as a thin line.
QList<DrawOp> lines(const QList<DrawOp>& ops, const QColor& colour)
{
    return filtered(ops, colour, true);
}

// Whether a shape of the colour has its centre inside the box.
bool drawnIn(const QList<DrawOp>& ops, const QColor& colour, const QRectF& box)
{
    // Compares centres rather than whole boxes because the exact ink of a glyph depends on its
    // shape. A cell-sized box is enough to tell neighbouring cells apart. The edges of the box
    // count as inside, and both paths and rectangles are considered.
    for (const DrawOp& op : ops) {
        if (op.colour == colour && box.contains(op.bounds.center()))
            return true;
    }
    return false;
}

// The tolerance is an absolute distance, not a ratio: 39.437 and 39.44 count as equal, 39.42 and
// 39.44 do not. Not-a-number compares as different from everything.
bool near(double a, double b, double tolerance = 0.01)
{
    return std::abs(a - b) <= tolerance;
}

bool near(const QRectF& a, const QRectF& b, double tolerance = 0.01)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance) && near(a.width(), b.width(), tolerance)
           && near(a.height(), b.height(), tolerance);
}

} // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase before all
// others and cleanupTestCase after them. A slot named like a test plus _data supplies the rows for
// that test, which then runs once per row and fetches the columns by name and exact type.
class TestCalendarStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void drawRectangle_data();
    void drawRectangle();
    void monthAndDayTexts();
    void dayColors_data();
    void dayColors();
    void fonts_data();
    void fonts();
    void textsSitInTheirBoxes();
    void holidayLine_data();
    void holidayLine();

    void geometry_data();
    void geometry();
    void slices_data();
    void slices();
    void bottomBigGrid_data();
    void bottomBigGrid();
    void bottomShortRow();
    void isoWeek53_data();
    void isoWeek53();
    void listRows();
    void familyPlanner_data();
    void familyPlanner();
    void monthlyPlanner();
    void deskGrid();
    void backgroundAndMargins();
    void nothingToPaint_data();
    void nothingToPaint();
    void painterIsRestoredForTheNextItem();

private:
    // Child of the test object, which deletes it. Between initTestCase and cleanupTestCase it is
    // also registered with UserDefault, so it must not be deleted in that time.
    CalendarHolidaySet* mSet = nullptr;
};

void TestCalendarStyles::initTestCase()
{
    // The local copy has to be on disk before the loader is first asked for below, because that is
    // what it falls back to.
    QVERIFY(writeBytes(ApplicationDefault::localHolidayList(), kHolidayList));
    // The test deployment refuses the download; the loader then reads the local copy.
    QSignalSpy finished(HolidayListLoader::instance(), &HolidayListLoader::loadingFinished);
    // Waits in the event loop for at most ten seconds. The signal only tells that loading ended,
    // so the next check makes sure that it ended with usable data.
    QVERIFY(finished.wait(10000));
    QVERIFY(HolidayListLoader::instance()->hasValidData());
    // addApplicationFont gives -1 on failure. Without the embedded fonts Qt would quietly use
    // another family, and every check of ink boxes would measure different glyphs.
    for (const char* file : {":/fonts/Montserrat-Regular.ttf", ":/fonts/Montserrat-Bold.ttf"})
        QVERIFY2(QFontDatabase::addApplicationFont(QString::fromLatin1(file)) != -1, file);

    mSet = new CalendarHolidaySet(this);
    mSet->setHash(kSetHash);
    mSet->setName(QStringLiteral("Family"));
    // Takes the kind as an int and casts it, so that a value the enum has no icon for can be
    // stored as well.
    const auto add = [this](const QDate& date, const QString& text, int type) {
        auto* holiday = new CalendarHoliday();
        holiday->setDate(date);
        holiday->setHolidayDescription(text);
        holiday->setHolidayType(CalendarHoliday::CalendarHolidayType(type));
        mSet->addCalendarHoliday(holiday);
    };
    // The three dates are a Wednesday, a Thursday and a Friday. None falls on a weekend, so the
    // holiday colour on them can only come from this set. They cover the cases holidayLine tells
    // apart: icon and text, text alone, and text with an empty icon place.
    add(QDate(2026, 9, 16), QStringLiteral("Birthday of Ann"), CalendarHoliday::Birthday);
    add(QDate(2026, 9, 17), QStringLiteral("Plain note"), CalendarHoliday::NoIcon);
    // A kind that has no icon outline.
    add(QDate(2026, 9, 18), QStringLiteral("Odd kind"), 7);
    UserDefault::instance()->_addSavedCalendarSet(mSet);
}

void TestCalendarStyles::cleanupTestCase()
{
    // Takes the set out of the shared instance before the test object deletes it; otherwise that
    // instance would be left with a dangling pointer.
    UserDefault::instance()->_removeSavedCalendarSet(mSet);
}

// -- paint context -----------------------------------------------------------------------------

void TestCalendarStyles::drawRectangle_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<QRectF>("expected");

    // A desk page 300 wide and 426 high: the item is 300 reference units wide and 108 high.
    QTest::newRow("no margins") << 0.0 << 0.0 << QRectF(0, 0, 300, 108);
    // The right margin is a share of what the left margin leaves, not of the full width: 0.1 of
    // 300 moves the left edge to 30, and 0.2 of the remaining 270 takes away 54, which leaves 216.
    // Taken from the full width it would be 210.
    QTest::newRow("both margins") << 0.1 << 0.2 << QRectF(30, 0, 216, 108);
    QTest::newRow("left only") << 0.1 << 0.0 << QRectF(30, 0, 270, 108);
    QTest::newRow("right only") << 0.0 << 0.2 << QRectF(0, 0, 240, 108);
    QTest::newRow("negative margins count as none") << -0.1 << -0.2 << QRectF(0, 0, 300, 108);
}

void TestCalendarStyles::drawRectangle()
{
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(QRectF, expected);

    StyledCalendar made(QStringLiteral("CalendarStyleDesk"), QSizeF(300, 426), 6, 2026);
    made.edit([&](Calendar* c) {
        c->setMarginLeft(left);
        c->setMarginRight(right);
    });
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    // Nothing is drawn into the image. It only gives the painter an active device, which is why
    // ten by ten pixels are enough.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const CalendarPaintContext context(PaintContext(&view, &painter, nullptr, nullptr), made.style());
    // Checked first because the expected rectangles are reference units at scale 1; the desk style
    // scales with the page height, here 426 / 426.
    QVERIFY(near(context.mScale, 1.0));
    QVERIFY2(near(context.mDrawRect, expected), qPrintable(QStringLiteral("%1 %2").arg(context.mDrawRect.x()).arg(context.mDrawRect.width())));
}

void TestCalendarStyles::monthAndDayTexts()
{
    GraphicsScene scene(PaintContextThumbnail);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Builds a fresh context per call, so each one sees the calendar as it is after the latest
    // edit.
    const auto contextFor = [&](StyledCalendar& made, CalendarItemGraphics& view) {
        return CalendarPaintContext(PaintContext(&view, &painter, nullptr, nullptr), made.style());
    };

    // June 2026 starts on a Monday, September 2026 on a Tuesday.
    StyledCalendar june(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 6, 2026);
    CalendarItemGraphics juneView(june.item(), &scene);
    const CalendarPaintContext c = contextFor(june, juneView);
    QCOMPARE(c.mMonth, QDate(2026, 6, 1));
    QCOMPARE(c.mDaysInMonth, 30);
    QCOMPARE(c.mMonthName, QStringLiteral("June"));
    QCOMPARE(c.mYearName, QStringLiteral("2026"));
    QCOMPARE(c.standaloneWeekdays().first(), QDate(2026, 6, 1));
    QCOMPARE(c.standaloneWeekdays().last(), QDate(2026, 6, 7));
    QCOMPARE(c.shortDayString(QDate(2026, 6, 1)), QStringLiteral("MO"));
    QCOMPARE(c.extraShortDayString(QDate(2026, 6, 1)), QStringLiteral("M"));
    QCOMPARE(c.dayNumberString(QDate(2026, 6, 9)), QStringLiteral("9"));

    StyledCalendar september(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 9, 2026);
    CalendarItemGraphics septemberView(september.item(), &scene);
    const QList<QDate> week = contextFor(september, septemberView).standaloneWeekdays();
    QCOMPARE(week.size(), 7);
    // The weekday header uses the first whole week from Monday to Sunday inside the month. With
    // the 1st on a Tuesday that is the 7th to the 13th, while June, which starts on a Monday,
    // gives the 1st to the 7th.
    QCOMPARE(week.first(), QDate(2026, 9, 7));
    QCOMPARE(week.last(), QDate(2026, 9, 13));

    // Names in the calendar's language: French months are capitalised, one-letter day names cut
    // to nothing.
    september.edit([](Calendar* calendar) { calendar->setLanguage(QLocale(QLocale::French, QLocale::France)); });
    QCOMPARE(contextFor(september, septemberView).mMonthName, QStringLiteral("Septembre"));
    september.edit([](Calendar* calendar) { calendar->setLanguage(QLocale(QLocale::Japanese, QLocale::Japan)); });
    const CalendarPaintContext japanese = contextFor(september, septemberView);
    // The short name may be empty, as here, while the one-letter form still has a character. Code
    // that lays out weekday names has to accept an empty text.
    QCOMPARE(japanese.shortDayString(QDate(2026, 9, 7)), QString());
    QCOMPARE(japanese.extraShortDayString(QDate(2026, 9, 7)).size(), 1);

    // A start month out of range gives a page without a month.
    september.edit([](Calendar* calendar) { calendar->setStartMonth(13); });
    const CalendarPaintContext none = contextFor(september, septemberView);
    // Month 13 is not carried over into January of the next year. The date stays invalid, and the
    // day count of 0 and the empty week follow from it.
    QVERIFY(!none.mMonth.isValid());
    QCOMPARE(none.mDaysInMonth, 0);
    QVERIFY(none.standaloneWeekdays().isEmpty());

    // Leading and trailing blanks go, runs of blanks shrink to one, and each word gets a capital.
    // An empty text stays empty.
    QCOMPARE(toCamelCase(QStringLiteral("  janvier  de   mars ")), QStringLiteral("Janvier De Mars"));
    QCOMPARE(toCamelCase(QString()), QString());
}

void TestCalendarStyles::dayColors_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("showHolidays");
    QTest::addColumn<bool>("ignoreHolidays");
    QTest::addColumn<QColor>("expected");

    const QDate allSaints(2026, 11, 1); // a Sunday and a public holiday
    const QDate birthday(2026, 9, 16); // a Wednesday with a personal date
    // The holiday colour wins over the Sunday colour, but only while public holidays are shown and
    // not ignored by the caller. Otherwise the day falls back to its weekday colour.
    QTest::newRow("holiday on a Sunday, shown") << allSaints << 1 << false << kHoliday;
    QTest::newRow("holiday on a Sunday, not shown") << allSaints << 0 << false << kSunday;
    QTest::newRow("holiday on a Sunday, ignored") << allSaints << 1 << true << kSunday;
    // The switch for showing holidays governs public holidays only; personal dates keep the
    // holiday colour without it. The ignore flag overrides both kinds, so the 16th becomes a plain
    // Wednesday again.
    QTest::newRow("personal date, holidays not shown") << birthday << 0 << false << kHoliday;
    QTest::newRow("personal date, ignored") << birthday << 1 << true << kWeekday;
    QTest::newRow("Saturday") << QDate(2026, 11, 7) << 1 << false << kSaturday;
    QTest::newRow("Sunday") << QDate(2026, 11, 8) << 1 << false << kSunday;
    QTest::newRow("weekday") << QDate(2026, 11, 9) << 1 << false << kWeekday;
}

void TestCalendarStyles::dayColors()
{
    QFETCH(QDate, date);
    QFETCH(int, showHolidays);
    QFETCH(bool, ignoreHolidays);
    QFETCH(QColor, expected);

    // The calendar starts in September although several rows ask about November. The colour is
    // decided by the date alone, not by the month on the page.
    StyledCalendar made(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 9, 2026);
    made.edit([&](Calendar* calendar) { calendar->setShowHolidays(showHolidays); });
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const CalendarPaintContext context(PaintContext(&view, &painter, nullptr, nullptr), made.style());
    QCOMPARE(context.dayColor(date, ignoreHolidays), expected);
}

void TestCalendarStyles::fonts_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("pixels");

    // The expected pixels match the size times 4/15, rounded up: 24 gives 6.4 and so 7, while 30
    // gives exactly 8. Rounding to nearest would already fail on 8, which gives 2.13 and is
    // expected as 3.
    for (const auto& [size, pixels] : QList<QPair<double, int>>{{8, 3}, {12, 4}, {14, 4}, {16, 5}, {20, 6}, {24, 7},
                                                                 {30, 8}, {45, 12}, {60, 16}})
        QTest::addRow("%g", size) << size << pixels;
}

void TestCalendarStyles::fonts()
{
    QFETCH(double, size);
    QFETCH(int, pixels);

    StyledCalendar made(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 9, 2026);
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const CalendarPaintContext context(PaintContext(&view, &painter, nullptr, nullptr), made.style());
    const QFont regular = context.createFont(QStringLiteral("Montserrat"), size, false);
    const QFont bold = context.createFont(QStringLiteral("Montserrat"), size, true);
    QCOMPARE(regular.pixelSize(), pixels);
    QCOMPARE(regular.weight(), QFont::Normal);
    QCOMPARE(int(bold.weight()), 700);
    // The embedded face, not a fallback.
    QCOMPARE(QFontInfo(regular).family(), QStringLiteral("Montserrat"));
    QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Montserrat"));
    QVERIFY(QFontInfo(bold).bold());

    // Holiday texts and week numbers never drop below 6 model units.
    QCOMPARE(context.fontSizeForHolidayAndWeekNumber(), 8.0);
    // A page 213 wide has the scale 213 / 426 = 0.5. The usual size of 8 would come out as 4 model
    // units there, so it is raised to 12, which gives 12 * 0.5 = 6. At scale 1 the size 8 is above
    // the limit and stays.
    StyledCalendar half(QStringLiteral("CalendarStyleBottomBig"), QSizeF(213, 300), 9, 2026);
    CalendarItemGraphics halfView(half.item(), &scene);
    const CalendarPaintContext small(PaintContext(&halfView, &painter, nullptr, nullptr), half.style());
    QVERIFY(near(small.mScale, 0.5));
    QCOMPARE(small.fontSizeForHolidayAndWeekNumber(), 12.0);
}

void TestCalendarStyles::textsSitInTheirBoxes()
{
    StyledCalendar made(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 9, 2026);
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    RecordingDevice device;
    QPainter painter(&device);
    const CalendarPaintContext context(PaintContext(&view, &painter, nullptr, nullptr), made.style());
    const QFont font = context.createFont(QStringLiteral("Montserrat"), 24, false);
    const QRectF box(100, 50, 80, 30);
    // Capitals without descenders: the ink box is placed exactly.
    struct Row {
        Qt::Alignment alignment;
        const char* edge;
    };
    for (const Row& row : {Row{Qt::AlignLeft | Qt::AlignTop, "left top"}, Row{Qt::AlignRight | Qt::AlignBottom, "right bottom"},
                           Row{Qt::AlignCenter, "centre"}}) {
        // drawTextInRect returns the ink box of what it drew, in the same coordinates as the box
        // passed in. The check after it makes sure there is real ink, since an empty rectangle
        // could not show an alignment.
        const QRectF ink = context.drawTextInRect(box, QStringLiteral("MAY"), font, kHeader, row.alignment);
        QVERIFY2(ink.width() > 5 && ink.height() > 3, row.edge);
        // AlignCenter sets the horizontal and vertical centre flags but neither left nor right, so
        // each of the three rows enters just one of these branches.
        if (row.alignment & Qt::AlignLeft)
            QVERIFY2(near(ink.left(), box.left()) && near(ink.top(), box.top()), row.edge);
        if (row.alignment & Qt::AlignRight)
            QVERIFY2(near(ink.right(), box.right()) && near(ink.bottom(), box.bottom()), row.edge);
        if (row.alignment & Qt::AlignHCenter)
            QVERIFY2(near(ink.center().x(), box.center().x()) && near(ink.center().y(), box.center().y()), row.edge);
    }
    painter.end();
    // Filled outlines in the colour, one each.
    QCOMPARE(texts(device.ops(), kHeader).size(), 3);
    QVERIFY(lines(device.ops(), kHeader).isEmpty());
}

void TestCalendarStyles::holidayLine_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("showHolidays");
    QTest::addColumn<int>("paths");
    QTest::addColumn<double>("textLeft");

    const double x = 10;
    const double h = 5;
    // An icon takes a square as wide as the line is high, plus a gap of 1, so the text starts at
    // 10 + 5 + 1 = 16. Kind 0 and public holidays reserve no place and start at 10. Kind 7 keeps
    // the place although no icon is drawn, hence one path but still 16.
    QTest::newRow("personal date with an icon") << QDate(2026, 9, 16) << 0 << 2 << x + h + 1;
    QTest::newRow("personal date of kind 0") << QDate(2026, 9, 17) << 1 << 1 << x;
    QTest::newRow("kind without an outline") << QDate(2026, 9, 18) << 1 << 1 << x + h + 1;
    QTest::newRow("public holiday") << QDate(2026, 11, 1) << 1 << 1 << x;
    // Rows without any path give 0.0 as the text position; the test returns before it would be
    // compared.
    QTest::newRow("public holiday, not shown") << QDate(2026, 11, 1) << 0 << 0 << 0.0;
    QTest::newRow("ordinary day") << QDate(2026, 11, 2) << 1 << 0 << 0.0;
}

void TestCalendarStyles::holidayLine()
{
    QFETCH(QDate, date);
    QFETCH(int, showHolidays);
    QFETCH(int, paths);
    QFETCH(double, textLeft);

    StyledCalendar made(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 9, 2026);
    made.edit([&](Calendar* calendar) { calendar->setShowHolidays(showHolidays); });
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    RecordingDevice device;
    QPainter painter(&device);
    const CalendarPaintContext context(PaintContext(&view, &painter, nullptr, nullptr), made.style());
    // Left edge 10 and height 5 are the x and h from which the data rows work out the text
    // position. Changing one means changing the other.
    const QRectF rect(10, 20, 60, 5);
    context.drawHoliday(date, rect, context.createFont(QStringLiteral("Montserrat"), 8, false),
                        Qt::AlignLeft | Qt::AlignBottom);
    painter.end();

    const QList<DrawOp> drawn = texts(device.ops(), kHoliday);
    // The two counts together show that nothing was drawn in another colour, and no rectangle
    // either.
    QCOMPARE(device.ops().size(), paths);
    QCOMPARE(drawn.size(), paths);
    if (paths == 0)
        return;
    // The icon is painted before its text, so the last path is the text and, if there are two, the
    // first is the icon.
    const QRectF text = drawn.last().bounds;
    QVERIFY2(near(text.left(), textLeft), qPrintable(QString::number(text.left())));
    // Bottom-aligned: only descenders reach below the line.
    QVERIFY(text.bottom() >= rect.bottom() - 0.01 && text.bottom() <= rect.bottom() + 1.5);
    if (paths == 2) {
        // The icon, 0.6 h high, in the lower part of the line and right-aligned in its box.
        const QRectF icon = drawn.first().bounds;
        // With a line height of 5 the icon box measures 3. It lies between x 10 and 13 and between
        // y 22 and 25, and a narrow icon touches the right side.
        QVERIFY(icon.height() <= 3.0 + 0.01 && icon.width() <= 3.0 + 0.01);
        QVERIFY(near(icon.right(), rect.x() + 3.0));
        QVERIFY(icon.top() >= rect.y() + 2.0 - 0.01 && icon.bottom() <= rect.bottom() + 0.01);
    }
}

// -- styles ------------------------------------------------------------------------------------

void TestCalendarStyles::geometry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("itemRect");
    QTest::addColumn<double>("boxTop");

    const double portrait = 297.0 / 426.0;
    const double landscape = 420.0 / 426.0;
    const QString id = QStringLiteral("cal");
    // The bottom styles take their scale from the page width. On a page 297 wide that is about
    // 0.697, so the strip of 90 reference units is about 62.7 high and sits at the lower edge. The
    // box top is -1 in rows whose style has no list box, where it is not compared.
    QTest::newRow("bottom big, portrait") << "CalendarStyleBottomBig" << QSizeF(297, 420) << id << portrait
                                          << QRectF(0, 420 - 90 * portrait, 297, 90 * portrait) << -1.0;
    QTest::newRow("bottom short, portrait") << "CalendarStyleBottomShort" << QSizeF(297, 420) << id << portrait
                                            << QRectF(0, 420 - 39 * portrait, 297, 39 * portrait) << -1.0;
    // Desk and the two planners take their scale from the page height: 148 / 426 for this page,
    // which makes the strip of 108 units about 37.5 high.
    QTest::newRow("desk") << "CalendarStyleDesk" << QSizeF(210, 148) << id << 148.0 / 426
                          << QRectF(0, 148 - 108 * 148.0 / 426, 210, 108 * 148.0 / 426) << -1.0;
    QTest::newRow("family planner") << "CalendarStyleFamilyPlanner" << QSizeF(297, 420) << id << 420.0 / 426
                                    << QRectF(0, 420 - 307 * 420.0 / 426, 297, 307 * 420.0 / 426) << -1.0;
    QTest::newRow("monthly planner") << "CalendarStyleMonthlyPlanner" << QSizeF(297, 420) << id << 420.0 / 426
                                     << QRectF(0, 420 - 207 * 420.0 / 426, 297, 207 * 420.0 / 426) << -1.0;
    // On a landscape page the list scales with the width: 120 * 420 / 426 is 118.31, so the right
    // strip starts at 301.69 and the box top of 40 becomes 39.44. The portrait row below starts
    // its box at 60 instead.
    QTest::newRow("right list, landscape") << "CalendarStyleRightList" << QSizeF(420, 297) << id << landscape
                                           << QRectF(301.69, 0, 118.31, 297) << 39.44;
    QTest::newRow("left list, landscape") << "CalendarStyleLeftList" << QSizeF(420, 297) << id << landscape
                                          << QRectF(0, 0, 118.31, 297) << 39.44;
    QTest::newRow("right list, portrait") << "CalendarStyleRightList" << QSizeF(297, 420) << id << portrait
                                          << QRectF(297 - 120 * portrait, 0, 120 * portrait, 420) << 60 * portrait;
    // Here the product id matters, not only the page. The scale is 303 / 426 although the page is
    // 420 wide, so the strip shrinks from 118.31 to 85.35. The A2 row keeps the width-based scale
    // but has a fixed box top of 30.
    QTest::newRow("right list, 42 x 21") << "CalendarStyleRightList" << QSizeF(420, 210)
                                         << "Calendar_42x21_Landscape" << 303.0 / 426
                                         << QRectF(420 - 85.35, 0, 85.35, 210) << 40 * 303.0 / 426;
    QTest::newRow("left list, A2") << "CalendarStyleLeftList" << QSizeF(594, 420) << "Calendar_A2_Landscape"
                                   << 594.0 / 426 << QRectF(0, 0, 120 * 594.0 / 426, 420) << 30.0;
    QTest::newRow("none") << "CalendarStyleNone" << QSizeF(297, 420) << id << 1.0 << QRectF() << -1.0;
}

void TestCalendarStyles::geometry()
{
    QFETCH(QString, kind);
    QFETCH(QSizeF, page);
    QFETCH(QString, productId);
    QFETCH(double, scale);
    QFETCH(QRectF, itemRect);
    QFETCH(double, boxTop);

    StyledCalendar made(kind, page, 9, 2026, productId);
    CalendarStyle* style = made.style();
    QVERIFY(style);
    QCOMPARE(style->className(), kind);
    QVERIFY(near(style->scale(), scale, 1e-9));
    QVERIFY2(near(style->calendarItemRect(), itemRect),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(style->calendarItemRect().x()).arg(style->calendarItemRect().y())
                            .arg(style->calendarItemRect().width()).arg(style->calendarItemRect().height())));
    // The page's calendar item has to take position and size from the style, so both are held
    // against the same rectangle.
    QVERIFY(near(QRectF(made.item()->pos(), made.item()->size()), itemRect));
    // The cast gives null for styles that are not of this class, and the box checks are then
    // skipped.
    if (const auto* list = qobject_cast<CalendarStyleRightList*>(style)) {
        const QRectF box = list->drawBox();
        QVERIFY2(near(box.top(), boxTop), qPrintable(QString::number(box.top())));
        // The box stays inside the strip.
        QVERIFY(box.left() > 0 && box.right() <= 120 + 1e-9 && box.bottom() < 426);
    }
}

void TestCalendarStyles::slices_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QRectF>("design");
    QTest::addColumn<QRectF>("calendar");

    const double strip = 120 * 420.0 / 426;
    QTest::newRow("bottom") << "CalendarStyleBottomBig" << QSizeF(426, 426) << QRectF(0, 0, 426, 336)
                            << QRectF(0, 336, 426, 90);
    QTest::newRow("right list") << "CalendarStyleRightList" << QSizeF(420, 297) << QRectF(0, 0, 420 - strip, 297)
                                << QRectF(420 - strip, 0, strip, 297);
    QTest::newRow("left list") << "CalendarStyleLeftList" << QSizeF(420, 297) << QRectF(strip, 0, 420 - strip, 297)
                               << QRectF(0, 0, strip, 297);
    QTest::newRow("none") << "CalendarStyleNone" << QSizeF(297, 420) << QRectF(0, 0, 297, 420) << QRectF();
}

void TestCalendarStyles::slices()
{
    QFETCH(QString, kind);
    QFETCH(QSizeF, page);
    QFETCH(QRectF, design);
    QFETCH(QRectF, calendar);

    StyledCalendar made(kind, page, 9, 2026);
    // Both start with values no row expects. A style that leaves an output untouched is noticed,
    // also for the style without a calendar, whose calendar slice has to come back empty.
    QRectF designSlice(1, 1, 1, 1);
    QRectF calendarSlice(1, 1, 1, 1);
    made.style()->designAndCalendarSlice(made.item(), &designSlice, &calendarSlice);
    QVERIFY(near(designSlice, design));
    QVERIFY(near(calendarSlice, calendar));
    QRectF only;
    // The design output may be null when the caller wants only the calendar part, and that part
    // must not change because of it.
    made.style()->designAndCalendarSlice(made.item(), nullptr, &only);
    QVERIFY(near(only, calendar));
}

void TestCalendarStyles::bottomBigGrid_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("weekRows");

    // Columns count from Monday as 0, and the rows follow from first column plus days, divided by
    // 7 and rounded up. June gives 0 + 30 and so 5 rows; November gives 6 + 30 = 36 and so 6.
    QTest::newRow("starting on a Monday") << 6 << 0 << 5;
    QTest::newRow("starting on a Sunday") << 11 << 6 << 6;
    QTest::newRow("31 days from a Saturday") << 8 << 5 << 6;
    QTest::newRow("28 days from a Monday") << 14 << 0 << 4; // February 2027
}

void TestCalendarStyles::bottomBigGrid()
{
    QFETCH(int, month);
    QFETCH(int, firstColumn);
    QFETCH(int, weekRows);

    // A page 426 wide: one model unit per reference unit.
    const int year = month > 12 ? 2027 : 2026;
    // Months above 12 stand for the following year: 14 becomes (14 - 1) % 12 + 1 = 2, with the
    // year 2027.
    StyledCalendar made(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), (month - 1) % 12 + 1, year);
    const QList<DrawOp> ops = paintGrid(made);
    const QDate first(year, (month - 1) % 12 + 1, 1);

    // One separator under every day of the month.
    const QList<DrawOp> separators = lines(ops, kGrid);
    QCOMPARE(separators.size(), first.daysInMonth());
    // The 67 is made up of 20 on either side and six gaps of 4.5 between seven columns. A column
    // is therefore about 51.29 wide, and the next one starts 55.79 further on.
    const double width = (426 - 67) / 7.0;
    const double top = 90 - 63;
    // Row 0 holds the weekday names, so the first week is row 1 and its separator lies at 27 + 7.2
    // + 6.7 = 40.9. In November the 1st is in column 6, at about x 354.7. With 6 week rows the
    // last separator is at 76.9.
    QVERIFY(near(separators.first().bounds, QRectF(20 + firstColumn * (width + 4.5), top + 7.2 + 6.7, width, 0.5)));
    QVERIFY(near(separators.last().bounds.y(), top + weekRows * 7.2 + 6.7));
    // The painter is in reference units.
    QVERIFY(near(separators.first().transform.m11(), 1.0));

    // The header row: seven weekday names in the week's colours, whatever the holidays.
    int header = 0;
    // The weekday names share their colours with the day numbers, so they are found by position.
    // The band ends at 32.3, and the first row of numbers starts only at 34.2.
    for (const DrawOp& op : ops) {
        // Round letters overshoot their line a little.
        if (!op.isRect && op.bounds.bottom() <= top + 5.2 + 0.1 && op.bounds.top() >= top - 5)
            ++header;
    }
    QCOMPARE(header, 7);
    QCOMPARE(texts(ops, kHeader).size(), 1);
    QCOMPARE(texts(ops, kYear).size(), 1);
}

void TestCalendarStyles::bottomShortRow()
{
    StyledCalendar made(QStringLiteral("CalendarStyleBottomShort"), QSizeF(426, 426), 9, 2026);
    const QList<DrawOp> ops = paintGrid(made);
    // Name and number of every day, and no lines.
    int dayTexts = 0;
    // The three personal dates are painted in the holiday colour, so that colour has to be
    // included to reach two texts for each of the 30 days.
    for (const QColor& colour : {kWeekday, kSaturday, kSunday, kHoliday})
        dayTexts += texts(ops, colour).size();
    QCOMPARE(dayTexts, 2 * 30);
    QVERIFY(lines(ops, kGrid).isEmpty());
    // Two-letter day names leave side margins of 20: the 1st is centred in the first cell.
    const double cell = (426 - 40) / 31.0;
    QVERIFY(drawnIn(ops, kWeekday, QRectF(20, 39 - 22, cell, 20)));
    // Mondays carry their week numbers above them.
    QCOMPARE(texts(ops, kWeekNumber).size(), 4);
    // The first Monday is the 7th, so six cells of about 12.45 lie before it. The row always has
    // 31 cells, also in a month of 30 days.
    QVERIFY(drawnIn(ops, kWeekNumber, QRectF(20 + 6 * cell, 39 - 22 - 11, cell, 10)));

    // Three-letter names narrow the margins to 15.
    made.edit([](Calendar* calendar) { calendar->setLanguage(QLocale(QLocale::German, QLocale::Germany)); });
    const QList<DrawOp> german = paintGrid(made);
    QVERIFY(!drawnIn(german, kWeekNumber, QRectF(20 + 6 * cell, 39 - 22 - 11, 1, 10)));
    const double narrow = (426 - 30) / 31.0;
    QVERIFY(drawnIn(german, kWeekNumber, QRectF(15 + 6 * narrow, 39 - 22 - 11, narrow, 10)));
}

void TestCalendarStyles::isoWeek53_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QRectF>("week52");
    QTest::addColumn<QRectF>("week53");
    QTest::addColumn<bool>("drawn");

    // December 2026 starts on a Tuesday; Monday the 28th is in ISO week 53.
    const double shortCell = (426 - 40) / 31.0;
    // The 21st is the Monday of week 52 and the 28th that of week 53, so 20 and 27 cells lie
    // before them. Of the styles listed here, only this one is expected to draw the number 53.
    QTest::newRow("bottom short") << "CalendarStyleBottomShort" << QSizeF(426, 426)
                                  << QRectF(20 + 20 * shortCell, 6, shortCell, 10)
                                  << QRectF(20 + 27 * shortCell, 6, shortCell, 10) << true;
    // December 1st is a Tuesday, so the 21st falls in the fourth week. This style counts the
    // weekday header as row 0 and has it in row 4; the desk and monthly planner rows below count
    // weeks from 0 and use row 3.
    QTest::newRow("bottom big") << "CalendarStyleBottomBig" << QSizeF(426, 426) << QRectF(5.5, 27 + 4 * 7.2, 10, 5.2)
                                << QRectF(5.5, 27 + 5 * 7.2, 10, 5.2) << false;
    const double x0 = 300 - 130;
    QTest::newRow("desk") << "CalendarStyleDesk" << QSizeF(300, 426) << QRectF(x0 - 11, 23 + 12 * 3, 10, 12)
                          << QRectF(x0 - 11, 23 + 12 * 4, 10, 12) << false;
    QTest::newRow("monthly planner") << "CalendarStyleMonthlyPlanner" << QSizeF(426, 426)
                                     << QRectF(13, 41 + 26 * 3, 6, 6) << QRectF(13, 41 + 26 * 4, 6, 6) << false;
}

void TestCalendarStyles::isoWeek53()
{
    QFETCH(QString, kind);
    QFETCH(QSizeF, page);
    QFETCH(QRectF, week52);
    QFETCH(QRectF, week53);
    QFETCH(bool, drawn);

    StyledCalendar made(kind, page, 12, 2026);
    const QList<DrawOp> ops = paintGrid(made);
    QVERIFY(drawnIn(ops, kWeekNumber, week52));
    QCOMPARE(drawnIn(ops, kWeekNumber, week53), drawn);

    // The same page without week numbers has to lose all of them, which also shows that the texts
    // found above were governed by this switch.
    made.edit([](Calendar* calendar) { calendar->setShowWeekNumber(0); });
    QVERIFY(texts(paintGrid(made), kWeekNumber).isEmpty());
}

void TestCalendarStyles::listRows()
{
    // Landscape 426 x 303: scale 1, box top 40, m = 3.
    StyledCalendar made(QStringLiteral("CalendarStyleRightList"), QSizeF(426, 303), 9, 2026);
    const auto* style = qobject_cast<CalendarStyleRightList*>(made.style());
    const QRectF box = style->drawBox();
    QVERIFY(near(box, QRectF(15, 40, 120 - 30 - 3, 426 - 40 - 6)));
    const QList<DrawOp> ops = paintGrid(made);
    const QList<DrawOp> rows = lines(ops, kGrid);
    QCOMPARE(rows.size(), 30);
    QVERIFY(near(rows.first().bounds, QRectF(box.x(), box.y() + 15 + 7, box.width(), 0.5)));
    QVERIFY(near(rows.last().bounds.y(), box.y() + 15 + 7.5 * 29 + 7));
    // The birthday on the 16th: icon and text in the holiday colour, after the number column.
    const double y16 = box.y() + 15 + 7.5 * 15;
    QVERIFY(drawnIn(ops, kHoliday, QRectF(box.x() + 7.5 + 10.5, y16, box.width(), 5.5)));
    // Week numbers left of the box on Mondays: 7, 14, 21, 28.
    QCOMPARE(texts(ops, kWeekNumber).size(), 4);
    // The 7th has six rows above it, so its number is looked for from y 100 on, in a narrow column
    // left of the box edge at 15.
    QVERIFY(drawnIn(ops, kWeekNumber, QRectF(box.x() - 10, box.y() + 15 + 7.5 * 6, 8, 5.5)));

    // The list leaves the painter's hints alone.
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    QImage image(50, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Switched off before painting, so a style that turned smoothing on and left it on would be
    // seen afterwards.
    painter.setRenderHint(QPainter::Antialiasing, false);
    made.style()->paint(PaintContext(&view, &painter, nullptr, nullptr));
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
}

void TestCalendarStyles::familyPlanner_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("dayRows");
    QTest::addColumn<int>("nameTexts");

    // Names belong to members by position. The empty second entry leaves its column without a
    // name, and the fourth is beyond the three members, so two names are painted.
    QTest::newRow("31 days, three members") << 1 << 3 << "Ann;;Cid;Dan" << 31 << 2;
    QTest::newRow("28 days") << 2 << 3 << "Ann;Ben;Cid" << 28 << 3;
    QTest::newRow("no members") << 1 << 0 << "Ann" << 31 << 0;
    QTest::newRow("fewer names than members") << 1 << 4 << "Ann" << 31 << 1;
}

void TestCalendarStyles::familyPlanner()
{
    QFETCH(int, month);
    QFETCH(int, members);
    QFETCH(QString, names);
    QFETCH(int, dayRows);
    QFETCH(int, nameTexts);

    StyledCalendar made(QStringLiteral("CalendarStyleFamilyPlanner"), QSizeF(426, 426), month, 2026);
    made.edit([&](Calendar* calendar) {
        calendar->setCountFamilyMember(members);
        calendar->setFamilyMembers(names);
    });
    const QList<DrawOp> ops = paintGrid(made);
    const double h = 307;
    // The height left after 50 units is shared by 32 rows, a header and 31 days, so a row is 257 /
    // 32, about 8.03, high. It does not grow in shorter months.
    const double row = (h - 50) / 32;
    int dayColumnLines = 0;
    int memberLines = 0;
    for (const DrawOp& op : lines(ops, kGrid)) {
        // Lines are told apart by place: the day column starts at 20 and is 20 wide, and
        // everything from 40 on belongs to the members. The small allowance covers rounding at
        // that border.
        if (near(op.bounds.x(), 20) && near(op.bounds.width(), 20))
            ++dayColumnLines;
        if (op.bounds.x() >= 40 - 0.01)
            ++memberLines;
    }
    // The header and one row per day; the rest of the 31 rows stays blank.
    QCOMPARE(dayColumnLines, 1 + dayRows);
    // Each row, the header included, has 2 * members - 1 lines. Three members in a month of 31
    // days give 32 * 5 = 160. Without members the formula would turn negative, so 0 is expected
    // instead.
    QCOMPARE(memberLines, members > 0 ? (1 + dayRows) * (2 * members - 1) : 0);
    QCOMPARE(texts(ops, kMember).size(), nameTexts);
    // The line lies at the bottom of the last day's row, half a unit inside: 286.5 for 31 days and
    // about 262.4 for 28. This shows that unused rows are left out at the end.
    const double lastLine = 30 + dayRows * row + row - 0.5;
    bool lastFound = false;
    for (const DrawOp& op : lines(ops, kGrid))
        lastFound = lastFound || (near(op.bounds.x(), 20) && near(op.bounds.y(), lastLine));
    QVERIFY(lastFound);
}

void TestCalendarStyles::monthlyPlanner()
{
    // September 2026 starts on a Tuesday: the first cell belongs to August.
    StyledCalendar made(QStringLiteral("CalendarStyleMonthlyPlanner"), QSizeF(426, 426), 9, 2026);
    const QList<DrawOp> ops = paintGrid(made);
    const double c = (426 - 40) / 7.0;
    bool right = false;
    bool below = false;
    // Searches all lines instead of relying on an order of painting. The first cell is about 55.14
    // wide and 26 high; its right and lower lines are 0.5 thick and lie inside it, at about x 74.6
    // and y 66.5.
    for (const DrawOp& op : lines(ops, kGrid)) {
        right = right || near(op.bounds, QRectF(20 + c - 0.5, 41, 0.5, 26));
        below = below || near(op.bounds, QRectF(20, 41 + 25.5, c, 0.5));
    }
    QVERIFY(right && below);
    // Monday 31 August's week number in column 0 of the first row.
    QVERIFY(drawnIn(ops, kWeekNumber, QRectF(13, 41, 6, 6)));
    // No day number in the cell of the 31st of August.
    QVERIFY(!drawnIn(ops, kWeekday, QRectF(23, 41, c - 3, 6)));

    // Wednesday the 16th (row 2, column 2): the number in the holiday colour, the icon in it
    // too, the description in the weekday colour.
    const double x = 20 + 2 * c;
    const double y = 41 + 26 * 2;
    QVERIFY(drawnIn(ops, kHoliday, QRectF(x + 3, y, c - 3, 6)));
    QVERIFY(drawnIn(ops, kHoliday, QRectF(x + c - 7.5, y + 2, 4, 4)));
    QVERIFY(drawnIn(ops, kWeekday, QRectF(x + 3, y + 9, c - 3.5, 18.5)));
}

void TestCalendarStyles::deskGrid()
{
    StyledCalendar made(QStringLiteral("CalendarStyleDesk"), QSizeF(300, 426), 9, 2026);
    const QList<DrawOp> ops = paintGrid(made);
    // The grid starts at x 170, with columns 16 wide from there and rows 12 high from y 23.
    // Sunday, column 6, starts at 266; the 30th, in column 2 and row 4, is looked for at 202 and
    // 71.
    const double x0 = 300 - 130;
    // The weekday header, Monday to Sunday.
    QVERIFY(drawnIn(ops, kWeekday, QRectF(x0, 10, 16, 13)));
    QVERIFY(drawnIn(ops, kSunday, QRectF(x0 + 96, 10, 16, 13)));
    // The 1st on Tuesday in row 0; the 30th, a Wednesday, in row 4.
    QVERIFY(drawnIn(ops, kWeekday, QRectF(x0 + 16, 23, 16, 12)));
    QVERIFY(drawnIn(ops, kWeekday, QRectF(x0 + 32, 23 + 48, 16, 12)));
    // The personal dates' colour on their numbers (16th to 18th), but no holiday texts and no lines.
    QCOMPARE(texts(ops, kHoliday).size(), 3);
    QVERIFY(lines(ops, kGrid).isEmpty());
    QCOMPARE(texts(ops, kHeader).size(), 1);
    QVERIFY(texts(ops, kYear).isEmpty());
}

void TestCalendarStyles::backgroundAndMargins()
{
    StyledCalendar made(QStringLiteral("CalendarStyleBottomBig"), QSizeF(426, 426), 9, 2026);
    made.edit([](Calendar* calendar) {
        calendar->setBackgroundColor(QColor(10, 20, 30));
        calendar->setBackgroundOpacity(0.5);
        calendar->setMarginLeft(0.1);
    });
    const QList<DrawOp> ops = paintGrid(made);
    // The background has to be the first shape painted, or it would cover the grid.
    const DrawOp background = ops.first();
    QVERIFY(background.isRect);
    QVERIFY(near(background.bounds, QRectF(42.6, 0, 383.4, 90)));
    // rgb() leaves the alpha out, so colour and opacity are checked one after the other. The
    // opacity has a tolerance because a colour stores its alpha as a rounded integer.
    QCOMPARE(background.colour.rgb(), QColor(10, 20, 30).rgb());
    QVERIFY(near(background.colour.alphaF(), 0.5, 0.01));
    // The title moves with the margin; the cells keep their place and share the narrower width.
    QVERIFY(texts(ops, kHeader).first().bounds.left() >= 42.6 + 20 - 0.01);
    // The width comes from the narrower rectangle, (383.4 - 67) / 7 = 45.2, while the left start
    // stays at 20. September 1st is in column 1, so its line starts at 20 + 45.2 + 4.5 = 69.7.
    const double width = (383.4 - 67) / 7.0;
    QVERIFY(near(lines(ops, kGrid).first().bounds, QRectF(20 + 1 * (width + 4.5), 27 + 7.2 + 6.7, width, 0.5)));

    // No opacity, or a transparent colour, paints no background.
    const auto hasBackground = [](const QList<DrawOp>& drawn) {
        return std::any_of(drawn.cbegin(), drawn.cend(), [](const DrawOp& op) { return op.colour.rgb() == qRgb(10, 20, 30); });
    };
    QVERIFY(hasBackground(ops));
    made.edit([](Calendar* calendar) { calendar->setBackgroundOpacity(0); });
    QVERIFY(!hasBackground(paintGrid(made)));
    made.edit([](Calendar* calendar) {
        calendar->setBackgroundOpacity(1);
        calendar->setBackgroundColor(Qt::transparent);
    });
    QVERIFY(!hasBackground(paintGrid(made)));
}

void TestCalendarStyles::nothingToPaint_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("situation");

    // Eight style classes in three situations give 24 rows, so a new style has to be added to this
    // list to be covered.
    for (const char* kind : {"CalendarStyleBottomShort", "CalendarStyleBottomBig", "CalendarStyleDesk",
                             "CalendarStyleFamilyPlanner", "CalendarStyleMonthlyPlanner", "CalendarStyleRightList",
                             "CalendarStyleLeftList", "CalendarStyleNone"}) {
        QTest::addRow("%s without calendar", kind) << kind << "no calendar";
        QTest::addRow("%s on a page of width 0", kind) << kind << "no width";
        QTest::addRow("%s without a month", kind) << kind << "no month";
    }
}

void TestCalendarStyles::nothingToPaint()
{
    QFETCH(QString, kind);
    QFETCH(QString, situation);

    if (situation == QLatin1String("no calendar")) {
        StyledCalendar made(kind, QSizeF(426, 426), 9, 2026);
        // Constructs the style by class name alone, so it belongs to no calendar. It is then asked
        // to paint the item of a complete project and must leave the page empty instead of
        // reaching for calendar data it does not have.
        std::unique_ptr<Storable> loose(Storable::construct(kind));
        auto* style = dynamic_cast<CalendarStyle*>(loose.get());
        QVERIFY(style);
        QVERIFY(paintGrid(made, style).isEmpty());
        return;
    }
    if (situation == QLatin1String("no width")) {
        // Styles that scale with the page width get the scale 0 here. Painting has to stop before
        // anything is divided by it.
        StyledCalendar made(kind, QSizeF(0, 426), 9, 2026);
        QVERIFY(paintGrid(made).isEmpty());
        return;
    }
    // A start month out of range: the title at most, no day, weekday name or week number.
    StyledCalendar made(kind, QSizeF(426, 426), 9, 2026);
    made.edit([](Calendar* calendar) { calendar->setStartMonth(13); });
    const QList<DrawOp> ops = paintGrid(made);
    // The header and year colours are left out because a title may still be painted.
    for (const QColor& colour : {kWeekday, kSaturday, kSunday, kHoliday, kWeekNumber})
        QVERIFY(texts(ops, colour).isEmpty());
}

void TestCalendarStyles::painterIsRestoredForTheNextItem()
{
    StyledCalendar made(QStringLiteral("CalendarStyleMonthlyPlanner"), QSizeF(297, 420), 9, 2026);
    GraphicsScene scene(PaintContextThumbnail);
    CalendarItemGraphics view(made.item(), &scene);
    QImage image(300, 420, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Both hints are switched off explicitly, so that the checks at the end compare with a known
    // state and not with a default.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Goes through the graphics item, as a scene would do it, and not straight to the style as
    // paintGrid does. The whole path has to hand the painter back unchanged.
    view.paint(&painter, nullptr, nullptr);
    // The grid was painted, scaled and smoothed inside; the next item starts as before.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    // Some visible ink is required first; if nothing had been painted, the checks of transform and
    // hints would pass without proving anything.
    QVERIFY(inked > 100);
    QCOMPARE(painter.transform(), QTransform());
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    QVERIFY(!painter.testRenderHint(QPainter::TextAntialiasing));
}

// Creates the application object that fonts and graphics scenes need, then runs the slots. The moc
// include after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestCalendarStyles)
#include "tst_calendarstyles.moc"
