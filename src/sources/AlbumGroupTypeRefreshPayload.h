#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumDataTypes.h"
#include "sources/AlbumKey.h"

#include <QList>
#include <QMetaType>

// A request for the albums of a whole source.
class AlbumGroupTypeRefreshPayload : public AsyncPayload
{
public:
    AlbumGroupTypeRefreshPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    AlbumGroupTypeRefreshPayload(const AlbumGroupTypeRefreshPayload& other) = default;
    AlbumGroupTypeRefreshPayload& operator=(const AlbumGroupTypeRefreshPayload& other) = default;

    bool success() const override { return result; }

    bool reload = false;
    AlbumDataTypes::GroupType groupType = AlbumDataTypes::GroupLocal;
    // Output.
    QList<AlbumKey> albums;
    bool result = false;
};

Q_DECLARE_METATYPE(AlbumGroupTypeRefreshPayload)
