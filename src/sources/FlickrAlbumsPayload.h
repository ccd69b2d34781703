#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumKey.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The photosets of the Flickr user, asked for in the background.
class FlickrAlbumsPayload : public AsyncPayload
{
public:
    FlickrAlbumsPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    FlickrAlbumsPayload(const FlickrAlbumsPayload& other) = default;
    FlickrAlbumsPayload& operator=(const FlickrAlbumsPayload& other) = default;

    // A job cancelled before it ran answers with what it was given, and no success.
    bool success() const override { return error == 0 && !isCancelled(); }

    int error = 0;
    QList<AlbumKey> albums;
};

Q_DECLARE_METATYPE(FlickrAlbumsPayload)
