#include "order/PrestaHandler.h"

#include <QMetaObject>

QRecursiveMutex* PrestaHandler::accessLock()
{
    static QRecursiveMutex lock;
    return &lock;
}

void PrestaHandler::checkCartItems()
{
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT checkCartItemsFinished(false, false); }, Qt::QueuedConnection);
}
