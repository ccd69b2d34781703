// The calendar panel and its parts: the holiday-list chooser over a tree of lists, the palette's
// fixed colour schemes with their round swatches, and the panel's writes to the calendar.

#include "designpanels/DesignPanelsSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "online/HolidayDefinition.h"
#include "widgets/panels/CalendarColorPreset.h"
#include "widgets/panels/CalendarColorPresetWidget.h"
#include "widgets/panels/CalendarHolidaySetSettingsWidget.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/panels/CalendarSetWidget.h"
#include "widgets/panels/HolidayComboBox.h"
#include "widgets/panels/HolidayListChooser.h"
#include "online/HolidayListLoader.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/SliderValueWidget.h"

#include <QApplication>
#include <QDomDocument>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Lists read from the holiday document's form: a country with two regions, one of them with
// districts, and a country without regions.
QList<HolidayDefinition> holidayTree()
{
    // The element names DE, BW, OB and so on become the keys of the paths the tests compare. Depth
    // differs on purpose: DE has two levels below it by way of BY, one by way of BW, and FR has
    // none. OB and NB carry no name element.
    const QByteArray xml = "<lists>"
                           "<DE><name><en>Germany</en><de>Deutschland</de></name><regions>"
                           "<BW><name><en>Baden</en></name></BW>"
                           "<BY><name><en>Bavaria</en></name><regions><OB/><NB/></regions></BY>"
                           "</regions></DE>"
                           "<FR><name><en>France</en></name></FR>"
                           "</lists>";
    QDomDocument document;
    // This helper returns a list, so it cannot use QVERIFY, which leaves a function with a plain
    // return; qFatal stops the whole run instead.
    if (!document.setContent(xml))
        qFatal("test holiday lists unreadable");
    QList<HolidayDefinition> lists;
    // Walks sibling elements, so text or comments between them would be passed over, and the lists
    // keep the document's order: DE at index 0, FR at index 1.
    for (QDomElement list = document.documentElement().firstChildElement(); !list.isNull();
         list = list.nextSiblingElement())
        lists << HolidayDefinition(list);
    return lists;
}

QColor rgb(const char* name)
{
    return QColor(QString::fromLatin1(name));
}

// A calendar project in a workspace with the calendar panel bound to it, nothing selected.
struct CalendarOn : DesignWorkspace {
    // The base class is constructed before this member, so the project exists by the time the
    // panel is bound to it in the constructor body.
    std::unique_ptr<CalendarPropertyWidget> panel = std::make_unique<CalendarPropertyWidget>();

    explicit CalendarOn(const QString& productId = QStringLiteral("calendar_a3"))
        : DesignWorkspace(productId)
    {
        // Checked before the panel is bound, because the tests use calendar() without testing it
        // for null.
        if (!project->calendar())
            qFatal("no calendar in %s", qPrintable(productId));
        panel->init(info());
        panel->resize(310, 900);
        panel->show();
        refresh();
    }
    // Destroys the panel while the base's project and undo stack are still there; the base goes
    // only after this body has run.
    ~CalendarOn() { panel.reset(); }

    Calendar* calendar() const { return project->calendar(); }
    // Makes the panel read the project again. Tests call it after changing the calendar inside
    // quietly(), whose writes are not expected among the undo steps.
    void refresh() { panel->rowToMask(info()); }
    template <typename Control>
    Control* control(PropertyKeyType key) const
    {
        // Gives null when the control kept under the key is not a Control, so asking for the wrong
        // type shows up as a null pointer and not as a bad cast.
        return qobject_cast<Control*>(panel->control(key));
    }
};

// Answers the next message box with OK and keeps its text.
void acceptNextMessage(QString* text)
{
    // A message box blocks its caller in an event loop of its own, so the answer has to be queued
    // before the box is opened. The zero timer fires inside that loop. If no box is up yet, the
    // function queues itself again, so the string must stay alive until a box has been answered.
    QTimer::singleShot(0, [text] {
        // Another kind of modal window makes the cast null and counts as no box yet, so the wait
        // goes on.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            acceptNextMessage(text);
            return;
        }
        *text = box->text();
        // The text is copied first, since accepting ends the box's loop and lets the blocked
        // caller go on and dispose of the box.
        box->accept();
    });
}

} // namespace

// QtTest runs the private slots in the order they are declared, initTestCase first. A slot with
// the suffix _data fills the table for the test of the same name, which then runs once for each
// row.
class TestCalendarPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chooserOnAnEmptyList();
    void chooserFollowsTheTree();
    void chooserSelectsAlongAPath_data();
    void chooserSelectsAlongAPath();
    void presetsHoldTheirColours_data();
    void presetsHoldTheirColours();
    void presetMatchIgnoresTheWeekNumber();
    void swatchesPaintAndReport_data();
    void swatchesPaintAndReport();
    void presetsWriteOneStep();
    void equalColoursAreAdjusted();
    void showHolidaysWritesTheKeyFirst();
    void startYearOutsideTheWindow();
    void columnTitlesFollowTheCount();
    void opacityDragIsOneStep();
    void controlsFollowTheStyleAndTheLists();
    void newSetIsCheckedBeforeItIsSaved();
    void newHolidayTakesThePagesMonth();
    void setRowsSwitchAndGo();
};

