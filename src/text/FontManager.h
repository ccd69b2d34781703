#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Static catalogue of the fonts the editor offers; never instantiated. Filled on the GUI thread
// during start-up and read-only afterwards.
class FontManager
{
public:
    FontManager() = delete;

    enum FontStyle {
        Regular = 0,
        Bold = 1,
        Italic = 2,
    };

    // Every known family in map order (case-sensitive); fills the table on first use.
    static QList<QString> fontFamilies();
    // The font sizes offered in the size menu, in points.
    static QList<double> fontSizes();
    // Registers every embedded font file with the application's font database (once, at start-up).
    static void initializeFontResources();
    // The same on a worker: the font database may be used meanwhile (it is thread-safe), and
    // waitForFontResources() returns once every file is registered. No window text uses these
    // fonts; the wait comes before the first document or item can.
    static void startAddingFontResources();
    static void waitForFontResources();
    // Whether the family has a face of that style; false for unknown families and before the
    // table is filled.
    static bool hasStyle(const QString& family, FontStyle style);
    // The pixel size at which the font menu draws the family's name.
    static int pixelSizeForCombobox(const QString& family);
    static void addFontFamily(QList<QString>& list, const QString& family, int style, bool flag);

    // Developer reports into the developer folder.
    static void dumpFonts();
    static QString checkFont(int fontId, const QString& fileName);
    static void fontCapabilities(const QList<QString>& families);

    // Family name to style word: bit 1 bold, bit 2 italic, bit 4 the flag of addFontFamily.
    static QMap<QString, int> _families;
    static QStringList _serifFontFamilies;
    static QStringList _sansSerifFontFamilies;
    static QStringList _displayFontFamilies;
    static QStringList _handwritingFontFamilies;
    static QStringList _monospaceFontFamilies;
    static QList<double> _sizes;
};
