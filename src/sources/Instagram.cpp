#include "sources/Instagram.h"

Instagram* Instagram::instance()
{
    static Instagram* client = new Instagram;
    return client;
}

Instagram::InstagramError Instagram::links(const QString&, QString*, QList<LinkInformation>*, const QString&)
{
    return NotLoggedIn;
}
