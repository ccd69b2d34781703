#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>

// One photo link of an album: its addresses, its ids at the service and what is known of the
// image itself.
struct LinkInformation
{
    // The full-size image.
    QUrl highRes;
    // The preview that grids load.
    QUrl thumb;
    // The photo's ids at its service; empty for files.
    QString id;
    QString alternateId;
    QDateTime creationDate;
    QDateTime modificationDate;
    // Pixel size as displayed; -1 x -1 when unknown.
    QSize size = QSize(-1, -1);
    // Bytes of the file; 0 when unknown.
    qint64 fileSize = 0;
    // Display name: the file name without its extension, or the service's name.
    QString name;
    // Key of the album holding the photo: the folder path for files.
    QString albumId;

    // Stable across refreshes: the MD5 of the full-size address, else of alternateId, else of
    // id, else of "DEADBEEF".
    QString uniqueId() const;

    bool operator==(const LinkInformation& other) const
    {
        return highRes == other.highRes && thumb == other.thumb && id == other.id
               && alternateId == other.alternateId;
    }
    bool operator!=(const LinkInformation& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(LinkInformation)
