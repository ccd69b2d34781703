/*
 * Checks the collections UserDefault keeps in the application settings: calendar sets, text
 * styles, magnetic grid definitions and effect presets. Tests either plant raw values with store
 * and load them, or add entries and inspect what stored returns. The UserDefault instance lives
 * through the whole run, so init clears the keys and reloads the lists before each test. Text
 * styles and grids have a placeholder at index 0 that is not written out. Calendar sets are raw
 * pointers that the tests must delete.
 */
#include "app/UserDefault.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/persistence/Storable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDomDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// The keys must be the same strings UserDefault uses, because the tests read and write the raw
// values under them.
const QString kCalendarSets = QStringLiteral("savedCalendarSets");
const QString kInitialDone = QStringLiteral("initialCalendarSetsDone");
const QString kTextStyles = QStringLiteral("savedTextStyles");
const QString kGridDefinitions = QStringLiteral("savedMagneticGridDefinitions");
const QString kEffectPresets = QStringLiteral("userEffectPresets");

UserDefault* settings()
{
    return UserDefault::instance();
}

// An absent key gives an invalid QVariant, a stored empty value a valid one. toByteArray() is
// empty for both, so tests that care about the difference check isValid() as well.
QVariant stored(const QString& key)
{
    return QSettings().value(key);
}

// An invalid value removes the key, while an empty byte array is valid and is stored as such.
void store(const QString& key, const QVariant& value)
{
    QSettings s;
    if (value.isValid())
        s.setValue(key, value);
    else
        s.remove(key);
    s.sync();
}

// The stored form of the entries after a placeholder.
QByteArray streamed(const QList<QPair<QString, QByteArray>>& entries, int count = -1)
{
    // A 32-bit count comes first, then three fields per entry: a blank text, the name and the
    // data. Order and types must match what UserDefault writes, because textStylesAddReplaceRemove
    // compares the bytes. A count of -1 takes the real number; another value can promise more
    // entries than follow.
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << qint32(count < 0 ? entries.size() : count);
    for (const auto& entry : entries)
        stream << QString() << entry.first << entry.second;
    return data;
}

QStringList textStyleNames()
{
    // The placeholder is part of the result, so expected lists start with "No Style".
    QStringList names;
    for (const SavedTextStyle& style : settings()->_savedTextStyles())
        names << style.name;
    return names;
}

QStringList gridNames()
{
    QStringList names;
    for (const SavedMagneticGridDefinition& entry : settings()->_savedMagneticGridDefinitions())
        names << entry.name;
    return names;
}

// The numbers used, such as 0.125 and 2.5, are exact in binary, so definitions can be compared
// after a round trip without allowing for rounding.
MagneticGridDefinition grid(double top, int columns, const QColor& color = QColor(0x11, 0x22, 0x33))
{
    MagneticGridDefinition definition;
    definition.top = top;
    definition.left = 2.5;
    definition.right = 3.0;
    definition.bottom = 4.0;
    definition.gap = 0.125;
    definition.columns = columns;
    definition.rows = 2;
    definition.color = color;
    return definition;
}

// Sets font, block format, alignment, margins, background and colour, so that a property lost on
// the way to data and back can show up in a comparison.
std::unique_ptr<DefaultTextItemStyle> titleStyle()
{
    auto style = std::make_unique<DefaultTextItemStyle>();
    // This is a copy; the changes reach the style through setFormat below.
    QTextCharFormat format = style->format();
    format.setFontPointSize(20.5);
    format.setFontFamilies({QStringLiteral("Times")});
    format.setFontWeight(700);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    format.setForeground(QColor(0x33, 0x66, 0x99));
    style->setFormat(format);
    QTextBlockFormat block;
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    style->setBlockFormat(block);
    style->setAlignment(Qt::AlignHCenter);
    style->setVAlignment(Qt::AlignBottom);
    style->setHorizontalMargin(1.25);
    style->setVerticalMargin(0.5);
    style->setBackgroundImageId(QStringLiteral("paper.png"));
    style->setOriginalTextColor(QColor(0x33, 0x66, 0x99));
    return style;
}

