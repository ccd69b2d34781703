/*
 * Keeps the user's saved collections and the current currency in the settings store. Text styles,
 * holiday sets and grid definitions are loaded into member lists at construction; lookups answer
 * from those lists, and a change is made in the list first and then written back whole. Text
 * styles and grid definitions share one streamed format and reserve index 0 for a placeholder, so
 * 0 can stand for "none". Effect presets have no member list: a change reads the stored presets,
 * edits them and writes them back.
 */
#include "app/UserDefault.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "app/Price.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/persistence/Storable.h"

#include <QDataStream>
#include <QDebug>
#include <QDomDocument>
#include <QSettings>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Saved collections: text styles, calendar sets, magnetic-grid definitions, effect presets.
// Also the current currency.

namespace {

// These texts are the keys of values already on users' disks: after a change to one, the value
// stored under the old key is no longer found. The two keys ending in "Unread" receive copies of
// bytes that could not be read, just before those are overwritten.
const QString kCurrentCurrencyId = QStringLiteral("currentCurrencyId");
const QString kUserEffectPresets = QStringLiteral("userEffectPresets");
const QString kUserEffectPresetsUnread = QStringLiteral("userEffectPresetsUnread");
const QString kSavedCalendarSets = QStringLiteral("savedCalendarSets");
const QString kSavedTextStyles = QStringLiteral("savedTextStyles");
const QString kSavedTextStylesUnread = QStringLiteral("savedTextStylesUnread");
const QString kSavedMagneticGridDefinitions = QStringLiteral("savedMagneticGridDefinitions");
const QString kInitialCalendarSetsDone = QStringLiteral("initialCalendarSetsDone");

const QColor kEmptyGridColor = QColor(0x91, 0x91, 0x91);

// Fills index 0 of the list. Only the name is set, and since the stored form leaves this entry
// out, each load has to put it back.
SavedTextStyle noStylePlaceholder()
{
    SavedTextStyle placeholder;
    placeholder.name = QStringLiteral("No Style");
    return placeholder;
}

SavedMagneticGridDefinition noDefinitionPlaceholder()
{
    SavedMagneticGridDefinition placeholder;
    placeholder.name = QStringLiteral("No Definition");
    return placeholder;
}

// The stored form of a grid definition: the attributes of a "magnetDefinition" element as a
// streamed map of attribute name to text.
QByteArray gridDefinitionData(const MagneticGridDefinition& definition)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    QDomElement element = document.createElement(QStringLiteral("magnetDefinition"));
    root.appendChild(element);
    element.setAttribute(QStringLiteral("top"), definition.top);
    element.setAttribute(QStringLiteral("left"), definition.left);
    element.setAttribute(QStringLiteral("right"), definition.right);
    element.setAttribute(QStringLiteral("bottom"), definition.bottom);
    element.setAttribute(QStringLiteral("gap"), definition.gap);
    element.setAttribute(QStringLiteral("columns"), definition.columns);
    element.setAttribute(QStringLiteral("rows"), definition.rows);
    Storable::saveColorToElement(element, definition.color, QStringLiteral("color"));

    QByteArray data;
    // No stream version is set here or in gridDefinitionFromData, so both use the default of the
    // Qt library in use. Setting one on a single side could make stored definitions unreadable.
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << Storable::createMapFromElement(element);
    return data;
}

// Reverses gridDefinitionData. A missing attribute is read as "0" and text that is no number
// converts to 0, so incomplete data still gives a definition instead of an error; the loader
// decides whether it is kept.
MagneticGridDefinition gridDefinitionFromData(const QByteArray& data)
{
    QVariantMap map;
    QDataStream stream(data);
    stream >> map;
    const QDomElement element = Storable::createElementFromMap(map, QString());
    const auto number = [&element](const char* name) {
        return element.attribute(QLatin1String(name), QStringLiteral("0")).toDouble();
    };
    const auto count = [&element](const char* name) {
        return element.attribute(QLatin1String(name), QStringLiteral("0")).toInt(nullptr, 10);
    };

    MagneticGridDefinition definition;
    definition.top = number("top");
    definition.left = number("left");
    definition.right = number("right");
    definition.bottom = number("bottom");
    definition.gap = number("gap");
    definition.columns = count("columns");
    definition.rows = count("rows");
    definition.color = Storable::loadColorFromElement(element, QStringLiteral("color"), kEmptyGridColor);
    return definition;
}

