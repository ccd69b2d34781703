/*
 * Tests spell checking, the choice of its language and the stored list of saved text styles with
 * Qt Test. The same executable plays two parts: main normally runs the test slots, but with the
 * probe variable set it runs the commands in its arguments and prints their answers. Tests that
 * need other dictionaries or another system locale write small dictionaries beside a copy of the
 * executable and start that copy, because the language list is kept for the life of a process. The
 * other tests share one settings file, the UserDefault singleton and the current checker, so init
 * clears the stored settings first and tests that switch the checker end by setting it to None.
 */
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/persistence/Storable.h"
#include "text/SavedTextStyle.h"
#include "text/SpellChecker.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

using Language = SpellChecker::Language;

// Only its presence counts: probe sets it to "1", and main asks just whether it is set.
const char* const kProbeVariable = "SPELL_PROBE";

// A small dictionary: the affix file's encoding line and the words, written in that encoding.
struct Fixture
{
    // Names the folder and both files, so "en_GB" gives en_GB/en_GB.aff and en_GB/en_GB.dic.
    QString code;
    // Written as it stands into the SET line and also used by encoded to choose the conversion, so
    // the files and their label change together.
    QByteArray encoding = "UTF-8";
    // The probes rely on "house" being here and "hous" not: the latter is then misspelt and has
    // "house" as its suggestion, whatever language code the fixture carries.
    QStringList words{QStringLiteral("house"), QStringLiteral("spelling"), QStringLiteral("Mädchen")};
    // With either flag off the folder is still made and only that file is left out, which gives a
    // half-installed dictionary.
    bool withDic = true;
    bool withAff = true;
};

// Only the exact name "ISO8859-1" gives Latin-1; any other name gives UTF-8 bytes. With another
// label the bytes match it for ASCII words only, so a test using one should look up plain ASCII
// words.
QByteArray encoded(const QString& text, const QByteArray& encoding)
{
    if (encoding == "ISO8859-1")
        return text.toLatin1();
    return text.toUtf8();
}

// Lets Hunspell suggest by changing, adding and removing letters.
QByteArray affixText(const QByteArray& encoding)
{
    // The TRY letters have to be in the encoding that SET names: "ä" is the single byte E4 in
    // ISO8859-1 but the two bytes C3 A4 in UTF-8.
    return "SET " + encoding + "\nTRY " + encoded(QStringLiteral("esianrtolcdugmphbyfvkwzäöüESIANRTOLCDUGMPHBYFVKWZ"), encoding)
        + "\n";
}

// Hunspell expects the number of words on the first line and then one word per line, so the
// default fixture starts with "3" and "house".
QByteArray dictionaryText(const Fixture& fixture)
{
    QByteArray text = QByteArray::number(fixture.words.size()) + '\n';
    for (const QString& word : fixture.words)
        text += encoded(word, fixture.encoding) + '\n';
    return text;
}

// Removes only the one empty piece that the final line break creates. "0\n\n" splits into "0", ""
// and "", and gives "0" and "", so an empty answer still counts as a line; no output at all gives
// an empty list.
QStringList lines(const QByteArray& output)
{
    QStringList result = QString::fromUtf8(output).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

// The copy-mode attributes of a style, as the saved form keeps them.
QVariantMap copyAttributes(const DefaultTextItemStyle& style)
{
    // The document is there only to create the element, which is never added to it. Returning a
    // map makes comparisons independent of the order in which attributes are written.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("root"));
    style.saveToNode(element, Storable::SaveModeCopy);
    return Storable::createMapFromElement(element);
}

// Lets a test build style data by hand, with values that styleToData would not write, such as a
// number instead of text.
QByteArray mapBytes(const QVariantMap& map)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << map;
    return bytes;
}

// Only the font size differs between samples, which is how the tests tell one style from another.
// The caller owns the result, so a raw pointer taken from it must not outlive the unique_ptr.
std::unique_ptr<DefaultTextItemStyle> sampleStyle(double fontSize)
{
    auto style = std::make_unique<DefaultTextItemStyle>();
    style->setAlignment(Qt::AlignRight);
    style->setVAlignment(Qt::AlignBottom);
    // This is a copy, so the changes below reach the style only through setFormat.
    QTextCharFormat format = style->format();
    format.setForeground(QBrush(QColor(0x12, 0x34, 0x56)));
    format.setFontPointSize(fontSize);
    format.setFontFamilies({QStringLiteral("Liberation Serif")});
    format.setFontWeight(700);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    format.setFontStrikeOut(true);
    style->setFormat(format);
    QTextBlockFormat block;
    // With ProportionalHeight the number is a percentage: 125 means one and a quarter times the
    // normal line height.
    block.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    style->setBlockFormat(block);
    style->setHorizontalMargin(2.5);
    style->setVerticalMargin(3);
    style->setBackgroundImageId(QStringLiteral("paper_01.png"));
    // The alpha of 128 is deliberate input: a saved form that kept only red, green and blue would
    // fail the round trip.
    style->setOriginalTextColor(QColor(10, 20, 30, 128));
    return style;
}

// The stored list form: a count, then per entry a null text, the name and the data.
QByteArray storedEntries(const QList<QPair<QString, QByteArray>>& entries, qint32 count)
{
    // The count is a separate parameter and not taken from the list, so that a test can store one
    // that is wrong, such as 5 or -1 for fewer entries.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << count;
    for (const auto& entry : entries)
        stream << QString() << entry.first << entry.second;
    return bytes;
}

// A strict reader for checking what was written: a short stream, a lead text that is not null or
// bytes left over all give an empty list. A sound list with count 0 gives an empty list too, so
// callers compare names and do not test for emptiness.
QList<QPair<QString, QByteArray>> readStored(const QByteArray& bytes)
{
    QList<QPair<QString, QByteArray>> entries;
    QDataStream stream(bytes);
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count; ++i) {
        QString lead;
        QString name;
        QByteArray data;
        stream >> lead >> name >> data;
        // QDataStream marks a null QString differently from an empty one, so isNull can tell the
        // expected lead from an empty text.
        if (stream.status() != QDataStream::Ok || !lead.isNull())
            return {};
        entries.append({name, data});
    }
    return stream.atEnd() ? entries : QList<QPair<QString, QByteArray>>();
}

