#pragma once

#include "sources/LinkInformation.h"

#include <QList>
#include <QRecursiveMutex>
#include <QString>

// Client of the Facebook Graph API.
class Facebook
{
public:
    enum FacebookError { NoError = 0, NotLoggedIn = 1, NetworkProblem = 2 };

    // One page of an album's photos; pageUrl is empty for the first page, nextPageUrl receives
    // the address of the following one (empty on the last). Blocks.
    static FacebookError links(const QString& albumId, QString* nextPageUrl, QList<LinkInformation>* links,
                               const QString& pageUrl);

    // Guards the stored Facebook, Instagram and Flickr credentials; held only around the
    // settings access itself, never across a request.
    static QRecursiveMutex* accessLock();

private:
    Facebook() = delete;
    static QRecursiveMutex _accesLock;
};
