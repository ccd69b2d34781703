#pragma once

#include <QString>
#include <QUrl>

// One design of the theme server's design list.
struct DesignDefinition {
    QString title;
    QUrl thumbnailUrl;
    QUrl targetUrl;
};
