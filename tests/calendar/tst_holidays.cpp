/*
 * Tests personal calendar holidays from the single entry up to the calendar that shows them: date
 * mapping, XML, icons, then sets, keys and ownership. Tests that need a calendar build a
 * CalendarProject, and those that work with keys also register sets through savedSet(), because a
 * calendar finds its sets by hash among those held by UserDefault. UserDefault, the style loader,
 * the pixmap cache and the calendar's current date are shared by the whole process, so init() and
 * cleanup() bracket each test. Qt Test runs the slots in the order of their declaration, which
 * matters to the last one: no test before it may ask for HolidayListLoader::instance().
 */
#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "online/HolidayListLoader.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"

#include <QApplication>
#include <QDomDocument>
#include <QImage>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <memory>

namespace {

// The product must be the root element, since CalendarProject passes firstChildElement() of the
// parsed document to Product.
const QString kProductXml = QStringLiteral(
    "<product id=\"cal\" type=\"calendar\" productgroup=\"calendar\" sort=\"5\" marketingType=\"calendars\">"
    "<attributes><calendarStyle id=\"short\" className=\"CalendarStyleBottomShort\" default=\"1\"/></attributes>"
    "</product>");

// Member order matters: members are destroyed in reverse, so the project goes first while the
// product it was given as a raw pointer still exists. Pointers from calendar() and stack() should
// not be used after this object is gone.
struct CalendarProject {
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;

    CalendarProject()
    {
        QDomDocument document;
        if (!document.setContent(kProductXml))
            qFatal("product fixture does not parse");
        product = std::make_unique<Product>(document.firstChildElement(), QStringLiteral("cal"));
        project = std::make_unique<Project>();
        project->setProduct(product.get());
        project->init();
        // Empties the stack so that whatever the setup pushed is not counted or undone by a test.
        project->undoStack()->clear();
    }

    Calendar* calendar() const { return project->calendar(); }
    QUndoStack* stack() const { return project->undoStack(); }
};

// Returns a holiday without a parent. The caller either deletes it or adds it to a set, which then
// becomes its parent.
CalendarHoliday* holiday(const QDate& date, const QString& description = QString(),
                         CalendarHoliday::CalendarHolidayType type = CalendarHoliday::Birthday)
{
    auto* made = new CalendarHoliday();
    made->setDate(date);
    made->setHolidayDescription(description);
    made->setHolidayType(type);
    return made;
}

// Share of opaque pixels of an image and the colour of the first of them.
double coverage(const QImage& image, QRgb* colour)
{
    // Only an alpha of exactly 255 counts, so half-transparent edge pixels affect neither the
    // share nor the colour. Without any opaque pixel, colour keeps the value the caller gave it.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                if (opaque == 0 && colour)
                    *colour = pixel;
                ++opaque;
            }
        }
    }
    // The cast comes before the division, which would otherwise be done in integers: 1250 of 2500
    // pixels gives 0.5, not 0.
    return double(opaque) / (image.width() * image.height());
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name without that
// ending, which then runs once per row.
class TestHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dateInCalendar_data();
    void dateInCalendar();
    void elementRoundTrip_data();
    void elementRoundTrip();
    void typeIds();
    void outlines();
    void pixmapsPerApplicationStyle();

    void activeSetsFromKey();
    void switchingSets();
    void personalHolidayOfDate();
    void removedHolidayGoesToCaller();
    void setReaderSkipsUnknownElements();
    void holidayListMadeByAWorkerLivesOnTheMainThread();

private:
    CalendarHolidaySet* savedSet(const QString& hash);
    // Sets that cleanup() has to unregister and delete after the test.
    QList<CalendarHolidaySet*> mSaved;
};

// Creates a set and registers it under the given hash, so that a key containing that hash can be
// resolved. The set stays valid until cleanup(); tests must not delete it.
CalendarHolidaySet* TestHolidays::savedSet(const QString& hash)
{
    auto* set = new CalendarHolidaySet(this);
    set->setHash(hash);
    set->setName(hash);
    UserDefault::instance()->_addSavedCalendarSet(set);
    mSaved << set;
    return set;
}

void TestHolidays::init()
{
    // A fixed day keeps whatever a calendar derives from its current date the same on every run.
    Calendar::setCurrentDate(QDate(2026, 6, 15));
}

