#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

// One download offer of the update feed.
class AppcastItem
{
public:
    bool isValid() const;

    QString title;
    QDateTime publicationDate;
    QUrl releaseNotesLink;
    QString md5;
    QUrl fileUrl;
    QString version;
    // As the feed writes it, not normalised.
    QString platform;
    QString minimumMacOSVersion;
    QString minimumWindowsVersion;
    // Base64 of a detached signature of the image; empty when the feed gives none.
    QString signature;
};
