/*
 * Tests the calendar model together with a real project, its undo stack and a holiday list read
 * from disk. Most tests build a CalendarProject, change its Calendar through setters, project
 * attributes or a saved document, and then compare the values, the undo stack and the signals
 * sent. Two pieces of state are shared by the whole run: the current date, pinned in
 * initTestCase() so that default years are known, and the HolidayListLoader instance, which must
 * have finished loading before a test asks for holidays. Tests that move the date or replace the
 * local holiday file put it back as their last step, because later tests rely on both.
 */
#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyle.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "online/HolidayListLoader.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// The style marked default, "short", is the one a new project's calendar is expected to start
// with. The last three ids carry the names styleNameThatIsNoCalendarStyle() needs: a class of
// another kind, no class name, and a name that matches no class.
const QString kProductXml = QStringLiteral(
    "<product id=\"cal\" type=\"calendar\" productgroup=\"calendar\" sort=\"5\" marketingType=\"calendars\">"
    "<attributes>"
    "<calendarStyle id=\"none\" className=\"CalendarStyleNone\"/>"
    "<calendarStyle id=\"short\" className=\"CalendarStyleBottomShort\" default=\"1\"/>"
    "<calendarStyle id=\"big\" className=\"CalendarStyleBottomBig\"/>"
    "<calendarStyle id=\"image\" className=\"ImageItem\"/>"
    "<calendarStyle id=\"nothing\"/>"
    "<calendarStyle id=\"unknown\" className=\"NoSuchClass\"/>"
    "</attributes>"
    "<sheets><sheet type=\"page\"><dimensions/><page><min>12</min><max>12</max><step>1</step></page></sheet></sheets>"
    "</product>");

// Helpers that return a value cannot use QVERIFY, which leaves the function with a bare return, so
// a broken fixture ends the run through qFatal() instead.
std::unique_ptr<Product> calendarProduct()
{
    QDomDocument document;
    if (!document.setContent(kProductXml))
        qFatal("product fixture does not parse");
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("cal"));
}

// Looks the value up by its id in the product's attributes. An id missing from kProductXml ends
// the run, so a typing error in a test cannot pass as an empty style value.
AttributeValue styleValue(const Product& product, const QString& id)
{
    AttributeValue value;
    if (!product.attributeValueById(AttributeName::CalendarStyle, id, &value))
        qFatal("no style value %s", qPrintable(id));
    return value;
}

// A calendar project with a few calendar pages; the project owns its sheets.
struct CalendarProject {
    // Declared before project on purpose: members are destroyed in reverse order, so the project,
    // which gets a bare pointer to the product, goes first. Swapping the two would leave it with a
    // dangling pointer while it is destroyed.
    std::unique_ptr<Product> product = calendarProduct();
    std::unique_ptr<Project> project;
    // Plain pointers for the tests' use; they are valid only as long as project lives.
    QList<Sheet*> sheets;

    explicit CalendarProject(int pages = 3)
    {
        project = std::make_unique<Project>();
        project->setProduct(product.get());
        project->init();
        // Adding the sheets is preparation, not a user's step. The stack is locked meanwhile and
        // cleared afterwards, so a test can count its own undo entries from 0.
        project->lockUndoStack();
        for (int i = 0; i < pages; ++i) {
            // Made without a parent; ownership passes to the project in appendSheets() below.
            auto* sheet = new CalendarPageSheet();
            // The inner rectangle leaves 3 on each side of the sheet: 420 - 2 * 3 = 414 wide and
            // 297 - 2 * 3 = 291 high.
            sheet->init(Sheet::CalenderPage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
            sheets << sheet;
        }
        project->appendSheets(sheets);
        project->unlockUndoStack();
        project->undoStack()->clear();
    }

    Calendar* calendar() const { return project->calendar(); }
    QUndoStack* stack() const { return project->undoStack(); }
};

// Writes in SaveModeDocument, the same mode the tests read with, so the result can be given
// straight back to initFromData().
QByteArray calendarData(const Calendar& calendar)
{
    QByteArray data;
    calendar.saveToData(data, Storable::SaveModeDocument);
    return data;
}

// TESSARAVOND_TEST_DATA must expand to a string literal, because it is joined to "/" at compile
// time.
QByteArray fixture(const QString& name)
{
    return fileBytes(QStringLiteral(TESSARAVOND_TEST_DATA "/") + name);
}

// Report keys of the project's change reports, by text.
QStringList reportedKeys(const QSignalSpy& spy)
{
    // Argument 1 of propertyDidChange holds the key. Order and duplicates are kept, so a test can
    // ask with count() whether a key was reported exactly once.
    QStringList keys;
    for (const QList<QVariant>& report : spy)
        keys << QString::fromLatin1(report.at(1).value<PropertyKeyType>());
    return keys;
}

} // namespace

// Qt Test calls the slots in the order of their declaration, with initTestCase() before the first
// and cleanupTestCase() after the last; a slot with a _data partner runs once for each row.
// holidayDayNames() can still read the shared loader after the tests with missing and malformed
// files, since those use loaders of their own.
class TestCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void readsMissingAttributesAsDefaults();
    void readsMalformedAttributes();
    void languages_data();
    void languages();
    void goldenDocument();
    void newCalendarHasInitialValues();

    void settersAreUndoable_data();
    void settersAreUndoable();

    void startYears_data();
    void startYears();
    void activeStartYears();
    void startDate();
    void updateStartValues();

    void styleFollowsProjectAttribute();
    void styleNameThatIsNoCalendarStyle_data();
    void styleNameThatIsNoCalendarStyle();
    void styleWithoutProject();
    void copyWithUndoKeepsGridColour();
    void copyDirectly();

    void holidayDaysOfKey_data();
    void holidayDaysOfKey();
    void holidayDaysFollowKeyAndUndo();
    void holidayListWithoutLocalCopy();
    void malformedHolidayList_data();
    void malformedHolidayList();
    void holidayDayNames();
};

