/*
 * Checks FontManager's font catalogue, the embedded font files, the program's font log lines and
 * TextHelper's text format functions against fixed expectations. QtTest runs the private slots in
 * declaration order, and two places depend on it: the empty-table test comes before anything that
 * fills FontManager's static table, and the broken-file test does the first registration of the
 * embedded fonts. From then on sFontsRegistered makes registerFonts return at once, so later tests
 * share one set of application fonts. Slots ending in _data supply the rows for the test of the
 * same name. Expected messages are checked either through MessageCapture or through
 * QTest::ignoreMessage, which fails a test when its message never comes.
 */
#include "app/ApplicationDirectories.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/FontManager.h"
#include "text/TextHelper.h"

#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {

// Lies in the same resource folder as the real fonts, so initializeFontResources meets it among
// them. embeddedFontFiles compares against this exact absolute path.
const QString kBrokenFont = QStringLiteral(":/fonts/Mid-Broken.ttf");
// The build supplies TESSARAVOND_BINARY_DIR as a string literal, which joins with the path after
// it at compile time.
const QString kProgram = QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond");

// Collects every message while it lives, instead of the test framework's handler.
class MessageCapture
{
public:
    // sCurrent is set before the handler goes in, because handle dereferences it on the first
    // message. Only one capture may live at a time: the pointer is shared, and the destructor
    // clears it rather than restoring an earlier one. That is why tests call registerFonts, which
    // holds a capture of its own, before they create theirs.
    MessageCapture()
    {
        sCurrent = this;
        mPrevious = qInstallMessageHandler(&MessageCapture::handle);
    }
    // The reverse order of the constructor: the old handler is back before the pointer is cleared,
    // so handle is not called by this thread with a null sCurrent.
    ~MessageCapture()
    {
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }

    // Counts whole messages: both the type and the full text must match. Use countContaining when
    // the message carries a path or other variable part; that one ignores the type.
    int count(QtMsgType type, const QString& text) const
    {
        return int(std::count(mLines.cbegin(), mLines.cend(), qMakePair(type, text)));
    }
    int countContaining(const QString& part) const
    {
        return int(std::count_if(mLines.cbegin(), mLines.cend(),
                                 [&part](const auto& line) { return line.second.contains(part); }));
    }
    QStringList texts() const
    {
        QStringList result;
        for (const auto& line : mLines)
            result << line.second;
        return result;
    }

private:
    // Qt takes a plain function pointer as handler, which cannot carry an object, so this is
    // static and finds its capture through sCurrent. Messages are stored and not passed on to
    // mPrevious.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        sCurrent->mLines.append(qMakePair(type, text));
    }

    static MessageCapture* sCurrent;
    QtMessageHandler mPrevious = nullptr;
    QList<QPair<QtMsgType, QString>> mLines;
};

MessageCapture* MessageCapture::sCurrent = nullptr;

// The embedded font files (the test's broken file left out).
QStringList embeddedFontFiles()
{
    QStringList files;
    // The listing does not descend, so the licences folder below :/fonts adds nothing. An empty
    // result would make loops over it pass without checking, which is why the registration test
    // first requires more than 30 files.
    const QFileInfoList infos = QDir(QStringLiteral(":/fonts"))
                                    .entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QFileInfo& info : infos) {
        if (info.absoluteFilePath() != kBrokenFont)
            files << info.absoluteFilePath();
    }
    return files;
}

// Recognises by file name the faces that are shipped but do not belong to the catalogue table.
bool isEmbossingFace(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QStringLiteral("embossing_font_"));
}

// One face as fontconfig's own tool reads it from the file's bytes.
struct Face {
    QString family;
    bool bold = false;
    bool italic = false;
};

// Asks an outside program rather than Qt, so the answer does not depend on the font database under
// test. Output such as "Lato|200|0" splits into three fields and gives family Lato, bold true,
// italic false.
Face queryFace(const QString& resourcePath, const QTemporaryDir& folder)
{
    // fc-query is a separate process and cannot open a ":/" resource path, so the bytes go to a
    // real file first. QFile::copy refuses to overwrite, hence the removal before it.
    const QString copy = folder.filePath(QFileInfo(resourcePath).fileName());
    QFile::remove(copy);
    if (!QFile::copy(resourcePath, copy))
        return {};
    QProcess query;
    query.start(QStringLiteral("fc-query"), {QStringLiteral("-f"), QStringLiteral("%{family[0]}|%{weight}|%{slant}"), copy});
    // Also false when the program could not be started, so both a failed start and a run over ten
    // seconds end in the empty Face.
    if (!query.waitForFinished(10000))
        return {};
    const QStringList fields = QString::fromUtf8(query.readAllStandardOutput()).split(QLatin1Char('|'));
    // Empty output still splits into one field, so this catches a file that fc-query could not
    // read.
    if (fields.size() != 3)
        return {};
    // fontconfig weights: 200 is bold; slants: 0 roman, above it italic or oblique.
    return {fields.at(0), fields.at(1).toInt() >= 200, fields.at(2).toInt() > 0};
}

// Process-wide, like the font database it describes. registeringSkipsABrokenFileAndKeepsTheOthers
// sets it by hand because it registers the fonts directly.
bool sFontsRegistered = false;

// Registers the embedded fonts once for the tests that need them.
void registerFonts()
{
    // Lets a test run alone or after others: whichever needs the fonts first registers them, and
    // the rest reuse them.
    if (sFontsRegistered)
        return;
    sFontsRegistered = true;
    // Swallows what registration logs, including the warning about the broken file, so that it
    // does not clutter the calling test's output.
    MessageCapture capture;
    FontManager::initializeFontResources();
}

// The families the font database gives for each registered application font, by id. Ids are
// handed out from 0 and a rejected file leaves none behind.
QList<QStringList> registeredFamilies()
{
    // Walks the ids upwards and stops at the first one without families. That counts all fonts
    // only while no id has been removed, so it is used right after the first registration, ahead
    // of checkFont, which removes fonts again.
    QList<QStringList> result;
    for (int id = 0;; ++id) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return result;
        result << families;
    }
}

