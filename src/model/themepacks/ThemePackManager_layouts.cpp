// The user's own layouts: sheets of the layout pack's template projects, added, removed and
// renamed, the pack saved after each change.

#include "model/themepacks/ThemePackManager.h"

#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackDefinition.h"
#include "model/themepacks/ThemePackSheetApplier.h"

#include <QDebug>

#include <memory>

Project* ThemePackManager::layoutTemplateProject(Product* product)
{
    ThemePack* pack = product ? layoutThemePack() : nullptr;
    if (!pack)
        return nullptr;
    if (Project* found = themePackProjectForProduct(product, pack))
        return found;
    Product* layoutProduct = ProductManager::instance()->productForLayout(product);
    QString error;
    std::unique_ptr<Project> made(layoutProduct ? Project::projectFromProduct(layoutProduct, true, &error) : nullptr);
    // The pack keeps a copy of its own.
    return made ? pack->appendProject(made.get()) : nullptr;
}

Sheet* ThemePackManager::addLayoutSheet(ThemePack::ThemePackElementType type, Sheet* sheet)
{
    auto fail = []() -> Sheet* {
        qDebug() << "Sheet *ThemePackManager::addLayoutSheet(ThemePack::ThemePackElementType, Sheet *)"
                 << "error while appending layout sheet";
        return nullptr;
    };
    if (!sheet)
        return fail();
    const bool created = !mLayoutThemePack;
    ThemePack* pack = layoutThemePack();
    if (!pack)
        return fail();
    if (created)
        mDefinitions.append(new ThemePackDefinition(pack));
    Project* project = sheet->project();
    Product* product = project ? project->product() : nullptr;
    if (!product)
        return fail();

    Project* templ = layoutTemplateProject(product);
    if (!templ)
        return fail();

    Sheet* newSheet = ThemePackSheetApplier::createSheet(type, templ->product());
    if (!newSheet)
        return fail();
    templ->lockUndoStack();
    templ->appendSheets({newSheet});
    templ->unlockUndoStack();
    if (!ThemePackSheetApplier::applyClonedLayout(type, sheet, newSheet)) {
        // Never a layout pack with an empty layout in it.
        templ->lockUndoStack();
        templ->removeSheets({newSheet});
        templ->unlockUndoStack();
        delete newSheet;
        return fail();
    }
    pack->applyDefaultLayoutName(newSheet);
    if (!pack->save()) {
        // The file keeps the layouts it had; a layout shown as kept must be in it.
        templ->lockUndoStack();
        templ->removeSheets({newSheet});
        templ->unlockUndoStack();
        delete newSheet;
        return fail();
    }
    Q_EMIT layoutSheetAdded(newSheet);
    return newSheet;
}

void ThemePackManager::deleteLayoutSheets(const QList<Sheet*>& sheets)
{
    if (sheets.isEmpty() || !mLayoutThemePack)
        return;
    Project* project = sheets.first()->project();
    if (!project)
        return;
    const QList<Project*> templates = mLayoutThemePack->projectsForProduct(project->product());
    if (templates.size() != 1 || templates.first() != project)
        return;
    for (const Sheet* sheet : sheets) {
        if (sheet->project() != project)
            return;
    }
    // The layout pack keeps no undo history, so nothing holds the removed sheets: they go once
    // the receivers have seen them.
    project->lockUndoStack();
    project->removeSheets(sheets);
    project->unlockUndoStack();
    mLayoutThemePack->save();
    Q_EMIT layoutSheetsRemoved(sheets);
    qDeleteAll(sheets);
}

void ThemePackManager::renameLayoutSheet(Sheet* sheet, const QString& name)
{
    Project* project = sheet ? sheet->project() : nullptr;
    if (!project || !mLayoutThemePack)
        return;
    if (project->owningThemePack() != mLayoutThemePack || name.isEmpty())
        return;
    if (name == sheet->layoutName())
        return;
    sheet->setLayoutName(name);
    Q_EMIT layoutSheetRenamed(sheet);
}
