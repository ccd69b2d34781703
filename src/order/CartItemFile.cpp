#include "order/CartItemFile.h"

CartItemFile::CartItemFile(QObject* parent)
    : QObject(parent)
{
}
