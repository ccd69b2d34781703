/*
 * Passes the parent to QObject, which deletes the request with it.
 */
#include "online/GenericNetworkRequest.h"

GenericNetworkRequest::GenericNetworkRequest(QObject *parent)
    : QObject(parent)
{
}
