#pragma once

#include "sources/AlbumsPayload.h"

#include <QMetaType>
#include <QString>

// The album list of the Facebook user, asked for in the background.
class FacebookAlbumsPayload : public AlbumsPayload
{
public:
    using AlbumsPayload::AlbumsPayload;

    // Only named in a trace.
    QString userId;
};

Q_DECLARE_METATYPE(FacebookAlbumsPayload)