// Builds the effects by class name in the order given. Without names the container has just its
// own name.
ImageEffectContainer preset(const QString& name, const QStringList& effects)
{
    ImageEffectContainer container(false, name);
    for (const QString& className : effects) {
        auto* effect = dynamic_cast<ImageEffect*>(Storable::construct(className));
        Q_ASSERT(effect);
        container.appendWithoutUndo(effect);
    }
    return container;
}

} // namespace

// Qt Test calls initTestCase once at the start, and init and cleanup around each test, for tests
// with a table around each row.
class TestCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // QSettings objects made without arguments take their location from these two names, so
        // they must be set before the first one is used.
        QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    }

    void init()
    {
        // The keys go first because the loads below read them; the other way round the previous
        // test's entries would come back. Effect presets need no load call, since
        // userEffectPresets reads the stored value when asked.
        for (const QString& key : {kCalendarSets, kInitialDone, kTextStyles, kGridDefinitions, kEffectPresets})
            store(key, QVariant());
        settings()->_loadSavedCalendarSets();
        settings()->_loadSavedTextStyles();
        settings()->_loadSavedMagneticGridDefinitions();
    }

    // The list does not own its sets: whatever a test left in it is deleted here.
    void cleanup()
    {
        // The pointers are copied, the reload makes the list let go of them, and then they are
        // deleted. Deleting first would leave UserDefault with dangling pointers.
        const QList<CalendarHolidaySet*> left = settings()->_savedCalendarSets();
        store(kCalendarSets, QVariant());
        settings()->_loadSavedCalendarSets();
        qDeleteAll(left);
    }

    // An invalid flag means an absent key. The two initial sets appear when both flag and sets are
    // missing. With the flag set, an empty list stays empty; with sets present, nothing is added
    // and the flag stays absent.
    void initialCalendarSets_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<QByteArray>("sets");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariant>("flagAfter");

        QTest::newRow("first start") << QVariant() << QByteArray() << QStringList({"Birthdays", "Events"})
                                     << QVariant(true);
        QTest::newRow("done before, all deleted") << QVariant(true) << QByteArray() << QStringList() << QVariant(true);
        QTest::newRow("sets present, flag missing")
            << QVariant() << QByteArray("<CalendarHolidaySetRoot><CalendarHolidaySet name=\"Family\" hash=\"h1\" "
                                        "standardType=\"4\"/></CalendarHolidaySetRoot>")
            << QStringList({"Family"}) << QVariant();
    }

    void initialCalendarSets()
    {
        QFETCH(QVariant, flag);
        QFETCH(QByteArray, sets);
        QFETCH(QStringList, names);
        QFETCH(QVariant, flagAfter);

        store(kInitialDone, flag);
        // An empty array in the table stands for a missing key, not for an empty value.
        store(kCalendarSets, sets.isEmpty() ? QVariant() : QVariant(sets));
        settings()->_loadSavedCalendarSets();
        UserDefault::addInitialCalendarSets();

        QStringList found;
        for (const CalendarHolidaySet* set : settings()->_savedCalendarSets())
            found << set->name();
        QCOMPARE(found, names);
        // Validity comes first, as toBool() is false for a missing flag too and would not show
        // whether it was written.
        QCOMPARE(stored(kInitialDone).isValid(), flagAfter.isValid());
        if (flagAfter.isValid())
            QCOMPARE(stored(kInitialDone).toBool(), flagAfter.toBool());
    }

    void initialCalendarSetsStoredForm()
    {
        UserDefault::addInitialCalendarSets();
        // Copied because the reload further down fills the list with new objects; the first two
        // are still needed for comparison.
        const QList<CalendarHolidaySet*> sets = settings()->_savedCalendarSets();
        QCOMPARE(sets.size(), 2);
        QCOMPARE(sets.at(0)->standardType(), CalendarHoliday::Birthday);
        QCOMPARE(sets.at(1)->standardType(), CalendarHoliday::Event);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(sets.at(0)->hash()).hasMatch());
        QVERIFY(sets.at(0)->hash() != sets.at(1)->hash());

        QDomDocument document;
        QVERIFY(document.setContent(stored(kCalendarSets).toByteArray()));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("CalendarHolidaySetRoot"));
        const QList<QDomElement> children = Storable::childElements(root);
        QCOMPARE(children.size(), 2);
        QCOMPARE(children.at(0).tagName(), QStringLiteral("CalendarHolidaySet"));
        QCOMPARE(children.at(0).attribute(QStringLiteral("name")), QStringLiteral("Birthdays"));
        // The type is stored as its enum number, so renumbering CalendarHoliday's types would
        // change the meaning of saved data.
        QCOMPARE(children.at(0).attribute(QStringLiteral("standardType")), QStringLiteral("2"));
        QCOMPARE(children.at(1).attribute(QStringLiteral("hash")), sets.at(1)->hash());

        // Read back as the next start does.
        settings()->_loadSavedCalendarSets();
        const QList<CalendarHolidaySet*> reloaded = settings()->_savedCalendarSets();
        QCOMPARE(reloaded.size(), 2);
        QCOMPARE(reloaded.at(1)->name(), QStringLiteral("Events"));
        QCOMPARE(reloaded.at(1)->hash(), sets.at(1)->hash());
        QCOMPARE(reloaded.at(0)->standardType(), CalendarHoliday::Birthday);

        // Deleting both later does not bring them back.
        for (CalendarHolidaySet* set : reloaded)
            settings()->_removeSavedCalendarSet(set);
        // The done flag is still set, so the emptied list is not filled again.
        UserDefault::addInitialCalendarSets();
        QVERIFY(settings()->_savedCalendarSets().isEmpty());
        QCOMPARE(stored(kCalendarSets).toByteArray(), QByteArray());
        // Two generations of objects have to go: those first created and those made by the reload.
        // The list is empty here, so cleanup will not delete them again.
        qDeleteAll(sets);
        qDeleteAll(reloaded);
    }

    // Adding returns an index: that of the new set, or of the saved set with the same hash. A null
    // set gives 0 and adds nothing, so 0 alone does not prove that a set was added.
    void calendarSetsByHash()
    {
        auto* family = new CalendarHolidaySet();
        family->setName(QStringLiteral("Family"));
        auto* friends = new CalendarHolidaySet();
        friends->setName(QStringLiteral("Friends"));
        QCOMPARE(settings()->_addSavedCalendarSet(nullptr), 0);
        QCOMPARE(settings()->_addSavedCalendarSet(family), 0);
        QCOMPARE(settings()->_addSavedCalendarSet(friends), 1);

        // Same name, other hash: a second set; same hash: the saved one, nothing added.
        auto* secondFamily = new CalendarHolidaySet();
        secondFamily->setName(QStringLiteral("Family"));
        QCOMPARE(settings()->_addSavedCalendarSet(secondFamily), 2);
        auto* edited = new CalendarHolidaySet();
        edited->setName(QStringLiteral("Renamed"));
        edited->setHash(friends->hash());
        // The list keeps friends and does not take edited, which therefore stays with the test and
        // is deleted at the end.
        QCOMPARE(settings()->_addSavedCalendarSet(edited), 1);
        QCOMPARE(settings()->_savedCalendarSets().size(), 3);

        QCOMPARE(settings()->_savedCalendarSet(friends->hash()), friends);
        QCOMPARE(settings()->_savedCalendarSet(QStringLiteral("unknown")), nullptr);
        QCOMPARE(settings()->_savedCalendarSetIndex(secondFamily->hash()), 2);
        // 0 is also the index of the first set. A miss shows in the pointer lookup, which returns
        // null.
        QCOMPARE(settings()->_savedCalendarSetIndex(QStringLiteral("unknown")), 0);

        settings()->_removeSavedCalendarSet(friends);
        QCOMPARE(settings()->_savedCalendarSets(), QList<CalendarHolidaySet*>({family, secondFamily}));
        QCOMPARE(friends->name(), QStringLiteral("Friends")); // removed, not deleted

        // Replaces family and secondFamily in the list by newly read objects. Without this step
        // the list would still hold them after the deletion below, and cleanup would delete them a
        // second time.
        settings()->_loadSavedCalendarSets();
        QCOMPARE(settings()->_savedCalendarSets().size(), 2);
        QCOMPARE(settings()->_savedCalendarSets().at(1)->hash(), secondFamily->hash());
        qDeleteAll(QList<CalendarHolidaySet*>({family, friends, secondFamily, edited}));
    }

    // Children of an unknown class, or of a class other than CalendarHolidaySet, are passed over
    // without losing the rest, and the root's name does not matter. Text that does not parse, here
    // an unclosed root, gives an empty list.
    void calendarSetsLoad_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("not XML") << QByteArray("<CalendarHolidaySetRoot>") << QStringList();
        QTest::newRow("other root name") << QByteArray("<Other><CalendarHolidaySet name=\"A\"/></Other>")
                                         << QStringList({"A"});
        QTest::newRow("unknown and foreign elements")
            << QByteArray("<CalendarHolidaySetRoot><NoSuchClass name=\"X\"/><CalendarHoliday/>"
                          "<CalendarHolidaySet name=\"B\" hash=\"h\"/></CalendarHolidaySetRoot>")
            << QStringList({"B"});
    }

    void calendarSetsLoad()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, names);

        store(kCalendarSets, data);
        settings()->_loadSavedCalendarSets();
        QStringList found;
        for (const CalendarHolidaySet* set : settings()->_savedCalendarSets())
            found << set->name();
        QCOMPARE(found, names);
    }

    void textStylePlaceholder()
    {
        QCOMPARE(textStyleNames(), QStringList({"No Style"}));
        QVERIFY(settings()->_savedTextStyles().at(0).data.isEmpty());
        // The placeholder is listed but cannot be fetched: asking for index 0 gives an entry
        // without a name.
        QVERIFY(settings()->_savedTextStyle(0).name.isEmpty());

        // The placeholder still rebuilds to a style.
        std::unique_ptr<DefaultTextItemStyle> rebuilt(settings()->_savedTextStyles().at(0).toTextStyle());
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->format().fontPointSize(), 12.0);
        QCOMPARE(rebuilt->format().fontFamilies().toStringList(), QStringList({"Arial"}));
        DefaultTextItemStyle defaults;
        QCOMPARE(settings()->_savedTextStyleIndex(&defaults), 0);
        QCOMPARE(settings()->_savedTextStyleIndex(nullptr), 0);

        settings()->_syncSavedTextStyles();
        QVERIFY(stored(kTextStyles).isValid());
        QCOMPARE(stored(kTextStyles).toByteArray(), QByteArray());
    }

    void textStylesAddReplaceRemove()
    {
        std::unique_ptr<DefaultTextItemStyle> title = titleStyle();
        DefaultTextItemStyle plain;
        // An empty name or a null style is refused with 0, the placeholder's index; entries that
        // were saved start at 1.
        QCOMPARE(settings()->_addSavedTextStyle(QString(), title.get()), 0);
        QCOMPARE(settings()->_addSavedTextStyle(QStringLiteral("Title"), nullptr), 0);
        QCOMPARE(textStyleNames(), QStringList({"No Style"}));

        QCOMPARE(settings()->_addSavedTextStyle(QStringLiteral("Title"), title.get()), 1);
        const QByteArray titleData = SavedTextStyle::styleToData(title.get());
        // The count in these bytes is 1, as the placeholder is left out.
        QCOMPARE(stored(kTextStyles).toByteArray(), streamed({{QStringLiteral("Title"), titleData}}));
        QCOMPARE(settings()->_savedTextStyleIndex(title.get()), 1);
        QCOMPARE(settings()->_savedTextStyle(1).name, QStringLiteral("Title"));

        QCOMPARE(settings()->_addSavedTextStyle(QStringLiteral("Body"), &plain), 2);
        // Saving under an existing name replaces that entry in place.
        QCOMPARE(settings()->_addSavedTextStyle(QStringLiteral("Title"), &plain), 1);
        QCOMPARE(textStyleNames(), QStringList({"No Style", "Title", "Body"}));
        // Both entries hold the plain style after the replacement, so the title style is no longer
        // found and the answer falls back to 0.
        QCOMPARE(settings()->_savedTextStyleIndex(title.get()), 0);

        // 0 is the placeholder and 3 is one past the three entries, so neither call changes
        // anything.
        settings()->_removeSavedTextStyle(0);
        settings()->_removeSavedTextStyle(3);
        QCOMPARE(textStyleNames(), QStringList({"No Style", "Title", "Body"}));
        settings()->_removeSavedTextStyle(1);
        QCOMPARE(textStyleNames(), QStringList({"No Style", "Body"}));

        // Loading again shows that the removal reached the settings and not just the list in
        // memory.
        settings()->_loadSavedTextStyles();
        QCOMPARE(textStyleNames(), QStringList({"No Style", "Body"}));
        settings()->_removeSavedTextStyle(1);
        QCOMPARE(stored(kTextStyles).toByteArray(), QByteArray());
    }

    void textStyleRoundTrip()
    {
        std::unique_ptr<DefaultTextItemStyle> title = titleStyle();
        SavedTextStyle saved;
        saved.data = SavedTextStyle::styleToData(title.get());
        std::unique_ptr<DefaultTextItemStyle> rebuilt(saved.toTextStyle());
        QVERIFY(rebuilt);
        QVERIFY(*rebuilt == *title);
        QCOMPARE(rebuilt->format().fontPointSize(), 20.5);
        QCOMPARE(rebuilt->alignment(), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(rebuilt->backgroundImageId(), QStringLiteral("paper.png"));
        // Guards the comparison itself: an operator== that accepted anything would pass the check
        // above.
        QVERIFY(!(*rebuilt == DefaultTextItemStyle()));
        QVERIFY(SavedTextStyle::styleToData(nullptr).isEmpty());
    }

    void textStylesLoad_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("names");

        // One arbitrary byte. The entries are listed all the same, so loading does not depend on
        // the data making sense as a style.
        const QByteArray some("x");
        QTest::newRow("nothing stored") << QByteArray() << QStringList({"No Style"});
        QTest::newRow("two entries") << streamed({{"A", some}, {"B", some}}) << QStringList({"No Style", "A", "B"});
        QTest::newRow("count past the data") << streamed({{"A", some}}, 3) << QStringList({"No Style", "A"});
        // The data of B is a four-byte length and one byte, so cutting three bytes removes that
        // byte and part of the length. B is dropped, and A, which was read completely, stays.
        QTest::newRow("cut inside an entry") << streamed({{"A", some}, {"B", some}}).chopped(3)
                                             << QStringList({"No Style", "A"});
        // Two bytes are too few for the 32-bit count.
        QTest::newRow("not a stream") << QByteArray("ab") << QStringList({"No Style"});
    }

    void textStylesLoad()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, names);

        store(kTextStyles, data);
        settings()->_loadSavedTextStyles();
        QCOMPARE(textStyleNames(), names);
    }

    void gridPlaceholder()
    {
        QCOMPARE(gridNames(), QStringList({"No Definition"}));
        // The definition counts as empty although it has a colour, so the colour plays no part in
        // that question.
        QVERIFY(settings()->_savedMagneticGridDefinitions().at(0).definition.isEmpty());
        QCOMPARE(settings()->_savedMagneticGridDefinitions().at(0).definition.color, QColor(QStringLiteral("#919191")));
        const SavedMagneticGridDefinition none = settings()->_savedMagneticGridDefinition(0);
        QVERIFY(none.name.isEmpty());
        QVERIFY(none.data.isEmpty());
        QVERIFY(none.definition.isEmpty());
        // Loading writes back at once: only the placeholder gives an empty value.
        QVERIFY(stored(kGridDefinitions).isValid());
        QCOMPARE(stored(kGridDefinitions).toByteArray(), QByteArray());
    }

    void gridDefinitions()
    {
        const MagneticGridDefinition first = grid(1.5, 3);
        const MagneticGridDefinition second = grid(7.0, 4);
        // A name and a non-empty definition are both required. Otherwise 0 comes back, the
        // placeholder's index, and nothing is added.
        QCOMPARE(settings()->_addSavedMagneticGridDefinition(QString(), first), 0);
        QCOMPARE(settings()->_addSavedMagneticGridDefinition(QStringLiteral("Empty"), MagneticGridDefinition()), 0);
        QCOMPARE(gridNames(), QStringList({"No Definition"}));

        QCOMPARE(settings()->_addSavedMagneticGridDefinition(QStringLiteral("Three"), first), 1);
        QCOMPARE(settings()->_savedMagneticGridDefinitionIndex(first), 1);
        QCOMPARE(settings()->_savedMagneticGridDefinitionIndex(second), 0);
        QCOMPARE(settings()->_savedMagneticGridDefinitionIndex(MagneticGridDefinition()), 0);

        // The stored form of an entry: the attributes as a streamed map of texts.
        QVariantMap map;
        // The map sorts its keys, so the expected list is alphabetical. The colour is alpha, red,
        // green, blue in hex: 0x11, 0x22, 0x33 becomes ff112233. The gap is compared as a number,
        // which leaves its exact text open.
        QDataStream entryStream(settings()->_savedMagneticGridDefinition(1).data);
        entryStream >> map;
        QCOMPARE(map.keys(), QStringList({"bottom", "color", "columns", "gap", "left", "right", "rows", "top"}));
        QCOMPARE(map.value(QStringLiteral("color")).toString(), QStringLiteral("ff112233"));
        QCOMPARE(map.value(QStringLiteral("columns")).toString(), QStringLiteral("3"));
        QCOMPARE(map.value(QStringLiteral("gap")).toString().toDouble(), 0.125);

        // An equal definition under a new name is stored, but the next load keeps the first.
        QCOMPARE(settings()->_addSavedMagneticGridDefinition(QStringLiteral("Copy"), first), 2);
        QCOMPARE(settings()->_addSavedMagneticGridDefinition(QStringLiteral("Four"), second), 3);
        QCOMPARE(gridNames(), QStringList({"No Definition", "Three", "Copy", "Four"}));
        // Copy equals Three and is dropped, so Four moves from index 3 to 2. The shorter list is
        // also written back: the count read below is 2, while the list in memory has three names
        // with the placeholder.
        settings()->_loadSavedMagneticGridDefinitions();
        QCOMPARE(gridNames(), QStringList({"No Definition", "Three", "Four"}));
        QCOMPARE(settings()->_savedMagneticGridDefinition(2).definition, second);
        QDataStream rewritten(stored(kGridDefinitions).toByteArray());
        qint32 count = 0;
        rewritten >> count;
        QCOMPARE(count, 2);

        // Saving under an existing name replaces definition and data in place.
        QCOMPARE(settings()->_addSavedMagneticGridDefinition(QStringLiteral("Three"), grid(9.0, 5)), 1);
        QCOMPARE(settings()->_savedMagneticGridDefinition(1).definition.top, 9.0);
        settings()->_removeSavedMagneticGridDefinition(0);
        // With three names left, 3 is past the end and has no effect, like 0 before it.
        settings()->_removeSavedMagneticGridDefinition(3);
        settings()->_removeSavedMagneticGridDefinition(1);
        QCOMPARE(gridNames(), QStringList({"No Definition", "Four"}));
    }

    void gridDefinitionsLoad_data()
    {
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QColor>("color");

        // Attributes are stored as texts; the next two variants remove or change one of them. The
        // colour reads as alpha, red, green, blue, so ff00ff00 is opaque green.
        QVariantMap full{{"top", "1"}, {"left", "0"}, {"right", "0"}, {"bottom", "0"}, {"gap", "2"},
                         {"columns", "3"}, {"rows", "1"}, {"color", "ff00ff00"}};
        QTest::newRow("complete") << full << true << 3 << QColor(0, 255, 0);
        QVariantMap noColor = full;
        noColor.remove(QStringLiteral("color"));
        QTest::newRow("colour missing") << noColor << true << 3 << QColor(0x91, 0x91, 0x91);
        QVariantMap tooMany = full;
        // Too large for a 32-bit int, so columns becomes 0. The entry is kept, as top, gap and
        // rows still have values.
        tooMany.insert(QStringLiteral("columns"), QStringLiteral("99999999999"));
        QTest::newRow("columns out of range") << tooMany << true << 0 << QColor(0, 255, 0);
        // A colour alone leaves the definition empty. Columns and colour are not read by the test
        // for this row.
        QTest::newRow("empty definition dropped") << QVariantMap{{"color", "ff919191"}} << false << 0 << QColor();
    }

    void gridDefinitionsLoad()
    {
        QFETCH(QVariantMap, attributes);
        QFETCH(bool, kept);
        QFETCH(int, columns);
        QFETCH(QColor, color);

        QByteArray data;
        // Two layers of streaming: the map becomes the data of one entry, which streamed then
        // wraps with count and name. QDataStream writes into the array as it goes, so data is
        // complete while the stream still exists.
        QDataStream attributeStream(&data, QIODevice::WriteOnly);
        attributeStream << attributes;
        store(kGridDefinitions, streamed({{QStringLiteral("Saved"), data}}));
        settings()->_loadSavedMagneticGridDefinitions();
        // The placeholder counts, so one kept entry makes two.
        QCOMPARE(settings()->_savedMagneticGridDefinitions().size(), kept ? 2 : 1);
        if (kept) {
            const MagneticGridDefinition definition = settings()->_savedMagneticGridDefinition(1).definition;
            QCOMPARE(definition.columns, columns);
            QCOMPARE(definition.color, color);
            QCOMPARE(definition.top, 1.0);
            QCOMPARE(definition.gap, 2.0);
        } else {
            // The load removes the dropped entry from the settings too, leaving an empty value.
            QCOMPARE(stored(kGridDefinitions).toByteArray(), QByteArray());
        }
    }

    void effectPresets()
    {
        QVERIFY(UserDefault::userEffectPresets().isEmpty());

        UserDefault::addUserEffectPreset(preset(QStringLiteral("Warm"), {"SepiaEffect", "SharpenEffect"}));
        UserDefault::addUserEffectPreset(preset(QString(), {"GreyscaleEffect"}));
        ImageEffectContainerList presets = UserDefault::userEffectPresets();
        QCOMPARE(presets.size(), 2);
        QCOMPARE(presets.at(0).name(), QStringLiteral("Warm"));
        QCOMPARE(presets.at(0).effects().size(), 2);
        QCOMPARE(presets.at(0).effects().at(1)->className(), QStringLiteral("SharpenEffect"));
        QCOMPARE(presets.at(1).name(), QStringLiteral("User 1")); // unnamed

        // A newly built preset with the same name and effects is enough to find the stored one;
        // the caller need not hold the stored object.
        UserDefault::renameUserEffectPreset(preset(QStringLiteral("Warm"), {"SepiaEffect", "SharpenEffect"}),
                                            QStringLiteral("Cosy"));
        QCOMPARE(UserDefault::userEffectPresets().at(0).name(), QStringLiteral("Cosy"));
        // The raw bytes are kept so that a rename without a match can be shown to leave the stored
        // value as it was.
        const QByteArray beforeUnknownRename = stored(kEffectPresets).toByteArray();
        UserDefault::renameUserEffectPreset(preset(QStringLiteral("Nope"), {}), QStringLiteral("X"));
        QCOMPARE(stored(kEffectPresets).toByteArray(), beforeUnknownRename);

        UserDefault::removeUserEffectPreset(preset(QStringLiteral("Cosy"), {"SepiaEffect", "SharpenEffect"}));
        presets = UserDefault::userEffectPresets();
        QCOMPARE(presets.size(), 1);
        QCOMPARE(presets.at(0).effects().at(0)->className(), QStringLiteral("GreyscaleEffect"));
    }

    // The equal column is for operator==, the modified column for hasModifications and operator!=.
    // They are separate because they are not opposites when both containers are named Custom.
    void effectContainerEquality_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<QStringList>("otherEffects");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("modified");

        const QStringList sepiaSharpen{"SepiaEffect", "SharpenEffect"};
        const QStringList sepiaGrey{"SepiaEffect", "GreyscaleEffect"};
        QTest::newRow("same") << "Warm" << sepiaSharpen << "Warm" << sepiaSharpen << true << false;
        QTest::newRow("other effect") << "Warm" << sepiaSharpen << "Warm" << sepiaGrey << false << true;
        QTest::newRow("other count") << "Warm" << sepiaSharpen << "Warm" << QStringList{"SepiaEffect"} << false
                                     << true;
        QTest::newRow("other name") << "Warm" << sepiaSharpen << "Cosy" << sepiaSharpen << false << true;
        // "Custom" compares only count and name for equality; modification still looks at the effects.
        QTest::newRow("custom, other effect") << "Custom" << sepiaSharpen << "Custom" << sepiaGrey << true << true;
        QTest::newRow("custom, other count") << "Custom" << sepiaSharpen << "Custom" << QStringList{"SepiaEffect"}
                                             << false << true;
        QTest::newRow("custom, other name") << "Custom" << sepiaSharpen << "Warm" << sepiaSharpen << false << true;
    }

    void effectContainerEquality()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, effects);
        QFETCH(QString, otherName);
        QFETCH(QStringList, otherEffects);
        QFETCH(bool, equal);
        QFETCH(bool, modified);

        const ImageEffectContainer container = preset(name, effects);
        const ImageEffectContainer other = preset(otherName, otherEffects);
        QCOMPARE(container == other, equal);
        QCOMPARE(container.hasModifications(other), modified);
        // != follows hasModifications and is not the negation of ==. Two Custom containers with
        // sepia and sharpen against sepia and greyscale are equal and unequal at once, so the
        // choice of operator matters to callers.
        QCOMPARE(container != other, modified);
    }

    void effectPresetsEmptyWrites()
    {
        // Removing what is not stored still rewrites the value, now empty.
        QVERIFY(!stored(kEffectPresets).isValid());
        UserDefault::removeUserEffectPreset(preset(QStringLiteral("Absent"), {}));
        QVERIFY(stored(kEffectPresets).isValid());
        QCOMPARE(stored(kEffectPresets).toByteArray(), QByteArray());

        // Without force an empty list is refused.
        UserDefault::addUserEffectPreset(preset(QStringLiteral("Kept"), {}));
        // Expected messages must be registered before the call that logs them, and Qt Test fails
        // the function if one does not arrive. The second pattern spells out the full signature,
        // so it has to follow a change to the parameters of setUserEffectPresets.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no EffectContainers to save!")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
            "^static void UserDefault::setUserEffectPresets\\(const ImageEffectContainerList &, bool\\) "
            "error during user effect preset serialization!$")));
        UserDefault::setUserEffectPresets({}, false);
        // The refused call leaves the stored presets alone, so Kept is still there.
        QCOMPARE(UserDefault::userEffectPresets().size(), 1);

        // The list comes back empty, without a partly built preset A, although a preset with no
        // effects such as Kept is listed.
        store(kEffectPresets, QByteArray("<Presets><ImageEffectContainer name=\"A\"><NoSuchEffect/>"
                                         "</ImageEffectContainer></Presets>"));
        QVERIFY(UserDefault::userEffectPresets().isEmpty());
    }
};

// The runner creates just a QCoreApplication; the text formats, colours and settings used here
// need no GUI application.
QTEST_GUILESS_MAIN(TestCollections)
#include "tst_collections.moc"