// The common starting point of the format tests. Their expected dump text "Lato 12 #000000 " comes
// from these three values. No weight is set, which lets the rows tell an absent weight from an
// explicit 400 or 700.
QTextCharFormat latoFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Lato")});
    format.setFontPointSize(12);
    format.setForeground(QColor(Qt::black));
    return format;
}

// The canvas size is the same for every call, so two results can be compared pixel by pixel and
// their ink shares set side by side.
QImage renderText(const QFont& font, const QString& text)
{
    QImage image(320, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    // Painting is finished before the image is returned; a painter still active on it would hold
    // on to the image's data.
    painter.end();
    return image;
}

// Share of dark pixels.
double inkOf(const QImage& image)
{
    // Pixels are counted when their grey value is below 128, so the lighter half of the smoothed
    // glyph edges does not count as ink. The result lies between 0 and 1; with 320 x 60 = 19200
    // pixels, 384 dark ones give 0.02.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return double(dark) / (image.width() * image.height());
}

QString todaysLog()
{
    return ApplicationDirectories::logDirectory() + QLatin1Char('/')
           + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");
}

} // namespace

// Declares the enum to Qt's meta-type system, through which hasStyle_data's column and QFETCH pass
// it. The macro has to stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(FontManager::FontStyle)

class tst_Fonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before all other slots, and a failure here keeps the tests from running.
    void initTestCase();

    // Must run first: nothing has filled the table yet.
    void questionsBeforeTheTableIsFilled();
    void familyTable();
    void hasStyle_data();
    void hasStyle();
    void fontSizes();
    void pixelSizeForCombobox_data();
    void pixelSizeForCombobox();

    // Must come before every slot that calls registerFonts, because it asserts that nothing has
    // been registered yet and counts the application fonts from id 0.
    void registeringSkipsABrokenFileAndKeepsTheOthers();
    void shippedFacesAreTheCataloguesFaces();
    void embeddedFacesResolveAndRender();
    void programStartLogsFontLoadingOnce();

    // This slot and the next use the same report path, first as a file and then as a folder. Each
    // removes a file left there, and the second takes its folder away again.
    void fontReportsInTheDeveloperFolder();
    void reportThatCannotBeWrittenLeavesThePathAlone();
    void checkFont_data();
    void checkFont();

    void withoutHinting();
    void lineHeight_data();
    void lineHeight();
    void isFormatEqual_data();
    void isFormatEqual();
    void hasUniqueFormat_data();
    void hasUniqueFormat();
    void diffCursors();
    void dumpFormat_data();
    void dumpFormat();
    void debugLines();
    void debugHtml();
};

void tst_Fonts::initTestCase()
{
    // QStandardPaths builds its per-application folders from these two names, so they are set
    // before any test asks for a path.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("fc-query")).isEmpty(), "fc-query (fontconfig) is missing");
}

// With an empty table hasStyle answers false even for Lato bold, which the rows of hasStyle_data
// expect to be true once fontFamilies has filled the table. The test guards against a question
// filling the table as a side effect.
void tst_Fonts::questionsBeforeTheTableIsFilled()
{
    QVERIFY(FontManager::_families.isEmpty());
    QVERIFY(!FontManager::hasStyle(QStringLiteral("Lato"), FontManager::Bold));
    QVERIFY(!FontManager::hasStyle(QStringLiteral("Arial"), FontManager::Italic));
    // Asking does not fill the table.
    QVERIFY(FontManager::_families.isEmpty());
    QVERIFY(FontManager::_serifFontFamilies.isEmpty());
}

void tst_Fonts::familyTable()
{
    const QList<QString> families = FontManager::fontFamilies();
    QCOMPARE(families.size(), 181);
    QCOMPARE(families.last(), QStringLiteral("spinwerad"));
    // A strict comparison of neighbours proves two things at once: the order is ascending and no
    // name occurs twice.
    for (int i = 1; i < families.size(); ++i)
        QVERIFY2(families.at(i - 1) < families.at(i), qPrintable(families.at(i)));
    // The name really ends in a blank, and lookups are exact, so a trimmed name would not be
    // found. The same blank shows up again in the dumped report.
    QVERIFY(families.contains(QStringLiteral("Sue Ellen Francisco ")));
    QVERIFY(!families.contains(QStringLiteral("Sue Ellen Francisco")));
    // Bit 4 of a table word is a flag and not a face; hasStyle_data has rows showing that it adds
    // neither bold nor italic.
    QCOMPARE(std::count_if(FontManager::_families.cbegin(), FontManager::_families.cend(),
                           [](int word) { return (word & 4) != 0; }),
             74);

    const QList<QPair<const QStringList*, int>> lists = {
        {&FontManager::_serifFontFamilies, 44},       {&FontManager::_sansSerifFontFamilies, 37},
        {&FontManager::_displayFontFamilies, 52},     {&FontManager::_handwritingFontFamilies, 40},
        {&FontManager::_monospaceFontFamilies, 6}};
    // Gathers the names of all five lists in a set to reveal overlaps. The list sizes add up to 44
    // + 37 + 52 + 40 + 6 = 179, and the set also ends with 179 names, so no family stands in two
    // categories. The two left over from 181 are Macondo and Piloti.
    QSet<QString> categorised;
    for (const auto& [list, size] : lists) {
        QCOMPARE(list->size(), size);
        QStringList sorted = *list;
        sorted.sort(Qt::CaseSensitive);
        QCOMPARE(*list, sorted);
        for (const QString& family : *list) {
            QVERIFY2(families.contains(family), qPrintable(family));
            categorised.insert(family);
        }
    }
    QCOMPARE(categorised.size(), 179);
    for (const QString& loose : {QStringLiteral("Macondo"), QStringLiteral("Piloti")}) {
        QVERIFY(families.contains(loose));
        QVERIFY(!categorised.contains(loose));
    }
    // Upper case sorts before lower case.
    const QStringList& display = FontManager::_displayFontFamilies;
    // In a case-sensitive order "PT" comes before "Pa", since capital T has a lower code than
    // small a. A sort that ignored case would turn these two round.
    QVERIFY(display.indexOf(QStringLiteral("PT Sans Narrow")) < display.indexOf(QStringLiteral("Pacifico")));
    QCOMPARE(FontManager::_serifFontFamilies.last(), QStringLiteral("spinwerad"));

    // A second call changes nothing.
    QCOMPARE(FontManager::fontFamilies(), families);
    QCOMPARE(FontManager::_serifFontFamilies.size(), 44);
    QCOMPARE(FontManager::_displayFontFamilies.size(), 52);
}