// When a check fails here, Qt Test runs none of the test functions, which is wanted: without the
// pinned date and the loaded list their expected values would mean nothing.
void TestCalendar::initTestCase()
{
    // With today in June 2026 the default start year is 2027 and the years on offer are 2026 to
    // 2030; the expected values further down are built on these numbers.
    Calendar::setCurrentDate(QDate(2026, 6, 15));
    // The test deployment's update server refuses the download, so the application's loader reads
    // the local copy before it announces the lists.
    QVERIFY(writeBytes(ApplicationDefault::localHolidayList(), fixture(QStringLiteral("holidaylist.xml"))));
    // The spy is connected before wait() turns the event loop, and wait() counts only a signal
    // that arrives while it runs. The holiday file has to be in place by then, hence the order of
    // these steps.
    QSignalSpy finished(HolidayListLoader::instance(), &HolidayListLoader::loadingFinished);
    QVERIFY(finished.wait(10000));
    QVERIFY(HolidayListLoader::instance()->hasValidData());
}

// Replaces the pinned date by a null one, so that June 2026 does not stay set after the last test.
void TestCalendar::cleanupTestCase()
{
    Calendar::setCurrentDate(QDate());
}

// An element without attributes must give a usable calendar: every value compared here comes from
// a default, not from the document.
void TestCalendar::readsMissingAttributesAsDefaults()
{
    Calendar calendar;
    // A calendar without a project has nowhere to take its style from and warns about it.
    // ignoreMessage() also fails the test when the warning does not come, so it checks the message
    // as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("project\\(\\) is null")));
    QVERIFY(calendar.initFromData("<Calendar/>", Storable::SaveModeDocument));

    QCOMPARE(calendar.startMonth(), 1);
    QCOMPARE(calendar.startYear(), 2027);
    QCOMPARE(calendar.language(), LocalisationUtilities::lanLocale());
    // The locale's name may carry a territory, as in "de_DE", so only its first two letters are
    // compared.
    QVERIFY(QStringList({"en", "de", "fr"}).contains(calendar.language().name().left(2)));
    QCOMPARE(calendar.countFamilyMember(), 1);
    QCOMPARE(calendar.backgroundOpacity(), 1.0);
    QCOMPARE(calendar.marginLeft(), 0.0);
    QCOMPARE(calendar.marginRight(), 0.0);
    QCOMPARE(calendar.backgroundColor().rgba(), 0xffffffffu);
    // rgba() packs a colour as 0xAARRGGBB, so 0xff424242 checks full opacity together with the
    // grey 0x42 in all three channels.
    for (const QColor& grey : {calendar.headerColor(), calendar.weekdayColor(), calendar.saturdayColor(),
                               calendar.sundayColor(), calendar.holidayColor(), calendar.weekNumberColor(),
                               calendar.familyMemberColor()})
        QCOMPARE(grey.rgba(), 0xff424242u);
    QCOMPARE(calendar.gridColor().rgba(), 0xffebebebu);
    QCOMPARE(calendar.yearColor().rgba(), 0xff787878u);
    QCOMPARE(calendar.showWeekNumber(), 0);
    QCOMPARE(calendar.showHolidays(), 0);
    QVERIFY(calendar.holidayListKey().isEmpty());
    QVERIFY(calendar.holidaySetKey().isEmpty());
    QVERIFY(calendar.familyMembers().isEmpty());
    QVERIFY(!calendar.calendarStyle());
    QVERIFY(calendar.holidayDays().isEmpty());
    // 3 October 2026 is a holiday in the fixture's "de" list, so this shows that an empty key
    // selects no list at all.
    QVERIFY(!calendar.dayIsHoliday(QDate(2026, 10, 3)));

    // The family-member colour follows the weekday colour that was read, as a copy.
    Calendar tinted;
    // Each ignoreMessage() covers a single message, so the second calendar needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("project\\(\\) is null")));
    QVERIFY(tinted.initFromData("<Calendar weekdayColor=\"ff102030\"/>", Storable::SaveModeDocument));
    // The document names only weekdayColor, yet the family-member colour reads 0xff102030 instead
    // of the grey 0xff424242 seen above.
    QCOMPARE(tinted.familyMemberColor().rgba(), 0xff102030u);
}

// An attribute that is there but cannot be read gives zero, not the default: startMonth "x"
// becomes 0 where a missing one becomes 1. The year 99999999999 does not fit an int, whose largest
// value is 2147483647, and "1ffffffff" has nine hex digits where a 32-bit colour has room for
// eight.
void TestCalendar::readsMalformedAttributes()
{
    Calendar calendar;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("project\\(\\) is null")));
    QVERIFY(calendar.initFromData("<Calendar startMonth=\"x\" startYear=\"99999999999\" countFamilyMember=\"\" "
                                  "backgroundOpacity=\"half\" marginLeft=\"1e\" headerColor=\"zz\" "
                                  "gridColor=\"1ffffffff\" showHolidays=\"yes\"/>",
                                  Storable::SaveModeDocument));
    QCOMPARE(calendar.startMonth(), 0);
    QCOMPARE(calendar.startYear(), 0);
    QCOMPARE(calendar.countFamilyMember(), 0);
    QCOMPARE(calendar.backgroundOpacity(), 0.0);
    QCOMPARE(calendar.marginLeft(), 0.0);
    // Zero is fully transparent black, clearly different from the opaque grey that a missing
    // header colour gives.
    QCOMPARE(calendar.headerColor().rgba(), 0u);
    QCOMPARE(calendar.gridColor().rgba(), 0u);
    QCOMPARE(calendar.showHolidays(), 0);
    // Present but broken is not missing: only missing colours read as their default.
    QCOMPARE(calendar.yearColor().rgba(), 0xff787878u);
    // Month 0 of year 0 is no date, so broken start values show up as an invalid QDate and not as
    // some plausible day.
    QVERIFY(!calendar.startDate().isValid());
}