// Runs after failed tests too, because a failing QCOMPARE or QVERIFY merely returns from the test
// function.
void TestHolidays::cleanup()
{
    for (CalendarHolidaySet* set : std::as_const(mSaved)) {
        // Unregister before deleting, or UserDefault would be left with a dangling pointer.
        UserDefault::instance()->_removeSavedCalendarSet(set);
        delete set;
    }
    mSaved.clear();
    // pixmapsPerApplicationStyle() ends with style 3 selected; later tests start from the default
    // again.
    UserDefault::setApplicationStyle(ApplicationStyleLoader::instance()->defaultStyle());
    Calendar::setCurrentDate(QDate());
}

void TestHolidays::dateInCalendar_data()
{
    QTest::addColumn<int>("startYear");
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("expected");

    // A calendar starting in July 2026 runs to June 2027. March comes before the start month, so
    // the birthday falls in the following year, 2027; the birth year 1990 plays no part.
    QTest::newRow("before the start month") << 2026 << 7 << QDate(1990, 3, 15) << QDate(2027, 3, 15);
    // The start month itself still belongs to the start year: 7 is not before 7, so the year stays
    // 2026.
    QTest::newRow("in the start month") << 2026 << 7 << QDate(1990, 7, 15) << QDate(2026, 7, 15);
    QTest::newRow("last month") << 2026 << 7 << QDate(1990, 6, 30) << QDate(2027, 6, 30);
    // 2027 has no 29 February. The result is an invalid date, not a shift to 28 February or 1
    // March.
    QTest::newRow("29 February, common year") << 2027 << 1 << QDate(2000, 2, 29) << QDate();
    // With a March start, February falls in 2028, a leap year, so the day exists.
    QTest::newRow("29 February, into a leap year") << 2027 << 3 << QDate(2000, 2, 29) << QDate(2028, 2, 29);
    QTest::newRow("January start") << 2026 << 1 << QDate(1985, 12, 31) << QDate(2026, 12, 31);
    QTest::newRow("no date") << 2026 << 1 << QDate() << QDate();
}

void TestHolidays::dateInCalendar()
{
    QFETCH(int, startYear);
    QFETCH(int, startMonth);
    QFETCH(QDate, date);
    QFETCH(QDate, expected);

    CalendarProject made;
    made.calendar()->updateStartValues(startYear, startMonth, QLocale(QStringLiteral("en")));
    // This holiday is never added to a set, so the test has to free it.
    const std::unique_ptr<CalendarHoliday> entry(holiday(date));
    QCOMPARE(entry->dateForCalendar(made.calendar()), expected);
    QVERIFY(!entry->dateForCalendar(nullptr).isValid());
}

void TestHolidays::elementRoundTrip_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("type");

    QTest::newRow("full") << QByteArray("<CalendarHoliday date=\"20261003\" holidayDescription=\"Anna &amp; Ben\" "
                                        "holidayType=\"4\"/>")
                          << QDate(2026, 10, 3) << "Anna & Ben" << 4;
    // Missing attributes must replace the values a new object starts with: the date becomes null
    // instead of staying at today.
    QTest::newRow("no attributes") << QByteArray("<CalendarHoliday/>") << QDate() << "" << 0;
    // The reader expects dates as yyyyMMdd, so the dashes make this one null, and a type that is
    // not a number becomes 0.
    QTest::newRow("malformed") << QByteArray("<CalendarHoliday date=\"2026-10-03\" holidayType=\"x\"/>") << QDate()
                               << "" << 0;
    // 2027 is not a leap year, so the date is null, yet type 2 is kept: one bad attribute does not
    // spoil the others.
    QTest::newRow("no such day") << QByteArray("<CalendarHoliday date=\"20270229\" holidayType=\"2\"/>") << QDate()
                                 << "" << 2;
    // A number that matches no known kind is read as 0, while the valid date survives.
    QTest::newRow("unknown kind") << QByteArray("<CalendarHoliday date=\"20261003\" holidayType=\"9\"/>")
                                  << QDate(2026, 10, 3) << "" << 0;
}

