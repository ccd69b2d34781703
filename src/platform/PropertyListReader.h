#pragma once

#include <QString>
#include <QVariant>

// Reads a property-list file (binary or XML) into maps, lists, texts and numbers. A missing
// file, one larger than kMaxSize or one that does not parse gives an invalid variant.
class PropertyListReader
{
public:
    static constexpr qint64 kMaxSize = 64 * 1024 * 1024;

    static QVariant readFile(const QString &path);
    static QVariant readBytes(const QByteArray &bytes);
};
