#include "sources/LinkInformationSorting.h"

#include "sources/LinkInformation.h"

#include <limits>

namespace {

bool isDigit(QChar c)
{
    const ushort code = c.unicode();
    if (code < 128)
        return code >= '0' && code <= '9';
    return c.category() == QChar::Number_DecimalDigit;
}

// The run of digits or of non-digits that starts at position; position moves past it.
QStringView chunk(const QString &text, qsizetype *position)
{
    const qsizetype start = *position;
    const bool digits = isDigit(text.at(start));
    qsizetype end = start + 1;
    while (end < text.size() && isDigit(text.at(end)) == digits)
        ++end;
    *position = end;
    return QStringView(text).mid(start, end - start);
}

int chunkValue(QStringView digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (ok)
        return value;
    // Non-ASCII decimal digits are not understood by toInt; read them by their digit values.
    qint64 result = 0;
    for (QChar c : digits) {
        result = result * 10 + c.digitValue();
        if (result > std::numeric_limits<int>::max())
            return 0;
    }
    return int(result);
}

QString lowerNonNull(const QString &name)
{
    QString lower = name.toLower();
    if (lower.isNull())
        lower = QStringLiteral("");
    return lower;
}

} // namespace

int LinkInformationSorting::stringSort(const QString &s1, const QString &s2)
{
    if (s1.isNull() || s2.isNull())
        return 0;
    qsizetype p1 = 0;
    qsizetype p2 = 0;
    int result = 0;
    while (result == 0) {
        if (p1 >= s1.size())
            return p2 < s2.size() ? -1 : 0;
        if (p2 >= s2.size())
            return 1;
        const QStringView c1 = chunk(s1, &p1);
        const QStringView c2 = chunk(s2, &p2);
        if (isDigit(c1.front()) && isDigit(c2.front())) {
            const int n1 = chunkValue(c1);
            const int n2 = chunkValue(c2);
            result = n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
        } else {
            result = c1.compare(c2, Qt::CaseSensitive);
        }
    }
    return result;
}

bool LinkInformationSorting::operator()(const LinkInformation &first, const LinkInformation &second) const
{
    switch (mSorting) {
    case AlbumDataTypes::CreationDateAscending:
        return first.creationDate < second.creationDate;
    case AlbumDataTypes::CreationDateDescending:
        return first.creationDate > second.creationDate;
    case AlbumDataTypes::NameAscending:
    case AlbumDataTypes::NameDescending: {
        // A null name is read as empty here: stringSort's "null is equal to everything" would
        // break the ordering a sort relies on.
        const int c = stringSort(lowerNonNull(first.name), lowerNonNull(second.name));
        return mSorting == AlbumDataTypes::NameAscending ? c < 0 : c > 0;
    }
    default:
        return false;
    }
}