// Entries after the placeholder: a count, then per entry a null text, the name and the data.
// Only the placeholder gives an empty value.
template <typename Entry>
QByteArray streamedEntries(const QList<Entry>& entries)
{
    QByteArray data;
    if (entries.size() <= 1)
        return data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The placeholder is not counted: a list of "No Style", "A" and "B" has size 3, so 2 is
    // written, followed by the entries at index 1 and 2. The cast fixes the width of the count to
    // the qint32 that readStreamedEntries takes back.
    stream << qint32(entries.size() - 1);
    for (int i = 1; i < entries.size(); ++i)
        stream << QString() << entries.at(i).name << entries.at(i).data;
    return data;
}

// (name, data) pairs in stored order, read until the data ends or the stream fails. complete,
// when given, tells whether every byte was read as the count promised.
QList<QPair<QString, QByteArray>> readStreamedEntries(const QByteArray& data, bool* complete = nullptr)
{
    QList<QPair<QString, QByteArray>> entries;
    // Sets the answer for the early returns below: empty data has nothing left to read and is
    // complete, while a count or entry that fails to read leaves this at false.
    if (complete)
        *complete = data.isEmpty();
    if (data.isEmpty())
        return entries;
    QDataStream stream(data);
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return entries;
    for (qint32 i = 0; i < count; ++i) {
        QString ignored;
        QString name;
        QByteArray entryData;
        // The first text carries nothing, but it has to be read to keep the stream in step;
        // otherwise it would be taken for the name.
        stream >> ignored >> name >> entryData;
        // A cut-off entry is dropped and those before it are kept: a count of 3 with data ending
        // inside the third entry gives two pairs.
        if (stream.status() != QDataStream::Ok)
            return entries;
        entries.append(qMakePair(name, entryData));
    }
    // Bytes left over also make the result incomplete: a count of 1 followed by two entries
    // returns one pair and false. A negative count skips the loop and is incomplete as well.
    if (complete)
        *complete = count >= 0 && stream.atEnd();
    return entries;
}

} // namespace

QString UserDefault::currentCurrencyId()
{
    QSettings& settings = store();
    if (settings.contains(kCurrentCurrencyId)) {
        const QString id = settings.value(kCurrentCurrencyId).toString();
        if (Price::isCurrencyAllowedStatic(id))
            return id;
    }
    // Reached when no id is stored or the stored one is no longer allowed. The setter checks the
    // default too, so the result is read back from the store rather than assumed.
    setCurrentCurrencyId(ApplicationDefault::defaultCurrencyId());
    return settings.value(kCurrentCurrencyId).toString();
}

void UserDefault::setCurrentCurrencyId(const QString& currencyId)
{
    // A refused id leaves the stored one untouched; the caller learns of it only through the debug
    // message.
    if (!Price::isCurrencyAllowedStatic(currencyId)) {
        qDebug("%s", qUtf8Printable(QStringLiteral("currency id is not defined!! -> \"%1\"").arg(currencyId)));
        return;
    }
    write(kCurrentCurrencyId, currencyId);
}

// Runs inside the constructor. The loaders use the static value(), which goes through instance(),
// so sInstance must be set before this call; otherwise instance() would start to construct another
// object.
void UserDefault::loadSavedCollections()
{
    _loadSavedTextStyles();
    _loadSavedCalendarSets();
    _loadSavedMagneticGridDefinitions();
}

ImageEffectContainerList UserDefault::userEffectPresets()
{
    const QByteArray data = value(kUserEffectPresets).toByteArray();
    if (data.isEmpty())
        return {};
    return ImageEffectFactory::loadEffectContainerList(data, false, false);
}

void UserDefault::setUserEffectPresets(const ImageEffectContainerList& presets, bool force)
{
    const QByteArray data = ImageEffectFactory::saveEffectContainerList(presets);
    // Without force, empty data counts as a failed serialization and the stored presets stay. With
    // force it is written, which lets a removal leave an empty list.
    if (!force && data.isEmpty()) {
        qDebug() << "static void UserDefault::setUserEffectPresets(const ImageEffectContainerList &, bool)"
                 << "error during user effect preset serialization!";
        return;
    }
    // Presets this version cannot read (written by a newer one) would be lost by the write.
    const QByteArray stored = value(kUserEffectPresets).toByteArray();
    // Bytes that are present but load as an empty list are taken as unreadable. The copy must be
    // made before the write below replaces them, and it overwrites a copy kept earlier.
    if (!stored.isEmpty() && ImageEffectFactory::loadEffectContainerList(stored, false, false).isEmpty()) {
        qWarning() << "static void UserDefault::setUserEffectPresets(const ImageEffectContainerList &, bool)"
                   << "stored user effect presets can not be read; kept under" << kUserEffectPresetsUnread;
        write(kUserEffectPresetsUnread, stored);
    }
    write(kUserEffectPresets, data);
}