void tst_Fonts::hasStyle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<FontManager::FontStyle>("style");
    QTest::addColumn<bool>("expected");

    // A style is true only when the catalogue lists that face for exactly this spelling of the
    // family. The Arial and Comic Sans MS rows show that families without an embedded file have
    // entries too.
    QTest::newRow("Lato bold") << "Lato" << FontManager::Bold << true;
    QTest::newRow("Lato italic") << "Lato" << FontManager::Italic << true;
    QTest::newRow("Comfortaa italic") << "Comfortaa" << FontManager::Italic << false;
    QTest::newRow("Comfortaa bold") << "Comfortaa" << FontManager::Bold << true;
    QTest::newRow("Roboto Slab italic") << "Roboto Slab" << FontManager::Italic << false;
    QTest::newRow("Arial bold (system face)") << "Arial" << FontManager::Bold << true;
    QTest::newRow("Comic Sans MS italic") << "Comic Sans MS" << FontManager::Italic << false;
    QTest::newRow("Comic Sans MS bold") << "Comic Sans MS" << FontManager::Bold << true;
    QTest::newRow("Josefin Slab italic") << "Josefin Slab" << FontManager::Italic << false;
    // The flag bit is no face.
    QTest::newRow("flagged without faces, bold") << "Cinzel" << FontManager::Bold << false;
    QTest::newRow("flagged without faces, italic") << "Cinzel" << FontManager::Italic << false;
    QTest::newRow("flagged with bold") << "Hagin Caps Medium" << FontManager::Bold << true;
    QTest::newRow("flagged with bold, italic") << "Hagin Caps Medium" << FontManager::Italic << false;
    QTest::newRow("case matters") << "lato" << FontManager::Bold << false;
    QTest::newRow("arial in lower case") << "arial" << FontManager::Bold << false;
    QTest::newRow("unknown family") << "Nowhere Sans" << FontManager::Bold << false;
}

void tst_Fonts::hasStyle()
{
    QFETCH(QString, family);
    QFETCH(FontManager::FontStyle, style);
    QFETCH(bool, expected);
    // Called for its effect: it fills the table that hasStyle reads, so the rows hold even when
    // this test is run alone.
    FontManager::fontFamilies();
    QCOMPARE(FontManager::hasStyle(family, style), expected);
}

void tst_Fonts::fontSizes()
{
    const QList<double> expected = {8, 9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
    QCOMPARE(FontManager::fontSizes(), expected);
    // A copy: changing it leaves the offered sizes alone.
    QList<double> copy = FontManager::fontSizes();
    copy.append(15);
    QCOMPARE(FontManager::fontSizes(), expected);
    for (double absent : {15.0, 16.0, 20.0, 28.0})
        QVERIFY(!FontManager::fontSizes().contains(absent));
}

void tst_Fonts::pixelSizeForCombobox_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");

    // Four results are possible in these rows: 24, 20 and 18 for particular names, and 16 for
    // everything else. The match is case-sensitive, so "Cookie" gives 20 but "cookie" falls
    // through to 16.
    QTest::newRow("24-pixel row") << "Allura" << 24;
    QTest::newRow("24-pixel row, another") << "Engagement" << 24;
    QTest::newRow("20-pixel row") << "Cookie" << 20;
    QTest::newRow("20-pixel row, last") << "Swanky and Moo Moo" << 20;
    QTest::newRow("18-pixel row") << "Condiment" << 18;
    QTest::newRow("18-pixel row, another") << "Covered By Your Grace" << 18;
    QTest::newRow("any other table family") << "Lato" << 16;
    QTest::newRow("system family") << "Arial" << 16;
    QTest::newRow("20-pixel name in lower case") << "cookie" << 16;
    QTest::newRow("unknown") << "" << 16;
}

void tst_Fonts::pixelSizeForCombobox()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QCOMPARE(FontManager::pixelSizeForCombobox(family), pixels);
}

void tst_Fonts::registeringSkipsABrokenFileAndKeepsTheOthers()
{
    const QStringList shipped = embeddedFontFiles();
    QVERIFY(QFile::exists(kBrokenFont));
    QVERIFY(shipped.size() > 30);

    // States the precondition openly: a registration made earlier would add application fonts that
    // the comparison with the shipped files does not expect.
    QVERIFY(!sFontsRegistered);
    MessageCapture capture;
    FontManager::initializeFontResources();
    // Tells registerFonts that the work is done, so that later tests do not register the same
    // files again.
    sFontsRegistered = true;
    QCOMPARE(capture.count(QtInfoMsg, QStringLiteral("Initializing fonts")), 1);
    QCOMPARE(capture.count(QtInfoMsg, QStringLiteral("fonts loading finished")), 1);
    // First, only one file in total was refused, whatever its name and message type; then the next
    // check shows that it was the broken one and that it was logged as a warning.
    QCOMPARE(capture.countContaining(QStringLiteral("not added font ")), 1);
    QCOMPARE(capture.count(QtWarningMsg, QStringLiteral("not added font ") + kBrokenFont), 1);
    const QStringList texts = capture.texts();
    QVERIFY(texts.indexOf(QStringLiteral("Initializing fonts")) < texts.indexOf(QStringLiteral("not added font ") + kBrokenFont));

    // Every other file, those listed before and after the broken one, was registered.
    const QList<QStringList> registered = registeredFamilies();
    // Each accepted file takes one id and the refused one takes none, so the number of ids equals
    // the number of good files.
    QCOMPARE(registered.size(), shipped.size());
    QSet<QString> families;
    for (const QStringList& names : registered)
        families.insert(names.first());
    for (const QString& family : {QStringLiteral("Lato"), QStringLiteral("Kaushan Script"), QStringLiteral("Roboto"),
                                  QStringLiteral("Quicksand"), QStringLiteral("PT Serif"), QStringLiteral("B612 Mono")})
        QVERIFY2(families.contains(family), qPrintable(family));
}

