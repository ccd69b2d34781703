/*
 * Keeps a built-in catalogue of font families and sizes, and registers the font files embedded
 * under ":/fonts" with Qt's font database. The two halves are independent: the catalogue comes
 * from kFamilyRows and is filled on the calling thread, while the files are loaded by a worker
 * that never touches the catalogue. startAddingFontResources() fills the one and launches the
 * other, and waitForFontResources() joins the worker. Family lookups read the shared static map,
 * which is filled once and guarded only by a test for emptiness. The report functions compare or
 * print the catalogue and what the font database says.
 */
#include "text/FontManager.h"

#include "app/ApplicationDirectories.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFuture>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentRun>


// Filled together with the category lists below; its being non-empty is what marks all of them as
// filled, so nothing may be inserted here before fillFamilies() has run.
QMap<QString, int> FontManager::_families;
QStringList FontManager::_serifFontFamilies;
QStringList FontManager::_sansSerifFontFamilies;
QStringList FontManager::_displayFontFamilies;
QStringList FontManager::_handwritingFontFamilies;
QStringList FontManager::_monospaceFontFamilies;
// Filled separately from the families, with its own emptiness test in fillSizes().
QList<double> FontManager::_sizes;

namespace {

// A new category also needs a case in listOf() and a place in the sorting loop of fillFamilies().
enum Category { Serif, SansSerif, Display, Handwriting, Monospace, NoCategory };

// One row a family: its category and its style word (1 bold, 2 italic, 4 the flag).
struct FamilyRow {
    Category category;
    int word;
    const char* family;
};

// "Sue Ellen Francisco " keeps its trailing blank: its font file names the family so.
const FamilyRow kFamilyRows[] = {
    // Serif
    {Serif, 0, "Balthazar"},
    {Serif, 0, "Cambo"},
    {Serif, 0, "Fauna One"},
    {Serif, 0, "Jacques Francois"},
    {Serif, 0, "Kotta One"},
    {Serif, 0, "Prociono"},
    {Serif, 0, "Rosarivo"},
    {Serif, 0, "Rozha One"},
    {Serif, 1, "Josefin Slab"},
    {Serif, 1, "Lusitana"},
    {Serif, 1, "Roboto Slab"},
    {Serif, 3, "Alegreya"},
    {Serif, 3, "Arvo"},
    {Serif, 3, "Bitter"},
    {Serif, 3, "Georgia"},
    {Serif, 3, "Libre Baskerville"},
    {Serif, 3, "Lora"},
    {Serif, 3, "Merriweather"},
    {Serif, 3, "Noto Serif"},
    {Serif, 3, "Playfair Display"},
    {Serif, 3, "Zilla Slab"},
    {Serif, 4, "Abhaya Libre"},
    {Serif, 4, "Allan"},
    {Serif, 4, "Bellota"},
    {Serif, 4, "Bigelow Rules"},
    {Serif, 4, "Bree Serif"},
    {Serif, 4, "Castoro Titling"},
    {Serif, 4, "Cinzel"},
    {Serif, 4, "Comic Neue"},
    {Serif, 4, "Cormorant"},
    {Serif, 4, "Cormorant Garamond"},
    {Serif, 4, "Crimson Text"},
    {Serif, 4, "Elsie"},
    {Serif, 4, "Kelly Slab"},
    {Serif, 4, "Lobster Two"},
    {Serif, 4, "Nixie One"},
    {Serif, 4, "Old Standard TT"},
    {Serif, 4, "Oranienbaum"},
    {Serif, 4, "PT Serif"},
    {Serif, 4, "Sue Ellen Francisco "},
    {Serif, 4, "Times New Roman Cyr"},
    {Serif, 5, "Hagin Caps Medium"},
    {Serif, 5, "Zantroke"},
    {Serif, 5, "spinwerad"},

    // SansSerif
    {SansSerif, 0, "Andika"},
    {SansSerif, 0, "Capriola"},
    {SansSerif, 0, "Krona One"},
    {SansSerif, 0, "Michroma"},
    {SansSerif, 0, "Oswald"},
    {SansSerif, 0, "Raleway"},
    {SansSerif, 0, "Roboto"},
    {SansSerif, 1, "Orbitron"},
    {SansSerif, 1, "Quicksand"},
    {SansSerif, 3, "Arial"},
    {SansSerif, 3, "Gudea"},
    {SansSerif, 3, "Josefin Sans"},
    {SansSerif, 3, "Lato"},
    {SansSerif, 3, "Montserrat"},
    {SansSerif, 3, "Noto Sans"},
    {SansSerif, 3, "Open Sans"},
    {SansSerif, 3, "Quantico"},
    {SansSerif, 3, "Roboto Condensed"},
    {SansSerif, 3, "Verdana"},
    {SansSerif, 4, "Aboreto"},
    {SansSerif, 4, "Anton"},
    {SansSerif, 4, "Antonio"},
    {SansSerif, 4, "Barlow"},
    {SansSerif, 4, "Bebas Neue"},
    {SansSerif, 4, "Capsuula"},
    {SansSerif, 4, "Coda"},
    {SansSerif, 4, "Deutschschweizer Basisschrift"},
    {SansSerif, 4, "Fira Sans"},
    {SansSerif, 4, "Fira Sans Extra Condensed"},
    {SansSerif, 4, "Fredoka"},
    {SansSerif, 4, "Jockey One"},
    {SansSerif, 4, "Maven Pro"},
    {SansSerif, 4, "Racing Sans One"},
    {SansSerif, 4, "Titillium Web"},
    {SansSerif, 4, "Trebuchet MS"},
    {SansSerif, 5, "Alumni Sans"},
    {SansSerif, 5, "Resagnicto"},

    // Display
    {Display, 0, "Abril Fatface"},
    {Display, 0, "Alfa Slab One"},
    {Display, 0, "Boogaloo"},
    {Display, 0, "Cabin Sketch"},
    {Display, 0, "Chango"},
    {Display, 0, "Eater"},
    {Display, 0, "Emblema One"},
    {Display, 0, "Emilys Candy"},
    {Display, 0, "Finger Paint"},
    {Display, 0, "Flamenco"},
    {Display, 0, "Flavors"},
    {Display, 0, "Fredericka the Great"},
    {Display, 0, "Fruktur"},
    {Display, 0, "Fugaz One"},
    {Display, 0, "Graduate"},
    {Display, 0, "Handlee"},
    {Display, 0, "Iceberg"},
    {Display, 0, "Lemon"},
    {Display, 0, "Lobster 1.4"},
    {Display, 0, "Marcellus SC"},
    {Display, 0, "Nova Round"},
    {Display, 0, "Nova Script"},
    {Display, 0, "Paprika"},
    {Display, 0, "Peralta"},
    {Display, 0, "Playball"},
    {Display, 0, "Poiret One"},
    {Display, 0, "Sail"},
    {Display, 0, "SirinStencil"},
    {Display, 0, "Smokum"},
    {Display, 0, "Squada One"},
    {Display, 0, "Yeseva One"},
    {Display, 1, "Arima Madurai"},
    {Display, 1, "Big Shoulders Text"},
    {Display, 1, "Cherry Swash"},
    {Display, 1, "Cinzel Decorative"},
    {Display, 1, "Comfortaa"},
    {Display, 1, "Life Savers"},
    {Display, 1, "Oleo Script Swash Caps"},
    {Display, 1, "Skranji"},
    {Display, 4, "Bungee Inline"},
    {Display, 4, "Bungee Shade"},
    {Display, 4, "Codystar"},
    {Display, 4, "Creepster"},
    {Display, 4, "Diplomata SC"},
    {Display, 4, "Ewert"},
    {Display, 4, "Limelight"},
    {Display, 4, "Oregano"},
    {Display, 4, "PT Sans Narrow"},
    {Display, 4, "Pacifico"},
    {Display, 4, "Play"},
    {Display, 4, "Rye"},
    {Display, 5, "Yokawerad"},

    // Handwriting
    {Handwriting, 0, "Allura"},
    {Handwriting, 0, "Bad Script"},
    {Handwriting, 0, "Berkshire Swash"},
    {Handwriting, 0, "Bilbo Swash Caps"},
    {Handwriting, 0, "Clicker Script"},
    {Handwriting, 0, "Coming Soon"},
    {Handwriting, 0, "Condiment"},
    {Handwriting, 0, "Cookie"},
    {Handwriting, 0, "Courgette"},
    {Handwriting, 0, "Covered By Your Grace"},
    {Handwriting, 0, "Delius Swash Caps"},
    {Handwriting, 0, "Engagement"},
    {Handwriting, 0, "Gloria Hallelujah"},
    {Handwriting, 0, "Italianno"},
    {Handwriting, 0, "Itim"},
    {Handwriting, 0, "Kaushan Script"},
    {Handwriting, 0, "Patrick Hand"},
    {Handwriting, 0, "Petit Formal Script"},
    {Handwriting, 0, "Schoolbell"},
    {Handwriting, 0, "Shadows Into Light Two"},
    {Handwriting, 0, "Swanky and Moo Moo"},
    {Handwriting, 1, "Comic Sans MS"},
    {Handwriting, 4, "Amatic SC"},
    {Handwriting, 4, "Architects Daughter"},
    {Handwriting, 4, "Caveat Brush"},
    {Handwriting, 4, "Chela One"},
    {Handwriting, 4, "Devonshire"},
    {Handwriting, 4, "Grand Hotel"},
    {Handwriting, 4, "Great Vibes"},
    {Handwriting, 4, "Indie Flower"},
    {Handwriting, 4, "Kingthings Petrock"},
    {Handwriting, 4, "Knewave"},
    {Handwriting, 4, "Lovers Quarrel"},
    {Handwriting, 4, "Luxurious Script"},
    {Handwriting, 4, "Mrs Saint Delafield"},
    {Handwriting, 4, "Sacramento"},
    {Handwriting, 4, "Sarina"},
    {Handwriting, 4, "Satisfy"},
    {Handwriting, 4, "Sofia"},
    {Handwriting, 4, "Tangerine"},

    // Monospace
    {Monospace, 0, "Share Tech Mono"},
    {Monospace, 3, "B612 Mono"},
    {Monospace, 3, "Courier New"},
    {Monospace, 3, "Source Code Pro"},
    {Monospace, 4, "Courier Prime"},
    {Monospace, 4, "Press Start 2P"},

    // NoCategory
    {NoCategory, 0, "Macondo"},
    {NoCategory, 0, "Piloti"},
};

// Maps a category to the static list that collects it. NoCategory has no list and gives nullptr,
// which callers must handle.
QStringList* listOf(Category category)
{
    switch (category) {
    case Serif:
        return &FontManager::_serifFontFamilies;
    case SansSerif:
        return &FontManager::_sansSerifFontFamilies;
    case Display:
        return &FontManager::_displayFontFamilies;
    case Handwriting:
        return &FontManager::_handwritingFontFamilies;
    case Monospace:
        return &FontManager::_monospaceFontFamilies;
    case NoCategory:
        break;
    }
    return nullptr;
}

// Turns kFamilyRows into the style map and the sorted category lists. Later calls return at once,
// so callers can use it freely before reading the tables.
void fillFamilies()
{
    // Without this test a second call would append every family to its list again.
    if (!FontManager::_families.isEmpty())
        return;
    // Receives the NoCategory rows and is dropped on return: "Macondo" and "Piloti" end up in
    // _families, and so in fontFamilies(), but in no category list.
    QList<QString> uncategorised;
    for (const FamilyRow& row : kFamilyRows) {
        QStringList* list = listOf(row.category);
        // Splits the word into style bits and flag, which addFontFamily() joins again: 5 becomes
        // style 1 with the flag set, and is stored as 1 | 4 = 5.
        FontManager::addFontFamily(list ? *list : uncategorised, QString::fromUtf8(row.family),
                                   row.word & (FontManager::Bold | FontManager::Italic), (row.word & 4) != 0);
    }
    // The rows are grouped by style word, so the lists are not alphabetical until sorted here. The
    // order is case-sensitive, which puts "spinwerad" after "Zilla Slab". NoCategory must stay out
    // of this loop, since the result of listOf() is dereferenced unchecked.
    for (Category category : {Serif, SansSerif, Display, Handwriting, Monospace})
        listOf(category)->sort(Qt::CaseSensitive);
}

// Sizes are listed in ascending order, and fontSizes() hands them out in the order written here.
void fillSizes()
{
    if (FontManager::_sizes.isEmpty())
        FontManager::_sizes = {8, 9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
}

// Style wording for the capabilities report. The combined case has to be tested first, or a bold
// italic family would be reported as plain "Bold".
QString styleText(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold | Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

// Opens a developer report; false (after the warning) when it cannot be written.
bool openReport(QSaveFile& file)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        return true;
    qWarning() << "can not open file for writing" << file.fileName();
    return false;
}

// Writes a heading line, then one indented name a line; an empty list leaves just the heading.
void writeList(QTextStream& out, const char* heading, const QStringList& names)
{
    out << heading << '\n';
    for (const QString& name : names)
        out << "  " << name << '\n';
}

} // namespace

QList<QString> FontManager::fontFamilies()
{
    fillFamilies();
    return _families.keys();
}

QList<double> FontManager::fontSizes()
{
    fillSizes();
    return _sizes;
}

namespace {

// Handle of the one loading run. It is invalid until startAddingFontResources() assigns it, and
// that state doubles as the "not started yet" mark.
QFuture<void> sFontsAdded;

// Runs on a pool thread, so it must stay away from the FontManager tables, which have no lock.
void addEmbeddedFonts()
{
    const QDir fonts(QStringLiteral(":/fonts"));
    const QFileInfoList files =
        fonts.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                            QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        // addApplicationFont() reports failure as -1. A bad file is logged and skipped, and the
        // remaining files are still registered.
        if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) == -1)
            qWarning().noquote() << "not added font " + file.absoluteFilePath();
    }
    qInfo() << "fonts loading finished";
}

} // namespace

