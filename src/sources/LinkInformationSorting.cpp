/*
 * Compares names as alternating runs of digits and other characters, and sorts links by such names
 * or by date. Both name paths cut text with chunk() and turn digit runs into numbers with
 * chunkValue(): stringSort() does so while it walks two strings, whereas sortLinks() prepares a
 * NameKey for each link and compares those. The two paths have to agree, so a change to the rules
 * of one belongs in the other as well.
 */
#include "sources/LinkInformationSorting.h"

#include "sources/LinkInformation.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <vector>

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
    // Callers keep position below the text's size, since at() needs a character there. The run is
    // then at least one long, so loops over a text come to an end.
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
    // Plain ASCII digits, the usual case, read directly.
    if (digits.size() <= 9) {
        // Nine digits reach 999999999 at most, which an int holds, so this loop cannot overflow.
        int value = 0;
        bool ascii = true;
        for (QChar c : digits) {
            const ushort code = c.unicode();
            if (code < '0' || code > '9') {
                ascii = false;
                break;
            }
            value = value * 10 + (code - '0');
        }
        if (ascii)
            return value;
    }
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (ok)
        return value;
    // Non-ASCII decimal digits are not understood by toInt; read them by their digit values.
    qint64 result = 0;
    // Checking after each digit keeps the 64-bit sum far from overflow. Ten nines also land here,
    // because toInt refuses them: the last one brings 9999999999, above 2147483647, and the value
    // becomes 0.
    for (QChar c : digits) {
        result = result * 10 + c.digitValue();
        if (result > std::numeric_limits<int>::max())
            return 0;
    }
    return int(result);
}

QString lowerNonNull(const QString &name)
{
    // A null name turns into an empty one, which sorts ahead of names that have characters.
    QString lower = name.toLower();
    if (lower.isNull())
        lower = QStringLiteral("");
    return lower;
}

// A name cut into its runs once, for comparing many times.
struct NameKey {
    struct Chunk {
        // An offset into text instead of a view, so it stays right when the key is copied or
        // moved.
        qsizetype start;
        qsizetype length;
        bool digits;
        int value;
    };
    QString text;
    QVarLengthArray<Chunk, 8> chunks;

    explicit NameKey(const QString &name)
        : text(lowerNonNull(name))
    {
        qsizetype position = 0;
        while (position < text.size()) {
            const qsizetype start = position;
            const QStringView run = chunk(text, &position);
            const bool digits = isDigit(run.front());
            chunks.append({start, run.size(), digits, digits ? chunkValue(run) : 0});
        }
    }
};

// stringSort of the two names the keys were made from.
int compareKeys(const NameKey &a, const NameKey &b)
{
    // For "img2" and "img10" the first runs are equal and the second give 2 against 10, so the
    // result is -1.
    const qsizetype count = std::min(a.chunks.size(), b.chunks.size());
    for (qsizetype i = 0; i < count; ++i) {
        const NameKey::Chunk &x = a.chunks[i];
        const NameKey::Chunk &y = b.chunks[i];
        int result = 0;
        if (x.digits && y.digits)
            result = x.value < y.value ? -1 : (x.value > y.value ? 1 : 0);
        else
            result = QStringView(a.text).mid(x.start, x.length).compare(QStringView(b.text).mid(y.start, y.length));
        if (result != 0)
            return result;
    }
    // All shared runs are equal, so the name with fewer runs goes first: "img" before "img2".
    // "img02" and "img2" count as equal.
    if (a.chunks.size() == b.chunks.size())
        return 0;
    return a.chunks.size() < b.chunks.size() ? -1 : 1;
}

} // namespace

void LinkInformationSorting::sortLinks(QList<LinkInformation> *links, AlbumDataTypes::Sorting sorting)
{
    if (!links)
        return;
    if (sorting != AlbumDataTypes::NameAscending && sorting != AlbumDataTypes::NameDescending) {
        std::stable_sort(links->begin(), links->end(), LinkInformationSorting(sorting));
        return;
    }
    std::vector<NameKey> keys;
    keys.reserve(size_t(links->size()));
    for (const LinkInformation &link : std::as_const(*links))
        keys.emplace_back(link.name);
    // Positions are sorted in place of the links, and each one also indexes keys. Names b, a, c
    // turn 0, 1, 2 into 1, 0, 2.
    std::vector<qsizetype> order(size_t(links->size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    const bool ascending = sorting == AlbumDataTypes::NameAscending;
    std::stable_sort(order.begin(), order.end(), [&keys, ascending](qsizetype a, qsizetype b) {
        const int c = compareKeys(keys[size_t(a)], keys[size_t(b)]);
        // Swapping the test, not reversing the result, keeps links with equal names in their
        // earlier order in both directions.
        return ascending ? c < 0 : c > 0;
    });
    QList<LinkInformation> sorted;
    sorted.reserve(links->size());
    for (qsizetype index : order)
        sorted.append(links->at(index));
    *links = sorted;
}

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
        // Calling no link smaller makes all of them equivalent, so a stable sort moves nothing.
        return false;
    }
}
