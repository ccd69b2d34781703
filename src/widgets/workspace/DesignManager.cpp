#include "widgets/workspace/DesignManager.h"

DesignManager* DesignManager::instance()
{
    static DesignManager* manager = new DesignManager();
    return manager;
}
