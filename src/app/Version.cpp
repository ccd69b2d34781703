/*
 * Orders version texts by their numbers instead of their characters. The text is kept as given and
 * split afresh for each comparison: prepareVersions turns two texts into number lists and
 * operator< reads them. The other comparison operators all rest on operator<, so they follow any
 * change made to the ordering there.
 */
#include "app/Version.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "platform/PlatformInfo.h"

namespace {

// Parts that are not plain decimal digits fitting 32 bits count as 0: the toolkit's number
// reading would accept blanks and a sign, so "1. 2" and "1.2 " would equal "1.2".
int partNumber(const QString &part)
{
    if (part.isEmpty())
        return 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

Version::Version() = default;

Version::Version(const QString &text)
    : mVersion(text)
{
}

// A null pointer gives the empty version, which compares like "0".
Version::Version(const char *text)
    : mVersion(text ? QString::fromUtf8(text) : QString())
{
}

Version Version::applicationVersion()
{
    return Version(QCoreApplication::applicationVersion());
}

QString Version::osVersion()
{
    return PlatformInfo::operatingSystemName() + QLatin1Char(' ')
        + QString::number(PlatformInfo::operatingSystemMajorVersion()) + QLatin1Char('.')
        + QString::number(PlatformInfo::operatingSystemMinorVersion());
}

QString Version::toString() const
{
    return mVersion;
}

bool Version::isValid() const
{
    // Two to four numeric parts without a suffix: "6.0.3-beta.2" does not match, yet it can still
    // be ordered.
    static const QRegularExpression form(QStringLiteral("^(\\d+\\.){1,3}\\d+$"));
    return form.match(mVersion).hasMatch();
}

void Version::prepareVersions(const Version &other, QList<int> &a, QList<int> &b, QList<int> &s) const
{
    // Unlike a and b, s is only appended to, so the caller passes it empty.
    a.clear();
    b.clear();

    const QStringList mine = mVersion.split(QLatin1Char('-'));
    const QStringList theirs = other.mVersion.split(QLatin1Char('-'));
    if (mine.size() >= 2 && theirs.size() >= 2 && mine.first() == theirs.first()) {
        // Only the number after the suffix's last dot counts: "beta.10" gives 10, "beta" gives 0.
        s.append(partNumber(mine.at(1).split(QLatin1Char('.')).last()));
        s.append(partNumber(theirs.at(1).split(QLatin1Char('.')).last()));
    }

    QStringList mainMine = mine.first().split(QLatin1Char('.'));
    QStringList mainTheirs = theirs.first().split(QLatin1Char('.'));
    // "6.0" against "6.0.3" becomes 6, 0, 0; equal lengths let operator< index both lists with one
    // counter.
    while (mainMine.size() < mainTheirs.size())
        mainMine.append(QStringLiteral("0"));
    while (mainTheirs.size() < mainMine.size())
        mainTheirs.append(QStringLiteral("0"));

    for (const QString &part : std::as_const(mainMine))
        a.append(partNumber(part));
    for (const QString &part : std::as_const(mainTheirs))
        b.append(partNumber(part));
}

bool Version::operator<(const Version &other) const
{
    QList<int> a, b, s;
    prepareVersions(other, a, b, s);
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return a.at(i) < b.at(i);
    }
    // Without a suffix on both sides neither is older, so "6.0.3" and "6.0.3-beta.2" compare
    // equal.
    return s.size() == 2 && s.at(0) < s.at(1);
}

// The split is symmetric, so "newer" is "older" seen from the other side.
bool Version::operator>(const Version &other) const
{
    return other < *this;
}

bool Version::operator==(const Version &other) const
{
    // Equality follows the ordering, not the text: "6.0" equals "6.0.0".
    return !(*this < other) && !(other < *this);
}

bool Version::operator!=(const Version &other) const
{
    return !(*this == other);
}
