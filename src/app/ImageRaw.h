#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>
#include <QString>

// The raw data of one image as it travels with copied image items between projects.
struct ImageRaw
{
    QString imageHash;     // image id: MD5 of the file's bytes
    QString imageUniqueId; // the copied item's unique image id; read back as a URL on paste
    QByteArray data;       // the image file's bytes as stored in the project
};

QDataStream &operator<<(QDataStream &stream, const ImageRaw &raw);
QDataStream &operator>>(QDataStream &stream, ImageRaw &raw);

Q_DECLARE_METATYPE(ImageRaw)
