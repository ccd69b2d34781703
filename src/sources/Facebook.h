#pragma once

#include <QRecursiveMutex>

// Client of the Facebook Graph API.
class Facebook
{
public:
    // Guards the stored Facebook, Instagram and Flickr credentials; held only around the
    // settings access itself, never across a request.
    static QRecursiveMutex* accessLock();

private:
    Facebook() = delete;
    static QRecursiveMutex _accesLock;
};
