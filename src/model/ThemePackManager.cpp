#include "model/ThemePackManager.h"

#include "model/Project.h"

ThemePackManager* ThemePackManager::instance()
{
    static ThemePackManager* manager = new ThemePackManager;
    return manager;
}

ThemePackManager::ThemePackManager() = default;

ThemePackManager::~ThemePackManager() = default;

QString ThemePackManager::defaultCategory()
{
    return QStringLiteral("holiday");
}

ThemePackCategory ThemePackManager::layoutCategory()
{
    return ThemePackCategory(QStringLiteral("layout"), QObject::tr("My Layouts"));
}

Project* ThemePackManager::themePackProject(const QString& id) const
{
    // No pack is loaded yet, so no id names a template project.
    return nullptr;
}
