/*
 * Registers the payload as a meta type and defines its success test.
 */
#include "images/HashPixmapLoadPayload.h"

// Runs during static initialisation, before main.
const int hasPixmapPayloadTypeId = qRegisterMetaType<HashPixmapLoadPayload>("HashPixmapLoadPayload");

HashPixmapLoadPayload::HashPixmapLoadPayload() = default;

HashPixmapLoadPayload::HashPixmapLoadPayload(QObject *receiver, const char *slot)
    : AsyncPayload(receiver, slot)
{
}

bool HashPixmapLoadPayload::success() const
{
    return !mImage.isNull() || isCancelled();
}