void tst_Fonts::shippedFacesAreTheCataloguesFaces()
{
    // The faces below are read from the files themselves.
    registerFonts();
    const QList<QString> table = FontManager::fontFamilies();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    // Family name to the faces shipped for it: 0 regular, 1 bold, 2 italic, 3 bold italic.
    QMap<QString, QSet<int>> shipped;
    QStringList embossing;
    for (const QString& path : embeddedFontFiles()) {
        const Face face = queryFace(path, folder);
        QVERIFY2(!face.family.isEmpty(), qPrintable(path));
        // These two belong to families outside the catalogue, so they skip the table check and are
        // compared by name after the loop.
        if (isEmbossingFace(path)) {
            embossing << face.family;
            continue;
        }
        QVERIFY2(table.contains(face.family), qPrintable(path + QStringLiteral(": \"") + face.family + QLatin1Char('"')));
        // Two independent bits, so a bold italic face gives 1 | 2 = 3 and a regular one 0. Seeing
        // a code twice for one family means that two files ship the same face.
        const int code = (face.bold ? 1 : 0) | (face.italic ? 2 : 0);
        QVERIFY2(!shipped[face.family].contains(code), qPrintable(path + QStringLiteral(" repeats a face")));
        shipped[face.family].insert(code);
    }
    // Sorted so the comparison does not depend on the order of the files. Comparing whole lists
    // also fails if a further embossing file appears.
    embossing.sort();
    QCOMPARE(embossing, QStringList({QStringLiteral("TeX Gyre Heros"), QStringLiteral("TeX Gyre Termes")}));

    // Exactly the faces the catalogue promises, so bold and italic are never synthesised.
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
        // A regular face is required of every shipped family. Comfortaa, with bold but no italic,
        // must come out as {0, 1}; Lato, with both, as {0, 1, 2, 3}. The loop starts from the
        // shipped families, so it compares only those for which a file exists.
        QSet<int> expected = {0};
        if (FontManager::hasStyle(it.key(), FontManager::Bold))
            expected.insert(1);
        if (FontManager::hasStyle(it.key(), FontManager::Italic))
            expected.insert(2);
        if (expected.contains(1) && expected.contains(2))
            expected.insert(3);
        QVERIFY2(it.value() == expected, qPrintable(it.key()));
    }
    // The system families come from the machine's fonts.
    for (const QString& system : {QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"), QStringLiteral("Courier New"),
                                  QStringLiteral("Georgia"), QStringLiteral("Verdana")})
        QVERIFY2(!shipped.contains(system), qPrintable(system));

    // Each package's licence text is shipped beside its files.
    const QFileInfoList licences = QDir(QStringLiteral(":/fonts/licences")).entryInfoList(QDir::Files);
    QVERIFY(licences.size() >= 15);
    for (const QFileInfo& licence : licences)
        QVERIFY2(licence.size() > 100, qPrintable(licence.absoluteFilePath()));
}

void tst_Fonts::embeddedFacesResolveAndRender()
{
    registerFonts();
    for (const QString& family : {QStringLiteral("Lato"), QStringLiteral("Roboto Slab"), QStringLiteral("Kaushan Script"),
                                  QStringLiteral("PT Sans Narrow"), QStringLiteral("B612 Mono"), QStringLiteral("Courier Prime"),
                                  QStringLiteral("Old Standard TT"), QStringLiteral("Cabin Sketch")}) {
        QFont font(family, 14);
        // QFontInfo reports the font that was actually matched, not the one requested. If an
        // embedded family were not usable, the name of a substitute would appear here.
        QCOMPARE(QFontInfo(font).family(), family);
    }
    // The catalogue's system families resolve to the packaged metric-compatible face.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));

    const QString text = QStringLiteral("Hamburgefonstiv");
    QFont regular(QStringLiteral("Lato"));
    // Pixel sizes keep the glyphs independent of the screen's resolution; point sizes would change
    // the ink with it.
    regular.setPixelSize(28);
    QFont bold = regular;
    bold.setWeight(QFont::Bold);
    // The style name shows that a real bold face was matched for Lato.
    QCOMPARE(QFontInfo(bold).styleName(), QStringLiteral("Bold"));
    QFont script(QStringLiteral("Kaushan Script"));
    script.setPixelSize(28);

    const QImage plain = renderText(regular, text);
    const QImage heavy = renderText(bold, text);
    const QImage other = renderText(script, text);
    // Rules out an empty picture, for which the comparisons after it would say nothing. The bold
    // text must then have more than 1.2 times the ink: with 0.05 for the regular face, it needs
    // more than 0.06.
    QVERIFY(inkOf(plain) > 0.02);
    // The bold face carries clearly more ink; another family draws other shapes.
    QVERIFY2(inkOf(heavy) > inkOf(plain) * 1.2, qPrintable(QStringLiteral("%1 %2").arg(inkOf(heavy)).arg(inkOf(plain))));
    QVERIFY(other != plain);
}

