#pragma once

#include <QByteArray>
#include <QSize>
#include <QUrl>

using LinkKey = QUrl;

// The loaded bytes of one photo-source link (or of a placeholder drawing) with their pixel size.
struct Link {
    QUrl url;
    QByteArray data;
    QSize size = QSize(-1, -1);
    // The bytes are a reduced rendition (an embedded thumbnail, a library preview).
    bool isPreview = false;

    bool isEmpty() const { return url.isEmpty(); }
};