// The placeholder "No Style" comes first, so a name's position here is the index that the add,
// remove and lookup calls use.
QStringList styleNames()
{
    QStringList names;
    for (const SavedTextStyle& entry : UserDefault::instance()->_savedTextStyles())
        names.append(entry.name);
    return names;
}

} // namespace

// Qt Test runs the private slots in the order declared, calls initTestCase once and init before
// each test and each data row, and pairs a slot with the one of the same name ending in _data. A
// new test therefore has to be declared among these slots.
class TestSpell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    // Against the dictionaries of the resource folder.
    void installedLanguages();
    void spelling_data();
    void spelling();
    void suggestionsAsTheCommandLineGives_data();
    void suggestionsAsTheCommandLineGives();
    void correctWordHasNoSuggestions();
    void languageSettingSwitchesTheChecker();
    void concurrentUseWhileTheLanguageChanges();

    // One process per dictionary set and system locale.
    void defaultLanguageForLocale_data();
    void defaultLanguageForLocale();
    void missingFileLeavesLanguageOut();
    void uninstalledLanguageLeavesNoChecker();
    void listIsBuiltOncePerProcess();
    void eightBitDictionaryConvertsWords();
    void unknownEncodingAcceptsEveryWord();

    // Saved text styles.
    void defaultsWhenNothingReadable_data();
    void defaultsWhenNothingReadable();
    void styleRoundTrip();
    void valuesAreReadAsText();
    void entryStreamForm();
    void savedListAddReplaceRemove();
    void storedByteForm();
    void damagedStoredEntriesAreKept_data();
    void damagedStoredEntriesAreKept();
    void readableStoredEntriesLeaveNothingAside();
    void newInstanceReadsWhatWasSaved();

private:
    // Both fields stay empty when the process fails, so a caller comparing out with expected lines
    // fails as well.
    struct ProbeResult
    {
        QStringList out;
        QString err;
    };
    // Runs the bundle's copy with these dictionaries installed and this system locale; each
    // command prints one line (see runProbe).
    ProbeResult probe(const QList<Fixture>& fixtures, const QString& locale, const QStringList& commands,
                      bool ownSettings = true);
    // Replaces the whole dictionary folder of the bundle, so it holds the set of one probe at a
    // time.
    void installFixtures(const QList<Fixture>& fixtures);
    // Lies beside the bin folder that holds the program's copy. There is no trailing slash, unlike
    // in ApplicationDirectories::dictionariesDirectory(), so callers add their own.
    QString bundleDictionaries() const { return mBundle.filePath(QStringLiteral("Resources/dictionaries")); }
    // Reads the file itself, so a value found here has really been written to disk and is not just
    // held in memory by QSettings.
    QString settingsFileText() const { return QString::fromUtf8(fileBytes(QSettings().fileName())); }

    // Holds bin and Resources for the copied program and is deleted together with the test object.
    QTemporaryDir mBundle;
    QString mProgram;
};

// A failed check here keeps Qt Test from running any test, which is wanted: the probes need the
// copied program and the other tests need the real dictionaries.
void TestSpell::initTestCase()
{
    QVERIFY(mBundle.isValid());
    QVERIFY(QDir().mkpath(mBundle.filePath(QStringLiteral("bin"))));
    mProgram = mBundle.filePath(QStringLiteral("bin/tst_spell"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), mProgram));
    // The build copies the five dictionaries; without them the tests below say nothing.
    for (const char* code : {"de_CH", "de_DE", "en_GB", "it_IT", "fr_FR"})
        QVERIFY2(QFile::exists(ApplicationDirectories::dictionariesDirectory() + code + "/" + code + ".dic"), code);
}

// The singleton outlives each test, so clearing the file is not enough: the list has to be loaded
// again afterwards, or styles of the previous test would remain in memory. The current checker is
// not reset here, which is why tests set it back to None themselves.
void TestSpell::init()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    UserDefault::instance()->_loadSavedTextStyles();
}

void TestSpell::installedLanguages()
{
    const QList<SpellChecker::LanguageDefinition> languages = SpellChecker::supportedLanguages();
    QStringList codes;
    QStringList names;
    QList<int> values;
    for (const auto& definition : languages) {
        codes << definition.code;
        names << definition.displayName;
        values << definition.language;
    }
    // The order is that of the language numbers 1 to 5, except that None, number 0 with an empty
    // code, comes last.
    QCOMPARE(codes, QStringList({"de_CH", "de_DE", "en_GB", "it_IT", "fr_FR", ""}));
    QCOMPARE(names, QStringList({"Swiss German", "German", "English", "Italian", "French", "None"}));
    QCOMPARE(values, QList<int>({1, 2, 3, 4, 5, 0}));

    const QString folder = ApplicationDirectories::dictionariesDirectory();
    QVERIFY(folder.endsWith(QLatin1String("/dictionaries/")));
    QCOMPARE(languages.at(0).dictFileName(), folder + "de_CH/de_CH.dic");
    QCOMPARE(languages.at(4).affFileName(), folder + "fr_FR/fr_FR.aff");

    SpellChecker::LanguageDefinition found;
    // The definition is filled in only when the language is valid; the check further down passes 9
    // and expects the Italian entry to be still there.
    QVERIFY(SpellChecker::isLanguageValid(SpellChecker::Italian, &found));
    QCOMPARE(found.code, QStringLiteral("it_IT"));
    QVERIFY(SpellChecker::isLanguageValid(SpellChecker::None));
    // A stored number outside the table is no language; out stays as it was.
    QVERIFY(!SpellChecker::isLanguageValid(Language(9), &found));
    QCOMPARE(found.code, QStringLiteral("it_IT"));
}