void UserDefault::addUserEffectPreset(const ImageEffectContainer& preset)
{
    ImageEffectContainerList presets = userEffectPresets();
    presets.append(preset);
    setUserEffectPresets(presets, false);
}

void UserDefault::removeUserEffectPreset(const ImageEffectContainer& preset)
{
    ImageEffectContainerList presets = userEffectPresets();
    for (int i = 0; i < presets.size(); ++i) {
        // Only the first equal preset goes; further equal ones stay in the list.
        if (presets.at(i) == preset) {
            presets.removeAt(i);
            break;
        }
    }
    setUserEffectPresets(presets, true);
}

void UserDefault::renameUserEffectPreset(const ImageEffectContainer& preset, const QString& name)
{
    ImageEffectContainerList presets = userEffectPresets();
    // Iterates by reference so that the new name lands in the list that is saved. Only the first
    // equal preset is renamed, and without a match nothing is written.
    for (ImageEffectContainer& stored : presets) {
        if (stored == preset) {
            stored.setName(name);
            setUserEffectPresets(presets, true);
            return;
        }
    }
}

QList<CalendarHolidaySet*> UserDefault::_savedCalendarSets() const
{
    return mSavedCalendarSets;
}

// Hands out the object the list itself holds, so the caller must not delete it. Null when no set
// has the hash.
CalendarHolidaySet* UserDefault::_savedCalendarSet(const QString& hash) const
{
    for (CalendarHolidaySet* set : mSavedCalendarSets) {
        if (set->hash() == hash)
            return set;
    }
    return nullptr;
}

int UserDefault::_savedCalendarSetIndex(const QString& hash) const
{
    for (int i = 0; i < mSavedCalendarSets.size(); ++i) {
        if (mSavedCalendarSets.at(i)->hash() == hash)
            return i;
    }
    return 0;
}

int UserDefault::_addSavedCalendarSet(CalendarHolidaySet* set)
{
    if (!set)
        return 0;
    // Calendars refer to sets by hash: a set with a known hash is already saved.
    for (int i = 0; i < mSavedCalendarSets.size(); ++i) {
        // The index of the set already saved is returned and the passed object is not added, so
        // the list does not refer to it.
        if (mSavedCalendarSets.at(i)->hash() == set->hash())
            return i;
    }
    // The pointer itself is stored, not a copy: the set has to stay alive as long as it is in the
    // list, because later lookups and syncs use it.
    mSavedCalendarSets.append(set);
    _syncSavedCalendarSets();
    return int(mSavedCalendarSets.size()) - 1;
}

void UserDefault::_removeSavedCalendarSet(CalendarHolidaySet* set)
{
    // Compares pointers, so the object to pass is the one held in the list, as _savedCalendarSet
    // returns it. The set is taken out but not deleted.
    mSavedCalendarSets.removeAll(set);
    _syncSavedCalendarSets();
}

void UserDefault::_syncSavedCalendarSets()
{
    QByteArray data;
    // An empty list is stored as empty bytes, without a root element.
    if (!mSavedCalendarSets.isEmpty()) {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("CalendarHolidaySetRoot"));
        document.appendChild(root);
        for (const CalendarHolidaySet* set : mSavedCalendarSets)
            set->appendSaveToNode(root, Storable::SaveModeDocument);
        data = document.toByteArray(4);
    }
    write(kSavedCalendarSets, data);
}

void UserDefault::_loadSavedCalendarSets()
{
    mSavedCalendarSets.clear();
    QDomDocument document;
    if (!setXmlContentWithinLimit(document, value(kSavedCalendarSets).toByteArray()))
        return;
    // Taking the first child as the root works because the sync puts nothing before it. An XML
    // declaration or comment written ahead of the root would be picked up here instead, and no
    // sets would load.
    const QDomElement root = document.firstChild().toElement();
    for (const QDomElement& element : Storable::childElements(root)) {
        // The tag name selects the class to create. Tags that give no object are skipped, so one
        // unknown element does not stop the others from loading.
        Storable* made = Storable::construct(element.tagName());
        if (!made)
            continue;
        made->initFromNode(element, Storable::SaveModeDocument);
        // Only holiday sets enter the list. An object of another class was made just for this
        // element and has no other holder, so it is deleted here.
        if (auto* set = dynamic_cast<CalendarHolidaySet*>(made))
            mSavedCalendarSets.append(set);
        else
            delete made;
    }
}

