#include "sources/AlbumGroupTypeRefreshPayload.h"

AlbumGroupTypeRefreshPayload::AlbumGroupTypeRefreshPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
