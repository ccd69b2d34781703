#include "text/SavedTextStyle.h"

#include "model/styles/DefaultTextItemStyle.h"
#include "model/persistence/Storable.h"

#include <QDomDocument>
#include <QIODevice>
#include <QVariantMap>

namespace {

// A text of the stream whose announced length fits in what is left of the data.
bool readBoundedString(QDataStream& stream, QString* text)
{
    QIODevice* device = stream.device();
    const qint64 start = device->pos();
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (length != 0xffffffffu && (length % 2 != 0 || qint64(length) > device->size() - device->pos()))
        return false;
    device->seek(start);
    stream >> *text;
    return stream.status() == QDataStream::Ok;
}

// The settings keep a style as a map of texts; any other content, or a length beyond the data,
// is no style (the stream's own reader would try to allocate whatever a damaged length says).
bool readTextMap(const QByteArray& data, QVariantMap* map)
{
    QDataStream stream(data);
    quint32 count = 0;
    stream >> count;
    // Each entry takes at least a key length, a type, a null flag and a value length.
    if (stream.status() != QDataStream::Ok || qint64(count) * 13 > data.size())
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        quint32 type = 0;
        qint8 isNull = 0;
        QString value;
        if (!readBoundedString(stream, &key))
            return false;
        const qint64 valueStart = stream.device()->pos();
        stream >> type >> isNull;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (type == QMetaType::QString) {
            if (!readBoundedString(stream, &value))
                return false;
            map->insert(key, value);
            continue;
        }
        // Numbers and flags have a fixed size, so the stream's own reader is safe for them.
        static const QList<quint32> kScalars{QMetaType::Int,       QMetaType::UInt,   QMetaType::LongLong,
                                             QMetaType::ULongLong, QMetaType::Double, QMetaType::Bool};
        if (!kScalars.contains(type))
            return false;
        stream.device()->seek(valueStart);
        QVariant scalar;
        stream >> scalar;
        if (stream.status() != QDataStream::Ok)
            return false;
        map->insert(key, scalar);
    }
    return true;
}

} // namespace

QByteArray SavedTextStyle::styleToData(DefaultTextItemStyle* style)
{
    if (!style)
        return {};
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("root"));
    style->saveToNode(element, Storable::SaveModeCopy);
    const QVariantMap map = Storable::createMapFromElement(element);

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << map;
    return bytes;
}

DefaultTextItemStyle* SavedTextStyle::toTextStyle() const
{
    QVariantMap map;
    if (!data.isEmpty() && !readTextMap(data, &map))
        map.clear();
    const QString tag = QString::fromUtf8(DefaultTextItemStyle::staticMetaObject.className());
    const QDomElement element = Storable::createElementFromMap(map, tag);

    Storable* made = Storable::construct(tag);
    auto* textStyle = dynamic_cast<DefaultTextItemStyle*>(made);
    if (!textStyle) {
        delete made;
        return nullptr;
    }
    // Reading an empty element would overwrite the defaults with the values of missing
    // attributes (no alignment, no text colour): with nothing stored the style stays as made.
    if (map.isEmpty())
        textStyle->init();
    else
        textStyle->initFromNode(element, Storable::SaveModeCopy);
    return textStyle;
}

QDataStream& operator<<(QDataStream& stream, const SavedTextStyle& style)
{
    return stream << style.name << style.data;
}

QDataStream& operator>>(QDataStream& stream, SavedTextStyle& style)
{
    return stream >> style.name >> style.data;
}