// Blocking form: starts the worker and waits for it. If the worker was already started, this just
// waits for that run.
void FontManager::initializeFontResources()
{
    startAddingFontResources();
    waitForFontResources();
}

// Returns as soon as the worker is queued. The start test takes no lock, so calls have to come
// from one thread.
void FontManager::startAddingFontResources()
{
    // A future stays valid after its run has finished, so the files are registered once, not again
    // on each call.
    if (sFontsAdded.isValid())
        return;
    // The tables are filled here, before the worker exists, so hasStyle() can be used while the
    // files are still loading.
    fillFamilies();
    fillSizes();
    qInfo() << "Initializing fonts";
    sFontsAdded = QtConcurrent::run(addEmbeddedFonts);
}

// Returns immediately when no run was started, because a default-constructed QFuture counts as
// finished; returning therefore proves that the fonts are there only after
// startAddingFontResources().
void FontManager::waitForFontResources()
{
    sFontsAdded.waitForFinished();
}

// Tests one bit of the stored style word and does not fill the table itself. "Arvo" is stored as
// 3, so Bold gives 3 & 1 and Italic gives 3 & 2, both non-zero; "Lusitana" is stored as 1, so
// Italic gives 0.
bool FontManager::hasStyle(const QString& family, FontStyle style)
{
    const auto found = _families.constFind(family);
    return found != _families.constEnd() && (found.value() & style) != 0;
}

