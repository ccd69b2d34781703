#pragma once

#include <QString>

#include <functional>
#include <memory>

class Item;
class Project;
class Sheet;

// Fills sheets of a project from the layout sheets of a template project. Owned by its caller.
class ThemePackSheetApplier
{
public:
    ThemePackSheetApplier(Project* templateProject, Project* project);
    virtual ~ThemePackSheetApplier();

    // The applier the project works with; a factory set by the caller replaces the plain one.
    using Factory = std::function<ThemePackSheetApplier*(Project* templateProject, Project* project)>;
    static std::unique_ptr<ThemePackSheetApplier> create(Project* templateProject, Project* project);
    static void setFactory(Factory factory);

    // Keeps only the layout sheets of that theme-pack element.
    virtual void filterSheetsByThemePackElementId(const QString& id);
    // Gives an empty sheet a layout of the template project, without photos.
    virtual bool fill(Sheet* sheet);
    // Gives the sheet another layout of its kind and keeps its content.
    virtual bool exchange(Sheet* sheet, bool firstUsable);

    // Gives target the geometry of source (a new clone of source when target is null); with
    // mirror, mirrored about the vertical centre line of the sheet. The result joins no layer.
    static Item* createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target);

protected:
    Project* mTemplateProject = nullptr;
    Project* mProject = nullptr;
};
