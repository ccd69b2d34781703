#include "order/PrestaHandler.h"

QRecursiveMutex* PrestaHandler::accessLock()
{
    static QRecursiveMutex lock;
    return &lock;
}