void TestSpell::spelling_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");

    QTest::newRow("English word") << int(SpellChecker::English) << "spelling" << true;
    QTest::newRow("English misspelt") << int(SpellChecker::English) << "speling" << false;
    QTest::newRow("English capitalised") << int(SpellChecker::English) << "House" << true;
    QTest::newRow("German word in English") << int(SpellChecker::English) << "Mädchen" << false;
    QTest::newRow("German umlauts") << int(SpellChecker::German) << "Mädchen" << true;
    QTest::newRow("German sharp s") << int(SpellChecker::German) << "übermäßig" << true;
    QTest::newRow("German misspelt") << int(SpellChecker::German) << "Mädchn" << false;
    QTest::newRow("Swiss German without sharp s") << int(SpellChecker::SwissGerman) << "Strasse" << true;
    // A row above accepts a German word with sharp s, while this dictionary has to refuse one, so
    // the two German dictionaries cannot be mixed up unnoticed.
    QTest::newRow("Swiss German refuses sharp s") << int(SpellChecker::SwissGerman) << "Straße" << false;
    QTest::newRow("French accents") << int(SpellChecker::French) << "éléphant" << true;
    QTest::newRow("Italian accent") << int(SpellChecker::Italian) << "perché" << true;
    // Differs from the row above in the direction of one accent only, so accents must not be
    // folded on the way to the library.
    QTest::newRow("Italian misspelt") << int(SpellChecker::Italian) << "perchè" << false;
    // An empty word counts as correct even with a language chosen; the next row accepts anything
    // because there is no language.
    QTest::newRow("nothing to check") << int(SpellChecker::English) << "" << true;
    QTest::newRow("no language") << int(SpellChecker::None) << "xqzvw" << true;
}

void TestSpell::spelling()
{
    QFETCH(int, language);
    QFETCH(QString, word);
    QFETCH(bool, correct);
    // Chosen as the settings menu does; None also stores that no language is wanted.
    UserDefault::instance()->_setSpellCheckLanguage(Language(language));
    // The static call goes through the shared checker that the setting has just switched.
    QCOMPARE(SpellChecker::spell(word), correct);

    // A checker of its own gives the same answer.
    SpellChecker own{Language(language)};
    QCOMPARE(own.checkSpell(word), correct);
    // Done for the next test, since init leaves the shared checker alone.
    SpellChecker::changeLanguage(SpellChecker::None);
}

void TestSpell::suggestionsAsTheCommandLineGives_data()
{
    QTest::addColumn<int>("language");
    // The command wants a dictionary path and the checker an enum value, so a row names its
    // language twice and the two have to agree.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("word");

    QTest::newRow("English") << int(SpellChecker::English) << "en_GB" << "speling";
    QTest::newRow("German umlaut missing") << int(SpellChecker::German) << "de_DE" << "Mädchn";
    QTest::newRow("German sharp s wanted") << int(SpellChecker::German) << "de_DE" << "übermäsig";
}

// Takes the hunspell command with the same dictionary files as the reference, so the expected
// lists need no upkeep when a dictionary is replaced. Both the words and their order have to
// match.
void TestSpell::suggestionsAsTheCommandLineGives()
{
    QFETCH(int, language);
    QFETCH(QString, code);
    QFETCH(QString, word);
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (hunspell.isEmpty())
        QSKIP("the hunspell command is not installed");

    QProcess command;
    command.start(hunspell, {QStringLiteral("-a"), QStringLiteral("-d"),
                             ApplicationDirectories::dictionariesDirectory() + code + "/" + code});
    QVERIFY(command.waitForStarted());
    command.write(word.toUtf8() + '\n');
    // Gives the command its end of input. Without it the command would wait for more words and the
    // wait below would run into its time limit.
    command.closeWriteChannel();
    QVERIFY(command.waitForFinished(30000));
    QString answer;
    for (const QString& line : lines(command.readAllStandardOutput())) {
        // In this mode a misspelt word with suggestions is answered as "& word count offset:
        // first, second". Taking everything after the first ": " leaves "first, second"; the
        // banner and the blank lines do not start with "& " and are passed over.
        if (line.startsWith(QLatin1String("& ")))
            answer = line.section(QStringLiteral(": "), 1);
    }
    const QStringList expected = answer.split(QStringLiteral(", "));
    // Splitting an empty answer gives a list with one empty text, so this check has to come before
    // the comparison.
    QVERIFY2(!answer.isEmpty(), "the command gave no suggestions");

    SpellChecker::changeLanguage(Language(language));
    QCOMPARE(SpellChecker::suggest(word), expected);
    SpellChecker::changeLanguage(SpellChecker::None);
}

void TestSpell::correctWordHasNoSuggestions()
{
    SpellChecker::changeLanguage(SpellChecker::English);
    // Asked directly, the library has suggestions for this correct word ...
    SpellChecker own(SpellChecker::English);
    QVERIFY(!own.checkSuggest(QStringLiteral("house")).isEmpty());
    // ... which suggest never asks for.
    QVERIFY(SpellChecker::suggest(QStringLiteral("house")).isEmpty());
    // Shows that the empty list above comes from the word being correct and not from a missing
    // checker.
    QVERIFY(!SpellChecker::suggest(QStringLiteral("hous")).isEmpty());
    SpellChecker::changeLanguage(SpellChecker::None);
}

void TestSpell::languageSettingSwitchesTheChecker()
{
    UserDefault* settings = UserDefault::instance();
    // Must exist before the first change, or the count below would miss it.
    QSignalSpy changed(settings, &UserDefault::spellCheckLanguageChanged);

    settings->_setSpellCheckLanguage(SpellChecker::German);
    QCOMPARE(changed.count(), 1);
    // The number 2 is German. Finding it in the file straight away shows that the setting does not
    // wait for a later sync.
    QVERIFY(settingsFileText().contains(QLatin1String("spellCheckLanguage=2")));
    QVERIFY(SpellChecker::spell(QStringLiteral("Mädchen")));
    // An English word being refused shows that the checker itself was switched, not just the
    // stored number.
    QVERIFY(!SpellChecker::spell(QStringLiteral("house")));

    settings->_setSpellCheckLanguage(SpellChecker::None);
    // Choosing None is announced like any other language.
    QCOMPARE(changed.count(), 2);
    QVERIFY(SpellChecker::spell(QStringLiteral("xqzvw")));
    QVERIFY(SpellChecker::suggest(QStringLiteral("speling")).isEmpty());

    // With no checker every call looks at the stored choice again.
    QSettings().setValue(QStringLiteral("spellCheckLanguage"), int(SpellChecker::English));
    // The line before wrote to QSettings directly, past UserDefault, so no signal or switch took
    // place. Only a fresh look at the stored value can make this nonsense word wrong.
    QVERIFY(!SpellChecker::spell(QStringLiteral("xqzvw")));
    QVERIFY(SpellChecker::spell(QStringLiteral("house")));
    SpellChecker::changeLanguage(SpellChecker::None);
}

