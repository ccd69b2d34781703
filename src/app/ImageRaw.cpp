#include "app/ImageRaw.h"

QDataStream &operator<<(QDataStream &stream, const ImageRaw &raw)
{
    stream << raw.imageHash << raw.imageUniqueId << raw.data;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ImageRaw &raw)
{
    stream >> raw.imageHash >> raw.imageUniqueId >> raw.data;
    return stream;
}
