#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class DefaultTextItemStyle;
class QTextDocument;

// Rich-text format questions that several places of the editor must answer the same way.
// Static only; GUI thread.
class TextHelper
{
public:
    TextHelper() = delete;

    static QFont withoutHinting(QFont font);

    // Line heights are stored as proportional heights in percent: 1.5 lines is 150.
    static double lineHeightFromBlockFormat(const QTextBlockFormat& format);
    static void setLineHeightOnBlockFormat(double factor, QTextBlockFormat& format);

    // Equal for the editor: first family, point size, text colour (without alpha), weight,
    // italic, underline and strike-out. Nothing else takes part.
    static bool isFormatEqual(const QTextCharFormat& a, const QTextCharFormat& b);
    // Whether every character shares one character format (full format equality); that format
    // is copied into format when given.
    static bool hasUniqueFormat(QTextDocument* document, QTextCharFormat* format = nullptr);
    // One cursor (without selection) just after the first character of each distinct format.
    static QList<QTextCursor> diffCursors(QTextDocument* document);

    // "family size #rrggbb flags", flags B|I|U|S.
    static QString dumpFormat(const QTextCharFormat& format);
    static void debugFormat(const QTextCharFormat& format);
    static void debugStyle(DefaultTextItemStyle* style);
    static void debugCursor(const QTextCursor& cursor);
    static void debugFormats(QTextDocument* document);
    static void debugHtml(QTextDocument* document);
};