// Four workers check words and ask for suggestions while this thread keeps switching the shared
// checker. The right answers come first from two separate checkers, which the switching does not
// touch.
void TestSpell::concurrentUseWhileTheLanguageChanges()
{
    // Words with their answers in English and in German; the first three mean the same in both.
    const QStringList words{"Hotel", "xqzvw", "Mädchn", "house", "Mädchen", "speling"};
    QList<bool> english;
    QList<bool> german;
    SpellChecker englishChecker(SpellChecker::English);
    SpellChecker germanChecker(SpellChecker::German);
    for (const QString& word : words) {
        english << englishChecker.checkSpell(word);
        german << germanChecker.checkSpell(word);
    }
    const QStringList englishSuggestions = englishChecker.checkSuggest(QStringLiteral("speling"));
    const QStringList germanSuggestions = germanChecker.checkSuggest(QStringLiteral("speling"));
    // If both lists were equal, the comparison in the workers could not tell the languages apart.
    QVERIFY(englishSuggestions != germanSuggestions);

    // Set before the workers start: with no language "xqzvw" would count as correct, an answer
    // neither dictionary gives, and be reported as wrong.
    SpellChecker::changeLanguage(SpellChecker::English);
    // The workers use these and the lists above by reference, so this function must not return
    // before they have all finished.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> checked{0};
    const auto worker = [&](int seed) {
        for (int round = 0; !stop.load(); ++round) {
            // The seed shifts the starting point, so worker 0 begins with "Hotel" and worker 3
            // with "house", and the workers ask for different words at the same time.
            const int i = (round + seed) % int(words.size());
            const bool answer = SpellChecker::spell(words.at(i));
            // A call may fall before or after a switch, so the answer of either language is
            // accepted. A word such as "house", right in one and wrong in the other, can never
            // fail here; words on which both agree are the ones that reveal a bad answer.
            if (answer != english.at(i) && answer != german.at(i))
                ++wrong;
            // Suggesting costs far more than checking, so it is done every fiftieth round. Round 0
            // is included, so a worker that gets going at all asks at least once.
            if (round % 50 == 0) {
                // The library stops suggesting after a span of processor time, which the
                // dictionary loads meanwhile use up too: a shorter list comes first in the full one.
                const QStringList suggestions = SpellChecker::suggest(QStringLiteral("speling"));
                // For a full list of a, b and c this accepts a, or a and b, but not b alone and
                // not an empty list.
                const auto startsList = [&suggestions](const QStringList& full) {
                    return !suggestions.isEmpty() && full.mid(0, suggestions.size()) == suggestions;
                };
                if (!startsList(englishSuggestions) && !startsList(germanSuggestions))
                    ++wrong;
            }
            ++checked;
        }
    };
    QList<QFuture<void>> running;
    for (int seed = 0; seed < 4; ++seed)
        running << QtConcurrent::run(worker, seed);
    // Even numbers choose German and odd ones English. As English was set before, each of the six
    // calls is a real switch, and the last leaves English.
    for (int change = 0; change < 6; ++change)
        SpellChecker::changeLanguage(change % 2 ? SpellChecker::English : SpellChecker::German);
    stop = true;
    // The counters are final only after this wait, and the locals used by the workers may go only
    // then.
    for (QFuture<void>& future : running)
        future.waitForFinished();
    QCOMPARE(wrong.load(), 0);
    // Guards against a pass in which no worker ever ran.
    QVERIFY(checked.load() > 0);
    SpellChecker::changeLanguage(SpellChecker::None);
}

// A failed check returns from this helper only: the failure is recorded, but probe carries on and
// starts the process.
void TestSpell::installFixtures(const QList<Fixture>& fixtures)
{
    // Takes away the previous probe's languages, which would otherwise turn up in the next list.
    QDir(bundleDictionaries()).removeRecursively();
    for (const Fixture& fixture : fixtures) {
        const QString folder = bundleDictionaries() + "/" + fixture.code + "/";
        QVERIFY(QDir().mkpath(folder));
        if (fixture.withAff)
            QVERIFY(writeBytes(folder + fixture.code + ".aff", affixText(fixture.encoding)));
        if (fixture.withDic)
            QVERIFY(writeBytes(folder + fixture.code + ".dic", dictionaryText(fixture)));
    }
}

