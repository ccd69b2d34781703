#include "model/ThemePackManager.h"

#include "model/Project.h"

ThemePackManager* ThemePackManager::instance()
{
    static ThemePackManager* manager = new ThemePackManager;
    return manager;
}

ThemePackManager::ThemePackManager() = default;

ThemePackManager::~ThemePackManager() = default;

Project* ThemePackManager::themePackProject(const QString& id) const
{
    // No pack is loaded yet, so no id names a template project.
    return nullptr;
}