// Looks the family up in three fixed sets of exceptions. No name is in two sets, so the order of
// the tests does not matter; a name added to a second set would take the size tested first.
int FontManager::pixelSizeForCombobox(const QString& family)
{
    // The sets are built on the first call and kept, as the function may be asked once for each
    // family shown.
    static const QSet<QString> twenty = {
        QStringLiteral("Cookie"), QStringLiteral("Clicker Script"), QStringLiteral("Flamenco"),
        QStringLiteral("Sail"), QStringLiteral("Smokum"), QStringLiteral("Playball"),
        QStringLiteral("Big Shoulders Text"), QStringLiteral("Boogaloo"), QStringLiteral("Flavors"),
        QStringLiteral("Squada One"), QStringLiteral("Swanky and Moo Moo")};
    static const QSet<QString> eighteen = {
        QStringLiteral("Bilbo Swash Caps"), QStringLiteral("Condiment"), QStringLiteral("Covered By Your Grace")};
    static const QSet<QString> twentyFour = {
        QStringLiteral("Italianno"), QStringLiteral("Engagement"), QStringLiteral("Allura")};
    if (twenty.contains(family))
        return 20;
    if (eighteen.contains(family))
        return 18;
    if (twentyFour.contains(family))
        return 24;
    // Families outside the sets, unknown ones included, get the common size.
    return 16;
}