// The rows agree on one rule: the first two letters decide, in either case. "IT" and "italian"
// both give "it", while "es_ES" is no calendar language and "e" is too short to match, so both
// fall back.
void TestCalendar::languages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected"); // empty: the user-interface language

    QTest::newRow("it_IT") << "it_IT" << "it";
    QTest::newRow("IT") << "IT" << "it";
    QTest::newRow("italian") << "italian" << "it";
    QTest::newRow("de_CH") << "de_CH" << "de";
    QTest::newRow("fr") << "fr" << "fr";
    QTest::newRow("es_ES") << "es_ES" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one letter") << "e" << "";
}

void TestCalendar::languages()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // QLocale("de") stands for German with its default territory, so the "de_CH" row also shows
    // that the territory of the code is dropped.
    const QLocale wanted = expected.isEmpty() ? LocalisationUtilities::lanLocale() : QLocale(expected);
    QCOMPARE(Calendar::defaultLanguage(code), wanted);

    const QList<CalendarLanguage> offered = Calendar::availibleLanguages();
    // This part does not depend on the row. The order of the codes is checked too, so a language
    // added to the list has to be entered here at its place.
    QCOMPARE(offered.size(), 4);
    QStringList codes;
    for (const CalendarLanguage& language : offered)
        codes << language.code;
    QCOMPARE(codes, QStringList({"en", "de", "fr", "it"}));
    QCOMPARE(offered.last().name, QStringLiteral("Italian"));
}

// Reads a stored document, checks each value, writes it again and compares the bytes. This ties
// down the file format itself: a renamed attribute, another order or another number format makes
// the test fail.
void TestCalendar::goldenDocument()
{
    CalendarProject made;
    Calendar* calendar = made.calendar();
    // Trimmed, as is the written text below, so that a line break at the end of the file does not
    // count as a difference.
    const QByteArray golden = fixture(QStringLiteral("calendar.xml")).trimmed();
    QVERIFY(calendar->initFromData(golden, Storable::SaveModeDocument));

    QCOMPARE(calendar->startMonth(), 11);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->countFamilyMember(), 3);
    QCOMPARE(calendar->language(), QLocale(QStringLiteral("fr")));
    QCOMPARE(calendar->backgroundOpacity(), 0.25);
    QCOMPARE(calendar->marginLeft(), 4.5);
    QCOMPARE(calendar->marginRight(), -1.0);
    QCOMPARE(calendar->showWeekNumber(), 1);
    QCOMPARE(calendar->showHolidays(), 1);
    // The alpha value 0x80 makes this background half transparent, so an alpha lost in reading
    // would be noticed.
    QCOMPARE(calendar->backgroundColor(), QColor::fromRgba(0x80102030));
    QCOMPARE(calendar->headerColor(), QColor::fromRgba(0xff010203));
    QCOMPARE(calendar->weekdayColor(), QColor::fromRgba(0xff040506));
    QCOMPARE(calendar->weekNumberColor(), QColor::fromRgba(0xff070809));
    QCOMPARE(calendar->saturdayColor(), QColor::fromRgba(0xff0a0b0c));
    QCOMPARE(calendar->sundayColor(), QColor::fromRgba(0xff0d0e0f));
    QCOMPARE(calendar->holidayColor(), QColor(Qt::red));
    QCOMPARE(calendar->gridColor(), QColor(Qt::green));
    QCOMPARE(calendar->yearColor(), QColor(Qt::blue));
    QCOMPARE(calendar->holidayListKey(), QStringLiteral("de;BY;"));
    QCOMPARE(calendar->holidaySetKey(), QStringLiteral("0123456789abcdef0123456789abcdef;"));
    QCOMPARE(calendar->familyMembers(), QStringLiteral("Anna;Ben;Cleo"));
    QCOMPARE(calendar->familyMemberColor(), QColor::fromRgba(0xff112233));
    // Reading took the holiday days of the key and kept the style of the project's attribute.
    QVERIFY(calendar->dayIsHoliday(QDate(2026, 10, 3)));
    // 6 January belongs to the region "BY" and 3 October to the country itself; both must be found
    // for the key "de;BY;".
    QVERIFY(calendar->dayIsHoliday(QDate(2027, 1, 6)));
    QVERIFY(calendar->calendarStyle());
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleBottomShort"));
    // Reading records nothing to undo.
    QCOMPARE(made.stack()->count(), 0);

    const QByteArray saved = calendarData(*calendar).trimmed();
    if (saved != golden) {
        const QString path = QDir::temp().filePath(QStringLiteral("calendar-actual.xml"));
        // The written document goes to a file, since a byte difference in a long line of XML is
        // easier to find with a diff tool than in a failure message.
        writeBytes(path, saved);
        QFAIL(qPrintable(QStringLiteral("the written calendar differs; it is in %1").arg(path)));
    }
    Calendar reread;
    // The second calendar has no project, hence the warning. That it still writes the same bytes
    // shows that the document does not depend on the project.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("project\\(\\) is null")));
    QVERIFY(reread.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(calendarData(reread).trimmed(), saved);
}