void TestCalendarPanel::initTestCase()
{
    // The products must be loaded before a workspace can be made for one of them. If the check
    // below fails in initTestCase, QtTest runs none of the tests.
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("calendar_a3")));
}

void TestCalendarPanel::chooserOnAnEmptyList()
{
    HolidayListChooser chooser({});
    QSignalSpy changed(&chooser, &HolidayListChooser::selectionChanged);
    QCOMPARE(chooser.comboBox()->count(), 0);
    // With no entry there is no key, but the level still writes its separator, so the path is a
    // lone semicolon and not an empty string.
    QCOMPARE(chooser.currentSelection(), QStringLiteral(";"));
    chooser.setCurrentSelection(QStringLiteral("DE;BY;"));
    QCOMPARE(chooser.currentSelection(), QStringLiteral(";"));
    QCOMPARE(changed.count(), 0);
}

void TestCalendarPanel::chooserFollowsTheTree()
{
    HolidayListChooser chooser(holidayTree());
    chooser.show();
    QSignalSpy changed(&chooser, &HolidayListChooser::selectionChanged);
    // A new chooser stands on the first entry of every level.
    QCOMPARE(chooser.currentSelection(), QStringLiteral("DE;BW;"));
    // The regions stand in a nested chooser with a combo box of its own. A path is the key of each
    // level followed by a semicolon, so DE with its first region BW reads "DE;BW;".
    HolidayListChooser* regions = chooser.childChooser();
    QVERIFY(regions);
    QVERIFY(regions->isVisible());
    QCOMPARE(regions->comboBox()->count(), 2);

    // The user picks Bavaria: its districts appear below.
    regions->comboBox()->setCurrentIndex(1);
    // The change was made in the nested chooser, yet the top one reports it, and does so once
    // although a further level opened. That level starts on its first entry, which adds OB to the
    // path.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(chooser.currentSelection(), QStringLiteral("DE;BY;OB;"));
    QVERIFY(regions->childChooser() && regions->childChooser()->isVisible());

    // A country without regions hides them, but their choice still ends the path.
    chooser.comboBox()->setCurrentIndex(1);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!regions->isVisible());
    // The hidden choosers keep BY and OB from before; only the first part turns from DE to FR.
    // Code that reads a path must therefore expect parts that do not belong to the country.
    QCOMPARE(chooser.currentSelection(), QStringLiteral("FR;BY;OB;"));
}

void TestCalendarPanel::chooserSelectsAlongAPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Tells whether selecting the path has to move the top combo box away from DE, where a new
    // chooser starts.
    QTest::addColumn<bool>("topMoves");
    QTest::newRow("the selected path") << "DE;BW;" << "DE;BW;" << false;
    QTest::newRow("a region") << "DE;BY;NB;" << "DE;BY;NB;" << false;
    // The path ends at BY, which has districts, so the level below falls to its first entry, OB.
    QTest::newRow("without the last separator") << "DE;BY" << "DE;BY;OB;" << false;
    // FR has no regions, and the BW behind it is the untouched first entry of the hidden region
    // chooser.
    QTest::newRow("another country") << "FR;" << "FR;BW;" << true;
    // An unknown key ends the search at its level: BY would be a region of the selected DE, but it
    // is not reached, so BW stays.
    QTest::newRow("unknown country") << "XX;BY;" << "DE;BW;" << false;
    QTest::newRow("unknown region") << "DE;XX;" << "DE;BW;" << false;
    QTest::newRow("empty") << "" << "DE;BW;" << false;
}

void TestCalendarPanel::chooserSelectsAlongAPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(bool, topMoves);
    HolidayListChooser chooser(holidayTree());
    QSignalSpy changed(&chooser, &HolidayListChooser::selectionChanged);
    // In Qt 5 this signal also has an overload with a string, so the one with the index must be
    // named.
    QSignalSpy topIndex(chooser.comboBox(), qOverload<int>(&QComboBox::currentIndexChanged));
    chooser.setCurrentSelection(path);
    QCOMPARE(chooser.currentSelection(), expected);
    // Counts the moves of the top box, so a selection that went through another entry on its way
    // would fail even if it ended in the right place.
    QCOMPARE(topIndex.count(), topMoves ? 1 : 0);
    // Selecting by path from code stays silent; in the test of the tree, a changed index in a
    // combo box is what raises the signal.
    QCOMPARE(changed.count(), 0);
}

