#pragma once

class Item;
class Project;
class Sheet;

// Fills sheets of a project from the layout sheets of a template project. Owned by its caller.
class ThemePackSheetApplier
{
public:
    ThemePackSheetApplier(Project* templateProject, Project* project);
    ~ThemePackSheetApplier();

    // Gives target the geometry of source (a new clone of source when target is null); with
    // mirror, mirrored about the vertical centre line of the sheet. The result joins no layer.
    static Item* createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target);

private:
    Project* mTemplateProject = nullptr;
    Project* mProject = nullptr;
};