void UserDefault::_addInitialCalendarSets()
{
    // The flag keeps the two sets from coming back after the user has removed them. A list that
    // already has sets is left alone, and the flag is not written in that case.
    if (value(kInitialCalendarSetsDone, false).toBool() || !mSavedCalendarSets.isEmpty())
        return;

    auto* birthdays = new CalendarHolidaySet();
    birthdays->setStandardType(CalendarHoliday::Birthday);
    birthdays->setName(tr("Birthdays"));
    mSavedCalendarSets.append(birthdays);

    auto* events = new CalendarHolidaySet();
    events->setStandardType(CalendarHoliday::Event);
    events->setName(tr("Events"));
    mSavedCalendarSets.append(events);

    // The sets are stored before the flag. If the program stops between the two writes, the next
    // start finds a filled list and adds nothing twice; in reverse order the flag could be set
    // with no sets stored.
    _syncSavedCalendarSets();
    write(kInitialCalendarSetsDone, true);
}

void UserDefault::addInitialCalendarSets()
{
    instance()->_addInitialCalendarSets();
}

QList<SavedTextStyle> UserDefault::_savedTextStyles() const
{
    return mSavedTextStyles;
}

SavedTextStyle UserDefault::_savedTextStyle(int index) const
{
    // Index 0 is treated like one out of range and gives a default entry, so the placeholder's
    // name is not returned here.
    if (index <= 0 || index >= mSavedTextStyles.size())
        return SavedTextStyle();
    return mSavedTextStyles.at(index);
}

int UserDefault::_savedTextStyleIndex(DefaultTextItemStyle* style) const
{
    if (!style)
        return 0;
    for (int i = 0; i < mSavedTextStyles.size(); ++i) {
        // Styles are compared by content, so each entry is rebuilt from its data and freed at the
        // end of its round. Entries that give no style are passed over, and a lookup may rebuild
        // the whole list.
        std::unique_ptr<DefaultTextItemStyle> saved(mSavedTextStyles.at(i).toTextStyle());
        if (saved && *saved == *style)
            return i;
    }
    return 0;
}

int UserDefault::_addSavedTextStyle(const QString& name, DefaultTextItemStyle* style)
{
    if (!style || name.isEmpty())
        return 0;
    const QByteArray data = SavedTextStyle::styleToData(style);
    int index = -1;
    // The name is the key: with "No Style", "A" and "B" in the list, adding "B" replaces its data
    // and returns 2, while adding "C" appends it and returns 3. Starting at 1 keeps a user style
    // named "No Style" from overwriting the placeholder.
    for (int i = 1; i < mSavedTextStyles.size(); ++i) {
        if (mSavedTextStyles.at(i).name == name) {
            mSavedTextStyles[i].data = data;
            index = i;
            break;
        }
    }
    if (index < 0) {
        SavedTextStyle entry;
        entry.name = name;
        entry.data = data;
        mSavedTextStyles.append(entry);
        index = int(mSavedTextStyles.size()) - 1;
    }
    _syncSavedTextStyles();
    return index;
}

void UserDefault::_removeSavedTextStyle(int index)
{
    if (index <= 0 || index >= mSavedTextStyles.size())
        return;
    // Later entries move down by one, so an index obtained before this call may now mean another
    // style.
    mSavedTextStyles.removeAt(index);
    _syncSavedTextStyles();
}

void UserDefault::_syncSavedTextStyles()
{
    // Stored entries past damage were never loaded: writing the list would drop them, so the old
    // bytes are kept aside, in the same sync as the new list.
    const QByteArray stored = value(kSavedTextStyles).toByteArray();
    bool complete = true;
    // Only the complete flag matters here; the entries themselves are discarded.
    readStreamedEntries(stored, &complete);
    if (!complete) {
        qWarning() << "Saved text styles could not be read to their end; the stored bytes are kept under"
                   << kSavedTextStylesUnread;
        store().setValue(kSavedTextStylesUnread, stored);
    }
    // The new bytes read back completely, so the next sync does not replace the copy kept aside.
    write(kSavedTextStyles, streamedEntries(mSavedTextStyles));
}

