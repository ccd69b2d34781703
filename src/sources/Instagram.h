#pragma once

#include "sources/LinkInformation.h"

#include <QList>
#include <QString>

// Client of the Instagram Graph endpoints: the user's media as one album.
class Instagram
{
public:
    enum InstagramError { NoError = 0, NotLoggedIn = 1, NetworkProblem = 2 };

    static Instagram* instance();

    // One page of the user's photos; pageUrl is empty for the first page. Blocks.
    InstagramError links(const QString& albumId, QString* nextPageUrl, QList<LinkInformation>* links,
                         const QString& pageUrl);

private:
    Instagram() = default;
};
