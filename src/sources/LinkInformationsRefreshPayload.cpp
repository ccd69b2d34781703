/*
 * Hands receiver and slot to the base class; the request's fields start from their defaults.
 */
#include "sources/LinkInformationsRefreshPayload.h"

LinkInformationsRefreshPayload::LinkInformationsRefreshPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