// Enters a family into both the style map and the given list. The two treat repeats differently: a
// second call with the same name replaces the style word but appends another list entry, so each
// family should be added once.
void FontManager::addFontFamily(QList<QString>& list, const QString& family, int style, bool flag)
{
    // The flag shares the word with the style bits, so style must keep to bits 1 and 2; a style
    // that already had bit 4 would read as flagged even with flag false.
    _families.insert(family, flag ? (style | 4) : style);
    list.append(family);
}

// Writes the whole catalogue as text. The flag bit is not printed, just the bold and italic bits.
void FontManager::dumpFonts()
{
    qInfo() << "dumping fonts";
    QSaveFile file(ApplicationDirectories::developerFile(QStringLiteral("fonts_dump_new.txt")));
    if (!openReport(file))
        return;
    QTextStream out(&file);
    out << "families\n";
    // This call also fills the category lists, which are read directly further down and would
    // otherwise be empty if nothing had used the catalogue yet.
    for (const QString& family : fontFamilies()) {
        out << "  " << family << " bold:" << (hasStyle(family, Bold) ? 1 : 0)
            << " italic:" << (hasStyle(family, Italic) ? 1 : 0) << '\n';
    }
    out << "sizes\n";
    for (double size : fontSizes())
        out << "  " << QString::number(size) << '\n';
    writeList(out, "serif", _serifFontFamilies);
    writeList(out, "sansSerif", _sansSerifFontFamilies);
    writeList(out, "display", _displayFontFamilies);
    writeList(out, "handwriting", _handwritingFontFamilies);
    writeList(out, "monospace", _monospaceFontFamilies);
    // The stream buffers its text, so it has to be emptied into the file before commit() closes
    // it.
    out.flush();
    // QSaveFile replaces the target only on a successful commit, so a failed write leaves an
    // earlier report as it was.
    if (!file.commit())
        qWarning() << "can not write file" << file.fileName();
}