void TestCalendarPanel::presetsHoldTheirColours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<QColor>>("colours");
    // Background, header, weekday, week number, Saturday, holiday, year, grid, Sunday, family member.
    QTest::newRow("light") << 0
                           << QList<QColor>{rgb("#ffffff"), rgb("#424242"), rgb("#424242"), rgb("#424242"),
                                            rgb("#424242"), rgb("#424242"), rgb("#787878"), rgb("#ebebeb"),
                                            rgb("#424242"), rgb("#424242")};
    QTest::newRow("dark") << 1
                          << QList<QColor>{rgb("#000000"), rgb("#ffffff"), rgb("#ebebeb"), rgb("#ebebeb"),
                                           rgb("#ebebeb"), rgb("#ffffff"), rgb("#a8a8a8"), rgb("#212121"),
                                           rgb("#ffffff"), rgb("#ebebeb")};
}

void TestCalendarPanel::presetsHoldTheirColours()
{
    QFETCH(int, index);
    QFETCH(QList<QColor>, colours);
    QObject owner;
    // The presets are children of the owner and are deleted with it at the end of the test. The
    // list holds Light at 0 and Dark at 1; Custom has no preset object, since it stands for
    // colours of no scheme.
    const QList<CalendarColorPreset*> presets = CalendarColorPreset::createPresets(&owner);
    QCOMPARE(presets.size(), 2);
    const CalendarColorPreset* preset = presets.at(index);
    QCOMPARE(preset->colorPreset(), index == 0 ? CalendarColorPreset::Light : CalendarColorPreset::Dark);
    QCOMPARE(preset->parent(), &owner);
    // The getters must stand in the same order as the colours in the data rows, because the two
    // lists are compared position by position.
    const QList<QColor> held{preset->backgroundColor(), preset->headerColor(), preset->weekdayColor(),
                             preset->weekNumberColor(), preset->saturdayColor(), preset->holidayColor(),
                             preset->yearColor(), preset->gridColor(), preset->sundayColor(),
                             preset->familyMemberColor()};
    QCOMPARE(held, colours);

    // Applied to a calendar, the scheme is the calendar's; the other one is not.
    Calendar calendar;
    calendar.init();
    preset->applyTo(&calendar);
    QVERIFY(preset->isActive(&calendar));
    // With two presets, 1 - index is the other one: 0 gives 1 and 1 gives 0.
    QVERIFY(!presets.at(1 - index)->isActive(&calendar));
    // Compared by itself because isActive() does not look at the week number's colour, so a scheme
    // that failed to write it would still pass the two checks above.
    QCOMPARE(calendar.weekNumberColor(), preset->weekNumberColor());
}

void TestCalendarPanel::presetMatchIgnoresTheWeekNumber()
{
    QObject owner;
    const QList<CalendarColorPreset*> presets = CalendarColorPreset::createPresets(&owner);
    CalendarColorPreset* light = presets.at(0);
    Calendar calendar;
    calendar.init();
    light->applyTo(&calendar);
    calendar.setWeekNumberColor(Qt::red);
    QVERIFY(light->isActive(&calendar));
    // A changed Saturday colour is enough to end the match, while the red week number just before
    // was not.
    calendar.setSaturdayColor(Qt::red);
    QVERIFY(!light->isActive(&calendar));
    // Without a calendar the answer is false, not a crash.
    QVERIFY(!light->isActive(nullptr));
}

void TestCalendarPanel::swatchesPaintAndReport_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("light") << int(CalendarColorPreset::Light) << QColor(Qt::white);
    QTest::newRow("dark") << int(CalendarColorPreset::Dark) << QColor(Qt::black);
    QTest::newRow("custom") << int(CalendarColorPreset::Custom) << QColor(Qt::gray);
}