void UserDefault::_loadSavedTextStyles()
{
    mSavedTextStyles.clear();
    // Goes in first so that the first stored entry gets index 1, the position streamedEntries
    // starts from.
    mSavedTextStyles.append(noStylePlaceholder());
    for (const auto& stored : readStreamedEntries(value(kSavedTextStyles).toByteArray())) {
        SavedTextStyle entry;
        entry.name = stored.first;
        entry.data = stored.second;
        mSavedTextStyles.append(entry);
    }
}

QList<SavedMagneticGridDefinition> UserDefault::_savedMagneticGridDefinitions() const
{
    return mSavedMagneticGridDefinitions;
}

SavedMagneticGridDefinition UserDefault::_savedMagneticGridDefinition(int index) const
{
    if (index <= 0 || index >= mSavedMagneticGridDefinitions.size())
        return SavedMagneticGridDefinition();
    return mSavedMagneticGridDefinitions.at(index);
}

int UserDefault::_savedMagneticGridDefinitionIndex(MagneticGridDefinition definition) const
{
    if (definition.isEmpty())
        return 0;
    for (int i = 0; i < mSavedMagneticGridDefinitions.size(); ++i) {
        const MagneticGridDefinition& saved = mSavedMagneticGridDefinitions.at(i).definition;
        // Entries with an empty definition never match.
        if (!saved.isEmpty() && saved == definition)
            return i;
    }
    return 0;
}

int UserDefault::_addSavedMagneticGridDefinition(const QString& name, MagneticGridDefinition definition)
{
    // An empty definition is refused because the next load would drop it again.
    if (name.isEmpty() || definition.isEmpty())
        return 0;
    const QByteArray data = gridDefinitionData(definition);
    int index = -1;
    for (int i = 1; i < mSavedMagneticGridDefinitions.size(); ++i) {
        if (mSavedMagneticGridDefinitions.at(i).name == name) {
            // Both forms have to change together: data is what gets written, definition is what
            // lookups compare. Updating only one would make the list differ from what the next
            // start loads.
            mSavedMagneticGridDefinitions[i].data = data;
            mSavedMagneticGridDefinitions[i].definition = definition;
            index = i;
            break;
        }
    }
    if (index < 0) {
        mSavedMagneticGridDefinitions.append(SavedMagneticGridDefinition{name, data, definition});
        index = int(mSavedMagneticGridDefinitions.size()) - 1;
    }
    _syncSavedMagneticGridDefinitions();
    return index;
}

void UserDefault::_removeSavedMagneticGridDefinition(int index)
{
    if (index <= 0 || index >= mSavedMagneticGridDefinitions.size())
        return;
    mSavedMagneticGridDefinitions.removeAt(index);
    _syncSavedMagneticGridDefinitions();
}

void UserDefault::_syncSavedMagneticGridDefinitions()
{
    // The load at every start syncs too: a list that is stored as it stands is not written and
    // flushed to disk again.
    const QByteArray data = streamedEntries(mSavedMagneticGridDefinitions);
    // An absent key reads as empty bytes, the same as a list with only the placeholder. The
    // contains test tells the two apart, so the key is written the first time.
    if (store().contains(kSavedMagneticGridDefinitions) && value(kSavedMagneticGridDefinitions).toByteArray() == data)
        return;
    write(kSavedMagneticGridDefinitions, data);
}

void UserDefault::_loadSavedMagneticGridDefinitions()
{
    mSavedMagneticGridDefinitions.clear();
    mSavedMagneticGridDefinitions.append(noDefinitionPlaceholder());
    for (const auto& stored : readStreamedEntries(value(kSavedMagneticGridDefinitions).toByteArray())) {
        const MagneticGridDefinition definition = gridDefinitionFromData(stored.second);
        // Empty and repeated definitions are dropped, here and in the stored value.
        const bool known = std::any_of(mSavedMagneticGridDefinitions.cbegin(), mSavedMagneticGridDefinitions.cend(),
                                       [&definition](const SavedMagneticGridDefinition& entry) {
                                           return entry.definition == definition;
                                       });
        // The first of several equal definitions wins: with "A" and "B" stored for the same grid,
        // only "A" remains. The stored bytes are kept as read rather than made anew, so an
        // unchanged list streams to the same data and the sync below can skip its write.
        if (!known)
            mSavedMagneticGridDefinitions.append(SavedMagneticGridDefinition{stored.first, stored.second, definition});
    }
    _syncSavedMagneticGridDefinitions();
}
// ---- end of saved collections ----
