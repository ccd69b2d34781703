#pragma once

#include <QMetaType>
#include <QUrl>

// One photo link: its high-resolution and thumbnail URLs.
struct LinkInformation
{
    QUrl highResUrl;
    QUrl thumbUrl;

    bool operator==(const LinkInformation& other) const
    {
        return highResUrl == other.highResUrl && thumbUrl == other.thumbUrl;
    }
    bool operator!=(const LinkInformation& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(LinkInformation)