TestSpell::ProbeResult TestSpell::probe(const QList<Fixture>& fixtures, const QString& locale,
                                        const QStringList& commands, bool ownSettings)
{
    installFixtures(fixtures);
    // Declared before the process and so destroyed after it: a process that is still running is
    // killed before its settings folder is removed.
    QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    // LC_ALL overrides the others, but all are set so that nothing inherited from the developer's
    // session contradicts the locale under test.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"})
        environment.insert(QString::fromLatin1(name), locale);
    // LANGUAGE can carry a preference of its own beside the locale, so an inherited one could
    // steer the choice of default language.
    environment.remove(QStringLiteral("LANGUAGE"));
    // A settings file of its own, so no stored language steps in.
    if (ownSettings)
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    process.start(mProgram, commands);
    ProbeResult result;
    // On failure the error output goes into the log here, because the empty result handed back
    // says nothing about the cause.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << "probe failed" << process.readAllStandardError();
        return result;
    }
    result.out = lines(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestSpell::defaultLanguageForLocale_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("locale");
    // The line the "languages" command prints, with 1 de_CH, 2 de_DE, 3 en_GB, 4 it_IT, 5 fr_FR
    // and 0 for None. The order does not follow the installation: the C locale row installs it_IT
    // before en_GB and still expects "3,4,0".
    QTest::addColumn<QString>("languages");
    QTest::addColumn<int>("expected");

    const QStringList all{"de_CH", "de_DE", "en_GB", "it_IT", "fr_FR"};
    QTest::newRow("all, German") << all << "de_DE.UTF-8" << "1,2,3,4,5,0" << 2;
    QTest::newRow("all, French") << all << "fr_FR.UTF-8" << "1,2,3,4,5,0" << 5;
    QTest::newRow("all, Italian") << all << "it_IT" << "1,2,3,4,5,0" << 4;
    QTest::newRow("all, Swiss German") << all << "gsw_CH.UTF-8" << "1,2,3,4,5,0" << 1;
    // The country does not decide here: the de_CH locale leads to German, number 2, and only the
    // gsw language leads to Swiss German, number 1.
    QTest::newRow("German in Switzerland is German") << all << "de_CH.UTF-8" << "1,2,3,4,5,0" << 2;
    // A missing dictionary leads to English and not to a related language: German is installed,
    // yet 3 is expected and not 2. The next row is the same case the other way round.
    QTest::newRow("Swiss German without its dictionary") << QStringList{"de_DE", "en_GB"} << "gsw_CH.UTF-8" << "2,3,0" << 3;
    QTest::newRow("German without its dictionary") << QStringList{"de_CH", "en_GB"} << "de_DE.UTF-8" << "1,3,0" << 3;
    QTest::newRow("Spanish with English") << QStringList{"en_GB"} << "es_ES.UTF-8" << "3,0" << 3;
    // Without English the default is None, even though other languages are installed.
    QTest::newRow("Spanish without English") << QStringList{"de_DE", "fr_FR"} << "es_ES.UTF-8" << "2,5,0" << 0;
    QTest::newRow("C locale") << QStringList{"it_IT", "en_GB"} << "C" << "3,4,0" << 3;
    QTest::newRow("no dictionaries") << QStringList() << "de_DE.UTF-8" << "0" << 0;
}

void TestSpell::defaultLanguageForLocale()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, locale);
    QFETCH(QString, languages);
    QFETCH(int, expected);
    QList<Fixture> fixtures;
    for (const QString& code : installed)
        fixtures.append(Fixture{code});

    // With nothing stored the checker is made for the default language.
    const ProbeResult result = probe(fixtures, locale,
                                     {"languages", "default", "setting", "spell", "hous", "suggest", "hous"});
    // All fixtures hold the same words, so the expected answers depend only on whether there is a
    // language: "hous" then gives 0 and "house", and without one it gives 1 and an empty line.
    const bool checks = expected != SpellChecker::None;
    QCOMPARE(result.out, QStringList({languages, QString::number(expected), QString::number(expected),
                                      checks ? "0" : "1", checks ? "house" : ""}));
}

// Each of the two files is necessary: one fixture lacks the word list, the other the affix file,
// and both languages have to vanish from the list with a warning that names the missing file.
void TestSpell::missingFileLeavesLanguageOut()
{
    Fixture noDic{QStringLiteral("en_GB")};
    noDic.withDic = false;
    Fixture noAff{QStringLiteral("fr_FR")};
    noAff.withAff = false;
    const ProbeResult result = probe({noDic, noAff, Fixture{QStringLiteral("it_IT")}}, QStringLiteral("en_GB.UTF-8"),
                                     {"languages", "default"});
    // Italian, number 4, is the one complete dictionary. It does not become the default for an
    // English locale, so that is 0.
    QCOMPARE(result.out, QStringList({"4,0", "0"}));
    QVERIFY2(result.err.contains(QLatin1String("Spellcheck file is missing: \"")),
             qPrintable(result.err));
    // Only the end of the path is compared, because the front is a temporary folder that differs
    // from run to run.
    QVERIFY(result.err.contains(QLatin1String("/Resources/dictionaries/en_GB/en_GB.dic\"")));
    QVERIFY(result.err.contains(QLatin1String("/fr_FR/fr_FR.aff\"")));
}

// Storing 0 first matters: with nothing stored the default, English here, would step in once there
// is no checker. The steps are then: change to 3 makes "hous" wrong, change to the uninstalled 2
// accepts it and suggests nothing, and storing 3 makes it wrong again with "house" suggested.
void TestSpell::uninstalledLanguageLeavesNoChecker()
{
    // The stored choice is None, so without a checker every word is correct.
    const ProbeResult result = probe({Fixture{QStringLiteral("en_GB")}}, QStringLiteral("C"),
                                     {"store", "0", "change", "3", "spell", "hous", "change", "2", "spell", "hous",
                                      "suggest", "hous", "store", "3", "spell", "hous", "suggest", "hous"});
    // Once English is stored, the next call makes its checker.
    QCOMPARE(result.out, QStringList({"0", "1", "", "0", "house"}));
}

// The word list of English is deleted between two calls. The second call still gives "3,5,0" from
// the kept list, and only after "forget" does a new build notice the loss and give "5,0".
void TestSpell::listIsBuiltOncePerProcess()
{
    // Worked out before probe installs the files, as the path goes to the process as an argument.
    // The deletion hits the bundle's copy, which the next probe writes anew.
    const QString dic = bundleDictionaries() + "/en_GB/en_GB.dic";
    const ProbeResult result = probe({Fixture{QStringLiteral("en_GB")}, Fixture{QStringLiteral("fr_FR")}},
                                     QStringLiteral("C"),
                                     {"languages", "remove", dic, "languages", "forget", "languages"});
    QCOMPARE(result.out, QStringList({"3,5,0", "3,5,0", "5,0"}));
    // The files are looked at once per build of the list, not at every call.
    QCOMPARE(result.err.count(QLatin1String("/de_CH/de_CH.dic")), 2);
    // English was complete at the first build and lacks its word list only at the second, hence
    // one warning. Swiss German was never installed and is reported by both.
    QCOMPARE(result.err.count(QLatin1String("/en_GB/en_GB.dic")), 1);
}

// The dictionary files hold one byte per accented letter, so a word has to be converted on its way
// to the library and each suggestion converted back. "Madchen" has to stay wrong, which rules out
// a conversion that drops accents.
void TestSpell::eightBitDictionaryConvertsWords()
{
    Fixture latin{QStringLiteral("de_DE")};
    latin.encoding = "ISO8859-1";
    latin.words = QStringList{QStringLiteral("Mädchen"), QStringLiteral("Straße")};
    const ProbeResult result = probe({latin}, QStringLiteral("de_DE.UTF-8"),
                                     {"spell", "Mädchen", "spell", "Straße", "spell", "Madchen", "suggest", "Mädchn",
                                      "suggest", "Strase"});
    QCOMPARE(result.out, QStringList({"1", "1", "0", "Mädchen", "Straße"}));
}