void TestCalendarPanel::swatchesPaintAndReport()
{
    QFETCH(int, preset);
    QFETCH(QColor, fill);
    QWidget holder;
    QPalette palette = holder.palette();
    // A blue that is none of the three fills, so a corner where the holder shows through cannot be
    // mistaken for the swatch's own colour.
    palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0xcc));
    holder.setPalette(palette);
    holder.setAutoFillBackground(true);
    holder.resize(60, 60);
    auto* swatch = new CalendarColorPresetWidget(CalendarColorPreset::Preset(preset), &holder);
    swatch->move(15, 15);
    holder.show();
    // The widget has to be on screen before its size and pixels are read.
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(swatch->size(), QSize(30, 30));
    QCOMPARE(swatch->colorPreset(), CalendarColorPreset::Preset(preset));

    // Taken while the swatch is inactive and kept for comparison with the picture that has the
    // ring.
    const QImage plain = swatch->grab().toImage();
    // Near the edge but inside the circle: the fill; the corner lies outside it.
    QCOMPARE(QColor::fromRgba(plain.pixel(15, 3)), fill);
    // The centre of the 30 by 30 widget is near (15, 15). The pixel (15, 3) lies about 12 from it
    // and inside the circle, while (0, 0) lies about 21 away, beyond a radius of 15.
    QVERIFY(QColor::fromRgba(plain.pixel(0, 0)) != fill);
    // An inactive swatch must not show the highlight colour at its edge, or the ring checked next
    // would prove nothing.
    const QColor edge = QColor::fromRgba(plain.pixel(15, 0));
    QVERIFY(edge != ApplicationDefault::highlightColor());

    swatch->setActive(true);
    const QImage ringed = swatch->grab().toImage();
    QCOMPARE(QColor::fromRgba(ringed.pixel(15, 1)), ApplicationDefault::highlightColor());
    // The ring belongs to the edge: the centre looks the same whether the swatch is active or not.
    QCOMPARE(ringed.pixel(15, 15), plain.pixel(15, 15));

    QSignalSpy clicked(swatch, &CalendarColorPresetWidget::clicked);
    QTest::mouseClick(swatch, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QCOMPARE(clicked.count(), 1);
}