void tst_Fonts::programStartLogsFontLoadingOnce()
{
    // Declared before the process on purpose to keep: locals are destroyed in reverse order, so an
    // early return ends the program before its folder is deleted.
    QTemporaryDir bundle;
    QVERIFY(bundle.isValid());
    const QString bundled = makeLocalProgramBundle(kProgram, bundle.path());
    QVERIFY2(!bundled.isEmpty(), qPrintable(kProgram));
    // Removes today's log so that the counts below cover this start alone and the wait cannot be
    // satisfied by lines from an earlier run.
    QFile::remove(todaysLog());
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(bundled, {});
    QVERIFY(program.waitForStarted(10000));
    // Polls the log file for up to 30 seconds, since the program writes it from another process.
    // The finished message marks the end of font loading, so the start message and any refusals
    // should already be in the file.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains("fonts loading finished"), 30000);
    // The program is not expected to exit by itself, so it is killed and then waited for, which
    // lets the log be read with nobody writing to it.
    program.kill();
    program.waitForFinished(10000);

    const QString log = QString::fromUtf8(fileBytes(todaysLog()));
    QCOMPARE(log.count(QStringLiteral("Initializing fonts")), 1);
    QCOMPARE(log.count(QStringLiteral("fonts loading finished")), 1);
    // The broken font belongs to the test's own resources; the program itself must load its fonts
    // without a single refusal.
    QVERIFY2(!log.contains(QStringLiteral("not added font ")), qPrintable(log));
}

void tst_Fonts::fontReportsInTheDeveloperFolder()
{
    registerFonts();
    const QString dumpPath = ApplicationDirectories::developerFile(QStringLiteral("fonts_dump_new.txt"));
    // Clears an old report, so the lines read below can only come from this call.
    QFile::remove(dumpPath);
    QTest::ignoreMessage(QtInfoMsg, "dumping fonts");
    FontManager::dumpFonts();
    const QStringList lines = QString::fromUtf8(fileBytes(dumpPath)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Headings, 181 families, 16 sizes and the 179 names of the five categories.
    QCOMPARE(lines.size(), 1 + 181 + 1 + 16 + 5 + 179);
    QCOMPARE(lines.first(), QStringLiteral("families"));
    QVERIFY(lines.contains(QStringLiteral("  Lato bold:1 italic:1")));
    QVERIFY(lines.contains(QStringLiteral("  Comfortaa bold:1 italic:0")));
    // Two blanks before "bold" are correct: one ends the family name, the other separates the
    // columns.
    QVERIFY(lines.contains(QStringLiteral("  Sue Ellen Francisco  bold:0 italic:0")));
    QCOMPARE(lines.at(182), QStringLiteral("sizes"));
    QCOMPARE(lines.at(183), QStringLiteral("  8"));
    QCOMPARE(lines.at(198), QStringLiteral("  288"));
    QCOMPARE(lines.at(199), QStringLiteral("serif"));
    QCOMPARE(lines.at(200), QStringLiteral("  Abhaya Libre"));
    for (const QString& heading : {QStringLiteral("sansSerif"), QStringLiteral("display"), QStringLiteral("handwriting"),
                                   QStringLiteral("monospace")})
        QCOMPARE(lines.count(heading), 1);
    QCOMPARE(lines.last(), QStringLiteral("  Source Code Pro"));

    const QString capabilitiesPath = ApplicationDirectories::developerFile(QStringLiteral("fontCapabilities.txt"));
    {
        MessageCapture capture;
        // Lato is passed twice and after Kaushan Script would sort before it anyway, so the two
        // final lines of the report show one entry for each distinct name.
        FontManager::fontCapabilities({QStringLiteral("Lato"), QStringLiteral("Kaushan Script"), QStringLiteral("Lato")});
        QCOMPARE(capture.count(QtInfoMsg, QStringLiteral("getting font capabilities")), 1);
    }
    const QStringList report = QString::fromUtf8(fileBytes(capabilitiesPath)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Guards the index arithmetic further down: with at least four lines, size() - 2 is a valid
    // position.
    QVERIFY(report.size() >= 4);
    QCOMPARE(report.first(), QStringLiteral("all posible styles"));
    QVERIFY(report.contains(QStringLiteral("  Bold")));
    QVERIFY(report.contains(QStringLiteral("  Regular")));
    // Names made distinct and sorted; the default font of a family is never italic.
    QCOMPARE(report.at(report.size() - 2), QStringLiteral("addSerifFontFamily(\"Kaushan Script\", Regular, true);"));
    QCOMPARE(report.last(), QStringLiteral("addSerifFontFamily(\"Lato\", Bold, true);"));
}

void tst_Fonts::reportThatCannotBeWrittenLeavesThePathAlone()
{
    // A folder in the report's place cannot be opened as a file.
    const QString path = ApplicationDirectories::developerFile(QStringLiteral("fonts_dump_new.txt"));
    // Clears the report file that the test before may have left, since mkpath cannot create a
    // folder where a file stands.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    // A file inside the folder makes damage visible: if the report code deleted or replaced the
    // path, this content would be gone.
    QVERIFY(writeBytes(path + QStringLiteral("/kept.txt"), "kept"));
    {
        MessageCapture capture;
        FontManager::dumpFonts();
        QCOMPARE(capture.countContaining(QStringLiteral("can not open file for writing")), 1);
    }
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("kept.txt")});
    QCOMPARE(fileBytes(path + QStringLiteral("/kept.txt")), QByteArray("kept"));
    // Leaves the path free again. QFile::remove does not delete folders, so a leftover one would
    // block the dump test in a later run.
    QDir(path).removeRecursively();
}

void tst_Fonts::checkFont_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("warning");

    // One row for each outcome: a family in the table, a readable font whose family the table
    // lacks, and an id that belongs to no font. The second still returns its family and only adds
    // a warning.
    QTest::newRow("table family") << ":/fonts/Lato-Regular.ttf" << "Lato" << "";
    QTest::newRow("family outside the table") << ":/fonts/embossing_font_arial.otf" << "TeX Gyre Heros"
                                              << "font not found in _families";
    QTest::newRow("no font") << "" << "" << "no family in font file";
}

