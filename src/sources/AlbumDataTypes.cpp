#include "sources/AlbumDataTypes.h"

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

void AlbumDataTypes::registerMetaTypes()
{
    qRegisterMetaType<AlbumDataTypes::LinkFilter>("AlbumDataTypes::LinkFilter");
    qRegisterMetaType<AlbumDataTypes::Sorting>("AlbumDataTypes::Sorting");
    qRegisterMetaType<AlbumDataTypes::GroupType>("AlbumDataTypes::GroupType");
    qRegisterMetaType<AlbumKey>("AlbumKey");
    qRegisterMetaType<LinkInformation>("LinkInformation");
    qRegisterMetaType<QList<LinkInformation>>("QList<LinkInformation>");
}

QDataStream &operator<<(QDataStream &stream, AlbumDataTypes::LinkFilter filter)
{
    return stream << qint32(filter);
}

QDataStream &operator>>(QDataStream &stream, AlbumDataTypes::LinkFilter &filter)
{
    qint32 value = AlbumDataTypes::FilterAll;
    stream >> value;
    filter = AlbumDataTypes::LinkFilter(value);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, AlbumDataTypes::Sorting sorting)
{
    return stream << qint32(sorting);
}

QDataStream &operator>>(QDataStream &stream, AlbumDataTypes::Sorting &sorting)
{
    qint32 value = AlbumDataTypes::NameAscending;
    stream >> value;
    sorting = AlbumDataTypes::Sorting(value);
    return stream;
}

QDebug operator<<(QDebug debug, AlbumDataTypes::LinkFilter filter)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "LinkFilter(" << int(filter) << ')';
    return debug;
}

QDebug operator<<(QDebug debug, AlbumDataTypes::Sorting sorting)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Sorting(" << int(sorting) << ')';
    return debug;
}
