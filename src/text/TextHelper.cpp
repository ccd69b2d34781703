/*
 * Answers questions about character and block formats and prints them for debugging. Both searches
 * for distinct formats run over walkCharacters, which visits a document character by character and
 * stops when its callback says so. They compare complete formats, while isFormatEqual looks at a
 * chosen set of properties. The debug functions build on one another: debugFormats gets its
 * cursors from diffCursors, and each is printed through dumpFormat.
 */
#include "text/TextHelper.h"

#include "app/Utilities.h"
#include "model/styles/DefaultTextItemStyle.h"

#include <QDebug>
#include <QDomDocument>
#include <QTextDocument>

namespace {

QString firstFamily(const QTextCharFormat& format)
{
    return textFontFamily(format.property(QTextFormat::FontFamilies));
}

int weightOf(const QTextCharFormat& format)
{
    // A missing weight would read as 0, so it counts as 400. A format without a weight thus equals
    // one that sets normal weight explicitly.
    return format.hasProperty(QTextFormat::FontWeight) ? format.intProperty(QTextFormat::FontWeight) : 400;
}

// Walks the document one position at a time, handing each position's cursor to visit until it
// answers false.
template<typename Visit>
void walkCharacters(QTextDocument* document, Visit visit)
{
    if (!document)
        return;
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    // An empty document selects nothing, so visit is not called at all, just as for a null
    // document.
    if (!all.hasSelection())
        return;
    QTextCursor walker(document);
    // Inside a block a cursor reports the format of the character before it, so the walk starts
    // one past the beginning and includes the end: "ab" is visited at 1 and 2.
    for (int position = all.selectionStart() + 1; position <= all.selectionEnd(); ++position) {
        walker.setPosition(position);
        if (!visit(walker))
            return;
    }
}

} // namespace

QFont TextHelper::withoutHinting(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextHelper::lineHeightFromBlockFormat(const QTextBlockFormat& format)
{
    const double factor = format.doubleProperty(QTextFormat::LineHeight) / 100.0;
    // A block without a line height reads as 0 and counts as single spacing.
    return factor == 0.0 ? 1.0 : factor;
}

void TextHelper::setLineHeightOnBlockFormat(double factor, QTextBlockFormat& format)
{
    format.setProperty(QTextFormat::LineHeight, factor * 100.0);
    // The percentage takes effect only with this type; without it Qt lays the block out at single
    // height.
    format.setProperty(QTextFormat::LineHeightType, int(QTextBlockFormat::ProportionalHeight));
}

bool TextHelper::isFormatEqual(const QTextCharFormat& a, const QTextCharFormat& b)
{
    // Getters supply defaults for missing properties, so an unset italic equals italic off. Point
    // sizes must match exactly.
    return firstFamily(a) == firstFamily(b)
           && a.doubleProperty(QTextFormat::FontPointSize) == b.doubleProperty(QTextFormat::FontPointSize)
           && a.foreground().color().name() == b.foreground().color().name()
           && weightOf(a) == weightOf(b)
           && a.fontItalic() == b.fontItalic()
           && a.fontUnderline() == b.fontUnderline()
           && a.fontStrikeOut() == b.fontStrikeOut();
}

bool TextHelper::hasUniqueFormat(QTextDocument* document, QTextCharFormat* format)
{
    QList<QTextCharFormat> seen;
    walkCharacters(document, [&seen](const QTextCursor& cursor) {
        const QTextCharFormat current = cursor.charFormat();
        if (!seen.contains(current))
            seen.append(current);
        // The second distinct format settles the answer, so the rest of a long document is not
        // walked.
        return seen.size() < 2;
    });
    // No characters means no shared format: the result is false and the caller's format stays
    // untouched.
    if (seen.size() != 1)
        return false;
    if (format)
        *format = seen.first();
    return true;
}

QList<QTextCursor> TextHelper::diffCursors(QTextDocument* document)
{
    QList<QTextCharFormat> seen;
    QList<QTextCursor> cursors;
    walkCharacters(document, [&seen, &cursors](const QTextCursor& cursor) {
        const QTextCharFormat current = cursor.charFormat();
        // A format that returns later adds no cursor: in "aBa" with a bold B, the cursors stand at
        // 1 and 2.
        if (!seen.contains(current)) {
            seen.append(current);
            cursors.append(cursor);
        }
        return true;
    });
    return cursors;
}

QString TextHelper::dumpFormat(const QTextCharFormat& format)
{
    QStringList flags;
    // Only a weight of exactly 700 is flagged; 600 or 800 prints no B.
    if (format.hasProperty(QTextFormat::FontWeight) && format.intProperty(QTextFormat::FontWeight) == 700)
        flags << QStringLiteral("B");
    if (format.fontItalic())
        flags << QStringLiteral("I");
    if (format.fontUnderline())
        flags << QStringLiteral("U");
    if (format.fontStrikeOut())
        flags << QStringLiteral("S");
    // All four values go into one arg call, so a percent sign in a family name is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(firstFamily(format),
             QString::number(format.doubleProperty(QTextFormat::FontPointSize), 'g', 6),
             format.foreground().color().name(),
             flags.join(QLatin1Char('|')));
}

void TextHelper::debugFormat(const QTextCharFormat& format)
{
    qDebug() << "TCF:" << dumpFormat(format);
}

void TextHelper::debugStyle(DefaultTextItemStyle* style)
{
    if (!style) {
        qDebug() << "TS(null)";
        return;
    }
    QString alignment;
    const Qt::Alignment horizontal = style->alignment();
    // The comparisons are exact: a combination of flags adds no text here.
    if (horizontal == Qt::AlignLeft)
        alignment = QStringLiteral("Left");
    else if (horizontal == Qt::AlignRight)
        alignment = QStringLiteral("Right");
    else if (horizontal == Qt::AlignHCenter)
        alignment = QStringLiteral("Center");
    else if (horizontal == Qt::AlignJustify)
        alignment = QStringLiteral("Justify");
    const Qt::Alignment vertical = style->vAlignment();
    if (vertical == Qt::AlignTop)
        alignment += QStringLiteral("|Top");
    else if (vertical == Qt::AlignVCenter)
        alignment += QStringLiteral("|Center");
    else if (vertical == Qt::AlignBottom)
        alignment += QStringLiteral("|Bottom");
    qDebug() << "TS:" << dumpFormat(style->format()) << alignment;
}

void TextHelper::debugCursor(const QTextCursor& cursor)
{
    qDebug() << QStringLiteral("TC(%1-%2): %3")
                    .arg(QString::number(cursor.selectionStart()), QString::number(cursor.selectionEnd()),
                         dumpFormat(cursor.charFormat()));
}

void TextHelper::debugFormats(QTextDocument* document)
{
    qDebug() << "BEG document";
    const QList<QTextCursor> cursors = diffCursors(document);
    for (const QTextCursor& cursor : cursors)
        debugCursor(cursor);
    if (cursors.isEmpty())
        qDebug() << "-> empty";
    qDebug() << "END document";
}

void TextHelper::debugHtml(QTextDocument* document)
{
    QDomDocument dom;
    // With a null document the DOM stays empty.
    if (document)
        dom.setContent(document->toHtml());
    qDebug() << dom.toString(4);
}
