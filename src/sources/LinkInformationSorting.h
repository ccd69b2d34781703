#pragma once

#include "sources/AlbumDataTypes.h"

#include <QList>
#include <QString>

struct LinkInformation;

// Orders links by creation date or by a natural name order ("img2" before "img10").
class LinkInformationSorting
{
public:
    explicit LinkInformationSorting(AlbumDataTypes::Sorting sorting = AlbumDataTypes::NameAscending)
        : mSorting(sorting)
    {
    }

    // Whether first goes before second. A sorting that is neither by date nor by name orders
    // nothing.
    bool operator()(const LinkInformation &first, const LinkInformation &second) const;

    // Natural comparison: runs of digits compare as numbers (a run beyond a 32-bit int counts as
    // 0), other runs code unit by code unit. 0 when either text is null.
    static int stringSort(const QString &s1, const QString &s2);

    AlbumDataTypes::Sorting sorting() const { return mSorting; }

    // Sorts the links as a stable sort with this comparator would, reading each name once
    // instead of on every comparison. Any sorting but by date or name leaves the order.
    static void sortLinks(QList<LinkInformation> *links, AlbumDataTypes::Sorting sorting);

private:
    AlbumDataTypes::Sorting mSorting;
};
