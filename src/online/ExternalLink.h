#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

// One entry of the downloaded external-links list. The empty record (empty key, no addresses,
// not available) stands for a link that is unknown or switched off on the server.
struct ExternalLink
{
    QString key;
    QMap<QString, QUrl> urls;   // lower-case language id -> address
    bool available = false;
};
