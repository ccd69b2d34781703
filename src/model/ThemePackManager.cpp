/*
 * Provides a shared manager that answers questions about theme packs and their template projects.
 * Lookups report a missing result as null, so callers have to check before using it.
 */
#include "model/ThemePackManager.h"

#include "model/Project.h"
#include "model/ThemePack.h"

// Created on the first call and kept on the heap, so it is not destroyed with the static objects
// at exit.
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

Project* ThemePackManager::masterThemePackProjectForProduct(Product* product) const
{
    if (!mMasterThemePack)
        return nullptr;
    // When several template projects fit the product, the order of the pack's list decides.
    const QList<Project*> projects = mMasterThemePack->projectsForProduct(product);
    return projects.isEmpty() ? nullptr : projects.first();
}
