/*
 * Defines the payload's constructor, which passes receiver and slot to AsyncPayload.
 */
#include "sources/InstagramAlbumsPayload.h"

InstagramAlbumsPayload::InstagramAlbumsPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
