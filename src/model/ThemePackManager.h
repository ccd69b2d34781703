#pragma once

#include "model/ThemePackCategory.h"

#include <QObject>
#include <QString>

class Product;
class Project;
class ThemePack;

// The loaded theme packs and their template projects.
class ThemePackManager : public QObject
{
    Q_OBJECT

public:
    static ThemePackManager* instance();

    // The category new packs take: "holiday".
    static QString defaultCategory();
    // The category of the user's layout pack: "layout", "My Layouts".
    static ThemePackCategory layoutCategory();

    // The template project with this document id among the loaded packs, or null.
    Project* themePackProject(const QString& id) const;
    // The master theme pack, or null.
    ThemePack* masterThemePack() const { return mMasterThemePack; }
    // The first template project of the master pack for the product; null without one.
    Project* masterThemePackProjectForProduct(Product* product) const;

private:
    ThemePackManager();
    ~ThemePackManager() override;

    ThemePack* mMasterThemePack = nullptr;
};
