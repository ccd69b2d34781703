/*
 * Passes receiver and slot on; error starts at 0, albums empty.
 */
#include "sources/AlbumsPayload.h"

AlbumsPayload::AlbumsPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
