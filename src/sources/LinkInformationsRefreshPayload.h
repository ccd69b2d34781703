#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumDataTypes.h"
#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

// A request for the filtered, sorted links of some albums, one page at a time for paged sources.
class LinkInformationsRefreshPayload : public AsyncPayload
{
public:
    LinkInformationsRefreshPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    LinkInformationsRefreshPayload(const LinkInformationsRefreshPayload& other) = default;
    LinkInformationsRefreshPayload& operator=(const LinkInformationsRefreshPayload& other) = default;

    bool success() const override { return !failed; }

    bool reload = false;
    // The caller's own mark for a further page; carried through.
    bool nextPage = false;
    QList<AlbumKey> albums;
    AlbumDataTypes::LinkFilter filter = AlbumDataTypes::FilterAll;
    AlbumDataTypes::Sorting sorting = AlbumDataTypes::NameAscending;
    QSet<QString> usedIds;
    QSet<QString> favoriteIds;
    bool failed = false;
    // In: the page to fetch (empty for the first); out: the next page's token.
    QString pageToken;
    QList<LinkInformation> links;
};

Q_DECLARE_METATYPE(LinkInformationsRefreshPayload)