void TestCalendarPanel::presetsWriteOneStep()
{
    CalendarOn space;
    QList<CalendarColorPresetWidget*> swatches = space.panel->presetWidgets();
    // One more than createPresets() returns: Light at 0, Dark at 1 and Custom at 2. The indices
    // below rely on this order.
    QCOMPARE(swatches.size(), 3);
    QObject owner;
    const QList<CalendarColorPreset*> presets = CalendarColorPreset::createPresets(&owner);

    QTest::mouseClick(swatches.at(1), Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QVERIFY(presets.at(1)->isActive(space.calendar()));
    QCOMPARE(space.calendar()->weekNumberColor(), presets.at(1)->weekNumberColor());
    // A scheme sets many colours, but a single undo has to take them all back, so exactly one step
    // may appear.
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Change Calendar Preset")});
    QVERIFY(swatches.at(1)->isActive() && !swatches.at(0)->isActive() && !swatches.at(2)->isActive());
    // isVisibleTo() asks whether the area would show if the panel did, so the result does not
    // depend on the panel's own window being visible.
    QVERIFY(!space.panel->colorArea()->isVisibleTo(space.panel.get()));

    // Custom writes nothing and opens the single colours.
    QTest::mouseClick(swatches.at(2), Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QCOMPARE(space.undo()->count(), 1);
    QVERIFY(space.panel->colorArea()->isVisibleTo(space.panel.get()));
    QVERIFY(swatches.at(2)->isActive());

    // Only the week number changed: the scheme still holds at the next refresh.
    auto* weekNumber = space.control<ColorPicker>(PropertyKeys::weekNumberColor);
    QVERIFY(weekNumber);
    weekNumber->setColor(Qt::red);
    // The test raises the signal itself in place of a user's pick in the colour menu; the panel's
    // slot then writes the colour to the calendar.
    Q_EMIT weekNumber->colorChanged(QColor(Qt::red));
    QCOMPARE(space.calendar()->weekNumberColor(), QColor(Qt::red));
    // The write alone does not move the choice off Custom, so the colours stay open while the user
    // is still working in them. The choice is worked out anew at the refresh below.
    QVERIFY(swatches.at(2)->isActive());
    space.refresh();
    QVERIFY(swatches.at(1)->isActive() && !swatches.at(2)->isActive());
    QVERIFY(!space.panel->colorArea()->isVisibleTo(space.panel.get()));

    // Undone to colours of no scheme: Custom, the colours open.
    space.undo()->undo();
    // The first undo took back the week number and this one takes back the preset. No refresh()
    // follows, so the panel has to notice the undo by itself.
    space.undo()->undo();
    QVERIFY(!presets.at(1)->isActive(space.calendar()));
    // The colours a new calendar starts with come from the product. If they happen to be the Light
    // scheme, Custom is not the expected choice and these checks do not apply.
    if (!presets.at(0)->isActive(space.calendar())) {
        QVERIFY(swatches.at(2)->isActive());
        QVERIFY(space.panel->colorArea()->isVisibleTo(space.panel.get()));
    }
}

void TestCalendarPanel::equalColoursAreAdjusted()
{
    // The catalogue here offers no monthly-planner style, where equal colours are accepted.
    CalendarOn space;
    // Starts from two different colours, so the clash arises from the pick made below.
    space.quietly([&] {
        space.calendar()->setHeaderColor(QColor(0x12, 0x34, 0x56));
        space.calendar()->setBackgroundColor(Qt::white);
    });
    space.refresh();
    QString text;
    // Has to come before the signal: the panel opens its message box inside the slot, and the emit
    // below does not return until the box is answered.
    acceptNextMessage(&text);
    auto* background = space.control<ColorPicker>(PropertyKeys::backgroundColor);
    background->setColor(QColor(0x12, 0x34, 0x56));
    Q_EMIT background->colorChanged(QColor(0x12, 0x34, 0x56));
    QCOMPARE(space.calendar()->backgroundColor(), QColor(0x12, 0x34, 0x56));
    QVERIFY(text.contains(QStringLiteral("Header")));
    // The picked background stays and the header gives way, to the inverse colour. Each channel is
    // 255 minus the old one: 0x12 becomes 0xED, 0x34 becomes 0xCB and 0x56 becomes 0xA9.
    QCOMPARE(space.calendar()->headerColor(), QColor(0xED, 0xCB, 0xA9));
    QCOMPARE(space.control<ColorPicker>(PropertyKeys::headerColor)->color(), QColor(0xED, 0xCB, 0xA9));
    // The background and the adjusted header form one step, so a single undo cannot leave the two
    // colours equal.
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Calendar Color Changed")});

    // A header colour different from the background is one ordinary step.
    auto* header = space.control<ColorPicker>(PropertyKeys::headerColor);
    header->setColor(Qt::darkRed);
    Q_EMIT header->colorChanged(QColor(Qt::darkRed));
    // Counting starts after the first step. No answer was queued this time, as different colours
    // are not expected to open a box.
    QCOMPARE(space.stepsSince(1), QStringList{QStringLiteral("Calendar header color changed")});
}

void TestCalendarPanel::showHolidaysWritesTheKeyFirst()
{
    CalendarOn space;
    space.quietly([&] {
        space.calendar()->setShowHolidays(0);
        space.calendar()->setHolidayListKey(QString());
    });
    space.refresh();
    auto* holidays = space.control<CheckBox>(PropertyKeys::showHolidays);
    QVERIFY(holidays && !holidays->isChecked());
    holidays->setChecked(true);
    QCOMPARE(space.calendar()->showHolidays(), 1);
    // Compared with whatever the chooser stands on, so the test needs no particular holiday list
    // to be loaded.
    QCOMPARE(space.calendar()->holidayListKey(), space.panel->holidayListChooser()->currentSelection());
    // The key comes first, so holidays are never switched on without a list, and one undo switches
    // them off while the key stays. The extra parentheses keep the macro from splitting the braces
    // at their comma.
    QCOMPARE(space.stepsSince(0), (QStringList{QStringLiteral("Holiday List Key Changed"),
                                               QStringLiteral("Calendar show Holidays changed")}));
    QVERIFY(!space.panel->holidayListChooser()->isVisibleTo(space.panel.get()));
}

void TestCalendarPanel::startYearOutsideTheWindow()
{
    CalendarOn space;
    const int current = Calendar::currentDate().year();
    // Two years back lies outside the years on offer, so the box has to add an entry to show the
    // stored value.
    space.quietly([&] { space.calendar()->setStartYear(current - 2); });
    space.refresh();
    ComboBox* years = space.panel->startYearComboBox();
    QCOMPARE(years->itemText(0), QString::number(current - 2));
    QCOMPARE(years->currentIndex(), 0);
    auto* model = qobject_cast<QStandardItemModel*>(years->model());
    // The added year can be seen but not picked again; the ordinary entries begin at index 1.
    QVERIFY(model && !model->item(0)->isEnabled() && model->item(1)->isEnabled());
    // The property holds the words "true" and "false" as text, not a bool, and is compared that
    // way.
    QCOMPARE(years->property("showsInactiveValue").toString(), QStringLiteral("true"));

    years->setCurrentIndex(1);
    QCOMPARE(space.calendar()->startYear(), current);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Calendar start year changed")});
    QCOMPARE(years->property("showsInactiveValue").toString(), QStringLiteral("false"));
    // The outdated entry is removed later, from the event loop, so the check repeats until it is
    // gone. The current year then moves from index 1 to 0 and five entries remain.
    QTRY_COMPARE(years->itemText(0), QString::number(current));
    QCOMPARE(years->count(), 5);
    QCOMPARE(years->currentText(), QString::number(current));
}

void TestCalendarPanel::columnTitlesFollowTheCount()
{
    CalendarOn space;
    space.quietly([&] {
        space.calendar()->setCountFamilyMember(3);
        // The titles are kept in one string, with a semicolon after each of them, the last
        // included.
        space.calendar()->setFamilyMembers(QStringLiteral("Ann;Ben;Cy;"));
    });
    space.refresh();
    QCOMPARE(space.panel->familyMemberEdits().size(), 3);
    auto* count = space.control<ComboBox>(PropertyKeys::countFamilyMember);
    count->setCurrentIndex(1);
    QCOMPARE(space.calendar()->countFamilyMember(), 2);
    // Fetched again because changing the count rebuilds the row of edits; pointers from before the
    // change must not be used.
    QList<QLineEdit*> edits = space.panel->familyMemberEdits();
    QCOMPARE(edits.size(), 2);
    QCOMPARE(edits.at(0)->text(), QStringLiteral("Ann"));
    QCOMPARE(edits.at(1)->text(), QStringLiteral("Ben"));
    // Lowering the count from 3 to 2 leaves the stored string alone, so Cy is still there if the
    // count goes up again.
    QCOMPARE(space.calendar()->familyMembers(), QStringLiteral("Ann;Ben;Cy;"));

    const int mark = space.undo()->count();
    edits.at(0)->setText(QStringLiteral("A"));
    edits.at(1)->setText(QStringLiteral("B"));
    Q_EMIT edits.at(1)->editingFinished();
    // Finishing one edit writes the titles of all edits on show, so the changed first title is
    // saved too. The string is built from two edits, and this is the point where Cy is lost.
    QCOMPARE(space.calendar()->familyMembers(), QStringLiteral("A;B;"));
    QCOMPARE(space.stepsSince(mark), QStringList{QStringLiteral("Family Members Changed")});
    Q_EMIT edits.at(0)->editingFinished();
    // The same titles again are no change, so leaving a field without typing adds no undo step.
    QCOMPARE(space.undo()->count(), mark + 1);

    // Rebuilt from an edit's own signal: the old rows go after it has returned.
    QObject::connect(edits.at(0), &QLineEdit::editingFinished, space.panel.get(),
                     &CalendarPropertyWidget::createFamilyMembersWidget);
    Q_EMIT edits.at(0)->editingFinished();
    QApplication::processEvents();
    // Two and not four: the rebuild replaces the old edits in the panel's list and does not add to
    // them.
    QCOMPARE(space.panel->familyMemberEdits().size(), 2);
}

void TestCalendarPanel::opacityDragIsOneStep()
{
    CalendarOn space;
    space.quietly([&] { space.calendar()->setBackgroundOpacity(1.0); });
    space.refresh();
    auto* slider = space.control<SliderValueWidget>(PropertyKeys::backgroundOpacity);
    QVERIFY(slider);
    // The calendar keeps opacity as a fraction and the slider shows percent, so 1.0 reads as 100
    // and the final 40 is stored as 0.4.
    QCOMPARE(slider->value(), 100.0);
    // The started and finished signals enclose the drag. The three values between them must merge
    // into one undo step.
    Q_EMIT slider->valueChangedStarted();
    for (double value : {80.0, 60.0, 40.0})
        slider->setValueWithSignal(value);
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(space.calendar()->backgroundOpacity(), 0.4);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Calendar background opacity changed")});
}

void TestCalendarPanel::controlsFollowTheStyleAndTheLists()
{
    CalendarOn space;
    QWidget* panel = space.panel.get();
    // Whether holiday lists are at hand depends on where the test runs. The holiday controls must
    // show exactly when they are, so both outcomes are checked against this flag.
    const bool lists = HolidayListLoader::instance()->hasValidData();
    QVERIFY(space.calendar()->isActive());
    QCOMPARE(space.control<QWidget>(PropertyKeys::showHolidays)->isVisibleTo(panel), lists);
    QCOMPARE(space.control<QWidget>(PropertyKeys::holidayColor)->isVisibleTo(panel), lists);
    QVERIFY(space.control<QWidget>(PropertyKeys::showWeekNumber)->isVisibleTo(panel));
    // Compares the exact class name, so a class derived from this style would not count as one.
    const bool family = qstrcmp(space.calendar()->calendarStyle()->metaObject()->className(),
                                "CalendarStyleFamilyPlanner") == 0;
    QCOMPARE(space.panel->countColumnsRow()->isVisibleTo(panel), family);
    QCOMPARE(space.panel->familyMemberColorRow()->isVisibleTo(panel), family);

    // A style of the product chosen in the combo box is the project's attribute.
    ComboBox* styles = space.panel->styleComboBox();
    if (styles->count() < 2)
        QSKIP("the product offers one style");
    const int other = styles->currentIndex() == 0 ? 1 : 0;
    styles->setCurrentIndex(other);
    QCOMPARE(space.undo()->count(), 1);
    // The refresh reads the style back from the project, so the box keeps the new index only if
    // the choice was really stored.
    space.refresh();
    QCOMPARE(styles->currentIndex(), other);

    // A style without a grid: only the style box, the grid colour and the palette stay (the
    // colours themselves stand in the palette's area, open or not).
    for (int i = 0; i < styles->count() && space.calendar()->isActive(); ++i)
        styles->setCurrentIndex(i);
    // The loop before this ends at the first style that makes the calendar inactive. If it is
    // still active here, every style has been tried.
    if (space.calendar()->isActive())
        QSKIP("the product offers no style without a grid");
    space.refresh();
    QVERIFY(styles->isVisibleTo(panel));
    // isHidden() looks at the control's own state. The area around it may be closed, and
    // isVisibleTo() would then say no even though the control itself was kept.
    QVERIFY(!space.control<QWidget>(PropertyKeys::gridColor)->isHidden());
    // The key is also passed as the failure message, so a failing check names the control that was
    // still shown.
    for (PropertyKeyType hidden : {PropertyKeys::startMonth, PropertyKeys::language, PropertyKeys::backgroundOpacity,
                                   PropertyKeys::showWeekNumber, PropertyKeys::headerColor})
        QVERIFY2(space.control<QWidget>(hidden)->isHidden(), hidden);
    QVERIFY(!space.panel->holidaySetArea()->isVisibleTo(panel));
    QVERIFY(!space.panel->addSetButton()->isVisibleTo(panel));
    QVERIFY(space.panel->presetWidgets().constFirst()->isVisibleTo(panel));
}

namespace {

// While it lives, answers every message box with its default button and notes the texts.
class DefaultAnswers : public QObject
{
public:
    DefaultAnswers()
    {
        // A timer is used because a modal window holds up the test function, while timers still
        // fire in the window's own loop.
        connect(&mTimer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // A box can still be the active one at the next tick; without this check it would
                // be clicked and noted twice. The QPointer becomes null when the box is deleted,
                // so a later box at the same address is not taken for the old one.
                if (box == mLast)
                    return;
                mLast = box;
                texts << box->text();
                // Falls back to the first button when no default is set. For a box without buttons
                // value(0) is null, and nothing is clicked.
                if (QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                    button->click();
            } else if (modal && closeDialogs && modal->objectName() == QLatin1String("CalendarHolidaySetSettingsWidget")) {
                // The set dialog is known by its object name and closed only on request, because
                // another test works in that dialog while answers are being given.
                modal->close();
            }
        });
        mTimer.start(5);
    }
    // Texts pile up over the object's life in the order the boxes appeared, so tests skip the ones
    // already checked with mid().
    QStringList texts;
    bool closeDialogs = false;

private:
    QTimer mTimer;
    QPointer<QMessageBox> mLast;
};

// Makes a set with one holiday and enters it in the user's settings. The caller gets a pointer to
// the set it can look up there; forgetSavedSets() is what deletes it.
CalendarHolidaySet* savedSet(const QString& name)
{
    auto* set = new CalendarHolidaySet();
    set->init();
    set->setName(name);
    auto* holiday = new CalendarHoliday();
    holiday->setDate(QDate(2026, 5, 4));
    set->addCalendarHoliday(holiday);
    UserDefault::instance()->_addSavedCalendarSet(set);
    return set;
}

// The sets saved here are the test's: taken out of the settings and deleted.
void forgetSavedSets()
{
    for (CalendarHolidaySet* set : UserDefault::instance()->_savedCalendarSets()) {
        // Taken out before it is deleted, so the settings do not keep a pointer to a dead set.
        UserDefault::instance()->_removeSavedCalendarSet(set);
        delete set;
    }
}

} // namespace

void TestCalendarPanel::newSetIsCheckedBeforeItIsSaved()
{
    // Sets left in the settings by an earlier run would otherwise be counted with the test's own.
    forgetSavedSets();
    CalendarOn space;
    DefaultAnswers answers;
    // Given no set, the dialog still has one of its own, which holidaySet() hands out below.
    CalendarHolidaySetSettingsWidget dialog(nullptr, nullptr, nullptr);
    QSignalSpy closed(&dialog, &CalendarHolidaySetSettingsWidget::closed);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(800, 600));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog.saveButton());

    dialog.saveButton()->click();
    // The question whether to save comes first and the name is checked after it, so one click
    // leads to two boxes and the dialog stays open.
    QCOMPARE(answers.texts, (QStringList{"Save Calendar Style", "No Name set"}));
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(dialog.nameEdit(), QStringLiteral("Family"));
    // Typing writes the name into the set at once, not at saving.
    QCOMPARE(dialog.holidaySet()->name(), QStringLiteral("Family"));
    dialog.saveButton()->click();
    QCOMPARE(answers.texts.mid(2), (QStringList{"Save Calendar Style", "No Entries"}));
    QVERIFY(dialog.isVisible() && !dialog.isSaved());

    // A holiday of the new set: the set's type, the calendar's start date.
    dialog.defaultTypeComboBox()->setCurrentIndex(CalendarHoliday::Birthday);
    dialog.addButton()->click();
    QCOMPARE(dialog.table()->rowCount(), 1);
    CalendarHoliday* holiday = dialog.holidaySet()->calendarHolidays().value(0);
    QVERIFY(holiday);
    QCOMPARE(holiday->holidayType(), CalendarHoliday::Birthday);
    QCOMPARE(holiday->date(), space.calendar()->startDate());

    dialog.saveButton()->click();
    // With a name and an entry present, the question is the only box left.
    QCOMPARE(answers.texts.mid(4), QStringList{"Save Calendar Style"});
    QVERIFY(dialog.isSaved());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(closed.count(), 1);
    // The lookup by hash returns the dialog's own object, not a copy of it.
    QCOMPARE(UserDefault::instance()->_savedCalendarSet(dialog.holidaySet()->hash()), dialog.holidaySet());
    forgetSavedSets();
}