// Checks the calendar that the project makes for itself, before anything is set or read: its start
// values, its style, and how both colours and numbers look when saved.
void TestCalendar::newCalendarHasInitialValues()
{
    CalendarProject made;
    Calendar* calendar = made.calendar();
    QVERIFY(calendar);
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->startDate(), QDate(2027, 1, 1));
    QCOMPARE(calendar->gridColor().rgba(), 0xffebebebu);
    QCOMPARE(calendar->familyMemberColor(), calendar->weekdayColor());
    QVERIFY(calendar->calendarStyle());
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleBottomShort"));
    // The calendar is the style's parent observer; the copy in copyDirectly() is held to the same
    // rule.
    QCOMPARE(calendar->calendarStyle()->parentObserver(), calendar);
    QVERIFY(calendar->isActive());

    // The colours are written as ARGB digits without "#".
    const QByteArray data = calendarData(*calendar);
    // The saved bytes are passed as the failure message, so a mismatch shows what was written
    // instead.
    QVERIFY2(data.contains("gridColor=\"ffebebeb\""), data.constData());
    QVERIFY2(data.contains("backgroundColor=\"ffffffff\""), data.constData());
    QVERIFY2(data.contains("headerColor=\"ff424242\""), data.constData());
    QVERIFY2(data.contains("yearColor=\"ff787878\""), data.constData());
    QVERIFY2(data.contains("backgroundOpacity=\"1\""), data.constData());
}

// Each name is used twice: as the Qt property to set and as the key expected in the change report.
// The value must differ from a new calendar's, as 7 does from start month 1, or no undo entry
// would be made. The undo texts are compared letter by letter, uneven capitals included.
void TestCalendar::settersAreUndoable_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("undoText");

    const QColor colour(12, 34, 56);
    QTest::newRow("startMonth") << QByteArray("startMonth") << QVariant(7) << "Calendar start month changed";
    QTest::newRow("startYear") << QByteArray("startYear") << QVariant(2029) << "Calendar start year changed";
    QTest::newRow("countFamilyMember") << QByteArray("countFamilyMember") << QVariant(4)
                                       << "Calendar count family member changed";
    QTest::newRow("familyMembers") << QByteArray("familyMembers") << QVariant(QStringLiteral("A;B"))
                                   << "Family Members Changed";
    QTest::newRow("familyMemberColor") << QByteArray("familyMemberColor") << QVariant(colour)
                                       << "Family Member color changed";
    QTest::newRow("language") << QByteArray("language") << QVariant(QLocale(QStringLiteral("it")))
                              << "Calendar language changed";
    QTest::newRow("backgroundOpacity") << QByteArray("backgroundOpacity") << QVariant(0.5)
                                       << "Calendar background opacity changed";
    QTest::newRow("backgroundColor") << QByteArray("backgroundColor") << QVariant(colour)
                                     << "Calendar background color changed";
    QTest::newRow("headerColor") << QByteArray("headerColor") << QVariant(colour) << "Calendar header color changed";
    QTest::newRow("weekdayColor") << QByteArray("weekdayColor") << QVariant(colour)
                                  << "Calendar weekday color changed";
    QTest::newRow("saturdayColor") << QByteArray("saturdayColor") << QVariant(colour)
                                   << "Calendar saturday color changed";
    QTest::newRow("sundayColor") << QByteArray("sundayColor") << QVariant(colour) << "Calendar sunday color changed";
    QTest::newRow("holidayColor") << QByteArray("holidayColor") << QVariant(colour)
                                  << "Calendar holiday color changed";
    QTest::newRow("gridColor") << QByteArray("gridColor") << QVariant(colour) << "Calendar grid color changed";
    QTest::newRow("yearColor") << QByteArray("yearColor") << QVariant(colour) << "Calendar year color changed";
    QTest::newRow("weekNumberColor") << QByteArray("weekNumberColor") << QVariant(colour)
                                     << "Calendar weeknumber color changed";
    QTest::newRow("showWeekNumber") << QByteArray("showWeekNumber") << QVariant(1)
                                    << "Calendar show week number changed";
    QTest::newRow("holidayListKey") << QByteArray("holidayListKey") << QVariant(QStringLiteral("de;"))
                                    << "Holiday List Key Changed";
    QTest::newRow("showHolidays") << QByteArray("showHolidays") << QVariant(1) << "Calendar show Holidays changed";
    QTest::newRow("holidaySetKey") << QByteArray("holidaySetKey") << QVariant(QStringLiteral("abc;"))
                                   << "Holiday Set Key Changed";
    QTest::newRow("marginLeft") << QByteArray("marginLeft") << QVariant(2.5) << "Calendar margin left changed";
    QTest::newRow("marginRight") << QByteArray("marginRight") << QVariant(-2.0) << "Calendar margin right changed";
}

