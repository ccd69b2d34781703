#include "order/CartManager.h"

CartManager* CartManager::sharedCartManager()
{
    static CartManager manager;
    return &manager;
}

bool CartManager::showResumeMessageBox(QWidget* parent)
{
    (void)parent;
    return false;
}