void tst_Fonts::checkFont()
{
    QFETCH(QString, resource);
    QFETCH(QString, family);
    QFETCH(QString, warning);
    registerFonts();
    // A row without a resource uses -1, the value Qt returns when a font could not be added. The
    // other rows add their font a second time from its bytes to get an id of their own, which is
    // given back at the end.
    const int id = resource.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(fileBytes(resource));
    QVERIFY(resource.isEmpty() || id >= 0);

    MessageCapture capture;
    QCOMPARE(FontManager::checkFont(id, QStringLiteral("face.ttf")), family);
    if (!family.isEmpty())
        QCOMPARE(capture.countContaining(QStringLiteral("Font file:  \"face.ttf\" Family: \"") + family), 1);
    QCOMPARE(capture.countContaining(QStringLiteral("more than one family")), 0);
    if (warning.isEmpty())
        QCOMPARE(capture.countContaining(QStringLiteral("not found")), 0);
    else
        QCOMPARE(capture.countContaining(warning), 1);
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
}

void tst_Fonts::withoutHinting()
{
    QFont font(QStringLiteral("Lato"), 17);
    font.setBold(true);
    // Bold and letter spacing are set so that the comparison with the expected font can reveal
    // attributes lost on the way.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    const QFont unhinted = TextHelper::withoutHinting(font);
    QCOMPARE(unhinted.hintingPreference(), QFont::PreferNoHinting);
    // The argument keeps its default preference, which shows that the function works on a copy.
    QCOMPARE(font.hintingPreference(), QFont::PreferDefaultHinting);
    QFont expected = font;
    expected.setHintingPreference(QFont::PreferNoHinting);
    QCOMPARE(unhinted, expected);
    QCOMPARE(unhinted.family(), QStringLiteral("Lato"));
    QCOMPARE(unhinted.pointSize(), 17);
}

void tst_Fonts::lineHeight_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("factor");

    // The property holds a percentage and the function returns a factor, so 150 becomes 1.5 and 80
    // becomes 0.8. An absent property and a stored 0 both mean 1.0, so a line height of zero never
    // reaches the caller.
    QTest::newRow("absent") << QVariant() << 1.0;
    QTest::newRow("stored 0") << QVariant(0.0) << 1.0;
    QTest::newRow("one and a half") << QVariant(150.0) << 1.5;
    QTest::newRow("below one") << QVariant(80.0) << 0.8;
}

void tst_Fonts::lineHeight()
{
    QFETCH(QVariant, stored);
    QFETCH(double, factor);
    QTextBlockFormat format;
    // For the absent row the property is left out altogether, which differs from storing an
    // invalid value.
    if (stored.isValid())
        format.setProperty(QTextFormat::LineHeight, stored);
    QCOMPARE(TextHelper::lineHeightFromBlockFormat(format), factor);

    // Written back: percent as a double with the proportional type, nothing else touched.
    QTextBlockFormat written;
    // Two unrelated properties are set beforehand to see that they survive. With the line height
    // and its type added there must be exactly 4, so a further property written on the side would
    // be noticed.
    written.setAlignment(Qt::AlignRight);
    written.setTopMargin(3);
    TextHelper::setLineHeightOnBlockFormat(1.5, written);
    QCOMPARE(written.property(QTextFormat::LineHeight).typeId(), QMetaType::Double);
    QCOMPARE(written.doubleProperty(QTextFormat::LineHeight), 150.0);
    QCOMPARE(written.intProperty(QTextFormat::LineHeightType), 1);
    QCOMPARE(written.alignment(), Qt::AlignRight);
    QCOMPARE(written.topMargin(), 3.0);
    QCOMPARE(written.properties().size(), 4);
    QCOMPARE(TextHelper::lineHeightFromBlockFormat(written), 1.5);
}

void tst_Fonts::isFormatEqual_data()
{
    QTest::addColumn<QTextFormat>("a");
    QTest::addColumn<QTextFormat>("b");
    QTest::addColumn<bool>("equal");

    const QTextCharFormat base = latoFormat();
    // Builds a variant of the base format: it copies the base, applies one change and returns the
    // copy, so rows cannot influence each other. The result travels as QTextFormat, which keeps
    // all properties; the test turns it back with toCharFormat.
    auto changed = [&base](const std::function<void(QTextCharFormat&)>& change) {
        QTextCharFormat format = base;
        change(format);
        return QTextFormat(format);
    };

    QTest::newRow("same") << QTextFormat(base) << QTextFormat(base) << true;
    // The rows expecting true list what the comparison disregards: spacing, capitals, background,
    // vertical alignment, underline colour, alpha and any family after the first. Those expecting
    // false list what counts: first family, size, colour, weight, italic, underline and
    // strike-out.
    QTest::newRow("letter spacing only") << QTextFormat(base)
                                         << changed([](auto& f) { f.setFontLetterSpacing(150); }) << true;
    QTest::newRow("word spacing, capitals, background, alignment")
        << QTextFormat(base) << changed([](auto& f) {
               f.setFontWordSpacing(4);
               f.setFontCapitalization(QFont::AllUppercase);
               f.setBackground(Qt::yellow);
               f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
               f.setUnderlineColor(Qt::red);
           })
        << true;
    QTest::newRow("alpha of the colour only") << QTextFormat(base)
                                              << changed([](auto& f) { f.setForeground(QColor(0, 0, 0, 80)); }) << true;
    QTest::newRow("no colour reads as black") << QTextFormat(base)
                                              << changed([](auto& f) { f.clearForeground(); }) << true;
    // QTextCharFormat gives 400 as the weight when none is stored, so both sides read the same. An
    // explicit 700 differs from none further down.
    QTest::newRow("weight 400 and none") << QTextFormat(base)
                                         << changed([](auto& f) { f.setFontWeight(400); }) << true;
    QTest::newRow("second family differs") << QTextFormat(base) << changed([](auto& f) {
        f.setFontFamilies({QStringLiteral("Lato"), QStringLiteral("Arial")});
    }) << true;
    QTest::newRow("family case") << QTextFormat(base)
                                 << changed([](auto& f) { f.setFontFamilies({QStringLiteral("lato")}); }) << false;
    QTest::newRow("no family") << QTextFormat(base) << changed([](auto& f) { f.clearProperty(QTextFormat::FontFamilies); })
                               << false;
    QTest::newRow("point size") << QTextFormat(base) << changed([](auto& f) { f.setFontPointSize(12.5); }) << false;
    QTest::newRow("colour") << QTextFormat(base) << changed([](auto& f) { f.setForeground(QColor(0, 0, 1)); }) << false;
    QTest::newRow("weight 700 and none") << QTextFormat(base)
                                         << changed([](auto& f) { f.setFontWeight(700); }) << false;
    QTest::newRow("italic") << QTextFormat(base) << changed([](auto& f) { f.setFontItalic(true); }) << false;
    QTest::newRow("underline") << QTextFormat(base) << changed([](auto& f) { f.setFontUnderline(true); }) << false;
    QTest::newRow("strike-out") << QTextFormat(base) << changed([](auto& f) { f.setFontStrikeOut(true); }) << false;
}