// One row traced: startMonth goes from 1 to 7 and leaves one entry on the stack; setting 7 again
// leaves it at one; undo gives 1 and redo gives 7.
void TestCalendar::settersAreUndoable()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(QString, undoText);

    CalendarProject made;
    Calendar* calendar = made.calendar();
    const QVariant before = calendar->property(name.constData());
    // A name that is no property yields an invalid QVariant, so a misspelt row stops here.
    QVERIFY(before.isValid());
    QSignalSpy reports(made.project.get(), &RootPropertyObserver::propertyDidChange);

    // setProperty() answers true only for a declared property that took the value; an undeclared
    // name would become a dynamic property and answer false.
    QVERIFY(calendar->setProperty(name.constData(), value));
    QCOMPARE(made.stack()->count(), 1);
    QCOMPARE(made.stack()->undoText(), undoText);
    QCOMPARE(calendar->property(name.constData()), value);
    QVERIFY(reportedKeys(reports).contains(QString::fromLatin1(name)));

    // The same value again changes nothing.
    QVERIFY(calendar->setProperty(name.constData(), value));
    QCOMPARE(made.stack()->count(), 1);

    made.stack()->undo();
    QCOMPARE(calendar->property(name.constData()), before);
    made.stack()->redo();
    QCOMPARE(calendar->property(name.constData()), value);
}

// The list is the five-year window plus the calendar's own year when that lies outside it. The
// year is put in front or at the end and no gap is filled: 2033 follows 2030 directly. Zero means
// no year, but a negative one is listed like any other.
void TestCalendar::startYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<int>>("expected");

    const QList<int> window{2026, 2027, 2028, 2029, 2030};
    QTest::newRow("none") << 0 << window;
    QTest::newRow("before") << 2023 << (QList<int>{2023} + window);
    QTest::newRow("after") << 2033 << (window + QList<int>{2033});
    QTest::newRow("inside") << 2028 << window;
    QTest::newRow("first") << 2026 << window;
    QTest::newRow("last") << 2030 << window;
    QTest::newRow("just after") << 2031 << (window + QList<int>{2031});
    QTest::newRow("negative") << -5 << (QList<int>{-5} + window);
}

void TestCalendar::startYears()
{
    QFETCH(int, year);
    QFETCH(QList<int>, expected);
    QCOMPARE(Calendar::startYearList(year), expected);
}

// Checks both edges of the window from each side: 2026 and 2030 are inside, 2025 and 2031 just
// outside.
void TestCalendar::activeStartYears()
{
    QCOMPARE(Calendar::defaultStartYear(), 2027);
    QCOMPARE(Calendar::firstActiveStartYear(), 2026);
    QCOMPARE(Calendar::lastActiveStartYear(), 2030);
    QVERIFY(!Calendar::startYearIsActive(2025));
    QVERIFY(Calendar::startYearIsActive(2026));
    QVERIFY(Calendar::startYearIsActive(2030));
    QVERIFY(!Calendar::startYearIsActive(2031));

    CalendarProject made;
    for (int year : {2025, 2026, 2030, 2031}) {
        // updateStartValues() accepts years outside the window too, otherwise 2025 and 2031 would
        // not reach the calendar and the comparison below would fail.
        made.calendar()->updateStartValues(year, 1, QLocale(QStringLiteral("de")));
        QCOMPARE(made.calendar()->hasInactiveStartYear(), !Calendar::startYearIsActive(year));
    }

    // The window moves with today.
    Calendar::setCurrentDate(QDate(2031, 1, 1));
    QCOMPARE(Calendar::startYearList(0).first(), 2031);
    // The calendar still holds 2031 from the last turn of the loop. It was inactive then and is
    // active now although nobody touched the calendar, so the answer is worked out from today's
    // date on each call.
    QVERIFY(!made.calendar()->hasInactiveStartYear());
    // Later tests expect the pinned date again, for instance a default start year of 2027.
    Calendar::setCurrentDate(QDate(2026, 6, 15));
}

// The start date is the first day of the start month. setStartMonth() does not filter its
// argument, so 13 and 0 lead to an invalid date; code that uses startDate() has to allow for that.
void TestCalendar::startDate()
{
    CalendarProject made;
    Calendar* calendar = made.calendar();
    calendar->updateStartValues(2026, 11, QLocale(QStringLiteral("en")));
    QCOMPARE(calendar->startDate(), QDate(2026, 11, 1));
    calendar->setStartMonth(13);
    QVERIFY(!calendar->startDate().isValid());
    calendar->setStartMonth(0);
    QVERIFY(!calendar->startDate().isValid());
}

// Each value is judged by itself: a refused month keeps the old one, while the year and the
// language from the same call are taken over. After the first bad call the calendar has month 5
// from before and the new year 2027.
void TestCalendar::updateStartValues()
{
    CalendarProject made;
    Calendar* calendar = made.calendar();
    calendar->updateStartValues(2026, 5, QLocale(QStringLiteral("fr")));

    QTest::ignoreMessage(QtWarningMsg, "Calendar::updateStartValues: ignoring invalid start month 13");
    calendar->updateStartValues(2027, 13, QLocale(QStringLiteral("de")));
    QCOMPARE(calendar->startMonth(), 5);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->language(), QLocale(QStringLiteral("de")));

    // A call with two bad values gives two warnings, one for each.
    QTest::ignoreMessage(QtWarningMsg, "Calendar::updateStartValues: ignoring invalid start month 0");
    QTest::ignoreMessage(QtWarningMsg, "Calendar::updateStartValues: ignoring invalid start year 0");
    calendar->updateStartValues(0, 0, QLocale(QStringLiteral("it")));
    QCOMPARE(calendar->startMonth(), 5);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->language(), QLocale(QStringLiteral("it")));
    // Direct assignment: nothing to undo.
    QCOMPARE(made.stack()->count(), 0);
}