void TestSpell::unknownEncodingAcceptsEveryWord()
{
    // An encoding the library knows and the text converters do not.
    Fixture other{QStringLiteral("en_GB")};
    // The helper encoded writes UTF-8 under this label, which does no harm as the words looked up
    // are plain ASCII.
    other.encoding = "microsoft-cp1251";
    const ProbeResult result = probe({other}, QStringLiteral("C"),
                                     {"spell", "xqzvw", "spell", "house", "suggest", "hous", "spell", "hous"});
    // The word list does contain "house" and not "hous", yet both are accepted and nothing is
    // suggested.
    QCOMPARE(result.out, QStringList({"1", "1", "", "1"}));
    // The checker is kept: it is made, and warns, once.
    QCOMPARE(result.err.count(QLatin1String("Spellcheck dictionary encoding is not supported")), 1);
}

void TestSpell::defaultsWhenNothingReadable_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray real = SavedTextStyle::styleToData(sampleStyle(20).get());
    QTest::newRow("placeholder, no data") << QByteArray();
    QTest::newRow("bytes that are no map") << QByteArray("not a map at all");
    // The entries before the cut could be read, but the result has to be the plain defaults and
    // not a mixture.
    QTest::newRow("map cut short") << real.left(real.size() / 2);
    QTest::newRow("a list, not a map") << [] {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // A list and a map both begin with a count in the stream, so the count alone does not show
        // that this is no map.
        stream << QStringList{"fontSize", "20"};
        return bytes;
    }();
    // The count reads as 2147483647 entries with nothing behind it.
    QTest::newRow("huge count") << QByteArray("\x7f\xff\xff\xff", 4);
    // A value announcing far more text than the data holds must not be allocated.
    QTest::newRow("huge text length") << [] {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The layout follows a streamed map by hand: one entry, its key, then the value's type,
        // its null flag and the length of its text in bytes. That length claims nearly 2 GiB, and
        // the data ends right there.
        stream << quint32(1) << QStringLiteral("fontSize") << quint32(QMetaType::QString) << qint8(0)
               << quint32(0x7ffffffe);
        return bytes;
    }();
    QTest::newRow("a value that is no text") << [] {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The map itself reads without error; it is the type of the value that makes it unusable.
        stream << QVariantMap{{QStringLiteral("fontSize"), QVariant(QByteArray(64, 'x'))}};
        return bytes;
    }();
}

void TestSpell::defaultsWhenNothingReadable()
{
    QFETCH(QByteArray, data);
    SavedTextStyle entry;
    entry.name = QStringLiteral("No Style");
    entry.data = data;
    // The caller takes over the style that toTextStyle returns, hence the unique_ptr wherever it
    // is called.
    std::unique_ptr<DefaultTextItemStyle> style(entry.toTextStyle());
    QVERIFY(style);
    DefaultTextItemStyle fresh;
    // The defaults expected are those that init sets, so the comparison follows along when they
    // change.
    fresh.init();
    QCOMPARE(copyAttributes(*style), copyAttributes(fresh));
    QVERIFY(*style == fresh);
}

void TestSpell::styleRoundTrip()
{
    const auto style = sampleStyle(17.5);
    const QByteArray data = SavedTextStyle::styleToData(style.get());

    // The map of the data holds every copy-mode attribute, each as text.
    QVariantMap map;
    QDataStream stream(data);
    stream >> map;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(map, copyAttributes(*style));
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QCOMPARE(it.value().metaType(), QMetaType::fromType<QString>());

    SavedTextStyle entry{QStringLiteral("Heading"), data};
    std::unique_ptr<DefaultTextItemStyle> back(entry.toTextStyle());
    QVERIFY(back);
    QCOMPARE(copyAttributes(*back), copyAttributes(*style));
    QVERIFY(*back == *style);
    // Read through the getters, because the comparisons above could miss an error that saving
    // makes in the same way for both styles.
    QCOMPARE(back->format().fontPointSize(), 17.5);
    QCOMPARE(back->originalTextColor(), QColor(10, 20, 30, 128));

    // A null style gives empty data, the same input that the placeholder row above turns into the
    // default style.
    QVERIFY(SavedTextStyle::styleToData(nullptr).isEmpty());
}

void TestSpell::valuesAreReadAsText()
{
    // Read from the map as the style reads the same attributes of an element.
    const QVariantMap map{{"alignment", QStringLiteral("132")},
                          {"fontSize", QStringLiteral("0.25")},
                          {"fontFamily", QStringLiteral("Liberation Sans")},
                          {"bold", QVariant(600)},
                          {"textColor", QStringLiteral("#a0b0c0")},
                          {"lineHeight", QStringLiteral("not a number")}};
    // The value for bold is a number in this map, while styleToData writes text, so reading has to
    // accept both.
    SavedTextStyle entry{QStringLiteral("hand made"), mapBytes(map)};
    std::unique_ptr<DefaultTextItemStyle> fromMap(entry.toTextStyle());
    QVERIFY(fromMap);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DefaultTextItemStyle"));
    // Attributes of an element are always text, so 600 becomes "600" here and both ways of reading
    // start from the same words.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        element.setAttribute(it.key(), it.value().toString());
    DefaultTextItemStyle fromElement;
    fromElement.initFromNode(element, Storable::SaveModeCopy);

    QCOMPARE(copyAttributes(*fromMap), copyAttributes(fromElement));
    // 132 is 4 for AlignHCenter plus 128 for AlignVCenter.
    QCOMPARE(fromMap->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // A size of 0.25 is raised to 1, the smallest value expected here.
    QCOMPARE(fromMap->format().fontPointSize(), 1.0);
    QCOMPARE(fromMap->format().fontWeight(), 600);
}

void TestSpell::entryStreamForm()
{
    // The length of 6 is given because the first byte is zero and would end a plain C string. The
    // literal is in two parts because the "da" of "data" would otherwise be read as more
    // hexadecimal digits of the escape before it.
    const SavedTextStyle entry{QStringLiteral("Überschrift"), QByteArray("\x00\x01" "data", 6)};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << entry;
    }
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << entry.name << entry.data;
    }
    QCOMPARE(bytes, expected);

    QDataStream in(bytes);
    SavedTextStyle back;
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back.name, entry.name);
    QCOMPARE(back.data, entry.data);

    // The two missing bytes belong to the data, the last field, so the name still reads and the
    // failure has to show in the stream's status.
    QDataStream cut(bytes.left(bytes.size() - 2));
    cut >> back;
    QCOMPARE(cut.status(), QDataStream::ReadPastEnd);
}