void tst_Fonts::isFormatEqual()
{
    QFETCH(QTextFormat, a);
    QFETCH(QTextFormat, b);
    QFETCH(bool, equal);
    QCOMPARE(TextHelper::isFormatEqual(a.toCharFormat(), b.toCharFormat()), equal);
    // Asked both ways round, since a comparison that looked only at the first format's properties
    // could give two different answers.
    QCOMPARE(TextHelper::isFormatEqual(b.toCharFormat(), a.toCharFormat()), equal);
}

void tst_Fonts::hasUniqueFormat_data()
{
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<bool>("unique");

    // Each run is inserted in its own format; "\n" starts a paragraph; "=" repeats the first format.
    QTest::newRow("one character") << QStringList{QStringLiteral("a")} << true;
    QTest::newRow("two paragraphs in one format") << QStringList{QStringLiteral("ab\ncd")} << true;
    QTest::newRow("empty document") << QStringList{} << false;
    // The two formats differ only in a property that isFormatEqual ignores, yet the document does
    // not count as uniform. hasUniqueFormat is therefore the stricter of the two.
    QTest::newRow("halves differing only in letter spacing") << QStringList{QStringLiteral("ab"), QStringLiteral("cd")}
                                                             << false;
    QTest::newRow("first format again after the other")
        << QStringList{QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("=d")} << false;
}

void tst_Fonts::hasUniqueFormat()
{
    QFETCH(QStringList, runs);
    QFETCH(bool, unique);
    QTextDocument document;
    QTextCursor cursor(&document);
    const QTextCharFormat first = latoFormat();
    QTextCharFormat other = first;
    other.setFontLetterSpacing(120);
    for (int i = 0; i < runs.size(); ++i) {
        QString text = runs.at(i);
        const bool repeat = text.startsWith(QLatin1Char('='));
        if (repeat)
            text.remove(0, 1);
        // The condition reads as (i == 0 || repeat) ? first : other. For the runs "ab", "c", "=d"
        // the formats are first, other, first, so the last row checks that matching ends do not
        // hide the middle.
        cursor.insertText(text, i == 0 || repeat ? first : other);
    }
    QTextCharFormat found;
    // A marker that shows whether the output format was touched. When the document is not uniform
    // it must come back with this single property and nothing else.
    found.setProperty(QTextFormat::UserProperty, 7);
    QCOMPARE(TextHelper::hasUniqueFormat(&document, &found), unique);
    if (unique) {
        QTextCursor probe(&document);
        // A cursor's charFormat describes the character before it, so position 1 reads the first
        // character. The result is compared with the format as the document stores it.
        probe.setPosition(1);
        QCOMPARE(found, probe.charFormat());
        QVERIFY(TextHelper::isFormatEqual(found, first));
    } else {
        QCOMPARE(found.intProperty(QTextFormat::UserProperty), 7);
        QCOMPARE(found.properties().size(), 1);
    }
    // The output argument may be left out, and the answer must not change.
    QCOMPARE(TextHelper::hasUniqueFormat(&document), unique);
    if (runs.size() == 2)
        QVERIFY(TextHelper::isFormatEqual(first, other));
}

void tst_Fonts::diffCursors()
{
    // A null document is accepted by both functions: one gives no cursors, the other answers
    // false.
    QVERIFY(TextHelper::diffCursors(nullptr).isEmpty());
    QVERIFY(!TextHelper::hasUniqueFormat(nullptr, nullptr));
    QTextDocument empty;
    QVERIFY(TextHelper::diffCursors(&empty).isEmpty());

    // "Ab" bold, "cd" plain, "e" bold again, then a second paragraph in the plain format.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold = latoFormat();
    bold.setFontWeight(700);
    const QTextCharFormat plain = latoFormat();
    cursor.insertText(QStringLiteral("Ab"), bold);
    cursor.insertText(QStringLiteral("cd"), plain);
    cursor.insertText(QStringLiteral("e"), bold);
    cursor.insertText(QStringLiteral("\nfg"), plain);
    const QList<QTextCursor> cursors = TextHelper::diffCursors(&document);
    // Each distinct format gets one cursor, at its first occurrence, one place after the first
    // character of that run so that charFormat reads it. Bold starts at 0 and gives position 1,
    // plain starts at 2 and gives 3. The later "e" and "fg" repeat known formats and add nothing.
    QCOMPARE(cursors.size(), 2);
    QCOMPARE(cursors.at(0).position(), 1);
    QCOMPARE(cursors.at(1).position(), 3);
    for (const QTextCursor& each : cursors)
        QVERIFY(!each.hasSelection());
    QCOMPARE(cursors.at(0).charFormat().fontWeight(), 700);
    QCOMPARE(cursors.at(1).charFormat(), plain);
}

