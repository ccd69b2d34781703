#pragma once

#include "sources/AlbumsPayload.h"

#include <QMetaType>

// The album of the Instagram user, asked for in the background.
class InstagramAlbumsPayload : public AlbumsPayload
{
public:
    using AlbumsPayload::AlbumsPayload;
};

Q_DECLARE_METATYPE(InstagramAlbumsPayload)