// The project's attribute is the source and the calendar's style follows it. What counts is the
// class name: a new value with the same class leaves the style object in place, another class
// replaces it.
void TestCalendar::styleFollowsProjectAttribute()
{
    CalendarProject made;
    Calendar* calendar = made.calendar();
    // A QPointer turns null when its object is deleted, which lets the test see the end of the old
    // style without touching freed memory.
    QPointer<CalendarStyle> first = calendar->calendarStyle();
    QVERIFY(first);

    // QSignalSpy cannot be copied, so the list holds shared pointers to the spies.
    QList<std::shared_ptr<QSignalSpy>> grids;
    for (Sheet* sheet : made.sheets)
        grids << std::make_shared<QSignalSpy>(sheet, &Sheet::magneticGridDefinitionChanged);
    QSignalSpy reports(made.project.get(), &RootPropertyObserver::propertyDidChange);

    // The same class: the style object stays and nothing is reported.
    AttributeValue same(AttributeName::CalendarStyle);
    // This id is not in the product's XML; only the class name agrees with the current style.
    same.insert(AttributeValue::kIdKey, QStringLiteral("short-too"));
    same.insert(AttributeValue::kClassNameKey, QStringLiteral("CalendarStyleBottomShort"));
    made.project->setAttribute(AttributeName::CalendarStyle, same);
    // Makes sure the attribute really changed. Without this, the checks that nothing else happened
    // would also pass if setAttribute() had done nothing.
    QCOMPARE(made.project->attribute(AttributeName::CalendarStyle).text(AttributeValue::kIdKey),
             QStringLiteral("short-too"));
    QCOMPARE(calendar->calendarStyle(), first.data());
    QVERIFY(!reportedKeys(reports).contains(QStringLiteral("calendarStyle")));
    for (const auto& grid : grids)
        QCOMPARE(grid->count(), 0);

    // Another class: replaced, reported once, every grid rebuilt, the old style gone.
    reports.clear();
    made.project->setAttribute(AttributeName::CalendarStyle, styleValue(*made.product, QStringLiteral("big")));
    QVERIFY(calendar->calendarStyle());
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleBottomBig"));
    // No event loop runs in between, so the old style has to be deleted at once and not later.
    QVERIFY(!first);
    QCOMPARE(reportedKeys(reports).count(QStringLiteral("calendarStyle")), 1);
    for (const QList<QVariant>& report : reports) {
        if (QString::fromLatin1(report.at(1).value<PropertyKeyType>()) == QLatin1String("calendarStyle")) {
            // Argument 0 is the object that changed and argument 3 its new value, here the style
            // that has just been put in place.
            QCOMPARE(report.at(0).value<PropertyObserver*>(), calendar);
            QCOMPARE(report.at(3).value<QObject*>(), calendar->calendarStyle());
        }
    }
    for (const auto& grid : grids)
        QCOMPARE(grid->count(), 1);

    // Undo and redo of the attribute bring the classes back.
    made.stack()->undo();
    // Undo returns to the value "short-too", whose class is CalendarStyleBottomShort, so a new
    // style object of the first class is made.
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleBottomShort"));
    made.stack()->redo();
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleBottomBig"));

    // The style that draws no grid makes the calendar inactive.
    made.project->setAttribute(AttributeName::CalendarStyle, styleValue(*made.product, QStringLiteral("none")));
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleNone"));
    QVERIFY(!calendar->isActive());
    // Counted since the spies were made: one for "big", one each for undo and redo, and one for
    // "none" make 4. The "short-too" step added nothing.
    for (const auto& grid : grids)
        QCOMPARE(grid->count(), 4);
}

// The ids lead to the last three entries of kProductXml: ImageItem, no class name, and
// NoSuchClass.
void TestCalendar::styleNameThatIsNoCalendarStyle_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("an image box") << "image";
    QTest::newRow("no class name") << "nothing";
    QTest::newRow("unknown class") << "unknown";
}

// A value that names no calendar style must not cost the calendar the style it has: the old object
// stays, no grid is rebuilt, and a warning tells why.
void TestCalendar::styleNameThatIsNoCalendarStyle()
{
    QFETCH(QString, id);
    CalendarProject made;
    Calendar* calendar = made.calendar();
    QPointer<CalendarStyle> kept = calendar->calendarStyle();
    // One sheet is enough here, since the point is that no rebuild happens.
    QSignalSpy grid(made.sheets.first(), &Sheet::magneticGridDefinitionChanged);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no calendar style named")));
    made.project->setAttribute(AttributeName::CalendarStyle, styleValue(*made.product, id));
    QVERIFY(kept);
    QCOMPARE(calendar->calendarStyle(), kept.data());
    QCOMPARE(grid.count(), 0);
    // The object made for the name is not left over as a child of anything.
    QCOMPARE(calendar->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(),
             calendar->findChildren<CalendarStyle*>(QString(), Qt::FindDirectChildrenOnly).size());
}

// init() without a project leaves the style null, so callers of calendarStyle() must be ready for
// that; such a calendar counts as inactive but has its default start year.
void TestCalendar::styleWithoutProject()
{
    Calendar calendar;
    QTest::ignoreMessage(QtWarningMsg,
                         "Calendar::setCalendarStyleFromProjectCalendarStyleAttribute: project() is null, skipping");
    calendar.init();
    QVERIFY(!calendar.calendarStyle());
    QVERIFY(!calendar.isActive());
    QCOMPARE(calendar.startYear(), 2027);
}

