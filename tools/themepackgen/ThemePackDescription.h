#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The readable description of the shipped theme packs: the packs with their colours, pictures
// and presets, and the layouts every pack shares.
class ThemePackDescription
{
public:
    struct Box {
        enum Kind { Image, Text, Sticker };
        Kind kind = Image;
        QRectF rect; // fractions of the layout's page area
        QString colorRole;
        QString text;
        QString borderId;
        QString stickerRole;
    };

    struct Layout {
        QString name;
        QString kind;
        QStringList keys;
        QString style;
        QString colorRole;
        QString backgroundRole;
        QList<Box> boxes;
        int line = 0;
        // How an error names the entry.
        QString entryText() const;
    };

    struct Picture {
        QString role;
        QString shape;
        QString pattern;
        QColor color;
        QColor patternColor;
    };

    struct Preset {
        QString identifier;
        QString descriptionEN;
        QString descriptionDE;
        QString descriptionFR;
        QHash<QString, QColor> colors;
    };

    struct Pack {
        QString name;
        QString category;
        QString titleEN;
        QString titleDE;
        QString titleFR;
        QString titleIT;
        QString description;
        QHash<QString, QColor> colors;
        QList<Picture> stickers;
        QList<Picture> backgrounds;
        QColor thumbnailColor;
        QColor thumbnailAccent;
        QList<Preset> presets;
    };

    // The layout kinds a description may name.
    static const QStringList& kinds();

    // False with a message naming the file, line and entry.
    bool read(const QString& path, QString* error);

    QList<Pack> packs;
    QList<Layout> layouts;
};
