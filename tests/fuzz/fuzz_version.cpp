// Two version texts, separated by the first newline, ordered against each other.
#include "FuzzApplication.h"

#include "app/Version.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    const Version a(split < 0 ? text : text.left(split));
    const Version b(split < 0 ? QString() : text.mid(split + 1));

    (void)a.isValid();
    (void)b.isValid();
    QList<int> partsA, partsB, suffixes;
    a.prepareVersions(b, partsA, partsB, suffixes);
    if (partsA.size() != partsB.size())
        abort();

    // The order must stay an order on any text: never both ways, and each direction the mirror
    // of the other.
    const bool less = a < b;
    const bool greater = a > b;
    if (less && greater)
        abort();
    if (less != (b > a) || greater != (b < a))
        abort();
    if ((a == b) != (!less && !greater))
        abort();
    if (!(a == a))
        abort();
    return 0;
}
