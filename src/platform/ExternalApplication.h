#pragma once

#include <QIcon>
#include <QMetaType>
#include <QString>

// A program the user can hand an image to; carried as the data of its menu entry.
struct ExternalApplication {
    QString path;
    QString name;
    // Drawn at 16 x 16 in menus.
    QIcon icon;

    bool isEmpty() const { return path.isEmpty(); }
    // One entry per display name: the location and the icon do not count.
    bool operator==(const ExternalApplication& other) const { return name == other.name; }
};

Q_DECLARE_METATYPE(ExternalApplication)
