#include "text/FontManager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

QList<double> FontManager::_sizes;

namespace {

void fillSizes()
{
    if (FontManager::_sizes.isEmpty())
        FontManager::_sizes = {8, 9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
}

} // namespace

QList<double> FontManager::fontSizes()
{
    fillSizes();
    return _sizes;
}

void FontManager::initializeFontResources()
{
    fillSizes();
    qInfo() << "Initializing fonts";
    const QDir fonts(QStringLiteral(":/fonts"));
    const QFileInfoList files =
        fonts.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                            QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) == -1)
            qWarning().noquote() << "not added font " + file.absoluteFilePath();
    }
    qInfo() << "fonts loading finished";
}
