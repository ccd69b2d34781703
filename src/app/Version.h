#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A version text such as "6.0.3". Any text can be ordered: missing or non-numeric parts count
// as 0, and a suffix after "-" ("6.0.3-beta.2") only counts between equal main parts.
class Version
{
public:
    Version();
    Version(const QString &text);
    Version(const char *text);

    static Version applicationVersion();
    // Operating-system name and "major.minor", for reports.
    static QString osVersion();

    QString toString() const;
    bool isValid() const;

    // Splits this version and other into comparable numbers: a and b the main parts (padded
    // to the same length), s the two suffix numbers when both have one on equal main parts.
    void prepareVersions(const Version &other, QList<int> &a, QList<int> &b, QList<int> &s) const;

    bool operator<(const Version &other) const;
    bool operator>(const Version &other) const;
    // Equal when neither is older than the other.
    bool operator==(const Version &other) const;
    bool operator!=(const Version &other) const;

private:
    QString mVersion;
};

Q_DECLARE_METATYPE(Version)