void TestCalendarPanel::newHolidayTakesThePagesMonth()
{
    CalendarOn space;
    space.quietly([&] {
        space.calendar()->setStartMonth(1);
    });
    CalendarPageSheet* may = nullptr;
    for (Sheet* sheet : space.project->sheets()) {
        auto* page = qobject_cast<CalendarPageSheet*>(sheet);
        // Sheets that are not calendar pages give a null page and are passed over.
        if (page && page->calendarSheetDate().month() == 5)
            may = page;
    }
    if (!may)
        QSKIP("no May page in this calendar");
    CalendarHolidaySetSettingsWidget dialog(nullptr, may, nullptr);
    dialog.addButton()->click();
    CalendarHoliday* holiday = dialog.holidaySet()->calendarHolidays().value(0);
    QVERIFY(holiday);
    // With a page given, a new holiday starts on that page's date; without one, the test before
    // this expects the calendar's start date.
    QCOMPARE(holiday->date(), may->calendarSheetDate());
    // Reads the date stored with the cell and not its text, so the local date format does not
    // matter.
    QCOMPARE(dialog.table()->item(0, CalendarHolidaySetSettingsWidget::Date)->data(Qt::UserRole).toDate(),
             holiday->dateForCalendar(space.calendar()));
}

void TestCalendarPanel::setRowsSwitchAndGo()
{
    forgetSavedSets();
    CalendarOn space;
    CalendarHolidaySet* set = savedSet(QStringLiteral("A&B"));
    space.refresh();
    QList<CalendarSetWidget*> rows = space.panel->holidaySetWidgets();
    QCOMPARE(rows.size(), 1);
    // A single ampersand in a check box's text marks a keyboard shortcut and is not drawn, so the
    // set's name has to be shown with the sign doubled.
    QCOMPARE(rows.at(0)->checkBox()->text(), QStringLiteral("A&&B"));
    QVERIFY(!rows.at(0)->checkBox()->isChecked());

    rows.at(0)->checkBox()->setChecked(true);
    QVERIFY(space.calendar()->holidaySetKey().contains(set->hash()));
    QCOMPARE(space.calendar()->activeHolidaySets(), QList<CalendarHolidaySet*>{set});
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Holiday Set Key Changed")});
    space.undo()->undo();
    // The existing row follows undo and redo without a refresh(), so the pointers in rows are
    // still good here.
    QVERIFY(!rows.at(0)->checkBox()->isChecked());
    space.undo()->redo();
    QVERIFY(rows.at(0)->checkBox()->isChecked());

    // Edited, then rebuilt through the fake key while the row's own slot runs.
    {
        DefaultAnswers answers;
        answers.closeDialogs = true;
        // Becomes null once the rebuild has deleted the row, which is how the test sees that the
        // old one is gone. From there on the rows are fetched anew from the panel.
        QPointer<CalendarSetWidget> old = rows.at(0);
        rows.at(0)->onModifySet();
        QApplication::processEvents();
        QTRY_VERIFY(!old);
        QCOMPARE(space.panel->holidaySetWidgets().size(), 1);
        // Closing the dialog without changes must not bring up a question.
        QVERIFY(answers.texts.isEmpty());
    }

    // Removed while switched on: the hash stays, the set no longer counts.
    const QString hash = set->hash();
    {
        DefaultAnswers answers;
        space.panel->holidaySetWidgets().at(0)->onRemoveSet();
        QCOMPARE(answers.texts, QStringList{"Remove Calendar Style"});
    }
    QVERIFY(!UserDefault::instance()->_savedCalendarSet(hash));
    // The calendar is not rewritten when a set is removed. Its key may name sets that no longer
    // exist, and activeHolidaySets() leaves those out.
    QVERIFY(space.calendar()->holidaySetKey().contains(hash));
    QVERIFY(space.calendar()->activeHolidaySets().isEmpty());
    QTRY_VERIFY(space.panel->holidaySetWidgets().isEmpty());
}

int main(int argc, char* argv[])
{
    // The application object has to exist before any widget is made. The names are set before the
    // tests run, so that code which finds its settings by them sees these values.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestCalendarPanel test;
    // The result is the number of failed tests, limited to what an exit code can hold, so zero
    // means success.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calendarpanel.moc"
