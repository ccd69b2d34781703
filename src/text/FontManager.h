#pragma once

#include <QList>
#include <QString>

// Static catalogue of the fonts the editor offers; never instantiated.
class FontManager
{
public:
    FontManager() = delete;

    // The font sizes offered in the size menu, in points.
    static QList<double> fontSizes();
    // Registers every embedded font file with the application's font database (once, at start-up).
    static void initializeFontResources();

    static QList<double> _sizes;
};