void TestHolidays::elementRoundTrip()
{
    QFETCH(QByteArray, xml);
    QFETCH(QDate, date);
    QFETCH(QString, description);
    QFETCH(int, type);

    CalendarHoliday read;
    QVERIFY(read.initFromData(xml, Storable::SaveModeDocument));
    QCOMPARE(read.date(), date);
    QCOMPARE(read.holidayDescription(), description);
    QCOMPARE(int(read.holidayType()), type);

    QByteArray saved;
    read.saveToData(saved, Storable::SaveModeDocument);
    // The text itself is checked, because reading it back would also succeed with any other format
    // that writer and reader happened to share. A null date is written as an empty attribute, not
    // left out.
    QVERIFY2(saved.contains(date.isValid() ? "date=\"" + date.toString("yyyyMMdd").toLatin1() + "\"" : "date=\"\""),
             saved.constData());
    // A second object is used so that values left from the first read cannot hide something
    // missing in the saved data.
    CalendarHoliday again;
    QVERIFY(again.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(again.date(), date);
    QCOMPARE(again.holidayDescription(), description);
    QCOMPARE(int(again.holidayType()), type);
}

void TestHolidays::typeIds()
{
    QCOMPARE(CalendarHoliday::idForType(CalendarHoliday::NoIcon), QString());
    QCOMPARE(CalendarHoliday::idForType(CalendarHoliday::Event), QStringLiteral("Event"));
    QCOMPARE(CalendarHoliday::idForType(CalendarHoliday::Birthday), QStringLiteral("Birthday"));
    QCOMPARE(CalendarHoliday::idForType(CalendarHoliday::Dead), QStringLiteral("Dead"));
    QCOMPARE(CalendarHoliday::idForType(CalendarHoliday::Wedding), QStringLiteral("Wedding"));
    // A value outside the enum gives an empty id, just like NoIcon.
    QCOMPARE(CalendarHoliday::idForType(CalendarHoliday::CalendarHolidayType(7)), QString());

    // A new holiday is an event of today.
    CalendarHoliday fresh;
    QCOMPARE(fresh.date(), QDate::currentDate());
    QCOMPARE(fresh.holidayType(), CalendarHoliday::Event);
    QVERIFY(fresh.holidayDescription().isEmpty());
}

void TestHolidays::outlines()
{
    QVERIFY(CalendarHoliday::painterPathForType(CalendarHoliday::NoIcon).isEmpty());
    QVERIFY(CalendarHoliday::painterPathForType(CalendarHoliday::CalendarHolidayType(9)).isEmpty());
    for (auto type : {CalendarHoliday::Event, CalendarHoliday::Birthday, CalendarHoliday::Dead,
                      CalendarHoliday::Wedding}) {
        const QPainterPath path = CalendarHoliday::painterPathForType(type);
        QVERIFY2(!path.isEmpty(), qPrintable(CalendarHoliday::idForType(type)));
        const QRectF bounds = path.boundingRect();
        // Each outline starts at the origin, within a tolerance for floating-point rounding.
        QVERIFY(qAbs(bounds.left()) < 1e-9 && qAbs(bounds.top()) < 1e-9);
        QVERIFY(bounds.width() > 80.0 && bounds.width() <= 141.7);
        QVERIFY(bounds.height() > 100.0 && bounds.height() <= 141.7);
    }
    // The heart has a hole: its centre is outside the filled outline, its wall inside.
    const QPainterPath heart = CalendarHoliday::painterPathForType(CalendarHoliday::Wedding);
    QVERIFY(!heart.contains(QPointF(65.45, 50.0)));
    // The height works out as 116, on the same vertical line as the centre point and 66 units
    // further down.
    QVERIFY(heart.contains(QPointF(65.45, 128.0 - 8.0 - 4.0)));

    CalendarHoliday own;
    own.setHolidayType(CalendarHoliday::Dead);
    // The overload without an argument uses the object's own type.
    QCOMPARE(own.painterPathForType(), CalendarHoliday::painterPathForType(CalendarHoliday::Dead));
}

void TestHolidays::pixmapsPerApplicationStyle()
{
    QVERIFY(CalendarHoliday::pixmapForType(CalendarHoliday::NoIcon).isNull());

    const ApplicationStyleLoader* loader = ApplicationStyleLoader::instance();
    QCOMPARE(loader->defaultStyle(), 2);
    QVERIFY(loader->applicationStyle(2).isDefault);
    QVERIFY(!loader->applicationStyle(3).isDefault);
    // An unknown style id yields a style with id 0 instead of failing.
    QCOMPARE(loader->applicationStyle(99).id, 0);

    // An empty cache makes sure that the entries looked up at the end were put there by the calls
    // below.
    QPixmapCache::clear();
    UserDefault::setApplicationStyle(2);
    QCOMPARE(loader->currentApplicationStyle().name, QStringLiteral("dark"));
    // pixmapForType() takes the style from the current setting, so the style has to be selected
    // before each call.
    const QPixmap onDark = CalendarHoliday::pixmapForType(CalendarHoliday::Birthday);
    UserDefault::setApplicationStyle(3);
    const QPixmap onBright = CalendarHoliday::pixmapForType(CalendarHoliday::Birthday);
    QCOMPARE(onDark.size(), QSize(50, 50));
    QCOMPARE(onBright.size(), QSize(50, 50));

    QRgb darkColour = 0;
    QRgb brightColour = 0;
    QVERIFY(coverage(onDark.toImage(), &darkColour) > 0.3);
    QVERIFY(coverage(onBright.toImage(), &brightColour) > 0.3);
    // The icon contrasts with its background: white for the dark style, black for the bright one.
    QCOMPARE(darkColour, qRgb(255, 255, 255));
    QCOMPARE(brightColour, qRgb(0, 0, 0));
    // One cache entry per style.
    QPixmap cached;
    // The key is the style id, an underscore and the type id. Without the style id, the white icon
    // would be handed out again after a switch to the bright style.
    QVERIFY(QPixmapCache::find(QStringLiteral("2_Birthday"), &cached));
    QVERIFY(QPixmapCache::find(QStringLiteral("3_Birthday"), &cached));
    // NoIcon has an empty id, so this would be its key under style 3.
    QVERIFY(!QPixmapCache::find(QStringLiteral("3_"), &cached));
}

void TestHolidays::activeSetsFromKey()
{
    CalendarHolidaySet* b = savedSet(QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"));
    CalendarProject made;
    Calendar* calendar = made.calendar();
    // The key is a list of hashes, each ended by a semicolon. The first hash has no saved set and
    // the second entry is blank; both are skipped, which leaves b.
    calendar->setHolidaySetKey(QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;;bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb;"));
    QCOMPARE(calendar->activeHolidaySets(), QList<CalendarHolidaySet*>{b});
    calendar->setHolidaySetKey(QString());
    QVERIFY(calendar->activeHolidaySets().isEmpty());
}

void TestHolidays::switchingSets()
{
    const QString a = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    const QString b = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    const QString c = QStringLiteral("cccccccccccccccccccccccccccccccc");
    CalendarHolidaySet* setB = savedSet(b);
    CalendarHolidaySet* setC = savedSet(c);
    CalendarProject made;
    Calendar* calendar = made.calendar();
    // Starts from a key with an unknown hash and a blank entry, to show when these are dropped and
    // when they are kept.
    calendar->setHolidaySetKey(a + ";;" + b + ";");
    made.stack()->clear();

    // Activating c rebuilds the key from the sets that resolve, in their existing order, with c at
    // the end. The unknown hash and the blank entry disappear.
    calendar->updateActiveStateForHolidaySet(setC, true);
    QCOMPARE(calendar->holidaySetKey(), b + ";" + c + ";");
    // Two entries of 32 characters plus a semicolon each: 2 * 33 = 66.
    QCOMPARE(calendar->holidaySetKey().size(), 66);
    QCOMPARE(made.stack()->count(), 1);

    // Already active, already canonical: no undo step.
    calendar->updateActiveStateForHolidaySet(setB, true);
    QCOMPARE(calendar->holidaySetKey(), b + ";" + c + ";");
    QCOMPARE(made.stack()->count(), 1);

    calendar->updateActiveStateForHolidaySet(setB, false);
    QCOMPARE(calendar->holidaySetKey(), c + ";");
    made.stack()->undo();
    QCOMPARE(calendar->holidaySetKey(), b + ";" + c + ";");
    // The second undo restores the first key to the letter, including the unknown hash and the
    // blank entry, so the undo step must hold the old text and not a rebuilt key.
    made.stack()->undo();
    QCOMPARE(calendar->holidaySetKey(), a + ";;" + b + ";");
}

void TestHolidays::personalHolidayOfDate()
{
    CalendarHolidaySet* first = savedSet(QStringLiteral("11111111111111111111111111111111"));
    CalendarHolidaySet* second = savedSet(QStringLiteral("22222222222222222222222222222222"));
    // Anna and Ben share 4 March in different birth years, so only the order of their sets can
    // decide which one is found.
    CalendarHoliday* anna = holiday(QDate(1980, 3, 4), QStringLiteral("Anna"));
    CalendarHoliday* ben = holiday(QDate(1999, 3, 4), QStringLiteral("Ben"));
    CalendarHoliday* cleo = holiday(QDate(2001, 8, 9), QStringLiteral("Cleo"));
    second->addCalendarHoliday(ben);
    second->addCalendarHoliday(cleo);
    first->addCalendarHoliday(anna);

    CalendarProject made;
    Calendar* calendar = made.calendar();
    // The calendar covers July 2026 to June 2027, which puts 4 March in 2027 and 9 August in 2026.
    calendar->updateStartValues(2026, 7, QLocale(QStringLiteral("en")));
    // The key names the sets in the opposite order to their registration. Ben wins, so the order
    // in the key counts.
    calendar->setHolidaySetKey(second->hash() + ";" + first->hash() + ";");
    QCOMPARE(calendar->customerHolidayForDate(QDate(2027, 3, 4)), ben);
    QCOMPARE(calendar->customerHolidayForDate(QDate(2026, 8, 9)), cleo);
    // The year counts: the same day a year later is outside the calendar.
    QVERIFY(!calendar->customerHolidayForDate(QDate(2027, 8, 9)));
    QVERIFY(!calendar->customerHolidayForDate(QDate()));

    // With the key reversed, the same date gives Anna.
    calendar->setHolidaySetKey(first->hash() + ";" + second->hash() + ";");
    QCOMPARE(calendar->customerHolidayForDate(QDate(2027, 3, 4)), anna);
}

void TestHolidays::removedHolidayGoesToCaller()
{
    // A QPointer turns null when its object is deleted, so both can be tested after the set is
    // gone.
    QPointer<CalendarHoliday> kept;
    QPointer<CalendarHoliday> removed;
    {
        CalendarHolidaySet set;
        kept = holiday(QDate(2026, 1, 1));
        removed = holiday(QDate(2026, 2, 2));
        set.addCalendarHoliday(kept);
        set.addCalendarHoliday(removed);
        QCOMPARE(removed->parent(), &set);

        // Removing clears the parent as well; otherwise the set would still delete the holiday in
        // its destructor.
        QVERIFY(set.removeCalendarHoliday(removed));
        QVERIFY(!removed->parent());
        QCOMPARE(set.calendarHolidays(), CalendarHolidayList{kept.data()});
        // A holiday that is no longer in the set is reported with false.
        QVERIFY(!set.removeCalendarHoliday(removed));
    }
    // The set took its own holidays with it and left the removed one to the caller.
    QVERIFY(!kept);
    QVERIFY(removed);
    delete removed.data();
}

void TestHolidays::setReaderSkipsUnknownElements()
{
    CalendarHolidaySet set;
    // Two elements that are not holidays stand between the real ones. Reading must go on past them
    // and keep the holidays in document order.
    QVERIFY(set.initFromData("<CalendarHolidaySet name=\"Family\" hash=\"abc\" standardType=\"2\">"
                             "<CalendarHoliday date=\"20261003\" holidayDescription=\"One\" holidayType=\"1\"/>"
                             "<NoSuchThing/>"
                             "<ImageItem/>"
                             "<CalendarHoliday date=\"20261224\" holidayDescription=\"Two\" holidayType=\"3\"/>"
                             "</CalendarHolidaySet>",
                             Storable::SaveModeDocument));
    QCOMPARE(set.name(), QStringLiteral("Family"));
    // standardType uses the same numbers as holidayType: 2 is Birthday here, as 3 is Dead in the
    // second entry below.
    QCOMPARE(set.standardType(), CalendarHoliday::Birthday);
    QCOMPARE(set.calendarHolidays().size(), 2);
    QCOMPARE(set.calendarHolidays().at(0)->holidayDescription(), QStringLiteral("One"));
    QCOMPARE(set.calendarHolidays().at(1)->date(), QDate(2026, 12, 24));
    QCOMPARE(set.calendarHolidays().at(1)->holidayType(), CalendarHoliday::Dead);
}

void TestHolidays::holidayListMadeByAWorkerLivesOnTheMainThread()
{
    // Nothing in this program has asked for the list yet: a background job is the first.
    HolidayListLoader* made = nullptr;
    // The main thread blocks in wait() and runs no event loop meanwhile, so creating the loader
    // must not depend on the main thread handling an event; that would run into the timeout.
    QThread* worker = QThread::create([&made] { made = HolidayListLoader::instance(); });
    worker->start();
    QVERIFY(worker->wait(5000));
    // A QThread may only be destroyed once it has finished, hence the wait before it. The same
    // wait makes it valid to read made without a lock.
    delete worker;
    QVERIFY(made);
    QCOMPARE(made, HolidayListLoader::instance());
    // A QObject belongs to the thread that creates it. Left with the finished worker, the loader
    // would no longer receive queued signals or timer events.
    QCOMPARE(made->thread(), QCoreApplication::instance()->thread());
}

// Creates the application object before any test runs; QPixmap cannot be used without one.
QTEST_MAIN(TestHolidays)
#include "tst_holidays.moc"
