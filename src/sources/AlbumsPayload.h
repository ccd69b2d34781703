#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumKey.h"

#include <QList>

// The album list of a photo service's user, asked for in the background.
class AlbumsPayload : public AsyncPayload
{
public:
    AlbumsPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    AlbumsPayload(const AlbumsPayload& other) = default;
    AlbumsPayload& operator=(const AlbumsPayload& other) = default;

    // A job cancelled before it ran answers with what it was given, and no success.
    bool success() const override { return error == 0 && !isCancelled(); }

    int error = 0;
    QList<AlbumKey> albums;
};
