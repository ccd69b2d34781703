#pragma once

#include <QString>

// The stored Flickr login; while the login dialog runs it holds the request token and secret.
struct FlickrLogin
{
    QString token;
    QString tokenSecret;
    QString userNsid;
    QString userName;
    QString fullName;
};
