#pragma once

#include "app/AsyncPayload.h"
#include "sources/AlbumKey.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The album of the Instagram user, asked for in the background.
class InstagramAlbumsPayload : public AsyncPayload
{
public:
    InstagramAlbumsPayload(QObject* receiver = nullptr, const char* slot = nullptr);
    InstagramAlbumsPayload(const InstagramAlbumsPayload& other) = default;
    InstagramAlbumsPayload& operator=(const InstagramAlbumsPayload& other) = default;

    // A job cancelled before it ran answers with what it was given, and no success.
    bool success() const override { return error == 0 && !isCancelled(); }

    int error = 0;
    QList<AlbumKey> albums;
};

Q_DECLARE_METATYPE(InstagramAlbumsPayload)
