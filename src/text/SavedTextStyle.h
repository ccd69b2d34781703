#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>

class DefaultTextItemStyle;

// A text style the user saved under a name: the name and the style's serialised form.
class SavedTextStyle
{
public:
    QString name;
    QByteArray data;

    // The style's copy-mode attributes as a streamed map of attribute name to text; empty for null.
    static QByteArray styleToData(DefaultTextItemStyle* style);
    // A new style rebuilt from the data, owned by the caller; empty data gives the defaults.
    DefaultTextItemStyle* toTextStyle() const;
};

// Name, then data.
QDataStream& operator<<(QDataStream& stream, const SavedTextStyle& style);
QDataStream& operator>>(QDataStream& stream, SavedTextStyle& style);
