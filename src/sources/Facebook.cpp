#include "sources/Facebook.h"

QRecursiveMutex Facebook::_accesLock;

QRecursiveMutex* Facebook::accessLock()
{
    return &_accesLock;
}
