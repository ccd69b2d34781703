/*
 * Passes receiver and slot on; userId stays empty until set.
 */
#include "sources/FacebookAlbumsPayload.h"

FacebookAlbumsPayload::FacebookAlbumsPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