// Compares a registered font file with the catalogue and returns its first family name, or a null
// string if the id has no family. The other findings are just logged and do not change the result.
// It does not fill _families, so the catalogue must be filled beforehand or every family is
// reported as not found.
QString FontManager::checkFont(int fontId, const QString& fileName)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    // Must come before first() below, which needs a non-empty list.
    if (families.isEmpty()) {
        qWarning() << "no family in font file" << fileName;
        return QString();
    }
    // Duplicates are removed in a copy: a file listing the same family twice is accepted, and the
    // warning still shows the list as the font database gave it.
    QStringList distinct = families;
    distinct.removeDuplicates();
    if (distinct.size() != 1)
        qWarning() << "more than one family in font file" << fileName << families;
    const QString family = families.first();
    const QStringList styles = QFontDatabase::styles(family);
    qDebug() << "Font file: " << fileName << "Family:" << family << "Styles:" << styles;
    if (styles.isEmpty())
        qWarning() << "no styles found for font file" << fileName;
    // The match is exact, including case and blanks, so a name with a trailing blank must be in
    // the table with that blank.
    if (!_families.contains(family))
        qWarning() << "font not found in _families" << family;
    return family;
}

// Reports which styles the font database knows for the given families, with one line of code text
// for each family. Names are deduplicated and sorted first, so the order and repeats of the
// argument do not affect the report.
void FontManager::fontCapabilities(const QList<QString>& families)
{
    QStringList names = families;
    names.removeDuplicates();
    names.sort(Qt::CaseSensitive);
    QSet<QString> allStyles;
    for (const QString& family : std::as_const(names)) {
        const QStringList styles = QFontDatabase::styles(family);
        allStyles.unite(QSet<QString>(styles.cbegin(), styles.cend()));
    }
    qInfo() << "getting font capabilities";
    QSaveFile file(ApplicationDirectories::developerFile(QStringLiteral("fontCapabilities.txt")));
    if (!openReport(file))
        return;
    QTextStream out(&file);
    qInfo() << "all posible styles" << allStyles;
    // QSet has no fixed iteration order; sorting makes reports from different runs comparable.
    QStringList sortedStyles(allStyles.cbegin(), allStyles.cend());
    sortedStyles.sort(Qt::CaseSensitive);
    out << "all posible styles\n";
    for (const QString& style : std::as_const(sortedStyles))
        out << "  " << style << '\n';
    for (const QString& family : std::as_const(names)) {
        const QStringList styles = QFontDatabase::styles(family);
        // QFontInfo describes the font that Qt really matched, which can differ from the requested
        // family if that one is not installed.
        const QFontInfo actual{QFont(family)};
        // QFont(family) asks for normal weight, so a heavier match points to a family without a
        // regular face. Otherwise the style names decide, and "Medium" and "SemiBold" count as
        // bold too: a family with "Regular" and "Medium" is reported as bold.
        const bool bold = actual.weight() > QFont::Normal || styles.contains(QStringLiteral("SemiBold"))
                          || styles.contains(QStringLiteral("Bold")) || styles.contains(QStringLiteral("Medium"));
        // Both arguments go into one arg() call, which substitutes them in a single pass, so a
        // percent sequence inside a family name is not replaced in turn.
        const QString line = QStringLiteral("addSerifFontFamily(\"%1\", %2, true);")
                                 .arg(family, styleText(bold, actual.italic()));
        out << line << '\n';
        qInfo() << line << styles;
    }
    out.flush();
    if (!file.commit())
        qWarning() << "can not write file" << file.fileName();
}