void TestSpell::savedListAddReplaceRemove()
{
    UserDefault* settings = UserDefault::instance();
    QCOMPARE(styleNames(), QStringList({"No Style"}));
    // The placeholder has a name in the list, but as a saved style it has none.
    QVERIFY(settings->_savedTextStyle(0).name.isEmpty());

    const auto first = sampleStyle(10);
    const auto second = sampleStyle(20);
    const auto later = sampleStyle(30);
    QCOMPARE(settings->_addSavedTextStyle(QStringLiteral("Title"), first.get()), 1);
    QCOMPARE(settings->_addSavedTextStyle(QStringLiteral("Body"), second.get()), 2);
    QCOMPARE(settings->_savedTextStyleIndex(first.get()), 1);
    // The same name again replaces that entry's style in place.
    QCOMPARE(settings->_addSavedTextStyle(QStringLiteral("Title"), later.get()), 1);
    QCOMPARE(styleNames(), QStringList({"No Style", "Title", "Body"}));
    std::unique_ptr<DefaultTextItemStyle> title(settings->_savedTextStyle(1).toTextStyle());
    QVERIFY(title && *title == *later);
    QCOMPARE(settings->_savedTextStyleIndex(later.get()), 1);
    // The first style was replaced and is no longer in the list. Not found is reported as 0, the
    // placeholder's index, and so is a null style.
    QCOMPARE(settings->_savedTextStyleIndex(first.get()), 0);
    QCOMPARE(settings->_savedTextStyleIndex(nullptr), 0);

    // Refused and out-of-range calls change neither the list nor the stored bytes.
    const QByteArray stored = QSettings().value(QStringLiteral("savedTextStyles")).toByteArray();
    // The bytes of the file are kept as well, so that a change to any other key would also be
    // noticed.
    const QByteArray onDisk = fileBytes(QSettings().fileName());
    QCOMPARE(settings->_addSavedTextStyle(QStringLiteral("Null"), nullptr), 0);
    QCOMPARE(settings->_addSavedTextStyle(QString(), first.get()), 0);
    // With three entries only 1 and 2 may be removed: 0 is the placeholder and 3 lies just past
    // the end.
    for (int index : {0, -1, 3, 100})
        settings->_removeSavedTextStyle(index);
    QCOMPARE(styleNames(), QStringList({"No Style", "Title", "Body"}));
    QCOMPARE(QSettings().value(QStringLiteral("savedTextStyles")).toByteArray(), stored);
    QCOMPARE(fileBytes(QSettings().fileName()), onDisk);

    settings->_removeSavedTextStyle(1);
    QCOMPARE(styleNames(), QStringList({"No Style", "Body"}));
    // The same index again: "Body" moved from 2 to 1 when "Title" was removed.
    settings->_removeSavedTextStyle(1);
    QCOMPARE(styleNames(), QStringList({"No Style"}));
    // With only the placeholder an empty value is stored, and it is on disk at once.
    QSettings reader(QSettings().fileName(), QSettings::IniFormat);
    // The key has to remain with an empty value, so it must not simply be removed.
    QVERIFY(reader.contains(QStringLiteral("savedTextStyles")));
    QVERIFY(reader.value(QStringLiteral("savedTextStyles")).toByteArray().isEmpty());
}

void TestSpell::storedByteForm()
{
    const auto style = sampleStyle(14);
    UserDefault::instance()->_addSavedTextStyle(QStringLiteral("Caption"), style.get());
    const QByteArray data = SavedTextStyle::styleToData(style.get());

    // Read by another reader of the file: synced at once, in the stored form.
    QSettings reader(QSettings().fileName(), QSettings::IniFormat);
    const QByteArray stored = reader.value(QStringLiteral("savedTextStyles")).toByteArray();
    // The count is 1 because the placeholder is not stored. It takes the first four bytes, so the
    // lead text of the first entry starts at byte 4.
    QCOMPARE(stored, storedEntries({{QStringLiteral("Caption"), data}}, 1));
    // Each entry is led by a null text: its length field is all ones.
    QCOMPARE(stored.mid(4, 4), QByteArray("\xff\xff\xff\xff", 4));
}

void TestSpell::damagedStoredEntriesAreKept_data()
{
    QTest::addColumn<QByteArray>("stored");
    // The names expected to survive loading: the entries that come before the damage.
    QTest::addColumn<QStringList>("readable");

    const QByteArray one = SavedTextStyle::styleToData(sampleStyle(11).get());
    const QByteArray two = SavedTextStyle::styleToData(sampleStyle(12).get());
    const QByteArray whole = storedEntries({{"One", one}, {"Two", two}}, 2);
    // The ten missing bytes belong to the data of "Two", so "One" is whole and stays.
    QTest::newRow("second entry cut short") << whole.left(whole.size() - 10) << QStringList{"One"};
    QTest::newRow("count promises more") << storedEntries({{"One", one}, {"Two", two}}, 5) << QStringList{"One", "Two"};
    // Both entries can be read, but the two extra bytes still mark the value as damaged, so it has
    // to be put aside like the others.
    QTest::newRow("bytes after the last entry") << whole + QByteArray("\x00\x01", 2) << QStringList{"One", "Two"};
    QTest::newRow("huge count, nothing after") << QByteArray("\x7f\xff\xff\xff", 4) << QStringList();
    QTest::newRow("negative count") << storedEntries({{"One", one}}, -1) << QStringList();
    // The count takes four bytes, so two cannot even hold that.
    QTest::newRow("no count") << QByteArray("\x00\x00", 2) << QStringList();
}

