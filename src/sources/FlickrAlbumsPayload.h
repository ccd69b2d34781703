#pragma once

#include "sources/AlbumsPayload.h"

#include <QMetaType>

// The photosets of the Flickr user, asked for in the background.
class FlickrAlbumsPayload : public AlbumsPayload
{
public:
    using AlbumsPayload::AlbumsPayload;
};

Q_DECLARE_METATYPE(FlickrAlbumsPayload)
