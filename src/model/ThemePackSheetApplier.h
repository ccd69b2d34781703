#pragma once

#include "model/ThemePack.h"

class AssetInformationList;
class Item;
class Project;
class Sheet;

// Fills sheets of a project from the layout sheets of a template project. Owned by its caller.
class ThemePackSheetApplier
{
public:
    ThemePackSheetApplier(Project* templateProject, Project* project);
    ~ThemePackSheetApplier();

    // Lays the page area of that type out after layoutSheet, keeping the sheet's own photos and
    // texts of the area.
    void fillWithSheet(Sheet* sheet, Sheet* layoutSheet, ThemePack::ThemePackElementType type, bool keepItemStyles,
                       bool useTemplateStyle);
    // Chooses and applies the best layout of the type for the assets; false when none fits.
    bool fillAutoLayout(Sheet* sheet, ThemePack::ThemePackElementType type, AssetInformationList& assets);

    // Gives target the geometry of source (a new clone of source when target is null); with
    // mirror, mirrored about the vertical centre line of the sheet. The result joins no layer.
    static Item* createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target);

private:
    Project* mTemplateProject = nullptr;
    Project* mProject = nullptr;
};
