#include "sources/FlickrAlbumsPayload.h"

FlickrAlbumsPayload::FlickrAlbumsPayload(QObject* receiver, const char* slot)
    : AsyncPayload(receiver, slot)
{
}
