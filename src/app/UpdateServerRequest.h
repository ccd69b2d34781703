#pragma once

#include <QNetworkRequest>
#include <QString>

// How every layer asks the update server: the address requests are built from and how long one
// may go without progress.
class UpdateServerRequest
{
public:
    // The address every request is built from (ending with a separator); empty restores the
    // update base of the deployment settings.
    static void setRequestBase(const QString& base);
    static QString requestBase();
    // Longest time a request may go without progress before it is given up, milliseconds.
    static void setTransferTimeout(int milliseconds);
    static int transferTimeout();
    // A request for an address on the update server, moved onto the request base and given up
    // after the transfer time-out; any other address keeps its own server.
    static QNetworkRequest forAddress(const QString& address);
};
