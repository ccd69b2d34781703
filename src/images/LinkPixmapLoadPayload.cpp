/*
 * A load without a pixmap counts as failed, and so does a cancelled one, even if a pixmap is
 * there.
 */
#include "images/LinkPixmapLoadPayload.h"

namespace {
const int linkPixmapPayloadTypeId = qRegisterMetaType<LinkPixmapLoadPayload>("LinkPixmapLoadPayload");
}

LinkPixmapLoadPayload::LinkPixmapLoadPayload() = default;

LinkPixmapLoadPayload::LinkPixmapLoadPayload(QObject *receiver, const char *slot)
    : AsyncPayload(receiver, slot)
{
}

bool LinkPixmapLoadPayload::success() const
{
    return !mPixmap.isNull() && !isCancelled();
}
