#include "text/SavedTextStyle.h"

#include "model/DefaultTextItemStyle.h"
#include "model/Storable.h"

#include <QDomDocument>
#include <QIODevice>
#include <QVariantMap>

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
    if (!data.isEmpty()) {
        QDataStream stream(data);
        stream >> map;
        if (stream.status() != QDataStream::Ok)
            map.clear();
    }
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
