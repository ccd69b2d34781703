/*
 * Checks how the application picks its language, formats byte counts, names products and fills its
 * translation catalogues. main() serves two roles: normally it runs the test class, but when a
 * probe variable is set in the environment it runs languageProbe() and prints one line of results.
 * languageOfProcess() uses this to start the same binary again for each row, since the language is
 * fixed once per process. The catalogue cases load the embedded .qm files into a QTranslator that
 * is not installed, and take the texts to look up from their own tables, from the .ts sources or
 * from a fresh run of Qt's extraction tool. That uninstalled translator matters because a missing
 * entry comes back empty, whereas tr() would fall back to the source text.
 */
#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdio>

namespace {

// main() tests only whether this variable is set, so its value does not matter.
const char kProbeVariable[] = "TESSARAVOND_LANGUAGE_PROBE";
// Carries the language to be found in the settings at start. It is set only for rows that have
// one, and languageProbe() then writes it before asking for the language.
const char kStoredVariable[] = "TESSARAVOND_STORED_LANGUAGE";

// Runs in a child process: the language is decided once per process, from the system locale
// that the parent chose through the environment.
int languageProbe(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A default-constructed QSettings derives its file from these two names, so they must be set
    // before the first settings access below.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    const QByteArray stored = qgetenv(kStoredVariable);
    if (!stored.isEmpty()) {
        // The value has to be in place before the first lanId() call, because that call decides
        // the language for the rest of the process.
        QSettings settings;
        settings.setValue(QStringLiteral("userLanguage"), QString::fromUtf8(stored));
        settings.sync();
    }
    // The first call decides and also stores its choice, so the settings are read back only after
    // it.
    const QString first = LocalisationUtilities::lanId();
    const QString storedAfter = QSettings().value(QStringLiteral("userLanguage")).toString();
    // Changes the stored language after the decision. With a Swiss German system, first is "de",
    // "fr" is stored here, and second must still be "de".
    UserDefault::setUserLanguage(QStringLiteral("fr"));
    const QString second = LocalisationUtilities::lanId();
    // One line with four fields in the order the parent compares them. The Swiss German row gives
    // "de|de|de|de_DE".
    std::printf("%s|%s|%s|%s\n", qPrintable(first), qPrintable(storedAfter), qPrintable(second),
                qPrintable(LocalisationUtilities::lanLocale().name()));
    return 0;
}

// One message entry of a .ts file. The comment tells apart equal source texts in the same context
// and is empty when the entry has none.
struct Message
{
    QString context;
    QString source;
    QString comment;
};

// The messages of a translation source file.
QList<Message> messagesOf(const QString& tsPath)
{
    // A file that cannot be opened or parsed gives an empty list, the same as a file without
    // messages. Callers therefore have to check that they got something, or their loops would pass
    // without testing anything.
    QList<Message> result;
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QDomDocument document;
    if (!document.setContent(&file))
        return result;
    const QDomNodeList contexts = document.documentElement().elementsByTagName(QStringLiteral("context"));
    for (int i = 0; i < contexts.size(); ++i) {
        const QDomElement element = contexts.at(i).toElement();
        const QString context = element.firstChildElement(QStringLiteral("name")).text();
        // Walks the message elements that are direct children of the context. The name element and
        // any others between them are passed over.
        for (QDomElement message = element.firstChildElement(QStringLiteral("message")); !message.isNull();
             message = message.nextSiblingElement(QStringLiteral("message"))) {
            result.append({context, message.firstChildElement(QStringLiteral("source")).text(),
                           message.firstChildElement(QStringLiteral("comment")).text()});
        }
    }
    return result;
}

// The source texts of one context of a translation source file.
QList<QPair<QString, QString>> sourcesOfContext(const QString& tsPath, const QString& context)
{
    // Each pair holds the source text first and its disambiguating comment second, in the order of
    // the file.
    QList<QPair<QString, QString>> result;
    for (const Message& message : messagesOf(tsPath)) {
        if (message.context == context)
            result.append(qMakePair(message.source, message.comment));
    }
    return result;
}

// Runs a Qt tool of the installation and gives its exit code and output; false when the tool
// is not installed.
bool runQtTool(const QString& name, const QStringList& arguments, int* exitCode, QString* report)
{
    // With directories given, findExecutable() looks in those only and not in PATH, so a tool of
    // another Qt installation is not picked up. Both directories are needed because Qt keeps some
    // of its tools among the library executables.
    const QString tool = QStandardPaths::findExecutable(
        name, {QLibraryInfo::path(QLibraryInfo::BinariesPath), QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)});
    // On this return exitCode and report are left as the caller set them. The callers skip their
    // test in that case.
    if (tool.isEmpty())
        return false;
    QProcess process;
    // Error output goes into the same report, so a failed check can show what the tool complained
    // about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    // A tool that fails to start, crashes or runs longer than 60 seconds ends up with exit code
    // -1, which the callers' comparison with 0 rejects. One still running is killed when process
    // is destroyed.
    const bool finished = process.waitForFinished(60000);
    *report = QString::fromUtf8(process.readAll());
    *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, after initTestCase(). A slot
// whose name ends in _data fills the table for the slot of the same name, which then runs once per
// row.
class TestLocalisation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    }

    // The language column is the code that is decided and stored, and the locale column is the
    // full locale derived from it. The region of the system is not kept: de_CH gives de_DE and
    // en_GB gives en_US. An unsupported system language falls back to English, whereas a stored
    // language is taken as it is, so Italian gives "en" from the system but "it" from the
    // settings.
    void languageOfProcess_data()
    {
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");

        QTest::newRow("Swiss German system") << "de_CH.UTF-8" << "" << "de" << "de_DE";
        QTest::newRow("French system") << "fr_FR.UTF-8" << "" << "fr" << "fr_FR";
        QTest::newRow("British system") << "en_GB.UTF-8" << "" << "en" << "en_US";
        QTest::newRow("Italian system falls back") << "it_IT.UTF-8" << "" << "en" << "en_US";
        QTest::newRow("C locale falls back") << "C" << "" << "en" << "en_US";
        QTest::newRow("stored language wins") << "de_CH.UTF-8" << "fr" << "fr" << "fr_FR";
        QTest::newRow("stored Italian kept unchecked") << "de_CH.UTF-8" << "it" << "it" << "it_IT";
    }

    void languageOfProcess()
    {
        QFETCH(QString, systemLocale);
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(QString, locale);

        // A new home for each row keeps the user's own settings out of the result and keeps the
        // language stored by one row from deciding the next. The folder is removed when the row
        // ends.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // LC_ALL overrides LANG and the other LC_ variables inherited from the parent. LANGUAGE is
        // removed because it would take precedence over them when the preferred languages are
        // read.
        environment.insert(QStringLiteral("LC_ALL"), systemLocale);
        environment.insert(QStringLiteral("LANG"), systemLocale);
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
        // An empty column leaves the variable out, and the child then starts with no stored
        // language.
        if (!stored.isEmpty())
            environment.insert(QString::fromLatin1(kStoredVariable), stored);

        QProcess probe;
        probe.setProcessEnvironment(environment);
        // Starts this same test binary. The probe variable makes its main() report the language
        // instead of running the tests.
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        // The trim drops the trailing newline, which would otherwise stay on the locale. Checking
        // for four parts first keeps the at() calls below within range.
        const QStringList parts = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split(QLatin1Char('|'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), language); // decided
        QCOMPARE(parts.at(1), language); // and stored
        QCOMPARE(parts.at(2), language); // a later change waits for the next start
        QCOMPARE(parts.at(3), locale);
    }

    void applicationLanguages()
    {
        // The list is ordered by code. The names appear as their English source texts because no
        // translator is installed in this process.
        const LocalisationUtilities::ApplicationLanguageList languages = LocalisationUtilities::applicationLanguages();
        QCOMPARE(languages.size(), 3);
        QCOMPARE(languages.at(0).code, QStringLiteral("de"));
        QCOMPARE(languages.at(0).language, QLocale::German);
        QCOMPARE(languages.at(0).name, QStringLiteral("German"));
        QCOMPARE(languages.at(1).code, QStringLiteral("en"));
        QCOMPARE(languages.at(1).name, QStringLiteral("English"));
        QCOMPARE(languages.at(2).code, QStringLiteral("fr"));
        QCOMPARE(languages.at(2).language, QLocale::French);
        QCOMPARE(languages.at(2).name, QStringLiteral("French"));
    }

    // Rows on both sides of each unit boundary. The unit is chosen from the exact count and the
    // number is rounded afterwards: 1536 / 1024 = 1.5 shows as "2 KB", and 1048575 / 1024 =
    // 1023.999 shows as "1024 KB" rather than moving on to "1.0 MB". Gigabytes are the last unit,
    // so the largest 64-bit count gives 2^64 / 2^30 = 17179869184.00 GB.
    void byteSize_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("divisor");

        QTest::newRow("zero") << quint64(0) << "0 B" << 0 << 1.0;
        QTest::newRow("largest bytes") << quint64(1023) << "1023 B" << 0 << 1.0;
        QTest::newRow("one kilobyte") << quint64(1024) << "1 KB" << 0 << 1024.0;
        QTest::newRow("kilobytes round") << quint64(1536) << "2 KB" << 0 << 1024.0;
        QTest::newRow("largest kilobytes") << quint64(1048575) << "1024 KB" << 0 << 1024.0;
        QTest::newRow("one megabyte") << quint64(1048576) << "1.0 MB" << 1 << 1048576.0;
        QTest::newRow("megabytes") << quint64(3670016) << "3.5 MB" << 1 << 1048576.0;
        QTest::newRow("one gigabyte") << quint64(1073741824) << "1.00 GB" << 2 << 1073741824.0;
        QTest::newRow("largest count") << quint64(~0ULL) << "17179869184.00 GB" << 2 << 1073741824.0;
    }

    void byteSize()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(double, divisor);

        // Starts from values that no row expects, so the comparisons fail if the function leaves
        // either output unwritten.
        int usedDecimals = -1;
        double usedDivisor = -1.0;
        QCOMPARE(LocalisationUtilities::humanReadableByteSize(bytes, &usedDecimals, &usedDivisor), text);
        QCOMPARE(usedDecimals, decimals);
        QCOMPARE(usedDivisor, divisor);
        // Both output pointers are optional, and leaving them out must not change the text.
        QCOMPARE(LocalisationUtilities::humanReadableByteSize(bytes), text);
    }

    // Both amounts are shown in the unit chosen for the total, while the speed has a unit of its
    // own: 700 of 2048 bytes is 0.68 of 2 KB, shown as "1 of 2 KB", next to "100 B/s". The done
    // amount is capped at the total: 5000 of 4096 gives "4 of 4 KB", where 5000 / 1024 = 4.88
    // would have rounded to 5. A speed of zero drops the "at" part.
    void byteProgress_data()
    {
        QTest::addColumn<quint64>("done");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("speed");
        QTest::addColumn<QString>("text");

        QTest::newRow("no speed") << quint64(1048576) << quint64(3145728) << quint64(0) << "1.0 of 3.0 MB";
        QTest::newRow("with speed") << quint64(1048576) << quint64(3145728) << quint64(2048) << "1.0 of 3.0 MB at 2 KB/s";
        QTest::newRow("done past total") << quint64(5000) << quint64(4096) << quint64(0) << "4 of 4 KB";
        QTest::newRow("nothing") << quint64(0) << quint64(0) << quint64(0) << "0 of 0 B";
        QTest::newRow("done in the total's unit") << quint64(700) << quint64(2048) << quint64(100) << "1 of 2 KB at 100 B/s";
    }

    void byteProgress()
    {
        QFETCH(quint64, done);
        QFETCH(quint64, total);
        QFETCH(quint64, speed);
        QFETCH(QString, text);

        QCOMPARE(LocalisationUtilities::humanReadableByteProgress(done, total, speed), text);
    }

    // The expected texts are source texts, since no translator is installed. Some keys have a
    // readable source text and others have an identifier that the catalogues turn into wording.
    // The source text can also differ from its key, as where the hyphen in "photoprints-wood_desc"
    // becomes an underscore.
    void productStrings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        QTest::newRow("own text") << "premium" << "Photobook Premium";
        QTest::newRow("own description") << "premium_desc" << "Photobook Premium description";
        QTest::newRow("identifier") << "cardFolded" << "cardFolded";
        QTest::newRow("renamed identifier") << "photoprints-wood_desc" << "photoprints_wood_desc";
        QTest::newRow("group") << "Projects" << "Projects";
        QTest::newRow("attribute") << "calendarStyle" << "Calender style";
        QTest::newRow("photo strip constant") << "photoStripStyleCustom" << "Design Yourself";
    }

    void productStrings()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);

        QCOMPARE(LocalisationUtilities::instance()->translatedProductString(key), text);
    }

    void unknownProductKey()
    {
        // ignoreMessage() has to come before the call that logs. It also makes the test fail if
        // this exact message does not appear, so the debug output for an unknown key is checked
        // along with the fallback to the key itself.
        QTest::ignoreMessage(QtDebugMsg, "mProductTranslations[\"noSuchProduct\"] = tr(\"noSuchProduct\");");
        QCOMPARE(LocalisationUtilities::instance()->translatedProductString(QStringLiteral("noSuchProduct")),
                 QStringLiteral("noSuchProduct"));
        // Keys are case-sensitive.
        QTest::ignoreMessage(QtDebugMsg, "mProductTranslations[\"Premium\"] = tr(\"Premium\");");
        QCOMPARE(LocalisationUtilities::instance()->translatedProductString(QStringLiteral("Premium")),
                 QStringLiteral("Premium"));
    }

    // The columns hold a product name, a language name, a unit and a text from the UserDefault
    // context. The unit is there because French writes "Mo" where the others write "MB".
    void catalogues_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cardFolded");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("megabytes");
        QTest::addColumn<QString>("birthdays");

        QTest::newRow("en") << "en" << "Folded Card" << "German" << "MB" << "Birthdays";
        QTest::newRow("de") << "de" << "Klappkarte" << "Deutsch" << "MB" << "Geburtstage";
        QTest::newRow("fr") << "fr" << QString::fromUtf8("Carte pli\u00e9e") << "Allemand" << "Mo" << "Anniversaires";
    }

    // The embedded catalogues give every source text of the product table a display text.
    void catalogues()
    {
        QFETCH(QString, language);
        QFETCH(QString, cardFolded);
        QFETCH(QString, german);
        QFETCH(QString, megabytes);
        QFETCH(QString, birthdays);

        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Folvane_%1.qm").arg(language)));
        QCOMPARE(translator.translate("LocalisationUtilities", "cardFolded"), cardFolded);
        QCOMPARE(translator.translate("LocalisationUtilities", "German"), german);
        // The third argument is the disambiguating comment stored with the entry, and it has to be
        // worded as in the code that uses the text.
        QCOMPARE(translator.translate("LocalisationUtilities", "MB", "the unit for megabytes"), megabytes);
        QCOMPARE(translator.translate("UserDefault", "Birthdays"), birthdays);

        // The macro must expand to a string literal, because it is joined to the file name at
        // compile time. The English source file supplies the list of texts for all three
        // languages.
        const QString sources = QStringLiteral(TESSARAVOND_TRANSLATION_SOURCES "/tessaravond_en.ts");
        const auto messages = sourcesOfContext(sources, QStringLiteral("LocalisationUtilities"));
        // Without this check an unreadable file would leave the loop below with nothing to test.
        QVERIFY(!messages.isEmpty());
        for (const auto& message : messages) {
            // The arrays are named variables so that the pointers from constData() stay valid
            // through the lookup and the failure message.
            const QByteArray source = message.first.toUtf8();
            const QByteArray comment = message.second.toUtf8();
            const QString shown = translator.translate("LocalisationUtilities", source.constData(),
                                                       comment.isEmpty() ? nullptr : comment.constData());
            QVERIFY2(!shown.isEmpty(), source.constData());
        }
    }

    void cataloguesAreFinished_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
        QTest::newRow("fr") << "fr";
    }

    // lrelease's own report on each shipped catalogue: no entry is left unfinished.
    void cataloguesAreFinished()
    {
        QFETCH(QString, language);
        // The compiled catalogue goes to a temporary folder, so the run leaves nothing behind in
        // the source tree.
        QTemporaryDir out;
        int exitCode = -1;
        QString report;
        if (!runQtTool(QStringLiteral("lrelease"),
                       {QStringLiteral(TESSARAVOND_TRANSLATION_SOURCES "/tessaravond_%1.ts").arg(language),
                        QStringLiteral("-qm"), out.filePath(QStringLiteral("out.qm"))},
                       &exitCode, &report))
            QSKIP("lrelease is not installed");
        // A zero exit code only shows that the file was compiled. Unfinished entries do not make
        // lrelease fail, so their number is read from the report below.
        QVERIFY2(exitCode == 0, qPrintable(report));
        // Reads the summary line. "Generated 120 translation(s) (120 finished and 0 unfinished)"
        // captures 120, 120 and 0, and the checks use the first and third numbers.
        const QRegularExpressionMatch counts =
            QRegularExpression(QStringLiteral("Generated (\\d+) translation\\(s\\) \\((\\d+) finished and (\\d+) unfinished\\)"))
                .match(report);
        // If the summary is missing or worded differently the case fails here, rather than passing
        // on captures that read as zero.
        QVERIFY2(counts.hasMatch(), qPrintable(report));
        QVERIFY(counts.captured(1).toInt() > 0);
        QVERIFY2(counts.captured(3).toInt() == 0, qPrintable(report));
    }

    // German has no row, because the check treats a text shown the same as its source as
    // untranslated, and a German source rightly stays the same in German.
    void germanSourcesAreTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("fr") << "fr";
    }

    // Every translatable text of the code whose source is German has its wording in the English
    // and French catalogues, whether or not an entry was ever made for it.
    void germanSourcesAreTranslated()
    {
        QFETCH(QString, language);
        QTemporaryDir out;
        // The file does not exist yet, so lupdate fills it from the code alone, with no entries
        // carried over from the shipped catalogues.
        const QString extracted = out.filePath(QStringLiteral("code.ts"));
        int exitCode = -1;
        QString report;
        if (!runQtTool(QStringLiteral("lupdate"),
                       {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                        QStringLiteral("-recursive"), QStringLiteral(TESSARAVOND_CODE_SOURCES), QStringLiteral("-ts"),
                        extracted},
                       &exitCode, &report))
            QSKIP("lupdate is not installed");
        QVERIFY2(exitCode == 0, qPrintable(report));

        // Decides which texts count as German: those with an umlaut or sharp s, or with one of the
        // listed words. The word boundaries keep "ein" from matching inside "protein". Matching is
        // case-sensitive, which is why several words are listed in both spellings.
        static const QRegularExpression german(QStringLiteral(
            "[\\x{e4}\\x{f6}\\x{fc}\\x{c4}\\x{d6}\\x{dc}\\x{df}]|\\b(und|die|der|das|Die|Der|Das|Sie|sie|Bitte|bitte|"
            "Ihre|Ihr|nicht|ist|eine|ein|Ein|mit|wird|werden|Achtung|Eigene|Freies|Freie|anlegen|Seiten|auf|oder)\\b"));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Folvane_%1.qm").arg(language)));
        // Counts the texts examined, so the case fails if the extraction or the pattern finds
        // none.
        int germanTexts = 0;
        QStringList untranslated;
        for (const Message& message : messagesOf(extracted)) {
            if (!german.match(message.source).hasMatch())
                continue;
            ++germanTexts;
            const QByteArray context = message.context.toUtf8();
            const QByteArray source = message.source.toUtf8();
            const QByteArray comment = message.comment.toUtf8();
            const QString shown = translator.translate(context.constData(), source.constData(),
                                                       comment.isEmpty() ? nullptr : comment.constData());
            // An empty result means that the catalogue has no wording for the text, and one equal
            // to the source means that the German was kept. Misses are collected so that one run
            // lists them all.
            if (shown.isEmpty() || shown == message.source)
                untranslated << message.context + QStringLiteral(": ") + message.source;
        }
        QVERIFY(germanTexts > 0);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    }

    void shownTextsHaveTheirWording_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        // Takes the columns in table order. Names, languages and contexts are plain ASCII
        // literals, while source and shown come as QString because they can hold umlauts.
        const auto row = [](const char* name, const char* language, const char* context, const QString& source,
                            const QString& shown) {
            QTest::newRow(name) << QString::fromLatin1(language) << QString::fromLatin1(context) << source << shown;
        };
        // German source texts.
        row("manual-mode bullet", "en", "DocumentManager",
            QStringLiteral("Freie Gr\u00f6sse und Position f\u00fcr Bild- und Textboxen"),
            QStringLiteral("Free size and position for image and text boxes"));
        // {{PATH}} has to come through the translation unchanged, so it is part of the expected
        // wording.
        row("log-export mail body", "en", "DocumentManager",
            QStringLiteral("Bitte f\u00fcgen Sie die Log Dateien (logs_tessaravond.zip) unter {{PATH}} als Anhang dieser Mail an."),
            QStringLiteral("Please attach the log files (logs_tessaravond.zip) in {{PATH}} to this mail."));
        row("photo limit", "en", "DocumentManager",
            QStringLiteral("Maximale Anzahl an Bilder erreicht. F\u00fcr mehr Bilder wechseln sie bitte in den manuellen Modus."),
            QStringLiteral("The maximum number of photos has been reached. For more photos, please switch to manual mode."));
        // Source texts that are identifiers.
        row("text opacity", "en", "DefaultItemStyleWidget", QStringLiteral("TextOpacity:"), QStringLiteral("Text opacity:"));
        row("text background", "en", "DefaultItemStyleWidget", QStringLiteral("TextBackground:"),
            QStringLiteral("Text background:"));
        row("text style panel", "en", "TextStyleWidget", QStringLiteral("Textstyle"), QStringLiteral("Text style"));
        row("rectangle shape", "en", "QObject", QStringLiteral("RectPath"), QStringLiteral("Rectangle"));
        // The source is the lookup key and must match the text in the code letter for letter, odd
        // spelling included. Changing it there means changing it here and in the catalogues.
        row("photos button", "en", "SheetWidget", QStringLiteral("Show my Fotos"), QStringLiteral("Show my photos"));
        // The English wording of the workspace.
        row("overview button", "en", "DrawingProjectWidget", QStringLiteral("Overview"), QStringLiteral("Back to overview"));
        row("delete one sheet", "en", "DrawingProjectWidget", QStringLiteral("Remove selected sheet"),
            QStringLiteral("Delete selected sheet"));
        row("delete sheets", "en", "DrawingProjectWidget", QStringLiteral("Remove selected sheets"),
            QStringLiteral("Delete selected sheets"));
        // German menu titles.
        row("File menu", "de", "DocumentManager", QStringLiteral("File"), QStringLiteral("Datei"));
        row("View menu", "de", "DocumentManager", QStringLiteral("View"), QStringLiteral("Ansicht"));
        row("Settings menu", "de", "DocumentManager", QStringLiteral("Settings"), QStringLiteral("Einstellungen"));
        row("About menu", "de", "DocumentManager", QStringLiteral("About"), QStringLiteral("\u00dcber"));
        row("Help menu", "de", "DocumentManager", QStringLiteral("Help"), QStringLiteral("Hilfe"));
    }

    void shownTextsHaveTheirWording()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        // The lookup gives an empty text for a missing entry, so the comparison fails even for
        // rows whose source and wording are close.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Folvane_%1.qm").arg(language)));
        const QByteArray contextName = context.toUtf8();
        const QByteArray sourceText = source.toUtf8();
        QCOMPARE(translator.translate(contextName.constData(), sourceText.constData()), shown);
    }
};

// The probe check comes first, since a child that went on to run the tests would start children of
// its own. languageProbe() creates its own application object, and a process may have only one at
// a time.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return languageProbe(argc, argv);
    QCoreApplication app(argc, argv);
    TestLocalisation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localisation.moc"
