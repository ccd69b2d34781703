#pragma once

#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackCategory.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class Product;
class Project;
class QDomElement;
class QNetworkReply;
class Sheet;
class ThemePack;
class ThemePackDefinition;

typedef QList<Sheet*> SheetList;

// The theme packs shipped in the resource folder and the user's layout pack, loaded once and
// kept for the whole run; answers which template project fits a product or has an id.
// Created, used and read on the GUI thread only.
class ThemePackManager : public QObject
{
    Q_OBJECT

public:
    // The first call empties the user folder of all but the layout pack and loads the packs.
    static ThemePackManager* instance();

    // The category new packs take: "holiday".
    static QString defaultCategory();
    // The category of the user's layout pack: "layout", "My Layouts".
    static ThemePackCategory layoutCategory();

    // Leaves only the layout pack and hidden entries in the user folder; links are removed as
    // links, never followed.
    void clearUserThemePacksDirectory();
    void loadThemePacks();
    // Reads one pack file and files it as master, layout or ordinary pack; null when it cannot
    // be used. A failed user file is set aside (the layout pack) or deleted.
    ThemePack* loadThemePackHelper(const QString& path, bool deleteOnFailure);
    void updateThemePackDefinitions(const QDomElement& remoteList);

    ThemePack* masterThemePack() const { return mMasterThemePack; }
    // Created when there is none; null when that fails (the next call tries again).
    ThemePack* layoutThemePack();
    QList<ThemePack*> themePacks() const { return mThemePacks; }
    QList<ThemePackDefinition*> themePackDefinitions() const { return mDefinitions; }

    // The template project with this document id in the ordinary packs or the master pack.
    Project* themePackProject(const QString& id) const;
    Project* themePackProjectForProduct(Product* product, ThemePack* pack) const;
    Project* masterThemePackProjectForProduct(Product* product) const;
    QList<ThemePackCategory> categories(Product* product) const;
    // A new pack with the master pack's template projects and stickers; the caller owns it.
    ThemePack* createNewThemePack();

    // The layout pack's template project for the product; when none fits, one made for the
    // product's layout product is appended to the pack. Null without a pack or a template.
    Project* layoutTemplateProject(Product* product);

    // The user's own layouts in the layout pack; each successful change saves the pack.
    // A new layout sheet of the kind after the sheet's area, or null (also when the pack cannot be
    // saved: the new sheet is then dropped again).
    Sheet* addLayoutSheet(ThemePack::ThemePackElementType type, Sheet* sheet);
    // Only sheets of one template project of the layout pack.
    void deleteLayoutSheets(const QList<Sheet*>& sheets);
    void renameLayoutSheet(Sheet* sheet, const QString& name);

    // There is no remote theme-pack list: these do nothing.
    void loadRemoteThemePackList();
    QNetworkReply* downloadRemoteThemePack(ThemePackDefinition* definition);
    void downloadThumbnail(const QUrl& url, ThemePackDefinition* definition);

    // The folder, below the data folder, that takes layout packs that could not be read.
    static QString unreadableThemePackDirectory();

    // Tests only: drops the current manager, so the next instance() starts afresh.
    static void resetInstanceForTesting();

Q_SIGNALS:
    void downloadFinished();
    void themePackDefinitionsChanged();
    void willUpdateThemePack(ThemePack* tp);
    void layoutSheetAdded(Sheet* sheetAdded);
    void layoutSheetRenamed(Sheet* sheetRenamed);
    void layoutSheetsRemoved(SheetList sheets);

private:
    ThemePackManager();
    ~ThemePackManager() override;

    void buildCategories();
    // Moves an unreadable layout pack out of the user folder; false when it stays.
    bool setAsideUnreadable(const QString& path);

    QList<ThemePack*> mThemePacks;
    // Masters and layout packs that a later file replaced; kept, as callers may still hold them.
    QList<ThemePack*> mReplacedThemePacks;
    QList<ThemePackDefinition*> mDefinitions;
    QList<ThemePackCategory> mCategories;
    ThemePack* mMasterThemePack = nullptr;
    ThemePack* mLayoutThemePack = nullptr;
};
