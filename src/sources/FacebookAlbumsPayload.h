#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumKey.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The album list of the Facebook user, asked for in the background.
class FacebookAlbumsPayload : public AsyncPayload
{
public:
    FacebookAlbumsPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    FacebookAlbumsPayload(const FacebookAlbumsPayload& other) = default;
    FacebookAlbumsPayload& operator=(const FacebookAlbumsPayload& other) = default;

    // A job cancelled before it ran answers with what it was given, and no success.
    bool success() const override { return error == 0 && !isCancelled(); }

    int error = 0;
    // Only named in a trace.
    QString userId;
    QList<AlbumKey> albums;
};

Q_DECLARE_METATYPE(FacebookAlbumsPayload)
