/*
 * Gives each new registration request an id of its own, which copies keep, so the runner can tell
 * a receiver's latest request from older ones.
 */
#include "images/ImageRegisterPayload.h"

#include "app/Utilities.h"

namespace {

const int kTypeId = qRegisterMetaType<ImageRegisterPayload>("ImageRegisterPayload");

} // namespace

ImageRegisterPayload::ImageRegisterPayload()
    : requestId(createGuid(false))
{
    Q_UNUSED(kTypeId)
}

ImageRegisterPayload::ImageRegisterPayload(QObject *receiver, const char *slot)
    : AsyncPayload(receiver, slot)
    , requestId(createGuid(false))
{
}

bool ImageRegisterPayload::success() const
{
    return !imageId.isEmpty();
}