void TestSpell::damagedStoredEntriesAreKept()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, readable);
    QSettings().setValue(QStringLiteral("savedTextStyles"), stored);
    UserDefault* settings = UserDefault::instance();
    QElapsedTimer timer;
    timer.start();
    settings->_loadSavedTextStyles();
    // A loader that believed the count of 2147483647 and went on after the end of the data would
    // not finish in this time.
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(styleNames(), QStringList{"No Style"} + readable);

    const auto added = sampleStyle(40);
    // Has to come before the call that warns. Qt Test also fails the test if the message never
    // arrives, so the warning itself is checked here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Saved text styles could not be read")));
    // The placeholder takes index 0, so after two readable entries the new one is number 3.
    QCOMPARE(settings->_addSavedTextStyle(QStringLiteral("New"), added.get()), int(readable.size()) + 1);

    QSettings reader(QSettings().fileName(), QSettings::IniFormat);
    // The whole original value is kept under a second key, including the entries that could be
    // read.
    QCOMPARE(reader.value(QStringLiteral("savedTextStylesUnread")).toByteArray(), stored);
    const auto written = readStored(reader.value(QStringLiteral("savedTextStyles")).toByteArray());
    QStringList names;
    for (const auto& entry : written)
        names << entry.first;
    // Also protects the next line: a list that could not be read is empty and fails here, before
    // last() is called on it.
    QCOMPARE(names, readable + QStringList{"New"});
    QCOMPARE(written.last().second, SavedTextStyle::styleToData(added.get()));

    // The list is sound now: the next change keeps the bytes put aside as they are.
    settings->_removeSavedTextStyle(int(readable.size()) + 1);
    QCOMPARE(QSettings().value(QStringLiteral("savedTextStylesUnread")).toByteArray(), stored);
}

void TestSpell::readableStoredEntriesLeaveNothingAside()
{
    const auto style = sampleStyle(9);
    UserDefault* settings = UserDefault::instance();
    settings->_addSavedTextStyle(QStringLiteral("A"), style.get());
    settings->_addSavedTextStyle(QStringLiteral("B"), style.get());
    // Reads the stored bytes back before the removals, so that the list being changed comes from
    // the loader and not from the calls above.
    settings->_loadSavedTextStyles();
    settings->_removeSavedTextStyle(1);
    settings->_removeSavedTextStyle(1);
    QVERIFY(!QSettings().contains(QStringLiteral("savedTextStylesUnread")));
}

void TestSpell::newInstanceReadsWhatWasSaved()
{
    UserDefault* settings = UserDefault::instance();
    // The temporary style lives until the end of the whole statement, so the pointer stays valid
    // during the call.
    for (int i = 0; i < 3; ++i)
        settings->_addSavedTextStyle(QStringLiteral("Style %1").arg(i + 1), sampleStyle(10 + i).get());
    settings->_setSpellCheckLanguage(SpellChecker::English);
    // Sets only this process's checker back; the stored number stays 3, as the next check
    // confirms.
    SpellChecker::changeLanguage(SpellChecker::None);
    // The line breaks on both sides make this match a whole line, so a longer number or key cannot
    // pass for it.
    QVERIFY(settingsFileText().contains(QLatin1String("\nspellCheckLanguage=3\n")));

    // Another process, the same settings file.
    const ProbeResult result = probe({}, QStringLiteral("C"), {"styles", "setting"}, false);
    // No dictionary is installed for this process, and the setting still reads 3: the stored
    // choice is reported as it is.
    QCOMPARE(result.out, QStringList({"No Style|Style 1|Style 2|Style 3", "3"}));
}

// The bundle's copy of this program: runs the commands given, each printing one line
// (change, store, remove and forget print nothing).
static int runProbe(const QStringList& commands)
{
    QTextStream out(stdout);
    for (int i = 0; i < commands.size(); ++i) {
        const QString& command = commands.at(i);
        // Moves the loop's own index on, so an argument is not taken for a command in the next
        // round. A missing argument gives a null text, which toInt turns into 0.
        const auto argument = [&]() { return i + 1 < commands.size() ? commands.at(++i) : QString(); };
        if (command == QLatin1String("languages")) {
            QStringList values;
            for (const auto& definition : SpellChecker::supportedLanguages())
                values << QString::number(definition.language);
            out << values.join(QLatin1Char(',')) << '\n';
        } else if (command == QLatin1String("default")) {
            out << int(SpellChecker::defaultLanguage()) << '\n';
        } else if (command == QLatin1String("setting")) {
            out << int(UserDefault::instance()->_spellCheckLanguage()) << '\n';
        } else if (command == QLatin1String("change")) {
            SpellChecker::changeLanguage(Language(argument().toInt()));
        } else if (command == QLatin1String("store")) {
            // Writes past UserDefault, so only the stored choice changes and the current checker
            // stays as it is.
            QSettings().setValue(QStringLiteral("spellCheckLanguage"), argument().toInt());
        } else if (command == QLatin1String("spell")) {
            out << (SpellChecker::spell(argument()) ? 1 : 0) << '\n';
        } else if (command == QLatin1String("suggest")) {
            out << SpellChecker::suggest(argument()).join(QLatin1Char('|')) << '\n';
        } else if (command == QLatin1String("remove")) {
            QFile::remove(argument());
        } else if (command == QLatin1String("forget")) {
            SpellChecker::forgetSupportedLanguages();
        } else if (command == QLatin1String("styles")) {
            out << styleNames().join(QLatin1Char('|')) << '\n';
        }
        // Hands each answer over at once, so earlier ones are not lost in the buffer if a later
        // command brings the process down.
        out.flush();
    }
    // An unknown command prints nothing and still ends with 0; the caller notices it by the
    // missing line.
    return 0;
}

int main(int argc, char* argv[])
{
    // Both parts of the program need this set-up. The names below have to be set before the first
    // QSettings object without arguments, which takes its file from them, and as they are the same
    // for the copy, a probe without settings of its own reads this process's file.
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    // Leaves before any test object exists, so a probe does not run tests or start further probes.
    // The program's own name is cut off the arguments.
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return runProbe(QCoreApplication::arguments().mid(1));
    TestSpell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spell.moc"