// Copies with undo between two projects. The start values differ on both sides, 8 and 2029 in the
// source and 4 and 2028 in the target, so that copied, kept and reset values can be told apart.
void TestCalendar::copyWithUndoKeepsGridColour()
{
    CalendarProject source;
    CalendarProject target;
    Calendar* other = source.calendar();
    other->updateStartValues(2029, 8, QLocale(QStringLiteral("it")));
    other->setHeaderColor(QColor(Qt::red));
    other->setHolidayListKey(QStringLiteral("de;"));
    other->setGridColor(QColor(Qt::green));

    Calendar* calendar = target.calendar();
    calendar->updateStartValues(2028, 4, QLocale(QStringLiteral("fr")));
    // With false as the last argument the target keeps its own grid colour; copyDirectly() passes
    // true and expects the source's green.
    calendar->assignFromOtherWithRedo(other, false);

    // updateStartValues() records nothing, so both entries come from the copy, and a full return
    // takes two undo steps.
    QCOMPARE(target.stack()->count(), 2);
    QCOMPARE(calendar->headerColor(), QColor(Qt::red));
    QCOMPARE(calendar->holidayListKey(), QStringLiteral("de;"));
    // The holiday days are loaded along with the copied key, not only the key's text.
    QVERIFY(calendar->dayIsHoliday(QDate(2026, 10, 3)));
    QCOMPARE(calendar->gridColor().rgba(), 0xffebebebu);
    // Start values are reset, not copied.
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->startYear(), 2027);

    target.stack()->undo();
    target.stack()->undo();
    QCOMPARE(calendar->headerColor().rgba(), 0xff424242u);
    QVERIFY(calendar->holidayListKey().isEmpty());
    QVERIFY(!calendar->dayIsHoliday(QDate(2026, 10, 3)));
    // The reset of the start values is not undone: month 4 and year 2028, set before the copy, do
    // not come back.
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->startYear(), 2027);
}

// The direct copy leaves the undo stack empty and takes the style too, although this test sets the
// "big" attribute only on the source's project.
void TestCalendar::copyDirectly()
{
    CalendarProject source;
    CalendarProject target;
    source.project->setAttribute(AttributeName::CalendarStyle, styleValue(*source.product, QStringLiteral("big")));
    Calendar* other = source.calendar();
    other->setGridColor(QColor(Qt::green));
    other->setMarginLeft(3.0);
    other->setFamilyMembers(QStringLiteral("X;Y"));

    Calendar* calendar = target.calendar();
    calendar->assignFromOther(other, true);
    QCOMPARE(target.stack()->count(), 0);
    QCOMPARE(calendar->gridColor(), QColor(Qt::green));
    QCOMPARE(calendar->marginLeft(), 3.0);
    QCOMPARE(calendar->familyMembers(), QStringLiteral("X;Y"));
    QCOMPARE(calendar->calendarStyle()->className(), QStringLiteral("CalendarStyleBottomBig"));
    // The style stays the calendar's own child.
    QCOMPARE(calendar->calendarStyle()->parentObserver(), calendar);
}

// A key is a path from a country down to a region, parted by semicolons; the last one may be left
// out. The days of the region come after those of the country, so "de;BY;" gives the three country
// entries and then 6 January.
void TestCalendar::holidayDaysOfKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<QDate>>("days");

    const QDate unity(2026, 10, 3);
    const QDate christmas(2026, 12, 25);
    const QDate epiphany(2027, 1, 6);
    // The null QDate is an entry of the list whose date is not valid. It keeps its place, so code
    // that goes through the days must expect one.
    QTest::newRow("country") << "de;" << QList<QDate>{unity, christmas, QDate()};
    QTest::newRow("country without separator") << "de" << QList<QDate>{unity, christmas, QDate()};
    QTest::newRow("region") << "de;BY;" << QList<QDate>{unity, christmas, QDate(), epiphany};
    QTest::newRow("unknown region") << "de;XX;" << QList<QDate>{unity, christmas, QDate()};
    // "HB" has no days of its own, and the walk stops there with the country's days as the result,
    // whatever comes after it.
    QTest::newRow("region without days ends the walk") << "de;HB;XX;" << QList<QDate>{unity, christmas, QDate()};
    QTest::newRow("empty") << "" << QList<QDate>{};
    QTest::newRow("unknown") << "xx;" << QList<QDate>{};
    QTest::newRow("letter case counts") << "DE;" << QList<QDate>{};
    QTest::newRow("list without days is dropped") << "fr;ALS;" << QList<QDate>{};
    // The part before the first semicolon is empty and matches no country, so the "de" after it is
    // not looked at.
    QTest::newRow("leading separator") << ";de;" << QList<QDate>{};
}

void TestCalendar::holidayDaysOfKey()
{
    QFETCH(QString, key);
    QFETCH(QList<QDate>, days);
    QList<QDate> found;
    for (const HolidayDayDefinition& day : HolidayListLoader::instance()->dateListForKey(key))
        found << day.date();
    // The lists are compared in order, and two null dates count as equal.
    QCOMPARE(found, days);
}

