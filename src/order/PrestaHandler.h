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

    // Checks the saved cart against the shop; checkCartItemsFinished follows through the event
    // loop. The shop is not asked yet, so nothing is dropped and nothing changed.
    void checkCartItems();

Q_SIGNALS:
    void checkCartItemsFinished(bool changed, bool failed);
};
