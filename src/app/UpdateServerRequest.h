#pragma once

#include <QNetworkRequest>
#include <QString>

// How every layer asks the update server: the address requests are built from.
class UpdateServerRequest
{
public:
    // The address every request is built from (ending with a separator); empty restores the
    // update base of the deployment settings.
    static void setRequestBase(const QString& base);
    static QString requestBase();
    // A request for an address on the update server, moved onto the request base; any other
    // address keeps its own server. The caller gives it the network's transfer time-out.
    static QNetworkRequest forAddress(const QString& address);
};
