#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumKey.h"

#include <QMetaType>

// A request to bring one album into the link cache; comes back with the key as cached.
class AlbumRefreshPayload : public AsyncPayload
{
public:
    AlbumRefreshPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    AlbumRefreshPayload(const AlbumRefreshPayload& other) = default;
    AlbumRefreshPayload& operator=(const AlbumRefreshPayload& other) = default;

    bool success() const override { return result == 1; }

    bool reload = false;
    AlbumKey albumKey;
    // Output: size and cover filled in.
    AlbumKey refreshedKey;
    // LinkCache::RefreshResult; 0 until the refresh ran.
    int result = 0;
};

Q_DECLARE_METATYPE(AlbumRefreshPayload)