// The set of days must move with the key. The stack goes from no key to "de;" and on to "de;BY;",
// so two undo steps pass through the country's days back to none, and one redo brings the
// country's back.
void TestCalendar::holidayDaysFollowKeyAndUndo()
{
    CalendarProject made;
    Calendar* calendar = made.calendar();
    QVERIFY(!calendar->dayIsHoliday(QDate(2026, 10, 3)));

    calendar->setHolidayListKey(QStringLiteral("de;"));
    QVERIFY(calendar->dayIsHoliday(QDate(2026, 10, 3)));
    QVERIFY(!calendar->dayIsHoliday(QDate(2027, 1, 6)));
    QCOMPARE(calendar->definitionForHoliday(QDate(2026, 10, 3)).translatedName(QLocale(QStringLiteral("en"))),
             QStringLiteral("German Unity Day"));
    // A day that does not exist never matches.
    QVERIFY(!calendar->dayIsHoliday(QDate()));

    calendar->setHolidayListKey(QStringLiteral("de;BY;"));
    QVERIFY(calendar->dayIsHoliday(QDate(2027, 1, 6)));
    made.stack()->undo();
    QVERIFY(!calendar->dayIsHoliday(QDate(2027, 1, 6)));
    QVERIFY(calendar->dayIsHoliday(QDate(2026, 10, 3)));
    made.stack()->undo();
    QVERIFY(!calendar->dayIsHoliday(QDate(2026, 10, 3)));
    made.stack()->redo();
    QVERIFY(calendar->dayIsHoliday(QDate(2026, 10, 3)));

    // The panel's reload leaves the key alone.
    calendar->setCurrentHolidayKey(QStringLiteral("de;BY;"));
    // The days are now those of "de;BY;" while the stored key still reads "de;", so after this
    // call the two may differ.
    QVERIFY(calendar->dayIsHoliday(QDate(2027, 1, 6)));
    QCOMPARE(calendar->holidayListKey(), QStringLiteral("de;"));
}

// With neither a download nor a local file the loader has to report an end all the same, or
// whoever waits for loadingFinished would wait for good. A loader of its own keeps the shared
// instance's lists out of the test.
void TestCalendar::holidayListWithoutLocalCopy()
{
    const QString path = ApplicationDefault::localHolidayList();
    // Kept in memory, because the file is removed next and has to be written back for the tests
    // that follow.
    const QByteArray kept = fileBytes(path);
    QVERIFY(QFile::remove(path));
    HolidayListLoader loader;
    QSignalSpy finished(&loader, &HolidayListLoader::loadingFinished);
    // Asking before the loading has ended is allowed and gives an empty answer.
    QVERIFY(!loader.hasValidData());
    QVERIFY(loader.dateListForKey(QStringLiteral("de;")).isEmpty());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!loader.hasValidData());
    // The loader must not leave an empty file behind after a failed load.
    QVERIFY(!QFile::exists(path));
    QVERIFY(writeBytes(path, kept));
}

// The log column is a piece of the warning each row must cause. "cut off" breaks off after a
// complete date, so it also shows that nothing is taken from a document that does not parse to its
// end.
void TestCalendar::malformedHolidayList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("log");

    QTest::newRow("cut off") << QByteArray("<holidays><result><de><dates><d><value>20261003</value>")
                             << "gives no holidays";
    // The length is given because the bytes contain zeros, and a QByteArray made from the bare
    // literal would end at the first of them.
    QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "gives no holidays";
    QTest::newRow("no result") << QByteArray("<holidays><de><dates><d><value>20261003</value></d></dates></de></holidays>")
                               << "result";
    // This one is well-formed and has the result element; it fails only because its single country
    // has no dates.
    QTest::newRow("no days") << QByteArray("<holidays><result><de><name><en>Germany</en></name></de></result></holidays>")
                             << "no list with days";
    QTest::newRow("empty") << QByteArray() << "gives no holidays";
}

void TestCalendar::malformedHolidayList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, log);
    const QString path = ApplicationDefault::localHolidayList();
    const QByteArray kept = fileBytes(path);
    QVERIFY(writeBytes(path, bytes));

    // Registered before the loader exists, so a warning from its constructor would be caught too.
    // escape() makes the row's text match as plain text, and it may stand anywhere in the message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
    HolidayListLoader loader;
    QSignalSpy finished(&loader, &HolidayListLoader::loadingFinished);
    QVERIFY(finished.wait(10000));
    QVERIFY(!loader.hasValidData());
    QVERIFY(loader.dateListForKey(QStringLiteral("de;")).isEmpty());
    // The local copy is read, never changed.
    QCOMPARE(fileBytes(path), bytes);
    // Puts the good list back for the next row and the next test.
    QVERIFY(writeBytes(path, kept));
}

void TestCalendar::holidayDayNames()
{
    const QList<HolidayDayDefinition> days = HolidayListLoader::instance()->dateListForKey(QStringLiteral("de;BY;"));
    // The four are the country's two dated days, its entry without a valid date, and the region's
    // 6 January at index 3.
    QCOMPARE(days.size(), 4);
    const HolidayDayDefinition& unity = days.first();
    // Only the language part of the locale counts: "de_CH" finds the German name. There is no
    // French one, so "fr_CH" gets the English name.
    QCOMPARE(unity.translatedName(QLocale(QStringLiteral("de_CH"))), QStringLiteral("Tag der Deutschen Einheit"));
    QCOMPARE(unity.translatedName(QLocale(QStringLiteral("fr_CH"))), QStringLiteral("German Unity Day"));
    // English is the last resort; where that is missing too, the name is empty, so a caller that
    // shows names needs to handle an empty string.
    QVERIFY(days.at(3).translatedName(QLocale(QStringLiteral("en"))).isEmpty());
    QVERIFY(HolidayDayDefinition(QDate(2026, 10, 3)).translatedName(QLocale(QStringLiteral("en"))).isEmpty());
    // Days compare by date only.
    QVERIFY(unity == HolidayDayDefinition(QDate(2026, 10, 3)));

    const QList<HolidayDefinition> lists = HolidayListLoader::instance()->holidayDefinitions();
    // The "fr" list has no days and was dropped on loading, which leaves "de" alone.
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().key(), QStringLiteral("de"));
    QCOMPARE(lists.first().childs().size(), 2);
    // A region without a name for the interface language answers its key.
    QCOMPARE(lists.first().childs().at(1).childs().first().translatedName(), QStringLiteral("XX"));
}

// Provides the application object whose event loop the wait() calls need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
