#pragma once

#include <QObject>
#include <QRecursiveMutex>

// Client of the e-commerce API.
class PrestaHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Guards the stored bearer token; held only for each single read or write of it.
    static QRecursiveMutex* accessLock();
};
