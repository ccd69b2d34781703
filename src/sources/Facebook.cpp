#include "sources/Facebook.h"

QRecursiveMutex Facebook::_accesLock;

QRecursiveMutex* Facebook::accessLock()
{
    return &_accesLock;
}

Facebook::FacebookError Facebook::links(const QString&, QString*, QList<LinkInformation>*, const QString&)
{
    return NotLoggedIn;
}
