/*
 * Passes receiver and slot on; the request fields keep their defaults.
 */
#include "sources/AlbumRefreshPayload.h"

AlbumRefreshPayload::AlbumRefreshPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