void tst_Fonts::dumpFormat_data()
{
    QTest::addColumn<QTextFormat>("format");
    QTest::addColumn<QString>("text");

    const QTextCharFormat base = latoFormat();
    auto changed = [&base](const std::function<void(QTextCharFormat&)>& change) {
        QTextCharFormat format = base;
        change(format);
        return QTextFormat(format);
    };
    // The text is family, size, colour and flags, with a blank between them and "|" between the
    // flags. Since the blank before the flags is written even without any, a plain format ends in
    // one.
    QTest::newRow("bold 700 and italic") << changed([](auto& f) {
        f.setFontWeight(700);
        f.setFontItalic(true);
    }) << "Lato 12 #000000 B|I";
    // Only a weight of exactly 700 is shown as B; 600 and 800 leave no trace in the text.
    QTest::newRow("weight 600") << changed([](auto& f) { f.setFontWeight(600); }) << "Lato 12 #000000 ";
    QTest::newRow("weight 800") << changed([](auto& f) { f.setFontWeight(800); }) << "Lato 12 #000000 ";
    QTest::newRow("no flags end in a blank") << QTextFormat(base) << "Lato 12 #000000 ";
    QTest::newRow("bold, underlined, struck out") << changed([](auto& f) {
        f.setFontWeight(700);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
    }) << "Lato 12 #000000 B|U|S";
    QTest::newRow("fractional size, colour without alpha")
        << changed([](auto& f) {
               f.setFontPointSize(10.5);
               // The alpha of 40 does not appear: the colour is written as #12abef from its three
               // colour parts alone.
               f.setForeground(QColor(0x12, 0xab, 0xef, 40));
           })
        << "Lato 10.5 #12abef ";
    // Values that are not set print as their defaults: no family name, size 0 and black.
    QTest::newRow("empty format") << QTextFormat(QTextCharFormat()) << " 0 #000000 ";
}

void tst_Fonts::dumpFormat()
{
    QFETCH(QTextFormat, format);
    QFETCH(QString, text);
    QCOMPARE(TextHelper::dumpFormat(format.toCharFormat()), text);
}

void tst_Fonts::debugLines()
{
    QTextCharFormat format = latoFormat();
    format.setFontWeight(700);
    // ignoreMessage has to be called before the code that prints and takes the text exactly.
    // Quotes appear inside it wherever the code streams a QString.
    QTest::ignoreMessage(QtDebugMsg, "TCF: \"Lato 12 #000000 B\"");
    TextHelper::debugFormat(format);

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Hello world"), latoFormat());
    cursor.setPosition(5);
    QTest::ignoreMessage(QtDebugMsg, "\"TC(5-5): Lato 12 #000000 \"");
    TextHelper::debugCursor(cursor);
    // Moves the position and keeps the anchor at 5, so the printed pair changes from 5-5 to 5-6.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    QTest::ignoreMessage(QtDebugMsg, "\"TC(5-6): Lato 12 #000000 \"");
    TextHelper::debugCursor(cursor);

    QTextDocument empty;
    QTest::ignoreMessage(QtDebugMsg, "BEG document");
    QTest::ignoreMessage(QtDebugMsg, "-> empty");
    QTest::ignoreMessage(QtDebugMsg, "END document");
    TextHelper::debugFormats(&empty);

    QTest::ignoreMessage(QtDebugMsg, "BEG document");
    // The whole text has one format, so a single cursor line is expected, at position 1 just as
    // diffCursors places it.
    QTest::ignoreMessage(QtDebugMsg, "\"TC(1-1): Lato 12 #000000 \"");
    QTest::ignoreMessage(QtDebugMsg, "END document");
    TextHelper::debugFormats(&document);

    QTest::ignoreMessage(QtDebugMsg, "TS(null)");
    TextHelper::debugStyle(nullptr);

    DefaultTextItemStyle style;
    style.setFormatNoUndo(latoFormat());
    // Horizontal and vertical names are joined by "|". Left combined with AlignAbsolute has no
    // horizontal name but keeps the separator, giving "|Top"; AlignBaseline has no vertical name
    // and drops it, giving "Left".
    const struct {
        Qt::Alignment horizontal;
        Qt::Alignment vertical;
        const char* text;
    } alignments[] = {
        {Qt::AlignHCenter, Qt::AlignBottom, "TS: \"Lato 12 #000000 \" \"Center|Bottom\""},
        {Qt::AlignJustify, Qt::AlignVCenter, "TS: \"Lato 12 #000000 \" \"Justify|Center\""},
        {Qt::AlignRight, Qt::AlignTop, "TS: \"Lato 12 #000000 \" \"Right|Top\""},
        {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignTop, "TS: \"Lato 12 #000000 \" \"|Top\""},
        {Qt::AlignLeft, Qt::AlignBaseline, "TS: \"Lato 12 #000000 \" \"Left\""},
    };
    for (const auto& row : alignments) {
        style.setAlignment(row.horizontal);
        style.setVAlignment(row.vertical);
        QTest::ignoreMessage(QtDebugMsg, row.text);
        TextHelper::debugStyle(&style);
    }
}

void tst_Fonts::debugHtml()
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>one <b>two</b></p>"));
    // Declared outside the block so that the text outlives the capture; the checks then run with
    // the test framework's handler back in place.
    QString printed;
    {
        MessageCapture capture;
        TextHelper::debugHtml(&document);
        QCOMPARE(capture.texts().size(), 1);
        printed = capture.texts().first();
    }
    // Quoted, newlines escaped; the body sits one level of four blanks inside the root.
    QVERIFY2(printed.startsWith(QLatin1Char('"')), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("\\n    <body")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("two")));

    // A null document prints an empty quoted string and does not stop the program.
    QTest::ignoreMessage(QtDebugMsg, "\"\"");
    TextHelper::debugHtml(nullptr);
}

// Expands to main and creates the application object before any slot runs, which QFont and
// QFontDatabase need. The .moc file is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(tst_Fonts)
#include "tst_fonts.moc"
