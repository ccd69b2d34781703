/*
 * Makes the save request known to Qt's meta-type system and counts it as successful only with
 * bytes and the saved flag.
 */
#include "images/ImageSavePayload.h"

namespace {

const int kTypeId = qRegisterMetaType<ImageSavePayload>("ImageSavePayload");

} // namespace

ImageSavePayload::ImageSavePayload() = default;

ImageSavePayload::ImageSavePayload(QObject *receiver, const char *slot)
    : AsyncPayload(receiver, slot)
{
    Q_UNUSED(kTypeId)
}

bool ImageSavePayload::success() const
{
    return !data.isEmpty() && saved;
}
